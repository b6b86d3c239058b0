// Closing the game: the score file is opened for the step, the living character is
// saved (asked again after a failure, so no progress is lost unseen) and shown its
// predicted place, the dead one goes through the death screens; the journal goes last.
#include "records/close_game.h"

#include "core/core_state.h"
#include "core/files.h"
#include "core/key_reader.h"
#include "core/message_line.h"
#include "core/prompts.h"
#include "core/screen_text.h"
#include "player/pending_work.h"
#include "player/player_state.h"
#include "records/death_screens.h"
#include "records/notes_journal.h"
#include "records/option_table.h"
#include "records/save_commands.h"
#include "records/scores.h"

namespace {


// A living character leaves only once it is saved, or the player has chosen to leave
// without it.
void save_before_leaving()
{
    while (!save_game_and_report()) {
        if (!ask_yes_no("セーブに失敗しました。もう一度試しますか? ")) return;
    }
}

void close_notes_journal()
{
    if (notes_file) close_text_file(notes_file);
    notes_file = nullptr;
    if (notes_file_path[0]) delete_file(notes_file_path);
    notes_file_path[0] = '\0';
}

}  // namespace

void enter_save_hook() {}

void leave_save_hook() {}

void close_game()
{
    process_all_pending_flags();
    settle_message_line();
    discard_pending_keys();
    enter_save_hook();
    screen_busy_count++;

    open_score_file(true);
    if (player->dead) {
        run_death_menu();
    } else {
        save_before_leaving();
        draw_text("リターンキーか ESC キーを押して下さい。", 0, 40);
        if (read_key() != KEY_ESCAPE) show_predicted_score();
    }
    close_score_file();
    if (option_is_on(OPT_adult_take_notes)) close_notes_journal();

    if (screen_busy_count > 0) screen_busy_count--;
    leave_save_hook();
}
