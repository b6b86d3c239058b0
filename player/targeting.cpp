// Directions and targets: the direction prompts, the target and its checks, the shared
// race order, and the interactive look and target commands with their list of
// interesting grids (kept in temp_grid_list while the command runs). The sentences
// that describe a grid are built in player/look_description.cpp.
#include "player/targeting.h"

#include "core/core_state.h"
#include "core/key_reader.h"
#include "core/message_line.h"
#include "core/prompts.h"
#include "core/random.h"
#include "core/repeat_queue.h"
#include "core/screen_text.h"
#include "core/sort.h"
#include "data/data_state.h"
#include "monsters/monster_list.h"
#include "objects/object_list.h"
#include "player/look_description.h"
#include "player/pending_work.h"
#include "player/player_state.h"
#include "records/option_table.h"
#include "world/interrupt.h"
#include "world/map_display.h"
#include "world/world_state.h"

// Turns keys into keypad directions and keeps the player's one target, which is either a monster
// that is followed or a fixed grid. The prompts try a replayed value first, then a direction given
// with the command, and ask for a key last. The interactive command clears the old target, fills
// temp_grid_list from the shown panel and alternates between stepping through that list and moving
// a free cursor until a key ends it. The list depends on the panel, so the routines that scroll
// during the loop rebuild it. An aim prompt can open this loop itself and then returns 5, meaning
// the target.
const int neighbor_directions[NEIGHBOR_DIRECTION_COUNT] = {2, 8, 6, 4, 3, 1, 9, 7, 5};

namespace {

constexpr char INVALID_DIRECTION_TEXT[] = "無効な方向です！";
constexpr char INVALID_KEY_TEXT[] = "無効なキーです！";
constexpr char CONFUSED_TEXT[] = "あなたは混乱している。";

constexpr char LIST_HELP_TARGETABLE[] = "q止 t決 p自 o現 +次 -前 <向>";
constexpr char LIST_HELP[] = "q止 p自 o現 +次 -前 <向>";
constexpr char FREE_HELP[] = "q止 t決 p自 m近 +次 -前 <向>";

bool is_hallucinating() { return player->timed_effects[TIMED_HALLUCINATING] != 0; }
bool is_confused() { return player->timed_effects[TIMED_CONFUSED] != 0; }

bool is_step_direction(int d) { return d >= 1 && d <= 9 && d != 5; }
bool is_aim_direction(int d) { return d >= 1 && d <= 9; }

// Picking among the first 8 entries leaves out the last one, 5, which is no direction to move in.
int random_neighbor_direction() { return neighbor_directions[pick_random_below(8)]; }

void clear_target()
{
    player->target_set = 0;
    player->target_monster = 0;
    player->target_y = 0;
    player->target_x = 0;
}

}  // namespace

// ---------------------------------------------------------------- direction prompts

int map_key_to_direction(char key)
{
    // 0 stands for no direction, and 5 is turned into 0 as well, so callers that accept 5 must
    // handle that key before they come here.
    int direction = 0;
    if (key >= '0' && key <= '9') {
        direction = key - '0';
    } else {
        const int set = option_is_on(OPT_rogue_like_commands) ? KEYMAP_ROGUELIKE : KEYMAP_STANDARD;
        const char *action = find_keymap_action(set, static_cast<byte>(key));
        // A key that is not a digit is looked up in the active keymap, and the last digit of its
        // action wins: an action ";4" gives 4. A key without an action gives 0.
        for (const char *p = action; p && *p; p++) {
            if (*p >= '0' && *p <= '9') direction = *p - '0';
        }
    }
    return direction == 5 ? 0 : direction;
}

bool prompt_step_direction(int *direction)
{
    int chosen = 0;
    bool replayed = false;
    int value = 0;
    if (replay_repeat_value(&value)) {
        // Only a step direction indexes the step tables; anything else the queue holds
        // was recorded by another prompt and is asked again.
        if (is_step_direction(value)) {
            chosen = value;
            replayed = true;
        } else {
            truncate_repeat_queue();
        }
    }
    // A direction that came with the command spares the prompt, unless a replayed one has already
    // been taken.
    if (!replayed && is_step_direction(player->command_direction)) chosen = player->command_direction;
    while (!chosen) {
        char key = 0;
        // Leaving here touches neither *direction nor the stored command direction.
        if (!prompt_for_key("方向 (ESCで中断)? ", &key)) return false;
        chosen = map_key_to_direction(key);
        if (!chosen) signal_error_bell(INVALID_DIRECTION_TEXT);
    }
    // Stored so that later prompts of the same command find the direction without asking again.
    player->command_direction = static_cast<std::int16_t>(chosen);
    // A replayed value came out of the queue and is not put in a second time.
    if (!replayed) record_repeat_value(chosen);
    *direction = chosen;
    return true;
}

bool prompt_aim_direction(int *direction)
{
    int chosen = 0;
    bool replayed = false;
    int value = 0;
    if (replay_repeat_value(&value)) {
        // A replayed 5 counts only while the target still holds; otherwise the rest of the queue
        // is dropped and the player is asked.
        if (is_aim_direction(value) && (value != 5 || check_target_valid())) {
            chosen = value;
            replayed = true;
        } else {
            truncate_repeat_queue();
        }
    }
    if (!replayed) {
        if (is_aim_direction(player->command_direction)) chosen = player->command_direction;
        // Comes after the command's own direction and overrides it: with the option on and a valid
        // target, the shot goes to the target.
        if (option_is_on(OPT_use_old_target) && check_target_valid()) chosen = 5;
    }
    while (!chosen) {
        // Worked out anew for each key, since '*' may have set or cleared the target in the
        // meantime.
        const char *prompt = check_target_valid() ? "方向 ('5'でターゲットへ, '*'でターゲット再選択, ESCで中断)? "
                                                  : "方向 ('*'でターゲット選択, ESCで中断)? ";
        char key = 0;
        if (!prompt_for_key(prompt, &key)) return false;
        if (key == '*') {
            if (choose_target_interactively(TARGET_MODE_AIM)) chosen = 5;
        } else if (key == '.' || key == '0' || key == '5' || key == 't') {
            if (check_target_valid()) chosen = 5;
        } else {
            chosen = map_key_to_direction(key);
        }
        if (!chosen) signal_error_bell(INVALID_DIRECTION_TEXT);
    }
    player->command_direction = static_cast<std::int16_t>(chosen);
    int result = chosen;
    // Confusion replaces the aim outright, even an aim at the target. One time in eight the random
    // direction equals a chosen neighbour direction, and then no message appears.
    if (is_confused()) result = random_neighbor_direction();
    if (result != chosen) show_message(CONFUSED_TEXT);
    // The queue keeps what the player chose, so ^V aims where the player aimed.
    if (!replayed) record_repeat_value(chosen);
    *direction = result;
    return true;
}

bool scramble_direction_if_confused(int *direction)
{
    if (!is_confused()) return false;
    int result = *direction;
    // A 5 is always replaced. Another direction is rerolled 75 times in 100, and one reroll in
    // eight gives the same direction again, so about 66 times in 100 it really changes and the
    // function returns true.
    if (result == 5 || pick_random_below(100) < 75) result = random_neighbor_direction();
    if (result == *direction) return false;
    show_message(CONFUSED_TEXT);
    *direction = result;
    return true;
}

int direction_between(int y1, int x1, int y2, int x2)
{
    // Only the signs of the differences count, so the result is the general direction and not an
    // exact line. From (10, 10) to (7, 12), dy is -1 and dx is 1, giving 2 * 3 + 2 + 1 = 9; equal
    // grids give 5.
    const int dy = (y2 > y1) - (y2 < y1);
    const int dx = (x2 > x1) - (x2 < x1);
    // Keypad rows: 7 8 9 above, 4 5 6 level, 1 2 3 below.
    return (1 - dy) * 3 + 2 + dx;
}

// ---------------------------------------------------------------- the target

bool check_monster_targetable(int monster)
{
    // Index 0 means no monster, so callers may pass a grid's monster index unchecked.
    if (monster <= 0 || !monster_list || monster >= monster_high_mark) return false;
    const monster_instance &m = monster_list[monster];
    if (m.race == 0 || !m.visible || m.mimic_kind != 0) return false;
    // The grid must lie in the line of fire; being visible is not enough. The bounds are tested
    // first because the flags are indexed by them.
    if (!check_grid_in_level(m.y, m.x) || !(level_map.grid_info[m.y][m.x] & GRID_LINE_OF_FIRE)) return false;
    return !is_hallucinating();
}

bool check_target_valid()
{
    if (!player->target_set) return false;
    // A target without a monster is a grid, and it stays valid wherever the character goes.
    if (player->target_monster == 0) return true;
    // Failure leaves the target set, so a monster that steps out of the line of fire can become a
    // valid target again when it returns.
    if (!check_monster_targetable(player->target_monster)) return false;
    const monster_instance &m = monster_list[player->target_monster];
    // The check also moves the stored grid to where the monster now stands, so it should run
    // before target_y and target_x are used.
    player->target_y = m.y;
    player->target_x = m.x;
    return true;
}

void set_monster_target(int monster)
{
    // An unsuitable monster also drops the previous target instead of leaving it in force.
    if (!check_monster_targetable(monster)) {
        clear_target();
        return;
    }
    const monster_instance &m = monster_list[monster];
    player->target_set = 1;
    player->target_monster = static_cast<std::int16_t>(monster);
    player->target_y = m.y;
    player->target_x = m.x;
}

void set_grid_target(int y, int x)
{
    if (!check_grid_in_interior(y, x)) {
        clear_target();
        return;
    }
    player->target_set = 1;
    // Monster 0 is what tells check_target_valid that this is a grid target.
    player->target_monster = 0;
    player->target_y = static_cast<std::int16_t>(y);
    player->target_x = static_cast<std::int16_t>(x);
}

// ---------------------------------------------------------------- the race order

bool compare_monster_races(const void *races, const void *mode, int i, int j)
{
    const std::uint16_t *who = static_cast<const std::uint16_t *>(races);
    // The mode is the highest key in use. 4 compares kills in this life, then kills in all lives,
    // level, experience and race number; lower modes start further down that chain, and 0 uses the
    // race number alone.
    const int why = *static_cast<const std::uint16_t *>(mode);
    const int w1 = who[i], w2 = who[j];
    // A table that is not loaded is passed over, and the order then rests on the remaining keys.
    if (monster_memory_table) {
        const monster_memory &m1 = monster_memory_table[w1], &m2 = monster_memory_table[w2];
        if (why >= 4 && m1.kills_this_life != m2.kills_this_life) return m1.kills_this_life < m2.kills_this_life;
        if (why >= 3 && m1.kills_all_lives != m2.kills_all_lives) return m1.kills_all_lives < m2.kills_all_lives;
    }
    if (monster_info) {
        const monster_entry &r1 = monster_info[w1], &r2 = monster_info[w2];
        if (why >= 2 && r1.level != r2.level) return r1.level < r2.level;
        if (why >= 1 && r1.experience != r2.experience) return r1.experience < r2.experience;
    }
    // The race number settles ties. Equal entries also give true, so this means "may stay before"
    // and not "strictly less".
    return w1 <= w2;
}

void swap_monster_races(void *races, void *mode, int i, int j)
{
    (void)mode;
    std::uint16_t *who = static_cast<std::uint16_t *>(races);
    const std::uint16_t held = who[i];
    who[i] = who[j];
    who[j] = held;
}

// ---------------------------------------------------------------- look candidates

namespace {

int candidate_distance(int y, int x)
{
    int dy = y - player->grid_y, dx = x - player->grid_x;
    if (dy < 0) dy = -dy;
    if (dx < 0) dx = -dx;
    // Twice the longer side plus the shorter one, which orders like longer plus half the shorter
    // without rounding: 3 rows and 4 columns away gives 2 * 4 + 3 = 11.
    return dy > dx ? 2 * dy + dx : 2 * dx + dy;
}

bool compare_candidate_distance(const void *a, const void *b, int i, int j)
{
    // The two sort arguments are parallel arrays, rows in the first and columns in the second.
    const byte *ys = static_cast<const byte *>(a);
    const byte *xs = static_cast<const byte *>(b);
    return candidate_distance(ys[i], xs[i]) <= candidate_distance(ys[j], xs[j]);
}

void swap_candidates(void *a, void *b, int i, int j)
{
    byte *ys = static_cast<byte *>(a);
    byte *xs = static_cast<byte *>(b);
    // Both arrays must be swapped together, or a row would end up paired with another grid's
    // column.
    const byte y = ys[i], x = xs[i];
    ys[i] = ys[j];
    xs[i] = xs[j];
    ys[j] = y;
    xs[j] = x;
}

bool holds_visible_monster(int y, int x)
{
    const int m = level_map.monster_index[y][x];
    return m > 0 && monster_list && m < monster_high_mark && monster_list[m].race != 0 && monster_list[m].visible;
}

bool holds_marked_object(int y, int x)
{
    if (!object_list) return false;
    for (int o = get_first_object_at_grid(y, x); o != 0; o = get_next_object_in_pile(o)) {
        // One marked object anywhere in the pile is enough, not just the top one.
        if (object_list[o].marked) return true;
    }
    return false;
}

bool is_interesting_feature(int feature)
{
    return feature == FEAT_GLYPH || feature == FEAT_OPEN_DOOR || feature == FEAT_BROKEN_DOOR ||
           is_shop_entrance_feature(feature) ||
           is_visible_trap_feature(feature) ||
           is_closed_door_feature(feature) || feature == FEAT_RUBBLE ||
           feature == FEAT_MAGMA_TREASURE || feature == FEAT_QUARTZ_TREASURE ||
           is_player_trap_feature(feature) ||
           (feature >= FEAT_UP_STAIRCASE && feature <= FEAT_DOWN_SHAFT);
}

bool is_interesting_grid(int y, int x)
{
    // Tested before hallucination, so the character's own grid still counts when nothing else
    // does.
    if (y == player->grid_y && x == player->grid_x) return true;
    if (is_hallucinating()) return false;
    if (holds_visible_monster(y, x)) return true;
    if (holds_marked_object(y, x)) return true;
    // Monsters and objects above count even on a grid that is not remembered; features count only
    // on remembered ones, so looking does not give away unknown terrain.
    if (!(level_map.grid_info[y][x] & GRID_REMEMBERED)) return false;
    return is_interesting_feature(level_map.feature[y][x]);
}

// Every interesting grid of the shown panel, nearest first. The list holds at most
// TEMP_GRID_LIST_SIZE grids: a large window shows more grids than that.
void build_target_candidates(int mode)
{
    temp_grid_list.count = 0;
    int rows = 0, columns = 0;
    // Without a measurable panel the list stays empty, and the interactive loop falls back to the
    // free cursor.
    if (!measure_map_panel(&rows, &columns)) return;
    const bool expand_look = option_is_on(OPT_expand_look);
    for (int y = player->panel_row; y < player->panel_row + rows; y++) {
        for (int x = player->panel_col; x < player->panel_col + columns; x++) {
            if (!check_grid_in_interior(y, x)) continue;
            // Without "expand_look" just the grids in view qualify; with it, remembered things out
            // of sight do too.
            if (!expand_look && !(level_map.grid_info[y][x] & GRID_IN_VIEW)) continue;
            if (!is_interesting_grid(y, x)) continue;
            // When aiming, a grid must also hold a monster that can be targeted, so doors, stairs
            // and objects drop out.
            if ((mode & TARGET_MODE_AIM) && !check_monster_targetable(level_map.monster_index[y][x])) continue;
            if (temp_grid_list.count >= TEMP_GRID_LIST_SIZE) break;
            temp_grid_list.y[temp_grid_list.count] = static_cast<byte>(y);
            temp_grid_list.x[temp_grid_list.count] = static_cast<byte>(x);
            temp_grid_list.count++;
        }
    }
    // The callbacks are shared by all users of the sort, so they are set again right before each
    // use.
    sort_callbacks.compare = compare_candidate_distance;
    sort_callbacks.swap = swap_candidates;
    sort_with_callbacks(temp_grid_list.y, temp_grid_list.x, temp_grid_list.count);
}

// The nearest candidate lying on the side of (y, x) that (dy, dx) points to; for a
// straight direction, candidates more across it than along it do not count. -1 for none.
int find_candidate_in_direction(int y, int x, int dy, int dx)
{
    int best = -1, best_distance = 0;
    for (int i = 0; i < temp_grid_list.count; i++) {
        const int ry = temp_grid_list.y[i] - y;
        const int rx = temp_grid_list.x[i] - x;
        // The product is positive only when the candidate lies on the wanted side; the cursor's
        // own row gives 0 and is dropped. A diagonal must pass both this test and the one for
        // columns.
        if (dy && ry * dy <= 0) continue;
        if (dx && rx * dx <= 0) continue;
        const int ay = ry < 0 ? -ry : ry;
        const int ax = rx < 0 ? -rx : rx;
        // Going right from (10, 10), a candidate at (12, 13) counts, being 3 along and 2 across,
        // with distance 8. One at (14, 12) is 4 across and just 2 along, so it is skipped.
        if (dy && !dx && ay < ax) continue;
        if (dx && !dy && ax < ay) continue;
        const int distance = ay > ax ? 2 * ay + ax : 2 * ax + ay;
        // The strict comparison keeps the earlier candidate on a tie.
        if (best < 0 || distance < best_distance) {
            best = i;
            best_distance = distance;
        }
    }
    return best;
}

int find_candidate_nearest(int y, int x)
{
    int best = -1, best_distance = 0;
    for (int i = 0; i < temp_grid_list.count; i++) {
        // Measured from the cursor given, unlike the list's own order, which is by distance from
        // the character. An empty list gives -1.
        const int distance = measure_grid_distance(y, x, temp_grid_list.y[i], temp_grid_list.x[i]);
        if (best < 0 || distance < best_distance) {
            best = i;
            best_distance = distance;
        }
    }
    return best;
}

// ---------------------------------------------------------------- the interactive loop

struct look_state {
    int mode;
    // Chooses between stepping through the candidates and moving the free cursor. The list mode
    // also writes y and x, so the free cursor starts from the candidate last shown.
    bool list_mode;
    int current;   // candidate shown in list mode
    int y, x;      // the free cursor
    bool done;
};

void recenter_for_look()
{
    recenter_map_panel();
    // The pending redraws are done at once, so that the next grid is described over the map
    // already moved.
    process_all_pending_flags();
}

// Describes a grid, with the path of a shot drawn over the map while aiming.
char describe_with_path(const look_state &s, int y, int x, const char *help, bool space_steps)
{
    target_path_record path{};
    // The path record filled here is what erase_target_path needs to put the map back, so both
    // calls hang on the same condition.
    if (s.mode & TARGET_MODE_AIM) draw_target_path(&path, y, x);
    const char key = describe_grid_for_look(y, x, s.mode, help, space_steps);
    if (s.mode & TARGET_MODE_AIM) erase_target_path(&path);
    return key;
}

// What a key asks of the looking modes; both read keys through read_look_key.
enum look_key {
    LOOK_KEY_LEAVE,       // ESC, q
    LOOK_KEY_NEXT,        // space, *, +
    LOOK_KEY_PREVIOUS,    // -
    LOOK_KEY_TARGET,      // t, ., 0, 5
    LOOK_KEY_PLAYER,      // p: back to the player's grid
    LOOK_KEY_FREE_MODE,   // o
    LOOK_KEY_LIST_MODE,   // m
    LOOK_KEY_DIRECTION,   // a direction key; its direction in *direction
    LOOK_KEY_INVALID,     // anything else: the error bell has rung
};

look_key read_look_key(char key, int *direction)
{
    switch (key) {
    case KEY_ESCAPE:
    case 'q':
        return LOOK_KEY_LEAVE;
    case ' ':
    case '*':
    // The fixed keys of this switch are taken before the keymap is asked, so 'p', 'o', 'm' and the
    // target keys never act as directions here.
    case '+':
        return LOOK_KEY_NEXT;
    case '-':
        return LOOK_KEY_PREVIOUS;
    case 't':
    case '.':
    case '0':
    case '5':
        return LOOK_KEY_TARGET;
    case 'p':
        return LOOK_KEY_PLAYER;
    case 'o':
        return LOOK_KEY_FREE_MODE;
    case 'm':
        return LOOK_KEY_LIST_MODE;
    default:
        *direction = map_key_to_direction(key);
        // *direction is written just in this default case; the callers start it at 0 and use it
        // only for LOOK_KEY_DIRECTION.
        if (*direction) return LOOK_KEY_DIRECTION;
        signal_error_bell(INVALID_KEY_TEXT);
        return LOOK_KEY_INVALID;
    }
}

// Back to the player's grid, the panel following it with "scroll_target".
void return_to_player(look_state &s)
{
    s.y = player->grid_y;
    s.x = player->grid_x;
    if (option_is_on(OPT_scroll_target)) recenter_for_look();
}

// A direction key in list mode: the nearest candidate that way, else (with
// "scroll_target") the next panel that way when it holds one.
void jump_to_candidate(look_state &s, int direction)
{
    // The starting grid is kept, so the search after a panel shift still runs from where the
    // player was looking.
    const int y = s.y, x = s.x;
    int found = find_candidate_in_direction(y, x, direction_dy[direction], direction_dx[direction]);
    if (found < 0 && option_is_on(OPT_scroll_target)) {
        const int old_row = player->panel_row, old_col = player->panel_col;
        if (shift_map_panel(direction)) {
            process_all_pending_flags();
            // The list covers just the shown panel, so the shift calls for a new one before the
            // search is repeated.
            build_target_candidates(s.mode);
            found = find_candidate_in_direction(y, x, direction_dy[direction], direction_dx[direction]);
            if (found < 0) {
                // Nothing lies that way on the new panel either: the old panel comes back, and the
                // list is rebuilt for it so that the current index fits again.
                set_map_panel(old_row, old_col);
                process_all_pending_flags();
                build_target_candidates(s.mode);
            }
        }
    }
    if (found >= 0) s.current = found;
    // A rebuilt list may be shorter than the old one. If it is empty, the main loop switches to
    // the free cursor before the index is used.
    if (s.current >= temp_grid_list.count) s.current = 0;
}

void run_list_mode(look_state &s)
{
    // Needs a list that is not empty and a current index inside it; choose_target_interactively
    // checks the count before calling.
    s.y = temp_grid_list.y[s.current];
    s.x = temp_grid_list.x[s.current];
    const int monster = level_map.monster_index[s.y][s.x];
    const bool targetable = check_monster_targetable(monster);
    const char key = describe_with_path(s, s.y, s.x, targetable ? LIST_HELP_TARGETABLE : LIST_HELP, false);
    int direction = 0;
    switch (read_look_key(key, &direction)) {
    case LOOK_KEY_LEAVE:
        s.done = true;
        break;
    case LOOK_KEY_NEXT:
        // Stepping past the last candidate wraps to the first. Without "expand_list" it also ends
        // the command, with no target set; stepping back past the first does the same.
        if (++s.current >= temp_grid_list.count) {
            s.current = 0;
            if (!option_is_on(OPT_expand_list)) s.done = true;
        }
        break;
    case LOOK_KEY_PREVIOUS:
        if (--s.current < 0) {
            s.current = temp_grid_list.count - 1;
            if (!option_is_on(OPT_expand_list)) s.done = true;
        }
        break;
    case LOOK_KEY_TARGET:
        // Uses the answer from before the key was read, the same one that chose the help text, so
        // 't' works just where the help offers it.
        if (targetable) {
            track_monster_health(monster);
            set_monster_target(monster);
            s.done = true;
        } else {
            signal_error_bell("無効なターゲットです！");
        }
        break;
    case LOOK_KEY_PLAYER:
        // Moves the cursor to the character, and leaving list mode keeps the next pass from
        // putting it back on a candidate.
        return_to_player(s);
        s.list_mode = false;
        break;
    case LOOK_KEY_FREE_MODE:
        s.list_mode = false;
        break;
    case LOOK_KEY_DIRECTION:
        jump_to_candidate(s, direction);
        break;
    case LOOK_KEY_LIST_MODE:
    case LOOK_KEY_INVALID:
        break;
    }
}

// Moves the free cursor one grid. Without "scroll_target" it stays on the shown panel,
// with it inside the level's outer wall, the panel following it; either way it never
// leaves the level, whose arrays are all a grid may index.
void move_free_cursor(look_state &s, int direction)
{
    int y = s.y + direction_dy[direction];
    int x = s.x + direction_dx[direction];
    if (option_is_on(OPT_scroll_target)) {
        // A step onto the outer wall or beyond it is ignored and the cursor stays put.
        if (!check_grid_in_interior(y, x)) return;
        s.y = y;
        s.x = x;
        const int old_row = player->panel_row, old_col = player->panel_col;
        scroll_panel_to_grid(y, x);
        // The candidates are gathered again only when the panel really moved, so that going back
        // to list mode offers what is on the screen.
        if (player->panel_row != old_row || player->panel_col != old_col) {
            process_all_pending_flags();
            build_target_candidates(s.mode);
        }
        return;
    }
    // From here on the panel stays fixed and its edges stop the cursor; the level test is still
    // needed because the panel may reach past the level.
    int rows = 0, columns = 0;
    if (!measure_map_panel(&rows, &columns)) return;
    if (y < player->panel_row || y >= player->panel_row + rows) return;
    if (x < player->panel_col || x >= player->panel_col + columns) return;
    if (!check_grid_in_level(y, x)) return;
    s.y = y;
    s.x = x;
}

void run_free_mode(look_state &s)
{
    const char key = describe_with_path(s, s.y, s.x, FREE_HELP, true);
    int direction = 0;
    switch (read_look_key(key, &direction)) {
    case LOOK_KEY_LEAVE:
        s.done = true;
        break;
    case LOOK_KEY_TARGET:
        // Any interior grid will do, with or without a monster. On the outer wall set_grid_target
        // clears the target instead, and the command ends without one.
        set_grid_target(s.y, s.x);
        s.done = true;
        break;
    case LOOK_KEY_LIST_MODE: {
        const int nearest = find_candidate_nearest(s.y, s.x);
        // With no candidate on the panel the key does nothing and the free cursor stays.
        if (nearest >= 0) {
            s.current = nearest;
            s.list_mode = true;
        }
        break;
    }
    case LOOK_KEY_PLAYER:
        return_to_player(s);
        break;
    case LOOK_KEY_DIRECTION:
        move_free_cursor(s, direction);
        break;
    // Stepping keys have no meaning for a free cursor; the grid is simply described again.
    case LOOK_KEY_NEXT:
    case LOOK_KEY_PREVIOUS:
    case LOOK_KEY_FREE_MODE:
    case LOOK_KEY_INVALID:
        break;
    }
}

}  // namespace

bool choose_target_interactively(int mode)
{
    // Cleared before anything is shown, so leaving with ESC means no target, not the old one.
    clear_target();
    look_state s{};
    s.mode = mode;
    s.list_mode = true;
    s.current = 0;
    s.y = player->grid_y;
    s.x = player->grid_x;
    build_target_candidates(mode);
    while (!s.done) {
        // Tested on each pass, because a scroll may have emptied the list; the free cursor then
        // takes over from the current grid.
        if (s.list_mode && temp_grid_list.count > 0) {
            run_list_mode(s);
        } else {
            s.list_mode = false;
            run_free_mode(s);
        }
    }
    // The list is shared scratch space, so it is handed back empty.
    temp_grid_list.count = 0;
    draw_text_clear_rest("", 0, 0);
    if (option_is_on(OPT_scroll_target)) recenter_map_panel();
    // The loop's key handlers report a choice through the player's target alone, and this turns it
    // into the result.
    return player->target_set != 0;
}

void target_command()
{
    // Both outcomes get a message, since giving up here really does drop the earlier target.
    if (choose_target_interactively(TARGET_MODE_AIM)) {
        show_message("ターゲット決定。");
    } else {
        show_message("ターゲット解除。");
    }
}

void look_command()
{
    // Looking clears the old target too, but it speaks up only when a new one was chosen on the
    // way.
    if (choose_target_interactively(TARGET_MODE_LOOK)) show_message("ターゲット決定。");
}
