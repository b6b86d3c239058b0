// The cache files: writing the header, the encoded records and the blocks, and reading
// them back with every size checked before anything is allocated or trusted.
#include "data/cache_files.h"

#include <cstring>

#include "core/files.h"
#include "core/memory.h"
#include "data/data_blocks.h"

namespace {

// Records are encoded a bounded number at a time, so a large table needs no second
// copy of its info block.
constexpr int CODEC_CHUNK_BYTES = 16384;

struct cached_sizes {
    byte version[4];
    std::uint16_t record_count, record_size;
    std::uint32_t header_size, info_size, name_size, text_size;
};

cached_sizes decode_header(const byte *in)
{
    cached_sizes s;
    for (int i = 0; i < 4; i++) s.version[i] = in[i];
    s.record_count = get_u16(in, 4);
    s.record_size = get_u16(in, 6);
    s.header_size = get_u32(in, 8);
    s.info_size = get_u32(in, 12);
    s.name_size = get_u32(in, 16);
    s.text_size = get_u32(in, 20);
    return s;
}

bool matches_header(const cached_sizes &s, const data_file_header *head)
{
    return s.version[0] == head->version_major && s.version[1] == head->version_minor &&
           s.version[2] == head->version_patch && s.version[3] == head->version_extra &&
           s.record_count == head->record_count && s.record_size == head->record_size &&
           s.header_size == head->header_size && s.info_size == head->info_size;
}

// Reads a block of size bytes into a fresh block of at least one byte, so that offset 0
// reads as the empty string even for a file that keeps no such block.
char *read_block(int descriptor, std::uint32_t size)
{
    char *block = static_cast<char *>(allocate_zeroed_memory(size ? size : 1));
    if (size && read_file_descriptor(descriptor, block, size) != 0) return static_cast<char *>(release_memory(block));
    return block;
}

int read_info_block(int descriptor, const data_file_header *head, void *info)
{
    int size = head->record_size;
    if (size == 0) return 0;
    int per_chunk = CODEC_CHUNK_BYTES / size > 0 ? CODEC_CHUNK_BYTES / size : 1;
    byte *chunk = static_cast<byte *>(allocate_memory(static_cast<std::size_t>(per_chunk) * size));
    int result = 0;
    for (int first = 0; first < head->record_count && result == 0; first += per_chunk) {
        int n = head->record_count - first < per_chunk ? head->record_count - first : per_chunk;
        if (read_file_descriptor(descriptor, chunk, static_cast<std::size_t>(n) * size) != 0) {
            result = -1;
            break;
        }
        for (int i = 0; i < n; i++)
            head->decode_record(chunk + i * size, static_cast<byte *>(info) + static_cast<std::size_t>(first + i) * size);
    }
    release_memory(chunk);
    return result;
}

}  // namespace

void encode_data_file_header(const data_file_header *head, byte *out)
{
    std::memset(out, 0, DATA_FILE_HEADER_SIZE);
    put_u8(out, 0, head->version_major);
    put_u8(out, 1, head->version_minor);
    put_u8(out, 2, head->version_patch);
    put_u8(out, 3, head->version_extra);
    put_u16(out, 4, head->record_count);
    put_u16(out, 6, head->record_size);
    put_u32(out, 8, head->header_size);
    put_u32(out, 12, head->info_size);
    put_u32(out, 16, head->name_size);
    put_u32(out, 20, head->text_size);
    // 24 .. 39: the slots of the block and parser pointers, meaningless in a file.
}

int write_raw_data_file(int descriptor, const data_file_header *head)
{
    byte header[DATA_FILE_HEADER_SIZE];
    encode_data_file_header(head, header);
    if (write_file_descriptor(descriptor, header, sizeof header) != 0) return 1;

    int size = head->record_size;
    if (size > 0 && head->record_count > 0) {
        int per_chunk = CODEC_CHUNK_BYTES / size > 0 ? CODEC_CHUNK_BYTES / size : 1;
        byte *chunk = static_cast<byte *>(allocate_zeroed_memory(static_cast<std::size_t>(per_chunk) * size));
        int result = 0;
        for (int first = 0; first < head->record_count && result == 0; first += per_chunk) {
            int n = head->record_count - first < per_chunk ? head->record_count - first : per_chunk;
            for (int i = 0; i < n; i++)
                head->encode_record(static_cast<const byte *>(head->info) + static_cast<std::size_t>(first + i) * size,
                                    chunk + i * size);
            if (write_file_descriptor(descriptor, chunk, static_cast<std::size_t>(n) * size) != 0) result = 1;
        }
        release_memory(chunk);
        if (result != 0) return result;
    }
    if (head->name_size && write_file_descriptor(descriptor, head->names, head->name_size) != 0) return 1;
    if (head->text_size && write_file_descriptor(descriptor, head->texts, head->text_size) != 0) return 1;
    return 0;
}

int read_raw_data_file(int descriptor, data_file_header *head)
{
    byte header[DATA_FILE_HEADER_SIZE];
    if (read_file_descriptor(descriptor, header, sizeof header) != 0) return -1;
    cached_sizes s = decode_header(header);
    if (!matches_header(s, head)) return -1;
    if (head->info_size != static_cast<std::uint32_t>(head->record_count) * head->record_size) return -1;
    // Block sizes are bounded by what a parse could have produced before anything is
    // allocated for them.
    if (s.name_size > head->name_capacity || s.text_size > head->text_capacity) return -1;
    if (head->decode_record == nullptr) return -1;

    data_file_header loaded = *head;
    loaded.name_size = s.name_size;
    loaded.text_size = s.text_size;
    loaded.info = allocate_zeroed_memory(head->info_size ? head->info_size : 1);
    loaded.names = nullptr;
    loaded.texts = nullptr;
    bool ok = read_info_block(descriptor, head, loaded.info) == 0;
    if (ok) ok = (loaded.names = read_block(descriptor, s.name_size)) != nullptr;
    if (ok) ok = (loaded.texts = read_block(descriptor, s.text_size)) != nullptr;
    // The file must end where its header says.
    byte extra;
    if (ok) ok = read_file_descriptor(descriptor, &extra, 1) != 0;
    if (ok) ok = are_data_blocks_well_formed(&loaded);
    if (ok && head->check_records) ok = head->check_records(&loaded) == 0;
    if (!ok) {
        release_memory(loaded.info);
        release_memory(loaded.names);
        release_memory(loaded.texts);
        return -1;
    }
    head->info = loaded.info;
    head->names = loaded.names;
    head->texts = loaded.texts;
    head->name_size = loaded.name_size;
    head->text_size = loaded.text_size;
    return 0;
}
