// What a projection does to the terrain of a grid (light and darkness, melting walls,
// doors and traps removed, unlocked or made) and to the objects lying there (burnt,
// melted, shattered, blessed away, chests disarmed, objects identified).
#include <cstdint>

#include "core/message_line.h"
#include "core/random.h"
#include "data/data_lookups.h"
#include "data/flag_bits.h"
#include "magic/item_spells.h"
#include "magic/player_damage.h"
#include "magic/projection.h"
#include "objects/floor_piles.h"
#include "objects/object_flags.h"
#include "objects/object_kinds.h"
#include "objects/object_names.h"
#include "player/player_state.h"
#include "world/generate_classic.h"
#include "world/map_display.h"
#include "world/world_state.h"

namespace {

// Applies one projection to a single grid, in two independent passes. The terrain pass picks one
// handler by damage type; the handler edits the feature or the light bits, queues in
// player->pending_update what must be recomputed, and reports whether the player noticed. The
// object pass walks the pile on the grid, judges one blow per object, then lets artifacts and
// ignore flags cancel it before anything is destroyed. Both passes check the level bounds on
// entry, and the helpers index the level map without checking again.
constexpr int OBJECT_NAME_SIZE = 160;

// Recomputations a change of light, or a door that appears or vanishes, asks for.
constexpr std::uint32_t LIGHT_UPDATES = UPDATE_FORGET_VIEW | UPDATE_VIEW | UPDATE_MONSTERS;
constexpr std::uint32_t WALL_UPDATES = UPDATE_VIEW | UPDATE_FLOW_MAP_0 | UPDATE_FLOW_MAP_1 | UPDATE_MONSTERS;
// Unlike WALL_UPDATES this leaves flow map 0 alone; a door that appears or vanishes asks only for
// flow map 1.
constexpr std::uint32_t DOOR_UPDATES = UPDATE_VIEW | UPDATE_FLOW_MAP_1 | UPDATE_MONSTERS;

// No bounds check here: project_on_grid has already refused grids outside the level.
bool has_info(int y, int x, std::uint16_t bit) { return (level_map.grid_info[y][x] & bit) != 0; }

// Hidden traps count too, so destroying and disarming also work on traps the player has not found.
bool is_trap_feature(int feature)
{
    return feature == FEAT_HIDDEN_TRAP || is_visible_trap_feature(feature);
}

// The grid is forgotten first, so the map learns the new floor only when it is seen.
void turn_to_floor(int y, int x)
{
    level_map.grid_info[y][x] &= static_cast<std::uint16_t>(~GRID_REMEMBERED);
    set_grid_feature(y, x, FEAT_FLOOR);
}

// The grid glows whether or not anyone sees it. The view is recomputed only for a grid in view,
// and a blind player still gets that recomputation but notices nothing.
bool light_grid(int y, int x)
{
    level_map.grid_info[y][x] |= GRID_GLOWING;
    if (!has_info(y, x, GRID_IN_VIEW)) return false;
    player->pending_update |= LIGHT_UPDATES;
    return !player->timed_effects[TIMED_BLIND];
}

bool darken_grid(int y, int x)
{
    level_map.grid_info[y][x] &= static_cast<std::uint16_t>(~GRID_GLOWING);
    // Only features numbered up to FEAT_HIDDEN_TRAP are forgotten; anything above, such as a door
    // or wall the player has learned, stays on the map in the dark.
    if (level_map.feature[y][x] <= FEAT_HIDDEN_TRAP) {
        level_map.grid_info[y][x] &= static_cast<std::uint16_t>(~GRID_REMEMBERED);
    }
    if (!has_info(y, x, GRID_IN_VIEW)) return false;
    player->pending_update |= LIGHT_UPDATES;
    return true;
}

// Works down the feature numbers from granite through the veins to rubble, so the order of the
// tests matters: each branch relies on the higher ranges having been taken already, and what
// remains at the end is treated as a door. Grids that do not block sight, and permanent features,
// are refused before anything changes.
bool melt_grid(int y, int x)
{
    const int feature = level_map.feature[y][x];
    if (!has_info(y, x, GRID_BLOCKS_SIGHT) || feature >= FEAT_PERMANENT_FIRST) return false;
    // Saved now because turn_to_floor clears GRID_REMEMBERED; read later, it would be false for
    // every melted grid.
    const bool remembered = has_info(y, x, GRID_REMEMBERED);
    bool notice = false;
    if (feature >= FEAT_GRANITE) {
        if (remembered) {
            show_message("壁が溶けて泥になった！");
            notice = true;
        }
        turn_to_floor(y, x);
    } else if (feature >= FEAT_MAGMA_HIDDEN_TREASURE) {
        if (remembered) {
            show_message("鉱脈が溶けて泥になった！");
            show_message("何かを見つけた！");
            notice = true;
        }
        turn_to_floor(y, x);
        // Gold is placed after the vein has become floor, not while the grid is still a wall.
        spawn_gold_on_grid(y, x);
    } else if (feature >= FEAT_MAGMA) {
        if (remembered) show_message("鉱脈が溶けて泥になった！");
        turn_to_floor(y, x);
    } else if (feature == FEAT_RUBBLE) {
        if (remembered) show_message("岩石が溶けて泥になった！");
        turn_to_floor(y, x);
        // Ten rolls in a hundred uncover an object. It is spawned even when the grid is out of
        // sight; only the message and the notice depend on GRID_SEEN.
        if (pick_random_below(100) < 10) {
            if (has_info(y, x, GRID_SEEN)) {
                show_message("岩石の下に何か隠されていた！");
                notice = true;
            }
            spawn_object_on_grid(y, x, false, false, 0);
        }
    } else {
        if (remembered) show_message("ドアが溶けて泥になった！");
        turn_to_floor(y, x);
    }
    player->pending_update |= WALL_UPDATES;
    return notice;
}

// Clears open doors, closed doors and traps, hidden ones included. The grid changes even out of
// view; being in view decides the flash and the notice.
bool destroy_door_or_trap(int y, int x)
{
    const int feature = level_map.feature[y][x];
    const bool closed = is_closed_door_feature(feature);
    if (!(is_open_door_feature(feature) || is_trap_feature(feature) || closed)) return false;
    bool notice = false;
    if (has_info(y, x, GRID_IN_VIEW)) {
        show_message("まばゆい閃光が走った！");
        notice = true;
        // Only a closed door queues the view update, and only when in view. Flow map 1 is queued
        // below for every removal.
        if (closed) player->pending_update |= DOOR_UPDATES;
    }
    turn_to_floor(y, x);
    player->pending_update |= UPDATE_FLOW_MAP_1;
    return notice;
}

// Reveals a secret door, removes a trap or unlocks a door. The first can lead into the last within
// one call, because the feature is read again after the secret door has been replaced.
bool disarm_grid(int y, int x)
{
    const bool in_view = has_info(y, x, GRID_IN_VIEW);
    bool notice = false;
    if (level_map.feature[y][x] == FEAT_SECRET_DOOR) {
        place_shut_door(y, x);
        if (in_view) notice = true;
    }
    // Must be read after the replacement above, so that the door just placed gets the lock test
    // too.
    const int feature = level_map.feature[y][x];
    if (is_trap_feature(feature)) {
        if (in_view) {
            show_message("まばゆい閃光が走った！");
            notice = true;
        }
        // The trap goes even when out of view; only the flash and the notice need sight.
        turn_to_floor(y, x);
    } else if (feature > FEAT_CLOSED_DOOR_FIRST && feature < FEAT_CLOSED_DOOR_FIRST + 8) {
        set_grid_feature(y, x, FEAT_CLOSED_DOOR_FIRST);
        if (in_view) {
            show_message("カチッと音がした！");
            notice = true;
        }
    }
    return notice;
}

// Needs an empty floor grid and does nothing elsewhere. The player notices only if the grid was
// already remembered.
bool make_door(int y, int x)
{
    if (!check_grid_empty_floor(y, x)) return false;
    set_grid_feature(y, x, FEAT_CLOSED_DOOR_FIRST);
    player->pending_update |= DOOR_UPDATES;
    return has_info(y, x, GRID_REMEMBERED);
}

// --- floor objects ---

bool is_artifact(const object_instance &object) { return object.name1 != 0; }

// How one object fares: whether it is struck, the note told when it is destroyed, and
// the flag that lets it shrug the blow off.
struct object_blow {
    bool struck = false;
    const char *note = nullptr;
    std::uint32_t ignore_flag = 0;   // a TR3 flag; 0: nothing protects it

    // A later strike replaces the earlier one entirely. Plasma that both burns and shocks an
    // object ends with the lightning note, and only TR3_IGNORE_ELEC is then checked.
    void strike(const char *text, std::uint32_t flag)
    {
        struck = true;
        note = text;
        ignore_flag = flag;
    }
};

// Vulnerable objects are struck when a roll falls below the damage, so a larger bound means a
// gentler element. With damage 20, a roll of 25 spares the object from acid (bound 50), fire (40)
// and meteor fire (80) alike, while a roll of 15 strikes in all three.
object_blow judge_element_blow(const object_instance *object, int damage, int type)
{
    object_blow blow;
    switch (type) {
    case DAMAGE_ACID:
        if (is_hurt_by_acid(object) && roll_below(50) < damage) blow.strike("溶けた！", TR3_IGNORE_ACID);
        break;
    case DAMAGE_LIGHTNING:
        if (is_hurt_by_lightning(object) && roll_below(40) < damage) blow.strike("壊れた！", TR3_IGNORE_ELEC);
        break;
    case DAMAGE_FIRE:
        if (is_hurt_by_fire(object) && roll_below(40) < damage) blow.strike("燃え上がった！", TR3_IGNORE_FIRE);
        break;
    case DAMAGE_COLD:
        if (is_hurt_by_cold(object) && roll_below(40) < damage) blow.strike("砕け散った！", TR3_IGNORE_COLD);
        break;
    // The second element of these takes what the first left, whatever the damage.
    case DAMAGE_PLASMA:
        if (is_hurt_by_fire(object) && roll_below(40) < damage) blow.strike("燃え上がった！", TR3_IGNORE_FIRE);
        if (is_hurt_by_lightning(object)) blow.strike("壊れた！", TR3_IGNORE_ELEC);
        break;
    case DAMAGE_METEOR:
        if (is_hurt_by_fire(object) && roll_below(80) < damage) blow.strike("燃え上がった！", TR3_IGNORE_FIRE);
        if (is_hurt_by_cold(object)) blow.strike("砕け散った！", TR3_IGNORE_COLD);
        break;
    case DAMAGE_ICE:
    case DAMAGE_FORCE:
    case DAMAGE_SOUND:
    case DAMAGE_SHARDS:
        // Flag 0 means that ignoring cold does not help here, although vulnerability to cold
        // decides who is struck.
        if (is_hurt_by_cold(object) && roll_below(40) < damage) blow.strike("砕け散った！", 0);
        break;
    case DAMAGE_MANA:
        blow.strike("壊れた！", 0);
        break;
    case DAMAGE_HOLY_ORB:
        if (object->ident & IDENT_CURSED) blow.strike("壊れた！", 0);
        break;
    default:
        break;
    }
    return blow;
}

// A trapped chest is disarmed and known; true when the player saw it happen.
bool disarm_chest(object_instance *object)
{
    if (object->tval != TVAL_CHEST || object->pval <= 0) return false;
    // A positive pval is an armed trap, and the sign flip keeps its size while marking it
    // disarmed. A second disarming blast finds a negative value and does nothing.
    object->pval = static_cast<std::int16_t>(-object->pval);
    mark_object_known(object);
    if (!object->marked) return false;
    show_message("カチッと音がした！");
    return true;
}

// Such a kind needs no identification once the player is aware of it, so identify_floor_object
// passes it over.
bool is_known_on_sight(const object_instance *object)
{
    const object_entry *kind = lookup_object_kind(object->kind);
    return kind && (kind->flags[2] & TR3_EASY_KNOW) && kind->aware;
}

// Identifies a seen, unknown floor object; true when it is now to be squelched.
bool identify_floor_object(int o, object_instance *object)
{
    if (!object->marked || object->tval == TVAL_GOLD || (object->ident & IDENT_KNOWN)) return false;
    if (is_known_on_sight(object)) return false;
    // The negated index tells the identify routine that the item lies on the floor rather than
    // being carried.
    const int squelch = identify_and_report(-o, object);
    redraw_grid(object->y, object->x);
    return squelch == 1;
}

}  // namespace

// The distance, damage and source are ignored: terrain reacts to the type alone. Types without a
// case leave the grid untouched.
bool project_on_grid(int, int y, int x, int, int, int type)
{
    if (!check_grid_in_level(y, x)) return false;
    switch (type) {
    case DAMAGE_WEAK_LIGHT:
    case DAMAGE_LIGHT: return light_grid(y, x);
    case DAMAGE_WEAK_DARK:
    case DAMAGE_DARK: return darken_grid(y, x);
    case DAMAGE_STONE_TO_MUD: return melt_grid(y, x);
    case DAMAGE_DESTROY_DOORS: return destroy_door_or_trap(y, x);
    case DAMAGE_DISARM: return disarm_grid(y, x);
    case DAMAGE_MAKE_DOOR: return make_door(y, x);
    case DAMAGE_MAKE_TRAP:
        if (check_grid_empty_floor(y, x)) place_hidden_trap(y, x);
        // Never noticed, since a newly laid hidden trap must not give itself away.
        return false;
    default: return false;
    }
}

// Returns true when a seen object was struck, even if it then resisted, or when a seen chest was
// disarmed. Unseen objects can be destroyed without a word.
bool project_on_objects(int, int y, int x, int damage, int type)
{
    if (!check_grid_in_level(y, x) || !object_list) return false;
    bool notice = false;
    // A pile is never longer than the list; a broken link cannot loop for ever.
    int guard = object_high_mark;
    int next = 0;
    for (int o = level_map.object_index[y][x]; o > 0 && o < object_high_mark && guard-- > 0; o = next) {
        object_instance *object = &object_list[o];
        // Fetched before the object may be destroyed, as its link cannot be relied on afterwards.
        next = object->next_in_pile;

        object_blow blow;
        if (type == DAMAGE_DESTROY_DOORS || type == DAMAGE_DISARM) {
            if (disarm_chest(object)) notice = true;
            continue;
        }
        if (type == DAMAGE_IDENTIFY) {
            // Struck without a note: the object is removed silently as squelched, unless it is an
            // artifact, which the test below still spares.
            if (identify_floor_object(o, object)) blow.struck = true;
        } else {
            blow = judge_element_blow(object, damage, type);
        }
        if (!blow.struck) continue;

        std::uint32_t f1, f2, f3;
        get_full_object_flags(object, &f1, &f2, &f3);
        const bool seen = object->marked != 0;
        char name[OBJECT_NAME_SIZE] = "";
        if (seen) {
            notice = true;
            format_object_name(name, sizeof name, object, false, 0);
        }
        // With ignore_flag 0 the second test is always false, so only artifacts survive those
        // blows.
        if (is_artifact(*object) || (f3 & blow.ignore_flag)) {
            if (seen) show_message_format("しかし床上の%sには影響がなかった！", name);
            continue;
        }
        if (seen && blow.note) show_message_format("床上の%sが%s", name, blow.note);
        destroy_object_by_index(o);
    }
    return notice;
}
