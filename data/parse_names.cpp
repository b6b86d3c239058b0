// The word list "names": its line parser, the trigram counter and the record codec.
#include "data/parse_names.h"

#include "core/string_routines.h"
#include "data/cache_files.h"
#include "data/data_state.h"

namespace {

constexpr int COUNT_ENTRIES = TRIGRAM_LETTERS * TRIGRAM_LETTERS * TRIGRAM_LETTERS;
constexpr int TOTAL_ENTRIES = TRIGRAM_LETTERS * TRIGRAM_LETTERS;
constexpr std::uint16_t LARGEST_TRIGRAM_COUNT = 0xFFFF;

// The letter index of an ASCII letter, or -1.
int letter_index(unsigned char c)
{
    if (c >= 'a' && c <= 'z') return c - 'a';
    if (c >= 'A' && c <= 'Z') return c - 'A';
    return -1;
}

void encode_names(const void *record, byte *out)
{
    const name_trigram_table *t = static_cast<const name_trigram_table *>(record);
    const std::uint16_t *counts = &t->counts[0][0][0];
    const std::uint16_t *totals = &t->totals[0][0];
    for (int i = 0; i < COUNT_ENTRIES; i++) put_u16(out, 2 * i, counts[i]);
    for (int i = 0; i < TOTAL_ENTRIES; i++) put_u16(out, 2 * (COUNT_ENTRIES + i), totals[i]);
}

void decode_names(const byte *in, void *record)
{
    name_trigram_table *t = static_cast<name_trigram_table *>(record);
    std::uint16_t *counts = &t->counts[0][0][0];
    std::uint16_t *totals = &t->totals[0][0];
    for (int i = 0; i < COUNT_ENTRIES; i++) counts[i] = get_u16(in, 2 * i);
    for (int i = 0; i < TOTAL_ENTRIES; i++) totals[i] = get_u16(in, 2 * (COUNT_ENTRIES + i));
}

}  // namespace

int count_name_trigrams(const char *word, name_trigram_table *table)
{
    // Characters are stepped over whole: the second byte of a pair may look like a letter.
    const char *p = word;
    while (*p && letter_index(static_cast<unsigned char>(*p)) < 0) p += sjis_char_length(p);
    if (*p == '\0') return DATA_ERROR_SYNTAX;

    int before = TRIGRAM_BOUNDARY, last = TRIGRAM_BOUNDARY;
    for (;; p += sjis_char_length(p)) {
        int next = TRIGRAM_BOUNDARY;
        if (*p) {
            next = sjis_char_length(p) == 1 ? letter_index(static_cast<unsigned char>(*p)) : -1;
            if (next < 0) continue;
        }
        // A count that wrapped would leave a total disagreeing with its row.
        if (table->totals[before][last] == LARGEST_TRIGRAM_COUNT) return DATA_ERROR_OUT_OF_BOUNDS;
        table->counts[before][last][next]++;
        table->totals[before][last]++;
        if (next == TRIGRAM_BOUNDARY) return 0;
        before = last;
        last = next;
    }
}

int parse_names_line(char *line, data_file_header *head)
{
    if (line[0] != 'N') return DATA_ERROR_UNDEFINED_DIRECTIVE;
    return count_name_trigrams(line + 2, static_cast<name_trigram_table *>(head->info));
}

void install_names_hooks(data_file_header *head)
{
    head->parse_line = parse_names_line;
    head->encode_record = encode_names;
    head->decode_record = decode_names;
}
