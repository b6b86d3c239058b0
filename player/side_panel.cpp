// The side panel and the status line: each field at its fixed place, in the colours that
// tell the player how things stand. Only the active terminal is drawn into.
#include "player/side_panel.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/colors.h"
#include "core/format.h"
#include "core/screen_text.h"
#include "core/string_routines.h"
#include "core/terminal.h"
#include "data/data_state.h"
#include "monsters/monsters_state.h"
#include "objects/inventory.h"
#include "objects/objects_state.h"
#include "player/bonuses.h"
#include "player/experience.h"
#include "player/player_state.h"
#include "records/option_table.h"
#include "world/generate.h"
#include "world/world_state.h"

// Draws the character's side panel and status line as fixed fields of text. Each field routine
// reads its values afresh from the shared player record, and where needed from the class, item or
// monster tables, picks a wording and a colour, and writes over its own cells. Nothing is
// remembered here between calls, so a field can be redrawn alone and in any order. Within a field
// order does matter: the label or blanks go down first, then the value over them. Small helpers
// share the work of the value/maximum pairs, the monster bars and the graded conditions, and the
// two routines at the end simply call the field routines in turn.
const char *const stat_labels[STAT_COUNT] = {"腕力 :", "知能 :", "賢さ :", "器用 :", "耐久 :", "魅力 :"};
// These must stay as wide as the plain labels, six columns with each Japanese character taking
// two: the value starts at column 6, and the "!" mark replaces the colon at column 5.
const char *const reduced_stat_labels[STAT_COUNT] = {"腕力x:", "知能x:", "賢さx:", "器用x:", "耐久x:", "魅力x:"};

namespace {

// The blank string in draw_panel_field is written out by hand with this many spaces, so the two
// have to change together.
constexpr int PANEL_FIELD_WIDTH = 13;
constexpr int PANEL_NUMBER_END = 12;   // hit points and mana end just before this column
// The two brackets and the ten marks between them; the same width is blanked when there is no bar
// to show.
constexpr int BAR_WIDTH = 12;

constexpr int ROW_RACE = 1;
constexpr int ROW_CLASS = 2;
constexpr int ROW_TITLE = 3;
constexpr int ROW_LEVEL = 4;
constexpr int ROW_EXPERIENCE = 5;
constexpr int ROW_GOLD = 6;
constexpr int ROW_EQUIPMENT = 7;
// The statistics take one row each from here, rows 8 to 13, so the resistance row at 14 follows
// directly and leaves no room for another.
constexpr int ROW_FIRST_STAT = 8;
constexpr int ROW_RESISTS = 14;
constexpr int ROW_ARMOR = 15;
constexpr int ROW_HP = 16;
constexpr int ROW_MANA = 17;
constexpr int ROW_HEALTH = 18;
constexpr int ROW_MONSTER_MANA = 19;
constexpr int ROW_CUT = 20;
constexpr int ROW_STUN = 21;

// Each status field is padded to a fixed width that ends one column short of the next: hunger
// fills 0..5 and blindness starts at 7, the state fills 38..47 and speed starts at 49. A longer
// text would run into its neighbour.
constexpr int COL_HUNGER = 0;
constexpr int COL_BLIND = 7;
constexpr int COL_CONFUSED = 13;
constexpr int COL_AFRAID = 22;
constexpr int COL_POISONED = 29;
constexpr int COL_STATE = 38;
constexpr int COL_SPEED = 49;
constexpr int COL_STUDY = 60;
constexpr int COL_DEPTH = 71;

constexpr int STATE_WIDTH = 10;
constexpr int MAXIMUM_STAT_MARK = 18 + 100;   // a statistic at 18/100 is marked "!"
constexpr int NORMAL_SPEED = 110;
constexpr int FEET_PER_LEVEL = 50;

// Asked anew for every field, so the status line stays on the bottom row when the terminal's
// height changes.
int status_row()
{
    int width = 0, height = 0;
    query_terminal_size(&width, &height);
    return height - 1;
}

int terminal_width()
{
    int width = 0, height = 0;
    query_terminal_size(&width, &height);
    return width;
}

void draw_at(byte attr, const char *text, int row, int col) { draw_colored_text(attr, text, row, col); }

bool timed(int effect) { return player->timed_effects[effect] > 0; }

// Null when the tables are not loaded or the index is past their end; callers then show an empty
// field or skip it. The pointer leads into the shared table and is not the caller's to free.
const p_class_entry *current_class()
{
    if (!p_class_info || !game_limits || player->class_index >= game_limits->p_class_count) return nullptr;
    return &p_class_info[player->class_index];
}

const p_race_entry *current_race()
{
    if (!p_race_info || !game_limits || player->race_index >= game_limits->p_race_count) return nullptr;
    return &p_race_info[player->race_index];
}

// The two numbers are offsets into one block of names, so the result points into that block and
// lives only as long as it does. A missing block gives an empty text.
const char *english_or_japanese(const char *names, std::uint32_t english, std::uint32_t japanese)
{
    if (!names) return "";
    return names + (option_is_on(OPT_english_others) ? english : japanese);
}

// "%d/%d" of the value and its maximum, ending at column 11 of the row, after the label
// blanks; the value drawn again in yellow when below the maximum, red when it is at most
// the warning share of it.
void draw_value_of_maximum(const char *label, int value, int maximum, int row)
{
    draw_at(ATTR_WHITE, label, row, 0);
    char text[32];
    const int length = static_cast<int>(format_bounded(text, sizeof text, "%d/%d", value, maximum));
    // "123/456" is 7 long, so it starts at column 5 and ends at column 11. The lower limit of 0
    // keeps a very long pair from starting left of the screen.
    const int col = std::max(0, PANEL_NUMBER_END - length);
    draw_at(ATTR_LIGHT_GREEN, text, row, col);
    // At full value the green text already drawn is right; below it, only the part before the
    // slash is painted over, starting at the same column.
    if (value >= maximum) return;
    // Integer division rounds the threshold down: with a maximum of 55 and a setting of 3 it is
    // 165 / 10 = 16, so 16 is red and 17 yellow. With a setting of 0, only values of 0 or less
    // turn red.
    const byte attr = value <= maximum * player_settings.low_hp_warning / 10 ? ATTR_RED : ATTR_YELLOW;
    char part[16];
    format_bounded(part, sizeof part, "%d", value);
    draw_at(attr, part, row, col);
}

// The monster whose bars are shown, or null when none (or an index off the list).
const monster_instance *tracked_monster()
{
    const int m = player->health_monster;
    // Index 0 means no monster, and indexes from monster_high_mark on are not in use.
    if (m <= 0 || !monster_list || m >= monster_high_mark) return nullptr;
    const monster_instance *monster = &monster_list[m];
    // The race is checked here so that callers can index monster_info with it without a test of
    // their own.
    if (monster->race <= 0 || !monster_info || !game_limits || monster->race >= game_limits->monster_count) {
        return nullptr;
    }
    return monster;
}

// Colour of a share of a monster's hit points or mana.
byte bar_color(int percent)
{
    if (percent >= 100) return ATTR_LIGHT_GREEN;
    if (percent >= 60) return ATTR_YELLOW;
    if (percent >= 25) return ATTR_ORANGE;
    if (percent >= 10) return ATTR_LIGHT_RED;
    return ATTR_RED;
}

// "[----------]" with as many marks as the tenths of the share (1 below a tenth, 10 from
// nine tenths on).
void draw_bar(int row, int percent, byte attr, char mark)
{
    draw_at(ATTR_WHITE, "[----------]", row, 0);
    // 10 percent gives 2 marks, 55 gives 6 and 89 gives 9. The two outer cases hold the length
    // within 1..10, which the 11-byte buffer and the frame both rely on.
    const int length = percent < 10 ? 1 : percent >= 90 ? 10 : percent / 10 + 1;
    char marks[11];
    std::memset(marks, mark, static_cast<std::size_t>(length));
    marks[length] = '\0';
    draw_at(attr, marks, row, 1);
}

// The digits of value right-aligned so that the last falls in cell last of the text.
void put_digits_ending_at(char *text, int last, int value)
{
    // The digits are copied without their terminator, so the rest of the text stays in place. The
    // caller must leave enough cells to the left: 250 ending at cell 9 fills cells 7 to 9.
    char digits[16];
    const int length = static_cast<int>(format_bounded(digits, sizeof digits, "%d", value));
    std::memcpy(text + last - length + 1, digits, static_cast<std::size_t>(length));
}

// The first grade whose bound the value is above, else the text of the lowest grade.
struct value_grade {
    // The bound itself is excluded: a value equal to it falls to the next grade.
    int above;
    // Padded with spaces to the width of the other texts in its table, so that a short wording
    // wipes out a longer one drawn before.
    const char *text;
    byte attr;
};

void draw_grade(const value_grade *grades, std::size_t count, int value, const char *lowest, int row, int col,
                byte lowest_attr = ATTR_WHITE)
{
    // The first match wins, so a table must list its bounds from highest to lowest; in any other
    // order a low bound would hide the higher ones after it.
    for (std::size_t i = 0; i < count; i++) {
        if (value > grades[i].above) {
            draw_at(grades[i].attr, grades[i].text, row, col);
            return;
        }
    }
    draw_at(lowest_attr, lowest, row, col);
}

// White, but once the feeling of a dungeon level is known its colour tells the feeling.
byte depth_color()
{
    if (player->dungeon_level == 0 || !level_feeling_known) return ATTR_WHITE;
    static const byte feeling_colors[] = {
        ATTR_WHITE,  ATTR_VIOLET, ATTR_RED,   ATTR_LIGHT_RED, ATTR_ORANGE,      ATTR_ORANGE,
        ATTR_YELLOW, ATTR_YELLOW, ATTR_WHITE, ATTR_WHITE,     ATTR_LIGHT_WHITE,
    };
    constexpr int plain_states = sizeof feeling_colors / sizeof feeling_colors[0];
    // The table covers states 0 to 10; this test also keeps larger states from reading past its
    // end.
    if (level_feeling_state >= plain_states) return ATTR_BLUE;   // a themed level
    return feeling_colors[level_feeling_state];
}

}  // namespace

void draw_panel_field(const char *text, int row, int col)
{
    // Blanks the whole field first, since the new text may be shorter than the old one.
    draw_at(ATTR_WHITE, "             ", row, col);
    char shown[PANEL_FIELD_WIDTH + 1];
    // The width is odd while Japanese characters take two bytes in Shift-JIS, so a plain cut at 13
    // bytes could split one in half.
    const std::size_t n = sjis_whole_prefix(text, PANEL_FIELD_WIDTH);
    std::memcpy(shown, text, n);
    shown[n] = '\0';
    draw_at(ATTR_LIGHT_BLUE, shown, row, col);
}

void draw_panel_title()
{
    const bool english = option_is_on(OPT_english_others);
    const char *title = "";
    // Wizard mode hides the winner's title, and both hide the class title. If none applies, the
    // empty title still clears the row.
    if (player->wizard_mode) {
        title = english ? "[=-WIZARD-=]" : "[ウィザード]";
    } else if (player->has_won) {
        title = english ? "***WINNER***" : "***勝利者***";
    } else if (const p_class_entry *job = current_class()) {
        // A title lasts five levels: 1 to 5 give index 0, 6 to 10 give 1, and 50 gives 9. The
        // clamp keeps an unexpected level inside the title list.
        const int index = std::clamp((player->level - 1) / 5, 0, CLASS_TITLE_COUNT - 1);
        if (p_class_texts) title = p_class_texts + job->titles[index];
    }
    draw_panel_field(title, ROW_TITLE, 0);
}

void draw_panel_level()
{
    char text[16];
    // Five places from column 7 end at column 11, the same right edge as the experience, gold,
    // armor and hit point numbers.
    format_bounded(text, sizeof text, "%5d", player->level);
    const bool lowered = player->level < player->max_level;
    draw_at(ATTR_WHITE, lowered ? "レベルx" : "レベル ", ROW_LEVEL, 0);
    draw_at(lowered ? ATTR_YELLOW : ATTR_LIGHT_GREEN, text, ROW_LEVEL, 7);
}

void draw_panel_experience()
{
    // At the top level there is no next level to count towards, so the total is shown there
    // whatever the option says.
    const bool to_next = option_is_on(OPT_toggle_xp) && player->level < PLAYER_MAX_LEVEL;
    std::int32_t shown = player->experience;
    if (to_next) shown = get_experience_for_level(player->level + 1) - player->experience;
    char text[16];
    format_bounded(text, sizeof text, "%7ld", static_cast<long>(shown));
    draw_at(ATTR_WHITE, to_next ? "次    " : "経験 ", ROW_EXPERIENCE, 0);
    // The colour compares the totals even when the remaining amount is shown, so drained
    // experience is yellow in both forms. This is drawn after the label because the "next" label
    // is six columns wide and its last blank lies under the number's first cell.
    draw_at(player->experience < player->max_experience ? ATTR_YELLOW : ATTR_LIGHT_GREEN, text, ROW_EXPERIENCE, 5);
}

void draw_panel_gold()
{
    char text[16];
    format_bounded(text, sizeof text, "%9ld", static_cast<long>(player->gold));
    draw_at(ATTR_WHITE, "＄ ", ROW_GOLD, 0);
    draw_at(ATTR_LIGHT_GREEN, text, ROW_GOLD, 3);
}

void draw_panel_equipment_glyphs()
{
    // With big tiles nothing is drawn and the row is left as it was.
    if (big_tile_mode) return;
    for (int slot = INVENTORY_FIRST_EQUIPMENT; slot < INVENTORY_SLOTS; slot++) {
        const int col = slot - INVENTORY_FIRST_EQUIPMENT;
        const object_instance &object = inventory[slot];
        if (object.kind <= 0 || !object_info || !game_limits || object.kind >= game_limits->object_count) {
            // An empty slot gets a blank so that the symbol of an item taken off disappears. Note
            // that write_char_at takes the column before the row, the reverse of draw_at.
            write_char_at(col, ROW_EQUIPMENT, ATTR_WHITE, ' ');
            continue;
        }
        const object_entry &kind = object_info[object.kind];
        byte attr = kind.shown_color;
        byte ch = kind.shown_symbol;
        // A kind with a flavor is shown with the flavor's symbol and colour instead of its own;
        // flavor 0 means it has none.
        if (kind.flavor != 0 && flavor_info && kind.flavor < game_limits->flavor_count) {
            attr = flavor_info[kind.flavor].shown_color;
            ch = flavor_info[kind.flavor].shown_symbol;
        }
        write_char_at(col, ROW_EQUIPMENT, attr, static_cast<char>(ch));
    }
}

void draw_panel_stat(int stat)
{
    if (stat < 0 || stat >= STAT_COUNT) return;
    const int row = ROW_FIRST_STAT + stat;
    // The "x" label and the yellow colour compare the natural values, while the number drawn is
    // stat_in_use, with equipment counted in. A drained statistic is therefore marked even if
    // equipment lifts the shown number.
    const bool reduced = player->stat_current[stat] < player->stat_maximum[stat];
    draw_at(ATTR_WHITE, reduced ? reduced_stat_labels[stat] : stat_labels[stat], row, 0);
    char text[STAT_VALUE_TEXT_SIZE];
    format_stat_value(player->stat_in_use[stat], text);
    draw_at(reduced ? ATTR_YELLOW : ATTR_LIGHT_GREEN, text, row, 6);
    // Tests the natural maximum, so reaching 18/100 through equipment earns no mark. It has to
    // follow the label, whose colon it overwrites.
    if (player->stat_maximum[stat] == MAXIMUM_STAT_MARK) draw_at(ATTR_WHITE, "!", row, 5);
}

void draw_panel_resists()
{
    struct resist_mark {
        // An index into timed_effects, while immunity below is an index into ability_flags.
        int timer;
        int immunity;
        char letter;
        byte attr;
    };
    static const resist_mark marks[] = {
        {TIMED_RESIST_ACID, ABILITY_IM_ACID, 'A', ATTR_SLATE},
        {TIMED_RESIST_ELEC, ABILITY_IM_ELEC, 'E', ATTR_LIGHT_BLUE},
        {TIMED_RESIST_FIRE, ABILITY_IM_FIRE, 'F', ATTR_RED},
        {TIMED_RESIST_COLD, ABILITY_IM_COLD, 'C', ATTR_WHITE},
        {TIMED_RESIST_POISON, ABILITY_IM_POIS, 'P', ATTR_GREEN},
    };
    draw_at(ATTR_WHITE, "           ", ROW_RESISTS, 0);
    int col = 0;
    for (const resist_mark &mark : marks) {
        // A temporary resistance is left out when the character is immune to that element. The
        // column advances only for letters drawn, so acid and fire alone appear side by side as
        // "AF".
        if (!timed(mark.timer) || player->ability_flags[mark.immunity]) continue;
        write_char_at(col++, ROW_RESISTS, mark.attr, mark.letter);
    }
}

void draw_panel_armor()
{
    char text[16];
    // Uses the values the player knows, which can differ from the real ac and to_a until the
    // equipment is fully known.
    format_bounded(text, sizeof text, "%5d", player->shown_ac + player->shown_to_a);
    draw_at(ATTR_WHITE, "AC ", ROW_ARMOR, 0);
    draw_at(ATTR_LIGHT_GREEN, text, ROW_ARMOR, 7);
}

void draw_panel_hit_points() { draw_value_of_maximum("HP          ", player->hp, player->max_hp, ROW_HP); }

void draw_panel_mana()
{
    const p_class_entry *job = current_class();
    // A class without a spell book has no mana field, and its row is not touched at all.
    if (!job || job->spell_book == 0) return;
    draw_value_of_maximum("MP          ", player->mana, player->max_mana, ROW_MANA);
}

void draw_monster_health_bar()
{
    const monster_instance *monster = tracked_monster();
    if (!monster) {
        blank_cells(0, ROW_HEALTH, BAR_WIDTH);
        return;
    }
    // An empty frame says that a monster is tracked but its condition can't be seen; while the
    // character hallucinates, even a visible monster is shown this way.
    if (!monster->visible || timed(TIMED_HALLUCINATING)) {
        draw_at(ATTR_WHITE, "[----------]", ROW_HEALTH, 0);
        return;
    }
    // The lower limit of 1 prevents a division by zero. For example, 45 of 60 hit points give 75
    // percent: yellow, with 8 marks.
    const int percent = monster->hp * 100 / std::max<int>(monster->max_hp, 1);
    // Fear replaces the health colour, so a frightened monster's state is told by the bar's length
    // alone.
    const byte attr = monster->fear ? ATTR_VIOLET : bar_color(percent);
    // Only one condition fits: confusion comes before stun, and stun before sleep.
    const char mark = monster->confusion ? 'c' : monster->stun ? 's' : monster->sleep ? 'z' : '*';
    draw_bar(ROW_HEALTH, percent, attr, mark);
}

void draw_monster_mana_bar()
{
    const monster_instance *monster = tracked_monster();
    const int most = monster ? monster_info[monster->race].max_mana : 0;
    // A monster whose race has no mana gets a blank row rather than an empty frame, which also
    // keeps the division below from dividing by zero.
    if (!monster || most == 0) {
        blank_cells(0, ROW_MONSTER_MANA, BAR_WIDTH);
        return;
    }
    if (!monster->visible || timed(TIMED_HALLUCINATING)) {
        draw_at(ATTR_WHITE, "[----------]", ROW_MONSTER_MANA, 0);
        return;
    }
    const int percent = monster->mana * 100 / most;
    draw_bar(ROW_MONSTER_MANA, percent, bar_color(percent), '*');
}

void draw_status_cut()
{
    static const value_grade grades[] = {
        {1000, "致命傷      ", ATTR_LIGHT_RED}, {200, "ひどい深手  ", ATTR_RED}, {100, "重傷        ", ATTR_RED},
        {50, "大変な傷    ", ATTR_ORANGE},      {25, "ひどい傷    ", ATTR_ORANGE}, {10, "軽傷        ", ATTR_YELLOW},
        {0, "かすり傷    ", ATTR_YELLOW},
    };
    // With a cut of 0 no grade matches and the blanks erase the old wording. A cut of 10 is still
    // the lightest grade; 11 is the next one.
    draw_grade(grades, sizeof grades / sizeof grades[0], player->timed_effects[TIMED_CUT], "            ", ROW_CUT, 0);
}

void draw_status_stun()
{
    static const value_grade grades[] = {
        {100, "意識不明瞭  ", ATTR_RED},
        {50, "ひどく朦朧  ", ATTR_ORANGE},
        {0, "朦朧        ", ATTR_ORANGE},
    };
    const int stun = player->timed_effects[TIMED_STUN];
    draw_grade(grades, sizeof grades / sizeof grades[0], stun, "            ", ROW_STUN, 0);
}

void draw_status_hunger()
{
    // Below 500 weak (red), below 1000 weak, below 2000 hungry, below 10000 nothing shown.
    static const value_grade grades[] = {
        {14999, "食過ぎ", ATTR_GREEN}, {9999, "満腹  ", ATTR_LIGHT_GREEN}, {1999, "      ", ATTR_WHITE},
        {999, "空腹  ", ATTR_YELLOW},  {499, "衰弱  ", ATTR_ORANGE},
    };
    // Food of 500 is above 499 and gives orange; 499 matches no grade and gets the same word in
    // red, through the last argument.
    draw_grade(grades, sizeof grades / sizeof grades[0], player->food, "衰弱  ", status_row(), COL_HUNGER, ATTR_RED);
}

void draw_status_blind()
{
    // The blanks are exactly as wide as the word, so the field is cleared without touching its
    // neighbours. The next three fields work the same way.
    if (timed(TIMED_BLIND)) draw_at(ATTR_ORANGE, "盲目 ", status_row(), COL_BLIND);
    else draw_at(ATTR_WHITE, "     ", status_row(), COL_BLIND);
}

void draw_status_confused()
{
    if (timed(TIMED_CONFUSED)) draw_at(ATTR_ORANGE, "混乱状態", status_row(), COL_CONFUSED);
    else draw_at(ATTR_WHITE, "        ", status_row(), COL_CONFUSED);
}

void draw_status_afraid()
{
    if (timed(TIMED_AFRAID)) draw_at(ATTR_ORANGE, "恐怖  ", status_row(), COL_AFRAID);
    else draw_at(ATTR_WHITE, "      ", status_row(), COL_AFRAID);
}

void draw_status_poisoned()
{
    if (timed(TIMED_POISONED)) draw_at(ATTR_ORANGE, "毒      ", status_row(), COL_POISONED);
    else draw_at(ATTR_WHITE, "        ", status_row(), COL_POISONED);
}

void draw_status_state()
{
    // Paralysis hides everything else in this field; after it come rest, then a repeated command,
    // then searching.
    if (timed(TIMED_PARALYZED)) {
        draw_at(ATTR_RED, "麻痺状態！", status_row(), COL_STATE);
        return;
    }
    char text[STATE_WIDTH + 8];
    const int rest = player->rest_count;
    const int repeat = player->command_repeat;
    if (rest != 0) {
        // Lays down ten bytes, the word in 0..3 and blanks in 4..9; the branches below overwrite
        // cells by byte offset, counting two bytes for each Japanese character.
        copy_string_bounded(text, "休息      ", sizeof text);
        if (rest > 0 && rest < 1000) {
            put_digits_ending_at(text, 9, rest);
        } else if (rest >= 1000) {
            // The hundreds, with the last two digits always shown as zeros.
            put_digits_ending_at(text, 7, rest / 100);
            // A rest of 1234 turns puts 12 in cells 6 and 7 and zeros in 8 and 9, reading 1200.
            text[8] = text[9] = '0';
        } else if (rest == -1) {
            std::memcpy(text + 5, "*****", 5);
        } else if (rest == -2) {
            std::memcpy(text + 5, "&&&&&", 5);
        }
    } else if (repeat > 0) {
        if (repeat < 1000) format_bounded(text, sizeof text, "回数   %3d", repeat);
        else format_bounded(text, sizeof text, "回数 %3d00", repeat / 100);
    } else if (player->search_mode) {
        copy_string_bounded(text, "探索中    ", sizeof text);
    } else {
        copy_string_bounded(text, "          ", sizeof text);
    }
    draw_at(ATTR_WHITE, text, status_row(), COL_STATE);
}

void draw_status_speed()
{
    // Searching slows the character, but the field shows the speed without it.
    const int speed = player->speed + (player->search_mode ? 10 : 0);
    char value[16] = "";
    if (speed > NORMAL_SPEED) format_bounded(value, sizeof value, "加速 (+%d)", speed - NORMAL_SPEED);
    else if (speed < NORMAL_SPEED) format_bounded(value, sizeof value, "減速 (-%d)", NORMAL_SPEED - speed);
    byte attr = ATTR_WHITE;
    // Temporary slowness and haste decide the colour before the speed itself does, with slowness
    // first. The number can therefore say one thing and the colour another, such as a fast
    // character under a slowing effect.
    if (timed(TIMED_SLOW)) attr = ATTR_ORANGE;
    else if (timed(TIMED_HASTE)) attr = ATTR_VIOLET;
    else if (speed > NORMAL_SPEED) attr = ATTR_LIGHT_GREEN;
    else if (speed < NORMAL_SPEED) attr = ATTR_LIGHT_UMBER;
    char text[24];
    // Padding to ten columns makes an empty value erase the old text.
    format_bounded(text, sizeof text, "%-10s", value);
    draw_at(attr, text, status_row(), COL_SPEED);
}

void draw_status_study()
{
    char value[16] = "";
    if (player->learnable_spells != 0) format_bounded(value, sizeof value, "学習 (%d)", player->learnable_spells);
    char text[24];
    format_bounded(text, sizeof text, "%-10s", value);
    draw_at(ATTR_WHITE, text, status_row(), COL_STUDY);
}

void draw_status_depth()
{
    const int row = status_row();
    char value[16];
    if (player->dungeon_level == 0) {
        copy_string_bounded(value, "町", sizeof value);
    } else if (option_is_on(OPT_depth_in_feet)) {
        // Level 5 is shown as "250 ft".
        format_bounded(value, sizeof value, "%d ft", player->dungeon_level * FEET_PER_LEVEL);
    } else {
        format_bounded(value, sizeof value, "%d 階", player->dungeon_level);
    }
    char text[24];
    format_bounded(text, sizeof text, "%7s", value);
    // Clears from the field to the right edge, so a longer old depth leaves nothing behind. The
    // limit of 0 covers terminals narrower than the field's column.
    blank_cells(COL_DEPTH, row, std::max(0, terminal_width() - COL_DEPTH));
    draw_at(depth_color(), text, row, COL_DEPTH);
}

// Also draws the depth, although that field lies on the status line; draw_whole_status_line leaves
// it out, so redrawing the bottom row alone does not bring the depth back.
void draw_whole_side_panel()
{
    if (const p_race_entry *race = current_race()) {
        draw_panel_field(english_or_japanese(p_race_names, race->name, race->japanese_name), ROW_RACE, 0);
    } else {
        draw_panel_field("", ROW_RACE, 0);
    }
    if (const p_class_entry *job = current_class()) {
        draw_panel_field(english_or_japanese(p_class_names, job->name, job->japanese_name), ROW_CLASS, 0);
    } else {
        draw_panel_field("", ROW_CLASS, 0);
    }
    draw_panel_title();
    draw_panel_level();
    draw_panel_experience();
    for (int stat = 0; stat < STAT_COUNT; stat++) draw_panel_stat(stat);
    draw_panel_resists();
    draw_panel_armor();
    draw_panel_hit_points();
    draw_panel_mana();
    draw_panel_gold();
    draw_panel_equipment_glyphs();
    draw_status_depth();
    draw_monster_health_bar();
    draw_monster_mana_bar();
}

// Cut and stun are drawn here although their rows belong to the side panel, so a complete redraw
// of the panel needs this routine as well.
void draw_whole_status_line()
{
    draw_status_cut();
    draw_status_stun();
    draw_status_hunger();
    draw_status_blind();
    draw_status_confused();
    draw_status_afraid();
    draw_status_poisoned();
    draw_status_state();
    draw_status_speed();
    draw_status_study();
}
