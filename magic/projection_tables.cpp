// The damage type table (the colour of each type's pictures and what a blind player is
// told when one hits them) and the words of time's theft of a statistic.
#include "magic/projection.h"
#include "magic/projection_player.h"

namespace {

constexpr const char *SOMETHING = "何かで攻撃された！";
constexpr const char *SHARP = "何か鋭いもので攻撃された！";
constexpr const char *STRANGE = "何か奇妙なもので攻撃された！";

}  // namespace

const damage_type_entry damage_type_table[DAMAGE_TYPE_COUNT] = {
    {1, nullptr},                              // 0 unused
    {1, nullptr},                              // 1 unused
    {1, SHARP},                                // 2 arrow
    {10, SOMETHING},                           // 3 magic missile
    {8, SOMETHING},                            // 4 mana
    {8, "聖なる力で攻撃された！"},             // 5 holy orb
    {3, nullptr},                              // 6 weak light
    {8, nullptr},                              // 7 weak darkness
    {2, SOMETHING},                            // 8 water
    {4, SOMETHING},                            // 9 plasma
    {4, SOMETHING},                            // 10 meteor
    {1, SHARP},                                // 11 ice
    {9, STRANGE},                              // 12 gravity
    {9, STRANGE},                              // 13 inertia
    {7, SOMETHING},                            // 14 force
    {14, STRANGE},                             // 15 time
    {2, "酸で攻撃された！"},                   // 16 acid
    {6, "電撃で攻撃された！"},                 // 17 lightning
    {4, "火炎で攻撃された！"},                 // 18 fire
    {1, "冷気で攻撃された！"},                 // 19 cold
    {5, "毒で攻撃された！"},                   // 20 poison
    {1, nullptr},                              // 21 unused
    {3, SOMETHING},                            // 22 light
    {8, SOMETHING},                            // 23 darkness
    {1, nullptr},                              // 24 unused
    {15, SOMETHING},                           // 25 confusion
    {11, SOMETHING},                           // 26 sound
    {7, SHARP},                                // 27 shards
    {12, STRANGE},                             // 28 nexus
    {13, STRANGE},                             // 29 nether
    {10, STRANGE},                             // 30 chaos
    {10, STRANGE},                             // 31 disenchantment
    {1, nullptr},                              // 32 unused
    {1, nullptr},                              // 33 stone to mud
    {1, nullptr},                              // 34 door destruction
    {1, nullptr},                              // 35 disarming
    {1, nullptr},                              // 36 unused
    {1, nullptr},                              // 37 door creation
    {1, nullptr},                              // 38 trap creation
    {1, nullptr},                              // 39 unused
    {1, nullptr},                              // 40 unused
    {1, nullptr},                              // 41 send undead away
    {1, nullptr},                              // 42 send evil away
    {1, nullptr},                              // 43 send monsters away
    {1, nullptr},                              // 44 scare undead
    {1, nullptr},                              // 45 scare evil
    {1, nullptr},                              // 46 scare monsters
    {1, nullptr},                              // 47 smite undead
    {1, nullptr},                              // 48 smite evil
    {1, nullptr},                              // 49 smite monsters
    {1, nullptr},                              // 50 alert monsters to theft
    {1, nullptr},                              // 51 clone monster
    {1, nullptr},                              // 52 polymorph monster
    {1, nullptr},                              // 53 heal monster
    {1, nullptr},                              // 54 haste monster
    {1, nullptr},                              // 55 slow monster
    {1, nullptr},                              // 56 confuse monster
    {1, nullptr},                              // 57 sleep monster
    {1, nullptr},                              // 58 drain life
    {1, "周囲に胞子が充満するのを感じた..."},  // 59 spores
    {1, nullptr},                              // 60 identify
};

const char *const time_stat_adjective_table[6] = {"強く", "聡明で", "賢明で", "器用で", "健康で", "美しく"};
