// CP932 to UTF-8 through iconv. "CP932" and not "SHIFT_JIS": the latter turns 0x5C
// into a yen sign and 0x7E into an overline, while the game means '\' and '~'.
#include "frontend/headless/headless_utf8.h"

#include <cerrno>
#include <iconv.h>

#include "core/exits.h"
#include "core/string_routines.h"

namespace {

const char REPLACEMENT[] = "\xEF\xBF\xBD";

iconv_t cp932_converter()
{
    static iconv_t converter = iconv_open("UTF-8", "CP932");
    if (converter == reinterpret_cast<iconv_t>(-1)) core("iconv cannot convert CP932 to UTF-8");
    return converter;
}

}  // namespace

std::string convert_cp932_to_utf8(const char *text, std::size_t length)
{
    iconv_t converter = cp932_converter();
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    char buffer[256];
    char *in = const_cast<char *>(text);
    std::size_t in_left = length;
    while (in_left > 0) {
        char *to = buffer;
        std::size_t to_left = sizeof(buffer);
        const std::size_t result = iconv(converter, &in, &in_left, &to, &to_left);
        out.append(buffer, to - buffer);
        if (result != static_cast<std::size_t>(-1)) continue;
        if (errno == E2BIG) continue;
        // An unconvertible character: one replacement for the pair (or byte), then on.
        out += REPLACEMENT;
        const std::size_t skip = (is_sjis_lead_byte(static_cast<unsigned char>(*in)) && in_left >= 2) ? 2 : 1;
        in += skip;
        in_left -= skip;
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}

std::string convert_cp932_to_utf8(const std::string &text)
{
    return convert_cp932_to_utf8(text.data(), text.size());
}
