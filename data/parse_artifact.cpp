// The "artifact" data file: the lines of an artifact, its cache record and its checks.
// Names live in the record itself, so this file keeps no name block; they are cut where
// a character begins so that no lone first byte of a pair ends a name.
#include "data/parse_artifact.h"

#include <cstring>

#include "core/message_line.h"
#include "core/string_routines.h"
#include "data/cache_files.h"
#include "data/data_blocks.h"
#include "data/data_lines.h"
#include "data/data_state.h"
#include "data/flag_names.h"

// Turns the text lines of the artifact file into artifact_entry records, and those records into
// 108-byte cache images and back. An N line opens a record, and the lines after it fill the one
// that data_file_error_record points at, so no other directive may come first. Numbers are
// range-checked before they are narrowed into the record. Decoding tests nothing itself; the
// record check applies the limits to the finished table. The encoder and decoder share one set of
// byte offsets, so a change to the layout must be made in both and in the record size.
static_assert(sizeof(artifact_entry) == ARTIFACT_RECORD_SIZE, "artifact record");

namespace {

// Every artifact resists the four elements that destroy objects.
constexpr std::uint32_t TR3_IGNORE_ELEMENTS = 0x000F0000;

// Longest activation name worth looking up; a longer one is reported cut here.
constexpr std::size_t ACTIVATION_TOKEN_SIZE = 64;

// The index must already be 0 or more: at -1 the result would point before the table.
// parse_artifact_line refuses such lines, and parse_record_line calls this only after the header
// line was read without error.
artifact_entry *current_artifact(data_file_header *head)
{
    return static_cast<artifact_entry *>(head->info) + data_file_error_record;
}

// Whether an inline name field holds a terminated string of whole characters.
bool is_inline_name_sound(const char *field)
{
    for (int i = 0; i < ARTIFACT_NAME_SIZE; i++) {
        unsigned char c = static_cast<unsigned char>(field[i]);
        if (c == 0) return true;
        // The second byte is skipped along with the first because in Shift-JIS it can itself fall
        // in the first-byte range and would be mistaken for a new pair. A first byte in the last
        // position, or one followed by zero, fails.
        if (is_sjis_lead_byte(c)) {
            if (i + 1 >= ARTIFACT_NAME_SIZE || field[i + 1] == '\0') return false;
            i++;
        }
    }
    // No terminator was found, so a reader of the name would run on into the next field.
    return false;
}

// The lowest object kind with this class and sub-kind, from kind 1 up; 0 when none.
int find_kind_of(int tval, int sval)
{
    // The caller must have made sure that the kinds are loaded. The search starts at 1 so that 0
    // is free to mean "not found".
    const object_entry *kinds = static_cast<const object_entry *>(object_header.info);
    for (int i = 1; i < object_header.record_count; i++)
        if (kinds[i].tval == tval && kinds[i].sval == sval) return i;
    return 0;
}

// A slot in use must stand on an existing kind, or it would be made as the empty kind
// 0. Only checked when the kinds are there to check against.
bool has_base_kind(int tval, int sval)
{
    if (tval == 0 && sval == 0) return true;
    // Because of this, artifacts parsed before the object kinds are loaded pass with any tval and
    // sval; the load order decides whether the rule bites.
    if (object_header.info == nullptr) return true;
    return find_kind_of(tval, sval) != 0;
}

int parse_record_line(char *line, data_file_header *head)
{
    int index;
    char *name;
    int error = read_record_header_line(line, head, &index, &name);
    if (error != 0) return error;
    artifact_entry *a = current_artifact(head);
    copy_artifact_name(a->name, name);
    // The N name fills both fields, so an artifact without a J:N line still has a name to show
    // there. A later J:N line replaces this copy only.
    copy_artifact_name(a->japanese_name, name);
    // Flag lines only add bits to this word, so the four bits set here survive whatever F lines
    // follow.
    a->flags[2] |= TR3_IGNORE_ELEMENTS;
    return 0;
}

int parse_japanese_line(char *line, data_file_header *head, artifact_entry *a)
{
    if (line[2] == 'N' && line[3] == ':') {
        copy_artifact_name(a->japanese_name, line + 4);
        return 0;
    }
    // The text field goes in by address, so the append can change the record's offset; the only
    // failure reported from it is lack of memory.
    if (line[2] == 'D' && line[3] == ':')
        return append_record_text(&a->text, head, line + 4) ? 0 : DATA_ERROR_OUT_OF_MEMORY;
    return DATA_ERROR_UNDEFINED_DIRECTIVE;
}

int parse_info_line(const char *line, artifact_entry *a)
{
    std::int32_t v[3];
    if (scan_data_numbers(line + 2, "%d:%d:%d", v) != 3) return DATA_ERROR_SYNTAX;
    // The tests run on the 32-bit values, before the casts: a tval of 256 would otherwise be
    // stored as 0. The record stays untouched unless all three values pass.
    if (!fits_byte(v[0]) || !fits_byte(v[1]) || !fits_s16(v[2]) || !has_base_kind(v[0], v[1]))
        return DATA_ERROR_OUT_OF_BOUNDS;
    a->tval = static_cast<byte>(v[0]);
    a->sval = static_cast<byte>(v[1]);
    a->pval = static_cast<std::int16_t>(v[2]);
    return 0;
}

int parse_weight_line(const char *line, artifact_entry *a)
{
    std::int32_t v[4];
    if (scan_data_numbers(line + 2, "%d:%d:%d:%d", v) != 4) return DATA_ERROR_SYNTAX;
    // The cost, v[3], needs no test because it is kept as a full 32-bit value.
    if (!is_level_in_range(v[0]) || !fits_byte(v[1]) || !fits_s16(v[2])) return DATA_ERROR_OUT_OF_BOUNDS;
    a->level = static_cast<byte>(v[0]);
    a->rarity = static_cast<byte>(v[1]);
    a->weight = static_cast<std::int16_t>(v[2]);
    a->cost = v[3];
    return 0;
}

int parse_power_line(const char *line, artifact_entry *a)
{
    std::int32_t v[6];
    // For example, "P:5:2d6:3:4:0" gives armour 5, dice 2d6, to_h 3, to_d 4 and to_a 0. The two
    // dice values must fit a byte, the other four 16 bits.
    if (scan_data_numbers(line + 2, "%d:%dd%d:%d:%d:%d", v) != 6) return DATA_ERROR_SYNTAX;
    if (!fits_s16(v[0]) || !all_fit_byte(v + 1, 2) || !all_fit_s16(v + 3, 3)) return DATA_ERROR_OUT_OF_BOUNDS;
    a->ac = static_cast<std::int16_t>(v[0]);
    a->damage_dice = static_cast<byte>(v[1]);
    a->damage_sides = static_cast<byte>(v[2]);
    a->to_h = static_cast<std::int16_t>(v[3]);
    a->to_d = static_cast<std::int16_t>(v[4]);
    a->to_a = static_cast<std::int16_t>(v[5]);
    return 0;
}

int parse_flags_line(const char *line, artifact_entry *a)
{
    // The words left null belong to monsters and classes. lookup_flag_name passes over null words,
    // so a name found only in those is reported as unknown.
    std::uint32_t *words[FLAG_SET_COUNT] = {};
    words[FLAG_SET_TR1] = &a->flags[0];
    words[FLAG_SET_TR2] = &a->flags[1];
    words[FLAG_SET_TR3] = &a->flags[2];
    return parse_flag_list(line + 2, words, OBJECT_FLAG_KIND);
}

// A:activation:time:random.
int parse_activation_line(const char *line, artifact_entry *a)
{
    const char *name = line + 2;
    const char *colon = std::strchr(name, ':');
    // The activation name ends at the first colon, and something must follow it: a line with a
    // name but no times is a syntax error.
    if (colon == nullptr || colon[1] == '\0') return DATA_ERROR_SYNTAX;
    char token[ACTIVATION_TOKEN_SIZE];
    copy_data_token(token, sizeof token, name, colon);
    if (lookup_activation_name(a, token) != 0) return DATA_ERROR_SYNTAX;
    std::int32_t v[2];
    if (scan_data_numbers(colon + 1, "%d:%d", v) != 2) return DATA_ERROR_SYNTAX;
    if (!all_fit_s16(v, 2)) return DATA_ERROR_OUT_OF_BOUNDS;
    a->recharge_time = static_cast<std::int16_t>(v[0]);
    a->recharge_random = static_cast<std::int16_t>(v[1]);
    return 0;
}

}  // namespace

void copy_artifact_name(char *field, const char *name)
{
    std::size_t n = 0;
    while (name[n] != '\0') {
        bool pair = is_sjis_lead_byte(static_cast<unsigned char>(name[n]));
        // A first byte without its second would swallow the terminator when shown.
        if (pair && name[n + 1] == '\0') break;
        std::size_t step = pair ? 2 : 1;
        // One byte is kept for the terminator. With a 30-byte field and 28 bytes taken, a
        // single-byte character still fits (29), but a pair would need 30 and is dropped whole.
        if (n + step > ARTIFACT_NAME_SIZE - 1) break;
        n += step;
    }
    // Clearing the whole field first supplies the terminator and leaves no stale bytes after a
    // shorter name, which matters because the cache record stores the field at full length.
    std::memset(field, 0, ARTIFACT_NAME_SIZE);
    std::memcpy(field, name, n);
}

int lookup_activation_name(artifact_entry *artifact, const char *name)
{
    int index = find_activation(name);
    if (index < 0) {
        show_message_format("未知のアーティファクト始動 '%s'。", name);
        return 1;
    }
    // The cast loses nothing, since the table has 55 names and the index is below that.
    artifact->activation = static_cast<byte>(index);
    return 0;
}

int parse_artifact_line(char *line, data_file_header *head)
{
    // N is handled before the test for an open record because it is the line that opens one.
    if (line[0] == 'N') return parse_record_line(line, head);
    if (data_file_error_record < 0) return DATA_ERROR_NO_RECORD_HEADER;
    artifact_entry *a = current_artifact(head);
    switch (line[0]) {
    case 'J': return parse_japanese_line(line, head, a);
    case 'D': return 0;   // the English description is not kept
    case 'I': return parse_info_line(line, a);
    case 'W': return parse_weight_line(line, a);
    case 'P': return parse_power_line(line, a);
    case 'F': return parse_flags_line(line, a);
    case 'A': return parse_activation_line(line, a);
    default: return DATA_ERROR_UNDEFINED_DIRECTIVE;
    }
}

namespace {

// Fields go to fixed offsets, not in a copy of the struct, so each offset must match the one in
// decode_artifact_record. The last write covers bytes 106 and 107, which completes the 108.
void encode_artifact_record(const void *record, byte *out)
{
    const artifact_entry *a = static_cast<const artifact_entry *>(record);
    put_bytes(out, 0, a->name, ARTIFACT_NAME_SIZE);
    put_bytes(out, 30, a->japanese_name, ARTIFACT_NAME_SIZE);
    put_u32(out, 60, a->text);
    put_u8(out, 64, a->tval);
    put_u8(out, 65, a->sval);
    put_s16(out, 66, a->pval);
    put_s16(out, 68, a->to_h);
    put_s16(out, 70, a->to_d);
    put_s16(out, 72, a->to_a);
    put_s16(out, 74, a->ac);
    put_u8(out, 76, a->damage_dice);
    put_u8(out, 77, a->damage_sides);
    put_s16(out, 78, a->weight);
    put_s32(out, 80, a->cost);
    // The three flag words land at 84, 88 and 92, ending where the level begins at 96.
    for (int i = 0; i < 3; i++) put_u32(out, 84 + 4 * i, a->flags[i]);
    put_u8(out, 96, a->level);
    put_u8(out, 97, a->rarity);
    put_u8(out, 98, a->created);
    put_u8(out, 99, a->saved_byte);
    put_u8(out, 100, a->activation);
    put_u8(out, 101, a->spare1);
    put_s16(out, 102, a->recharge_time);
    put_s16(out, 104, a->recharge_random);
    put_bytes(out, 106, a->spare2, 2);
}

// Sets each field that the encoder writes, but accepts any value it finds. Limits such as the
// level range are left to check_artifact_records.
void decode_artifact_record(const byte *in, void *record)
{
    artifact_entry *a = static_cast<artifact_entry *>(record);
    get_bytes(in, 0, a->name, ARTIFACT_NAME_SIZE);
    get_bytes(in, 30, a->japanese_name, ARTIFACT_NAME_SIZE);
    a->text = get_u32(in, 60);
    a->tval = get_u8(in, 64);
    a->sval = get_u8(in, 65);
    a->pval = get_s16(in, 66);
    a->to_h = get_s16(in, 68);
    a->to_d = get_s16(in, 70);
    a->to_a = get_s16(in, 72);
    a->ac = get_s16(in, 74);
    a->damage_dice = get_u8(in, 76);
    a->damage_sides = get_u8(in, 77);
    a->weight = get_s16(in, 78);
    a->cost = get_s32(in, 80);
    for (int i = 0; i < 3; i++) a->flags[i] = get_u32(in, 84 + 4 * i);
    a->level = get_u8(in, 96);
    a->rarity = get_u8(in, 97);
    a->created = get_u8(in, 98);
    a->saved_byte = get_u8(in, 99);
    a->activation = get_u8(in, 100);
    a->spare1 = get_u8(in, 101);
    a->recharge_time = get_s16(in, 102);
    a->recharge_random = get_s16(in, 104);
    get_bytes(in, 106, a->spare2, 2);
}

int check_artifact_records(const data_file_header *head)
{
    const artifact_entry *artifacts = static_cast<const artifact_entry *>(head->info);
    for (int i = 0; i < head->record_count; i++) {
        const artifact_entry *a = &artifacts[i];
        // An activation past the end of its table, or a name without a terminator, would send
        // later readers out of bounds, so one failed test rejects the table.
        bool sound = is_inline_name_sound(a->name) && is_inline_name_sound(a->japanese_name) &&
                     is_text_offset_valid(head, a->text) && is_level_in_range(a->level) &&
                     a->activation < ACTIVATION_COUNT && has_base_kind(a->tval, a->sval);
        if (!sound) {
            // Leaves the index of the first bad record where the parser leaves its own, so both
            // kinds of error are located the same way.
            data_file_error_record = i;
            return DATA_ERROR_OUT_OF_BOUNDS;
        }
    }
    return 0;
}

}  // namespace

void install_artifact_hooks(data_file_header *head)
{
    head->parse_line = parse_artifact_line;
    head->encode_record = encode_artifact_record;
    head->decode_record = decode_artifact_record;
    head->check_records = check_artifact_records;
}
