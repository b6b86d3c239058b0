// One monster of the current level: its record in the monster list and the bits of its
// state word (what the player perceives of it, how it was alerted, what hit it). The
// record is plain data, cleared by zeroing it; its carried objects live in the object
// list, chained from first_object.
#pragma once

#include <cstdint>

#include "core/types.h"

struct monster_instance {
    std::int16_t race;                 // monster_entry index; 0 marks a free slot
    byte y, x;                         // grid position
    std::int16_t hp, max_hp;
    std::int16_t sleep;                // 0 = awake
    byte speed;                        // 110 normal: race speed, varied, +10 hasted, -10 slowed
    byte energy;                       // a turn costs 100
    byte stun, confusion, fear;        // timed states, 0 none
    byte unused;
    std::int16_t slow_timer, haste_timer;   // turns left
    byte distance;                     // larger axis difference plus half the smaller, capped at 255
    std::uint32_t state;               // MONSTER_STATE_* bits
    byte visible;                      // 1 while the player perceives it in any way
    std::int16_t first_object;         // first carried object, 0 none
    std::uint32_t learned_defences;    // what it believes of the player's resistances
    byte target_y, target_x;           // the grid it heads for; both 0: none
    byte min_range;                    // 0 recompute; KEEP_AWAY_RANGE and above keep away; 100 panic
    byte best_range;                   // where it prefers to fight
    byte mana;                         // at most the race's maximum mana
    std::int16_t mimic_kind;           // 0 not disguised; 1 disguised by its own glyph; else an object kind
};

// A min_range of this or more keeps the monster away from the player.
constexpr int KEEP_AWAY_RANGE = 25;

// monster_state_flags
constexpr std::uint32_t MONSTER_STATE_IN_VIEW = 0x1;                // seen by the player's eyes this update
constexpr std::uint32_t MONSTER_STATE_DETECTED = 0x4;               // shown by detection: no lore is learnt
constexpr std::uint32_t MONSTER_STATE_ACTIVE = 0x8;                 // hunting the player
constexpr std::uint32_t MONSTER_STATE_TOWN_WANDERER = 0x20;         // a harmless town dweller on its rounds
constexpr std::uint32_t MONSTER_STATE_DETECTED_NOW = 0x40;          // detected during this turn
constexpr std::uint32_t MONSTER_STATE_SHOWN_BY_DETECTION = 0x80;    // shown until the player's next turn
constexpr std::uint32_t MONSTER_STATE_ON_GUARD = 0x100;             // theft alarm
constexpr std::uint32_t MONSTER_STATE_QUEST_ROOM = 0x800;           // placed in a quest room
constexpr std::uint32_t MONSTER_STATE_SPEED_VARIES_LOW = 0x1000;    // speed varied around the race's
constexpr std::uint32_t MONSTER_STATE_SPEED_VARIES_HIGH = 0x2000;
constexpr std::uint32_t MONSTER_STATE_SURE_SPELL = 0x4000;          // the next spell roll succeeds
constexpr std::uint32_t MONSTER_STATE_ALERTED = 0x8000;
constexpr std::uint32_t MONSTER_STATE_ALERTED_HARD = 0x10000;       // casts more often, forgets its target
constexpr std::uint32_t MONSTER_STATE_HIT_BY_MISSILE = 0x20000;     // until its next turn
constexpr std::uint32_t MONSTER_STATE_HIT_IN_MELEE = 0x40000;       // until its next turn

// learned_defences: what a monster believes of the player's defences.
constexpr std::uint32_t DEFENCE_TEMP_ACID = 0x1;        // temporary resistances
constexpr std::uint32_t DEFENCE_TEMP_ELEC = 0x2;
constexpr std::uint32_t DEFENCE_TEMP_FIRE = 0x4;
constexpr std::uint32_t DEFENCE_TEMP_COLD = 0x8;
constexpr std::uint32_t DEFENCE_TEMP_POIS = 0x10;
constexpr std::uint32_t DEFENCE_SAVE_74 = 0x80;         // saving throw above 74
constexpr std::uint32_t DEFENCE_SAVE_100 = 0x100;       // saving throw of 100 or more
constexpr std::uint32_t DEFENCE_FREE_ACT = 0x200;
constexpr std::uint32_t DEFENCE_NO_MANA = 0x400;        // no mana at all
constexpr std::uint32_t DEFENCE_IM_ACID = 0x800;        // immunities
constexpr std::uint32_t DEFENCE_IM_ELEC = 0x1000;
constexpr std::uint32_t DEFENCE_IM_FIRE = 0x2000;
constexpr std::uint32_t DEFENCE_IM_COLD = 0x4000;
constexpr std::uint32_t DEFENCE_IM_POIS = 0x8000;
constexpr std::uint32_t DEFENCE_RES_ACID = 0x10000;     // the sixteen resistances
constexpr std::uint32_t DEFENCE_RES_ELEC = 0x20000;
constexpr std::uint32_t DEFENCE_RES_FIRE = 0x40000;
constexpr std::uint32_t DEFENCE_RES_COLD = 0x80000;
constexpr std::uint32_t DEFENCE_RES_POIS = 0x100000;
constexpr std::uint32_t DEFENCE_RES_FEAR = 0x200000;
constexpr std::uint32_t DEFENCE_RES_LITE = 0x400000;
constexpr std::uint32_t DEFENCE_RES_DARK = 0x800000;
constexpr std::uint32_t DEFENCE_RES_BLIND = 0x1000000;
constexpr std::uint32_t DEFENCE_RES_CONFU = 0x2000000;
constexpr std::uint32_t DEFENCE_RES_SOUND = 0x4000000;
constexpr std::uint32_t DEFENCE_RES_SHARD = 0x8000000;
constexpr std::uint32_t DEFENCE_RES_NEXUS = 0x10000000;
constexpr std::uint32_t DEFENCE_RES_NETHR = 0x20000000;
constexpr std::uint32_t DEFENCE_RES_CHAOS = 0x40000000;
constexpr std::uint32_t DEFENCE_RES_DISEN = 0x80000000;
