// The "object" data file: the lines of an object kind, its cache record and its checks.
// A kind's level and allocation depths index the per-level tables, a scroll's sval its
// title and a book's sval its spell slots, and a rod's pval divides its recharging, so
// all of them are held to their ranges here, at the line that gives them.
#include "data/parse_object.h"

#include <cstring>

#include "data/cache_files.h"
#include "data/data_blocks.h"
#include "data/data_lines.h"
#include "data/data_records.h"
#include "data/data_state.h"

// Turns the text lines of object kinds into object_entry records, moves those records to and from
// their cache form, and tests finished tables. An N line selects the current record, and the later
// lines of that kind find it again through the shared data_file_error_record, so N has to come
// first. The readers take their data from line + 2, past the letter and its colon, and return 0 or
// an error code. The encoder and decoder are two halves of one 64-byte layout and must change
// together. The record check repeats the parser's range rules on a whole table.
static_assert(sizeof(object_entry) == OBJECT_RECORD_SIZE, "object record");

namespace {

// Depends on data_file_error_record being the index of an open record. A negative value would
// point before the table, so parse_object_line tests for that before it calls this.
object_entry *current_kind(data_file_header *head)
{
    return static_cast<object_entry *>(head->info) + data_file_error_record;
}

// Whether a kind's sub-kind and pval can stand for what its class uses them for.
bool is_kind_class_value_in_range(int tval, int sval, int pval)
{
    // Valid indexes stop one below the count: a scroll sval of 49 passes and 50 fails, a book sval
    // of 8 passes and 9 fails. Only upper bounds are tested, so the parser makes sure that sval
    // fits a byte before it asks.
    if (tval == TVAL_SCROLL && sval >= SCROLL_TITLE_COUNT) return false;
    if ((tval == TVAL_MAGIC_BOOK || tval == TVAL_PRAYER_BOOK) && sval >= BOOKS_PER_REALM) return false;
    if (tval == TVAL_ROD && pval < 1) return false;
    return true;
}

int parse_record_line(char *line, data_file_header *head)
{
    int index;
    char *name;
    int error = read_record_header_line(line, head, &index, &name);
    if (error != 0) return error;
    // The kind is looked up only after the header line was read without error, because the lookup
    // relies on that call having made the new record the current one.
    object_entry *k = current_kind(head);
    error = append_name_or_fail(head, name, &k->name);
    // Both names begin as the same offset, so a kind without a J:N line still has a Japanese name.
    // A later J:N line replaces this one alone.
    k->japanese_name = k->name;
    return error;
}

int parse_japanese_line(char *line, data_file_header *head, object_entry *k)
{
    if (line[2] == 'N' && line[3] == ':') return append_name_or_fail(head, line + 4, &k->japanese_name);
    if (line[2] == 'D' && line[3] == ':')
        return append_record_text(&k->text, head, line + 4) ? 0 : DATA_ERROR_OUT_OF_MEMORY;
    return DATA_ERROR_UNDEFINED_DIRECTIVE;
}

int parse_info_line(const char *line, object_entry *k)
{
    std::int32_t v[3];
    if (scan_data_numbers(line + 2, "%d:%d:%d", v) != 3) return DATA_ERROR_SYNTAX;
    if (!fits_byte(v[0]) || !fits_byte(v[1]) || !fits_s16(v[2])) return DATA_ERROR_OUT_OF_BOUNDS;
    // The pval is tested in the narrowed form that is stored, the same value that
    // check_object_records sees later. All tests come before the first assignment, so a refused
    // line leaves the kind as it was.
    if (!is_kind_class_value_in_range(v[0], v[1], static_cast<std::int16_t>(v[2]))) return DATA_ERROR_OUT_OF_BOUNDS;
    k->tval = static_cast<byte>(v[0]);
    k->sval = static_cast<byte>(v[1]);
    k->pval = static_cast<std::int16_t>(v[2]);
    return 0;
}

// The cost is the one number without a range test, since its field takes the full 32 bits that
// were read.
int parse_weight_line(const char *line, object_entry *k)
{
    std::int32_t v[4];
    if (scan_data_numbers(line + 2, "%d:%d:%d:%d", v) != 4) return DATA_ERROR_SYNTAX;
    if (!is_level_in_range(v[0]) || !fits_byte(v[1]) || !fits_s16(v[2])) return DATA_ERROR_OUT_OF_BOUNDS;
    k->level = static_cast<byte>(v[0]);
    k->extra = static_cast<byte>(v[1]);
    k->weight = static_cast<std::int16_t>(v[2]);
    k->cost = v[3];
    return 0;
}

// A:depth/chance[:depth/chance...]: up to four pairs; a chance that is absent or not
// positive counts as 1, and an empty field ends the list.
int parse_allocation_line(const char *line, object_entry *k)
{
    // With "A:5/2:10" the first field gives depth 5 and chance 2, and the second gives depth 10
    // and chance 1. Pairs are stored as they are read, so those before a bad pair stay in the
    // record.
    const char *field = line + 2;
    for (int slot = 0; *field != '\0' && *field != ':'; slot++) {
        // Tested only when another field is present, so a line that fills exactly the last slot is
        // accepted.
        if (slot >= OBJECT_ALLOCATION_SLOTS) return DATA_ERROR_TOO_MANY_ALLOCATIONS;
        const char *colon = std::strchr(field, ':');
        const char *slash = std::strchr(field, '/');
        std::int32_t depth = read_data_number(field);
        // A slash counts only when it stands before the next colon. In "5:10/3" the first slash
        // belongs to the second pair, so depth 5 must not take the chance 3.
        std::int32_t chance = slash != nullptr && (colon == nullptr || slash < colon) ? read_data_number(slash + 1) : 0;
        if (!is_level_in_range(depth) || chance > 0xFF) return DATA_ERROR_OUT_OF_BOUNDS;
        k->allocation_depth[slot] = static_cast<byte>(depth);
        k->allocation_chance[slot] = static_cast<byte>(chance > 0 ? chance : 1);
        // Without a further colon the field moves to the terminating zero, which ends the loop.
        field = colon != nullptr ? colon + 1 : field + std::strlen(field);
    }
    return 0;
}

// The dice are written with a literal d between them: "P:0:2d6:0:0:0" gives 2 dice of 6 sides. The
// two dice numbers are held to a byte, the armour value and the three bonuses to 16 bits.
int parse_power_line(const char *line, object_entry *k)
{
    std::int32_t v[6];
    if (scan_data_numbers(line + 2, "%d:%dd%d:%d:%d:%d", v) != 6) return DATA_ERROR_SYNTAX;
    if (!fits_s16(v[0]) || !all_fit_byte(v + 1, 2) || !all_fit_s16(v + 3, 3)) return DATA_ERROR_OUT_OF_BOUNDS;
    k->ac = static_cast<std::int16_t>(v[0]);
    k->damage_dice = static_cast<byte>(v[1]);
    k->damage_sides = static_cast<byte>(v[2]);
    k->to_h = static_cast<std::int16_t>(v[3]);
    k->to_d = static_cast<std::int16_t>(v[4]);
    k->to_a = static_cast<std::int16_t>(v[5]);
    return 0;
}

// Only the three TR sets get a destination in the kind; the remaining entries stay null. The order
// ties flags[0], [1] and [2] to TR1, TR2 and TR3.
int parse_flags_line(const char *line, object_entry *k)
{
    std::uint32_t *words[FLAG_SET_COUNT] = {};
    words[FLAG_SET_TR1] = &k->flags[0];
    words[FLAG_SET_TR2] = &k->flags[1];
    words[FLAG_SET_TR3] = &k->flags[2];
    return parse_flag_list(line + 2, words, OBJECT_FLAG_KIND);
}

}  // namespace

int parse_object_line(char *line, data_file_header *head)
{
    if (line[0] == 'N') return parse_record_line(line, head);
    if (data_file_error_record < 0) return DATA_ERROR_NO_RECORD_HEADER;
    object_entry *k = current_kind(head);
    switch (line[0]) {
    case 'J': return parse_japanese_line(line, head, k);
    case 'D': return 0;   // the English description is not kept
    case 'G': return parse_glyph_line(line, &k->color, &k->symbol);
    case 'I': return parse_info_line(line, k);
    case 'W': return parse_weight_line(line, k);
    case 'A': return parse_allocation_line(line, k);
    case 'P': return parse_power_line(line, k);
    case 'F': return parse_flags_line(line, k);
    default: return DATA_ERROR_UNDEFINED_DIRECTIVE;
    }
}

namespace {

// Fields go to fixed offsets, so the cache form does not depend on how the compiler lays out the
// struct. Run-time fields such as flavor and aware are written too.
void encode_object_record(const void *record, byte *out)
{
    const object_entry *k = static_cast<const object_entry *>(record);
    put_u32(out, 0, k->name);
    put_u32(out, 4, k->japanese_name);
    put_u32(out, 8, k->text);
    put_u8(out, 12, k->tval);
    put_u8(out, 13, k->sval);
    put_s16(out, 14, k->pval);
    put_s16(out, 16, k->to_h);
    put_s16(out, 18, k->to_d);
    put_s16(out, 20, k->to_a);
    put_s16(out, 22, k->ac);
    put_u8(out, 24, k->damage_dice);
    put_u8(out, 25, k->damage_sides);
    put_s16(out, 26, k->weight);
    put_s32(out, 28, k->cost);
    for (int i = 0; i < 3; i++) put_u32(out, 32 + 4 * i, k->flags[i]);
    put_bytes(out, 44, k->allocation_depth, OBJECT_ALLOCATION_SLOTS);
    put_bytes(out, 48, k->allocation_chance, OBJECT_ALLOCATION_SLOTS);
    put_u8(out, 52, k->level);
    put_u8(out, 53, k->extra);
    put_u8(out, 54, k->color);
    put_u8(out, 55, k->symbol);
    put_u8(out, 56, k->shown_color);
    put_u8(out, 57, k->shown_symbol);
    put_u16(out, 58, k->flavor);
    put_u8(out, 60, k->aware);
    put_u8(out, 61, k->tried);
    put_u8(out, 62, k->squelch);
    put_u8(out, 63, k->runtime_flags);
}

// Reads from the same offsets, widths and signs as encode_object_record. It tests no values; that
// is left to check_object_records.
void decode_object_record(const byte *in, void *record)
{
    object_entry *k = static_cast<object_entry *>(record);
    k->name = get_u32(in, 0);
    k->japanese_name = get_u32(in, 4);
    k->text = get_u32(in, 8);
    k->tval = get_u8(in, 12);
    k->sval = get_u8(in, 13);
    k->pval = get_s16(in, 14);
    k->to_h = get_s16(in, 16);
    k->to_d = get_s16(in, 18);
    k->to_a = get_s16(in, 20);
    k->ac = get_s16(in, 22);
    k->damage_dice = get_u8(in, 24);
    k->damage_sides = get_u8(in, 25);
    k->weight = get_s16(in, 26);
    k->cost = get_s32(in, 28);
    for (int i = 0; i < 3; i++) k->flags[i] = get_u32(in, 32 + 4 * i);
    get_bytes(in, 44, k->allocation_depth, OBJECT_ALLOCATION_SLOTS);
    get_bytes(in, 48, k->allocation_chance, OBJECT_ALLOCATION_SLOTS);
    k->level = get_u8(in, 52);
    k->extra = get_u8(in, 53);
    k->color = get_u8(in, 54);
    k->symbol = get_u8(in, 55);
    k->shown_color = get_u8(in, 56);
    k->shown_symbol = get_u8(in, 57);
    k->flavor = get_u16(in, 58);
    k->aware = get_u8(in, 60);
    k->tried = get_u8(in, 61);
    k->squelch = get_u8(in, 62);
    k->runtime_flags = get_u8(in, 63);
}

// Stops at the first bad kind and leaves its index in data_file_error_record. Unused allocation
// slots are tested as well, and their depth of 0 passes.
int check_object_records(const data_file_header *head)
{
    const object_entry *kinds = static_cast<const object_entry *>(head->info);
    for (int i = 0; i < head->record_count; i++) {
        const object_entry *k = &kinds[i];
        bool sound = is_name_offset_valid(head, k->name) && is_name_offset_valid(head, k->japanese_name) &&
                     is_text_offset_valid(head, k->text) && is_level_in_range(k->level) &&
                     is_kind_class_value_in_range(k->tval, k->sval, k->pval);
        for (int slot = 0; slot < OBJECT_ALLOCATION_SLOTS; slot++)
            if (!is_level_in_range(k->allocation_depth[slot])) sound = false;
        if (!sound) {
            data_file_error_record = i;
            return DATA_ERROR_OUT_OF_BOUNDS;
        }
    }
    return 0;
}

}  // namespace

// The codec and check are local to this source file, so these pointers are the way to reach them
// from outside.
void install_object_hooks(data_file_header *head)
{
    head->parse_line = parse_object_line;
    head->encode_record = encode_object_record;
    head->decode_record = decode_object_record;
    head->check_records = check_object_records;
}
