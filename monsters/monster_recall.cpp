// The recall text of a monster kind.
#include "monsters/monster_recall.h"

#include "core/message_line.h"
#include "core/screen_text.h"
#include "data/data_state.h"
#include "records/option_table.h"

void write_monster_recall_heading(int race)
{
    const char *name = "";
    if (monster_info && monster_names && game_limits && race > 0 && race < game_limits->monster_count) {
        const monster_entry &r = monster_info[race];
        name = monster_names + (option_is_on(OPT_english_monster) ? r.name : r.japanese_name);
    }
    draw_text_clear_rest(name, 0, 0);
}

void show_monster_recall(int race)
{
    settle_message_line();
    draw_text_clear_rest("", 1, 0);
    write_monster_recall_heading(race);
}

// Not yet: the sub-window is left as it is.
void show_monster_recall_in_window(int) {}
