// The "p_race", "p_class" and "p_hist" data files: line parsers, record codecs and record
// checks. History charts are linked by number, so every link must name a
// chart that exists, every chart must give a line for any roll, and no chain may loop.
#include "data/parse_race_class_history.h"

#include <cstring>

#include "data/cache_files.h"
#include "data/data_blocks.h"
#include "data/data_lines.h"
#include "data/data_state.h"

namespace {

// Parses the lines of three tables, converts their records to and from fixed byte layouts, and
// tests whole tables once they are filled. In each parser an N line opens a record and the lines
// after it fill that record, found through the shared data_file_error_record. Class parsing also
// keeps two running counts between lines. Ranges are tested line by line, while links between
// charts wait for the record checks, since a chart may be defined after the line that names it.
// The race check searches the history table, so its result depends on whether that table is
// loaded.
constexpr int CHART_COUNT = 256;      // chart numbers are bytes; 0 ends a history
constexpr int HIGHEST_ROLL = 100;     // history rolls are 1..100
// The width of the allowed_classes mask. Numbers from 8 up have no bit there, and
// parse_allowed_classes passes over them without an error.
constexpr int ALLOWED_CLASS_BITS = 8;

// "X:a:b:...": n numbers, each the number after the next ':'. 0, or 1 when a ':' is
// missing.
int read_numbers_after_colons(const char *line, int n, std::int32_t *values)
{
    // The search starts at the directive letter, so the first colon found is the one right after
    // it: "S:2:-1:0" gives 2, -1 and 0. Anything after the last wanted number is ignored.
    const char *p = line;
    for (int i = 0; i < n; i++) {
        p = std::strchr(p, ':');
        if (p == nullptr) return DATA_ERROR_SYNTAX;
        // Stepping past the colon is what makes the next search find the following one instead of
        // the same one again.
        p++;
        values[i] = read_data_number(p);
    }
    return 0;
}

// Turns a short count into a syntax error. The format and n must agree, and values must have room
// for every number in the format.
int scan_exactly(const char *text, const char *format, int n, std::int32_t *values)
{
    return scan_data_numbers(text, format, values) == n ? 0 : DATA_ERROR_SYNTAX;
}

// --- races ---

void encode_p_race(const void *record, byte *out)
{
    // The record takes 68 bytes: three string offsets, the stats from 12, the skills from 24,
    // fourteen single bytes from 40, the chart at 54 and the flags from 56.
    const p_race_entry *r = static_cast<const p_race_entry *>(record);
    put_u32(out, 0, r->name);
    put_u32(out, 4, r->japanese_name);
    put_u32(out, 8, r->text);
    for (int i = 0; i < STAT_COUNT; i++) put_s16(out, 12 + 2 * i, r->stat_adjustments[i]);
    for (int i = 0; i < SKILL_COUNT; i++) put_s16(out, 24 + 2 * i, r->skills[i]);
    // The order of this list is the stored order: hit_die goes to 40, infravision to 52 and
    // allowed_classes to 53. A new entry would run into the chart at 54.
    const byte bytes[] = {r->hit_die, r->experience_factor, r->base_age, r->age_modifier,
                          r->male_height_base, r->male_height_modifier, r->male_weight_base,
                          r->male_weight_modifier, r->female_height_base, r->female_height_modifier,
                          r->female_weight_base, r->female_weight_modifier, r->infravision, r->allowed_classes};
    put_bytes(out, 40, bytes, sizeof bytes);
    put_u16(out, 54, r->history_chart);
    for (int i = 0; i < 3; i++) put_u32(out, 56 + 4 * i, r->flags[i]);
}

// Must follow encode_p_race exactly, since the stored bytes carry no field names or tags.
void decode_p_race(const byte *in, void *record)
{
    p_race_entry *r = static_cast<p_race_entry *>(record);
    r->name = get_u32(in, 0);
    r->japanese_name = get_u32(in, 4);
    r->text = get_u32(in, 8);
    for (int i = 0; i < STAT_COUNT; i++) r->stat_adjustments[i] = get_s16(in, 12 + 2 * i);
    for (int i = 0; i < SKILL_COUNT; i++) r->skills[i] = get_s16(in, 24 + 2 * i);
    // Pointers in the same order as the encoder's byte list, so entry i is filled from offset 40 +
    // i.
    byte *const fields[] = {&r->hit_die, &r->experience_factor, &r->base_age, &r->age_modifier,
                            &r->male_height_base, &r->male_height_modifier, &r->male_weight_base,
                            &r->male_weight_modifier, &r->female_height_base, &r->female_height_modifier,
                            &r->female_weight_base, &r->female_weight_modifier, &r->infravision,
                            &r->allowed_classes};
    // The bound must equal the number of pointers above: a larger one would read past the list, a
    // smaller one would leave fields unset.
    for (int i = 0; i < 14; i++) *fields[i] = get_u8(in, 40 + i);
    r->history_chart = get_u16(in, 54);
    for (int i = 0; i < 3; i++) r->flags[i] = get_u32(in, 56 + 4 * i);
}

// Whether the history table holds a line of the chart.
bool is_history_chart_present(int chart)
{
    if (p_hist_info == nullptr) return true;   // nothing to check against yet
    for (int i = 0; i < p_hist_header.record_count; i++)
        if (p_hist_info[i].chart == chart) return true;
    return false;
}

// Tests the strings and the history link of a race; chart 0 needs no entry in the history table.
// The index is set first, so a failure names the race at fault.
int check_p_race(const data_file_header *head)
{
    const p_race_entry *table = static_cast<const p_race_entry *>(head->info);
    for (int i = 0; i < head->record_count; i++) {
        const p_race_entry &r = table[i];
        data_file_error_record = i;
        if (!is_name_offset_valid(head, r.name) || !is_name_offset_valid(head, r.japanese_name) ||
            !is_text_offset_valid(head, r.text))
            return DATA_ERROR_OUT_OF_BOUNDS;
        // The race holds its chart in 16 bits, while chart numbers are bytes. The range test
        // therefore matters on its own, above all when no history table is loaded and the search
        // accepts any number.
        if (r.history_chart != 0 && (r.history_chart >= CHART_COUNT || !is_history_chart_present(r.history_chart)))
            return DATA_ERROR_OUT_OF_BOUNDS;
    }
    return 0;
}

// Numbers are separated by spaces or bars and are added to the mask: "0 | 2 | 3" sets 1, 4 and 8,
// giving 13. Bits already set stay, so several C lines add up.
int parse_allowed_classes(const char *text, byte *mask)
{
    const char *p = text;
    while (*p) {
        while (*p == ' ' || *p == '|') p++;
        // Trailing separators end here, before an empty rest could be read as a class number.
        if (!*p) break;
        std::int32_t n = read_data_number(p);
        // A class number is a shift of the one-byte mask.
        if (n < 0) return DATA_ERROR_OUT_OF_BOUNDS;
        if (n < ALLOWED_CLASS_BITS) *mask = static_cast<byte>(*mask | (1 << n));
        while (*p && *p != ' ' && *p != '|') p++;
    }
    return 0;
}

// --- classes ---

int class_titles_given;
// Like class_titles_given, this is the next free slot of the class being parsed. Both live outside
// the parser because they must last from line to line, and each N line sets them back to 0.
int class_items_given;

// The layout takes 400 bytes. The titles, stats and skill arrays have fixed places, so a change to
// one of their counts shifts or overlaps what follows and needs new offsets here and in
// decode_p_class.
void encode_p_class(const void *record, byte *out)
{
    const p_class_entry *c = static_cast<const p_class_entry *>(record);
    put_u32(out, 0, c->name);
    put_u32(out, 4, c->japanese_name);
    for (int i = 0; i < CLASS_TITLE_COUNT; i++) put_u32(out, 8 + 4 * i, c->titles[i]);
    for (int i = 0; i < STAT_COUNT; i++) put_s16(out, 48 + 2 * i, c->stat_adjustments[i]);
    for (int i = 0; i < SKILL_COUNT; i++) put_s16(out, 60 + 2 * i, c->skills[i]);
    for (int i = 0; i < SKILL_COUNT; i++) put_s16(out, 76 + 2 * i, c->skill_gains[i]);
    put_s16(out, 92, c->hit_die);
    put_s16(out, 94, c->experience_factor);
    put_u32(out, 96, c->flags);
    put_s16(out, 100, c->max_blows);
    put_s16(out, 102, c->min_weapon_weight);
    put_s16(out, 104, c->blow_multiplier);
    put_s16(out, 106, c->spell_book);
    put_s16(out, 108, c->spell_stat);
    put_s16(out, 110, c->first_spell_level);
    put_s16(out, 112, c->spell_weight_limit);
    // The two spare bytes bring pseudo_id_base to offset 116, a multiple of 4. They are stored
    // rather than skipped, so a record keeps them through a round trip.
    put_bytes(out, 114, c->spare1, 2);
    put_s32(out, 116, c->pseudo_id_base);
    put_s16(out, 120, c->pseudo_id_divisor);
    // Each item takes four bytes, so item 1 starts at 126; the spells begin at 138, right after
    // the items.
    for (int i = 0; i < CLASS_START_ITEM_COUNT; i++) {
        const class_start_item &item = c->start_items[i];
        const byte bytes[] = {item.tval, item.sval, item.minimum, item.maximum};
        put_bytes(out, 122 + 4 * i, bytes, 4);
    }
    for (int i = 0; i < CLASS_SPELL_COUNT; i++) {
        const class_spell_entry &spell = c->spells[i];
        const byte bytes[] = {spell.level, spell.mana, spell.failure, spell.experience};
        put_bytes(out, 138 + 4 * i, bytes, 4);
    }
    put_bytes(out, 398, c->spare2, 2);
}

// Reads the layout of encode_p_class with the same widths and signs. Values are taken as they
// come, and check_p_class judges them afterwards.
void decode_p_class(const byte *in, void *record)
{
    p_class_entry *c = static_cast<p_class_entry *>(record);
    c->name = get_u32(in, 0);
    c->japanese_name = get_u32(in, 4);
    for (int i = 0; i < CLASS_TITLE_COUNT; i++) c->titles[i] = get_u32(in, 8 + 4 * i);
    for (int i = 0; i < STAT_COUNT; i++) c->stat_adjustments[i] = get_s16(in, 48 + 2 * i);
    for (int i = 0; i < SKILL_COUNT; i++) c->skills[i] = get_s16(in, 60 + 2 * i);
    for (int i = 0; i < SKILL_COUNT; i++) c->skill_gains[i] = get_s16(in, 76 + 2 * i);
    c->hit_die = get_s16(in, 92);
    c->experience_factor = get_s16(in, 94);
    c->flags = get_u32(in, 96);
    c->max_blows = get_s16(in, 100);
    c->min_weapon_weight = get_s16(in, 102);
    c->blow_multiplier = get_s16(in, 104);
    c->spell_book = get_s16(in, 106);
    c->spell_stat = get_s16(in, 108);
    c->first_spell_level = get_s16(in, 110);
    c->spell_weight_limit = get_s16(in, 112);
    get_bytes(in, 114, c->spare1, 2);
    c->pseudo_id_base = get_s32(in, 116);
    c->pseudo_id_divisor = get_s16(in, 120);
    for (int i = 0; i < CLASS_START_ITEM_COUNT; i++) {
        class_start_item &item = c->start_items[i];
        item.tval = get_u8(in, 122 + 4 * i);
        item.sval = get_u8(in, 123 + 4 * i);
        item.minimum = get_u8(in, 124 + 4 * i);
        item.maximum = get_u8(in, 125 + 4 * i);
    }
    // Spell i occupies four bytes from 138 + 4 * i: for spell 2 these are level at 146, mana at
    // 147, failure at 148 and experience at 149.
    for (int i = 0; i < CLASS_SPELL_COUNT; i++) {
        class_spell_entry &spell = c->spells[i];
        spell.level = get_u8(in, 138 + 4 * i);
        spell.mana = get_u8(in, 139 + 4 * i);
        spell.failure = get_u8(in, 140 + 4 * i);
        spell.experience = get_u8(in, 141 + 4 * i);
    }
    get_bytes(in, 398, c->spare2, 2);
}

// Repeats the limits of the M and B lines on finished records and adds the test that string
// offsets lie in their blocks.
int check_p_class(const data_file_header *head)
{
    const p_class_entry *table = static_cast<const p_class_entry *>(head->info);
    for (int i = 0; i < head->record_count; i++) {
        const p_class_entry &c = table[i];
        data_file_error_record = i;
        if (!is_name_offset_valid(head, c.name) || !is_name_offset_valid(head, c.japanese_name))
            return DATA_ERROR_OUT_OF_BOUNDS;
        // The whole title array is tested, including slots that got no T line, so the offset in an
        // unused slot must be valid too.
        for (std::uint32_t title : c.titles)
            if (!is_text_offset_valid(head, title)) return DATA_ERROR_OUT_OF_BOUNDS;
        if (c.spell_stat < 0 || c.spell_stat >= STAT_COUNT || !is_level_in_range(c.first_spell_level))
            return DATA_ERROR_OUT_OF_BOUNDS;
        // Spells without a B line arrive here with SPELL_NOT_AVAILABLE, so that constant has to
        // lie in the level range as well.
        for (const class_spell_entry &spell : c.spells)
            if (!is_level_in_range(spell.level)) return DATA_ERROR_OUT_OF_BOUNDS;
    }
    return 0;
}

// --- history ---

void encode_p_hist(const void *record, byte *out)
{
    // Eight bytes, with the roll stored before the chart. The N line has another order: chart,
    // next chart, roll, bonus.
    const p_hist_entry *h = static_cast<const p_hist_entry *>(record);
    put_u32(out, 0, h->text);
    put_u8(out, 4, h->roll);
    put_u8(out, 5, h->chart);
    put_u8(out, 6, h->next_chart);
    put_u8(out, 7, h->bonus);
}

// Takes roll, chart, next chart and bonus from bytes 4 to 7, the order in which encode_p_hist puts
// them.
void decode_p_hist(const byte *in, void *record)
{
    p_hist_entry *h = static_cast<p_hist_entry *>(record);
    h->text = get_u32(in, 0);
    h->roll = get_u8(in, 4);
    h->chart = get_u8(in, 5);
    h->next_chart = get_u8(in, 6);
    h->bonus = get_u8(in, 7);
}

// Whether a chain of charts starting at chart runs into a loop (a history that would
// never end). state: 0 not seen, 1 on the current chain, 2 known to end.
bool does_chart_loop(const p_hist_entry *table, int count, int chart, byte *state)
{
    // A chart known to end is not walked again. Two lines that lead to the same later chart are
    // therefore no loop: the second visit finds state 2, not 1.
    if (state[chart] == 2) return false;
    if (state[chart] == 1) return true;
    // Set before the recursion, so that a way back is noticed. With links 1 to 2, 2 to 3 and 3 to
    // 1, the fourth call finds chart 1 in state 1 and returns true. It also limits the depth to
    // the number of charts.
    state[chart] = 1;
    for (int i = 0; i < count; i++) {
        // Only lines of this chart that lead on are followed; a next chart of 0 ends the history
        // and cannot loop.
        if (table[i].chart != chart || table[i].next_chart == 0) continue;
        if (does_chart_loop(table, count, table[i].next_chart, state)) return true;
    }
    // Reached only when every line of the chart has been followed to an end, which makes the
    // result good for later calls with the same state array.
    state[chart] = 2;
    return false;
}

// Works in two passes. The first gathers which charts exist and which reach the highest roll; the
// second tests each line against that, so a line may link to a chart that appears further down.
int check_p_hist(const data_file_header *head)
{
    const p_hist_entry *table = static_cast<const p_hist_entry *>(head->info);
    int count = head->record_count;
    // Charts are bytes, so every possible value has a place in these arrays and needs no range
    // test.
    bool present[CHART_COUNT] = {};
    bool covered[CHART_COUNT] = {};
    for (int i = 0; i < count; i++) {
        data_file_error_record = i;
        if (!is_text_offset_valid(head, table[i].text)) return DATA_ERROR_OUT_OF_BOUNDS;
        if (table[i].chart == 0) continue;   // no history reaches it
        present[table[i].chart] = true;
        // One line that reaches 100 covers the chart. Rolls of 30, 70 and 100 give a line for any
        // roll, while 30 and 70 alone would leave a roll of 80 without one.
        if (table[i].roll >= HIGHEST_ROLL) covered[table[i].chart] = true;
    }
    // Shared by all the walks below, so a chart proven to end by one of them is not followed again
    // by the next.
    byte state[CHART_COUNT] = {};
    for (int i = 0; i < count; i++) {
        const p_hist_entry &h = table[i];
        if (h.chart == 0) continue;
        // Set again in this pass, so that a failure names the line being tested and not the last
        // one of the first pass.
        data_file_error_record = i;
        if (!covered[h.chart]) return DATA_ERROR_OUT_OF_BOUNDS;
        // Tests only this line's own link. Links deeper in the chain are tested when their own
        // lines come up in this loop.
        if (h.next_chart != 0 && !present[h.next_chart]) return DATA_ERROR_OUT_OF_BOUNDS;
        if (does_chart_loop(table, count, h.chart, state)) return DATA_ERROR_OUT_OF_BOUNDS;
    }
    return 0;
}

}  // namespace

int parse_p_race_line(char *line, data_file_header *head)
{
    p_race_entry *table = static_cast<p_race_entry *>(head->info);
    if (line[0] == 'N') {
        int index;
        char *name;
        int error = read_record_header_line(line, head, &index, &name);
        if (error) return error;
        error = append_name_or_fail(head, name, &table[index].name);
        // The Japanese name starts as the plain name, which serves a race without a J line.
        table[index].japanese_name = table[index].name;
        return error;
    }
    if (data_file_error_record < 0) return DATA_ERROR_NO_RECORD_HEADER;
    p_race_entry &r = table[data_file_error_record];
    // SKILL_COUNT is the longest list of numbers read below, so one array serves all the cases.
    std::int32_t v[SKILL_COUNT];
    int error;
    switch (line[0]) {
    case 'J':
        // Here the whole rest of the line is the name; there is no second letter as in the object
        // file's J:N lines.
        return append_name_or_fail(head, line + 2, &r.japanese_name);
    case 'S':
        if ((error = read_numbers_after_colons(line, STAT_COUNT, v)) != 0) return error;
        if (!all_fit_s16(v, STAT_COUNT)) return DATA_ERROR_OUT_OF_BOUNDS;
        for (int i = 0; i < STAT_COUNT; i++) r.stat_adjustments[i] = static_cast<std::int16_t>(v[i]);
        return 0;
    case 'R':
        if ((error = scan_exactly(line + 2, "%d:%d:%d:%d:%d:%d:%d:%d", SKILL_COUNT, v)) != 0) return error;
        if (!all_fit_s16(v, SKILL_COUNT)) return DATA_ERROR_OUT_OF_BOUNDS;
        for (int i = 0; i < SKILL_COUNT; i++) r.skills[i] = static_cast<std::int16_t>(v[i]);
        return 0;
    case 'X':
        if ((error = scan_exactly(line + 2, "%d:%d:%d", 3, v)) != 0) return error;
        if (!all_fit_byte(v, 3)) return DATA_ERROR_OUT_OF_BOUNDS;
        r.hit_die = static_cast<byte>(v[0]);
        r.experience_factor = static_cast<byte>(v[1]);
        r.infravision = static_cast<byte>(v[2]);
        return 0;
    case 'I':
        if ((error = scan_exactly(line + 2, "%d:%d:%d", 3, v)) != 0) return error;
        // Chart 255 passes and 256 does not. Whether the chart exists is left to check_p_race,
        // which runs on the filled table.
        if (v[0] < 0 || v[0] >= CHART_COUNT || !all_fit_byte(v + 1, 2)) return DATA_ERROR_OUT_OF_BOUNDS;
        r.history_chart = static_cast<std::uint16_t>(v[0]);
        r.base_age = static_cast<byte>(v[1]);
        r.age_modifier = static_cast<byte>(v[2]);
        return 0;
    case 'H':
        if ((error = scan_exactly(line + 2, "%d:%d:%d:%d", 4, v)) != 0) return error;
        if (!all_fit_byte(v, 4)) return DATA_ERROR_OUT_OF_BOUNDS;
        // The order is base and modifier for male, then the same for female; the W line below
        // follows it too.
        r.male_height_base = static_cast<byte>(v[0]);
        r.male_height_modifier = static_cast<byte>(v[1]);
        r.female_height_base = static_cast<byte>(v[2]);
        r.female_height_modifier = static_cast<byte>(v[3]);
        return 0;
    case 'W':
        if ((error = scan_exactly(line + 2, "%d:%d:%d:%d", 4, v)) != 0) return error;
        if (!all_fit_byte(v, 4)) return DATA_ERROR_OUT_OF_BOUNDS;
        r.male_weight_base = static_cast<byte>(v[0]);
        r.male_weight_modifier = static_cast<byte>(v[1]);
        r.female_weight_base = static_cast<byte>(v[2]);
        r.female_weight_modifier = static_cast<byte>(v[3]);
        return 0;
    // A race has the three TR words and no CF word, so the class flag set has no destination here.
    case 'F': {
        std::uint32_t *words[FLAG_SET_COUNT] = {};
        words[FLAG_SET_TR1] = &r.flags[0];
        words[FLAG_SET_TR2] = &r.flags[1];
        words[FLAG_SET_TR3] = &r.flags[2];
        return parse_flag_list(line + 2, words, PLAYER_FLAG_KIND);
    }
    case 'C':
        return parse_allowed_classes(line + 2, &r.allowed_classes);
    default:
        return DATA_ERROR_UNDEFINED_DIRECTIVE;
    }
}

int parse_p_class_line(char *line, data_file_header *head)
{
    p_class_entry *table = static_cast<p_class_entry *>(head->info);
    if (line[0] == 'N') {
        int index;
        char *name;
        int error = read_record_header_line(line, head, &index, &name);
        if (error) return error;
        // The counts restart with the class. Otherwise its first T or E line would continue at the
        // slot where the previous class stopped, or be refused as one too many.
        class_titles_given = 0;
        class_items_given = 0;
        // A spell without its B: line is one the class never learns, not a free one.
        for (class_spell_entry &spell : table[index].spells) spell.level = SPELL_NOT_AVAILABLE;
        error = append_name_or_fail(head, name, &table[index].name);
        table[index].japanese_name = table[index].name;
        return error;
    }
    if (data_file_error_record < 0) return DATA_ERROR_NO_RECORD_HEADER;
    p_class_entry &c = table[data_file_error_record];
    std::int32_t v[SKILL_COUNT];
    int error;
    switch (line[0]) {
    case 'J':
        return append_name_or_fail(head, line + 2, &c.japanese_name);
    case 'S':
        if ((error = read_numbers_after_colons(line, STAT_COUNT, v)) != 0) return error;
        if (!all_fit_s16(v, STAT_COUNT)) return DATA_ERROR_OUT_OF_BOUNDS;
        for (int i = 0; i < STAT_COUNT; i++) c.stat_adjustments[i] = static_cast<std::int16_t>(v[i]);
        return 0;
    case 'C':
    case 'X': {
        if ((error = scan_exactly(line + 2, "%d:%d:%d:%d:%d:%d:%d:%d", SKILL_COUNT, v)) != 0) return error;
        if (!all_fit_s16(v, SKILL_COUNT)) return DATA_ERROR_OUT_OF_BOUNDS;
        // Both lines have the same eight numbers and limits and differ only in where they go: C
        // holds the skills, X their gains.
        std::int16_t *to = line[0] == 'C' ? c.skills : c.skill_gains;
        for (int i = 0; i < SKILL_COUNT; i++) to[i] = static_cast<std::int16_t>(v[i]);
        return 0;
    }
    case 'I':
        if ((error = scan_exactly(line + 2, "%d:%d:%d:%d", 4, v)) != 0) return error;
        // The third number is left out of the test because pseudo_id_base is a 32-bit field; the
        // other three are narrowed to 16 bits.
        if (!all_fit_s16(v, 2) || !fits_s16(v[3])) return DATA_ERROR_OUT_OF_BOUNDS;
        c.hit_die = static_cast<std::int16_t>(v[0]);
        c.experience_factor = static_cast<std::int16_t>(v[1]);
        c.pseudo_id_base = v[2];
        c.pseudo_id_divisor = static_cast<std::int16_t>(v[3]);
        return 0;
    case 'A':
        if ((error = scan_exactly(line + 2, "%d:%d:%d", 3, v)) != 0) return error;
        if (!all_fit_s16(v, 3)) return DATA_ERROR_OUT_OF_BOUNDS;
        c.max_blows = static_cast<std::int16_t>(v[0]);
        c.min_weapon_weight = static_cast<std::int16_t>(v[1]);
        c.blow_multiplier = static_cast<std::int16_t>(v[2]);
        return 0;
    case 'M':
        if ((error = scan_exactly(line + 2, "%d:%d:%d:%d", 4, v)) != 0) return error;
        // The casting stat indexes the stat tables; the first spell level is a level.
        if (v[1] < 0 || v[1] >= STAT_COUNT || !is_level_in_range(v[2]) || !all_fit_s16(v, 4))
            return DATA_ERROR_OUT_OF_BOUNDS;
        c.spell_book = static_cast<std::int16_t>(v[0]);
        c.spell_stat = static_cast<std::int16_t>(v[1]);
        c.first_spell_level = static_cast<std::int16_t>(v[2]);
        c.spell_weight_limit = static_cast<std::int16_t>(v[3]);
        return 0;
    case 'B': {
        if ((error = scan_exactly(line + 2, "%d:%d:%d:%d:%d", 5, v)) != 0) return error;
        // The first number is the spell's slot, counted from 0, and must be in range before it is
        // used as an index just below.
        if (v[0] < 0 || v[0] >= CLASS_SPELL_COUNT || !is_level_in_range(v[1]) || !all_fit_byte(v + 2, 3))
            return DATA_ERROR_OUT_OF_BOUNDS;
        class_spell_entry &spell = c.spells[v[0]];
        spell.level = static_cast<byte>(v[1]);
        spell.mana = static_cast<byte>(v[2]);
        spell.failure = static_cast<byte>(v[3]);
        spell.experience = static_cast<byte>(v[4]);
        return 0;
    }
    case 'T':
        if (class_titles_given >= CLASS_TITLE_COUNT) return DATA_ERROR_TOO_MANY_ARGUMENTS;
        if (!append_record_text(&c.titles[class_titles_given], head, line + 2)) return DATA_ERROR_OUT_OF_MEMORY;
        // Counted only after the text was stored, so a title that could not be stored does not use
        // up a slot.
        class_titles_given++;
        return 0;
    case 'E': {
        if (class_items_given >= CLASS_START_ITEM_COUNT) return DATA_ERROR_SYNTAX;
        if ((error = scan_exactly(line + 2, "%d:%d:%d:%d", 4, v)) != 0) return error;
        // Tested before the byte limits of tval and sval, so a line wrong in both ways reports the
        // bad count. Both counts may be 0 to 99.
        if (v[2] < 0 || v[2] > 99 || v[3] < 0 || v[3] > 99) return DATA_ERROR_BAD_ITEM_COUNT;
        if (!all_fit_byte(v, 2)) return DATA_ERROR_OUT_OF_BOUNDS;
        // The slot is claimed only now, after every test, so a refused line leaves the items and
        // their count unchanged.
        class_start_item &item = c.start_items[class_items_given++];
        item.tval = static_cast<byte>(v[0]);
        item.sval = static_cast<byte>(v[1]);
        item.minimum = static_cast<byte>(v[2]);
        item.maximum = static_cast<byte>(v[3]);
        return 0;
    }
    case 'F': {
        std::uint32_t *words[FLAG_SET_COUNT] = {};
        // A class has a single flag word, for the CF set; the other entries stay null.
        words[FLAG_SET_CF] = &c.flags;
        return parse_flag_list(line + 2, words, PLAYER_FLAG_KIND);
    }
    default:
        return DATA_ERROR_UNDEFINED_DIRECTIVE;
    }
}

int parse_p_hist_line(char *line, data_file_header *head)
{
    p_hist_entry *table = static_cast<p_hist_entry *>(head->info);
    if (line[0] == 'N') {
        std::int32_t v[4];
        // "N:1:2:30:50" means chart 1, next chart 2, roll 30 and bonus 50. The line has no record
        // index of its own.
        if (scan_exactly(line + 2, "%d:%d:%d:%d", 4, v) != 0) return DATA_ERROR_SYNTAX;
        // Records are numbered by their order in the file, one past the current record; a value of
        // -1 gives record 0.
        int index = data_file_error_record + 1;
        if (index >= head->record_count) return DATA_ERROR_TOO_MANY_ENTRIES;
        if (!all_fit_byte(v, 4)) return DATA_ERROR_OUT_OF_BOUNDS;
        // The new record becomes current only after the tests, so a refused line leaves the
        // previous record selected.
        data_file_error_record = index;
        p_hist_entry &h = table[index];
        h.chart = static_cast<byte>(v[0]);
        h.next_chart = static_cast<byte>(v[1]);
        h.roll = static_cast<byte>(v[2]);
        h.bonus = static_cast<byte>(v[3]);
        return 0;
    }
    if (data_file_error_record < 0) return DATA_ERROR_NO_RECORD_HEADER;
    if (line[0] != 'D') return DATA_ERROR_UNDEFINED_DIRECTIVE;
    // The text belongs to the record opened by the last N line, which the test for a negative
    // index has confirmed to exist.
    if (!append_record_text(&table[data_file_error_record].text, head, line + 2)) return DATA_ERROR_OUT_OF_MEMORY;
    return 0;
}

// The codec and checks are local to this source file and are reached through these pointers. The
// same holds for the two installers below.
void install_p_race_hooks(data_file_header *head)
{
    head->parse_line = parse_p_race_line;
    head->encode_record = encode_p_race;
    head->decode_record = decode_p_race;
    head->check_records = check_p_race;
}

void install_p_class_hooks(data_file_header *head)
{
    head->parse_line = parse_p_class_line;
    head->encode_record = encode_p_class;
    head->decode_record = decode_p_class;
    head->check_records = check_p_class;
}

void install_p_hist_hooks(data_file_header *head)
{
    head->parse_line = parse_p_hist_line;
    head->encode_record = encode_p_hist;
    head->decode_record = decode_p_hist;
    head->check_records = check_p_hist;
}
