// The name and text blocks of a data file: appending while parsing, and the offset
// checks that records taken from a cache must pass.
#include "data/data_blocks.h"

#include <cstring>

namespace {

// Room kept free at the end of a block, so the final terminator always fits.
constexpr std::uint32_t BLOCK_SPARE = 8;

bool fits_in_block(std::uint32_t used, std::size_t length, std::uint32_t capacity)
{
    return static_cast<std::uint64_t>(used) + length + BLOCK_SPARE <= capacity;
}

bool is_block_well_formed(const char *block, std::uint32_t size)
{
    if (size == 0) return true;
    return block != nullptr && block[0] == '\0' && block[size - 1] == '\0';
}

}  // namespace

std::uint32_t append_record_name(data_file_header *head, const char *text)
{
    std::size_t length = std::strlen(text);
    if (head->names == nullptr || !fits_in_block(head->name_size, length, head->name_capacity)) return 0;
    // The byte at the used size is the previous name's terminator.
    std::uint32_t offset = head->name_size + 1;
    std::memcpy(head->names + offset, text, length);
    head->name_size = offset + static_cast<std::uint32_t>(length);
    return offset;
}

bool append_record_text(std::uint32_t *text_offset, data_file_header *head, const char *text)
{
    std::size_t length = std::strlen(text);
    if (head->texts == nullptr || !fits_in_block(head->text_size, length, head->text_capacity)) return false;
    if (*text_offset == 0) {
        head->text_size += 1;
        *text_offset = head->text_size;
    }
    std::memcpy(head->texts + head->text_size, text, length);
    head->text_size += static_cast<std::uint32_t>(length);
    return true;
}

bool is_name_offset_valid(const data_file_header *head, std::uint32_t offset)
{
    return offset == 0 || offset < head->name_size;
}

bool is_text_offset_valid(const data_file_header *head, std::uint32_t offset)
{
    return offset == 0 || offset < head->text_size;
}

bool are_data_blocks_well_formed(const data_file_header *head)
{
    return is_block_well_formed(head->names, head->name_size) && is_block_well_formed(head->texts, head->text_size);
}
