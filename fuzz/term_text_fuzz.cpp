// Fuzzes the terminal front end's CP932 text: where each glyph of a run goes on a row
// of any width, the UTF-8 form of every character, and the whole-text conversion used
// for messages after the screen has closed. The first byte is the room left on the
// row; the rest is the run, with one readable byte after it as the screen keeps.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "frontend/term/term_text.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1) return 0;
    const int room = data[0];
    const int n = static_cast<int>(size - 1);
    std::vector<char> run(data + 1, data + size);
    run.push_back('\0');

    std::vector<term_glyph> glyphs(n + 1);
    const int count = place_cp932_text(run.data(), n, room, glyphs.data());
    if (count < 0 || count > n) __builtin_trap();
    for (int i = 0; i < count; i++) {
        const term_glyph &g = glyphs[i];
        if (g.cells < 1 || g.cells > 2 || g.column < 0) __builtin_trap();
        if (std::memchr(g.utf8, '\0', sizeof g.utf8) == nullptr) __builtin_trap();
    }
    for (int i = 0; i + 1 < static_cast<int>(run.size()); i++) {
        char utf8[5];
        convert_cp932_char(static_cast<unsigned char>(run[i]), static_cast<unsigned char>(run[i + 1]), utf8);
        if (std::memchr(utf8, '\0', sizeof utf8) == nullptr) __builtin_trap();
        convert_cp932_char(static_cast<unsigned char>(run[i]), -1, utf8);
    }
    volatile std::size_t length = convert_cp932_text_to_utf8(run.data()).size();
    (void)length;
    return 0;
}
