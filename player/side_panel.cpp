// The side panel and the status line.
#include "player/side_panel.h"

#include "core/terminal.h"

namespace {
constexpr byte PANEL_BLANK_ATTR = 1;    // white
constexpr byte PANEL_FIELD_ATTR = 14;   // light blue
constexpr int PANEL_FIELD_WIDTH = 13;
}  // namespace

void draw_panel_field(const char *text, int row, int col)
{
    write_text_at(col, row, PANEL_FIELD_WIDTH, PANEL_BLANK_ATTR, "             ");
    write_text_at(col, row, -1, PANEL_FIELD_ATTR, text);
}

// Not yet: the panel fields below draw nothing.
void draw_panel_title() {}
void draw_panel_level() {}
void draw_panel_experience() {}
void draw_panel_gold() {}
void draw_panel_equipment_glyphs() {}
void draw_panel_stat(int) {}
void draw_panel_resists() {}
void draw_panel_armor() {}
void draw_panel_hit_points() {}
void draw_panel_mana() {}
void draw_monster_health_bar() {}
void draw_monster_mana_bar() {}

// Not yet: the status-line fields below draw nothing.
void draw_status_cut() {}
void draw_status_stun() {}
void draw_status_hunger() {}
void draw_status_blind() {}
void draw_status_confused() {}
void draw_status_afraid() {}
void draw_status_poisoned() {}
void draw_status_state() {}
void draw_status_speed() {}
void draw_status_study() {}
void draw_status_depth() {}

// Not yet: the whole panel and the whole line draw nothing.
void draw_whole_side_panel() {}
void draw_whole_status_line() {}
