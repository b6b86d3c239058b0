// The sentences of the look and target commands, the monster health words and the
// path of a shot drawn while aiming. A sentence is subject + name + place + verb, e.g.
// "あなたは" "床" "の上" "にいる", followed by the help text in brackets.
#include "player/look_description.h"

#include <cstring>

#include "core/colors.h"
#include "core/core_state.h"
#include "core/format.h"
#include "core/key_reader.h"
#include "core/screen_text.h"
#include "core/string_routines.h"
#include "core/terminal.h"
#include "data/data_lookups.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_recall.h"
#include "objects/item_selector.h"
#include "objects/object_list.h"
#include "objects/object_names.h"
#include "player/pending_work.h"
#include "player/player_state.h"
#include "player/targeting.h"
#include "records/option_table.h"
#include "world/interrupt.h"
#include "world/map_display.h"
#include "world/world_state.h"

namespace {

// Turns one map grid into a chain of one-line sentences, each waiting for a key, and draws and
// removes the trail of a shot over the map. The grid loop hands a description, which holds the
// last key read, and a set of sentence words to the monster step, then the pile step, then the
// terrain step. Each step rewrites the words so that the next sentence speaks of what lies
// beneath. A step that returns false has left the ending key in the description, and the loop
// returns it. The trail is separate: drawing fills a record of the covered cells, and erasing
// needs that same record.
constexpr int SENTENCE_SIZE = 256;
constexpr int NAME_SIZE = 160;
constexpr int PATH_LENGTH = 20;
constexpr int PILE_LIST_MAX = 23;



// Symbols of races that are not alive in the usual sense, whose hurts read as damage.
constexpr char UNLIVING_SYMBOLS[] = "Evg$+~-_";

// The health grades: unhurt, then 60% and more, 25..59%, 10..24%, below 10%; first
// the words for the living, then for the rest.
constexpr int HEALTH_GRADES = 5;
const char *const health_words[HEALTH_GRADES][2] = {
    {"無傷", "無ダメージ"}, {"軽傷", "小ダメージ"}, {"負傷", "中ダメージ"},
    {"重傷", "大ダメージ"}, {"半死半生", "倒れかけ"},
};

bool is_player_grid(int y, int x) { return y == player->grid_y && x == player->grid_x; }

// Copying and appending that never leave half of a Shift-JIS pair at the end.
void copy_text(char *buffer, const char *text, std::size_t size)
{
    // Without this, size - 1 would wrap round to a huge unsigned number.
    if (size == 0) return;
    const std::size_t n = sjis_whole_prefix(text, size - 1);
    std::memcpy(buffer, text, n);
    buffer[n] = '\0';
}

void append_text(char *buffer, const char *text, std::size_t size)
{
    const std::size_t used = std::strlen(buffer);
    // The room passed on counts from the present terminator, so the copy overwrites that
    // terminator and writes its own. A buffer with no terminator inside size is left alone.
    if (used < size) copy_text(buffer + used, text, size - used);
}

// Gives null for index 0, an index at or past the high mark, an empty slot (race 0) and a monster
// that is not visible, so a non-null result also vouches for the grid's monster index.
const monster_instance *find_visible_monster(int y, int x)
{
    const int m = level_map.monster_index[y][x];
    if (m <= 0 || !monster_list || m >= monster_high_mark) return nullptr;
    const monster_instance &monster = monster_list[m];
    return (monster.race != 0 && monster.visible) ? &monster : nullptr;
}

void name_terrain(char *buffer, std::size_t size, int feature)
{
    // A feature of -1 is how the grid loop passes a grid that is neither remembered nor seen; it
    // gets the "unknown" name here instead of indexing the table.
    if (feature < 0 || !terrain_info || !terrain_names || !game_limits || feature >= game_limits->terrain_count) {
        copy_text(buffer, "未知の地形", size);
        return;
    }
    const terrain_entry &t = terrain_info[feature];
    copy_text(buffer, terrain_names + (option_is_on(OPT_english_others) ? t.name : t.japanese_name), size);
}

// Shows a sentence on row 0 (with the grid in wizard mode), puts the cursor on the grid
// and waits for a key.
char show_sentence(const char *sentence, int y, int x)
{
    // The 16 extra bytes leave room for the wizard's suffix, such as " (12:34)", after a sentence
    // of full length.
    char line[SENTENCE_SIZE + 16];
    copy_text(line, sentence, sizeof line);
    if (player->wizard_mode) {
        char where[16];
        format_bounded(where, sizeof where, " (%d:%d)", y, x);
        append_text(line, where, sizeof line);
    }
    draw_text_clear_rest(line, 0, 0);
    // Comes after the text is drawn, so that the cursor rests on the described grid while the key
    // is awaited.
    move_cursor_to_grid(y, x);
    return read_key();
}

// The words of the sentence that change as the description moves from one thing on the
// grid to what lies under it.
struct sentence_words {
    const char *subject;
    const char *place;
    const char *verb;
};

struct description {
    int y, x;
    const char *help;
    bool space_steps;
    char key;
};

// Enter always steps; space does so only when the caller asked for it. Any other key ends the
// description.
bool steps_on(const description &d) { return d.key == '\n' || d.key == '\r' || (d.space_steps && d.key == ' '); }

// The monster, then what it carries. false when a key ended the description.
bool describe_monster(description &d, sentence_words &w, int monster)
{
    // No check of the index here: the caller must first have found a visible monster on the grid.
    const monster_instance &m = monster_list[monster];
    const monster_entry *race = lookup_monster_race(m.race);
    char name[NAME_SIZE];
    char sentence[SENTENCE_SIZE];
    const bool disguised = m.mimic_kind != 0;
    // Only a mimic_kind above 1 is named as an object kind. The value 1 takes its name from the
    // monster routine, yet still counts as disguised below.
    if (m.mimic_kind > 1) {
        format_kind_name(name, sizeof name, m.mimic_kind);
    } else {
        describe_monster_name(name, sizeof name, monster, MONSTER_NAME_INDEFINITE);
    }
    track_recall_race(m.race);
    track_monster_health(monster);
    process_all_pending_flags();

    // A disguised monster gets a plain sentence without health words or the 'r' key, either of
    // which would give it away.
    if (disguised) {
        format_bounded(sentence, sizeof sentence, "%s%s%s%s [%s]", w.subject, name, w.place, w.verb, d.help);
        d.key = show_sentence(sentence, d.y, d.x);
    } else {
        char status[64];
        describe_monster_health_status(status, sizeof status, monster);
        format_bounded(sentence, sizeof sentence, "%s%s(%s)%s%s[r思,%s]", w.subject, name, status, w.place, w.verb,
                       d.help);
        bool recall = false;
        // 'r' flips between the sentence and the recall and is used up here; whichever other key
        // comes first leaves the loop. The recall is drawn on a pushed screen and popped after its
        // key, so the map is back before the next sentence.
        for (;;) {
            if (recall) {
                push_screen();
                show_monster_recall(m.race);
                char tail[SENTENCE_SIZE];
                format_bounded(tail, sizeof tail, "  [r思 %s]", d.help);
                write_text_at_cursor(-1, ATTR_WHITE, tail);
                d.key = read_key();
                pop_screen();
            } else {
                d.key = show_sentence(sentence, d.y, d.x);
            }
            if (d.key != 'r') break;
            recall = !recall;
        }
    }
    if (!steps_on(d)) return false;

    const char *carrier = "それは";
    if (race && (race->flags[0] & RF1_FEMALE)) carrier = "彼女は";
    else if (race && (race->flags[0] & RF1_MALE)) carrier = "彼は";
    const bool peek = player->wizard_mode || option_is_on(OPT_cheat_peek);
    bool first = true;
    // Walks the monster's own chain of objects, which ends at index 0. Every sentence waits for a
    // key, and a key that does not step abandons the rest of the chain.
    for (int o = m.first_object; o != 0 && object_list; o = get_next_object_in_pile(o)) {
        const object_instance &object = object_list[o];
        if ((object.ident & IDENT_MONSTER_START) && !peek) continue;
        format_object_name(name, sizeof name, &object, true, 3);
        // The first object shown reads "彼は" name "を" "持っている"; later ones take "をまた". The flag
        // changes only when a sentence is shown, so skipped objects do not count as the first.
        format_bounded(sentence, sizeof sentence, "%s%s%s%s[%s]", carrier, name, first ? "を" : "をまた", "持っている",
                       d.help);
        first = false;
        d.key = show_sentence(sentence, d.y, d.x);
        if (!steps_on(d)) return false;
    }
    // The next sentence is about what the monster stands on: "それは" name "の上" "にいる".
    w = {"それは", "の上", "にいる"};
    return true;
}

// The marked objects of the pile: as one heap with "easy_floor", else one by one.
// false when a key ended the description; *described tells whether anything was shown.
bool describe_pile(description &d, sentence_words &w, bool *described)
{
    int items[PILE_LIST_MAX];
    int count = 0, marked = 0;
    // Counts every marked object but keeps at most PILE_LIST_MAX indices: with 30 marked, the
    // sentence says 30 and the list gets the first 23. The caller has already checked that
    // object_list exists.
    for (int o = get_first_object_at_grid(d.y, d.x); o != 0; o = get_next_object_in_pile(o)) {
        if (!object_list[o].marked) continue;
        marked++;
        if (count < PILE_LIST_MAX) items[count++] = o;
    }
    // Leaves *described untouched, so that a grid without a monster still gets its terrain
    // sentence.
    if (marked == 0) return true;
    *described = true;
    char sentence[SENTENCE_SIZE];
    if (option_is_on(OPT_easy_floor) && marked > 1) {
        format_bounded(sentence, sizeof sentence, "%s%d個のアイテムの山%s%s[r思 %s]", w.subject, marked, w.place, w.verb,
                       d.help);
        bool listed = false;
        // The same toggle as for a monster's recall, but the sentence is drawn over the list too,
        // so it stays readable in both states.
        for (;;) {
            if (listed) {
                push_screen();
                overlay_floor_list(items, count);
                d.key = show_sentence(sentence, d.y, d.x);
                pop_screen();
            } else {
                d.key = show_sentence(sentence, d.y, d.x);
            }
            if (d.key != 'r') break;
            listed = !listed;
        }
        if (!steps_on(d)) return false;
        w = {"それは", "の上", "にある"};
        return true;
    }
    char name[NAME_SIZE];
    for (int o = get_first_object_at_grid(d.y, d.x); o != 0; o = get_next_object_in_pile(o)) {
        const object_instance &object = object_list[o];
        if (!object.marked) continue;
        format_object_name(name, sizeof name, &object, true, 3);
        format_bounded(sentence, sizeof sentence, "%s%s%s%s[%s]", w.subject, name, w.place, w.verb, d.help);
        d.key = show_sentence(sentence, d.y, d.x);
        if (!steps_on(d)) return false;
        // The words now refer to the object just shown, so the next sentence places it on top of
        // the following object, or of the terrain after the last. A stack of several becomes
        // "それらは".
        w = {object.number > 1 ? "それらは" : "それは", "の上", "に見える"};
    }
    return true;
}

}  // namespace

// Each pass of the loop starts with fresh words and goes from the monster to the pile to the
// terrain; stepping past the last thing starts again at the first. At least one sentence is shown
// in each pass, so the loop never turns without waiting for a key.
char describe_grid_for_look(int y, int x, int mode, const char *help, bool space_steps)
{
    (void)mode;
    description d{y, x, help ? help : "", space_steps, 0};
    char sentence[SENTENCE_SIZE];
    char name[NAME_SIZE];
    for (;;) {
        sentence_words w = {"", "", "が見える"};
        if (is_player_grid(y, x)) w = {"あなたは", "の上", "にいる"};

        // A hallucinating player sees only something strange, however often asked.
        if (player->timed_effects[TIMED_HALLUCINATING]) {
            format_bounded(sentence, sizeof sentence, "%s%s%s%s[%s]", w.subject, "何か奇妙な物", w.place, w.verb, d.help);
            d.key = show_sentence(sentence, y, x);
            // Only Enter repeats the sentence; space ends the description here even when
            // space_steps is set.
            if (d.key == '\n' || d.key == '\r') continue;
            return d.key;
        }

        bool described = false;
        if (find_visible_monster(y, x)) {
            described = true;
            if (!describe_monster(d, w, level_map.monster_index[y][x])) return d.key;
        }
        if (object_list && !describe_pile(d, w, &described)) return d.key;

        const std::uint16_t info = level_map.grid_info[y][x];
        int feature = -1;
        // The name is taken from the mimic entry, the feature this one passes for, and not from
        // the grid's real feature number.
        if ((info & (GRID_REMEMBERED | GRID_SEEN)) && terrain_info) feature = terrain_info[level_map.feature[y][x]].mimic;
        const bool staircase = feature >= FEAT_UP_STAIRCASE && feature <= FEAT_DOWN_SHAFT;
        // Features up to FEAT_HIDDEN_TRAP and the staircases are named only when nothing else was
        // described; other features get a sentence in any case. When it is skipped, d.key still
        // holds the stepping key of the step before, so the test below starts a new pass.
        if (!described || (feature > FEAT_HIDDEN_TRAP && !staircase)) {
            name_terrain(name, sizeof name, feature);
            const char *place = w.place;
            // An empty place means that nothing was said to be on the grid, and the sentence stays
            // name + "が見える". A shop entrance gets its own place word even then.
            if (*place && feature >= FEAT_CLOSED_DOOR_FIRST) place = "の中";
            if (is_shop_entrance_feature(feature)) place = "の入口";
            format_bounded(sentence, sizeof sentence, "%s%s%s%s[%s]", w.subject, name, place, w.verb, d.help);
            d.key = show_sentence(sentence, y, x);
        }
        // Enter goes round the grid's things again; space only where it steps (free
        // mode): in list mode it moves on to the next grid.
        if (!steps_on(d)) return d.key;
    }
}

void describe_monster_health_status(char *out, std::size_t size, int monster)
{
    if (size == 0) return;
    // Set before the checks, so that every early return leaves an empty string.
    out[0] = '\0';
    if (monster <= 0 || !monster_list || monster >= monster_high_mark) return;
    const monster_instance &m = monster_list[monster];
    if (m.race == 0 || m.mimic_kind != 0) return;
    const monster_entry *race = lookup_monster_race(m.race);
    bool living = true;
    if (race) {
        if (race->flags[2] & (RF3_DEMON | RF3_UNDEAD)) living = false;
        // strchr also finds the terminator, so without the test for a zero symbol such a race
        // would count as not living.
        if (race->symbol && std::strchr(UNLIVING_SYMBOLS, static_cast<char>(race->symbol))) living = false;
    }
    int grade = 0;
    if (m.hp < m.max_hp) {
        // The division drops the fraction: 24 of 41 hit points gives 58, which is grade 2 and not
        // 1. A maximum of 0 or less gives 0 percent, the worst grade, and avoids dividing by zero.
        const long percent = m.max_hp > 0 ? 100L * m.hp / m.max_hp : 0;
        grade = percent >= 60 ? 1 : percent >= 25 ? 2 : percent >= 10 ? 3 : 4;
    }
    copy_text(out, health_words[grade][living ? 0 : 1], size);
    if (m.state & MONSTER_STATE_TOWN_WANDERER) append_text(out, ",町", size);
    if (m.state & MONSTER_STATE_ON_GUARD) append_text(out, ",警戒", size);
    if (m.sleep) append_text(out, ",睡眠", size);
    if (m.confusion) append_text(out, ",混乱", size);
    if (m.fear) append_text(out, ",恐怖", size);
    if (m.stun) append_text(out, ",朦朧", size);
    // With both timers running, neither slow nor fast is mentioned.
    if (m.slow_timer && !m.haste_timer) append_text(out, ",減速", size);
    if (m.haste_timer && !m.slow_timer) append_text(out, ",加速", size);
}

// ---------------------------------------------------------------- the path of a shot

namespace {

// The first match wins: visible monster, marked object, then terrain. A disguised monster gets the
// same yellow as an object, so the trail does not expose it.
byte path_color(int y, int x)
{
    const int m = level_map.monster_index[y][x];
    if (m > 0 && monster_list && m < monster_high_mark && monster_list[m].race != 0 && monster_list[m].visible) {
        return monster_list[m].mimic_kind ? ATTR_YELLOW : ATTR_LIGHT_RED;
    }
    if (object_list) {
        for (int o = get_first_object_at_grid(y, x); o != 0; o = get_next_object_in_pile(o)) {
            if (object_list[o].marked) return ATTR_YELLOW;
        }
    }
    const std::uint16_t info = level_map.grid_info[y][x];
    if (info & (GRID_REMEMBERED | GRID_SEEN)) return (info & GRID_BLOCKS_SIGHT) ? ATTR_BLUE : ATTR_WHITE;
    return ATTR_LIGHT_DARK;
}

// Converts a map grid to a screen cell, and leaves the outputs unset when the grid is off the
// panel. With big tiles each grid is two cells wide, so panel column 5 lies 10 cells right of
// MAP_SCREEN_COL.
bool locate_on_panel(int y, int x, int *screen_x, int *screen_y)
{
    int rows = 0, columns = 0;
    if (!measure_map_panel(&rows, &columns)) return false;
    const int row = y - player->panel_row, col = x - player->panel_col;
    if (row < 0 || row >= rows || col < 0 || col >= columns) return false;
    *screen_x = MAP_SCREEN_COL + col * (big_tile_mode ? 2 : 1);
    *screen_y = MAP_SCREEN_ROW + row;
    return true;
}

}  // namespace

void draw_target_path(target_path_record *path, int y, int x)
{
    // Cleared before anything can return early, so erasing the record is valid even when nothing
    // was drawn.
    path->count = 0;
    std::uint16_t grids[PROJECTION_PATH_SIZE];
    int ty = y, tx = x;
    int n = trace_projection_path(grids, PATH_LENGTH, player->grid_y, player->grid_x, &ty, &tx, PROJECT_PASS_TARGET);
    // Only the size of the result is used as the number of grids; the next line keeps it within
    // the arrays of the record.
    if (n < 0) n = -n;
    if (n > PROJECTION_PATH_SIZE) n = PROJECTION_PATH_SIZE;
    const terminal_screen *wanted = active_terminal ? active_terminal->wanted : nullptr;
    if (!wanted) return;
    for (int i = 0; i < n; i++) {
        const int gy = packed_grid_y(grids[i]), gx = packed_grid_x(grids[i]);
        int sx = 0, sy = 0;
        // Grids before the path enters the panel are skipped, but once some have been drawn the
        // first grid off the panel ends the trail.
        if (!locate_on_panel(gy, gx, &sx, &sy)) {
            if (path->count) break;
            continue;
        }
        const int k = path->count++;
        path->screen_x[k] = sx;
        path->screen_y[k] = sy;
        path->grid_y[k] = gy;
        path->grid_x[k] = gx;
        // The cell must be saved before print_at_grid puts the star there, or erasing would
        // restore the star.
        path->attr[k] = wanted->attr[sy][sx];
        path->ch[k] = wanted->chars[sy][sx];
        path->tile_attr[k] = wanted->tile_attr[sy][sx];
        path->tile_char[k] = wanted->tile_char[sy][sx];
        print_at_grid('*', path_color(gy, gx), gy, gx);
    }
}

void erase_target_path(const target_path_record *path)
{
    for (int k = 0; k < path->count; k++) {
        // A big tile's two cells and their pair marks are rebuilt whole.
        if (big_tile_mode) {
            redraw_grid(path->grid_y[k], path->grid_x[k]);
        } else {
            set_wanted_cell(path->screen_x[k], path->screen_y[k], path->attr[k], static_cast<char>(path->ch[k]),
                            path->tile_attr[k], path->tile_char[k]);
        }
    }
    // One refresh after the loop shows all the restored cells together.
    refresh_terminal();
}
