// The savefile reader's blocks of the character: the random generator, the options and
// sub-window flags, the player block (with the ghost of the level, whose bones file is
// made again), the hit-point table and the spells.
#include "records/savefile_reader.h"

#include <cstring>

#include "core/core_state.h"
#include "core/format.h"
#include "core/string_routines.h"
#include "data/data_state.h"
#include "monsters/player_ghosts.h"
#include "objects/squelch.h"
#include "player/player_state.h"
#include "records/bones_files.h"
#include "records/option_table.h"
#include "records/savefile_writer.h"
#include "records/window_flags.h"
#include "world/generate.h"
#include "world/world_state.h"

namespace {

// The division rounds down, so OPTION_COUNT has to be a multiple of 32 for the last options to
// have a word.
constexpr int OPTION_WORDS = OPTION_COUNT / 32;

// The file holds bare values without effect numbers. The order of each list passed in is therefore
// part of the file format and must not be rearranged.
void read_timers(const int *effects, int count)
{
    for (int i = 0; i < count; i++) player->timed_effects[effects[i]] = read_save_s16();
}

bool fail_with_note(const char *text)
{
    show_load_note(text);
    return false;
}

// Runs to the larger of the table size and the saved count, so that neither bytes in the file nor
// entries in the table are missed.
void read_ego_memory()
{
    const int egos = game_limits ? game_limits->ego_item_count : 0;
    const int n = read_save_u16();
    // A file from a table of another size: missing entries read as 0, extra ones are dropped.
    for (int i = 0; i < egos || i < n; i++) {
        if (save_read_ran_out()) return;
        const byte bits = i < n ? read_save_u8() : 0;
        // The byte has already been consumed, so an extra entry is dropped without losing the
        // place in the file.
        if (i >= egos) continue;
        ego_item_entry &ego = ego_item_info[i];
        if (bits & 0x1) ego.squelch = 1;
        if (bits & 0x2) ego.seen = 1;
        // Squelching is kept only for an ego that has been seen: bits of 0x2 alone or 0x3 are
        // taken as saved, but 0x1 on an unseen ego ends with both off.
        if (!ego.seen) ego.squelch = 0;
    }
}

// Empties the table first, so entries from before the load do not mix with those of the file. The
// text is read even for an entry that is dropped, to reach the next one.
void read_autoinscriptions()
{
    autoinscription_table = autoinscription_table_record{};
    const int n = read_save_u16();
    for (int i = 0; i < n && !save_read_ran_out(); i++) {
        const int kind = read_save_s16();
        char text[SAVE_TEXT_SIZE];
        read_save_string(text, sizeof text);
        // Entries beyond the table, or naming no kind of ours, are dropped.
        if (autoinscription_table.count < AUTOINSCRIPTION_SLOTS && game_limits && kind > 0 &&
            kind < game_limits->object_count) {
            store_autoinscription_entry(kind, text);
        }
    }
}

// The ghost of the level and its bones file, made again when it is gone (a file of that
// number that is there already is left as it is).
void read_save_ghost()
{
    const byte number = read_save_u8();
    ghost_bone_number = number;
    ghost_name[0] = '\0';
    // Number 0 has no ghost fields after it, and files before 0.4.0 hold the number alone.
    if (number == 0 || is_savefile_before(0, 4, 0)) return;
    char name[SAVE_TEXT_SIZE];
    read_save_string(name, sizeof name);
    const int sex = read_save_u8();
    const int race = read_save_u8();
    const int player_class = read_save_u8();
    if (save_read_ran_out()) return;
    copy_string_bounded(ghost_name, name, sizeof ghost_name);
    // A copy bounded by bytes can cut a two-byte Shift-JIS character in half, so the name is ended
    // after its last whole character.
    ghost_name[sjis_whole_prefix(name, sizeof ghost_name - 1)] = '\0';
    // Only numbers up to BONE_WRITTEN_LIMIT get a bones file; for a higher one just the number and
    // name are restored.
    if (number <= BONE_WRITTEN_LIMIT) create_bone_file(number, name, sex, race, player_class);
}

}  // namespace

// The words go to a local array and reach random_state only after both checks, so a failed read
// leaves the generator as it was.
bool read_save_random_state()
{
    read_save_u16();
    const int index = read_save_u16();
    std::uint32_t words[RANDOM_WORD_COUNT];
    for (std::uint32_t &word : words) word = read_save_u32();
    if (save_read_ran_out()) return false;
    // The index is a position among the words, so it must be below RANDOM_WORD_COUNT.
    if (index >= RANDOM_WORD_COUNT) return fail_with_note(format_to_scratch("乱数情報が異常です(%d)！", index));
    std::memcpy(random_state.random_words, words, sizeof words);
    random_state.random_index = static_cast<std::uint16_t>(index);
    random_state.quick_mode = 0;
    return true;
}

// Reads the whole block into locals before any setting changes, so a file that ends inside it
// leaves the settings as they were.
bool read_save_options()
{
    skip_save_bytes(16);
    const byte delay = read_save_u8();
    const byte warning = read_save_u8();
    read_save_u16();
    std::uint32_t bits[OPTION_WORDS], masks[OPTION_WORDS];
    for (std::uint32_t &word : bits) word = read_save_u32();
    for (std::uint32_t &word : masks) word = read_save_u32();
    std::uint32_t window_flags[WINDOW_TERMINAL_COUNT], window_masks[WINDOW_TERMINAL_COUNT];
    for (std::uint32_t &word : window_flags) word = read_save_u32();
    for (std::uint32_t &word : window_masks) word = read_save_u32();
    if (save_read_ran_out()) return false;

    // Both settings stop at 9: a saved 12 becomes 9.
    player_settings.delay_setting = delay > 9 ? 9 : delay;
    player_settings.low_hp_warning = warning > 9 ? 9 : warning;
    for (int i = 0; i < OPTION_COUNT; i++) {
        const std::uint32_t bit = 1u << (i % 32);
        // An option changes only if it has a name here and its mask bit is set in the file;
        // otherwise the present setting stays. Option 37 is bit 5 of word 1.
        if (!option_table[i].name || !(masks[i / 32] & bit)) continue;
        player_settings.option_bytes[i] = (bits[i / 32] & bit) ? 1 : 0;
    }
    // Sub-window flags are only ever added.
    for (int t = 0; t < WINDOW_TERMINAL_COUNT; t++) {
        for (int j = 0; j < WINDOW_FLAG_COUNT; j++) {
            const std::uint32_t bit = 1u << j;
            if (window_flag_names[j] && (window_masks[t] & bit) && (window_flags[t] & bit)) {
                player_settings.window_content_flags[t] |= bit;
            }
        }
    }
    return true;
}

// Reads the character in file order. Race, class, sex and level are held in locals until their
// ranges are known; most other values are stored as they come. The dead flag set near the end is
// tested by read_save_random_artifacts and read_save_notes, so this block has to be read before
// those.
bool read_save_player()
{
    player_record &p = *player;
    read_save_string(player_settings.full_name, SAVE_NAME_SIZE);
    read_save_string(p.death_cause, SAVE_DEATH_CAUSE_SIZE);
    read_save_string(p.history, SAVE_HISTORY_SIZE);
    const int race = read_save_u8();
    const int player_class = read_save_u8();
    const int sex = read_save_u8();
    if (save_read_ran_out()) return false;
    if (!game_limits || race >= game_limits->p_race_count) {
        return fail_with_note(format_to_scratch("無効なプレイヤーの種族(%d)です。", race));
    }
    if (player_class >= game_limits->p_class_count) {
        return fail_with_note(format_to_scratch("無効なプレイヤーの職業(%d)です。", player_class));
    }
    // The sex picks the character's titles and tables as the race and class do.
    if (sex > 1) return fail_with_note(format_to_scratch("無効なプレイヤーの性別(%d)です。", sex));
    // The three are stored together, once all of them have been accepted.
    p.race_index = static_cast<byte>(race);
    p.class_index = static_cast<byte>(player_class);
    p.sex_index = static_cast<byte>(sex);
    read_save_u8();
    p.hit_die = read_save_u8();
    p.exp_percent = read_save_u8();
    p.age = read_save_s16();
    p.height = read_save_s16();
    p.weight = read_save_s16();
    for (std::int16_t &value : p.stat_maximum) value = read_save_s16();
    for (std::int16_t &value : p.stat_current) value = read_save_s16();
    // Skipped bytes, here and below, have no field in player_record but must be consumed for the
    // next value to be read from its own place.
    skip_save_bytes(24);
    p.fame = read_save_u16();
    p.gold = read_save_s32();
    p.max_experience = read_save_s32();
    p.experience = read_save_s32();
    p.experience_frac = read_save_u16();
    const int level = read_save_s16();
    if (save_read_ran_out()) return false;
    // Levels run from 1 to PLAYER_MAX_LEVEL; a level of 0 fails the load and is not raised to 1.
    if (level < 1 || level > PLAYER_MAX_LEVEL) {
        return fail_with_note(format_to_scratch("無効なプレイヤーのレベル(%d)です。", level));
    }
    p.level = static_cast<std::int16_t>(level);
    p.max_hp = read_save_s16();
    p.hp = read_save_s16();
    p.hp_frac = read_save_u16();
    p.max_mana = read_save_s16();
    p.mana = read_save_s16();
    p.mana_frac = read_save_u16();
    p.max_level = read_save_s16();
    p.deepest_level = read_save_s16();
    p.recall_level = read_save_s16();
    // The highest level can never be below the present one: level 30 with a saved maximum of 28
    // gives a maximum of 30.
    if (p.max_level < p.level) p.max_level = p.level;
    // Only negative depths are replaced; a saved 0 stays 0.
    if (p.deepest_level < 0) p.deepest_level = 1;
    if (p.recall_level < 0) p.recall_level = 1;

    skip_save_bytes(8);
    p.social_class = read_save_s16();
    skip_save_bytes(4);
    // The timers lie in several groups with other fields between them, which is why they are read
    // through separate lists.
    static const int senses[] = {TIMED_BLIND, TIMED_PARALYZED, TIMED_CONFUSED};
    read_timers(senses, 3);
    p.food = read_save_s16();
    skip_save_bytes(4);
    p.energy = read_save_s16();
    static const int ailments[] = {TIMED_HASTE, TIMED_SLOW, TIMED_AFRAID, TIMED_CUT,
                                   TIMED_STUN,  TIMED_POISONED, TIMED_HALLUCINATING};
    read_timers(ailments, 7);
    static const int blessings[] = {TIMED_PROTECT_EVIL, TIMED_INVULNERABLE, TIMED_HERO,         TIMED_BERSERK,
                                    TIMED_SHIELD,       TIMED_BLESSED,      TIMED_SEE_INVISIBLE};
    read_timers(blessings, 7);
    p.recall_timer = read_save_s16();
    p.infravision = read_save_s16();
    p.timed_effects[TIMED_INFRAVISION] = read_save_s16();
    static const int resistances[] = {TIMED_RESIST_FIRE, TIMED_RESIST_COLD, TIMED_RESIST_ACID, TIMED_RESIST_ELEC,
                                      TIMED_RESIST_POISON};
    read_timers(resistances, 5);

    p.confusing_touch = read_save_u8();
    skip_save_bytes(3);
    p.search_mode = read_save_u8();
    skip_save_bytes(3);
    p.noise = read_save_s16();
    player_noise = read_save_s16();
    for (byte &level_setting : squelch_level) {
        const byte value = read_save_u8();
        // A value past the maximum means no squelching and is not lowered to the maximum, so a
        // damaged byte cannot hide objects.
        level_setting = value > SQUELCH_LEVEL_MAX ? SQUELCH_LEVEL_NONE : value;
    }
    read_save_string(greater_vault_name, SAVE_TEXT_SIZE);
    read_ego_memory();
    // The block exists only from 0.4.1 on. Reading it from an older file would take the ghost's
    // bytes for inscriptions.
    if (!is_savefile_before(0, 4, 1)) read_autoinscriptions();
    // The bones file made here is what load_player_ghost draws on when the level's monsters are
    // read, so this block has to come before the level block.
    read_save_ghost();
    theft_alarm = read_save_u8();
    player_trap_count = read_save_u8();
    skip_save_bytes(13);
    read_save_u32();
    random_artifact_seed = read_save_u32();
    skip_save_bytes(12);
    flavour_seed = read_save_u32();
    town_seed = read_save_u32();
    p.emergency_saved = read_save_u16();
    p.has_won = read_save_u16();
    p.score_exclusions = read_save_u16();
    p.dead = read_save_u8();
    level_feeling_state = read_save_u8();
    level_feeling_known = read_save_u8() != 0;
    game_turn = read_save_s32();
    // The fields after the level are not tested one by one; this test covers them all.
    return !save_read_ran_out();
}

// Accepts a table shorter than level_hp and leaves the entries past n as they were; a longer one
// is refused before any entry is written.
bool read_save_hit_points()
{
    const int n = read_save_u16();
    if (save_read_ran_out()) return false;
    if (n > SAVE_HP_TABLE_SIZE) return fail_with_note(format_to_scratch("ヒットポイント配列が大きすぎる(%u)！", n));
    for (int i = 0; i < n; i++) player->level_hp[i] = read_save_s16();
    return true;
}

bool read_save_spells()
{
    // The counts below and in read_save_hit_points are checked against the savefile's sizes but
    // index the player's arrays. This ties the two together at compile time.
    static_assert(PLAYER_SPELL_COUNT == SAVE_SPELL_COUNT && PLAYER_MAX_LEVEL == SAVE_HP_TABLE_SIZE,
                  "the savefile keeps every spell and every level's hit points");
    const int n = read_save_u16();
    if (save_read_ran_out()) return false;
    if (n > SAVE_SPELL_COUNT) return fail_with_note(format_to_scratch("Too many player spells (%d).", n));
    // The file holds all the state bytes first and then all the learning order, not pairs. With n
    // = 3, the fourth byte is the first entry of the order.
    for (int i = 0; i < n; i++) player->spell_state_bits[i] = read_save_u8();
    for (int i = 0; i < n; i++) player->spell_learn_order[i] = read_save_u8();
    return true;
}
