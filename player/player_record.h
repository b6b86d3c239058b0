// The player's records: the settings the player chose (player_settings_record) and
// the one character's changing state (player_record), with the bits of the four
// pending-work words that ask for recomputation, redraws and sub-window refreshes.
#pragma once

#include <cstdint>

#include "core/types.h"

struct player_settings_record {
    std::uint8_t option_bytes[256];           // one byte per option number
    std::uint32_t window_content_flags[8];    // what each sub-window shows
    std::uint8_t delay_setting;               // animation delay; msec = its square
    std::uint8_t low_hp_warning;              // tenths of maximum hit points, 0..9
    char full_name[32];                       // the character's name
    char base_name[32];                       // the name the savefile and dumps are made from
};

// Indexes of player_record::timed_effects.
enum timed_effect_number {
    TIMED_HASTE, TIMED_SLOW, TIMED_BLIND, TIMED_PARALYZED, TIMED_CONFUSED, TIMED_AFRAID,
    TIMED_HALLUCINATING, TIMED_POISONED, TIMED_CUT, TIMED_STUN, TIMED_PROTECT_EVIL,
    TIMED_INVULNERABLE, TIMED_HERO, TIMED_BERSERK, TIMED_SHIELD, TIMED_BLESSED,
    TIMED_SEE_INVISIBLE, TIMED_INFRAVISION, TIMED_RESIST_ACID, TIMED_RESIST_ELEC,
    TIMED_RESIST_FIRE, TIMED_RESIST_COLD, TIMED_RESIST_POISON, TIMED_COUNT
};

// Indexes of player_record::ability_flags (one byte each, 1 = the character has it).
enum ability_number {
    ABILITY_IM_ACID, ABILITY_IM_ELEC, ABILITY_IM_FIRE, ABILITY_IM_COLD, ABILITY_IM_POIS,
    ABILITY_RES_ACID, ABILITY_RES_ELEC, ABILITY_RES_FIRE, ABILITY_RES_COLD, ABILITY_RES_POIS,
    ABILITY_RES_FEAR, ABILITY_RES_LITE, ABILITY_RES_DARK, ABILITY_RES_BLIND, ABILITY_RES_CONFU,
    ABILITY_RES_SOUND, ABILITY_RES_SHARD, ABILITY_RES_NEXUS, ABILITY_RES_NETHR, ABILITY_RES_CHAOS,
    ABILITY_RES_DISEN, ABILITY_SUST_STR, ABILITY_SUST_INT, ABILITY_SUST_WIS, ABILITY_SUST_DEX,
    ABILITY_SUST_CON, ABILITY_SUST_CHR, ABILITY_SLOW_DIGEST, ABILITY_FEATHER, ABILITY_LITE,
    ABILITY_REGEN, ABILITY_TELEPATHY, ABILITY_SEE_INVIS, ABILITY_FREE_ACT, ABILITY_HOLD_LIFE,
    ABILITY_IMPACT, ABILITY_AGGRAVATE, ABILITY_TELEPORT, ABILITY_DRAIN_EXP, ABILITY_BLESSED,
    ABILITY_COUNT
};

constexpr int PLAYER_SPELL_COUNT = 65;      // spells of a class
constexpr int PLAYER_MAX_LEVEL = 50;
constexpr std::uint8_t SPELL_LEARNED = 0x1;
constexpr std::uint8_t SPELL_CAST_ONCE = 0x2;
constexpr std::uint8_t SPELL_FORGOTTEN = 0x4;
constexpr std::uint8_t SPELL_ORDER_FREE = 99;   // a free entry of spell_learn_order

constexpr std::uint16_t EXCLUDED_REVIVED = 0x1;   // score_exclusions bits
constexpr std::uint16_t EXCLUDED_WIZARD = 0x2;
constexpr std::uint16_t EXCLUDED_DEBUG = 0x8;

// Everything about the character that changes during play. Statistics are stored as
// 3..18, then 18 + xx for 18/xx (18/100 is 118). Character creation wipes it to zero.
struct player_record {
    std::int16_t grid_y, grid_x;               // the player's grid on the current level
    std::uint8_t sex_index;                    // 0 female, 1 male
    std::uint8_t race_index, class_index;
    std::uint8_t hit_die;                      // race hit die + class hit die
    std::uint8_t exp_percent;                  // experience needed per level, in percent
    std::int16_t age, height, weight, social_class;   // years, inches, pounds, 1..100
    std::uint16_t fame;                        // reputation with the guild and the stores
    std::int32_t gold;
    std::int16_t deepest_level;
    std::int16_t dungeon_level;                // 0 = town
    std::int16_t recall_level;                 // depth recall takes the player to
    std::int16_t max_level;                    // highest character level reached
    std::int16_t level;                        // 1..50
    std::int32_t max_experience, experience;   // 0..99,999,999; max never below current
    std::uint16_t experience_frac;
    std::int16_t max_hp, hp;
    std::uint16_t hp_frac;                     // zeroed when the maximum changes
    std::int16_t max_mana, mana;
    std::uint16_t mana_frac;
    std::int16_t stat_maximum[STAT_COUNT];     // restore target of each statistic
    std::int16_t stat_current[STAT_COUNT];     // present value, possibly drained
    std::int16_t timed_effects[TIMED_COUNT];   // 0..10000 each, 0 = inactive
    std::int16_t recall_timer;                 // turns until recall fires, 0 = none
    std::int16_t energy;                       // a turn is taken at 100 or more
    std::int16_t food;                         // 0..20000
    std::uint8_t confusing_touch;              // the next melee hit confuses
    std::uint8_t search_mode;
    std::int16_t noise;                        // base noise, 50..2000
    std::uint8_t spell_state_bits[PLAYER_SPELL_COUNT];    // SPELL_* bits
    std::uint8_t spell_learn_order[PLAYER_SPELL_COUNT];   // SPELL_ORDER_FREE marks a free entry
    std::int16_t level_hp[PLAYER_MAX_LEVEL];   // entry L-1: total of the rolls up to level L
    char death_cause[80];
    char history[250];
    std::uint16_t has_won;
    std::uint16_t emergency_saved;
    std::uint16_t score_exclusions;            // EXCLUDED_* bits; any bit: not scoring
    std::uint8_t dead;
    std::uint8_t wizard_mode;
    std::uint8_t game_active;                  // cleared to end the level loop for good
    std::uint8_t leaving_level;
    std::int16_t arrival_stair;                // staircase feature 80..83 for the next level, 0 none
    std::int16_t panel_row, panel_col;         // top-left grid of the map panel shown
    std::uint8_t level_height, level_width;    // size of the current level in grids
    std::int32_t pack_weight;                  // tenths of a pound
    std::int16_t pack_count;
    std::int16_t equipment_count;
    std::int16_t target_set;                   // 1 when a target is set
    std::int16_t target_monster;               // 0 for a grid target
    std::int16_t target_y, target_x;
    std::int16_t health_monster;               // whose health bar the side panel shows, 0 none
    std::int16_t recall_race;                  // shown in the monster recall sub-window
    std::int16_t recall_kind;                  // shown in the object recall sub-window
    std::int16_t energy_used;                  // 0 until an action completes
    std::int16_t rest_count;                   // -1 until HP and mana are full, -2 as needed
    std::int16_t run_steps;                    // 0 = not running
    std::int16_t run_direction, run_previous_direction;
    std::uint8_t run_in_open;
    std::uint8_t run_wall_right, run_wall_left;
    std::int16_t command_key;                  // the command being executed
    std::int16_t command_argument;             // its count or argument
    std::int16_t command_repeat;               // times the command still repeats
    std::int16_t command_direction;            // 0 none
    std::int16_t item_list_shown;
    std::int16_t item_list_mode;               // 1 equipment, 2 pack, 4 floor
    std::int16_t next_command_key;             // run as the next command (set by the item lists)
    std::int16_t learnable_spells;
    std::uint8_t armor_encumbered;
    std::uint8_t gloves_encumbered;
    std::uint8_t weapon_too_heavy;
    std::uint8_t bow_too_heavy;
    std::uint8_t weapon_unsuitable;
    std::int16_t light_radius;
    std::uint32_t pending_notice, pending_update, pending_redraw, pending_window;
    std::int16_t stat_in_use[STAT_COUNT];      // after equipment bonuses; indexes every table
    std::int16_t stat_top[STAT_COUNT];         // stat_maximum after equipment bonuses
    std::int16_t stat_bonus[STAT_COUNT];       // sum of the equipment bonuses
    std::int16_t stat_index[STAT_COUNT];       // row of the stat tables for stat_in_use
    std::uint8_t ability_flags[ABILITY_COUNT];
    std::int16_t shown_to_h, shown_to_d, shown_to_a, shown_ac;   // as the player knows them
    std::int16_t to_h, to_d, to_a, ac;
    std::int16_t infravision;                  // range in grids
    std::int16_t skill_disarm, skill_device, skill_save, skill_stealth, skill_search,
        search_frequency, skill_melee, skill_bows, skill_throw, skill_digging;
    std::int16_t blows;
    std::int16_t shots;
    std::uint8_t ammo_multiplier;
    std::uint8_t ammo_tval;                    // 16 shot, 17 arrow, 18 bolt, 0 none
    std::int16_t speed;                        // 0..199, 110 normal
    std::uint8_t exposure_score;               // computed once per turn
    std::int16_t guild_quest_level;            // depth of the active guild quest
};

// pending_notice: pack housekeeping.
constexpr std::uint32_t NOTICE_COMBINE_PACK = 0x00000001;
constexpr std::uint32_t NOTICE_SORT_PACK = 0x00000002;
constexpr std::uint32_t NOTICE_AUTOINSCRIBE = 0x00000004;

// pending_update: recomputation.
constexpr std::uint32_t UPDATE_BONUSES = 0x00000001;
constexpr std::uint32_t UPDATE_LIGHT_RADIUS = 0x00000002;
constexpr std::uint32_t UPDATE_MAX_HP = 0x00000010;
constexpr std::uint32_t UPDATE_MAX_MANA = 0x00000020;
constexpr std::uint32_t UPDATE_SPELLS = 0x00000040;
constexpr std::uint32_t UPDATE_FORGET_VIEW = 0x00010000;
constexpr std::uint32_t UPDATE_VIEW = 0x00020000;
constexpr std::uint32_t UPDATE_FLOW_MAP_0 = 0x00040000;
constexpr std::uint32_t UPDATE_FLOW_MAP_1 = 0x00080000;
constexpr std::uint32_t UPDATE_MONSTERS = 0x10000000;
constexpr std::uint32_t UPDATE_MONSTER_DISTANCES = 0x20000000;
constexpr std::uint32_t UPDATE_PANEL = 0x80000000;

// pending_redraw: fields of the side panel, the status line and the map.
constexpr std::uint32_t REDRAW_RACE_CLASS = 0x00000001;
constexpr std::uint32_t REDRAW_TITLE = 0x00000002;
constexpr std::uint32_t REDRAW_LEVEL = 0x00000004;
constexpr std::uint32_t REDRAW_EXPERIENCE = 0x00000008;
constexpr std::uint32_t REDRAW_STATS = 0x00000010;
constexpr std::uint32_t REDRAW_ARMOR = 0x00000020;
constexpr std::uint32_t REDRAW_HP = 0x00000040;
constexpr std::uint32_t REDRAW_MANA = 0x00000080;
constexpr std::uint32_t REDRAW_GOLD = 0x00000100;
constexpr std::uint32_t REDRAW_DEPTH = 0x00000200;
constexpr std::uint32_t REDRAW_EQUIPMENT_GLYPHS = 0x00000400;
constexpr std::uint32_t REDRAW_HEALTH = 0x00000800;
constexpr std::uint32_t REDRAW_CUT = 0x00001000;
constexpr std::uint32_t REDRAW_STUN = 0x00002000;
constexpr std::uint32_t REDRAW_HUNGER = 0x00004000;
constexpr std::uint32_t REDRAW_MONSTER_MANA = 0x00008000;
constexpr std::uint32_t REDRAW_BLIND = 0x00010000;
constexpr std::uint32_t REDRAW_CONFUSED = 0x00020000;
constexpr std::uint32_t REDRAW_AFRAID = 0x00040000;
constexpr std::uint32_t REDRAW_POISONED = 0x00080000;
constexpr std::uint32_t REDRAW_STATE = 0x00100000;
constexpr std::uint32_t REDRAW_SPEED = 0x00200000;
constexpr std::uint32_t REDRAW_STUDY = 0x00400000;
constexpr std::uint32_t REDRAW_TIMED_RESISTS = 0x00800000;
constexpr std::uint32_t REDRAW_STATUS_LINE = 0x01000000;
constexpr std::uint32_t REDRAW_SIDE_PANEL = 0x02000000;
constexpr std::uint32_t REDRAW_MAP = 0x08000000;

// pending_window: sub-window contents; the same bits as window_content_flags.
constexpr std::uint32_t WINDOW_PACK = 0x00000001;
constexpr std::uint32_t WINDOW_EQUIPMENT = 0x00000002;
constexpr std::uint32_t WINDOW_CHARACTER = 0x00000004;
constexpr std::uint32_t WINDOW_CHARACTER_FLAGS = 0x00000008;
constexpr std::uint32_t WINDOW_MESSAGES = 0x00000040;
constexpr std::uint32_t WINDOW_OVERVIEW = 0x00000080;
constexpr std::uint32_t WINDOW_MONSTER_RECALL = 0x00000100;
constexpr std::uint32_t WINDOW_OBJECT_RECALL = 0x00000200;
constexpr std::uint32_t WINDOW_MONSTER_LIST = 0x00000400;
