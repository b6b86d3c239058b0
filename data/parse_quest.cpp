// The "quest" data file: its line parser, record codec and record check.
#include "data/parse_quest.h"

#include "data/cache_files.h"
#include "data/data_blocks.h"
#include "data/data_lines.h"
#include "data/data_state.h"

namespace {

// A quest race indexes the monster table, which is loaded before the quests.
bool is_quest_race_known(std::int32_t race)
{
    // Race 0 stands for no race and passes even when no monster table is loaded.
    if (race == 0) return true;
    // Without a monster table any other race is refused. With 600 monster records, 599 is the last
    // race accepted.
    return monster_info != nullptr && race > 0 && race < monster_header.record_count;
}

// The layout takes 20 bytes, with the three reserved bytes at 17 to 19. Progress fields such as
// killed and started are stored along with the quest's definition.
void encode_quest(const void *record, byte *out)
{
    const quest_entry *q = static_cast<const quest_entry *>(record);
    put_u32(out, 0, q->name);
    put_u8(out, 4, q->quest_kind);
    put_u8(out, 5, q->reward_level);
    put_u8(out, 6, q->theme);
    put_u8(out, 7, q->active_level);
    put_u8(out, 8, q->base_level);
    put_u8(out, 9, q->spare);
    put_s16(out, 10, q->race);
    put_s16(out, 12, q->killed);
    put_s16(out, 14, q->needed);
    put_u8(out, 16, q->started);
    put_bytes(out, 17, q->reserved, 3);
}

// Mirrors encode_quest offset by offset; a field moved in one must move in the other.
void decode_quest(const byte *in, void *record)
{
    quest_entry *q = static_cast<quest_entry *>(record);
    q->name = get_u32(in, 0);
    q->quest_kind = get_u8(in, 4);
    q->reward_level = get_u8(in, 5);
    q->theme = get_u8(in, 6);
    q->active_level = get_u8(in, 7);
    q->base_level = get_u8(in, 8);
    q->spare = get_u8(in, 9);
    q->race = get_s16(in, 10);
    q->killed = get_s16(in, 12);
    q->needed = get_s16(in, 14);
    q->started = get_u8(in, 16);
    get_bytes(in, 17, q->reserved, 3);
}

// The index is stored before the tests, so on failure data_file_error_record already names the bad
// quest. After a clean pass it is left at the last record.
int check_quest(const data_file_header *head)
{
    const quest_entry *table = static_cast<const quest_entry *>(head->info);
    for (int i = 0; i < head->record_count; i++) {
        const quest_entry &q = table[i];
        data_file_error_record = i;
        if (!is_name_offset_valid(head, q.name) || !is_quest_race_known(q.race) ||
            !is_level_in_range(q.active_level))
            return DATA_ERROR_OUT_OF_BOUNDS;
    }
    return 0;
}

}  // namespace

int parse_quest_line(char *line, data_file_header *head)
{
    quest_entry *table = static_cast<quest_entry *>(head->info);
    if (line[0] == 'N') {
        int index;
        char *name;
        int error = read_record_header_line(line, head, &index, &name);
        // A quest past the table is a file of another version of the game.
        if (error == DATA_ERROR_TOO_MANY_ENTRIES) return DATA_ERROR_OLD_FILE;
        if (error) return error;
        return append_name_or_fail(head, name, &table[index].name);
    }
    if (data_file_error_record < 0) return DATA_ERROR_NO_RECORD_HEADER;
    if (line[0] != 'W') return DATA_ERROR_UNDEFINED_DIRECTIVE;

    // The record opened by the last N line; the test for a negative index above keeps this
    // reference inside the table.
    quest_entry &q = table[data_file_error_record];
    std::int32_t v[4];
    if (scan_data_numbers(line + 2, "%d:%d:%d:%d", v) != 4) return DATA_ERROR_SYNTAX;
    std::int32_t level = v[0], race = v[1], count = v[3];
    // The race must pass before monster_info[race] is read below. All the tests, including the
    // order of levels, come before the first store into the quest.
    if (!is_level_in_range(level) || !is_quest_race_known(race) || !fits_s16(count)) return DATA_ERROR_OUT_OF_BOUNDS;
    // The level of the last W line read is kept across records.
    if (data_file_error_record > 0 && level <= head->parse_counter) return DATA_ERROR_NON_SEQUENTIAL_LEVELS;
    // After a W line with level 10, a later quest needs at least 11. Record 0 is exempt from that
    // test but still sets the level that record 1 must exceed.
    head->parse_counter = level;
    q.active_level = static_cast<byte>(level);
    q.base_level = static_cast<byte>(level);
    q.race = static_cast<std::int16_t>(race);
    // With race 0 the levels are stored, but quest_kind and needed keep their earlier values and
    // the count is dropped.
    if (race != 0) {
        // The monster's own unique flag decides the kind of quest; the line itself has no say in
        // it.
        q.quest_kind = (monster_info[race].flags[0] & RF1_UNIQUE) ? QUEST_FIXED_UNIQUE : QUEST_FIXED;
        q.needed = static_cast<std::int16_t>(count);
    }
    return 0;
}

void install_quest_hooks(data_file_header *head)
{
    head->parse_line = parse_quest_line;
    head->encode_record = encode_quest;
    head->decode_record = decode_quest;
    head->check_records = check_quest;
}
