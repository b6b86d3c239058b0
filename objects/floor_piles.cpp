// Floor piles: stacking, putting objects down, dropping them near a grid, what level
// generation makes straight onto the floor, and floor traps and doors.
#include "objects/floor_piles.h"

#include <algorithm>
#include <cstdint>

#include "core/key_reader.h"
#include "core/message_line.h"
#include "core/random.h"
#include "data/data_lookups.h"
#include "objects/guild_quests.h"
#include "objects/object_creation.h"
#include "objects/object_names.h"
#include "objects/random_artifacts.h"
#include "objects/squelch.h"
#include "player/player_state.h"
#include "records/option_table.h"
#include "world/generate.h"
#include "world/map_display.h"
#include "world/world_state.h"

namespace {

constexpr int SCATTER_RADIUS = 3;
// With a radius of 3 this trims the corners of the square: an offset of (3,1) gives 10 and is
// allowed, while (3,2) gives 13 and is skipped.
constexpr int SCATTER_DISTANCE_LIMIT = 10;   // dy^2 + dx^2
// Must stay well above the largest penalty scatter_object_near subtracts, since a best score still
// below zero there means that no grid was found.
constexpr int SCATTER_BASE_SCORE = 1000;
// Random steps an artifact takes looking for a free floor grid, then random grids of the
// whole level; after both, every grid is looked at in turn, so an artifact is only lost
// when no free floor grid is left anywhere.
constexpr int ARTIFACT_WALK_STEPS = 1000;
constexpr int ARTIFACT_RANDOM_GRIDS = 10000;
// Tries at making the object level generation asks for; a drop type with no kind at
// this depth then falls back to any kind, and after that nothing is placed.
constexpr int SPAWN_TRIES = 100;
constexpr int TRAP_DRAW_LIMIT = 1000;
constexpr int NAME_SIZE = 160;
constexpr int DEEPEST_TRAP_DOOR_DEPTH = 127;   // no trap door from here down
constexpr int FEAT_TRAP_DOOR = FEAT_TRAP_FIRST + 1;
constexpr int FEAT_THEMED_REFUSED_TRAP = FEAT_TRAP_FIRST + 5;

bool stacking_off() { return option_is_on(OPT_adult_no_stacking); }

// An artifact that never reached the floor may be made again.
void forget_artifact_made(const object_instance *object)
{
    // Clearing created lets the artifact be generated later; when the lookup finds no record there
    // is nothing to undo.
    if (artifact_entry *artifact = lookup_artifact(object->name1)) artifact->created = 0;
}

// Index 0 ends a pile, and object_high_mark is one past the highest index accepted, so pile walks
// stop on either.
bool is_object_index(int o) { return object_list && o > 0 && o < object_high_mark; }

// The objects of a pile, and whether one of them would take the object.
int count_pile(int y, int x, const object_instance *object, bool *stacks)
{
    int count = 0;
    *stacks = false;
    // At most object_high_mark steps are taken, so a chain that loops back on itself cannot hang
    // the walk.
    int guard = object_high_mark;
    for (int o = get_first_object_at_grid(y, x); is_object_index(o) && guard-- > 0; o = get_next_object_in_pile(o)) {
        count++;
        // The walk goes on after a match because the caller needs the full count too; with a null
        // object only the count is made.
        if (object && test_objects_stack(&object_list[o], object)) *stacks = true;
    }
    return count;
}

bool is_empty_floor(int y, int x)
{
    // The bounds test comes first because the map arrays are read with these coordinates.
    return check_grid_in_level(y, x) && level_map.feature[y][x] == FEAT_FLOOR && level_map.object_index[y][x] == 0;
}

void report_lost(const char *name, const char *wizard_reason)
{
    show_message_format("%sは消えた。", name);
    if (player->wizard_mode) show_message(wizard_reason);
}

// A free floor grid for an artifact that found no room near (y, x).
bool find_artifact_grid(int y, int x, int *found_y, int *found_x)
{
    int cy = y;
    int cx = x;
    for (int step = 0; step < ARTIFACT_WALK_STEPS; step++) {
        const int ny = cy + pick_random_below(3) - 1;
        const int nx = cx + pick_random_below(3) - 1;
        // A refused step still uses up one of the tries but leaves the walker in place, so after
        // its first move it only ever stands on floor.
        if (!check_grid_in_level(ny, nx) || level_map.feature[ny][nx] != FEAT_FLOOR) continue;
        cy = ny;
        cx = nx;
        // Occupied floor is walked across but not chosen, so the search can pass through a crowded
        // room to free floor beyond it.
        if (level_map.object_index[cy][cx] == 0) {
            *found_y = cy;
            *found_x = cx;
            return true;
        }
    }
    const int height = get_level_height();
    const int width = get_level_width();
    for (int i = 0; i < ARTIFACT_RANDOM_GRIDS; i++) {
        const int ry = pick_random_below(static_cast<std::uint32_t>(height));
        const int rx = pick_random_below(static_cast<std::uint32_t>(width));
        if (is_empty_floor(ry, rx)) {
            *found_y = ry;
            *found_x = rx;
            return true;
        }
    }
    // The random draws can miss the last free grid, so this row by row scan decides: false is
    // returned only when the level has no empty floor.
    for (int ry = 0; ry < height; ry++) {
        for (int rx = 0; rx < width; rx++) {
            if (is_empty_floor(ry, rx)) {
                *found_y = ry;
                *found_x = rx;
                return true;
            }
        }
    }
    return false;
}

// The object made for a grid is put there; an artifact that does not fit is forgotten.
void put_new_object(int y, int x, const object_instance *object)
{
    // A return of 0 is the sign of failure; any other value is the slot used, whether the object
    // was merged or newly placed.
    if (put_object_on_grid(y, x, object) == 0 && object->name1) forget_artifact_made(object);
}

}  // namespace

// --- stacking ---

bool test_same_object_powers(const object_instance *a, const object_instance *b)
{
    if (a->to_h != b->to_h || a->to_d != b->to_d || a->to_a != b->to_a) return false;
    if (a->name1 != b->name1 || a->name2 != b->name2) return false;
    // An extra power on either object refuses the match, even when both have the same one.
    if (a->extra_power_class || b->extra_power_class) return false;
    // Lights that are not artifacts may stack while their timeout runs, but only at equal values:
    // 500 with 500 passes, 500 with 499 does not. For everything else a timeout on either side
    // refuses. The earlier name1 test makes checking one object enough.
    if (a->tval == TVAL_LIGHT && !a->name1) {
        if (a->timeout != b->timeout) return false;
    } else if (a->timeout || b->timeout) {
        return false;
    }
    if (a->ac != b->ac || a->damage_dice != b->damage_dice || a->damage_sides != b->damage_sides) return false;
    return (a->ident & IDENT_PERFECT_BALANCE) == (b->ident & IDENT_PERFECT_BALANCE);
}

bool test_objects_stack(const object_instance *a, const object_instance *b)
{
    // Equal kinds are settled first, so the tval of one object can stand for both below.
    if (a->kind != b->kind) return false;
    const bool a_known = test_object_known(a);
    const bool b_known = test_object_known(b);

    // Ammunition stacks unknown, by its powers; other powered classes only once known.
    bool compare_powers = false;
    const int tval = a->tval;
    if (tval == TVAL_CHEST) {
        return false;
    } else if (tval == TVAL_STAFF || tval == TVAL_WAND) {
        // Charges are not compared: each staff or wand only has to be known or marked as known to
        // be empty, and merging adds the charges together.
        if (!(a_known || (a->ident & IDENT_KNOWN_EMPTY))) return false;
        if (!(b_known || (b->ident & IDENT_KNOWN_EMPTY))) return false;
    } else if (tval == TVAL_ROD || tval == TVAL_SCROLL || tval == TVAL_POTION || tval == TVAL_FOOD) {
        // Alike once of one kind.
    } else if (is_ammunition_tval(tval)) {
        compare_powers = true;
    } else {
        // Both must be known here; the powers are then compared only for the tvals that carry
        // them.
        if (!a_known || !b_known) return false;
        compare_powers = is_powered_tval(tval);
    }

    if (compare_powers) {
        // This matters for ammunition, which can get here unknown: known and unknown missiles stay
        // apart, so a stack does not give away the difference.
        if (a_known != b_known) return false;
        if (a->pval != b->pval || !test_same_object_powers(a, b)) return false;
    }

    if ((a->ident & IDENT_CURSED) != (b->ident & IDENT_CURSED)) return false;
    if ((a->ident & IDENT_BROKEN) != (b->ident & IDENT_BROKEN)) return false;

    // Differing inscriptions are accepted only with the option on and one side blank, so merging
    // never has to drop one of two texts.
    if (a->inscription != b->inscription) {
        if (!option_is_on(OPT_stack_force_notes)) return false;
        if (a->inscription && b->inscription) return false;
    }

    // The discount field holds either a price cut or, from OBJECT_FEELING_FIRST up, a feeling. Two
    // different feelings never mix. A feeling joins only an object whose field is 0, and only
    // under the notes option. Two differing price cuts need the costs option.
    if (a->discount != b->discount) {
        const bool a_feeling = a->discount >= OBJECT_FEELING_FIRST;
        const bool b_feeling = b->discount >= OBJECT_FEELING_FIRST;
        if (a_feeling && b_feeling) return false;
        if (a_feeling || b_feeling) {
            if (!option_is_on(OPT_stack_force_notes) || (a->discount && b->discount)) return false;
        } else if (!option_is_on(OPT_stack_force_costs)) {
            return false;
        }
    }

    // The combined count may reach STACK_NUMBER_LIMIT exactly but not pass it.
    return a->number + b->number < STACK_NUMBER_LIMIT + 1;
}

void merge_object_stacks(object_instance *dest, const object_instance *src)
{
    // Objects that passed test_objects_stack already fit the limit; the cap matters only for a
    // merge made without that test. The source is left unchanged, so disposing of it is up to the
    // caller.
    const int number = std::min(dest->number + src->number, STACK_NUMBER_LIMIT);
    dest->number = static_cast<byte>(number);
    if (test_object_known(src)) mark_object_known(dest);
    dest->ident |= src->ident & (IDENT_STORE_KNOWN | IDENT_FULLY_KNOWN);
    // The source's text replaces the old one; after test_objects_stack the two are either equal or
    // one of them is blank.
    if (src->inscription) dest->inscription = src->inscription;
    dest->discount = std::max(dest->discount, src->discount);
    // A rod stack's pval is rebuilt from the kind, not summed: three rods of a kind with pval 10
    // give 30. The timeouts are added, so recharging time already owed by either side is kept.
    // Both results are held within 16 bits.
    if (dest->tval == TVAL_ROD) {
        const object_entry *kind = lookup_object_kind(dest->kind);
        const int pval = number * (kind ? kind->pval : 0);
        dest->pval = static_cast<std::int16_t>(std::clamp(pval, static_cast<int>(INT16_MIN), static_cast<int>(INT16_MAX)));
        const int timeout = dest->timeout + src->timeout;
        dest->timeout = static_cast<std::int16_t>(std::min(timeout, static_cast<int>(INT16_MAX)));
    }
    // Charges are pooled: a wand with 5 merged into one with 7 gives 12.
    if (dest->tval == TVAL_WAND || dest->tval == TVAL_STAFF) {
        const int charges = dest->pval + src->pval;
        dest->pval = static_cast<std::int16_t>(std::min(charges, static_cast<int>(INT16_MAX)));
    }
}

// --- piles ---

int put_object_on_grid(int y, int x, const object_instance *object)
{
    if (!object_list || !check_grid_in_level(y, x)) return 0;

    int count = 0;
    int guard = object_high_mark;
    for (int o = get_first_object_at_grid(y, x); is_object_index(o) && guard-- > 0; o = get_next_object_in_pile(o)) {
        // Merging is tried before the pile limit is looked at, so a full pile still takes an
        // object that stacks. The caller gets the index of the existing stack and no new slot is
        // used.
        if (test_objects_stack(&object_list[o], object)) {
            merge_object_stacks(&object_list[o], object);
            return o;
        }
        count++;
    }
    // With stacking off, a single object that does not merge is enough to refuse the grid.
    if (count >= PILE_LIMIT || (stacking_off() && count > 0)) return 0;

    // The slot is claimed only after every refusal above, so a refused object does not use one up.
    const int slot = claim_object_slot();
    if (slot == 0) return 0;
    object_instance &placed = object_list[slot];
    // The position and link fields are set after the copy, which would otherwise overwrite them
    // with the source's values.
    copy_object_record(&placed, object);
    placed.y = static_cast<byte>(y);
    placed.x = static_cast<byte>(x);
    placed.held_by_monster = 0;
    // The new object takes the old head as its successor before becoming the head itself; in the
    // reverse order the rest of the pile would be lost.
    placed.next_in_pile = level_map.object_index[y][x];
    level_map.object_index[y][x] = static_cast<std::int16_t>(slot);

    // The pile order is settled first, so that memorizing and redrawing work from the final pile.
    move_squelched_to_pile_end(y, x);
    memorize_grid(y, x);
    redraw_grid(y, x);
    return slot;
}

void scatter_object_near(const object_instance *object, int break_chance, int y, int x)
{
    char name[NAME_SIZE];
    format_object_name(name, sizeof name, object, false, 0);
    const bool artifact = object->name1 != 0;

    // break_chance is a percentage: 35 breaks on rolls 0 to 34, and 0 or less never breaks.
    // Artifacts skip the roll.
    if (!artifact && pick_random_below(100) < break_chance) {
        report_lost(name, "破損(破損)");
        return;
    }

    int best_score = -1;
    int ties = 0;
    int by = 0;
    int bx = 0;
    for (int dy = -SCATTER_RADIUS; dy <= SCATTER_RADIUS; dy++) {
        for (int dx = -SCATTER_RADIUS; dx <= SCATTER_RADIUS; dx++) {
            const int d2 = dy * dy + dx * dx;
            if (d2 > SCATTER_DISTANCE_LIMIT) continue;
            const int ny = y + dy;
            const int nx = x + dx;
            // Requiring line of sight keeps objects from landing on the far side of a wall; the
            // starting grid is itself one of the candidates.
            if (!check_grid_in_interior(ny, nx) || !test_line_of_sight(y, x, ny, nx)) continue;
            if (level_map.feature[ny][nx] != FEAT_FLOOR) continue;

            bool stacks = false;
            int k = count_pile(ny, nx, object, &stacks);
            // From here k is the number of objects the pile would hold after the drop; joining an
            // existing stack adds none.
            if (!stacks) k++;
            if (k > PILE_LIMIT - 1 || (stacking_off() && k > 1)) continue;

            // Lower piles and nearer grids win, one more object costing as much as 5 of squared
            // distance. The starting grid when empty scores 1000 - 5 - 0 = 995, and an empty
            // neighbour beside it 994. If the starting grid holds one object that does not stack,
            // it scores 990 and the neighbour is taken.
            const int score = SCATTER_BASE_SCORE - 5 * k - d2;
            if (score < best_score) continue;
            if (score > best_score) {
                best_score = score;
                ties = 0;
            }
            // Every grid of the best score ends up chosen with the same chance.
            ties++;
            // The nth grid of equal score replaces the choice with chance 1/n. The first is always
            // taken, so by and bx are set whenever best_score is; with three ties each ends up
            // with 1/3.
            if (pick_random_below(static_cast<std::uint32_t>(ties)) != 0) continue;
            by = ny;
            bx = nx;
        }
    }

    // No grid nearby had room: ordinary objects are lost here, while an artifact gets the wider
    // search.
    if (best_score < 0) {
        if (!artifact) {
            report_lost(name, "破損(床上に隙間がない)");
            return;
        }
        if (!find_artifact_grid(y, x, &by, &bx)) {
            report_lost(name, "破損(アイテムが多すぎ)");
            forget_artifact_made(object);
            return;
        }
    }

    // Placement can still fail after a grid was found, for instance when no object slot is left,
    // so the artifact has to be released here as well.
    if (put_object_on_grid(by, bx, object) == 0) {
        report_lost(name, "破損(アイテムが多すぎ)");
        if (artifact) forget_artifact_made(object);
        return;
    }
    play_sound(SOUND_DROP);
    // A chance of 0 also silences this message, while the -1 passed by drop_great_objects_near
    // rules out breakage and still lets it show.
    if (break_chance != 0 && by == player->grid_y && bx == player->grid_x) {
        show_message("何かが足下に転がってきた。");
    }
}

void drop_great_objects_near(int y, int x, int count, bool great)
{
    for (int i = 0; i < count; i++) {
        object_instance object{};
        // A failed creation is not tried again, so fewer than count objects may drop.
        if (create_random_object(&object, true, great, 0)) scatter_object_near(&object, -1, y, x);
    }
}

// --- what level generation puts on the floor ---

void spawn_object_on_grid(int y, int x, bool good, bool great, int drop_type)
{
    if (!is_empty_floor(y, x)) return;
    object_instance object{};
    // The first pass asks for drop_type and the second for anything. A drop_type of 0 already
    // means anything, so it gets one pass of 100 tries instead of two.
    for (int pass = 0; pass < 2; pass++) {
        if (pass == 1 && drop_type == 0) break;
        const int asked = pass == 0 ? drop_type : 0;
        for (int attempt = 0; attempt < SPAWN_TRIES; attempt++) {
            // Each try starts from a cleared record, so nothing a failed one wrote carries over.
            clear_object_record(&object);
            if (create_random_object(&object, good, great, asked)) {
                put_new_object(y, x, &object);
                return;
            }
        }
    }
}

void spawn_gold_on_grid(int y, int x)
{
    if (!is_empty_floor(y, x)) return;
    object_instance object{};
    if (create_gold_object(&object)) put_new_object(y, x, &object);
}

void place_quest_artifact(int y, int x)
{
    if (!is_empty_floor(y, x)) return;
    object_instance object{};
    // Going through put_new_object means that an artifact that cannot be placed has its created
    // mark cleared.
    if (apply_quest_artifact(&object)) put_new_object(y, x, &object);
}

// --- traps and doors ---

void place_hidden_trap(int y, int x)
{
    if (!check_grid_in_level(y, x)) return;
    if (level_map.feature[y][x] != FEAT_FLOOR) return;
    if (level_map.object_index[y][x] != 0 || level_map.monster_index[y][x] != 0) return;
    // Only the hidden marker is stored; which trap it is gets drawn in reveal_hidden_trap, by the
    // depth and level feeling at that time.
    set_grid_feature(y, x, FEAT_HIDDEN_TRAP);
}

void reveal_hidden_trap(int y, int x)
{
    if (!check_grid_in_level(y, x) || level_map.feature[y][x] != FEAT_HIDDEN_TRAP) return;
    const int depth = player->dungeon_level;
    // Trap doors are ruled out on quest levels and from DEEPEST_TRAP_DOOR_DEPTH down.
    const bool no_trap_door = get_quest_type_at_level(depth) != 0 || depth >= DEEPEST_TRAP_DOOR_DEPTH;
    const bool themed = level_feeling_state >= THEMED_FEELING_FIRST;
    auto refused = [&](int feature) {
        return (feature == FEAT_TRAP_DOOR && no_trap_door) || (feature == FEAT_THEMED_REFUSED_TRAP && themed);
    };
    int feature = FEAT_TRAP_FIRST + pick_random_below(FEAT_TRAP_LAST - FEAT_TRAP_FIRST + 1);
    // Redrawing leaves the permitted traps equally likely; the limit ensures the loop ends even
    // after a long run of refused draws.
    for (int draw = 0; refused(feature) && draw < TRAP_DRAW_LIMIT; draw++) {
        feature = FEAT_TRAP_FIRST + pick_random_below(FEAT_TRAP_LAST - FEAT_TRAP_FIRST + 1);
    }
    // Only the trap door and one other trap are ever refused; the first trap never is.
    if (refused(feature)) feature = FEAT_TRAP_FIRST;
    set_grid_feature(y, x, feature);
}

// Unlike place_hidden_trap, this does not look at what the grid holds, so choosing a suitable grid
// is left to the caller.
void place_hidden_door(int y, int x) { set_grid_feature(y, x, FEAT_SECRET_DOOR); }

void place_shut_door(int y, int x)
{
    // Out of 400 rolls, 300 (75%) give the first closed door, 99 (24.75%) one of the next seven
    // features, and 1 (0.25%) one of the eight after those.
    const int roll = pick_random_below(400);
    if (roll < 300) {
        set_grid_feature(y, x, FEAT_CLOSED_DOOR_FIRST);
    } else if (roll < 399) {
        set_grid_feature(y, x, FEAT_CLOSED_DOOR_FIRST + 1 + pick_random_below(7));
    } else {
        set_grid_feature(y, x, FEAT_CLOSED_DOOR_FIRST + 8 + pick_random_below(8));
    }
}

void place_door_of_random_kind(int y, int x)
{
    // The shares are 30% open, 10% broken, 20% secret and 40% shut. As place_shut_door rolls
    // again, the first closed door comes up in 0.4 x 0.75 = 30% of all calls.
    const int roll = pick_random_below(1000);
    if (roll < 300) {
        set_grid_feature(y, x, FEAT_OPEN_DOOR);
    } else if (roll < 400) {
        set_grid_feature(y, x, FEAT_BROKEN_DOOR);
    } else if (roll < 600) {
        set_grid_feature(y, x, FEAT_SECRET_DOOR);
    } else {
        place_shut_door(y, x);
    }
}
