// The command dispatcher: looks the current command up in the command table and calls
// its handler, and carries out the few commands that belong to no other unit (wizard
// mode, quitting without dying, the realm's spell keys, the help hint).
#include "game/command_dispatcher.h"

#include "core/core_state.h"
#include "core/message_line.h"
#include "core/repeat_queue.h"
#include "core/screen_text.h"
#include "core/terminal.h"
#include "data/data_state.h"
#include "game/game_runner.h"
#include "magic/spell_casting.h"
#include "player/player_state.h"
#include "records/debug_commands.h"
#include "records/notes_journal.h"
#include "records/option_menus.h"
#include "records/save_commands.h"
#include "records/small_commands.h"

namespace {

// The spell book classes of the two realms.
const int ARCANE_BOOK_TVAL = 90;
const int DIVINE_BOOK_TVAL = 91;

const char HELP_HINT_TEXT[] = " '?' でヘルプが表示されます。";

}  // namespace

const command_entry *find_command_entry(int code)
{
    if (code < 0 || code >= COMMAND_CODE_LIMIT) return nullptr;
    for (int i = 0; i < command_table_size; i++) {
        if (command_table[i].code == code) return &command_table[i];
    }
    return nullptr;
}

void dispatch_command()
{
    track_command_for_repeat(&player->command_key);
    // Codes above 126 and negative codes (keys with the high bit, read as signed) take
    // the hint like any unknown command.
    const command_entry *entry = find_command_entry(player->command_key);
    if (entry && entry->handler) {
        entry->handler();
    } else {
        show_help_hint();
    }
}

void show_help_hint()
{
    draw_text_clear_rest(HELP_HINT_TEXT, 0, 0);
}

void do_nothing_command() {}

void run_debug_command_if_allowed()
{
    if (confirm_debug_mode()) run_debug_command();
}

void toggle_wizard_mode_command()
{
    if (player->wizard_mode) {
        player->wizard_mode = 0;
        show_message("ウィザードモード解除。");
    } else if (confirm_wizard_mode()) {
        player->wizard_mode = 1;
        show_message("ウィザードモード突入。");
    }
    // Asked for even after a refusal: what monsters show and the title depend on it.
    player->pending_update |= UPDATE_MONSTERS;
    player->pending_redraw |= REDRAW_TITLE;
}

void quit_without_dying_command()
{
    player->game_active = 0;
    player->leaving_level = 1;
}

void invoke_user_hook_command()
{
    invoke_user_hook(0);
}

void write_note_command()
{
    write_note_entry("", player->dungeon_level);
}

void run_options_menu_command()
{
    run_options_menu();
    redraw_whole_screen();
}

namespace {

// The spell book class of the character's class, 0 for a class without spells.
int class_spell_book()
{
    if (!p_class_info || !game_limits || player->class_index >= game_limits->p_class_count) return 0;
    return p_class_info[player->class_index].spell_book;
}

}  // namespace

// Either key casts from the character's own realm; the command becomes that realm's own
// key, so that ^V and inscriptions see the key of the realm.
void cast_spell_command()
{
    if (class_spell_book() == DIVINE_BOOK_TVAL) {
        player->command_key = 'p';
        recite_prayer_command();
    } else {
        cast_arcane_spell_command();
    }
}

void recite_prayer_by_realm_command()
{
    if (class_spell_book() == ARCANE_BOOK_TVAL) {
        player->command_key = 'm';
        cast_arcane_spell_command();
    } else {
        recite_prayer_command();
    }
}
