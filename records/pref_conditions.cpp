// The condition language of preference files: tokens, "$" variables about the
// character and the front end, and the bracketed functions IOR, AND, NOT, EQU, LEQ
// and GEQ. Owns system_name and graphics_pref_name.
#include "records/pref_conditions.h"

#include <cstring>

#include "core/format.h"
#include "data/data_state.h"
#include "player/player_state.h"

const char *system_name = "win";
const char *graphics_pref_name = "old";

namespace {

bool is_blank(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Tokens are made of printable ASCII only: a Shift-JIS byte ends one.
bool is_token_char(unsigned char c) { return c > ' ' && c < 0x7F && c != '[' && c != ']'; }

// The English name of a player-table record, or "" when the table is not loaded.
const char *english_name(const char *names, std::uint32_t offset)
{
    return names ? names + offset : "";
}

const char *race_name()
{
    if (!game_limits || !p_race_info || player->race_index >= game_limits->p_race_count) return "";
    return english_name(p_race_names, p_race_info[player->race_index].name);
}

const char *class_name()
{
    if (!game_limits || !p_class_info || player->class_index >= game_limits->p_class_count) return "";
    return english_name(p_class_names, p_class_info[player->class_index].name);
}

const char *variable_value(const char *name)
{
    static char level_text[16];
    if (std::strcmp(name, "SYS") == 0) return system_name ? system_name : "";
    if (std::strcmp(name, "GRAF") == 0) return graphics_pref_name ? graphics_pref_name : "";
    if (std::strcmp(name, "RACE") == 0) return race_name();
    if (std::strcmp(name, "CLASS") == 0) return class_name();
    if (std::strcmp(name, "PLAYER") == 0) return player_settings.base_name;
    if (std::strcmp(name, "VERSION") == 0) return PREF_VERSION_TEXT;
    if (std::strcmp(name, "LEVEL") == 0) {
        format_bounded(level_text, sizeof level_text, "%02d", static_cast<int>(player->level));
        return level_text;
    }
    return PREF_UNKNOWN_VALUE;
}

// Cuts the text at *s (the character that ended an operand), reports it and steps past it.
void cut_after(char **s, char *terminator)
{
    *terminator = **s;
    if (**s) *(*s)++ = '\0';
}

enum pref_function { FUNCTION_IOR, FUNCTION_AND, FUNCTION_NOT, FUNCTION_EQU, FUNCTION_LEQ, FUNCTION_GEQ, FUNCTION_OTHER };

pref_function find_function(const char *name)
{
    static const struct {
        const char *name;
        pref_function function;
    } functions[] = {
        {"IOR", FUNCTION_IOR}, {"AND", FUNCTION_AND}, {"NOT", FUNCTION_NOT},
        {"EQU", FUNCTION_EQU}, {"LEQ", FUNCTION_LEQ}, {"GEQ", FUNCTION_GEQ},
    };
    for (const auto &f : functions)
        if (std::strcmp(name, f.name) == 0) return f.function;
    return FUNCTION_OTHER;
}

// The function after "[": its name, its operands up to "]", and its value.
const char *evaluate_function(char **s, char *terminator)
{
    char ending = '\0';
    const char *name = evaluate_pref_expression(s, &ending);
    pref_function function = *name ? find_function(name) : FUNCTION_OTHER;

    const char *value = PREF_UNKNOWN_VALUE;
    switch (function) {
    case FUNCTION_IOR: value = "0"; break;
    case FUNCTION_AND:
    case FUNCTION_NOT:
    case FUNCTION_EQU:
    case FUNCTION_LEQ:
    case FUNCTION_GEQ: value = "1"; break;
    case FUNCTION_OTHER: break;
    }

    // An empty operand (a blank before "]", or a byte no token may hold) decides
    // nothing itself, but it is still the operand that the next one is compared with.
    const char *previous = nullptr;
    while (**s && ending != ']') {
        const char *operand = evaluate_pref_expression(s, &ending);
        if (*operand) {
            bool is_zero = std::strcmp(operand, "0") == 0;
            switch (function) {
            case FUNCTION_IOR: if (!is_zero) value = "1"; break;
            case FUNCTION_AND: if (is_zero) value = "0"; break;
            case FUNCTION_NOT: if (!is_zero) value = "0"; break;
            case FUNCTION_EQU: if (previous && std::strcmp(previous, operand) != 0) value = "0"; break;
            // Both comparisons are strict: equal neighbours give "0".
            case FUNCTION_LEQ: if (previous && std::strcmp(previous, operand) >= 0) value = "0"; break;
            case FUNCTION_GEQ: if (previous && std::strcmp(previous, operand) <= 0) value = "0"; break;
            case FUNCTION_OTHER: break;
            }
        }
        previous = operand;
    }
    if (ending != ']') value = PREF_UNCLOSED_VALUE;

    cut_after(s, terminator);
    return value;
}

}  // namespace

const char *evaluate_pref_expression(char **cursor, char *terminator)
{
    char *s = *cursor;
    while (is_blank(static_cast<unsigned char>(*s))) s++;

    const char *value;
    if (*s == '[') {
        s++;
        value = evaluate_function(&s, terminator);
    } else {
        char *token = s;
        while (is_token_char(static_cast<unsigned char>(*s))) s++;
        cut_after(&s, terminator);
        value = token[0] == '$' ? variable_value(token + 1) : token;
    }
    *cursor = s;
    return value;
}
