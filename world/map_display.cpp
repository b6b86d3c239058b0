// The map display: grid glyphs with their shading, the map panel of the main window and
// the overview map. Owns graphics_mode, graphics_mode_requested and big_tile_mode until
// a front end that sets them exists.
#include "world/map_display.h"

#include <cstring>
#include <vector>

#include "core/colors.h"
#include "core/core_state.h"
#include "core/key_reader.h"
#include "core/random.h"
#include "core/screen_text.h"
#include "core/string_routines.h"
#include "core/terminal.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "monsters/monster_list.h"
#include "objects/object_list.h"
#include "player/player_state.h"
#include "records/option_table.h"
#include "world/interrupt.h"
#include "world/world_state.h"

// Zero selects text glyphs, where shading changes the colour. Modes 2 and 3 are the tile sets
// whose lit and unlit variants shade_floor and shade_wall reach by adding to or subtracting from
// the character; tiles in any other mode stay unshaded, so a new tile set needs its own branches
// there.
int graphics_mode = 0;
// While this is zero, compute_glyph may recolour the shown player glyph by hit points; the data
// file glyph is recoloured whatever its value.
byte graphics_mode_requested = 0;
// Non-zero gives each grid two screen columns. Positions, panel width and overview width all go
// through cell_width, so they stay in step with each other.
byte big_tile_mode = 0;

namespace {



constexpr int SQUELCH_SETTING_ON = 3;       // the kind is set to be squelched
constexpr int SQUELCH_MARK_KIND = 440;      // the object kind whose tile marks squelched piles
constexpr int PILE_KIND = 0;                // the object kind whose glyph marks a pile
constexpr int PLAYER_RACE = 0;              // the monster kind whose glyph is the player

// One call in every so many turns a hallucinated grid into something else; shared by
// both glyph routines.
int hallucination_countdown = 0;

// Which of the data files' glyphs a routine draws with.
enum glyph_source { SHOWN_GLYPH, DATA_FILE_GLYPH };

// A glyph is a tile only when both bytes have their high bit set; one high byte alone still counts
// as text here.
bool is_tile(byte attr, byte ch) { return (attr & 0x80) && (ch & 0x80); }

// Before the terrain table is loaded, or for a number outside it, the result is a white blank, so
// callers can pass any feature without checking it first.
void get_feature_glyph(int feature, glyph_source source, byte *attr, byte *ch)
{
    if (!terrain_info || !game_limits || feature < 0 || feature >= game_limits->terrain_count) {
        *attr = ATTR_WHITE;
        *ch = ' ';
        return;
    }
    const terrain_entry &entry = terrain_info[feature];
    *attr = source == SHOWN_GLYPH ? entry.shown_color : entry.color;
    *ch = source == SHOWN_GLYPH ? entry.shown_symbol : entry.symbol;
}

// The feature a grid is drawn as: its mimic when that names a real feature.
int find_mimic_feature(int feature)
{
    if (!terrain_info || !game_limits || feature < 0 || feature >= game_limits->terrain_count) return feature;
    const int mimic = terrain_info[feature].mimic;
    return mimic < game_limits->terrain_count ? mimic : feature;
}

bool is_object_kind(int kind) { return object_info && game_limits && kind >= 0 && kind < game_limits->object_count; }

bool is_monster_race(int race)
{
    return monster_info && game_limits && race >= 0 && race < game_limits->monster_count;
}

// A kind's glyph is its flavour's while it has one.
void get_object_kind_glyph(int kind, glyph_source source, byte *attr, byte *ch)
{
    // An unknown kind still yields a drawable glyph, a white question mark, so both outputs are
    // set on every path.
    if (!is_object_kind(kind)) {
        *attr = ATTR_WHITE;
        *ch = '?';
        return;
    }
    const object_entry &entry = object_info[kind];
    const int flavor = entry.flavor;
    // A flavour number beyond the flavour table falls through to the kind's own glyph instead of
    // indexing past the end.
    if (flavor > 0 && flavor_info && flavor < game_limits->flavor_count) {
        *attr = source == SHOWN_GLYPH ? flavor_info[flavor].shown_color : flavor_info[flavor].color;
        *ch = source == SHOWN_GLYPH ? flavor_info[flavor].shown_symbol : flavor_info[flavor].symbol;
        return;
    }
    *attr = source == SHOWN_GLYPH ? entry.shown_color : entry.color;
    *ch = source == SHOWN_GLYPH ? entry.shown_symbol : entry.symbol;
}

void get_race_glyph(int race, glyph_source source, byte *attr, byte *ch)
{
    if (!is_monster_race(race)) {
        *attr = ATTR_WHITE;
        *ch = '@';
        return;
    }
    const monster_entry &entry = monster_info[race];
    *attr = source == SHOWN_GLYPH ? entry.shown_color : entry.color;
    *ch = source == SHOWN_GLYPH ? entry.shown_symbol : entry.symbol;
}

// Text glyphs change colour; the 16x16 and 32x32 tile sets keep their lit and unlit
// variants next to each other.
void shade_floor(std::uint16_t info, bool blind, glyph_source source, byte *attr, byte *ch)
{
    // The dump's glyphs are text even while the screen shows tiles, so the source is tested as
    // well as the mode.
    const bool text = source == DATA_FILE_GLYPH || graphics_mode == 0;
    const bool seen = info & GRID_SEEN;
    const bool glowing = info & GRID_GLOWING;
    if (seen) {
        // A grid in view that glows by itself keeps its plain glyph. Past this point the grid is
        // seen but not glowing, and the yellow or torch-lit variant marks it.
        if (!option_is_on(OPT_view_yellow_lite) || glowing) return;
        if (text) {
            // Only white glyphs are recoloured, here and in the branches below, so a floor that
            // was given another colour keeps it.
            if (*attr == ATTR_WHITE) *attr = ATTR_YELLOW;
        } else if (graphics_mode == 2) {
            *ch = static_cast<byte>(*ch + 2);
        } else if (graphics_mode == 3) {
            *ch = static_cast<byte>(*ch - 1);
        }
    } else if (blind || !glowing) {
        // Out of view and dark, or the player is blind: this shading depends on no further option,
        // unlike the glowing case below.
        if (text) {
            if (*attr == ATTR_WHITE) *attr = ATTR_LIGHT_DARK;
        } else if (graphics_mode == 2 || graphics_mode == 3) {
            *ch = static_cast<byte>(*ch + 1);
        }
    } else if (option_is_on(OPT_view_bright_lite)) {
        if (text) {
            if (*attr == ATTR_WHITE) *attr = ATTR_SLATE;
        } else if (graphics_mode == 2 || graphics_mode == 3) {
            *ch = static_cast<byte>(*ch + 1);
        }
    }
}

// Walls in view are left alone. Out of view, a white text wall turns dark when blind, or slate
// with view_bright_lite. Tiles take the unlit variant, one up, in those two cases; otherwise they
// move to the torch-lit variant, two up in mode 2 and one down in mode 3, the same steps that
// shade_floor uses.
void shade_wall(int feature, std::uint16_t info, bool blind, byte *attr, byte *ch)
{
    if (info & GRID_SEEN) return;
    const bool light_tiles = check_feature_has_light_tiles(feature);
    if (graphics_mode == 0) {
        if (*attr != ATTR_WHITE) return;
        if (blind) {
            *attr = ATTR_LIGHT_DARK;
        } else if (option_is_on(OPT_view_bright_lite)) {
            *attr = ATTR_SLATE;
        }
        return;
    }
    // Adding to the character of a feature without such variants would land on an unrelated
    // picture, so those features stop here.
    if (!light_tiles || (graphics_mode != 2 && graphics_mode != 3)) return;
    if (blind || option_is_on(OPT_view_bright_lite)) {
        *ch = static_cast<byte>(*ch + 1);
    } else if (graphics_mode == 2) {
        *ch = static_cast<byte>(*ch + 2);
    } else {
        *ch = static_cast<byte>(*ch - 1);
    }
}

// The dump's walls: white walls and walls with lit and unlit tiles darken out of sight.
void shade_wall_text(int feature, std::uint16_t info, bool blind, byte *attr)
{
    if (info & GRID_SEEN) return;
    const bool white_wall = feature >= FEAT_SECRET_DOOR && feature <= FEAT_PERMANENT_LAST && *attr == ATTR_WHITE;
    // Unlike shade_wall in text mode, a feature with lit and unlit tiles is darkened here whatever
    // its colour; the white test matters only for the others in the wall range.
    if (!white_wall && !check_feature_has_light_tiles(feature)) return;
    if (blind) {
        *attr = ATTR_LIGHT_DARK;
    } else if (option_is_on(OPT_view_bright_lite)) {
        *attr = ATTR_SLATE;
    }
}

byte pick_hit_point_color()
{
    // Tenths of full health, rounded down: 45 of 100 gives 4 and light red, 89 of 100 gives 8 and
    // yellow, and 90 is the first to show white. A maximum of zero counts as full health and
    // avoids the division; negative hit points end up red.
    const int ratio = player->max_hp > 0 ? player->hp * 10 / player->max_hp : 10;
    if (ratio <= 2) return ATTR_RED;
    if (ratio <= 4) return ATTR_LIGHT_RED;
    if (ratio <= 6) return ATTR_ORANGE;
    if (ratio <= 8) return ATTR_YELLOW;
    return ATTR_WHITE;
}

// The objects of the pile that the player has seen, drawn over the terrain.
void draw_pile(int y, int x, bool hallucinating, glyph_source source, byte *attr, byte *ch)
{
    // Returning without touching the outputs leaves the terrain glyph that compute_glyph has
    // already put there. The same happens when no object of the pile is marked.
    if (!object_list) return;
    const bool mark_squelched = option_is_on(OPT_mark_squelch_items);
    const bool show_piles = option_is_on(OPT_show_piles);
    int counted = 0;
    bool squelch_mark_shown = false;
    int guard = object_high_mark;   // a broken link never walks for ever
    for (int o = get_first_object_at_grid(y, x); o > 0 && o < object_high_mark && guard-- > 0;
         o = get_next_object_in_pile(o)) {
        const object_instance &object = object_list[o];
        // Objects the player has not noticed neither show nor count towards a pile, so the map
        // does not give them away.
        if (!object.marked) continue;
        // The first marked object is enough: one random object symbol replaces the whole pile,
        // before squelching or the pile glyph is considered.
        if (hallucinating) {
            pick_random_object_glyph(attr, ch);
            return;
        }
        const bool known_kind = is_object_kind(object.kind);
        // Squelching hides an object only with the option on, for a kind the player is aware of,
        // and never for a quest item.
        const bool squelched = mark_squelched && known_kind && object_info[object.kind].aware &&
                               object_info[object.kind].squelch == SQUELCH_SETTING_ON &&
                               !(object.ident & IDENT_QUEST_ITEM);
        counted++;
        // A second marked object turns the grid into the pile glyph, unless all that is drawn so
        // far is the squelch mark. With show_piles on, a squelched object followed by a sword
        // shows the sword, since the mark was up when the sword was counted; a third marked object
        // then gives the pile glyph.
        if (counted >= 2 && !squelch_mark_shown) {
            get_object_kind_glyph(PILE_KIND, source, attr, ch);
            return;
        }
        if (squelched) {
            // Only the first object shows the mark; squelched ones behind it change nothing.
            if (counted == 1) {
                squelch_mark_shown = true;
                // Text modes and the dump have no tile for the mark, so they use the floor's
                // symbol in violet instead.
                if (source == SHOWN_GLYPH && graphics_mode != 0 && is_object_kind(SQUELCH_MARK_KIND)) {
                    get_object_kind_glyph(SQUELCH_MARK_KIND, source, attr, ch);
                } else {
                    byte floor_attr;
                    get_feature_glyph(FEAT_FLOOR, source, &floor_attr, ch);
                    *attr = ATTR_VIOLET;
                }
            }
            continue;
        }
        get_object_kind_glyph(object.kind, source, attr, ch);
        // A real object has now covered the mark, so the next marked object counts as making a
        // pile.
        squelch_mark_shown = false;
        // Without show_piles the first object that is not squelched decides the glyph, and nothing
        // behind it is looked at.
        if (!show_piles) return;
    }
}

// Builds the glyph in layers: terrain, then the pile, then the player or a monster, each
// overwriting attr and ch. The terrain pair is copied before the pile is drawn, so a tile can
// later be put on top of it. Monsters that take the symbol or colour of what is below them read
// the result of the earlier layers, so the order of the layers matters.
void compute_glyph(int y, int x, glyph_source source, byte *attr, byte *ch, byte *terrain_attr, byte *terrain_ch)
{
    // Outside the level arrays the answer is the empty feature for both pairs, reached before any
    // array is indexed.
    if (y < 0 || x < 0 || y >= LEVEL_MAX_HEIGHT || x >= LEVEL_MAX_WIDTH) {
        get_feature_glyph(FEAT_NONE, source, attr, ch);
        *terrain_attr = *attr;
        *terrain_ch = *ch;
        return;
    }
    const std::uint16_t info = level_map.grid_info[y][x];
    const int feature = level_map.feature[y][x];
    const bool hallucinating = player->timed_effects[TIMED_HALLUCINATING] > 0;
    const bool blind = player->timed_effects[TIMED_BLIND] > 0;

    bool random_terrain = false;
    if (hallucinating && feature < FEAT_PERMANENT_LAST) {
        // The countdown moves once per grid drawn while hallucinating, not once per game turn.
        // After a hit it is set to 1 to 200, and that many grids keep their real terrain before
        // the next random one.
        if (hallucination_countdown-- <= 0) {
            hallucination_countdown = 1 + pick_random_below(200);
            pick_random_glyph(attr, ch);
            random_terrain = true;
        }
    }
    if (!random_terrain) {
        // Everything up to FEAT_HIDDEN_TRAP is drawn as plain floor in the branch below, which
        // keeps hidden traps invisible. Features above it show only once remembered, whereas
        // floors also show while merely in view.
        if (feature > FEAT_HIDDEN_TRAP) {
            if (info & GRID_REMEMBERED) {
                // The mimic replaces the feature for the shading too, so a disguised feature is
                // lit exactly like the one it imitates.
                const int shown = find_mimic_feature(feature);
                get_feature_glyph(shown, source, attr, ch);
                if (option_is_on(OPT_view_granite_lite)) {
                    if (source == SHOWN_GLYPH) {
                        shade_wall(shown, info, blind, attr, ch);
                    } else {
                        shade_wall_text(shown, info, blind, attr);
                    }
                }
            } else {
                get_feature_glyph(FEAT_NONE, source, attr, ch);
            }
        } else if (info & (GRID_REMEMBERED | GRID_SEEN)) {
            get_feature_glyph(FEAT_FLOOR, source, attr, ch);
            if (option_is_on(OPT_view_special_lite)) shade_floor(info, blind, source, attr, ch);
        } else {
            get_feature_glyph(FEAT_NONE, source, attr, ch);
        }
    }
    // The tint is set before the terrain pair is copied, so it also reaches the terrain drawn
    // under a tile.
    if ((info & GRID_FEELING) && option_is_on(OPT_cheat_xtra)) *attr = ATTR_LIGHT_BLUE;
    *terrain_attr = *attr;
    *terrain_ch = *ch;

    draw_pile(y, x, hallucinating, source, attr, ch);

    const int m = level_map.monster_index[y][x];
    // A negative index stands for the player, zero for an empty grid, and a positive one is a slot
    // in monster_list.
    if (m < 0) {
        // While running with hidden_player the grid keeps its terrain or pile glyph; the dump
        // still draws the player.
        if (source == SHOWN_GLYPH && player->run_steps && option_is_on(OPT_hidden_player)) return;
        get_race_glyph(PLAYER_RACE, source, attr, ch);
        if (option_is_on(OPT_hp_changes_color) && (source == DATA_FILE_GLYPH || graphics_mode_requested == 0)) {
            *attr = pick_hit_point_color();
        }
        return;
    }
    if (m == 0 || !monster_list || m >= monster_high_mark) return;
    const monster_instance &monster = monster_list[m];
    if (!monster.visible || !is_monster_race(monster.race)) return;

    // Saved now because the monster's glyph is about to overwrite what its see-through flags may
    // need to bring back.
    const byte below_attr = *attr;
    const byte below_ch = *ch;
    byte race_attr, race_ch;
    get_race_glyph(monster.race, source, &race_attr, &race_ch);
    if (monster.mimic_kind > 1) {
        get_object_kind_glyph(monster.mimic_kind, source, attr, ch);
    } else {
        *attr = race_attr;
        *ch = race_ch;
    }
    if (hallucinating) {
        pick_random_monster_glyph(attr, ch);
        return;
    }
    // A tile's attribute byte is part of what selects the picture, so the colour and see-through
    // effects below apply to text glyphs alone.
    if (option_is_on(OPT_avoid_other) || is_tile(race_attr, race_ch)) return;
    const std::uint32_t flags1 = monster_info[monster.race].flags[0];
    if (flags1 & RF1_ATTR_MULTI) {
        *attr = source == SHOWN_GLYPH ? pick_shimmer_color(monster.race) : static_cast<byte>(1 + pick_random_below(15));
    } else if (is_tile(below_attr, below_ch)) {
        return;
    } else if (flags1 & RF1_CHAR_CLEAR) {
        *ch = below_ch;
        if (flags1 & RF1_ATTR_CLEAR) *attr = below_attr;
    } else if (flags1 & RF1_ATTR_CLEAR) {
        *attr = below_attr;
    }
}

// A glyph on the screen: two cells per grid in big-tile mode.
void draw_glyph_at(int screen_x, int screen_y, byte attr, byte ch, byte terrain_attr, byte terrain_ch)
{
    // In big-tile mode a tile fills its own cell and a second one holding 255 in both bytes, while
    // a text glyph is handed to write_wide_char_at to cover the two columns.
    if (!big_tile_mode) {
        set_wanted_cell(screen_x, screen_y, attr, static_cast<char>(ch), terrain_attr, terrain_ch);
        return;
    }
    if (attr & 0x80) {
        set_wanted_cell(screen_x, screen_y, attr, static_cast<char>(ch), terrain_attr, terrain_ch);
        set_wanted_cell(screen_x + 1, screen_y, 255, static_cast<char>(255), 0, 0);
        return;
    }
    write_wide_char_at(screen_x, screen_y, attr, static_cast<char>(ch));
}

int cell_width() { return big_tile_mode ? 2 : 1; }

// The screen cell of a grid, when the grid lies inside the shown panel.
bool locate_grid_on_screen(int y, int x, int *screen_x, int *screen_y)
{
    int rows, columns;
    // On false the two outputs are left unset, so callers must test the result before using them.
    // With the panel at column 33 in big-tile mode, grid column 40 is panel column 7 and lands on
    // screen column 13 + 14 = 27.
    if (!measure_map_panel(&rows, &columns)) return false;
    const int row = y - player->panel_row;
    const int col = x - player->panel_col;
    if (row < 0 || row >= rows || col < 0 || col >= columns) return false;
    *screen_x = MAP_SCREEN_COL + col * cell_width();
    *screen_y = MAP_SCREEN_ROW + row;
    return true;
}

}  // namespace

// The comparison sees only the finished glyph, so an object or monster that looks exactly like a
// listed feature takes that feature's priority.
int overview_priority(byte attr, byte ch)
{
    for (const overview_priority_entry &entry : overview_priorities) {
        byte feature_attr, feature_ch;
        get_feature_glyph(entry.feature, SHOWN_GLYPH, &feature_attr, &feature_ch);
        if (feature_attr == attr && feature_ch == ch) return entry.priority;
    }
    return OVERVIEW_DEFAULT_PRIORITY;
}

// Tries three sources in turn: a base colour that belongs to a fixed pair flickers within that
// pair; otherwise a race that casts spells borrows the colours of its breaths; anything else gets
// a random colour from 1 to 15. The pair test uses the data file colour, not the shown one.
byte pick_shimmer_color(int race)
{
    if (!is_monster_race(race)) return static_cast<byte>(1 + pick_random_below(15));
    const monster_entry &entry = monster_info[race];

    static const byte pairs[][2] = {{4, 12}, {6, 14}, {1, 9}, {5, 13}, {7, 15}, {3, 11}, {8, 2}};
    for (const auto &pair : pairs) {
        if (entry.color == pair[0] || entry.color == pair[1]) return pair[pick_random_below(2)];
    }

    if (entry.spell_percent == 0) return static_cast<byte>(1 + pick_random_below(15));

    byte colors[BREATH_COLOR_BITS];
    int color_count = 0;
    int breaths = 0;
    int only_breath = -1;
    const std::uint32_t flags4 = entry.flags[3];
    for (int bit = 0; bit < BREATH_COLOR_BITS; bit++) {
        if (!(flags4 & (1u << bit))) continue;
        const byte first = breath_color_table[bit][0];
        // Bits without a colour are not breaths and must not count towards the limit of five.
        if (first == 0) continue;
        if (first == BREATH_COLOR_STOP) return static_cast<byte>(1 + pick_random_below(15));
        if (++breaths > 5) return static_cast<byte>(1 + pick_random_below(15));
        only_breath = bit;
        bool known = false;
        // Breaths may share a first colour, and each colour is kept once so that none is favoured.
        // BRTH_INER and BRTH_GRAV both give 9, so a race with just those two counts two breaths
        // but has one colour and always shows 9.
        for (int i = 0; i < color_count; i++) known = known || colors[i] == first;
        if (!known) colors[color_count++] = first;
    }
    if (breaths == 0) return static_cast<byte>(1 + pick_random_below(15));
    // A single breath would otherwise give one steady colour, so its second colour joins: fire
    // alone alternates at random between 4 and 12.
    if (breaths == 1) colors[color_count++] = breath_color_table[only_breath][1];
    return colors[pick_random_below(static_cast<std::uint32_t>(color_count))];
}

void pick_random_monster_glyph(byte *attr, byte *ch)
{
    *attr = static_cast<byte>(1 + pick_random_below(15));
    *ch = static_cast<byte>(hallucination_monster_symbols[pick_random_below(HALLUCINATION_MONSTER_SYMBOLS)]);
}

void pick_random_object_glyph(byte *attr, byte *ch)
{
    *attr = static_cast<byte>(1 + pick_random_below(15));
    *ch = static_cast<byte>(hallucination_object_symbols[pick_random_below(HALLUCINATION_OBJECT_SYMBOLS)]);
}

void pick_random_glyph(byte *attr, byte *ch)
{
    if (pick_random_below(4) == 0) {
        pick_random_object_glyph(attr, ch);
    } else {
        pick_random_monster_glyph(attr, ch);
    }
}

void get_object_kind_picture(int kind, byte *attr, byte *ch) { get_object_kind_glyph(kind, SHOWN_GLYPH, attr, ch); }

bool check_feature_has_light_tiles(int feature)
{
    // Visible traps and player traps have variants in every mode but 3, so the answer for them
    // changes with graphics_mode; the answers below do not.
    if (is_visible_trap_feature(feature) ||
        is_player_trap_feature(feature)) {
        return graphics_mode != 3;
    }
    if (feature == FEAT_FLOOR || feature == FEAT_HIDDEN_TRAP || feature == FEAT_SECRET_DOOR) return true;
    if (feature >= FEAT_MAGMA && feature <= FEAT_QUARTZ_HIDDEN_TREASURE) return true;
    return feature >= FEAT_GRANITE && feature <= FEAT_PERMANENT_LAST;
}

void compute_grid_glyph(int y, int x, byte *attr, byte *ch, byte *terrain_attr, byte *terrain_ch)
{
    compute_glyph(y, x, SHOWN_GLYPH, attr, ch, terrain_attr, terrain_ch);
}

void compute_grid_text_glyph(int y, int x, byte *attr, byte *ch)
{
    byte terrain_attr, terrain_ch;
    compute_glyph(y, x, DATA_FILE_GLYPH, attr, ch, &terrain_attr, &terrain_ch);
}

// An 80 by 24 terminal gives 22 rows and 66 columns, or 33 columns in big-tile mode. Without a
// terminal the outputs are not written, and a terminal too small for a single grid also returns
// false.
bool measure_map_panel(int *rows, int *columns)
{
    if (!active_terminal) return false;
    int width = 0, height = 0;
    query_terminal_size(&width, &height);
    *rows = height - 2;
    *columns = (width - 14) / cell_width();
    return *rows > 0 && *columns > 0;
}

void move_cursor_to_grid(int y, int x)
{
    int screen_x, screen_y;
    if (locate_grid_on_screen(y, x, &screen_x, &screen_y)) place_cursor(screen_x, screen_y);
}

void print_at_grid(byte ch, byte attr, int y, int x)
{
    int screen_x, screen_y;
    if (locate_grid_on_screen(y, x, &screen_x, &screen_y)) draw_glyph_at(screen_x, screen_y, attr, ch, 0, 0);
}

void redraw_grid(int y, int x)
{
    int screen_x, screen_y;
    // Testing the position first avoids computing a glyph that would not be drawn; computing one
    // can also advance the hallucination countdown.
    if (!locate_grid_on_screen(y, x, &screen_x, &screen_y)) return;
    byte attr, ch, terrain_attr, terrain_ch;
    compute_grid_glyph(y, x, &attr, &ch, &terrain_attr, &terrain_ch);
    draw_glyph_at(screen_x, screen_y, attr, ch, terrain_attr, terrain_ch);
}

// Measures the panel once and derives each screen position from the loop counters, where
// redraw_grid would measure again for every grid.
void redraw_map_panel()
{
    int rows, columns;
    if (!measure_map_panel(&rows, &columns)) return;
    for (int row = 0; row < rows; row++) {
        const int y = player->panel_row + row;
        for (int col = 0; col < columns; col++) {
            const int x = player->panel_col + col;
            if (!check_grid_in_level(y, x)) continue;
            byte attr, ch, terrain_attr, terrain_ch;
            compute_grid_glyph(y, x, &attr, &ch, &terrain_attr, &terrain_ch);
            draw_glyph_at(MAP_SCREEN_COL + col * cell_width(), MAP_SCREEN_ROW + row, attr, ch, terrain_attr,
                          terrain_ch);
        }
    }
}

void memorize_grid(int y, int x)
{
    if (y < 0 || x < 0 || y >= LEVEL_MAX_HEIGHT || x >= LEVEL_MAX_WIDTH) return;
    std::uint16_t &info = level_map.grid_info[y][x];
    // Only grids in view are learned, and this test also protects the pile: objects out of view
    // are not marked.
    if (!(info & GRID_SEEN)) return;

    if (object_list) {
        int guard = object_high_mark;
        for (int o = get_first_object_at_grid(y, x); o > 0 && o < object_high_mark && guard-- > 0;
             o = get_next_object_in_pile(o)) {
            // Marking comes before the return for remembered grids, because objects may have come
            // to lie on a grid that was learned earlier.
            object_list[o].marked = 1;
        }
    }
    if (info & GRID_REMEMBERED) return;
    // Features above FEAT_HIDDEN_TRAP skip the options and are always remembered; compute_glyph
    // shows them by that flag alone.
    if (level_map.feature[y][x] <= FEAT_HIDDEN_TRAP) {
        const bool lit_for_good = (info & GRID_GLOWING) && option_is_on(OPT_view_perma_grids);
        if (!lit_for_good && !option_is_on(OPT_view_torch_grids)) return;
    }
    info |= GRID_REMEMBERED;
}

bool set_map_panel(int row, int col)
{
    int rows, columns;
    if (!measure_map_panel(&rows, &columns)) return false;
    // With 22 rows shown of a 66-row level, the last valid origin is 44, so a request for 50
    // becomes 44. A level that fits the panel is pinned to 0.
    if (player->level_height <= rows) {
        row = 0;
    } else if (row > player->level_height - rows) {
        row = player->level_height - rows;
    }
    if (player->level_width <= columns) {
        col = 0;
    } else if (col > player->level_width - columns) {
        col = player->level_width - columns;
    }
    if (row < 0) row = 0;
    if (col < 0) col = 0;
    // Compared after clamping, so pushing against the level's edge reports no move and asks for no
    // redraw.
    if (row == player->panel_row && col == player->panel_col) return false;
    player->panel_row = static_cast<std::int16_t>(row);
    player->panel_col = static_cast<std::int16_t>(col);
    // Nothing is drawn here; the flags leave the map and the overview window to be redrawn later.
    player->pending_redraw |= REDRAW_MAP;
    player->pending_window |= WINDOW_OVERVIEW;
    return true;
}

namespace {

// Whole screens, as many as it takes; a floor division keeps grids above or left of the
// origin moving the right way.
int align_to_screens(int origin, int position, int size)
{
    int offset = position - origin;
    // With an origin of 22 and 20 rows, position 10 is 12 above, which rounds up to one whole
    // screen and gives origin 2, covering 2 to 21. Plain division would give 0 screens and leave
    // the grid out of sight.
    int screens = offset >= 0 ? offset / size : -((-offset + size - 1) / size);
    return origin + screens * size;
}

}  // namespace

void scroll_panel_to_grid(int y, int x)
{
    int rows, columns;
    if (!measure_map_panel(&rows, &columns)) return;
    const int row = align_to_screens(player->panel_row, y, rows);
    const int col = align_to_screens(player->panel_col, x, columns);
    set_map_panel(row, col);
}

bool shift_map_panel(int direction)
{
    if (direction < 0 || direction > 9) return false;
    // The steps match the grid that recenter_map_panel snaps to: 11 rows, and 33 columns or 16 in
    // big-tile mode.
    const int col_step = big_tile_mode ? 16 : 33;
    return set_map_panel(player->panel_row + direction_dy[direction] * 11, player->panel_col + direction_dx[direction] * col_step);
}

void recenter_map_panel()
{
    int rows, columns;
    if (!measure_map_panel(&rows, &columns)) return;
    const int py = player->grid_y;
    const int px = player->grid_x;
    const int terminal_rows = rows + 2;
    const bool centre = option_is_on(OPT_center_player);
    int row = player->panel_row;
    int col = player->panel_col;

    // A run with run_avoid_center falls back to the edge rule below, so the panel does not move at
    // every step.
    if (centre && !(player->run_steps && option_is_on(OPT_run_avoid_center))) {
        row = py - rows / 2;
        col = px - columns / 2;
    } else {
        // The panel moves once the player is within two rows of its top or bottom edge, and the
        // new origin is a multiple of 11. For row 30 that is 25 / 11 * 11 = 22, which leaves the
        // player 8 rows down. Near the level's top the division truncates to 0, so the origin does
        // not go negative.
        if (py < row + 2 || py >= row + terminal_rows - 4) row = (py - 5) / 11 * 11;
        if (px < col + 4 || px >= col + columns - 4) col = big_tile_mode ? (px - 8) / 16 * 16 : (px - 16) / 33 * 33;
    }
    // The call must stay first in the condition: it moves the panel whatever the options say, and
    // only a real move can interrupt the player.
    if (set_map_panel(row, col) && option_is_on(OPT_disturb_panel) && !centre) interrupt_player_action(0, 0);
}

void draw_overview_map(int *row, int *col)
{
    *row = 0;
    *col = 0;
    if (!active_terminal) return;
    int width = 0, height = 0;
    query_terminal_size(&width, &height);
    int map_rows = height - 2;
    int map_cols = width - 2;
    const int level_height = get_level_height();
    const int level_width = get_level_width();
    if (map_rows > level_height) map_rows = level_height;
    if (map_cols > level_width * cell_width()) map_cols = level_width * cell_width();
    if (big_tile_mode) map_cols &= ~1;   // a wide cell never runs into the border
    if (map_rows < 1 || map_cols < 1) return;

    byte &special = player_settings.option_bytes[OPT_view_special_lite];
    byte &granite = player_settings.option_bytes[OPT_view_granite_lite];
    const byte saved_special = special;
    const byte saved_granite = granite;
    // The overview recognises terrain by its exact shown glyph, and shading would change that
    // glyph and lose its priority. Both options are put back at the end, so no return may be added
    // between here and there.
    special = 0;
    granite = 0;

    blank_terminal();
    for (int x = 1; x <= map_cols; x++) {
        write_cell_at(x, 0, ATTR_WHITE, '-');
        write_cell_at(x, map_rows + 1, ATTR_WHITE, '-');
    }
    for (int y = 1; y <= map_rows; y++) {
        write_cell_at(0, y, ATTR_WHITE, '|');
        write_cell_at(map_cols + 1, y, ATTR_WHITE, '|');
    }
    write_cell_at(0, 0, ATTR_WHITE, '+');
    write_cell_at(map_cols + 1, 0, ATTR_WHITE, '+');
    write_cell_at(0, map_rows + 1, ATTR_WHITE, '+');
    write_cell_at(map_cols + 1, map_rows + 1, ATTR_WHITE, '+');

    std::vector<byte> priorities(static_cast<std::size_t>(map_rows * map_cols), 0);
    for (int y = 0; y < level_height; y++) {
        for (int x = 0; x < level_width; x++) {
            // Several grids can share a cell: with 22 map rows for 66 level rows, rows 39 to 41
            // all land on row 13.
            const int cell_row = y * map_rows / level_height;
            int cell_col = x * map_cols / level_width;
            if (big_tile_mode) cell_col &= ~1;
            byte attr, ch, terrain_attr, terrain_ch;
            compute_grid_glyph(y, x, &attr, &ch, &terrain_attr, &terrain_ch);
            int priority = overview_priority(attr, ch);
            const int m = level_map.monster_index[y][x];
            if (priority == OVERVIEW_DEFAULT_PRIORITY && m > 0 && monster_list && m < monster_high_mark) {
                const monster_instance &monster = monster_list[m];
                if (monster.visible && monster.mimic_kind == 0 && is_monster_race(monster.race)) {
                    // Dangerous monsters stand out: at player level 30 the threshold is 20, so a
                    // level 35 monster gets 20 + 15 = 35 and beats a staircase at 25. Weaker ones
                    // keep the default.
                    const int difference = monster_info[monster.race].level - player->level * 2 / 3;
                    if (difference > 0) priority += difference;
                }
            }
            // The stored priority is a byte, and a larger value would wrap round and lose to
            // ordinary terrain.
            if (priority > 255) priority = 255;
            byte &stored = priorities[static_cast<std::size_t>(cell_row * map_cols + cell_col)];
            // The strict comparison lets the first grid keep the cell on a tie. Cells start at 0,
            // below every listed priority, so the first grid to reach a cell is drawn.
            if (stored < priority) {
                draw_glyph_at(cell_col + 1, cell_row + 1, attr, ch, terrain_attr, terrain_ch);
                stored = static_cast<byte>(priority);
            }
        }
    }

    const int player_row = player->grid_y * map_rows / level_height;
    int player_col = player->grid_x * map_cols / level_width;
    if (big_tile_mode) player_col &= ~1;
    byte attr, ch;
    get_race_glyph(PLAYER_RACE, SHOWN_GLYPH, &attr, &ch);
    // Drawn last and without a priority test, so nothing that shares the cell can cover the
    // player.
    draw_glyph_at(player_col + 1, player_row + 1, attr, ch, 0, 0);
    *row = player_row + 1;
    *col = player_col + 1;

    special = saved_special;
    granite = saved_granite;
}

void show_overview_map()
{
    // Paired with pop_screen at the end, which has to stay the last step so that the game screen
    // comes back after the key.
    push_screen();
    draw_text("お待ち下さい...", 0, 0);
    // Shows the waiting message before the whole level is worked through.
    refresh_terminal();
    blank_terminal();
    int row, col;
    draw_overview_map(&row, &col);
    int width = 0, height = 0;
    query_terminal_size(&width, &height);
    const char *notice = "何かキーを押すとゲームに戻ります";
    const int notice_width = static_cast<int>(std::strlen(notice));
    draw_text(notice, height - 1, (width - notice_width) / 2);
    // place_cursor takes the column first, whereas draw_text takes the row first.
    place_cursor(col, row);
    read_key();
    pop_screen();
}
