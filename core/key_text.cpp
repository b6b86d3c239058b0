// Key text: turning the printable form of keys in preference files and the macro
// editor into raw keys and back, and the trigger table that gives special key
// sequences their names ("\[F1]", "\[Shift-Up]", ...).
#include "core/key_text.h"

#include <cstring>
#include <string>

#include "core/core_state.h"
#include "core/key_reader.h"
#include "core/string_routines.h"

macro_trigger_table_record macro_trigger_table;

namespace {

// A bounded output buffer: at most size - 1 bytes, so a terminator always fits. A
// piece is written whole or not at all, so neither a Shift-JIS pair nor a special key
// sequence is ever cut in two.
struct key_output {
    char *buffer;
    std::size_t size;
    std::size_t used;
};

bool put_bytes(key_output &out, const char *bytes, std::size_t n)
{
    if (out.used + n > out.size - 1) return false;
    std::memcpy(out.buffer + out.used, bytes, n);
    out.used += n;
    return true;
}

bool put_byte(key_output &out, char b) { return put_bytes(out, &b, 1); }

bool is_hex_digit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int hex_digit_value(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return c - 87;
}

int modifier_count()
{
    const char *chars = macro_trigger_table.modifier_chars;
    return chars ? static_cast<int>(std::strlen(chars)) : 0;
}

// The raw key of a backslash escape such as 'e', or -1 for a character with none.
int find_escaped_key(char escape)
{
    for (const key_escape_entry *e = key_escape_table; e->escape; e++) {
        if (e->escape == escape) return static_cast<unsigned char>(e->key);
    }
    return -1;
}

// The escape character of a raw key such as 27, or 0 for a key with none.
char find_key_escape(char key)
{
    for (const key_escape_entry *e = key_escape_table; e->escape; e++) {
        if (e->key == key) return e->escape;
    }
    return 0;
}

// Reads "mods name]" (text is just past "\[") into a special key sequence. Returns
// where reading goes on, or null when the text or the room has run out.
const char *decode_trigger_name(const char *text, key_output &out)
{
    const macro_trigger_table_record &table = macro_trigger_table;
    int modifiers = modifier_count();
    bool marked[MAX_TRIGGER_MODIFIERS] = {};
    bool shifted = false;

    for (bool found = true; found;) {
        found = false;
        for (int i = 0; i < modifiers; i++) {
            const char *name = table.modifier_names[i];
            std::size_t length = name ? std::strlen(name) : 0;
            // An empty name would match forever.
            if (length == 0 || compare_prefix_nocase(text, name, length) != 0) continue;
            marked[i] = true;
            if (table.modifier_chars[i] == 'S') shifted = true;
            text += length;
            found = true;
            break;
        }
    }

    int trigger = -1;
    std::size_t name_length = 0;
    for (int i = 0; i < table.trigger_count; i++) {
        std::size_t length = std::strlen(table.trigger_names[i]);
        if (compare_prefix_nocase(text, table.trigger_names[i], length) == 0 && text[length] == ']') {
            trigger = i;
            name_length = length;
            break;
        }
    }

    if (trigger < 0) {
        // An unknown name still makes a sequence that no macro can match, so the key
        // reader drops it rather than seeing the name's letters as keys.
        const char *close = find_char_sjis(text, ']');
        if (!close) return nullptr;
        const char empty_sequence[2] = {SPECIAL_KEY_START, SPECIAL_KEY_END};
        if (!put_bytes(out, empty_sequence, 2)) return nullptr;
        return close + 1;
    }

    const char *code = shifted ? table.trigger_shifted[trigger] : table.trigger_plain[trigger];
    std::string sequence(1, SPECIAL_KEY_START);
    for (const char *t = table.trigger_template; *t; t++) {
        if (*t == '#') {
            sequence += code;
        } else if (*t == '&') {
            for (int i = 0; i < modifiers; i++) {
                if (marked[i]) sequence += table.modifier_chars[i];
            }
        } else {
            sequence += *t;
        }
    }
    sequence += SPECIAL_KEY_END;
    if (!put_bytes(out, sequence.data(), sequence.size())) return nullptr;
    return text + name_length + 1;
}

// Names the special key sequence at keys (keys[0] is 31) as "\[mods name]". Returns
// the bytes consumed, or 0 when it cannot be named or the name does not fit in room
// bytes (room includes the terminator).
std::size_t encode_trigger_name(const unsigned char *keys, std::string &name_text, std::size_t room)
{
    const macro_trigger_table_record &table = macro_trigger_table;
    if (!table.trigger_template) return 0;

    name_text = "\\[";
    std::string code;
    const unsigned char *k = keys + 1;
    for (const char *t = table.trigger_template; *t; t++) {
        if (*t == '#') {
            while (*k && *k != static_cast<unsigned char>(SPECIAL_KEY_END) && code.size() < 99) {
                code += static_cast<char>(*k++);
            }
        } else if (*t == '&') {
            const char *chars = table.modifier_chars ? table.modifier_chars : "";
            for (const char *found; *k && (found = std::strchr(chars, static_cast<char>(*k))); k++) {
                std::size_t index = static_cast<std::size_t>(found - chars);
                if (index >= MAX_TRIGGER_MODIFIERS || !table.modifier_names[index]) return 0;
                name_text += table.modifier_names[index];
            }
        } else {
            if (*k != static_cast<unsigned char>(*t)) return 0;
            k++;
        }
    }
    if (*k != static_cast<unsigned char>(SPECIAL_KEY_END)) return 0;

    for (int i = 0; i < table.trigger_count; i++) {
        if (compare_text_nocase(code.c_str(), table.trigger_plain[i]) == 0 ||
            compare_text_nocase(code.c_str(), table.trigger_shifted[i]) == 0) {
            name_text += table.trigger_names[i];
            name_text += ']';
            if (name_text.size() + 1 > room) return 0;
            return static_cast<std::size_t>(k + 1 - keys);
        }
    }
    return 0;
}

}  // namespace

void decode_key_text(char *buffer, std::size_t size, const char *text)
{
    if (!buffer || size == 0) return;
    key_output out = {buffer, size, 0};
    const char *p = text ? text : "";

    while (*p) {
        // A Shift-JIS character goes over whole: its second byte may be '\\' or '^'.
        if (is_sjis_lead_byte(static_cast<unsigned char>(*p)) && p[1]) {
            if (!put_bytes(out, p, 2)) break;
            p += 2;
            continue;
        }

        if (*p == '^') {
            p++;
            if (!*p) break;
            if (!put_byte(out, static_cast<char>(*p & 0x1F))) break;
            // The control code stands for the whole character after the '^'.
            p += (is_sjis_lead_byte(static_cast<unsigned char>(*p)) && p[1]) ? 2 : 1;
            continue;
        }

        if (*p != '\\') {
            if (!put_byte(out, *p)) break;
            p++;
            continue;
        }

        p++;
        if (!*p) break;
        if (*p == '[') {
            p++;
            if (!macro_trigger_table.trigger_template) continue;   // read on as plain text
            p = decode_trigger_name(p, out);
            if (!p) break;
            continue;
        }
        if (*p == 'x') {
            p++;
            if (is_hex_digit(p[0]) && is_hex_digit(p[1])) {
                if (!put_byte(out, static_cast<char>(hex_digit_value(p[0]) * 16 + hex_digit_value(p[1])))) break;
                p += 2;
            } else if (!put_byte(out, '?')) {
                break;
            }
            continue;
        }
        int key = find_escaped_key(*p);
        if (key >= 0) {
            if (!put_byte(out, static_cast<char>(key))) break;
            p++;
            continue;
        }
        // Any other escaped character stands for itself.
        std::size_t length = (is_sjis_lead_byte(static_cast<unsigned char>(*p)) && p[1]) ? 2 : 1;
        if (!put_bytes(out, p, length)) break;
        p += length;
    }
    buffer[out.used] = '\0';
}

void encode_key_text(char *buffer, std::size_t size, const char *keys)
{
    if (!buffer || size == 0) return;
    std::size_t used = 0;
    const unsigned char *k = reinterpret_cast<const unsigned char *>(keys ? keys : "");

    // Every piece but a trigger name takes at most 4 bytes, so 5 bytes of room always
    // hold the piece and the terminator.
    while (*k && size - used >= 5) {
        char piece[5];
        int length = 0;
        unsigned char c = *k;
        char escape = find_key_escape(static_cast<char>(c));
        if (c == static_cast<unsigned char>(SPECIAL_KEY_START)) {
            std::string name_text;
            std::size_t consumed = encode_trigger_name(k, name_text, size - used);
            if (consumed) {
                std::memcpy(buffer + used, name_text.data(), name_text.size());
                used += name_text.size();
                k += consumed;
                continue;
            }
            piece[length++] = '^';
            piece[length++] = '_';
        } else if (escape) {
            piece[length++] = '\\';
            piece[length++] = escape;
        } else if (c < 32) {
            piece[length++] = '^';
            piece[length++] = static_cast<char>(c + 64);
        } else if (c > 126) {
            static const char hex_digits[] = "0123456789ABCDEF";
            piece[length++] = '\\';
            piece[length++] = 'x';
            piece[length++] = hex_digits[c >> 4];
            piece[length++] = hex_digits[c & 0xF];
        } else {
            piece[length++] = static_cast<char>(c);
        }
        std::memcpy(buffer + used, piece, static_cast<std::size_t>(length));
        used += static_cast<std::size_t>(length);
        k++;
    }
    buffer[used] = '\0';
}

int set_trigger_template(const char *trigger_template, const char *modifier_chars,
                         const char *const *modifier_names)
{
    free_trigger_definitions();
    if (!trigger_template || !*trigger_template) return 0;
    if (!modifier_chars) modifier_chars = "";
    int count = static_cast<int>(std::strlen(modifier_chars));
    if (count > MAX_TRIGGER_MODIFIERS) return -1;
    for (int i = 0; i < count; i++) {
        if (!modifier_names || !modifier_names[i]) return -1;
    }

    macro_trigger_table_record &table = macro_trigger_table;
    table.trigger_template = duplicate_string(trigger_template);
    table.modifier_chars = duplicate_string(modifier_chars);
    for (int i = 0; i < count; i++) table.modifier_names[i] = duplicate_string(modifier_names[i]);
    return 0;
}

int add_macro_trigger(const char *name, const char *plain_code, const char *shifted_code)
{
    macro_trigger_table_record &table = macro_trigger_table;
    if (!name || !plain_code) return -1;
    if (table.trigger_count >= MAX_MACRO_TRIGGERS) return -1;
    int n = table.trigger_count++;
    table.trigger_names[n] = duplicate_string(name);
    table.trigger_plain[n] = duplicate_string(plain_code);
    table.trigger_shifted[n] = duplicate_string(shifted_code ? shifted_code : plain_code);
    return 0;
}

void free_trigger_definitions()
{
    macro_trigger_table_record &table = macro_trigger_table;
    release_string(table.trigger_template);
    table.trigger_template = nullptr;
    for (int i = 0; i < table.trigger_count; i++) {
        release_string(table.trigger_names[i]);
        release_string(table.trigger_plain[i]);
        release_string(table.trigger_shifted[i]);
        table.trigger_names[i] = table.trigger_plain[i] = table.trigger_shifted[i] = nullptr;
    }
    table.trigger_count = 0;
    for (int i = 0; i < MAX_TRIGGER_MODIFIERS; i++) {
        release_string(table.modifier_names[i]);
        table.modifier_names[i] = nullptr;
    }
    release_string(table.modifier_chars);
    table.modifier_chars = nullptr;
}
