// The debug command: its key table, which gives each key its action and the count it
// takes when none was typed, and the actions too small for a unit of their own.
#include "records/debug_commands.h"

#include <cstdint>

#include "core/message_line.h"
#include "core/prompts.h"
#include "data/data_lookups.h"
#include "data/data_state.h"
#include "magic/detection.h"
#include "magic/item_spells.h"
#include "magic/player_effects.h"
#include "magic/teleportation.h"
#include "monsters/monster_list.h"
#include "monsters/monster_placement.h"
#include "monsters/monster_visibility.h"
#include "monsters/monsters_state.h"
#include "monsters/summoning.h"
#include "objects/floor_piles.h"
#include "player/experience.h"
#include "player/player_state.h"
#include "player/targeting.h"
#include "records/debug_character.h"
#include "records/debug_map_displays.h"
#include "records/debug_object_editor.h"
#include "records/help_viewer.h"
#include "records/small_commands.h"
#include "records/spoiler_files.h"
#include "world/level_map.h"
#include "world/view.h"
#include "world/world_state.h"

namespace {

// Turns one typed key into a debug action. run_debug_command looks the key up in
// debug_command_keys, replaces a missing count by the entry's default and calls the action through
// its pointer. The small wrappers give every action the same signature, and pass the count on
// where it has a meaning: a number of things, an index, a level or a distance. The actions work
// directly on the shared player, monster and object tables, and several return silently when a
// table is not loaded.
constexpr int SUMMON_TRIES = 10;
constexpr int SHORT_TELEPORT = 10;
constexpr int LONG_TELEPORT = 100;
constexpr std::uint32_t SHOWN_BY_DETECTION = MONSTER_STATE_DETECTED_NOW | MONSTER_STATE_SHOWN_BY_DETECTION;

struct debug_command_entry {
    char key;
    int default_count;   // taken when the count is 0 or less; 0: the count as it is
    void (*action)(int count);
};

// Wrappers with an unnamed parameter ignore the count; they take it because the table holds a
// single pointer type.
void run_spoilers(int) { run_spoiler_menu(); }
void show_help(int) { show_help_index(); }
void create_artifact(int count) { create_debug_artifact(count); }
void show_flows(int) { show_flow_debug_map(); }
void cure_all(int) { cure_all_debug(); }
void teleport_to_target(int)
{
    // Without a valid target the key does nothing.
    if (check_target_valid()) teleport_player_near(player->target_y, player->target_x);
}
void create_object(int) { create_debug_object(); }
void detect_all(int) { sense_everything_nearby(); }
void edit_character(int)
{
    edit_character_debug();
    // Needed even after ESC, because the editor may already have stored some values.
    redraw_whole_screen();
}
void fully_identify(int) { fully_identify_item_prompt(); }
// Differs from drop_great_objects below in the last argument alone.
void drop_good_objects(int count) { drop_great_objects_near(player->grid_y, player->grid_x, count, false); }
void reroll_hit_points(int) { reroll_hit_points_debug(); }
void identify(int) { identify_item_prompt(); }
void jump_to_level(int count) { jump_to_level_debug(count); }
void self_knowledge(int) { list_player_powers(); }
void make_aware(int count) { make_kinds_aware_debug(count); }
void map_area(int) { reveal_nearby_map(); }
void summon_named(int count) { summon_named_debug(count, true); }
void edit_object(int) { edit_object_debug(); }
void teleport_short(int) { teleport_player_away(SHORT_TELEPORT); }
void query_grids(int) { query_grid_flags_debug(); }
void summon_random(int count)
{
    // Each round is one attempt, and a failed summons is not repeated.
    for (int i = 0; i < count; i++) summon_monster_near(player->grid_y, player->grid_x, player->dungeon_level, 0);
}
void teleport_long(int) { teleport_player_away(LONG_TELEPORT); }
void reveal_monsters(int count) { reveal_monsters_debug(count); }
void drop_great_objects(int count) { drop_great_objects_near(player->grid_y, player->grid_x, count, true); }
void light_level(int) { light_whole_level(); }
void gain_experience(int count) { gain_experience_debug(count); }
void remove_monsters(int count) { remove_monsters_debug(count); }

// Keys are case-sensitive: 'c' makes an object and 'C' an artifact. Each key must be unique, since
// the search stops at the first match.
const debug_command_entry debug_command_keys[] = {
    {'"', 0, run_spoilers},       {'?', 0, show_help},          {'C', 0, create_artifact},
    {'_', 0, show_flows},         {'a', 0, cure_all},           {'b', 0, teleport_to_target},
    {'c', 0, create_object},      {'d', 0, detect_all},         {'e', 0, edit_character},
    {'f', 0, fully_identify},     {'g', 1, drop_good_objects},  {'h', 0, reroll_hit_points},
    {'i', 0, identify},           {'j', 0, jump_to_level},      {'k', 0, self_knowledge},
    {'l', 0, make_aware},         {'m', 0, map_area},           {'n', 0, summon_named},
    {'o', 0, edit_object},        {'p', 0, teleport_short},     {'q', 0, query_grids},
    {'s', 1, summon_random},      {'t', 0, teleport_long},      {'u', 255, reveal_monsters},
    {'v', 1, drop_great_objects}, {'w', 0, light_level},        {'x', 0, gain_experience},
    {'z', 20, remove_monsters},
};

// The monsters within distance grids of the player, one by one.
template <typename Act>
void for_each_monster_near(int distance, Act act)
{
    if (!monster_list) return;
    // Slot 0 is never a monster, just as 0 in the level's monster_index means an empty grid. Slots
    // without a race are free and are skipped.
    for (int m = 1; m < monster_high_mark; m++) {
        const monster_instance &monster = monster_list[m];
        if (!monster.race) continue;
        // The distance is inclusive: with 20, a monster exactly 20 grids away is still acted on.
        if (measure_grid_distance(player->grid_y, player->grid_x, monster.y, monster.x) > distance) continue;
        // Passes the index and does not touch the monster afterwards, because the action may have
        // removed it.
        act(m);
    }
}

}  // namespace

void run_debug_command()
{
    // Read before the prompt, so the action gets the count given with the debug command itself.
    const int count = player->command_argument;
    char key = 0;
    if (!prompt_for_key("Debug Command: ", &key)) return;
    if (key == ' ' || key == '\r' || key == '\n') return;
    for (const debug_command_entry &entry : debug_command_keys) {
        if (entry.key != key) continue;
        // With no count 'u' gets 255 and 's' gets 1, while a typed 5 is kept. An entry with
        // default 0 passes the count through, and the action decides: 'j' then asks for a level
        // and 'x' uses the current experience.
        entry.action(entry.default_count && count <= 0 ? entry.default_count : count);
        return;
    }
    show_message("That is not a valid debug command.");
}

void create_debug_artifact(int index)
{
    // Typing 'C' without a count ends here, as index 0 is refused. An entry whose sval is 0 has no
    // kind to build an object from.
    if (!artifact_info || !game_limits || index <= 0 || index >= game_limits->artifact_count ||
        !artifact_info[index].sval)
        return;
    object_instance object{};
    // The message comes after this check, so it appears only when an object was really built.
    if (!make_artifact_spoiler_object(&object, index)) return;
    scatter_object_near(&object, 0, player->grid_y, player->grid_x);
    show_message("Allocated.");
}

void summon_named_debug(int race, bool asleep)
{
    // The last race is excluded as well: with a monster_count of 600 the highest accepted is 598.
    // No count means race 0, so nothing happens.
    if (!game_limits || race <= 0 || race >= game_limits->monster_count - 1) return;
    for (int i = 0; i < SUMMON_TRIES; i++) {
        int y = player->grid_y, x = player->grid_x;
        pick_nearby_grid(&y, &x, player->grid_y, player->grid_x, 1);
        // A rejected grid uses up one of the tries, so a crowded or walled-in player may get no
        // monster. The first successful placement ends the loop.
        if (check_grid_blocks_sight(y, x) || level_map.monster_index[y][x] != 0) continue;
        const int feature = level_map.feature[y][x];
        if (is_player_trap_feature(feature)) continue;
        if (spawn_monster_with_company(y, x, race, asleep, true)) break;
    }
}

void make_kinds_aware_debug(int level)
{
    if (!object_info || !game_limits) return;
    for (int k = 1; k < game_limits->object_count; k++)
        if (object_info[k].level <= level) object_info[k].aware = 1;
}

void reveal_monsters_debug(int distance)
{
    for_each_monster_near(distance, [](int m) {
        // The state bits are set before the refresh, so that it already finds the monster marked
        // as detected. The two pending flags ask for the marks to be repaired later.
        monster_list[m].state |= SHOWN_BY_DETECTION;
        monster_mark_repair_pending = true;
        monster_show_repair_pending = true;
        refresh_monster_visibility(m, false);
    });
}

void remove_monsters_debug(int distance)
{
    for_each_monster_near(distance, [](int m) { remove_monster_by_index(m); });
}

void gain_experience_debug(int count)
{
    // With 500 experience and no count this passes 501; the added 1 makes the command work for a
    // character that has none yet.
    add_experience(count > 0 ? count : player->experience + 1);
}
