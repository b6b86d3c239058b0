// The "ego_item" data file: the lines of an ego item, its cache record and its checks.
// The level indexes the per-level allocation counts and the extra-power class picks a
// pool of powers, so both are held to their ranges at their line.
#include "data/parse_ego_item.h"

#include "data/cache_files.h"
#include "data/data_blocks.h"
#include "data/data_lines.h"
#include "data/data_records.h"
#include "data/data_state.h"

// Turns the ego item lines into ego_item_entry records and moves those records to and from a fixed
// 48-byte cache layout. An N line opens a record, and the lines after it write into the record
// that data_file_error_record indexes, so order matters. Values are tested as they are stored, and
// check_ego_item_records tests the finished table again, which also covers records that came
// through the decoder. install_ego_item_hooks hands these functions to the framework as pointers
// in the header. The assertion stops the build when the struct and the record size part ways.
static_assert(sizeof(ego_item_entry) == EGO_ITEM_RECORD_SIZE, "ego-item record");

namespace {

// Needs data_file_error_record to be 0 or more; a negative index would point in front of the
// table. parse_ego_item_line tests for that, and parse_record_line calls this only once the header
// line has been accepted.
ego_item_entry *current_ego_item(data_file_header *head)
{
    return static_cast<ego_item_entry *>(head->info) + data_file_error_record;
}

// Takes the full 32-bit number so that the test can run before the value is narrowed to a byte.
bool is_extra_power_class(std::int32_t v) { return v >= 0 && v <= EXTRA_POWER_CLASS_LAST; }

int parse_record_line(char *line, data_file_header *head)
{
    int index;
    char *name;
    int error = read_record_header_line(line, head, &index, &name);
    if (error != 0) return error;
    // The T lines of a record fill its kind ranges in order.
    head->parse_counter = 0;
    ego_item_entry *e = current_ego_item(head);
    error = append_name_or_fail(head, name, &e->name);
    // Both names share one offset until a J:N line replaces the second, so a record without a
    // Japanese name still shows its N name.
    e->japanese_name = e->name;
    return error;
}

int parse_japanese_line(char *line, data_file_header *head, ego_item_entry *e)
{
    if (line[2] == 'N' && line[3] == ':') return append_name_or_fail(head, line + 4, &e->japanese_name);
    // append_record_text reports only success or failure, so its failure is turned into an error
    // code here.
    if (line[2] == 'D' && line[3] == ':')
        return append_record_text(&e->text, head, line + 4) ? 0 : DATA_ERROR_OUT_OF_MEMORY;
    return DATA_ERROR_UNDEFINED_DIRECTIVE;
}

// W:level:rarity:weight:cost; an ego item has no weight of its own.
int parse_weight_line(const char *line, ego_item_entry *e)
{
    // All four numbers must be present although v[2], the weight, is dropped: W:10:2:0:500 stores
    // level 10, rarity 2 and cost 500.
    std::int32_t v[4];
    if (scan_data_numbers(line + 2, "%d:%d:%d:%d", v) != 4) return DATA_ERROR_SYNTAX;
    if (!is_level_in_range(v[0]) || !fits_byte(v[1])) return DATA_ERROR_OUT_OF_BOUNDS;
    e->level = static_cast<byte>(v[0]);
    e->rarity = static_cast<byte>(v[1]);
    e->cost = v[3];
    return 0;
}

int parse_extra_line(const char *line, ego_item_entry *e)
{
    std::int32_t v[2];
    if (scan_data_numbers(line + 2, "%d:%d", v) != 2) return DATA_ERROR_SYNTAX;
    // Tested before the casts: a class of 256 would become 0 as a byte and pass for no extra
    // power.
    if (!fits_byte(v[0]) || !is_extra_power_class(v[1])) return DATA_ERROR_OUT_OF_BOUNDS;
    e->rating = static_cast<byte>(v[0]);
    e->extra = static_cast<byte>(v[1]);
    return 0;
}

int parse_type_line(const char *line, data_file_header *head, ego_item_entry *e)
{
    // The counter is the next free range. The cache layout gives each of the three range arrays
    // three bytes, so a fourth T line in one record is refused here instead of writing past them.
    if (head->parse_counter >= EGO_ITEM_RANGE_COUNT) return DATA_ERROR_SYNTAX;
    std::int32_t v[3];
    if (scan_data_numbers(line + 2, "%d:%d:%d", v) != 3) return DATA_ERROR_SYNTAX;
    if (!all_fit_byte(v, 3)) return DATA_ERROR_OUT_OF_BOUNDS;
    // The slot is taken only after the line has passed its tests. The first T:23:4:40 of a record
    // fills slot 0 with tval 23 and svals 4 to 40.
    int range = head->parse_counter++;
    e->tval[range] = static_cast<byte>(v[0]);
    e->min_sval[range] = static_cast<byte>(v[1]);
    e->max_sval[range] = static_cast<byte>(v[2]);
    return 0;
}

int parse_combat_line(const char *line, ego_item_entry *e)
{
    std::int32_t v[4];
    if (scan_data_numbers(line + 2, "%d:%d:%d:%d", v) != 4) return DATA_ERROR_SYNTAX;
    // One test covers all four numbers, so nothing is stored from a line with a single bad value.
    if (!all_fit_byte(v, 4)) return DATA_ERROR_OUT_OF_BOUNDS;
    e->max_to_h = static_cast<byte>(v[0]);
    e->max_to_d = static_cast<byte>(v[1]);
    e->max_to_a = static_cast<byte>(v[2]);
    e->max_pval = static_cast<byte>(v[3]);
    return 0;
}

int parse_flags_line(const char *line, ego_item_entry *e)
{
    // The table is indexed by flag set. Only the three sets an ego item has get a target word; the
    // rest stay null.
    std::uint32_t *words[FLAG_SET_COUNT] = {};
    words[FLAG_SET_TR1] = &e->flags[0];
    words[FLAG_SET_TR2] = &e->flags[1];
    words[FLAG_SET_TR3] = &e->flags[2];
    return parse_flag_list(line + 2, words, OBJECT_FLAG_KIND);
}

}  // namespace

int parse_ego_item_line(char *line, data_file_header *head)
{
    // N goes first because it is the one line allowed while no record is open; the test below
    // would otherwise refuse the first record.
    if (line[0] == 'N') return parse_record_line(line, head);
    if (data_file_error_record < 0) return DATA_ERROR_NO_RECORD_HEADER;
    ego_item_entry *e = current_ego_item(head);
    switch (line[0]) {
    case 'J': return parse_japanese_line(line, head, e);
    case 'D': return 0;   // the English description is not kept
    case 'W': return parse_weight_line(line, e);
    case 'X': return parse_extra_line(line, e);
    case 'T': return parse_type_line(line, head, e);
    case 'C': return parse_combat_line(line, e);
    case 'F': return parse_flags_line(line, e);
    default: return DATA_ERROR_UNDEFINED_DIRECTIVE;
    }
}

namespace {

// The offsets are the cache format and must change together with decode_ego_item_record. The flag
// words lie at 16, 20 and 24, single bytes start at 28, and the last byte is 47, so the whole
// record is written, including the fields that no line sets.
void encode_ego_item_record(const void *record, byte *out)
{
    const ego_item_entry *e = static_cast<const ego_item_entry *>(record);
    put_u32(out, 0, e->name);
    put_u32(out, 4, e->japanese_name);
    put_u32(out, 8, e->text);
    put_s32(out, 12, e->cost);
    for (int i = 0; i < 3; i++) put_u32(out, 16 + 4 * i, e->flags[i]);
    put_u8(out, 28, e->level);
    put_u8(out, 29, e->rarity);
    put_u8(out, 30, e->rating);
    put_bytes(out, 31, e->tval, EGO_ITEM_RANGE_COUNT);
    put_bytes(out, 34, e->min_sval, EGO_ITEM_RANGE_COUNT);
    put_bytes(out, 37, e->max_sval, EGO_ITEM_RANGE_COUNT);
    put_u8(out, 40, e->max_to_h);
    put_u8(out, 41, e->max_to_d);
    put_u8(out, 42, e->max_to_a);
    put_u8(out, 43, e->max_pval);
    put_u8(out, 44, e->extra);
    put_u8(out, 45, e->seen);
    put_u8(out, 46, e->squelch);
    put_u8(out, 47, e->spare);
}

// Mirrors the encoder offset by offset and judges nothing; level, class and string offsets are
// tested by check_ego_item_records.
void decode_ego_item_record(const byte *in, void *record)
{
    ego_item_entry *e = static_cast<ego_item_entry *>(record);
    e->name = get_u32(in, 0);
    e->japanese_name = get_u32(in, 4);
    e->text = get_u32(in, 8);
    e->cost = get_s32(in, 12);
    for (int i = 0; i < 3; i++) e->flags[i] = get_u32(in, 16 + 4 * i);
    e->level = get_u8(in, 28);
    e->rarity = get_u8(in, 29);
    e->rating = get_u8(in, 30);
    get_bytes(in, 31, e->tval, EGO_ITEM_RANGE_COUNT);
    get_bytes(in, 34, e->min_sval, EGO_ITEM_RANGE_COUNT);
    get_bytes(in, 37, e->max_sval, EGO_ITEM_RANGE_COUNT);
    e->max_to_h = get_u8(in, 40);
    e->max_to_d = get_u8(in, 41);
    e->max_to_a = get_u8(in, 42);
    e->max_pval = get_u8(in, 43);
    e->extra = get_u8(in, 44);
    e->seen = get_u8(in, 45);
    e->squelch = get_u8(in, 46);
    e->spare = get_u8(in, 47);
}

// Stops at the first bad record and leaves its index in data_file_error_record for the error
// report. On success that index is untouched, and an empty table passes.
int check_ego_item_records(const data_file_header *head)
{
    const ego_item_entry *egos = static_cast<const ego_item_entry *>(head->info);
    for (int i = 0; i < head->record_count; i++) {
        const ego_item_entry *e = &egos[i];
        bool sound = is_name_offset_valid(head, e->name) && is_name_offset_valid(head, e->japanese_name) &&
                     is_text_offset_valid(head, e->text) && is_level_in_range(e->level) &&
                     is_extra_power_class(e->extra);
        if (!sound) {
            data_file_error_record = i;
            return DATA_ERROR_OUT_OF_BOUNDS;
        }
    }
    return 0;
}

}  // namespace

void install_ego_item_hooks(data_file_header *head)
{
    head->parse_line = parse_ego_item_line;
    head->encode_record = encode_ego_item_record;
    head->decode_record = decode_ego_item_record;
    head->check_records = check_ego_item_records;
}
