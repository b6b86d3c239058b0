// The "monster" data file: the lines of a monster kind, its cache record and its checks.
// A kind's speed indexes the energy table and its level the per-level allocation counts,
// so both are held to their ranges at their line; blows and spells are names.
#include "data/parse_monster.h"

#include <cstring>

#include "core/string_routines.h"
#include "data/cache_files.h"
#include "data/data_blocks.h"
#include "data/data_lines.h"
#include "data/data_records.h"
#include "data/data_state.h"
#include "data/flag_names.h"

// Builds monster_entry records from their text lines and carries them to and from an 88-byte cache
// layout. An N line opens a record, and parse_monster_line passes that record to the function for
// each later line's letter. Blow and spell lines depend on what the record already holds: a zero
// method marks a free blow, and a zero chance or power marks one not yet given, so records have to
// start zeroed. check_monster_records tests the finished table, whether it was parsed or decoded.
static_assert(sizeof(monster_entry) == MONSTER_RECORD_SIZE, "monster record");

namespace {

// Longest name of a blow part or spell token worth looking up.
constexpr std::size_t TOKEN_SIZE = 64;

// Valid only while a record is open; parse_monster_line refuses other lines before the first N,
// when the index is still negative.
monster_entry *current_kind(data_file_header *head)
{
    return static_cast<monster_entry *>(head->info) + data_file_error_record;
}

// Never returns null: the result is the next colon or the terminating zero, so a caller can test
// *end to learn whether another field follows.
const char *field_end(const char *field)
{
    const char *colon = std::strchr(field, ':');
    return colon != nullptr ? colon : field + std::strlen(field);
}

int parse_record_line(char *line, data_file_header *head)
{
    int index;
    char *name;
    int error = read_record_header_line(line, head, &index, &name);
    if (error != 0) return error;
    monster_entry *r = current_kind(head);
    error = append_name_or_fail(head, name, &r->name);
    // Serves as the default until a J:N line gives the record its own Japanese name.
    r->japanese_name = r->name;
    return error;
}

int parse_japanese_line(char *line, data_file_header *head, monster_entry *r)
{
    if (line[2] == 'N' && line[3] == ':') return append_name_or_fail(head, line + 4, &r->japanese_name);
    if (line[2] == 'D' && line[3] == ':')
        return append_record_text(&r->text, head, line + 4) ? 0 : DATA_ERROR_OUT_OF_MEMORY;
    return DATA_ERROR_UNDEFINED_DIRECTIVE;
}

// I:speed:XdY:vision:ac:alertness.
int parse_info_line(const char *line, monster_entry *r)
{
    std::int32_t v[6];
    // The d between dice and sides is part of the pattern. I:110:10d8:20:30:50 gives speed 110,
    // 10d8 hit dice, vision 20, armour 30 and alertness 50.
    if (scan_data_numbers(line + 2, "%d:%dd%d:%d:%d:%d", v) != 6) return DATA_ERROR_SYNTAX;
    // The numbers fall into three groups: speed has its own limit, dice, sides and vision must fit
    // a byte, and armour and alertness a signed 16-bit field. All are tested before the first is
    // stored.
    if (v[0] < 0 || v[0] > FASTEST_MONSTER_SPEED || !all_fit_byte(v + 1, 3) || !all_fit_s16(v + 4, 2))
        return DATA_ERROR_OUT_OF_BOUNDS;
    r->speed = static_cast<byte>(v[0]);
    r->hit_dice = static_cast<byte>(v[1]);
    r->hit_sides = static_cast<byte>(v[2]);
    r->vision = static_cast<byte>(v[3]);
    r->ac = static_cast<std::int16_t>(v[4]);
    r->sleep = static_cast<std::int16_t>(v[5]);
    return 0;
}

// W:level:rarity:mana:exp.
int parse_weight_line(const char *line, monster_entry *r)
{
    std::int32_t v[4];
    if (scan_data_numbers(line + 2, "%d:%d:%d:%d", v) != 4) return DATA_ERROR_SYNTAX;
    // The byte test covers rarity and mana; experience keeps its full 32 bits and needs none.
    if (!is_level_in_range(v[0]) || !all_fit_byte(v + 1, 2)) return DATA_ERROR_OUT_OF_BOUNDS;
    r->level = static_cast<byte>(v[0]);
    r->rarity = static_cast<byte>(v[1]);
    r->max_mana = static_cast<byte>(v[2]);
    r->experience = v[3];
    return 0;
}

// B:METHOD[:EFFECT[:XdY]] fills the first free blow.
int parse_blow_line(const char *line, monster_entry *r)
{
    int slot = 0;
    while (slot < MONSTER_BLOW_COUNT && r->blows[slot].method != 0) slot++;
    // The layout has room for four blows, so a fifth B line is a syntax error.
    if (slot >= MONSTER_BLOW_COUNT) return DATA_ERROR_SYNTAX;

    char token[TOKEN_SIZE];
    const char *field = line + 2;
    const char *end = field_end(field);
    copy_data_token(token, sizeof token, field, end);
    int method = find_blow_method(token);
    if (method < 0) return DATA_ERROR_SYNTAX;

    // Parts left out stay 0: a line with only a method stores effect 0 and no dice.
    int effect = 0, dice = 0, sides = 0;
    if (*end == ':') {
        field = end + 1;
        end = field_end(field);
        copy_data_token(token, sizeof token, field, end);
        effect = find_blow_effect(token);
        if (effect < 0) return DATA_ERROR_SYNTAX;
        if (*end == ':') {
            // For 2d6 the dice are read from the start of the field and the sides from behind the
            // d, giving 2 and 6. Without a d the sides are 0.
            dice = read_data_number(end + 1);
            const char *d = std::strchr(end + 1, 'd');
            sides = d != nullptr ? read_data_number(d + 1) : 0;
        }
    }
    // Nothing has been written to the record so far, so a refused line leaves the slot free.
    if (!fits_byte(dice) || !fits_byte(sides)) return DATA_ERROR_OUT_OF_BOUNDS;
    monster_blow *b = &r->blows[slot];
    // A method other than 0 is what claims the slot, so the next B line moves on to the following
    // one.
    b->method = static_cast<byte>(method);
    b->effect = static_cast<byte>(effect);
    b->dice = static_cast<byte>(dice);
    b->sides = static_cast<byte>(sides);
    return 0;
}

int parse_flags_line(const char *line, monster_entry *r)
{
    std::uint32_t *words[FLAG_SET_COUNT] = {};
    // F lines reach the first three flag words and S lines the remaining ones. Adding i to
    // FLAG_SET_RF1 relies on the monster sets being numbered in a row.
    for (int i = 0; i < 3; i++) words[FLAG_SET_RF1 + i] = &r->flags[i];
    return parse_flag_list(line + 2, words, MONSTER_FLAG_KIND);
}

// The number after a prefix that a token begins with; false when it is not of that form.
bool read_prefixed_number(const char *token, const char *prefix, std::int32_t *value)
{
    if (!has_prefix(token, prefix)) return false;
    // The number starts right behind the prefix: POW_60 with the prefix POW_ reads 60. The value
    // is meaningful only when this returns true.
    return scan_data_numbers(token + std::strlen(prefix), "%d", value) == 1;
}

// S: the spell chance (SPELL_PCT_n, once), the spell power (POW_n, once) and spell flags.
int parse_spell_line(const char *line, monster_entry *r)
{
    std::uint32_t *words[FLAG_SET_COUNT] = {};
    for (int i = 3; i < MONSTER_FLAG_WORDS; i++) words[FLAG_SET_RF1 + i] = &r->flags[i];
    const char *p = line + 2;
    while (*p != '\0') {
        while (*p == ' ' || *p == '|') p++;
        // Separators at the end of a line bring p to the terminator here; without this exit an
        // empty token would be looked up as a flag.
        if (*p == '\0') break;
        const char *end = p;
        while (*end != '\0' && *end != ' ' && *end != '|') end++;
        char token[TOKEN_SIZE];
        copy_data_token(token, sizeof token, p, end);
        // Moved on before the token is examined, because the continue statements below would
        // otherwise read the same token forever.
        p = end;

        std::int32_t value;
        // Only the first chance is taken. Once the field is set, another SPELL_PCT_ token falls
        // through to the flag lookup like any other word.
        if (r->spell_percent == 0 && read_prefixed_number(token, "SPELL_PCT_", &value)) {
            // The lower bound of 1 also keeps the field from staying 0, which would make the
            // chance look as if it had not been given.
            if (value < 1 || value > HIGHEST_SPELL_PERCENT) return DATA_ERROR_BAD_SPELL_FREQUENCY;
            r->spell_percent = static_cast<byte>(value);
            continue;
        }
        if (r->spell_power == 0 && read_prefixed_number(token, "POW_", &value)) {
            if (!fits_byte(value)) return DATA_ERROR_OUT_OF_BOUNDS;
            r->spell_power = static_cast<byte>(value);
            continue;
        }
        // Whatever is neither a chance nor a power must be a flag name. Tokens earlier on the line
        // have already taken effect when a later one fails.
        if (lookup_flag_name(words, MONSTER_FLAG_KIND, token) != 0) return DATA_ERROR_UNKNOWN_FLAG;
    }
    return 0;
}

}  // namespace

int parse_monster_line(char *line, data_file_header *head)
{
    if (line[0] == 'N') return parse_record_line(line, head);
    // Without an open record the index is negative, and current_kind would point in front of the
    // table.
    if (data_file_error_record < 0) return DATA_ERROR_NO_RECORD_HEADER;
    monster_entry *r = current_kind(head);
    switch (line[0]) {
    case 'J': return parse_japanese_line(line, head, r);
    case 'D': return 0;   // the English description is not kept
    case 'G': return parse_glyph_line(line, &r->color, &r->symbol);
    case 'I': return parse_info_line(line, r);
    case 'W': return parse_weight_line(line, r);
    case 'B': return parse_blow_line(line, r);
    case 'F': return parse_flags_line(line, r);
    case 'S': return parse_spell_line(line, r);
    default: return DATA_ERROR_UNDEFINED_DIRECTIVE;
    }
}

namespace {

// The offsets are the cache format and must stay in step with decode_monster_record. Seven flag
// words run from 36 to 63, four blows of four bytes from 64 to 79, and the last byte is 87. The
// unset fields are written too, so no byte of the record is left undefined.
void encode_monster_record(const void *record, byte *out)
{
    const monster_entry *r = static_cast<const monster_entry *>(record);
    put_u32(out, 0, r->name);
    put_u32(out, 4, r->japanese_name);
    put_u32(out, 8, r->text);
    put_u8(out, 12, r->hit_dice);
    put_u8(out, 13, r->hit_sides);
    put_s16(out, 14, r->ac);
    put_s16(out, 16, r->sleep);
    put_u8(out, 18, r->vision);
    put_u8(out, 19, r->speed);
    put_s32(out, 20, r->experience);
    put_bytes(out, 24, r->unset1, 2);
    put_u8(out, 26, r->spell_percent);
    put_u8(out, 27, r->max_mana);
    put_u8(out, 28, r->spell_power);
    put_bytes(out, 29, r->unset2, 3);
    put_u32(out, 32, r->power);
    for (int i = 0; i < MONSTER_FLAG_WORDS; i++) put_u32(out, 36 + 4 * i, r->flags[i]);
    for (int i = 0; i < MONSTER_BLOW_COUNT; i++) {
        put_u8(out, 64 + 4 * i, r->blows[i].method);
        put_u8(out, 65 + 4 * i, r->blows[i].effect);
        put_u8(out, 66 + 4 * i, r->blows[i].dice);
        put_u8(out, 67 + 4 * i, r->blows[i].sides);
    }
    put_u8(out, 80, r->level);
    put_u8(out, 81, r->rarity);
    put_u8(out, 82, r->color);
    put_u8(out, 83, r->symbol);
    put_u8(out, 84, r->shown_color);
    put_u8(out, 85, r->shown_symbol);
    put_u8(out, 86, r->max_alive);
    put_u8(out, 87, r->alive);
}

// Reads each field from the offset where the encoder put it and accepts any value; the ranges are
// left to check_monster_records.
void decode_monster_record(const byte *in, void *record)
{
    monster_entry *r = static_cast<monster_entry *>(record);
    r->name = get_u32(in, 0);
    r->japanese_name = get_u32(in, 4);
    r->text = get_u32(in, 8);
    r->hit_dice = get_u8(in, 12);
    r->hit_sides = get_u8(in, 13);
    r->ac = get_s16(in, 14);
    r->sleep = get_s16(in, 16);
    r->vision = get_u8(in, 18);
    r->speed = get_u8(in, 19);
    r->experience = get_s32(in, 20);
    get_bytes(in, 24, r->unset1, 2);
    r->spell_percent = get_u8(in, 26);
    r->max_mana = get_u8(in, 27);
    r->spell_power = get_u8(in, 28);
    get_bytes(in, 29, r->unset2, 3);
    r->power = get_u32(in, 32);
    for (int i = 0; i < MONSTER_FLAG_WORDS; i++) r->flags[i] = get_u32(in, 36 + 4 * i);
    for (int i = 0; i < MONSTER_BLOW_COUNT; i++) {
        r->blows[i].method = get_u8(in, 64 + 4 * i);
        r->blows[i].effect = get_u8(in, 65 + 4 * i);
        r->blows[i].dice = get_u8(in, 66 + 4 * i);
        r->blows[i].sides = get_u8(in, 67 + 4 * i);
    }
    r->level = get_u8(in, 80);
    r->rarity = get_u8(in, 81);
    r->color = get_u8(in, 82);
    r->symbol = get_u8(in, 83);
    r->shown_color = get_u8(in, 84);
    r->shown_symbol = get_u8(in, 85);
    r->max_alive = get_u8(in, 86);
    r->alive = get_u8(in, 87);
}

int check_monster_records(const data_file_header *head)
{
    const monster_entry *kinds = static_cast<const monster_entry *>(head->info);
    for (int i = 0; i < head->record_count; i++) {
        const monster_entry *r = &kinds[i];
        // These repeat the limits of the line parsers, since a decoded record never passed through
        // them. A spell chance of 0 is accepted here, as it belongs to a kind with no SPELL_PCT_
        // token.
        bool sound = is_name_offset_valid(head, r->name) && is_name_offset_valid(head, r->japanese_name) &&
                     is_text_offset_valid(head, r->text) && r->speed <= FASTEST_MONSTER_SPEED &&
                     is_level_in_range(r->level) && r->spell_percent <= HIGHEST_SPELL_PERCENT;
        // Blows are stored as numbers, so each must lie below the count of known methods and
        // effects. An unused blow holds 0 for both and passes.
        for (const monster_blow &b : r->blows)
            if (b.method >= BLOW_METHOD_COUNT || b.effect >= BLOW_EFFECT_COUNT) sound = false;
        if (!sound) {
            // Only the first bad kind is reported; its index tells the caller which record failed.
            data_file_error_record = i;
            return DATA_ERROR_OUT_OF_BOUNDS;
        }
    }
    return 0;
}

}  // namespace

// Only stores the pointers; nothing is parsed or checked until the framework calls through the
// header.
void install_monster_hooks(data_file_header *head)
{
    head->parse_line = parse_monster_line;
    head->encode_record = encode_monster_record;
    head->decode_record = decode_monster_record;
    head->check_records = check_monster_records;
}
