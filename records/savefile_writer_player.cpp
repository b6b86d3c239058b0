// The savefile writer's blocks of the character: the random generator, the options and
// sub-window flags, the player block with its timers, squelch settings, ego memory,
// autoinscriptions and the ghost of the level, the hit-point table and the spells.
#include "records/savefile_writer.h"

#include "core/core_state.h"
#include "data/data_state.h"
#include "monsters/player_ghosts.h"
#include "objects/squelch.h"
#include "player/player_state.h"
#include "records/bones_files.h"
#include "records/option_table.h"
#include "records/window_flags.h"
#include "world/generate.h"
#include "world/world_state.h"

namespace {

// Encodes the character and the settings as untagged fields in a fixed order, taken from global
// state and, for the ghost, from its bones file. write_save_contents calls the four public
// functions at separate points of the file. The helpers serve the player block, which calls them
// midway, so their bytes land between its own fields. Adding, dropping or widening a single call
// therefore shifts everything after it. Ego memory, autoinscriptions, hit points and spells put a
// count ahead of their entries.
constexpr int OPTION_WORDS = OPTION_COUNT / 32;

// Writes two bytes per timer in the order of the caller's list, so that list is the file's layout;
// count must not exceed its length.
void write_timers(const int *effects, int count)
{
    for (int i = 0; i < count; i++) write_save_s16(player->timed_effects[effects[i]]);
}

// The ghost of the level: its name as it is announced, and its sex, race and class as
// its bones file gives them (0 for what the file does not give).
void write_save_ghost()
{
    // The bones number doubles as the presence mark: when it is 0, this single byte is the whole
    // ghost block.
    write_save_u8(ghost_bone_number);
    if (ghost_bone_number == 0) return;
    write_save_string(ghost_name);
    // Zeroed before the read, so the three bytes below are defined even where the read fills
    // nothing in.
    bone_record bones{};
    read_bone_file(ghost_bone_number, &bones);
    write_save_u8(static_cast<byte>(bones.sex));
    write_save_u8(static_cast<byte>(bones.race));
    write_save_u8(static_cast<byte>(bones.player_class));
}

void write_save_ego_memory()
{
    // Without game_limits the count is 0 and ego_item_info is never touched.
    const int egos = game_limits ? game_limits->ego_item_count : 0;
    write_save_u16(static_cast<std::uint16_t>(egos));
    for (int i = 0; i < egos; i++) {
        const ego_item_entry &ego = ego_item_info[i];
        // Two flags share the byte: a kind both squelched and seen gives 0x3, one merely seen
        // gives 0x2.
        write_save_u8(static_cast<byte>((ego.squelch ? 0x1 : 0) | (ego.seen ? 0x2 : 0)));
    }
}

void write_save_autoinscriptions()
{
    const autoinscription_table_record &table = autoinscription_table;
    write_save_u16(table.count);
    for (int i = 0; i < table.count; i++) {
        write_save_s16(table.entries[i].kind);
        // The text itself is stored rather than its intern number, so the file does not depend on
        // how strings were numbered in this run.
        write_save_string(fetch_interned_string(table.entries[i].text));
    }
}

}  // namespace

void write_save_random_state()
{
    write_save_u16(0);
    write_save_u16(random_state.random_index);
    // No count precedes the words, so the length of random_words is itself part of the format.
    for (std::uint32_t word : random_state.random_words) write_save_u32(word);
}

void write_save_options()
{
    write_save_zeros(16);
    write_save_u8(player_settings.delay_setting);
    write_save_u8(player_settings.low_hp_warning);
    write_save_u16(0);

    std::uint32_t bits[OPTION_WORDS] = {}, masks[OPTION_WORDS] = {};
    for (int i = 0; i < OPTION_COUNT; i++) {
        if (!option_table[i].name) continue;
        // The mask marks which bits stand for a named option, which tells an option that is off
        // from a slot that has none. Option 37, for example, is bit 5 of word 1 in both arrays.
        masks[i / 32] |= 1u << (i % 32);
        if (player_settings.option_bytes[i]) bits[i / 32] |= 1u << (i % 32);
    }
    // The value words all go out before the first mask word; the two are not interleaved.
    for (std::uint32_t word : bits) write_save_u32(word);
    for (std::uint32_t word : masks) write_save_u32(word);

    std::uint32_t window_mask = 0;
    for (int j = 0; j < WINDOW_FLAG_COUNT; j++) {
        // Flags with a name set their bit: names at 0, 1 and 3 alone would give 0xB. The shift
        // needs WINDOW_FLAG_COUNT to be at most 32.
        if (window_flag_names[j]) window_mask |= 1u << j;
    }
    for (std::uint32_t flags : player_settings.window_content_flags) write_save_u32(flags);
    // Each terminal gets the same mask, since the set of named flags does not differ between
    // windows.
    for (int i = 0; i < WINDOW_TERMINAL_COUNT; i++) write_save_u32(window_mask);
}

void write_save_player()
{
    const player_record &p = *player;
    write_save_string(player_settings.full_name);
    write_save_string(p.death_cause);
    write_save_string(p.history);
    write_save_u8(p.race_index);
    write_save_u8(p.class_index);
    write_save_u8(p.sex_index);
    write_save_u8(0);
    write_save_u8(p.hit_die);
    write_save_u8(p.exp_percent);
    write_save_s16(p.age);
    write_save_s16(p.height);
    write_save_s16(p.weight);
    for (std::int16_t value : p.stat_maximum) write_save_s16(value);
    for (std::int16_t value : p.stat_current) write_save_s16(value);
    write_save_zeros(24);
    write_save_u16(p.fame);
    write_save_s32(p.gold);
    write_save_s32(p.max_experience);
    write_save_s32(p.experience);
    write_save_u16(p.experience_frac);
    write_save_s16(p.level);
    write_save_s16(p.max_hp);
    write_save_s16(p.hp);
    write_save_u16(p.hp_frac);
    write_save_s16(p.max_mana);
    write_save_s16(p.mana);
    write_save_u16(p.mana_frac);
    write_save_s16(p.max_level);
    write_save_s16(p.deepest_level);
    write_save_s16(p.recall_level);
    write_save_zeros(8);
    write_save_s16(p.social_class);
    write_save_zeros(4);

    // Each timer group names its effects one by one, so renumbering the TIMED_ constants leaves
    // the file unchanged, while reordering a list here does not.
    static const int senses[] = {TIMED_BLIND, TIMED_PARALYZED, TIMED_CONFUSED};
    write_timers(senses, 3);
    write_save_s16(p.food);
    write_save_zeros(4);
    write_save_s16(p.energy);
    static const int ailments[] = {TIMED_HASTE, TIMED_SLOW, TIMED_AFRAID, TIMED_CUT,
                                   TIMED_STUN,  TIMED_POISONED, TIMED_HALLUCINATING};
    write_timers(ailments, 7);
    static const int blessings[] = {TIMED_PROTECT_EVIL, TIMED_INVULNERABLE, TIMED_HERO,         TIMED_BERSERK,
                                    TIMED_SHIELD,       TIMED_BLESSED,      TIMED_SEE_INVISIBLE};
    write_timers(blessings, 7);
    write_save_s16(p.recall_timer);
    write_save_s16(p.infravision);
    // This timer is written by itself because its place is right after the infravision field,
    // outside the groups.
    write_save_s16(p.timed_effects[TIMED_INFRAVISION]);
    static const int resistances[] = {TIMED_RESIST_FIRE, TIMED_RESIST_COLD, TIMED_RESIST_ACID, TIMED_RESIST_ELEC,
                                      TIMED_RESIST_POISON};
    write_timers(resistances, 5);

    write_save_u8(p.confusing_touch);
    write_save_zeros(3);
    write_save_u8(p.search_mode);
    write_save_zeros(3);
    write_save_s16(p.noise);
    write_save_s16(player_noise);
    // Written without a count, so a change in the size of squelch_level moves every later field.
    for (byte level : squelch_level) write_save_u8(level);
    write_save_string(greater_vault_name);
    write_save_ego_memory();
    write_save_autoinscriptions();
    write_save_ghost();
    write_save_u8(theft_alarm);
    write_save_u8(player_trap_count);
    write_save_zeros(13);
    write_save_u32(SAVE_PLAYER_CONSTANT);
    write_save_u32(random_artifact_seed);
    write_save_zeros(12);
    write_save_u32(flavour_seed);
    write_save_u32(town_seed);
    write_save_u16(p.emergency_saved);
    write_save_u16(p.has_won);
    write_save_u16(p.score_exclusions);
    // write_save_contents leaves out the dungeon block when this is set, so the byte also tells
    // whether a level follows the stores.
    write_save_u8(p.dead);
    write_save_u8(level_feeling_state);
    write_save_u8(level_feeling_known ? 1 : 0);
    write_save_s32(game_turn);
}

void write_save_hit_points_and_spells()
{
    // The count is the constant, but the loop walks the whole array: level_hp must hold exactly
    // SAVE_HP_TABLE_SIZE entries or the count would not match the data.
    write_save_u16(SAVE_HP_TABLE_SIZE);
    for (std::int16_t value : player->level_hp) write_save_s16(value);
    write_save_u16(SAVE_SPELL_COUNT);
    // One count stands ahead of both arrays, and all the state bits precede the first byte of the
    // learning order.
    for (byte bits : player->spell_state_bits) write_save_u8(bits);
    for (byte order : player->spell_learn_order) write_save_u8(order);
}
