// The projection engine. Not built yet: projections, their animation and the lookups
// of the effect pictures; only the picture table exists.
#include "magic/projection.h"

#include "core/message_line.h"
#include "monsters/monsters_state.h"
#include "world/map_display.h"
#include "world/world_state.h"

effect_visual_entry effect_visual_table[EFFECT_VISUAL_COUNT];

// Not yet: nothing travels, nothing is affected and nothing is noticed.
bool run_projection(int, int, int, int, int, int, int, int, unsigned int, int, int) { return false; }
bool run_bolt_projection(int, int, int, int, int, int, int, int, unsigned int) { return false; }
bool run_beam_projection(int, int, int, int, int, int, int, int, unsigned int) { return false; }
bool run_ball_projection(int, int, int, int, int, int, int, int, unsigned int, int) { return false; }
bool run_arc_projection(int, int, int, int, int, int, int, int, unsigned int, int) { return false; }
bool explode_at_grid(int, int, int, int, int, int) { return false; }
// Not yet: aims at the grid itself.
void get_aim_grid(int, int y, int x, int *target_y, int *target_x)
{
    *target_y = y;
    *target_x = x;
}
bool project_on_monsters_seen_from(int, int, int, int) { return false; }
bool project_on_monsters_in_view(int, int) { return false; }
// Not yet: the list is left as it is.
void clear_temp_grid_list() {}

// Stand-in until the effects on monsters come: it already does the whole of the job,
// which the missiles, melee and monster moves need now.
void reveal_mimic(int y, int x, bool announce)
{
    if (!check_grid_in_level(y, x) || !monster_list) return;
    const int m = level_map.monster_index[y][x];
    if (m <= 0 || m >= monster_high_mark) return;
    monster_list[m].mimic_kind = 0;
    monster_list[m].state &= ~MONSTER_STATE_DETECTED;
    if (announce) show_message("ミミックだ！");
    redraw_grid(y, x);
}
