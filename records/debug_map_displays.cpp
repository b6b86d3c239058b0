// The debug displays over the map panel: grids marked by an info flag, the scent trail's
// ages, and the noise flow's directions and costs. Each draws over the panel and then
// redraws it from the level.
#include "records/debug_map_displays.h"

#include "core/colors.h"
#include "core/format.h"
#include "core/key_reader.h"
#include "core/prompts.h"
#include "core/screen_text.h"
#include "monsters/monster_turn.h"
#include "player/player_state.h"
#include "world/level_map.h"
#include "world/map_display.h"
#include "world/world_state.h"

namespace {

constexpr int NOISE_MAP = 0;           // the flow that passes doors, which monsters hear through
constexpr int HIGHEST_COST_SHOWN = 155;
constexpr int NO_DIRECTION = 5;

// Calls mark (y, x) for every grid of the shown panel that lies inside the level.
template <typename Mark>
void for_each_panel_grid(Mark mark)
{
    int rows = 0, columns = 0;
    if (!measure_map_panel(&rows, &columns)) return;
    for (int y = player->panel_row; y < player->panel_row + rows; y++) {
        for (int x = player->panel_col; x < player->panel_col + columns; x++) {
            if (check_grid_in_level(y, x)) mark(y, x);
        }
    }
}

bool is_player_grid(int y, int x) { return y == player->grid_y && x == player->grid_x; }

// "@" on the player, "#" on a grid that blocks sight, "*" elsewhere.
void mark_grid(int y, int x, byte attr)
{
    const char ch = is_player_grid(y, x) ? '@' : check_grid_blocks_sight(y, x) ? '#' : '*';
    print_at_grid(static_cast<byte>(ch), attr, y, x);
}

byte scent_age_color(int age)
{
    if (age < 10) return ATTR_BLUE;
    if (age < 20) return ATTR_LIGHT_BLUE;
    if (age < 30) return ATTR_GREEN;
    if (age < 40) return ATTR_LIGHT_GREEN;
    if (age < 50) return ATTR_YELLOW;
    if (age == 50) return ATTR_ORANGE;
    return ATTR_LIGHT_DARK;
}

void wait_and_redraw(const char *caption)
{
    draw_text_clear_rest(caption, 0, 0);
    read_key();
    redraw_map_panel();
}

void show_scent_ages()
{
    for_each_panel_grid([](int y, int x) {
        const int age = read_scent_age(y, x);
        if (age < 0) return;
        const char ch = is_player_grid(y, x) ? '@' : static_cast<char>('0' + age % 10);
        print_at_grid(static_cast<byte>(ch), scent_age_color(age), y, x);
    });
    wait_and_redraw("Scent ages");
}

byte flow_value(int y, int x) { return level_map.sound_flow[NOISE_MAP].values[y][x]; }

// The neighbour a monster heard from here would step to: the lowest cost below this one.
int flow_direction(int y, int x)
{
    int best = NO_DIRECTION;
    int lowest = flow_value(y, x);
    for (int d : keypad_neighbours) {
        const int ny = y + direction_dy[d], nx = x + direction_dx[d];
        if (!check_grid_in_level(ny, nx)) continue;
        const int value = flow_value(ny, nx);
        if (value != 0 && value < lowest) {
            lowest = value;
            best = d;
        }
    }
    return best;
}

void show_flow_directions()
{
    for_each_panel_grid([](int y, int x) {
        if (flow_value(y, x) == 0) return;
        const int d = flow_direction(y, x);
        print_at_grid(static_cast<byte>('0' + d), d == NO_DIRECTION ? ATTR_YELLOW : ATTR_LIGHT_BLUE, y, x);
    });
    wait_and_redraw("Directions given to advancing monsters using noise info");
}

// One cost value at a time, from just below the map's base up; ESC stops.
void show_flow_costs()
{
    const int base = level_map.sound_flow[NOISE_MAP].budget;
    for (int value = base - 2 < 0 ? 0 : base - 2; value <= HIGHEST_COST_SHOWN; value++) {
        for_each_panel_grid([value](int y, int x) {
            if (flow_value(y, x) == value) mark_grid(y, x, ATTR_YELLOW);
        });
        char caption[64];
        if (value == 0) format_bounded(caption, sizeof caption, "Grids with no scent");
        else if (value == 255) format_bounded(caption, sizeof caption, "Specially marked grids");
        else format_bounded(caption, sizeof caption, "Depth %d: ", value - base);
        draw_text_clear_rest(caption, 0, 0);
        const char key = read_key();
        redraw_map_panel();
        if (key == KEY_ESCAPE) break;
    }
}

}  // namespace

std::uint16_t find_grid_query_flag(char key)
{
    for (const grid_query_key &entry : grid_query_keys)
        if (entry.key == key) return entry.flag;
    return 0;
}

void query_grid_flags_debug()
{
    char key = 0;
    if (!prompt_for_key("Debug Command Query: ", &key)) return;
    const std::uint16_t flag = find_grid_query_flag(key);
    for_each_panel_grid([flag](int y, int x) {
        const std::uint16_t info = level_map.grid_info[y][x];
        if (flag ? !(info & flag) : (info & GRID_REMEMBERED)) return;
        mark_grid(y, x, check_grid_blocks_sight(y, x) ? ATTR_RED : ATTR_YELLOW);
    });
    // The marks stay until a key, whatever the message options say.
    wait_and_redraw("Press any key.");
}

void show_flow_debug_map()
{
    char key = 0;
    if (prompt_for_key("Press 'S' for scent, 'N' for noise info:", &key)) {
        if (key == 'S' || key == 's') {
            show_scent_ages();
        } else if (key == 'N' || key == 'n') {
            if (prompt_for_key("Press 'D' for direction of flow, 'C' for actual cost values:", &key)) {
                if (key == 'D' || key == 'd') show_flow_directions();
                else show_flow_costs();
            }
        }
    }
    draw_text_clear_rest("", 0, 0);
    redraw_map_panel();
}
