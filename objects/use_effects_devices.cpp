// The device roll every magical device is used with; aiming wands and zapping rods: the
// direction, the turn, the roll, a wand's charges and a rod stack's charging, then the
// row of objects/use_effect_device_tables.cpp.
#include <algorithm>
#include <cstdint>

#include "core/key_reader.h"
#include "core/message_line.h"
#include "core/random.h"
#include "data/data_lookups.h"
#include "objects/inventory.h"
#include "objects/use_effect_steps.h"
#include "objects/use_effects.h"
#include "player/player_state.h"
#include "player/targeting.h"
#include "player/timed_effects.h"
#include "records/option_table.h"

namespace {

constexpr int USE_ENERGY = 100;
constexpr int DEVICE_LEVEL_LIMIT = 50;   // deeper devices are no harder to use
constexpr int DEVICE_LEAST_CHANCE = 3;
constexpr int SOUND_ZAP = 12;

// Rods that act around the player and need no aim once the player knows the kind.
constexpr int ROD_FIRST_AIMED_SVAL = 12;
constexpr int ROD_FULLY_IDENTIFY_SVAL = 28;
constexpr int ROD_IDENTIFY_AROUND_SVAL = 29;

bool rod_needs_aim(const object_instance *rod, const object_entry *kind)
{
    if (!kind || !kind->aware) return true;
    return rod->sval >= ROD_FIRST_AIMED_SVAL && rod->sval != ROD_FULLY_IDENTIFY_SVAL &&
           rod->sval != ROD_IDENTIFY_AROUND_SVAL;
}

// The wand's row: the wand of wonder and the dragon's breath each pick one of theirs,
// without the wand itself ever changing.
int pick_wand_row(const object_instance *wand)
{
    if (wand->sval == WAND_WONDER_SVAL) return pick_random_below(WAND_WONDER_CHOICES);
    if (wand->sval == WAND_BREATH_SVAL) return WAND_BREATH_FIRST_ROW + pick_random_below(WAND_BREATH_CHOICES);
    return wand->sval;
}

}  // namespace

int get_device_level(const object_instance *object)
{
    if (object->name1) {
        if (const artifact_entry *artifact = lookup_artifact(object->name1)) return artifact->level;
    }
    const object_entry *kind = lookup_object_kind(object->kind);
    return kind ? kind->level : 0;
}

bool pass_device_roll(int level)
{
    int chance = player->skill_device;
    if (player->timed_effects[TIMED_CONFUSED]) chance /= 2;
    chance -= std::min(level, DEVICE_LEVEL_LIMIT);
    // However hard the device, there is always a small chance of a fair try.
    if (chance < DEVICE_LEAST_CHANCE &&
        pick_random_below(static_cast<std::uint32_t>(DEVICE_LEAST_CHANCE + 1 - chance)) == 0)
        chance = DEVICE_LEAST_CHANCE;
    if (chance < DEVICE_LEAST_CHANCE) return false;
    return pick_random_below(static_cast<std::uint32_t>(chance)) + 1 >= DEVICE_LEAST_CHANCE;
}

void flush_after_failed_use()
{
    if (option_is_on(OPT_flush_failure)) discard_pending_keys();
}

bool use_wand(object_instance *wand, bool *noticed)
{
    *noticed = false;
    int direction = 0;
    if (!prompt_aim_direction(&direction)) return false;
    player->energy_used = USE_ENERGY;
    if (!pass_device_roll(get_device_level(wand))) {
        flush_after_failed_use();
        show_message("魔法棒をうまく使えなかった。");
        return false;
    }
    if (wand->pval <= 0) {
        flush_after_failed_use();
        show_message("この魔法棒にはもう魔力が残っていない。");
        wand->ident |= IDENT_KNOWN_EMPTY;
        player->pending_notice |= NOTICE_COMBINE_PACK | NOTICE_SORT_PACK;
        player->pending_window |= WINDOW_PACK;
        return false;
    }
    play_sound(SOUND_ZAP);
    *noticed = run_effect_row(find_effect_row(wand_effects, pick_wand_row(wand)), direction, nullptr).noticed;
    return true;
}

bool use_rod(object_instance *rod, bool *noticed)
{
    *noticed = false;
    const object_entry *kind = lookup_object_kind(rod->kind);
    int direction = 0;
    if (rod_needs_aim(rod, kind) && !prompt_aim_direction(&direction)) return false;
    player->energy_used = USE_ENERGY;
    if (!pass_device_roll(get_device_level(rod))) {
        flush_after_failed_use();
        show_message("ロッドをうまく使えなかった。");
        return false;
    }
    // pval is the stack's whole recharge time: one rod is charged while the time still to
    // run leaves a rod's worth of it.
    const int recharge_time = kind ? kind->pval : 0;
    if (rod->pval - recharge_time < rod->timeout) {
        show_message("このロッドはまだ魔力を充填している最中だ。");
        return false;
    }
    play_sound(SOUND_ZAP);
    int slot = 0;
    const bool carried = find_object_slot(rod, &slot);
    if (carried) follow_pack_slot(slot);
    const effect_outcome outcome = run_effect_row(find_effect_row(rod_effects, rod->sval), direction, nullptr);
    *noticed = outcome.noticed;
    if (outcome.cancelled) return true;
    // The effect may have moved the rod within the pack.
    object_instance *zapped = rod;
    if (carried) zapped = find_followed_slot(&slot) ? get_selected_object(slot) : nullptr;
    if (zapped) zapped->timeout = static_cast<std::int16_t>(std::min(zapped->timeout + recharge_time, static_cast<int>(INT16_MAX)));
    return true;
}
