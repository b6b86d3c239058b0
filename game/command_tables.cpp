// The command table: every command of the game by its code (the key that gives it with
// the standard keyset) and the routine that carries it out. Codes missing here take the
// help hint.
#include "game/command_dispatcher.h"

#include "magic/spell_casting.h"
#include "objects/item_selector.h"
#include "objects/store_screens.h"
#include "player/attacks.h"
#include "player/grid_commands.h"
#include "player/map_locator.h"
#include "player/movement.h"
#include "player/object_use_commands.h"
#include "player/pack_commands.h"
#include "player/running.h"
#include "player/stealing_and_traps.h"
#include "player/targeting.h"
#include "records/editor_menus.h"
#include "records/help_viewer.h"
#include "records/knowledge_menus.h"
#include "records/message_history.h"
#include "records/save_commands.h"
#include "records/screen_dumps.h"
#include "records/small_commands.h"
#include "world/map_display.h"

namespace {

// Pairs one-byte command codes with handlers that take no arguments and return nothing; a handler
// finds what it needs in shared state such as the player record. dispatch_command passes
// player->command_key to find_command_entry, which scans the rows from the top, stops at the first
// match and hands back the row whose handler is then called. Control keys are written as letters
// and folded to their codes by keeping the low five bits: 'A' (65) gives 1 and 'W' (87) gives 23.
constexpr byte control(char key) { return static_cast<byte>(key & 0x1F); }

}  // namespace

// Codes must stay unique and below 127: a second row with the same code is never reached, and the
// lookup turns larger codes away before it scans. Row order does not matter otherwise. The
// do_nothing_command rows keep keys such as ESC and space from drawing the help hint, which a
// missing row or a null handler brings up.
command_entry command_table[] = {
    {control('A'), run_debug_command_if_allowed},
    {control('E'), swap_pack_equipment_windows},
    {control('F'), show_level_feeling},
    {control('G'), do_nothing_command},
    {10, do_nothing_command},    // ^J, LF
    {13, do_nothing_command},    // ^M, CR
    {control('O'), show_last_message},
    {control('P'), browse_message_history},
    {control('Q'), show_quest_status},
    {control('R'), redraw_whole_screen},
    {control('S'), save_game_with_notice},
    {control('W'), toggle_wizard_mode_command},
    {control('X'), quit_without_dying_command},
    {27, do_nothing_command},    // ESC
    {' ', do_nothing_command},
    {'!', invoke_user_hook_command},
    {'"', enter_pref_line},
    {'%', run_visuals_menu},
    {'&', run_colors_menu},
    {'(', show_saved_screen_dump},
    {')', ask_and_save_html_dump},
    {'*', target_command},
    {'+', alter_grid_command},
    {',', hold_command},
    {'-', jump_command},
    {'.', start_running_command},
    {'/', identify_symbol_command},
    {':', write_note_command},
    {';', walk_command},
    {'<', go_up_stairs_command},
    {'=', run_options_menu_command},
    {'>', go_down_stairs_command},
    {'?', show_help_index},
    {'@', run_macro_menu},
    {'A', activate_equipment_command},
    {'B', bash_command},
    {'C', browse_character_sheet},
    {'D', disarm_command},
    {'E', eat_food_command},
    {'F', refuel_light_command},
    {'G', learn_spell_command},
    {'I', examine_item_command},
    {'L', locate_map_command},
    {'M', show_overview_map},
    {'O', set_monster_trap_command},
    {'P', steal_command},
    {'Q', retire_or_quit_character},
    {'R', rest_command},
    {'S', toggle_search_mode_command},
    {'T', tunnel_command},
    {'V', show_version},
    {']', pick_up_items_command},
    {'_', enter_store},
    {'a', aim_wand_command},
    {'b', view_spellbook_command},
    {'c', close_command},
    {'d', drop_command},
    {'e', show_equipment_command},
    {'f', fire_missile_command},
    {'g', hold_inverted_pickup_command},
    {'i', show_inventory_command},
    {'j', jam_door_command},
    {'k', destroy_item_command},
    {'l', look_command},
    {'m', cast_spell_command},
    {'o', open_command},
    {'p', recite_prayer_by_realm_command},
    {'q', drink_potion_command},
    {'r', read_scroll_command},
    {'s', search_once_command},
    {'t', take_off_command},
    {'u', use_staff_command},
    {'v', throw_item_command},
    {'w', wield_command},
    {'z', zap_rod_command},
    {'{', inscribe_command},
    {'|', run_knowledge_menu},
    {'}', uninscribe_command},
    {'~', run_knowledge_menu},
};

// Counted here because the header declares the array without a bound, so sizeof cannot measure it
// in other units. The count follows when rows are added or removed. The extern declaration in the
// header gives this const external linkage; without it the name would be local to this unit.
const int command_table_size = static_cast<int>(sizeof command_table / sizeof command_table[0]);
