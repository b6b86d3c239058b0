// Fuzzes the help viewer over a small set of help files: the input is split at zero
// bytes into the index "help.hlp", two files its links may name ("a.txt" in the help
// folder, "b.txt" in the info folder) and the keys the player presses (the first 48),
// after which the viewer is left with ESC.
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/headless/headless_term.h"
#include "fuzz_support.h"
#include "records/help_viewer.h"

namespace {

constexpr std::size_t KEYS_PER_INPUT = 48;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    start_fuzzing();
    std::vector<std::string> pieces = split_input(data, size, 4);
    pieces.resize(4);
    write_scratch_file("help/jp/help.hlp", pieces[0]);
    write_scratch_file("help/jp/a.txt", pieces[1]);
    write_scratch_file("info/b.txt", pieces[2]);

    headless_terminal *screen = active_headless_terminal();
    screen->key_script.clear();
    // Every key redraws the whole screen: a few dozen keys reach every command.
    for (char key : pieces[3].substr(0, KEYS_PER_INPUT)) push_script_key(screen, key);
    for (int i = 0; i < 8; i++) push_script_key(screen, 27);
    try {
        run_until_script_exhausted([] { view_text_file("help.hlp", nullptr, 0); });
    } catch (const fuzz_quit &) {
        __builtin_trap();
    }
    screen->key_script.clear();
    return 0;
}
