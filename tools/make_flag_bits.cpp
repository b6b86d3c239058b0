// Writes data/flag_bits.h from the flag-name table (data/flag_names_tables.cpp): one
// constant per name, word by word in the table's order. A name that stands a second
// time in its word, or that names a bit an earlier name already holds, gets a comment
// instead of a constant, so no two constants share a bit by accident.
// Usage: make_flag_bits OUTPUT_HEADER (the build's test compares it with the header)
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <utility>

#include "data/flag_names.h"

namespace {

const char *const word_names[FLAG_SET_COUNT] = {"TR1", "TR2", "TR3", "RF1", "RF2", "RF3",
                                                "RF4", "RF5", "RF6", "RF7", "CF"};

bool is_single_bit(std::uint32_t mask) { return mask != 0 && (mask & (mask - 1)) == 0; }

std::string format_constant(const char *word, const char *name, std::uint32_t mask)
{
    char line[160];
    std::snprintf(line, sizeof line, "constexpr std::uint32_t %s_%s = 0x%08X;\n", word, name,
                  static_cast<unsigned>(mask));
    return line;
}

std::string make_header()
{
    std::string text =
        "// The bit of every named flag in its word, as constants: TR1..TR3 of objects, RF1..RF7\n"
        "// of monster races and CF of classes. Written by tools/make_flag_bits.cpp from the\n"
        "// flag-name table, which stays the one place a name is read from a file; code names\n"
        "// its bits through these. Do not edit: run scripts/make-flag-bits.sh.\n"
        "#pragma once\n"
        "\n"
        "#include <cstdint>\n";
    int word = -1;
    std::set<std::string> names;                          // of the word in progress
    std::set<std::pair<std::uint32_t, std::string>> bits;  // single bits with a constant, and its name
    for (const flag_name_entry &row : flag_names) {
        if (row.set != word) {
            word = row.set;
            names.clear();
            bits.clear();
            text += std::string("\n// ") + word_names[word] + "\n";
        }
        const char *prefix = word_names[word];
        char note[200];
        if (!names.insert(row.name).second) {
            std::snprintf(note, sizeof note, "// %s stands again for 0x%08X; %s_%s keeps its first bit.\n", row.name,
                          static_cast<unsigned>(row.mask), prefix, row.name);
            text += note;
            continue;
        }
        if (is_single_bit(row.mask)) {
            auto held = bits.lower_bound({row.mask, std::string()});
            if (held != bits.end() && held->first == row.mask) {
                std::snprintf(note, sizeof note, "// %s is a second name of %s_%s.\n", row.name, prefix,
                              held->second.c_str());
                text += note;
                continue;
            }
            bits.insert({row.mask, row.name});
        }
        text += format_constant(prefix, row.name, row.mask);
    }
    return text;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_flag_bits OUTPUT_HEADER\n");
        return 2;
    }
    std::FILE *out = std::fopen(argv[1], "wb");
    if (!out) {
        std::fprintf(stderr, "make_flag_bits: cannot write %s\n", argv[1]);
        return 1;
    }
    const std::string text = make_header();
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    return std::fclose(out) == 0 && written ? 0 : 1;
}
