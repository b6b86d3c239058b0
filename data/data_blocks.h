// The name and text blocks of a data file: records refer to their strings by byte
// offset, 0 being the empty string. Strings are appended while a file is parsed; the
// checks here let a record check trust an offset taken from a cache.
#pragma once

#include <cstdint>

#include "data/data_files.h"

// Appends a name; its offset, or 0 when the block is full (it keeps 8 bytes spare).
std::uint32_t append_record_name(data_file_header *head, const char *text);

// Appends a text to the record whose text-offset field is given: a record's first text
// starts a new string, later ones join it without separator. false when the block is full.
bool append_record_text(std::uint32_t *text_offset, data_file_header *head, const char *text);

// Whether an offset names a string of the block: 0, or inside its used size.
bool is_name_offset_valid(const data_file_header *head, std::uint32_t offset);
bool is_text_offset_valid(const data_file_header *head, std::uint32_t offset);

// Whether both blocks are sound strings: each used block begins and ends with a
// terminator and lies within its block.
bool are_data_blocks_well_formed(const data_file_header *head);
