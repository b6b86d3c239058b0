// The table of interned strings: 512 slots of copied texts referred to by a 16-bit
// index (0 means no text). Entries live until shut-down.
#pragma once

#include <cstdint>

constexpr int INTERNED_STRING_SLOTS = 512;

struct interned_string_table_record {
    char **entries;        // INTERNED_STRING_SLOTS pointers; entry 0 is always null
    std::uint16_t count;   // next free index; starts at 1
};

void allocate_interned_strings();
std::uint16_t intern_string(const char *text);
const char *fetch_interned_string(int index);
void free_interned_strings();
