// Key text: the printable form of raw keys used by preference files and the macro
// editor ("\e", "^x", "\xHH", "\[name]"), and the trigger table that names the
// special key sequences. Owns macro_trigger_table (declared in core/core_state.h).
#pragma once

#include <cstddef>
#include <cstdint>

// One backslash escape of key text: "\e" and the byte 27, for instance. The same
// table serves both directions; it ends with a zero escape.
struct key_escape_entry {
    char escape;   // the character after the backslash
    char key;      // the raw key
};
extern const key_escape_entry key_escape_table[];

constexpr int MAX_TRIGGER_MODIFIERS = 12;   // modifier characters such as C, S, A
constexpr int MAX_MACRO_TRIGGERS = 200;

// Names for special keys. A special key reaches the game as 31, the bytes the template
// describes, 13: in the template '#' stands for the key code and '&' for the modifier
// characters held; every other template character stands for itself.
struct macro_trigger_table_record {
    char *trigger_template;                          // null: no triggers can be named
    char *modifier_chars;                            // at most MAX_TRIGGER_MODIFIERS
    char *modifier_names[MAX_TRIGGER_MODIFIERS];     // same order as modifier_chars
    std::int32_t trigger_count;
    char *trigger_names[MAX_MACRO_TRIGGERS];
    char *trigger_plain[MAX_MACRO_TRIGGERS];         // key code without Shift
    char *trigger_shifted[MAX_MACRO_TRIGGERS];       // key code with Shift
};

// Key text to raw keys: at most size - 1 bytes and always terminated (size 0 writes
// nothing). A Shift-JIS character is copied whole, so its second byte is never an escape.
void decode_key_text(char *buffer, std::size_t size, const char *text);

// Raw keys to key text, always terminated. Stops when fewer than 5 bytes of room remain;
// a trigger name that does not fit is written as "^_" and the rest encoded byte by byte.
void encode_key_text(char *buffer, std::size_t size, const char *keys);

// Starts the trigger definitions afresh (every earlier trigger is freed) and stores a
// template, its modifier characters and one name per character. An empty or null
// template leaves the table without one. -1 (nothing stored) with more than
// MAX_TRIGGER_MODIFIERS characters or a missing name; else 0.
int set_trigger_template(const char *trigger_template, const char *modifier_chars,
                         const char *const *modifier_names);

// Adds a named trigger; a null shifted code means the plain one. -1 when the table is
// full (the caller reports "Too many macro triggers!") or an argument is null; else 0.
int add_macro_trigger(const char *name, const char *plain_code, const char *shifted_code);

// Frees the template, the modifier characters and names and every trigger; count 0.
void free_trigger_definitions();
