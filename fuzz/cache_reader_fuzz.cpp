// Fuzzes the cache reader: the first byte picks the file (its row of data_file_list),
// the rest is its cache. A cache that is taken must be safe to read: every name and
// text its records name is read to its end here, and every vault picture whole.
#include <cstdint>
#include <cstring>

#include "core/files.h"
#include "data/cache_files.h"
#include "data/data_file_list.h"
#include "data/parse_terrain.h"
#include "data/parse_vault.h"
#include "fuzz_support.h"

namespace {

// Reads every string of the blocks through the table's offsets (the sanitizer watches).
std::size_t read_strings(const data_file_header *head, void (*install)(data_file_header *))
{
    std::size_t sum = 0;
    if (install == install_terrain_hooks) {
        const terrain_entry *t = static_cast<const terrain_entry *>(head->info);
        for (int i = 0; i < head->record_count; i++)
            sum += std::strlen(head->names + t[i].name) + std::strlen(head->names + t[i].japanese_name);
    } else if (install == install_vault_hooks) {
        const vault_entry *v = static_cast<const vault_entry *>(head->info);
        for (int i = 0; i < head->record_count; i++) {
            const char *picture = head->texts + v[i].picture;
            for (int n = 0; n < v[i].height * v[i].width; n++) sum += static_cast<unsigned char>(picture[n]);
        }
    }
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1) return 0;
    start_fuzzing();
    set_up_small_tables();
    const data_file_entry &file = data_file_list[data[0] % DATA_FILE_COUNT];
    write_scratch_file("data/jp/fuzz.raw", data + 1, size - 1);

    // The record count comes from the cache itself (bounded), so that real caches of any
    // table size serve as seeds; the record size must still be the file's own.
    int count = file.count_records();
    if (size >= 7) count = (data[5] | (data[6] << 8)) % 1024;

    data_file_header head;
    init_data_file_header(&head, count, file.record_size);
    file.install_hooks(&head);
    head.name_capacity = FUZZ_BLOCK_SIZE;
    head.text_capacity = FUZZ_BLOCK_SIZE;
    int fd = open_file_descriptor(scratch_path("data/jp/fuzz.raw").c_str(), FILE_OPEN_READ);
    if (fd >= 0) {
        if (read_raw_data_file(fd, &head) == 0) {
            volatile std::size_t sum = read_strings(&head, file.install_hooks);
            (void)sum;
        }
        close_file_descriptor(fd);
    }
    free_data_file(&head);
    return 0;
}
