// Fuzzes the cache reader: the first byte picks the file, the rest is its cache. A
// cache that is taken must be safe to read: every name and text its records name is
// read to its end here.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/files.h"
#include "fuzz/fuzz_data_tables.h"
#include "world/cache_files.h"

namespace {

// Reads every string of the block through the table's offsets (the sanitizer watches).
void read_strings(const data_file_header *head)
{
    std::size_t sum = 0;
    if (head->record_size == sizeof(terrain_entry) && head->record_count == 16) {
        const terrain_entry *t = static_cast<const terrain_entry *>(head->info);
        for (int i = 0; i < head->record_count; i++)
            sum += std::strlen(head->names + t[i].name) + std::strlen(head->names + t[i].japanese_name);
    } else if (head->record_size == sizeof(vault_entry)) {
        const vault_entry *v = static_cast<const vault_entry *>(head->info);
        for (int i = 0; i < head->record_count; i++) {
            const char *picture = head->texts + v[i].picture;
            for (int n = 0; n < v[i].height * v[i].width; n++) sum += static_cast<unsigned char>(picture[n]);
        }
    }
    if (sum == 0xFFFFFFFFu) std::puts("");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1) return 0;
    set_up_fuzz_tables();
    const fuzz_file_kind &kind = fuzz_file_kinds[data[0] % FUZZ_FILE_KIND_COUNT];

    static std::string path = "/tmp/tarnwelkin-cache-fuzz-" + std::to_string(getpid()) + ".raw";
    std::FILE *out = std::fopen(path.c_str(), "wb");
    if (!out) return 0;
    std::fwrite(data + 1, 1, size - 1, out);
    std::fclose(out);

    data_file_header head;
    init_data_file_header(&head, kind.count, kind.size);
    kind.install(&head);
    head.name_capacity = FUZZ_BLOCK_SIZE;
    head.text_capacity = FUZZ_BLOCK_SIZE;
    int fd = open_file_descriptor(path.c_str(), FILE_OPEN_READ);
    if (fd >= 0) {
        if (read_raw_data_file(fd, &head) == 0) read_strings(&head);
        close_file_descriptor(fd);
    }
    free_data_file(&head);
    return 0;
}
