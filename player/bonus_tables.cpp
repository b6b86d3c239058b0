// The tables of the bonus computation: the flag bit behind each ability, and the
// launchers by sub-kind.
#include "player/bonuses.h"

namespace {
constexpr byte TR2 = 1, TR3 = 2;   // indexes of the flag words (TR1 is 0)
}  // namespace

const ability_flag_source ability_flag_sources[ABILITY_COUNT] = {
    {TR2, 0x00000800},   // IM_ACID
    {TR2, 0x00001000},   // IM_ELEC
    {TR2, 0x00002000},   // IM_FIRE
    {TR2, 0x00004000},   // IM_COLD
    {TR2, 0x00008000},   // IM_POIS
    {TR2, 0x00010000},   // RES_ACID
    {TR2, 0x00020000},   // RES_ELEC
    {TR2, 0x00040000},   // RES_FIRE
    {TR2, 0x00080000},   // RES_COLD
    {TR2, 0x00100000},   // RES_POIS
    {TR2, 0x00200000},   // RES_FEAR
    {TR2, 0x00400000},   // RES_LITE
    {TR2, 0x00800000},   // RES_DARK
    {TR2, 0x01000000},   // RES_BLIND
    {TR2, 0x02000000},   // RES_CONFU
    {TR2, 0x04000000},   // RES_SOUND
    {TR2, 0x08000000},   // RES_SHARD
    {TR2, 0x10000000},   // RES_NEXUS
    {TR2, 0x20000000},   // RES_NETHR
    {TR2, 0x40000000},   // RES_CHAOS
    {TR2, 0x80000000},   // RES_DISEN
    {TR2, 0x00000001},   // SUST_STR
    {TR2, 0x00000002},   // SUST_INT
    {TR2, 0x00000004},   // SUST_WIS
    {TR2, 0x00000008},   // SUST_DEX
    {TR2, 0x00000010},   // SUST_CON
    {TR2, 0x00000020},   // SUST_CHR
    {TR3, 0x00000001},   // SLOW_DIGEST
    {TR3, 0x00000002},   // FEATHER
    {TR3, 0x00000004},   // LITE
    {TR3, 0x00000008},   // REGEN
    {TR3, 0x00000010},   // TELEPATHY
    {TR3, 0x00000020},   // SEE_INVIS
    {TR3, 0x00000040},   // FREE_ACT
    {TR3, 0x00000080},   // HOLD_LIFE
    {TR3, 0x00001000},   // IMPACT
    {TR3, 0x00004000},   // AGGRAVATE
    {TR3, 0x00002000},   // TELEPORT
    {TR3, 0x00008000},   // DRAIN_EXP
    {TR3, 0x00400000},   // BLESSED
};

// Slings fire shots (16), bows arrows (17), crossbows bolts (18).
const launcher_kind launcher_kinds[LAUNCHER_KIND_COUNT] = {
    {2, 16, 2},    // sling
    {12, 17, 2},   // short bow
    {13, 17, 3},   // long bow
    {23, 18, 3},   // light crossbow
    {24, 18, 4},   // heavy crossbow
};
