// Chests: the lock, the traps of the chest trap table, disarming them, and the objects
// made for the chest's level when it opens.
#include "player/chests.h"

#include <cstdlib>

#include "core/key_reader.h"
#include "core/message_line.h"
#include "core/message_log.h"
#include "core/random.h"
#include "magic/player_damage.h"
#include "magic/player_effects.h"
#include "monsters/summoning.h"
#include "objects/floor_piles.h"
#include "objects/object_creation.h"
#include "objects/object_kinds.h"
#include "objects/squelch.h"
#include "player/experience.h"
#include "player/floor_traps.h"
#include "player/grid_actions.h"
#include "player/grid_commands.h"
#include "player/player_state.h"
#include "player/timed_effects.h"
#include "records/option_table.h"
#include "world/world_state.h"

namespace {

constexpr int LEAST_CHANCE = 2;
constexpr int LARGE_CHEST_SVAL = 5;      // svals 5 and up are large chests
constexpr int RICH_CHEST_SVAL = 8;       // holds more still
constexpr int CREATION_TRIES = 100;      // a drop type that cannot be made at that level gives up

// Objects are handed around by index and looked up again here after traps and drops, so a pointer
// is not trusted across calls that can change the object list. An index out of range, an empty
// slot or an object that is no chest gives null, and the callers then do nothing more with it.
object_instance *chest_object(int chest)
{
    if (!object_list || chest <= 0 || chest >= object_high_mark) return nullptr;
    object_instance *object = &object_list[chest];
    return object->kind && object->tval == TVAL_CHEST ? object : nullptr;
}

void flush_on_failure()
{
    if (option_is_on(OPT_flush_failure)) discard_pending_keys();
}

// A chance of skill - pval in 100, never below 2.
bool beat_chest_level(int pval)
{
    // Skill 40 against pval 15 gives 25 in 100; skill 10 against pval 30 gives -20, which is
    // raised to 2, so a try can succeed at any level.
    int chance = compute_hands_on_skill() - pval;
    if (chance < LEAST_CHANCE) chance = LEAST_CHANCE;
    return pick_random_below(100) < chance;
}

void prick_with_needle(int stat)
{
    show_message("仕掛けられていた小さな針に刺されてしまった！");
    hurt_player(roll_dice(1, 4), "毒針");
    drain_stat_with_message(stat);
}

// How good the next object of a chest is, from a roll k of 1..100 and more.
void choose_quality(int k, bool *good, bool *great)
{
    *good = (k > 25 && k <= 50) || k > 80;
    *great = k > 50;
}

// Makes one object of the drop type contents. Gold gets a single try; other types get up to
// CREATION_TRIES, each from a cleared record so that nothing of a failed try remains. False means
// the chest yields one object less.
bool make_chest_object(object_instance *object, int contents, bool good, bool great)
{
    if (contents == CHEST_CONTENTS_GOLD) return create_gold_object(object);
    for (int tries = 0; tries < CREATION_TRIES; tries++) {
        clear_object_record(object);
        if (create_random_object(object, good, great, contents)) return true;
    }
    return false;
}

}  // namespace

int find_chest_at(int y, int x)
{
    if (!object_list || !check_grid_in_level(y, x)) return 0;
    for (int o = get_first_object_at_grid(y, x); o != 0; o = get_next_object_in_pile(o)) {
        if (object_list[o].tval == TVAL_CHEST) return o;
    }
    return 0;
}

// With several chests the last in row order wins. When the count is 0, *y and *x are left
// untouched, so callers must test the count first.
int count_adjacent_chests(int *y, int *x, bool trapped_only)
{
    if (!object_list) return 0;
    int count = 0;
    for (int gy = player->grid_y - 1; gy <= player->grid_y + 1; gy++) {
        for (int gx = player->grid_x - 1; gx <= player->grid_x + 1; gx++) {
            const int chest = find_chest_at(gy, gx);
            if (!chest) continue;
            const object_instance &object = object_list[chest];
            // The sign of pval is the chest's state: positive is locked and perhaps trapped,
            // negative is disarmed, 0 is empty. Its size is the chest's level.
            if (object.pval == 0) continue;
            if (trapped_only && (!test_object_known(&object) || object.pval < 0 || !get_chest_traps(object.pval))) {
                continue;
            }
            count++;
            *y = gy;
            *x = gx;
        }
    }
    return count;
}

// A disarmed chest has a negative pval and skips the lock. False covers both an opened chest and
// an index without a chest, so only a resisting lock asks for a repeat.
bool open_chest_at(int y, int x, int chest)
{
    object_instance *object = chest_object(chest);
    if (!object) return false;
    if (object->pval > 0) {
        if (!beat_chest_level(object->pval)) {
            flush_on_failure();
            show_message_of_type(MESSAGE_LOCKPICK_FAIL, 0, "鍵をはずせなかった。");
            return true;
        }
        show_message("鍵をはずした。");
        add_experience(1);
    }
    // The traps must go off before the contents drop: an explosion sets pval to 0, and
    // drop_chest_contents then finds nothing to scatter.
    spring_chest_trap(y, x, chest);
    drop_chest_contents(y, x, chest);
    object = chest_object(chest);
    if (object && object->pval == 0 && squelch_level[SQUELCH_ROW_OPENED_CHESTS] == SQUELCH_LEVEL_OPENED_CHESTS) {
        show_message("空になった箱を破壊した。");
        destroy_object_by_index(chest);
    }
    return false;
}

bool disarm_chest_at(int y, int x, int chest)
{
    object_instance *object = chest_object(chest);
    if (!object) return false;
    if (!test_object_known(object)) {
        show_message("トラップが見あたらない。");
        return false;
    }
    if (object->pval <= 0 || !get_chest_traps(object->pval)) {
        show_message("箱にはトラップが仕掛けられていない。");
        return false;
    }
    // Disarming uses the same roll as the lock, so a higher level makes both harder.
    if (beat_chest_level(object->pval)) {
        show_message("箱に仕掛けられていたトラップを解除した。");
        add_experience(object->pval);
        // Negating keeps the level for the contents: 20 becomes -20, which opens without a lock
        // roll, springs nothing, and still drops level 20 objects. The experience is given first,
        // while pval is positive.
        object->pval = static_cast<std::int16_t>(-object->pval);
        return false;
    }
    const int skill = compute_hands_on_skill();
    // A second roll of 1..skill must exceed 5 for a harmless failure: with skill 20 that is 15 in
    // 20. Skill 5 or less sets the trap off, and the first test also keeps a negative skill out of
    // the unsigned cast.
    if (skill > 5 && pick_random_below(static_cast<std::uint32_t>(skill)) + 1 > 5) {
        flush_on_failure();
        show_message("箱のトラップ解除に失敗した。");
        return true;
    }
    show_message("トラップを作動させてしまった！");
    spring_chest_trap(y, x, chest);
    return false;
}

void spring_chest_trap(int y, int x, int chest)
{
    object_instance *object = chest_object(chest);
    if (!object || object->pval < 1) return;
    // The traps are a set of bits, so one chest can set off several, in the order tested below.
    // pval stays as it is except after an explosion.
    const int traps = get_chest_traps(object->pval);
    if (traps & CHEST_TRAP_STRENGTH_NEEDLE) prick_with_needle(STAT_STR);
    if (traps & CHEST_TRAP_CONSTITUTION_NEEDLE) prick_with_needle(STAT_CON);
    if (traps & CHEST_TRAP_POISON_GAS) {
        show_message("突如吹き出した緑色のガスに包み込まれた！");
        if (!check_player_resists_poison()) {
            // The new time is what is left plus 11 to 30, so gas lengthens poisoning already under
            // way. Paralysis below works the same way.
            change_poison_timer(player->timed_effects[TIMED_POISONED] + 11 + pick_random_below(20));
        }
    }
    if (traps & CHEST_TRAP_PARALYSIS_GAS) {
        show_message("突如吹き出した黄色いガスに包み込まれた！");
        if (!player->ability_flags[ABILITY_FREE_ACT]) {
            change_paralysis_timer(player->timed_effects[TIMED_PARALYZED] + 11 + pick_random_below(20));
        }
    }
    if (traps & CHEST_TRAP_SUMMONING) {
        show_message("突如吹き出した煙に包み込まれた！");
        // Three to five monsters, summoned for the dungeon level and not for the chest's.
        const int count = 3 + pick_random_below(3);
        for (int i = 0; i < count; i++) summon_monster_near(y, x, player->dungeon_level, SUMMON_ANY);
    }
    if (traps & CHEST_TRAP_EXPLOSION) {
        show_message("突然、箱が爆発した！");
        show_message("箱の中の物はすべて粉々に砕け散った！");
        object = chest_object(chest);
        if (object) {
            // Emptied before the damage is dealt; the zero pval is what makes the later drop
            // return at once.
            object->pval = 0;
            object->extra_power_class = 0;
        }
        hurt_player(roll_dice(5, 8), "爆発する箱");
    }
}

void drop_chest_contents(int y, int x, int chest)
{
    object_instance *object = chest_object(chest);
    if (!object || object->pval == 0) return;
    const bool large = object->sval >= LARGE_CHEST_SVAL;
    // Small chests try for 3 to 5 objects and large ones for 5 to 7. The rich sval is also large,
    // so its extra 1 to 3 makes 6 to 10.
    int count = large ? 5 + pick_random_below(3) : 3 + pick_random_below(3);
    if (object->sval == RICH_CHEST_SVAL) count += 1 + pick_random_below(3);
    const int contents = object->extra_power_class;

    // Object creation reads the mode and object_level as shared state. Both are changed only for
    // the loop below, so a return added before they are set back would leave later objects made as
    // if for a chest.
    object_generation_mode = OBJECT_MODE_CHEST;
    const int level = std::abs(static_cast<int>(object->pval));
    object_level = static_cast<std::int16_t>(level < 1 ? 1 : level);
    const int bonus = large ? object_level / 4 : 0;
    // The range shrinks when level and bonus together pass 100. A large chest of level 40 has
    // bonus 10 and rolls 11 to 50; one of level 90 has bonus 22, range 78, and rolls 23 to 100.
    const int range = object_level + bonus > 100 ? 100 - bonus : object_level;

    for (int i = 0; i < count && contents > 0; i++) {
        bool good = false, great = false;
        choose_quality(pick_random_below(static_cast<std::uint32_t>(range)) + bonus + 1, &good, &great);
        object_instance made{};
        if (!make_chest_object(&made, contents, good, great)) continue;
        scatter_object_near(&made, -1, y, x);
    }

    // These are set to the dungeon's values, not to whatever the caller had before.
    object_level = player->dungeon_level;
    object_generation_mode = OBJECT_MODE_DUNGEON;
    object = chest_object(chest);
    if (!object) return;
    // Emptied last, since the level and drop type were needed above. A second opening then drops
    // nothing.
    object->pval = 0;
    object->extra_power_class = 0;
    mark_object_known(object);
}
