// The "shop_own" and "cost_adj" data files: line parsers, record codecs and record
// checks. An owner's race picks a row of the price adjustments, so it must be a
// race of the table; the adjustments must give every pair of races.
#include "data/parse_stores.h"

#include <cstring>

#include "data/cache_files.h"
#include "data/data_blocks.h"
#include "data/data_lines.h"
#include "data/data_state.h"

namespace {

// Turns the text lines of two tables into records in head->info, and packs and unpacks those
// records at fixed byte offsets. The parsers keep their place in different ways: an owner's N line
// sets data_file_error_record and the lines after it fill that record, while adjustment lines move
// head->parse_counter on by one for each value. Both table dimensions come from game_limits and
// count as 0 while it is null, so the limits must be in place before either file is parsed or the
// owners are checked.
int owners_per_store() { return game_limits ? game_limits->owners_per_store : 0; }
int race_count() { return game_limits ? game_limits->p_race_count : 0; }

// The packed record is 16 bytes: two 4-byte name offsets, a 2-byte cost and six single bytes.
// decode_shop_own must read the same offsets, so a field moved here has to move there too.
void encode_shop_own(const void *record, byte *out)
{
    const shop_own_entry *o = static_cast<const shop_own_entry *>(record);
    put_u32(out, 0, o->name);
    put_u32(out, 4, o->japanese_name);
    put_s16(out, 8, o->max_cost);
    put_u8(out, 10, o->max_inflation);
    put_u8(out, 11, o->min_inflation);
    put_u8(out, 12, o->haggle_percent);
    put_u8(out, 13, o->insult_max);
    put_u8(out, 14, o->owner_race);
    put_u8(out, 15, o->spare);
}

void decode_shop_own(const byte *in, void *record)
{
    shop_own_entry *o = static_cast<shop_own_entry *>(record);
    o->name = get_u32(in, 0);
    o->japanese_name = get_u32(in, 4);
    o->max_cost = get_s16(in, 8);
    o->max_inflation = get_u8(in, 10);
    o->min_inflation = get_u8(in, 11);
    o->haggle_percent = get_u8(in, 12);
    o->insult_max = get_u8(in, 13);
    o->owner_race = get_u8(in, 14);
    o->spare = get_u8(in, 15);
}

int check_shop_own(const data_file_header *head)
{
    const shop_own_entry *table = static_cast<const shop_own_entry *>(head->info);
    for (int i = 0; i < head->record_count; i++) {
        const shop_own_entry &o = table[i];
        // Set before the tests, so that after a failure the global tells which record was refused.
        data_file_error_record = i;
        if (!is_name_offset_valid(head, o.name) || !is_name_offset_valid(head, o.japanese_name) ||
            o.owner_race >= race_count())
            return DATA_ERROR_OUT_OF_BOUNDS;
    }
    return 0;
}

void encode_cost_adj(const void *record, byte *out) { out[0] = *static_cast<const byte *>(record); }
void decode_cost_adj(const byte *in, void *record) { *static_cast<byte *>(record) = in[0]; }

// A missing adjustment would be a price of nothing.
int finish_cost_adj(data_file_header *head)
{
    if (head->parse_counter < head->record_count) return DATA_ERROR_TOO_FEW_ARGUMENTS;
    return 0;
}

}  // namespace

int parse_shop_own_line(char *line, data_file_header *head)
{
    shop_own_entry *table = static_cast<shop_own_entry *>(head->info);
    if (line[0] == 'N') {
        const char *first = std::strchr(line + 2, ':');
        const char *second = first ? std::strchr(first + 1, ':') : nullptr;
        // The form is N:store:owner:name; a missing second colon or an empty name is a syntax
        // error.
        if (second == nullptr || second[1] == '\0') return DATA_ERROR_SYNTAX;
        std::int32_t store = read_data_number(line + 2);
        std::int32_t owner = read_data_number(first + 1);
        int per_store = owners_per_store();
        // Without this bound, with 4 owners per store, owner 4 of store 1 would get index 8, the
        // place of owner 0 of store 2.
        if (owner >= per_store) return DATA_ERROR_TOO_MANY_ENTRIES;
        // Owners lie store by store: with 4 per store, owner 1 of store 2 is record 2 * 4 + 1 = 9.
        // The product is taken in 64 bits so that a huge store number cannot overflow before the
        // range test.
        std::int64_t index = static_cast<std::int64_t>(store) * per_store + owner;
        // Indexes must rise, so a repeated or earlier owner is refused, while a gap is let
        // through.
        if (index <= data_file_error_record) return DATA_ERROR_NON_SEQUENTIAL;
        if (index >= head->record_count) return DATA_ERROR_TOO_MANY_ENTRIES;
        data_file_error_record = static_cast<int>(index);
        shop_own_entry &o = table[index];
        int error = append_name_or_fail(head, second + 1, &o.name);
        // The Japanese name starts as the plain one; a J line after this one replaces it.
        o.japanese_name = o.name;
        return error;
    }
    if (data_file_error_record < 0) return DATA_ERROR_NO_RECORD_HEADER;
    shop_own_entry &o = table[data_file_error_record];
    switch (line[0]) {
    case 'J':
        return append_name_or_fail(head, line + 2, &o.japanese_name);
    case 'I': {
        std::int32_t v[6];
        if (scan_data_numbers(line + 2, "%d:%d:%d:%d:%d:%d", v) != 6) return DATA_ERROR_SYNTAX;
        // Tested before the casts below, which would otherwise wrap: 300 would be stored in a byte
        // as 44.
        if (v[0] < 0 || v[0] >= race_count() || !fits_s16(v[1]) || !all_fit_byte(v + 2, 4))
            return DATA_ERROR_OUT_OF_BOUNDS;
        o.owner_race = static_cast<byte>(v[0]);
        o.max_cost = static_cast<std::int16_t>(v[1]);
        o.max_inflation = static_cast<byte>(v[2]);
        o.min_inflation = static_cast<byte>(v[3]);
        o.haggle_percent = static_cast<byte>(v[4]);
        o.insult_max = static_cast<byte>(v[5]);
        return 0;
    }
    default:
        return DATA_ERROR_UNDEFINED_DIRECTIVE;
    }
}

int parse_cost_adj_line(char *line, data_file_header *head)
{
    byte *table = static_cast<byte *>(head->info);
    if (line[0] != 'A') return DATA_ERROR_UNDEFINED_DIRECTIVE;
    // Each line is the row of one owner race: a value for every player race.
    const char *p = line;
    // Each pass finds the next colon and steps past it, so the search goes on from inside the
    // number just read. Fewer values than races is a syntax error; values beyond the last race are
    // not looked at.
    for (int i = 0; i < race_count(); i++) {
        p = std::strchr(p, ':');
        if (p == nullptr) return DATA_ERROR_SYNTAX;
        p++;
        // The counter runs on across lines, which makes the order of the rows matter: with 3 races
        // the second line fills entries 3 to 5.
        if (head->parse_counter >= head->record_count) return DATA_ERROR_TOO_MANY_ENTRIES;
        std::int32_t percent = read_data_number(p);
        if (!fits_byte(percent)) return DATA_ERROR_OUT_OF_BOUNDS;
        table[head->parse_counter++] = static_cast<byte>(percent);
    }
    return 0;
}

void install_shop_own_hooks(data_file_header *head)
{
    head->parse_line = parse_shop_own_line;
    head->encode_record = encode_shop_own;
    head->decode_record = decode_shop_own;
    head->check_records = check_shop_own;
}

void install_cost_adj_hooks(data_file_header *head)
{
    head->parse_line = parse_cost_adj_line;
    head->encode_record = encode_cost_adj;
    head->decode_record = decode_cost_adj;
    head->finish_parse = finish_cost_adj;
}
