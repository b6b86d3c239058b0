// Moving the character: walking, jumping, staying in place and resting, the step shared
// with running, searching around the player, and the objects underfoot (squelch, gold,
// automatic pickup, the "easy_floor" handling and the pickup menu).
#include "player/movement.h"

#include <cstdlib>

#include "core/core_state.h"
#include "core/format.h"
#include "core/interned_strings.h"
#include "core/message_line.h"
#include "core/prompts.h"
#include "core/random.h"
#include "core/screen_text.h"
#include "core/string_routines.h"
#include "core/terminal.h"
#include "data/data_state.h"
#include "monsters/monster_grid_moves.h"
#include "monsters/monster_list.h"
#include "objects/floor_piles.h"
#include "objects/inventory.h"
#include "objects/item_selector.h"
#include "objects/object_kinds.h"
#include "objects/object_list.h"
#include "objects/object_names.h"
#include "objects/squelch.h"
#include "player/attacks.h"
#include "player/floor_traps.h"
#include "player/grid_commands.h"
#include "player/pending_work.h"
#include "player/player_state.h"
#include "player/targeting.h"
#include "records/option_table.h"
#include "world/interrupt.h"
#include "world/map_display.h"
#include "world/world_state.h"

namespace {

constexpr int TURN_ENERGY = 100;
constexpr int REST_COUNT_MAX = 9999;
// The negative values share rest_count with real turn counts, which are 1 to 9999, so the sign
// alone tells the special rests apart.
constexpr int REST_AS_NEEDED = -2;
constexpr int REST_UNTIL_HEALED = -1;
constexpr int NAME_SIZE = 160;
// Also the size of both arrays that gather_pile fills, so its two limits must stay tied to this
// value.
constexpr int PILE_MENU_MAX = 23;
constexpr int HITWALL_MESSAGE_TYPE = 15;
constexpr int SEARCH_ALWAYS_FREQUENCY = 50;

// Per-kind squelch settings (read only while the kind is aware).
constexpr int SQUELCH_NEVER_PICK_UP = 1;
constexpr int SQUELCH_ALWAYS_PICK_UP = 2;
constexpr int SQUELCH_DESTROY = 3;

void disturb() { interrupt_player_action(0, 0); }


// The squelch setting of the object's kind, 0 while the kind is not aware.
int squelch_setting_of(const object_instance *object)
{
    // Kinds are looked up only when the tables are loaded and the index is in range; kind 0 and
    // anything outside count as having no setting.
    if (!object_info || !game_limits || object->kind <= 0 || object->kind >= game_limits->object_count) return 0;
    const object_entry &kind = object_info[object->kind];
    return kind.aware ? kind.squelch : 0;
}

// A count typed before the command makes it repeat.
void take_count_as_repeat()
{
    if (player->command_argument == 0) return;
    // The current turn is the first of the count: typing 5 leaves 4 repeats. The argument is
    // cleared so that the repeated commands do not start the count again.
    player->command_repeat = static_cast<std::int16_t>(player->command_argument - 1);
    player->command_argument = 0;
    player->pending_redraw |= REDRAW_STATE;
}

// The search that every move and every turn held in place may bring.
void search_by_chance()
{
    // The chance is one in 50 minus the frequency: 45 gives one in 5, 49 a certainty. The first
    // test keeps the random bound above zero once the frequency reaches 50. Search mode adds a
    // sure search of its own, so one step may search twice.
    if (player->search_frequency >= SEARCH_ALWAYS_FREQUENCY ||
        pick_random_below(static_cast<std::uint32_t>(SEARCH_ALWAYS_FREQUENCY - player->search_frequency)) == 0) {
        search_around_player();
    }
    if (player->search_mode) search_around_player();
}

// A shop entrance underfoot: the store is entered as the next command, and the step
// that led there costs nothing.
bool queue_store_entry()
{
    // Must run after the turn's energy has been set, because it sets it back to 0. The true result
    // tells the step to skip the trap handling.
    if (!is_shop_entrance_feature(level_map.feature[player->grid_y][player->grid_x])) return false;
    disturb();
    player->next_command_key = '_';
    player->energy_used = 0;
    return true;
}

void walk_in_direction(bool jumping)
{
    int direction = 0;
    if (!prompt_step_direction(&direction)) return;
    int y = player->grid_y + direction_dy[direction];
    int x = player->grid_x + direction_dx[direction];
    // The typed direction is tested before any energy is spent, so walking into a remembered wall
    // is free.
    if (!check_walk_blocked(y, x)) return;
    player->energy_used = TURN_ENERGY;
    if (scramble_direction_if_confused(&direction)) {
        y = player->grid_y + direction_dy[direction];
        x = player->grid_x + direction_dx[direction];
        // Confusion may have turned the step towards another grid, so that one is tested too. The
        // turn is already spent by now and stays spent if this grid is blocked.
        if (!check_walk_blocked(y, x)) return;
    }
    take_count_as_repeat();
    step_player_in_direction(direction, jumping);
}

void stay_in_place(bool pickup)
{
    take_count_as_repeat();
    player->energy_used = TURN_ENERGY;
    // The search comes before the objects underfoot are handled, and the shop test last, so
    // holding on a shop entrance enters the store at no cost.
    search_by_chance();
    handle_floor_items_on_arrival(pickup);
    queue_store_entry();
}

void name_object(char *buffer, int object, int mode)
{
    // The size is fixed, so every buffer passed in must hold NAME_SIZE bytes.
    format_object_name(buffer, NAME_SIZE, &object_list[object], true, mode);
}

// The objects of the player's grid that the menu may offer, in pile order: gold is never
// carried in the pack.
int gather_pile(int *all, int *fitting, int *fitting_count)
{
    int count = 0;
    *fitting_count = 0;
    for (int o = get_first_object_at_grid(player->grid_y, player->grid_x); o != 0; o = get_next_object_in_pile(o)) {
        // Past the limit an object is no longer listed, but the walk goes on, so one lying deeper
        // in the pile can still be found to fit.
        if (count < PILE_MENU_MAX) all[count++] = o;
        const object_instance &object = object_list[o];
        if (object.tval != TVAL_GOLD && test_pack_has_room(&object) && *fitting_count < PILE_MENU_MAX) {
            fitting[(*fitting_count)++] = o;
        }
    }
    return count;
}

}  // namespace

// ---------------------------------------------------------------- the commands

void walk_command() { walk_in_direction(false); }

void jump_command() { walk_in_direction(true); }

void hold_command() { stay_in_place(option_is_on(OPT_always_pickup)); }

void hold_inverted_pickup_command() { stay_in_place(!option_is_on(OPT_always_pickup)); }

void rest_command()
{
    int count = player->command_argument;
    // A count typed before the command skips the prompt.
    if (count < 1) {
        // Room for four digits and the terminator, matching the largest count; the answer starts
        // as '&', so accepting it unchanged rests as needed.
        char answer[5] = "&";
        if (!prompt_for_text("休憩 (0-9999, '*' で HP/MP, '&' で必要なだけ): ", answer, sizeof answer)) return;
        if (answer[0] == '&') {
            count = REST_AS_NEEDED;
        } else if (answer[0] == '*') {
            count = REST_UNTIL_HEALED;
        } else {
            // Text that is not a number reads as 0 and cancels the rest before any energy is
            // spent.
            count = std::atoi(answer);
            if (count < 1) return;
        }
    }
    if (count > REST_COUNT_MAX) count = REST_COUNT_MAX;
    player->energy_used = TURN_ENERGY;
    player->rest_count = static_cast<std::int16_t>(count);
    player->command_argument = 0;
    player->search_mode = 0;
    // Rest ends search mode, so the bonuses and the state display are brought up to date at once
    // by the flag processing below.
    player->pending_update |= UPDATE_BONUSES;
    player->pending_redraw |= REDRAW_STATE;
    process_all_pending_flags();
    if (option_is_on(OPT_fresh_before)) refresh_terminal();
}

void pick_up_items_command()
{
    bool picked = false;
    for (;;) {
        process_all_pending_flags();
        int all[PILE_MENU_MAX], fitting[PILE_MENU_MAX], fitting_count = 0;
        // The pile is gathered afresh each round, because a pickup removes an object from it and
        // may fill the pack.
        if (!object_list || gather_pile(all, fitting, &fitting_count) == 0) {
            show_message(picked ? "あなたの足下にはもうアイテムはありません。" : "あなたの足下にはアイテムはありません。");
            break;
        }
        if (fitting_count == 0) {
            show_message("ザックにはアイテムを入れる隙間がない。");
            break;
        }
        push_screen();
        overlay_floor_list(fitting, fitting_count);
        const int choice = choose_menu_letter(fitting_count, "どのアイテムを拾いますか? (ESCでキャンセル):");
        if (choice < 0) {
            pop_screen();
            break;
        }
        // The menu letter is a position in the fitting list, which holds the object index. Both
        // ways out of the menu pop the screen pushed above, keeping the two calls paired.
        take_floor_item_into_pack(fitting[choice]);
        pop_screen();
        picked = true;
    }
    // Combining and sorting the pack wait until the menu is finished, whichever way the loop
    // ended.
    player->pending_notice |= NOTICE_COMBINE_PACK | NOTICE_SORT_PACK;
    process_pending_notices();
}

// ---------------------------------------------------------------- the step

bool check_walk_blocked(int y, int x)
{
    if (!check_grid_in_level(y, x)) return false;
    const std::uint16_t info = level_map.grid_info[y][x];
    // An unremembered grid gives nothing away: the walk may be tried, and step_player_in_direction
    // finds the obstacle at the cost of the turn.
    if (!(info & GRID_REMEMBERED)) return true;
    const int m = level_map.monster_index[y][x];
    // A visible monster can be attacked even inside a grid that blocks the way, so it is tested
    // before the terrain.
    if (m > 0 && monster_list && m < monster_high_mark && monster_list[m].visible) return true;
    const int feature = level_map.feature[y][x];
    if (is_player_trap_feature(feature)) return true;
    if (!(info & GRID_BLOCKS_SIGHT)) return true;
    if (feature == FEAT_RUBBLE) {
        show_message("行く手に岩石がある！");
    } else if (feature >= FEAT_SECRET_DOOR) {
        show_message("行く手に壁がある！");
    } else {
        // With this option the step itself works on the door, so the move must be let through.
        if (option_is_on(OPT_easy_alter)) return true;
        show_message("行く手にドアがある！");
    }
    return false;
}

void step_player_in_direction(int direction, bool jumping)
{
    // The direction indexes the step tables, which are used for 0 to 9 only.
    if (direction < 0 || direction > 9) return;
    const int y = player->grid_y + direction_dy[direction];
    const int x = player->grid_x + direction_dx[direction];
    if (!check_grid_in_level(y, x)) return;

    // Any monster turns the step into an attack, seen or not; the player stays put and nothing is
    // searched or picked up.
    if (level_map.monster_index[y][x] > 0) {
        attack_monster_in_melee(y, x);
        return;
    }

    const std::uint16_t info = level_map.grid_info[y][x];
    const int feature = level_map.feature[y][x];
    if (option_is_on(OPT_easy_alter) && !jumping && (info & GRID_REMEMBERED) &&
        (is_visible_trap_feature(feature) || is_closed_door_feature(feature))) {
        // Automatic repetition is started only when no count is already running, so a count the
        // player typed is kept.
        if (player->command_repeat == 0 && option_is_on(OPT_always_repeat) && player->command_argument <= 0) {
            player->command_repeat = 99;
            player->command_argument = 0;
        }
        alter_grid_command();
        return;
    }

    if (info & GRID_BLOCKS_SIGHT) {
        disturb();
        const bool known = (info & GRID_REMEMBERED) != 0;
        const char *text;
        if (feature == FEAT_RUBBLE) {
            text = known ? "岩石が行く手をはばんでいる。" : "岩石が行く手をはばんでいるようだ。";
        } else if (feature >= FEAT_SECRET_DOOR) {
            text = known ? "壁が行く手をはばんでいる。" : "壁が行く手をはばんでいるようだ。";
        } else {
            text = known ? "ドアが行く手をはばんでいる。" : "ドアが行く手をはばんでいるようだ。";
        }
        show_message_of_type(HITWALL_MESSAGE_TYPE, 0, text);
        if (!known) {
            // The obstacle found by touch is now remembered, so check_walk_blocked can refuse the
            // next attempt before it costs a turn.
            level_map.grid_info[y][x] |= GRID_REMEMBERED;
            redraw_grid(y, x);
        }
        return;
    }

    // From here on (y, x) is the player's own grid, so the search and the object handling work
    // around the new position.
    exchange_grid_occupants(player->grid_y, player->grid_x, y, x);
    search_by_chance();
    // Jumping inverts the option: with automatic pickup on, a walk picks up and a jump does not;
    // with it off, the reverse.
    handle_floor_items_on_arrival(jumping != option_is_on(OPT_always_pickup));

    // Read again after the move, because the search covers the player's own grid and may have just
    // revealed a hidden trap there. Such a trap then takes the visible branch and still goes off.
    const int underfoot = level_map.feature[y][x];
    if (queue_store_entry()) return;
    if (underfoot == FEAT_HIDDEN_TRAP) {
        disturb();
        show_message("トラップだ！");
        reveal_hidden_trap(y, x);
        trigger_trap_at(y, x);
    } else if (is_visible_trap_feature(underfoot)) {
        disturb();
        trigger_trap_at(y, x);
    } else if (is_player_trap_feature(underfoot)) {
        // The player's own traps are only mentioned, never sprung, and do not interrupt the
        // player.
        show_message("自分で仕掛けたトラップを調べた。");
    }
}

// Each of the nine grids, the player's own included, gets one roll that covers its trap, secret
// door and chests together. The two penalties multiply: a skill of 60 falls to 6 when blind, and
// to 0 when confused as well, at which point nothing can be found.
void search_around_player()
{
    int chance = player->skill_search;
    if (player->timed_effects[TIMED_BLIND] || check_player_in_darkness()) chance /= 10;
    if (player->timed_effects[TIMED_CONFUSED] || player->timed_effects[TIMED_HALLUCINATING]) chance /= 10;
    for (int y = player->grid_y - 1; y <= player->grid_y + 1; y++) {
        for (int x = player->grid_x - 1; x <= player->grid_x + 1; x++) {
            if (!check_grid_in_level(y, x)) continue;
            if (pick_random_below(100) >= chance) continue;
            const int feature = level_map.feature[y][x];
            if (feature == FEAT_HIDDEN_TRAP) {
                reveal_hidden_trap(y, x);
                show_message("トラップを発見した。");
                disturb();
            } else if (feature == FEAT_SECRET_DOOR) {
                show_message("隠しドアを発見した。");
                place_shut_door(y, x);
                disturb();
            }
            if (!object_list) continue;
            for (int o = get_first_object_at_grid(y, x); o != 0; o = get_next_object_in_pile(o)) {
                object_instance &object = object_list[o];
                if (object.tval != TVAL_CHEST || object.pval <= 0 || get_chest_traps(object.pval) == 0) continue;
                // A known chest is passed over, and a discovered one is marked known below, so its
                // traps are announced only once.
                if (test_object_known(&object)) continue;
                show_message("箱に仕掛けられたトラップを発見した！");
                mark_object_known(&object);
                disturb();
            }
        }
    }
}

// ---------------------------------------------------------------- objects underfoot

bool should_auto_pickup(const object_instance *object)
{
    // Room in the pack comes before everything else. After that the setting of the kind outranks
    // the inscription: a kind set to be never picked up stays down even when inscribed "=g".
    if (!test_pack_has_room(object)) return false;
    const int setting = squelch_setting_of(object);
    if (setting == SQUELCH_NEVER_PICK_UP) return false;
    if (setting == SQUELCH_ALWAYS_PICK_UP) return true;
    const char *inscription = object->inscription ? fetch_interned_string(object->inscription) : nullptr;
    // Each '=' is tried in turn, so "=x=g" also matches. Looking one character past it is within
    // the string, as the terminator is there at the least.
    for (const char *p = inscription ? find_char_sjis(inscription, '=') : nullptr; p; p = find_char_sjis(p + 1, '=')) {
        if (p[1] == 'g') return true;
    }
    return false;
}

void take_floor_item_into_pack(int object)
{
    if (!object_list || object <= 0 || object >= object_high_mark || object_list[object].kind == 0) return;
    char base_name[NAME_SIZE];
    name_object(base_name, object, 0);
    const int slot = add_object_to_pack(&object_list[object]);
    // With no slot gained, the object stays on the floor and nothing is said; the pickup menu on
    // arrival detects this by the unchanged object count.
    if (slot < 0) return;
    show_message_format("%sを拾った。", base_name);
    char full_name[NAME_SIZE];
    // The second name is built from the pack slot rather than the floor object, so it describes
    // what the player now holds there. The floor object is destroyed last, once nothing needs it.
    format_object_name(full_name, sizeof full_name, &inventory[slot], true, 3);
    show_message_format("%s(%c)を持っている。", full_name, get_slot_label(slot));
    destroy_object_by_index(object);
}

void handle_floor_items_on_arrival(bool pickup)
{
    if (!object_list) return;
    const int py = player->grid_y, px = player->grid_x;
    delete_squelched_on_grid(py, px);

    const bool easy_floor = option_is_on(OPT_easy_floor);
    const bool query = option_is_on(OPT_carry_query_flag);
    int seen_count = 0, seen_last = 0, askable_count = 0, askable_last = 0;
    char name[NAME_SIZE];
    for (int o = get_first_object_at_grid(py, px); o != 0;) {
        // Fetched before the object is handled, since taking gold or picking up destroys the
        // record the link is read from.
        const int next = get_next_object_in_pile(o);
        object_instance &object = object_list[o];
        name_object(name, o, 3);
        disturb();
        const int setting = squelch_setting_of(&object);
        // Squelched objects sort to the end of a pile: nothing after the first is looked at.
        if (setting == SQUELCH_DESTROY) break;

        if (object.tval == TVAL_GOLD) {
            show_message_format(" $%ld の価値がある%sを見つけた。", static_cast<long>(object.pval), name);
            player->gold += object.pval;
            player->pending_redraw |= REDRAW_GOLD;
            player->pending_window |= WINDOW_CHARACTER | WINDOW_CHARACTER_FLAGS;
            destroy_object_by_index(o);
        } else if (should_auto_pickup(&object)) {
            take_floor_item_into_pack(o);
        } else if (easy_floor && setting != SQUELCH_NEVER_PICK_UP) {
            // With "easy_floor" the loop only counts what it cannot settle: objects to be
            // announced or lacking room go into the seen count, those to be asked about into the
            // askable count. The messages and the menu follow after the loop.
            if (!pickup || !test_pack_has_room(&object)) {
                seen_count++;
                seen_last = o;
            } else if (query) {
                askable_count++;
                askable_last = o;
            } else {
                take_floor_item_into_pack(o);
            }
        } else if (!pickup || setting == SQUELCH_NEVER_PICK_UP) {
            show_message_format("%sがある。", name);
        } else if (test_pack_has_room(&object)) {
            char question[NAME_SIZE + 32];
            format_bounded(question, sizeof question, "%sを拾いますか? ", name);
            if (!query || ask_yes_no(question)) take_floor_item_into_pack(o);
        } else {
            show_message_format("ザックには%sを入れる隙間がない。", name);
        }
        o = next;
    }

    if (!easy_floor || (seen_count == 0 && askable_count == 0)) return;
    if (!pickup) {
        if (seen_count == 1) {
            name_object(name, seen_last, 3);
            show_message_format("%sがある。", name);
        } else {
            show_message_format("%d個のアイテムの山がある。", seen_count);
        }
        return;
    }
    // A single candidate is taken without a menu, unless always_pickup is on; then even one is
    // offered through the selector.
    if (askable_count == 1 && !option_is_on(OPT_always_pickup)) {
        take_floor_item_into_pack(askable_last);
    } else if (askable_count > 0) {
        for (;;) {
            // The whole tester is reset, so no condition left from an earlier selection narrows
            // this one.
            item_tester = item_tester_record{};
            item_tester.test = test_pack_has_room;
            int slot = 0;
            // Floor choices come back as negative slots; zero or above is no floor object and ends
            // the menu, as does cancelling.
            if (!select_item(&slot, "どのアイテムを拾いますか? ", nullptr, 0x4) || slot >= 0) break;
            const int before = object_live_count;
            take_floor_item_into_pack(-slot);
            // A choice that could not be taken would be offered for ever.
            if (object_live_count == before) break;
        }
    } else if (seen_count == 1) {
        name_object(name, seen_last, 3);
        show_message_format("ザックには%sを入れる隙間がない。", name);
    } else {
        show_message("ザックには床の上のアイテムを入れる隙間が一つもない。");
    }
}
