// Fuzzes the line driver with the parser of every data file: the first byte picks the
// file (its row of data_file_list), the rest is its text. A parse that passes is
// checked record by record, as the loader does.
#include <cstdint>
#include <cstdio>

#include "core/memory.h"
#include "data/data_file_list.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2) return 0;
    start_fuzzing();
    set_up_small_tables();
    const data_file_entry &file = data_file_list[data[0] % DATA_FILE_COUNT];

    data_file_header head;
    init_data_file_header(&head, file.count_records(), file.record_size);
    file.install_hooks(&head);
    head.info = allocate_zeroed_memory(head.info_size);
    head.name_capacity = FUZZ_BLOCK_SIZE;
    head.text_capacity = FUZZ_BLOCK_SIZE;
    head.names = static_cast<char *>(allocate_zeroed_memory(FUZZ_BLOCK_SIZE));
    head.texts = static_cast<char *>(allocate_zeroed_memory(FUZZ_BLOCK_SIZE));

    std::FILE *stream = fmemopen(const_cast<std::uint8_t *>(data + 1), size - 1, "rb");
    if (stream) {
        char buffer[DATA_LINE_BUFFER_SIZE];
        int error = parse_data_file(stream, buffer, &head, head.parse_line);
        if (error == 0 && head.check_records) head.check_records(&head);
        data_file_error_message(error);
        std::fclose(stream);
    }
    free_data_file(&head);
    return 0;
}
