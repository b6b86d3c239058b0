// The savefile writer's blocks of the world the character plays in: the message log,
// monster lore, object-kind memory, the quests, the artifacts made, the random artifacts
// and the notes journal.
#include "records/savefile_writer.h"

#include <cstdio>
#include <cstring>

#include "core/files.h"
#include "core/message_log.h"
#include "data/data_state.h"
#include "monsters/monsters_state.h"
#include "objects/guild_quests.h"
#include "objects/object_names.h"
#include "player/player_state.h"
#include "records/notes_journal.h"
#include "records/option_table.h"

// Encodes what the game remembers of its world, one function per block, all appending to the
// codec's buffer in the order write_save_contents calls them. Lore and kind memory write a single
// record per call, with the count and the loop in the caller. Messages, quests and artifacts write
// their own counts, random artifacts give an index range, and the notes finish with an end line.
// Where a count or range comes from game_limits, a null pointer yields 0 and no records.
void write_save_messages()
{
    int n = count_messages();
    // Age 0 is the newest message, so lowering n drops the oldest: with 100 messages and the
    // option on, ages 39 down to 0 are written.
    if (option_is_on(OPT_compress_savefile) && n > SAVE_COMPRESSED_MESSAGES) n = SAVE_COMPRESSED_MESSAGES;
    write_save_u16(static_cast<std::uint16_t>(n));
    // Oldest first, each in the form the log shows it (a repeat with its count).
    for (int age = n - 1; age >= 0; age--) {
        write_save_string(fetch_message_text(age));
        write_save_u16(static_cast<std::uint16_t>(fetch_message_type(age)));
    }
}

void write_save_lore(int race)
{
    // Stands in when there is no lore table, so the race still fills a record of full length under
    // the count the caller has already written.
    static const monster_memory none{};
    const monster_memory &lore = monster_memory_table ? monster_memory_table[race] : none;
    write_save_s16(lore.sightings);
    write_save_s16(lore.deaths_caused);
    write_save_s16(lore.kills_this_life);
    write_save_s16(lore.kills_all_lives);
    write_save_u8(lore.wakes_seen);
    write_save_u8(lore.ignores_seen);
    write_save_u8(lore.unused_counters[0]);
    write_save_u8(lore.unused_counters[1]);
    write_save_u8(lore.most_gold_dropped);
    write_save_u8(lore.most_items_dropped);
    write_save_u8(lore.casts_seen);
    for (byte blows : lore.blows_seen) write_save_u8(blows);
    for (std::uint32_t word : lore.learned) write_save_u32(word);
    // This limit comes from the race table, not from the lore, so race must be a valid index there
    // even when the lore is missing.
    write_save_u8(monster_info[race].max_alive);
    write_save_zeros(3);
}

void write_save_kind_memory(int kind)
{
    const object_entry &entry = object_info[kind];
    // A kind that is aware and seen gives 0x9; bit 0x4 is never set.
    byte bits = 0;
    if (entry.aware) bits |= 0x1;
    if (entry.tried) bits |= 0x2;
    // The mark is translated to a fixed bit, so the file does not depend on the value of
    // KIND_SEEN_MARK.
    if (entry.runtime_flags & KIND_SEEN_MARK) bits |= 0x8;
    write_save_u8(bits);
    write_save_u8(entry.squelch);
}

void write_save_quests()
{
    const int quests = game_limits ? game_limits->quest_count : 0;
    write_save_u16(static_cast<std::uint16_t>(quests));
    for (int i = 0; i < quests; i++) {
        const quest_entry &q = quest_info[i];
        // The kind goes first because it decides which fields follow. Counting this byte, a fixed
        // quest takes 4 bytes, a kill quest 11, a vault quest 4, and a nest, pit or fortress 10.
        write_save_u8(q.quest_kind);
        switch (q.quest_kind) {
        case QUEST_FIXED:
        case QUEST_FIXED_UNIQUE:
            write_save_u8(q.active_level);
            write_save_s16(q.killed);
            break;
        case QUEST_KIND_KILL_RACE:
        case QUEST_KIND_KILL_UNIQUE:
            write_save_u8(q.reward_level);
            write_save_u8(q.active_level);
            write_save_u8(q.base_level);
            write_save_s16(q.race);
            write_save_s16(q.killed);
            write_save_s16(q.needed);
            write_save_u8(q.started);
            break;
        case QUEST_KIND_VAULT:
            write_save_u8(q.reward_level);
            write_save_u8(q.active_level);
            write_save_u8(q.base_level);
            break;
        case QUEST_KIND_NEST:
        case QUEST_KIND_PIT:
        case QUEST_KIND_FORTRESS:
            write_save_u8(q.reward_level);
            write_save_u8(q.active_level);
            write_save_u8(q.base_level);
            write_save_u8(q.theme);
            write_save_s16(q.killed);
            write_save_s16(q.needed);
            write_save_u8(q.started);
            break;
        // Other kinds consist of the kind byte alone; a new kind that has progress to keep needs a
        // case of its own.
        default:
            break;
        }
    }
}

void write_save_artifacts()
{
    const int artifacts = game_limits ? game_limits->artifact_count : 0;
    write_save_u16(static_cast<std::uint16_t>(artifacts));
    for (int i = 0; i < artifacts; i++) {
        write_save_u8(artifact_info[i].created);
        // The padding makes each artifact four bytes long, so 100 artifacts take 402 bytes with
        // the count.
        write_save_zeros(3);
    }
}

void write_save_random_artifacts()
{
    const int first_random = game_limits ? game_limits->quest_artifact_index : 0;
    const int end = game_limits ? game_limits->artifact_count : 0;
    // Every artifact was remade at random: all of them go into the file.
    const int first = option_is_on(OPT_adult_rand_artifacts) ? 0 : first_random;
    // The range is half open, and its start shows whether the ordinary artifacts are included.
    // With a quest_artifact_index of 200 and an artifact_count of 230, the option off writes 200,
    // 230, 200 and 30 records; the option on writes 0, 230, 200 and 230 records.
    write_save_u16(static_cast<std::uint16_t>(first));
    write_save_u16(static_cast<std::uint16_t>(end));
    write_save_u16(static_cast<std::uint16_t>(first_random));
    for (int i = first; i < end; i++) {
        const artifact_entry &a = artifact_info[i];
        // The name has no fixed length, so neither has the record, and it can only be read in
        // sequence.
        write_save_string(a.name);
        write_save_u8(a.tval);
        write_save_u8(a.sval);
        write_save_s16(a.pval);
        write_save_s16(a.to_h);
        write_save_s16(a.to_d);
        write_save_s16(a.to_a);
        write_save_s16(a.ac);
        write_save_u8(a.damage_dice);
        write_save_u8(a.damage_sides);
        write_save_s16(a.weight);
        write_save_s32(a.cost);
        for (std::uint32_t word : a.flags) write_save_u32(word);
        write_save_u8(a.level);
        write_save_u8(a.rarity);
        write_save_u8(a.activation);
        write_save_u16(static_cast<std::uint16_t>(a.recharge_time));
        write_save_u16(static_cast<std::uint16_t>(a.recharge_random));
    }
}

void write_save_notes()
{
    if (option_is_on(OPT_adult_take_notes) && notes_file && notes_file_path[0]) {
        // The journal is reopened below by its path, so notes still in this stream's buffer must
        // reach the file first or they would be missing from the save.
        std::fflush(notes_file);
        // If the journal cannot be opened, the save goes on with no notes in it.
        if (std::FILE *journal = open_text_file(notes_file_path, "r")) {
            char line[SAVE_NOTE_LINE_SIZE];
            // A longer line goes in pieces, each a note of its own.
            while (read_text_line(journal, line, sizeof line) != TEXT_LINE_END) {
                // A note equal to the end line is dropped, as it would end the list early for the
                // reader.
                if (std::strcmp(line, SAVE_NOTES_END) != 0) write_save_string(line);
            }
            close_text_file(journal);
        }
    }
    // Written even when there is no journal: the block has no count, so this line is the one sign
    // of its end.
    write_save_string(SAVE_NOTES_END);
}
