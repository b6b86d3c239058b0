// CP932 to UTF-8 conversion for the headless front end's screen dumps and call logs
// (through iconv; the headless front end runs only on Linux, in tests).
#pragma once

#include <cstddef>
#include <string>

// Converts CP932 bytes to UTF-8. A byte or pair with no Unicode form becomes U+FFFD,
// and so does a first byte with nothing after it.
std::string convert_cp932_to_utf8(const char *text, std::size_t length);
std::string convert_cp932_to_utf8(const std::string &text);
