// The condition language of preference files ("?:" lines): one operand, either a
// token, a "$" variable or a bracketed function of operands, whose value is a text
// ("0" is false). Owns the system and tile-set names that conditions test.
#pragma once

// The front end's system name, seen as $SYS. Both front ends say "win": the Windows
// one by right, the Linux terminal one so that one "pref.prf" serves both.
extern const char *system_name;

// The name of the tile set in use, seen as $GRAF; "old" until the front end sets another.
extern const char *graphics_pref_name;

// The version that $VERSION gives.
constexpr const char *PREF_VERSION_TEXT = "0.4.1";

// What a function outside the known ones gives, and what one without its "]" gives.
constexpr const char *PREF_UNKNOWN_VALUE = "?o?o?";
constexpr const char *PREF_UNCLOSED_VALUE = "?x?x?";

// Evaluates the operand at *cursor, cutting the text in place: the value (a pointer
// into the text, a constant or a text of the game that stays valid until the next
// call), with *cursor moved past the operand and *terminator set to the character
// that ended it ('\0' at the end of the text, ']' at the end of a function's operands).
const char *evaluate_pref_expression(char **cursor, char *terminator);
