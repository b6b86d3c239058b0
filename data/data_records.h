// The records that the data files fill, one struct per table, laid out exactly as the
// info block of their cache files stores them (little-endian, no padding). The caches
// are written field by field (data/cache_files.h), so these structs only fix sizes.
// Name and text fields are byte offsets into the file's name or text block (0 = empty).
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/types.h"
#include "data/flag_bits.h"

// The one record of "limits": the size of every other table.
struct limits_entry {
    std::uint32_t text_block_size;        // M:T, the text block of every data file
    std::uint32_t name_block_size;        // M:N, the name block of every data file
    std::uint16_t terrain_count;          // M:F
    std::uint16_t object_count;           // M:K
    std::uint16_t artifact_count;         // M:A a + b + c + 1
    std::uint16_t ego_item_count;         // M:E
    std::uint16_t monster_count;          // M:R
    std::uint16_t vault_count;            // M:V
    std::uint16_t p_race_count;           // M:P
    std::uint16_t p_hist_count;           // M:H
    std::uint16_t owners_per_store;       // M:B
    std::uint16_t p_class_count;          // M:C
    std::uint16_t quest_count;            // M:Q
    std::uint16_t flavor_count;           // M:L
    std::uint16_t object_list_size;       // M:O, the level's object list
    std::uint16_t monster_list_size;      // M:M, the level's monster list
    std::uint16_t bones_file_count;       // M:G, read-only bones files numbered from 128
    std::uint16_t first_normal_artifact;  // a: special artifacts are 0 .. a - 1
    std::uint16_t quest_artifact_index;   // a + b: the guild's vault-quest artifact
    std::uint16_t last_artifact_index;    // a + b + c: player-made ones follow a + b
};

struct terrain_entry {
    std::uint32_t name;
    std::uint32_t japanese_name;   // starts as the name
    std::uint32_t text;            // no line fills it
    byte mimic;                    // the feature it is shown as; starts as its own index
    byte spare[3];
    byte color;
    byte symbol;
    byte shown_color;              // run time (visual preferences)
    byte shown_symbol;
};

// Vault types the level generator builds.
constexpr byte VAULT_LESSER = 7;
constexpr byte VAULT_GREATER = 8;
constexpr byte VAULT_QUEST = 9;

struct vault_entry {
    std::uint32_t name;
    std::uint32_t picture;   // height rows of width bytes, joined without separator
    byte type;
    byte rating;
    byte height;
    byte width;
};

// Letters a-z are 0-25; 26 is the boundary of a word.
constexpr int TRIGRAM_LETTERS = 27;
constexpr int TRIGRAM_BOUNDARY = 26;

struct name_trigram_table {
    std::uint16_t counts[TRIGRAM_LETTERS][TRIGRAM_LETTERS][TRIGRAM_LETTERS];   // [before last][last][next]
    std::uint16_t totals[TRIGRAM_LETTERS][TRIGRAM_LETTERS];                    // [before last][last]
};

constexpr int SKILL_COUNT = 8;   // disarming, device, saving throw, stealth, searching, search frequency, melee, bows

struct p_race_entry {
    std::uint32_t name;
    std::uint32_t japanese_name;
    std::uint32_t text;
    std::int16_t stat_adjustments[STAT_COUNT];
    std::int16_t skills[SKILL_COUNT];
    byte hit_die;
    byte experience_factor;   // percent
    byte base_age;
    byte age_modifier;
    byte male_height_base;
    byte male_height_modifier;
    byte male_weight_base;
    byte male_weight_modifier;
    byte female_height_base;
    byte female_height_modifier;
    byte female_weight_base;
    byte female_weight_modifier;
    byte infravision;
    byte allowed_classes;      // bit n: class n may be chosen
    std::uint16_t history_chart;   // the first chart of the background history
    std::uint32_t flags[3];        // TR1, TR2, TR3
};

constexpr int CLASS_TITLE_COUNT = 10;
constexpr int CLASS_START_ITEM_COUNT = 4;
constexpr int CLASS_SPELL_COUNT = 65;
constexpr byte SPELL_NOT_AVAILABLE = 99;   // a spell level meaning the class never learns it

struct class_start_item {
    byte tval;
    byte sval;
    byte minimum;
    byte maximum;
};

struct class_spell_entry {
    byte level;   // SPELL_NOT_AVAILABLE: never
    byte mana;
    byte failure;
    byte experience;
};

struct p_class_entry {
    std::uint32_t name;
    std::uint32_t japanese_name;
    std::uint32_t titles[CLASS_TITLE_COUNT];   // text-block offsets, one per ten levels
    std::int16_t stat_adjustments[STAT_COUNT];
    std::int16_t skills[SKILL_COUNT];
    std::int16_t skill_gains[SKILL_COUNT];     // per ten levels
    std::int16_t hit_die;
    std::int16_t experience_factor;
    std::uint32_t flags;                       // CF
    std::int16_t max_blows;
    std::int16_t min_weapon_weight;
    std::int16_t blow_multiplier;
    std::int16_t spell_book;                   // tval 90 arcane, 91 divine, 0 none
    std::int16_t spell_stat;
    std::int16_t first_spell_level;
    std::int16_t spell_weight_limit;           // armour weight before mana suffers
    byte spare1[2];
    std::int32_t pseudo_id_base;
    std::int16_t pseudo_id_divisor;
    class_start_item start_items[CLASS_START_ITEM_COUNT];
    class_spell_entry spells[CLASS_SPELL_COUNT];
    byte spare2[2];
};

struct p_hist_entry {
    std::uint32_t text;
    byte roll;         // taken when a roll of 1..100 is at most this
    byte chart;
    byte next_chart;   // 0 ends the history
    byte bonus;        // social class + bonus - 50
};

// Stores of the town: six shops, the black market, the home, the guild.
constexpr int STORE_COUNT = 9;

struct shop_own_entry {
    std::uint32_t name;
    std::uint32_t japanese_name;
    std::int16_t max_cost;        // largest purchase
    byte max_inflation;
    byte min_inflation;
    byte haggle_percent;
    byte insult_max;              // insults tolerated
    byte owner_race;              // a p_race index: the row of the price adjustments
    byte spare;
};

// Quest types of the data file; the guild quest of slot 0 has its own kinds.
constexpr byte QUEST_FIXED = 1;
constexpr byte QUEST_FIXED_UNIQUE = 2;

struct quest_entry {
    std::uint32_t name;
    byte quest_kind;
    byte reward_level;    // run time (guild)
    byte theme;           // run time (guild)
    byte active_level;    // the quest's depth; 0 once done
    byte base_level;      // copy of the quest's depth
    byte spare;
    std::int16_t race;
    std::int16_t killed;  // run time
    std::int16_t needed;
    byte started;         // run time
    byte reserved[3];     // run time (guild)
};

constexpr byte FLAVOR_ANY_SVAL = 255;   // a flavour free for any kind of its tval

struct flavor_entry {
    std::uint32_t name;
    std::uint32_t japanese_name;
    std::uint32_t text;
    byte tval;
    byte sval;
    byte color;
    byte symbol;
    byte shown_color;    // run time (visual preferences)
    byte shown_symbol;
    byte spare[2];
};

// --- Records of the object, artifact, ego-item and monster files ---

constexpr int OBJECT_ALLOCATION_SLOTS = 4;

struct object_entry {
    std::uint32_t name;
    std::uint32_t japanese_name;
    std::uint32_t text;
    byte tval;
    byte sval;
    std::int16_t pval;
    std::int16_t to_h;
    std::int16_t to_d;
    std::int16_t to_a;
    std::int16_t ac;
    byte damage_dice;
    byte damage_sides;
    std::int16_t weight;   // tenths of a pound
    std::int32_t cost;
    std::uint32_t flags[3];   // TR1, TR2, TR3
    byte allocation_depth[OBJECT_ALLOCATION_SLOTS];
    byte allocation_chance[OBJECT_ALLOCATION_SLOTS];
    byte level;
    byte extra;
    byte color;
    byte symbol;
    byte shown_color;
    byte shown_symbol;
    std::uint16_t flavor;   // set at game start
    byte aware;             // run time
    byte tried;
    byte squelch;
    byte runtime_flags;
};

constexpr int ARTIFACT_NAME_SIZE = 30;

struct artifact_entry {
    char name[ARTIFACT_NAME_SIZE];            // inline, always terminated
    char japanese_name[ARTIFACT_NAME_SIZE];
    std::uint32_t text;
    byte tval;
    byte sval;
    std::int16_t pval;
    std::int16_t to_h;
    std::int16_t to_d;
    std::int16_t to_a;
    std::int16_t ac;
    byte damage_dice;
    byte damage_sides;
    std::int16_t weight;
    std::int32_t cost;
    std::uint32_t flags[3];
    byte level;
    byte rarity;
    byte created;        // run time
    byte saved_byte;     // run time, kept by the savefile
    byte activation;
    byte spare1;
    std::int16_t recharge_time;
    std::int16_t recharge_random;
    byte spare2[2];
};

constexpr int EGO_ITEM_RANGE_COUNT = 3;

struct ego_item_entry {
    std::uint32_t name;
    std::uint32_t japanese_name;
    std::uint32_t text;
    std::int32_t cost;
    std::uint32_t flags[3];
    byte level;
    byte rarity;
    byte rating;
    byte tval[EGO_ITEM_RANGE_COUNT];
    byte min_sval[EGO_ITEM_RANGE_COUNT];
    byte max_sval[EGO_ITEM_RANGE_COUNT];
    byte max_to_h;
    byte max_to_d;
    byte max_to_a;
    byte max_pval;
    byte extra;
    byte seen;      // run time
    byte squelch;   // run time
    byte spare;
};

constexpr int MONSTER_BLOW_COUNT = 4;
constexpr int MONSTER_FLAG_WORDS = 7;   // RF1 .. RF7

struct monster_blow {
    byte method;
    byte effect;
    byte dice;
    byte sides;
};

struct monster_entry {
    std::uint32_t name;
    std::uint32_t japanese_name;
    std::uint32_t text;
    byte hit_dice;
    byte hit_sides;
    std::int16_t ac;
    std::int16_t sleep;
    byte vision;
    byte speed;
    std::int32_t experience;
    byte unset1[2];
    byte spell_percent;
    byte max_mana;
    byte spell_power;
    byte unset2[3];
    std::uint32_t power;   // computed at start-up
    std::uint32_t flags[MONSTER_FLAG_WORDS];
    monster_blow blows[MONSTER_BLOW_COUNT];
    byte level;
    byte rarity;
    byte color;
    byte symbol;
    byte shown_color;
    byte shown_symbol;
    byte max_alive;   // run time
    byte alive;       // run time
};

// The sizes (and the offsets that need padding-free packing) that the cache fixes.
static_assert(sizeof(limits_entry) == 44, "limits record");
static_assert(sizeof(terrain_entry) == 20 && offsetof(terrain_entry, color) == 16, "terrain record");
static_assert(sizeof(vault_entry) == 12, "vault record");
static_assert(sizeof(name_trigram_table) == 40824 && offsetof(name_trigram_table, totals) == 39366, "trigrams");
static_assert(sizeof(p_race_entry) == 68 && offsetof(p_race_entry, hit_die) == 40 &&
              offsetof(p_race_entry, history_chart) == 54 && offsetof(p_race_entry, flags) == 56, "race record");
static_assert(sizeof(p_class_entry) == 400 && offsetof(p_class_entry, stat_adjustments) == 48 &&
              offsetof(p_class_entry, flags) == 96 && offsetof(p_class_entry, pseudo_id_base) == 116 &&
              offsetof(p_class_entry, start_items) == 122 && offsetof(p_class_entry, spells) == 138, "class record");
static_assert(sizeof(p_hist_entry) == 8, "history record");
static_assert(sizeof(shop_own_entry) == 16 && offsetof(shop_own_entry, owner_race) == 14, "owner record");
static_assert(sizeof(quest_entry) == 20 && offsetof(quest_entry, race) == 10 && offsetof(quest_entry, started) == 16,
              "quest record");
static_assert(sizeof(flavor_entry) == 20 && offsetof(flavor_entry, tval) == 12, "flavour record");
static_assert(sizeof(object_entry) == 64 && offsetof(object_entry, cost) == 28 && offsetof(object_entry, flavor) == 58,
              "object record");
static_assert(sizeof(artifact_entry) == 108 && offsetof(artifact_entry, text) == 60 &&
              offsetof(artifact_entry, cost) == 80 && offsetof(artifact_entry, recharge_time) == 102, "artifact record");
static_assert(sizeof(ego_item_entry) == 48 && offsetof(ego_item_entry, level) == 28 &&
              offsetof(ego_item_entry, max_to_h) == 40, "ego-item record");
static_assert(sizeof(monster_entry) == 88 && offsetof(monster_entry, experience) == 20 &&
              offsetof(monster_entry, flags) == 36 && offsetof(monster_entry, blows) == 64 &&
              offsetof(monster_entry, level) == 80, "monster record");
