// The play soak's player: what it does on the map, in the stores, at birth and at the
// prompts it meets, and the paths it walks (a search over the grids it may step on).
#include "support/play_script_generator.h"

#include <cstring>
#include <deque>

#include "core/core_state.h"
#include "core/screen_text.h"
#include "frontend/headless/headless_term.h"
#include "monsters/monsters_state.h"
#include "objects/inventory.h"
#include "objects/object_record.h"
#include "player/player_state.h"
#include "world/level_map.h"
#include "world/world_state.h"

namespace play_soak {

namespace {

constexpr char ESC = 27;
constexpr int RECENT_KEYS_KEPT = 24;
// Keys in one run of prompts after which the generator gives up: no prompt of the game
// needs so many when three in four of the unplanned answers end in ESC.
constexpr int PROMPT_STREAK_LIMIT = 2000;

std::string control(char key) { return std::string(1, static_cast<char>(key & 0x1F)); }
// The label of the n-th entry of a list ('a' first), and a keypad direction.
std::string letter(int n) { return std::string(1, static_cast<char>('a' + n)); }
std::string digit(int d) { return std::string(1, static_cast<char>('0' + d)); }
const std::string ESCAPE(1, ESC);

// Grids the character can step onto, or open or clear on the way.
bool is_walkable_feature(int feature)
{
    if (feature >= FEAT_FLOOR && feature <= FEAT_CLOSED_DOOR_LAST) return true;
    if (feature == FEAT_RUBBLE) return true;
    return feature >= FEAT_PLAYER_TRAP_FIRST && feature <= FEAT_DOWN_SHAFT;
}

bool needs_altering(int feature)
{
    return (feature >= FEAT_CLOSED_DOOR_FIRST && feature <= FEAT_CLOSED_DOOR_LAST) || feature == FEAT_RUBBLE;
}

// The keypad direction of the first step of a shortest walk from the character to the
// grid, 0 when there is none. Monsters do not block the search: walking into one fights it.
int first_step_towards(int ty, int tx)
{
    const int height = get_level_height(), width = get_level_width();
    const int py = player->grid_y, px = player->grid_x;
    if (!check_grid_in_level(ty, tx) || (ty == py && tx == px)) return 0;
    static int first[LEVEL_MAX_HEIGHT][LEVEL_MAX_WIDTH];
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) first[y][x] = -1;
    }
    std::deque<std::pair<int, int>> queue;
    first[py][px] = 0;
    queue.emplace_back(py, px);
    while (!queue.empty()) {
        const auto [y, x] = queue.front();
        queue.pop_front();
        for (int direction : keypad_neighbours) {
            const int ny = y + direction_dy[direction], nx = x + direction_dx[direction];
            if (!check_grid_in_level(ny, nx) || first[ny][nx] >= 0) continue;
            if (!is_walkable_feature(level_map.feature[ny][nx])) continue;
            first[ny][nx] = first[y][x] ? first[y][x] : direction;
            if (ny == ty && nx == tx) return first[ny][nx];
            queue.emplace_back(ny, nx);
        }
    }
    return 0;
}

int distance_to(int y, int x) { return measure_grid_distance(player->grid_y, player->grid_x, y, x); }

bool is_food(int tval) { return tval == TVAL_FOOD; }
bool is_potion(int tval) { return tval == TVAL_POTION; }
bool is_scroll(int tval) { return tval == TVAL_SCROLL; }
bool is_staff(int tval) { return tval == TVAL_STAFF; }
bool is_wand(int tval) { return tval == TVAL_WAND; }
bool is_rod(int tval) { return tval == TVAL_ROD; }
bool is_flask(int tval) { return tval == TVAL_FLASK || tval == TVAL_LIGHT; }
bool is_book(int tval) { return is_book_tval(tval); }
bool is_ammunition(int tval) { return tval >= TVAL_SHOT && tval <= TVAL_BOLT; }
bool is_wearable(int tval) { return tval >= TVAL_SHOT && tval <= TVAL_RING; }
bool is_anything(int tval) { return tval != 0; }
// What the character may give away: anything but its spell books.
bool is_expendable(int tval) { return tval != 0 && !is_book_tval(tval); }

std::string printable_key(char key)
{
    const unsigned char c = static_cast<unsigned char>(key);
    if (c == 27) return "<ESC>";
    if (c == '\r') return "<CR>";
    if (c < 32) return std::string("^") + static_cast<char>(c + '@');
    if (c >= 127) return "<" + std::to_string(c) + ">";
    return std::string(1, key);
}

// The rows of the screen as the player sees them now, UTF-8, for a report.
std::string describe_screen()
{
    headless_terminal *h = active_headless_terminal();
    return h ? dump_headless_screen(h) : std::string();
}

// The prompts the generator answers on sight rather than by plan.
bool screen_asks(const char *text) { return read_wanted_row(0).find(text) != std::string::npos; }

}  // namespace

play_script_generator::play_script_generator(std::uint32_t seed, const generator_settings &settings)
    : rng_(seed), settings_(settings)
{
}

int play_script_generator::below(int n) { return n > 0 ? static_cast<int>(rng_() % static_cast<unsigned>(n)) : 0; }
bool play_script_generator::chance(int percent) { return below(100) < percent; }

void play_script_generator::command(const std::string &keys) { steps_.push_back({keys, false}); }
void play_script_generator::answer(const std::string &keys) { steps_.push_back({keys, true}); }

std::string play_script_generator::take(const std::string &keys)
{
    counts_.keys++;
    for (char key : keys) {
        recent_.push_back(printable_key(key));
        if (recent_.size() > RECENT_KEYS_KEPT) recent_.erase(recent_.begin());
    }
    return keys;
}

std::string play_script_generator::recent_keys() const
{
    std::string text;
    for (const std::string &key : recent_) text += key;
    return text;
}

std::string play_script_generator::next_event()
{
    if (!character_exists) return take(birth_event());
    if (key_command_mode) {
        prompt_streak_ = 0;
        // Answers the game did not ask for are dropped: the command took another turn.
        while (!steps_.empty() && steps_.front().answer) steps_.erase(steps_.begin());
        const bool in_store = screen_busy_count > 0;
        return take(in_store ? store_event() : command_event());
    }
    if (++prompt_streak_ > PROMPT_STREAK_LIMIT) {
        stuck_reason_ = "the game asked for " + std::to_string(PROMPT_STREAK_LIMIT) +
                        " keys in a row without waiting for a command; the screen:\n" + describe_screen();
        return "";
    }
    return take(answer_event());
}

// ---------------------------------------------------------------- birth

std::string play_script_generator::birth_event()
{
    // Sex, race and class by letter, the first roll (or a second), a random name taken
    // as it comes, and the start.
    // First the birth options, when the plan has any: their page, a key for each, and back.
    const int options = settings_.birth_options.empty() ? 0 : static_cast<int>(settings_.birth_options.size()) + 4;
    const int n = birth_keys_++;
    if (n < options) {
        if (n == 0) return "=";
        if (n == 1) return "6";
        if (n < options - 2) return std::string(1, settings_.birth_options[n - 2]);
        return ESCAPE;
    }
    switch (n - options) {
    case 0: return letter(below(2));
    case 1: return letter(below(9));
    case 2: return letter(settings_.class_index);
    case 3: return chance(30) ? "r" : "\r";
    default: break;
    }
    // Whatever else birth asks: yes to a random name and to it, return to go on.
    static const char *const later[] = {"\r", "y", "y", "\r", "\r", "y"};
    if (n > 200) {
        stuck_reason_ = "character creation took 200 keys; the screen:\n" + describe_screen();
        return "";
    }
    return later[(n - options - 4) % 6];
}

// ---------------------------------------------------------------- answers

std::string play_script_generator::answer_event()
{
    // A full message line waits for a key of its own.
    if (screen_asks("-続く-")) return " ";
    if (screen_asks("死にますか?")) return settings_.wizard_mode && chance(97) ? "n" : "y";
    if (!steps_.empty() && steps_.front().answer) {
        const std::string keys = steps_.front().keys;
        steps_.erase(steps_.begin());
        return keys;
    }
    counts_.answers_unplanned++;
    // Long streaks are menus that want leaving: ESC then, and a yes now and then for a
    // question that guards the way out.
    if (prompt_streak_ > 30) return prompt_streak_ % 2 ? ESCAPE : "y";
    const int roll = below(100);
    if (roll < 40) return ESCAPE;
    if (roll < 50) return "\r";
    if (roll < 58) return "y";
    if (roll < 61) return "n";
    if (roll < 81) return letter(below(6));
    if (roll < 93) return digit(1 + below(9));
    if (roll < 97) return " ";
    return roll < 99 ? "'" : "*";
}

void play_script_generator::answer_direction()
{
    const int m = nearest_monster(12);
    if (m && chance(70)) {
        const monster_instance &target = monster_list[m];
        int dy = target.y - player->grid_y, dx = target.x - player->grid_x;
        dy = dy > 0 ? 1 : dy < 0 ? -1 : 0;
        dx = dx > 0 ? 1 : dx < 0 ? -1 : 0;
        for (int d = 1; d <= 9; d++) {
            if (d != 5 && direction_dy[d] == dy && direction_dx[d] == dx) {
                answer(chance(50) ? "'" : digit(d));
                return;
            }
        }
    }
    answer(digit(1 + below(9)));
}

// ---------------------------------------------------------------- the map

std::string play_script_generator::command_event()
{
    if (steps_.empty()) {
        counts_.commands++;
        session_commands_++;
        if (session_commands_ > settings_.commands_in_session) return control('X');
        if (settings_.wizard_mode && !player->wizard_mode) {
            // Wizard mode, so that a death can be refused.
            command(control('W'));
            if (!(player->score_exclusions & EXCLUDED_WIZARD)) answer("y");
        } else {
            plan_map_activity();
        }
    }
    if (steps_.empty()) command(ESCAPE);
    const std::string keys = steps_.front().keys;
    steps_.erase(steps_.begin());
    return keys;
}

int play_script_generator::nearest_monster(int range) const
{
    int best = 0, best_distance = range + 1;
    for (int i = 1; i < monster_high_mark; i++) {
        const monster_instance &m = monster_list[i];
        if (m.race == 0) continue;
        const int d = distance_to(m.y, m.x);
        if (d < best_distance) {
            best = i;
            best_distance = d;
        }
    }
    return best;
}

int play_script_generator::pick_pack_slot(bool (*wanted)(int tval))
{
    int slots[INVENTORY_PACK_SLOTS];
    int count = 0;
    for (int slot = 0; slot < INVENTORY_PACK_SLOTS; slot++) {
        if (inventory[slot].kind && wanted(inventory[slot].tval)) slots[count++] = slot;
    }
    return count ? slots[below(count)] : -1;
}

void play_script_generator::plan_map_activity()
{
    if (follow_goal()) return;

    const bool town = player->dungeon_level == 0;
    const int roll = below(100);
    if (settings_.deep_dives && roll < 3) return plan_debug_dive();
    if (settings_.deep_dives && roll < 5) return plan_debug_extra();
    if (roll < 7) {
        counts_.saves++;
        return command(control('S'));
    }
    if (roll < 28) {
        choose_goal();
        if (follow_goal()) return;
    }
    if (roll < 40) return plan_item_use();
    if (roll < 47) return plan_equipment_change();
    if (roll < 53) return plan_missile();
    if (roll < 66) return plan_spell();
    if (roll < 71) return plan_rest();
    if (roll < 77) {
        counts_.runs++;
        command(".");
        return answer(digit(1 + below(9)));
    }
    if (roll < 84 && !town) {
        // A step in some direction, or a search of the grids around.
        if (chance(70)) {
            counts_.walks++;
            command(";");
            return answer(digit(1 + below(9)));
        }
        return command(chance(50) ? "s" : "S");
    }
    plan_info_command();
}

void play_script_generator::choose_goal()
{
    goal_ = goal{};
    const bool town = player->dungeon_level == 0;
    const int roll = below(100);
    if (town && roll < 55) {
        // A store of the town: its entrance.
        int entrances = 0;
        for (int y = 0; y < get_level_height(); y++) {
            for (int x = 0; x < get_level_width(); x++) {
                const int f = level_map.feature[y][x];
                if (f < FEAT_SHOP_FIRST || f > FEAT_SHOP_LAST) continue;
                if (below(++entrances) == 0) goal_ = goal{goal_shop, y, x, 80, true};
            }
        }
        return;
    }
    if (roll < 75) {
        const int m = nearest_monster(town ? 8 : 20);
        if (m) {
            goal_ = goal{goal_monster, monster_list[m].y, monster_list[m].x, 25, true};
            return;
        }
    }
    if (roll < 85) {
        int best = 0;
        for (int y = 0; y < get_level_height(); y++) {
            for (int x = 0; x < get_level_width(); x++) {
                if (!level_map.object_index[y][x]) continue;
                const int d = distance_to(y, x);
                if (d <= 20 && (!best || d < best)) {
                    best = d;
                    goal_ = goal{goal_object, y, x, 25, true};
                }
            }
        }
        if (best) return;
    }
    if (roll < 95 || town) {
        // Stairs, down four times in five: the nearest of the kind.
        const bool down = town || chance(80);
        int best = 0;
        for (int y = 0; y < get_level_height(); y++) {
            for (int x = 0; x < get_level_width(); x++) {
                const int f = level_map.feature[y][x];
                const bool wanted = down ? (f == FEAT_DOWN_STAIRCASE || f == FEAT_DOWN_SHAFT)
                                         : (f == FEAT_UP_STAIRCASE || f == FEAT_UP_SHAFT);
                if (!wanted) continue;
                const int d = distance_to(y, x);
                if (!best || d < best) {
                    best = d;
                    goal_ = goal{goal_stairs, y, x, 120, down};
                }
            }
        }
        if (best) return;
    }
    // Somewhere else on the level.
    for (int tries = 0; tries < 50; tries++) {
        const int y = below(get_level_height()), x = below(get_level_width());
        if (level_map.feature[y][x] == FEAT_FLOOR) {
            goal_ = goal{goal_explore, y, x, 30, true};
            return;
        }
    }
}

bool play_script_generator::follow_goal()
{
    if (goal_.kind == goal_none) return false;
    if (goal_.kind == goal_monster) {
        // The monster may have moved, or fallen.
        const int m = nearest_monster(20);
        if (!m) {
            goal_ = goal{};
            return false;
        }
        goal_.y = monster_list[m].y;
        goal_.x = monster_list[m].x;
    }
    const bool arrived = player->grid_y == goal_.y && player->grid_x == goal_.x;
    if (arrived) {
        const goal done = goal_;
        goal_ = goal{};
        if (done.kind == goal_stairs) {
            counts_.stairs++;
            command(done.down ? ">" : "<");
            return true;
        }
        if (done.kind == goal_object) {
            counts_.pickups++;
            command("g");
            answer("\r");
            return true;
        }
        return false;
    }
    if (--goal_.steps_left < 0) {
        goal_ = goal{};
        return false;
    }
    const int direction = first_step_towards(goal_.y, goal_.x);
    if (!direction) {
        goal_ = goal{};
        return false;
    }
    const int ny = player->grid_y + direction_dy[direction], nx = player->grid_x + direction_dx[direction];
    const std::string step = digit(direction);
    if (needs_altering(level_map.feature[ny][nx])) {
        // A door that will not open or rubble that will not give: another goal.
        if (ny == altered_y_ && nx == altered_x_ && ++alter_tries_ > 12) {
            goal_ = goal{};
            alter_tries_ = 0;
            return false;
        }
        if (ny != altered_y_ || nx != altered_x_) alter_tries_ = 0;
        altered_y_ = ny;
        altered_x_ = nx;
        command("+");
    } else {
        if (level_map.monster_index[ny][nx] > 0) counts_.fights++;
        else counts_.walks++;
        command(";");
    }
    answer(step);
    return true;
}

void play_script_generator::plan_item_use()
{
    struct use {
        bool (*wanted)(int tval);
        const char *key;
        bool aimed;
    };
    static const use uses[] = {
        {is_food, "E", false},  {is_potion, "q", false}, {is_scroll, "r", false}, {is_staff, "u", false},
        {is_wand, "a", true},   {is_rod, "z", true},     {is_flask, "F", false},
    };
    const use &u = uses[below(7)];
    const int slot = pick_pack_slot(u.wanted);
    if (slot < 0) {
        if (chance(20)) {
            // Activation of something worn.
            counts_.uses++;
            command("A");
            answer(letter(below(12)));
            return answer_direction();
        }
        return plan_info_command();
    }
    counts_.uses++;
    command(u.key);
    answer(letter(slot));
    if (u.aimed) answer_direction();
    // What a scroll or staff may ask next: an object, a direction, a confirmation.
    if (!u.aimed && chance(50)) answer(letter(below(8)));
}

void play_script_generator::plan_equipment_change()
{
    const int roll = below(100);
    if (roll < 40) {
        const int slot = pick_pack_slot(is_wearable);
        if (slot >= 0) {
            counts_.wields++;
            command("w");
            answer(letter(slot));
            return answer("y");
        }
    }
    if (roll < 55) {
        command("t");
        return answer(letter(below(12)));
    }
    const int slot = pick_pack_slot(roll < 70 || roll >= 95 ? is_expendable : is_anything);
    if (slot < 0) return plan_info_command();
    const std::string item = letter(slot);
    if (roll < 70) {
        command("d");
        answer(item);
        return answer("\r");
    }
    if (roll < 80) {
        command("{");
        answer(item);
        return answer(chance(50) ? "@r1\r" : "!k\r");
    }
    if (roll < 85) {
        command("}");
        return answer(item);
    }
    if (roll < 95) {
        command("I");
        answer(item);
        return answer(ESCAPE);
    }
    command("k");
    answer(item);
    answer("\r");
    answer("y");
}

void play_script_generator::plan_missile()
{
    const int ammo = pick_pack_slot(is_ammunition);
    if (ammo >= 0 && inventory[INVENTORY_BOW].kind && chance(70)) {
        counts_.shots++;
        command("f");
        answer(letter(ammo));
        return answer_direction();
    }
    const int slot = pick_pack_slot(is_expendable);
    if (slot < 0) return plan_info_command();
    counts_.throws++;
    command("v");
    answer(letter(slot));
    answer_direction();
}

void play_script_generator::plan_spell()
{
    const int book = pick_pack_slot(is_book);
    if (book < 0) return plan_rest();
    const std::string item = letter(book);
    const int roll = below(100);
    if (roll < 15 || (player->learnable_spells > 0 && roll < 50)) {
        command(player->learnable_spells > 0 || chance(50) ? "G" : "b");
        answer(item);
        return answer(letter(below(4)));
    }
    counts_.casts++;
    command(chance(50) ? "m" : "p");
    answer(item);
    answer(letter(below(chance(70) ? 4 : 9)));
    answer_direction();
}

void play_script_generator::plan_rest()
{
    counts_.rests++;
    command("R");
    const int roll = below(100);
    answer(roll < 50 ? "&\r" : roll < 75 ? "*\r" : std::to_string(1 + below(60)) + "\r");
}

void play_script_generator::plan_info_command()
{
    static const char *const looks[] = {"C", "i", "e", "l", "M", "L", "~", "|", "/", "*", "V", "b"};
    const int roll = below(100);
    if (roll < 60) {
        command(looks[below(12)]);
        answer(letter(below(4)));
        return answer(ESCAPE);
    }
    if (roll < 75) return command(control(chance(50) ? 'F' : 'Q'));
    if (roll < 85) {
        command(control('P'));
        return answer(ESCAPE);
    }
    // A door or a trap near by, maybe.
    // Or a theft or a trap for the monsters.
    static const char *const grid_commands[] = {"o", "c", "D", "B", "T", "j", "P", "O"};
    command(grid_commands[below(8)]);
    answer(digit(1 + below(9)));
}

// ---------------------------------------------------------------- the debug commands

void play_script_generator::debug_command(const std::string &keys)
{
    command(control('A'));
    // The first use asks to be sure; the answer marks the character for good.
    if (!(player->score_exclusions & EXCLUDED_DEBUG) && !debug_confirmed_) answer("y");
    debug_confirmed_ = true;
    answer(keys);
}

void play_script_generator::plan_debug_dive()
{
    const int from = player->dungeon_level > player->deepest_level ? player->dungeon_level : player->deepest_level;
    int depth = from + 3 + below(15);
    if (depth > settings_.deepest_dive) depth = 1 + below(settings_.deepest_dive);
    counts_.jumps++;
    // Experience to stand a chance down there: each gain without a count doubles it.
    const long wanted = 30L * depth * depth;
    long experience = player->experience;
    for (int i = 0; i < 24 && experience < wanted; i++) {
        experience = experience * 2 + 1;
        debug_command("x");
    }
    debug_command("a");
    debug_command("j");
    answer(std::to_string(depth) + "\r");
    goal_ = goal{};
}

void play_script_generator::plan_debug_extra()
{
    // A cure, light and maps, detection, objects good and great, monsters called and sent away.
    static const char *const extras[] = {"a", "w", "m", "d", "g", "v", "s", "z", "k", "u", "h", "l"};
    debug_command(extras[below(12)]);
    answer(ESCAPE);
}

// ---------------------------------------------------------------- the stores

std::string play_script_generator::store_event()
{
    if (steps_.empty()) {
        counts_.commands++;
        session_commands_++;
        if (session_commands_ > settings_.commands_in_session || store_commands_ > 12) {
            store_commands_ = 0;
            return ESCAPE;
        }
        if (store_commands_++ == 0) counts_.store_visits++;
        plan_store_activity();
    }
    const std::string keys = steps_.front().keys;
    steps_.erase(steps_.begin());
    return keys;
}

void play_script_generator::plan_store_activity()
{
    const int roll = below(100);
    const std::string stock_letter = letter(below(8));
    if (roll < 30) {
        counts_.purchases++;
        command("p");
        answer(stock_letter);
        answer("\r");
        answer("y");
        return answer("\r");
    }
    if (roll < 55) {
        const int slot = pick_pack_slot(is_expendable);
        if (slot >= 0) {
            counts_.sales++;
            command("s");
            answer(letter(slot));
            answer("\r");
            answer("y");
            return answer("\r");
        }
    }
    if (roll < 65) {
        command("l");
        answer(stock_letter);
        return answer(ESCAPE);
    }
    if (roll < 72) return command(" ");
    if (roll < 80) {
        // The services, and one of them.
        command("v");
        command("g");
        answer(letter(below(4)));
        answer("y");
        return command("v");
    }
    if (roll < 88) {
        command(chance(50) ? "i" : "e");
        return answer(ESCAPE);
    }
    if (roll < 93) {
        command("w");
        const int slot = pick_pack_slot(is_wearable);
        return answer(letter((slot < 0 ? 0 : slot)));
    }
    store_commands_ = 0;
    command(ESCAPE);
}

}  // namespace play_soak
