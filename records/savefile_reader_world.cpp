// The savefile reader's blocks of the world: the message log, monster lore, object-kind
// memory, the quests, the artifacts made and the notes journal.
#include "records/savefile_reader.h"

#include <cstdio>
#include <cstring>

#include "core/files.h"
#include "core/format.h"
#include "core/message_log.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "monsters/monsters_state.h"
#include "objects/guild_quests.h"
#include "objects/object_names.h"
#include "objects/squelch.h"
#include "player/player_state.h"
#include "records/notes_journal.h"
#include "records/option_table.h"
#include "records/savefile_writer.h"
#include "world/world_state.h"

namespace {

bool fail_with_note(const char *text)
{
    show_load_note(text);
    return false;
}

// Builds the lore in a local, so the record is consumed and max_alive is set even when there is no
// memory table to store it in.
void read_lore_record(int race)
{
    monster_memory lore{};
    lore.sightings = read_save_s16();
    lore.deaths_caused = read_save_s16();
    lore.kills_this_life = read_save_s16();
    lore.kills_all_lives = read_save_s16();
    lore.wakes_seen = read_save_u8();
    lore.ignores_seen = read_save_u8();
    lore.unused_counters[0] = read_save_u8();
    lore.unused_counters[1] = read_save_u8();
    lore.most_gold_dropped = read_save_u8();
    lore.most_items_dropped = read_save_u8();
    lore.casts_seen = read_save_u8();
    for (byte &blows : lore.blows_seen) blows = read_save_u8();
    for (std::uint32_t &word : lore.learned) word = read_save_u32();
    const byte max_alive = read_save_u8();
    skip_save_bytes(3);
    // Nothing is learnt of a flag the race no longer has. A player ghost's flags are made
    // anew for each ghost it brings back (by its race and class), so what was learnt of
    // them is kept as it was saved.
    monster_entry &entry = monster_info[race];
    if (!(entry.flags[1] & RF2_PLAYER_GHOST)) {
        // Learned bits 0110 against race flags 0011 leave 0010.
        for (int w = 0; w < MONSTER_FLAG_WORDS; w++) lore.learned[w] &= entry.flags[w];
    }
    entry.max_alive = max_alive;
    if (monster_memory_table) monster_memory_table[race] = lore;
}

// The kind byte decides which fields follow, so each case has to read exactly the fields of its
// kind or the next quest starts at the wrong byte. Cases that break go on to the guild level
// below; the others return at once.
bool read_quest_record(quest_entry &q)
{
    q.quest_kind = read_save_u8();
    switch (q.quest_kind) {
    case QUEST_FIXED:
    case QUEST_FIXED_UNIQUE:
        q.active_level = read_save_u8();
        q.killed = read_save_s16();
        return true;
    case QUEST_KIND_VAULT:
        q.reward_level = read_save_u8();
        q.active_level = read_save_u8();
        q.base_level = read_save_u8();
        break;
    case QUEST_KIND_KILL_RACE:
    case QUEST_KIND_KILL_UNIQUE:
    case QUEST_KIND_NEST:
    case QUEST_KIND_PIT:
    case QUEST_KIND_FORTRESS: {
        // Relies on the numeric order of the kinds: in this group, those up to
        // QUEST_KIND_KILL_UNIQUE hold a two-byte race and the later ones a one-byte theme.
        const bool by_race = q.quest_kind <= QUEST_KIND_KILL_UNIQUE;
        q.reward_level = read_save_u8();
        q.active_level = read_save_u8();
        q.base_level = read_save_u8();
        if (by_race) {
            const int race = read_save_s16();
            // The race of a hunt names a record of the race table.
            if (save_read_ran_out()) return false;
            // Checked before it is stored in the quest. Race 0 passes this test.
            if (race < 0 || race >= game_limits->monster_count) {
                return fail_with_note(format_to_scratch("無効なモンスターの種族(%d)です。", race));
            }
            q.race = static_cast<std::int16_t>(race);
        } else {
            q.theme = read_save_u8();
        }
        q.killed = read_save_s16();
        q.needed = read_save_s16();
        q.started = read_save_u8() != 0 ? 1 : 0;
        break;
    }
    default:
        // A kind not listed above has no fields after its kind byte.
        return true;
    }
    // A quest with either level set gives the player its base level as guild_quest_level. If
    // several records qualify, the last one read decides.
    if (q.active_level != 0 || q.reward_level != 0) player->guild_quest_level = q.base_level;
    return true;
}

}  // namespace

bool read_save_messages()
{
    // The count is signed, and a negative one reads no messages.
    const int n = read_save_s16();
    for (int i = 0; i < n && !save_read_ran_out(); i++) {
        char text[SAVE_MESSAGE_SIZE];
        read_save_string(text, sizeof text);
        const int type = read_save_u16();
        // A message cut short by the end of the file is not logged. A type outside the known range
        // is logged as a plain message instead of being lost.
        if (!save_read_ran_out()) log_message(text, type < MESSAGE_TYPE_COUNT ? type : MESSAGE_PLAIN);
    }
    return true;
}

// The file may hold fewer races than the table, and those past n keep what they have. More races
// than the table fail the load, as read_lore_record indexes monster_info without a check of its
// own.
bool read_save_lore()
{
    const int n = read_save_u16();
    if (save_read_ran_out()) return false;
    if (!game_limits || n > game_limits->monster_count) {
        return fail_with_note(format_to_scratch("モンスターの種族が多すぎる(%u)！", n));
    }
    for (int race = 0; race < n && !save_read_ran_out(); race++) read_lore_record(race);
    return true;
}

bool read_save_kind_memory()
{
    const int n = read_save_u16();
    if (save_read_ran_out()) return false;
    if (!game_limits || n > game_limits->object_count) {
        return fail_with_note(format_to_scratch("アイテムの種類が多すぎる(%u)！", n));
    }
    for (int kind = 0; kind < n && !save_read_ran_out(); kind++) {
        const byte bits = read_save_u8();
        const byte squelch = read_save_u8();
        object_entry &entry = object_info[kind];
        entry.aware = (bits & 0x1) ? 1 : 0;
        entry.tried = (bits & 0x2) ? 1 : 0;
        // The mark is cleared as well as set, so the saved state replaces the present one; the
        // other runtime flags are untouched.
        if (bits & 0x8) entry.runtime_flags |= KIND_SEEN_MARK;
        else entry.runtime_flags &= static_cast<byte>(~KIND_SEEN_MARK);
        // A setting out of range falls back to 0 and is not lowered to the maximum.
        entry.squelch = squelch > SQUELCH_SETTING_MAX ? 0 : squelch;
    }
    return true;
}

// game_limits is tested here for read_quest_record too, which uses it to check the race of a hunt.
bool read_save_quests()
{
    const int n = read_save_u16();
    if (save_read_ran_out()) return false;
    if (!game_limits || n > game_limits->quest_count) {
        return fail_with_note(format_to_scratch("クエストが多すぎる(%u)！", n));
    }
    for (int i = 0; i < n; i++) {
        if (save_read_ran_out() || !read_quest_record(quest_info[i])) return false;
    }
    return true;
}

// Takes only the created flag of each artifact and passes the 3 bytes after it.
// read_random_artifact_record keeps this flag when it replaces an entry.
bool read_save_artifacts()
{
    const int n = read_save_u16();
    if (save_read_ran_out()) return false;
    if (!game_limits || n > game_limits->artifact_count) {
        return fail_with_note(format_to_scratch("アーティファクトが多すぎる(%u)！", n));
    }
    for (int i = 0; i < n && !save_read_ran_out(); i++) {
        artifact_info[i].created = read_save_u8();
        skip_save_bytes(3);
    }
    return true;
}

// Reads lines up to the one containing SAVE_NOTES_END. They are consumed even when no journal is
// kept, so that the reading ends at the same place in the file.
bool read_save_notes()
{
    char line[SAVE_NOTE_LINE_SIZE];
    // Depends on the options and on the dead flag, so both of those blocks have to be read first.
    const bool keep = option_is_on(OPT_adult_take_notes) && !(player->dead && !start_wizard);
    std::FILE *journal = nullptr;
    if (keep) {
        journal = create_temp_text_file(notes_file_path, sizeof notes_file_path);
        if (!journal) return fail_with_note("メモ用の一時ファイルを作成できません。");
    }
    for (;;) {
        read_save_string(line, sizeof line);
        // The marker ends the notes wherever it stands in a line, and that line is not written to
        // the journal.
        if (save_read_ran_out() || std::strstr(line, SAVE_NOTES_END)) break;
        if (journal) std::fprintf(journal, "%s\n", line);
    }
    if (journal) {
        // The journal stays open for the entries of this game.
        if (notes_file) close_text_file(notes_file);
        notes_file = journal;
    }
    return !save_read_ran_out();
}
