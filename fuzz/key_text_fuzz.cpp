// Fuzzes the key text codec with the trigger templates that name special keys. The
// input is three pieces split at zero bytes: preference lines (the "T:" template and
// trigger lines among them), key text to decode, and raw keys to encode. Each result
// goes back through the other direction, into buffers of several sizes down to one
// byte, and must stay terminated inside them.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/key_text.h"
#include "fuzz_support.h"
#include "records/pref_files.h"

namespace {

void check_terminated(const std::vector<char> &buffer)
{
    if (std::memchr(buffer.data(), '\0', buffer.size()) == nullptr) __builtin_trap();
}

void decode_into(std::size_t size, const char *text)
{
    std::vector<char> out(size ? size : 1, 'x');
    decode_key_text(out.data(), size, text);
    if (size) check_terminated(out);
}

std::string encode_into(std::size_t size, const char *keys)
{
    std::vector<char> out(size, 'x');
    encode_key_text(out.data(), size, keys);
    check_terminated(out);
    return out.data();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    start_fuzzing();
    set_up_small_tables();
    reset_preferences();
    std::vector<std::string> pieces = split_input(data, size, 3);
    pieces.resize(3);

    // The trigger lines, one at a time as a preference file gives them.
    std::string line;
    for (char c : pieces[0] + "\n") {
        if (c != '\n') {
            line += c;
            continue;
        }
        if (line.size() < 1024) {
            std::vector<char> copy(line.begin(), line.end());
            copy.push_back('\0');
            apply_pref_line(copy.data());
        }
        line.clear();
    }

    for (std::size_t n : {0u, 1u, 2u, 7u, 64u, 1024u}) decode_into(n, pieces[1].c_str());
    std::vector<char> keys(1024);
    decode_key_text(keys.data(), keys.size(), pieces[1].c_str());
    for (std::size_t n : {1u, 5u, 6u, 16u, 1024u}) encode_into(n, keys.data());

    for (std::size_t n : {1u, 5u, 9u, 64u, 4096u}) {
        std::string text = encode_into(n, pieces[2].c_str());
        decode_into(64, text.c_str());
    }
    return 0;
}
