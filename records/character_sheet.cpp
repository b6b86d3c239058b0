// The character sheet: every field of each page at its fixed place and colour, and the
// character's innate flags that the flag page and the bonus computation share. Pages are
// drawn into the active terminal only, so the file dump can draw a page and copy rows.
#include "records/character_sheet.h"

#include <algorithm>
#include <cstring>

#include "core/colors.h"
#include "core/core_state.h"
#include "core/format.h"
#include "core/screen_text.h"
#include "core/terminal.h"
#include "core/text_wrap.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "objects/inventory.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/objects_state.h"
#include "objects/stores.h"
#include "player/birth_tables.h"
#include "player/bonuses.h"
#include "player/experience.h"
#include "player/player_state.h"
#include "player/side_panel.h"
#include "player/stat_tables.h"
#include "records/option_table.h"
#include "world/world_state.h"

namespace {

// Turns the global player, inventory and home records into terminal cells. draw_character_sheet
// erases the screen, draws the statistics table on whichever page is asked for, then adds the
// blocks of that page, so the erase has to come first. Record lookups such as sheet_race,
// sheet_class and kind_of return null when a table is not loaded or an index is too high, and
// callers then leave the field out or draw an empty mark. Both grids share draw_stat_mark and
// draw_flag_row, while get_player_innate_flags supplies the character's own column beside the
// equipment.
constexpr int BRAVERY_LEVEL = 30;
// Compared for equality in draw_stat_table: only a stat_maximum of exactly 118 gets the "!" mark.
constexpr int STAT_MAXIMUM_MARK = 18 + 100;
// The grids assume this comes to 12: the heading "abcdefghijkl@" has twelve slot letters, and
// draw_equipment_stat_grid puts its "@" mark at the fixed column 31, which is 19 + 12.
constexpr int EQUIPMENT_COLUMNS = INVENTORY_SLOTS - INVENTORY_FIRST_EQUIPMENT;
constexpr int HOME_COLUMNS = 24;
constexpr byte TVAL_SHOT = 16;

void put(byte attr, const char *text, int row, int col) { draw_colored_text(attr, text, row, col); }

const p_race_entry *sheet_race()
{
    if (!p_race_info || player->race_index >= p_race_header.record_count) return nullptr;
    return &p_race_info[player->race_index];
}

const p_class_entry *sheet_class()
{
    if (!p_class_info || player->class_index >= p_class_header.record_count) return nullptr;
    return &p_class_info[player->class_index];
}

// The two numbers are offsets into one block of names, and the option picks which is added. A
// block that is not loaded gives an empty string, so the field stays blank.
const char *name_of(const char *names, std::uint32_t english, std::uint32_t japanese)
{
    if (!names) return "";
    return names + (option_is_on(OPT_english_others) ? english : japanese);
}

// The kind of an object in a place, or null for an empty place or a kind out of range.
const object_entry *kind_of(const object_instance *object)
{
    // Kind 0 or below marks an empty place. A non-null result also proves that game_limits is
    // loaded, which get_sheet_object_symbol relies on when it reads the flavour count.
    if (!object || object->kind <= 0 || !object_info || !game_limits || object->kind >= game_limits->object_count)
        return nullptr;
    return &object_info[object->kind];
}

void draw_object_symbol(const object_instance *object, int row, int col)
{
    byte attr;
    char ch;
    // attr and ch have no value unless the call returns true, so nothing may be written on false;
    // an empty place keeps what the cell already held.
    if (get_sheet_object_symbol(object, &attr, &ch)) write_char_at(col, row, attr, ch);
}

const char *sheet_title()
{
    const bool english = option_is_on(OPT_english_others);
    // The order decides: wizard mode hides the winner title, and the winner title hides the class
    // title. A level above PLAYER_MAX_LEVEL also counts as a win here.
    if (player->wizard_mode) return english ? "[=-WIZARD-=]" : "[ウィザード]";
    if (player->has_won || player->level > PLAYER_MAX_LEVEL) return english ? "**WINNER**" : "**勝利者**";
    const p_class_entry *job = sheet_class();
    if (!job || !p_class_texts) return "";
    // A title lasts five levels: levels 1 to 5 give index 0, 6 to 10 give index 1, and level 23
    // gives 22 / 5 = 4. The clamp keeps very high levels on the last title.
    const int index = std::clamp((player->level - 1) / 5, 0, CLASS_TITLE_COUNT - 1);
    return p_class_texts + job->titles[index];
}

void draw_sheet_identity()
{
    static const char *const labels[] = {"名前", "性別", "種族", "職業", "称号", "ＨＰ", "ＭＰ"};
    for (int i = 0; i < 7; i++) put(ATTR_WHITE, labels[i], 2 + i, 1);
    put(ATTR_LIGHT_BLUE, player_settings.full_name, 2, 8);
    // An index outside the menu leaves the field blank instead of reading past sex_menu_items.
    if (player->sex_index < SEX_MENU_COUNT) {
        const choice_menu_item &sex = sex_menu_items[player->sex_index];
        put(ATTR_LIGHT_BLUE, option_is_on(OPT_english_object) ? sex.english : sex.japanese, 3, 8);
    }
    if (const p_race_entry *race = sheet_race())
        put(ATTR_LIGHT_BLUE, name_of(p_race_names, race->name, race->japanese_name), 4, 8);
    if (const p_class_entry *job = sheet_class())
        put(ATTR_LIGHT_BLUE, name_of(p_class_names, job->name, job->japanese_name), 5, 8);
    put(ATTR_LIGHT_BLUE, sheet_title(), 6, 8);
    char text[32];
    format_bounded(text, sizeof text, "%d/%d", player->hp, player->max_hp);
    put(ATTR_LIGHT_BLUE, text, 7, 8);
    format_bounded(text, sizeof text, "%d/%d", player->mana, player->max_mana);
    put(ATTR_LIGHT_BLUE, text, 8, 8);
}

void put_number(const char *label, int label_col, const char *format, long value, byte attr, int row, int col)
{
    char text[32];
    put(ATTR_WHITE, label, row, label_col);
    format_bounded(text, sizeof text, format, value);
    put(attr, text, row, col);
}

// "%9s" of a formatted pair, at column 28 of the right-hand block.
void put_pair(const char *label, const char *pair_format, int a, int b, int row)
{
    char pair[32], text[32];
    format_bounded(pair, sizeof pair, pair_format, a, b);
    format_bounded(text, sizeof text, "%9s", pair);
    put(ATTR_WHITE, label, row, 21);
    put(ATTR_LIGHT_BLUE, text, row, 28);
}

void put_skill(const char *label, int value, int divisor, int row)
{
    const skill_rating rating = rate_skill(value, divisor);
    char text[32];
    format_bounded(text, sizeof text, "%9s", rating.text);
    put(ATTR_WHITE, label, row, 38);
    put(rating.attr, text, row, 52);
}

void draw_sheet_numbers()
{
    put_number("年齢", 21, "%4d", player->age, ATTR_LIGHT_BLUE, 3, 28);
    // Inches become centimetres, with the fraction dropped: 72 gives 18288 / 100 = 182.
    // Multiplying before dividing keeps the precision.
    put_number("身長", 21, "%4d", player->height * 254L / 100, ATTR_LIGHT_BLUE, 4, 28);
    // Pounds become kilograms in the same way: 180 gives 816480 / 10000 = 81.
    put_number("体重", 21, "%4d", player->weight * 4536L / 10000, ATTR_LIGHT_BLUE, 5, 28);
    put_number("地位", 21, "%4d", player->social_class, ATTR_LIGHT_BLUE, 6, 28);
    // Yellow here, and on the experience line below, tells the player that the current value is
    // under the highest one reached.
    put_number("レベル", 21, "%3d", player->level,
               player->level < player->max_level ? ATTR_YELLOW : ATTR_LIGHT_BLUE, 8, 29);

    put_number("ターン", 1, "%10ld", static_cast<long>(game_turn), ATTR_LIGHT_GREEN, 10, 9);
    put_number("現経験値", 1, "%10ld", static_cast<long>(player->experience),
               player->experience < player->max_experience ? ATTR_YELLOW : ATTR_LIGHT_GREEN, 11, 9);
    put_number("最大経験", 1, "%10ld", static_cast<long>(player->max_experience), ATTR_LIGHT_GREEN, 12, 9);
    char text[32];
    put(ATTR_WHITE, "次レベル", 13, 1);
    // At the top level there is no next threshold to ask for, so stars fill the field.
    if (player->level >= PLAYER_MAX_LEVEL) {
        format_bounded(text, sizeof text, "%10s", "********");
    } else {
        // get_experience_for_level already applies the character's experience factor.
        std::int32_t next = get_experience_for_level(player->level + 1);
        // With this option on, the field shows what is still missing instead of the total: a
        // threshold of 1000 with 400 earned shows 600.
        if (option_is_on(OPT_toggle_xp)) next -= player->experience;
        format_bounded(text, sizeof text, "%10ld", static_cast<long>(next));
    }
    put(ATTR_LIGHT_GREEN, text, 13, 9);

    put(ATTR_WHITE, "最大深度", 14, 1);
    // Depth 0 is the town and has no number. In feet each level counts 50, so level 12 shows as
    // 600 ft.
    if (player->deepest_level == 0) format_bounded(text, sizeof text, "%s", "      町");
    else if (option_is_on(OPT_depth_in_feet)) format_bounded(text, sizeof text, "%5d ft", player->deepest_level * 50);
    else format_bounded(text, sizeof text, "  %3d 階", player->deepest_level);
    put(ATTR_LIGHT_GREEN, text, 14, 11);

    put_number("所持金", 1, "%10ld", static_cast<long>(player->gold), ATTR_LIGHT_GREEN, 15, 9);
    char weight[32];
    // One unit of pack weight counts as 0.05 kg, so burden is in hundredths of a kilogram. A
    // weight of 21 gives 105, split into 1 and 05; the %02ld keeps that zero, without which it
    // would read 1.5.
    const long burden = static_cast<long>(player->pack_weight) * 5;
    format_bounded(weight, sizeof weight, "%ld.%02ld kg", burden / 100, burden % 100);
    format_bounded(text, sizeof text, "%9s", weight);
    put(ATTR_WHITE, "荷物重量", 16, 1);
    put(ATTR_LIGHT_GREEN, text, 16, 10);
    // The clamp keeps the table read inside its rows whatever the strength index is, and the
    // minimum of 1 on the next line prevents a division by zero.
    const int stat_row = std::clamp<int>(player->stat_index[STAT_STR], 0, STAT_TABLE_ROWS - 1);
    const long limit = std::max<long>(1, weight_limit_by_str_table[stat_row]);
    // The table value is the weight that makes one percent: a pack of 1500 with a limit of 30
    // gives 15000 / 30 / 10 = 50. The colour turns yellow from 100 percent on.
    const long load = static_cast<long>(player->pack_weight) * 10 / limit / 10;
    put_number("% 荷重率", 1, "%9ld", load, load > 99 ? ATTR_YELLOW : ATTR_LIGHT_GREEN, 17, 9);
    put(load > 99 ? ATTR_YELLOW : ATTR_LIGHT_GREEN, "%", 17, 18);

    const object_instance &weapon = inventory[INVENTORY_WEAPON];
    const object_instance &bow = inventory[INVENTORY_BOW];
    // kind_of is tested first so that an empty slot never reaches test_object_known. Bonuses of a
    // weapon or bow that is not yet known count as 0 in the figures below.
    const bool weapon_known = kind_of(&weapon) && test_object_known(&weapon);
    const bool bow_known = kind_of(&bow) && test_object_known(&bow);
    const int weapon_h = weapon_known ? weapon.to_h : 0, weapon_d = weapon_known ? weapon.to_d : 0;
    const int bow_h = bow_known ? bow.to_h : 0;
    // Shooting damage starts from the bow's bonus alone, while the to-hit figure also includes the
    // character's shown bonus.
    int shoot_d = bow_known ? bow.to_d : 0;
    int shoot_h = player->shown_to_h + bow_h;
    const p_class_entry *job = sheet_class();
    // The class bonus needs shots as the current ammunition but has no level limit, unlike the
    // fear resistance in get_player_innate_flags. At level 30 it adds 30 / 4 + 3 = 10 to hit and
    // 30 * 2 / 3 = 20 to damage.
    if (job && (job->flags & CF_BRAVERY_30) && player->ammo_tval == TVAL_SHOT) {
        shoot_h += player->level / 4 + 3;
        shoot_d += player->level * 2 / 3;
    }
    put_pair("防御力", "[%d,%+d]", player->shown_ac, player->shown_to_a, 10);
    put_pair("攻撃力", "(%+d,%+d)", player->shown_to_h, player->shown_to_d, 11);
    put_pair("打撃力", "(%+d,%+d)", player->shown_to_h + weapon_h, player->shown_to_d + weapon_d, 12);
    put_pair("射撃力", "(%+d,%+d)", shoot_h, shoot_d, 13);
    char count[32];
    format_bounded(count, sizeof count, "%d/ターン", player->blows);
    format_bounded(text, sizeof text, "%9s", count);
    put(ATTR_WHITE, "打撃数", 14, 21);
    put(ATTR_LIGHT_BLUE, text, 14, 28);
    format_bounded(count, sizeof count, "%d/ターン", player->shots);
    format_bounded(text, sizeof text, "%9s", count);
    put(ATTR_WHITE, "射撃数", 15, 21);
    put(ATTR_LIGHT_BLUE, text, 15, 28);

    int speed = player->speed;
    // Searching and slowness have 10 added back and haste has 10 taken off, so the field shows the
    // speed without these passing states. 110 is the normal pace: a speed of 120 while hasted
    // becomes 110 and shows as 普通.
    if (player->search_mode) speed += 10;
    if (player->timed_effects[TIMED_HASTE]) speed -= 10;
    if (player->timed_effects[TIMED_SLOW]) speed += 10;
    char shown[32];
    if (speed > 110) format_bounded(shown, sizeof shown, "+%d", speed - 110);
    else if (speed == 110) format_bounded(shown, sizeof shown, "%s", "普通");
    else format_bounded(shown, sizeof shown, "-%d", 110 - speed);
    format_bounded(text, sizeof text, "%11s", shown);
    put(ATTR_WHITE, "速度", 16, 21);
    put(ATTR_LIGHT_BLUE, text, 16, 26);
    format_bounded(count, sizeof count, "%d ft", player->infravision * 10);
    format_bounded(text, sizeof text, "%9s", count);
    put(ATTR_WHITE, "赤外視", 17, 21);
    put(ATTR_LIGHT_BLUE, text, 17, 28);

    put_skill("魔法防御能力", player->skill_save, 6, 10);
    put_skill("隠密行動能力", player->skill_stealth, 1, 11);
    // Each point of to-hit is worth three points of skill before the division. A skill of 60 with
    // to-hit 5 and a known weapon of +3 gives 60 + 24 = 84, and 84 / 12 = 7 rates as 卓越.
    put_skill("打撃攻撃能力", player->skill_melee + 3 * (player->to_h + weapon_h), 12, 12);
    put_skill("射撃攻撃能力", player->skill_bows + 3 * (player->to_h + bow_h), 12, 13);
    put_skill("解除能力", player->skill_disarm, 8, 14);
    put_skill("魔法道具使用", player->skill_device, 6, 15);
    put_skill("知覚能力", player->search_frequency, 6, 16);
    put_skill("探索能力", player->skill_search, 6, 17);
}

// The history wraps at column 65 through the screen target; the settings are put back.
void draw_sheet_history()
{
    text_wrap_settings_record saved = text_wrap_settings;
    // These settings are shared with other wrapped text, so they are changed only around this one
    // write; left in place, the hook and the margin would affect whatever is wrapped next.
    text_wrap_settings.text_output_hook = emit_wrapped_on_screen;
    text_wrap_settings.wrap_margin = 65;
    text_wrap_settings.wrap_indent = 1;
    place_cursor(1, 19);
    // The extra byte leaves room for the terminator even when the history fills its whole field.
    char history[sizeof player->history + 1];
    std::memcpy(history, player->history, sizeof player->history);
    history[sizeof player->history] = '\0';   // a full record is not terminated
    write_wrapped_colored_text(ATTR_WHITE, history);
    text_wrap_settings = saved;
}

// One statistic's mark for an object: its pval digit from all its flags, then its
// known sustain. Used by the equipment and home grids alike.
void draw_stat_mark(const object_instance *object, int stat, int row, int col)
{
    char ch = '.';
    byte attr = ATTR_SLATE;
    if (kind_of(object)) {
        // The same bit number stands for the same statistic in both words: in f1 the object
        // changes it, in f2 it sustains it.
        std::uint32_t f1, f2, f3;
        get_full_object_flags(object, &f1, &f2, &f3);
        if (f1 & (1u << stat)) {
            const int pval = object->pval;
            // The digit shows the size and the colour shows the sign: +3 is a green 3, -2 is a red
            // 2. Sizes above 9 do not fit one cell and become '*', as does a pval of 0, which
            // keeps the grey colour.
            if (pval > 0) { ch = pval > 9 ? '*' : static_cast<char>('0' + pval); attr = ATTR_LIGHT_GREEN; }
            else if (pval < 0) { ch = pval < -9 ? '*' : static_cast<char>('0' - pval); attr = ATTR_RED; }
            else ch = '*';
        }
        // This call overwrites f1 to f3, so the test of the pval bit has to be finished before it.
        // From here on only known flags count.
        get_known_object_flags(object, &f1, &f2, &f3);
        if (f2 & (1u << stat)) {
            // A digit already in the cell is kept and 's' fills only an empty mark, but the colour
            // becomes the sustain's green in both cases.
            if (ch == '.') ch = 's';
            attr = ATTR_GREEN;
        }
    }
    write_char_at(col, row, attr, ch);
}

// One line of an ability grid: the bit to look for, the flag word that holds it and, for some
// rows, a stronger bit that flag_mark tests first. Labels are padded to six columns so that they
// fill the space left of the marks.
struct flag_row {
    const char *label;
    byte word;             // 0 TR1, 1 TR2, 2 TR3
    std::uint32_t mask;
    std::uint32_t immunity;   // TR2 bit, or 0
};

// The order of the groups is part of the layout. The flag page draws all four side by side; the
// first home page takes groups 0 and 1, the second takes groups 2 and 3.
const flag_row flag_groups[4][8] = {
    {{"耐酸  ", 1, 1u << 16, 1u << 11}, {"耐電撃", 1, 1u << 17, 1u << 12}, {"耐火炎", 1, 1u << 18, 1u << 13},
     {"耐冷気", 1, 1u << 19, 1u << 14}, {"耐毒  ", 1, 1u << 20, 1u << 15}, {"耐恐怖", 1, 1u << 21, 0},
     {"耐閃光", 1, 1u << 22, 0}, {"耐暗黒", 1, 1u << 23, 0}},
    {{"耐盲目", 1, 1u << 24, 0}, {"耐混乱", 1, 1u << 25, 0}, {"耐轟音", 1, 1u << 26, 0}, {"耐破片", 1, 1u << 27, 0},
     {"耐因混", 1, 1u << 28, 0}, {"耐地獄", 1, 1u << 29, 0}, {"耐カオ", 1, 1u << 30, 0}, {"耐劣化", 1, 1u << 31, 0}},
    {{"遅消化", 2, 1u << 0, 0}, {"羽落下", 2, 1u << 1, 0}, {"永久光", 2, 1u << 2, 0}, {"急回復", 2, 1u << 3, 0},
     {"テレパ", 2, 1u << 4, 0}, {"視透明", 2, 1u << 5, 0}, {"無麻痺", 2, 1u << 6, 0}, {"命維持", 2, 1u << 7, 0}},
    {{"隠密行", 0, 1u << 8, 0}, {"探索力", 0, 1u << 9, 0}, {"赤外線", 0, 1u << 10, 0}, {"反感  ", 2, 0x00004000, 0},
     {"速度  ", 0, 1u << 12, 0}, {"打回数", 0, 1u << 13, 0}, {"射回数", 0, 1u << 14, 0}, {"射撃力", 0, 1u << 15, 0}},
};

// 0 nothing, 1 the row's flag, 2 an immunity.
int flag_mark(const flag_row &row, const std::uint32_t f[3])
{
    // Immunity is tested first so that it outranks plain resistance when an object has both. The
    // returned numbers grow with strength, which lets draw_flag_row keep the strongest with a
    // simple maximum.
    if (row.immunity && (f[1] & row.immunity)) return 2;
    return (f[row.word] & row.mask) ? 1 : 0;
}

// One row of an ability grid: the marks of `count` places from mark_col, then for the
// equipment the innate "@" column; the label's colour follows the strongest mark.
void draw_flag_row(const flag_row &row, int screen_row, int label_col, int mark_col, bool equipment)
{
    const int count = equipment ? EQUIPMENT_COLUMNS : HOME_COLUMNS;
    int strongest = 0;
    for (int j = 0; j < count; j++) {
        // Home places beyond the stock come back as null and equipment slots may hold no kind;
        // either way the cell keeps the dark dot set below, which differs from the brighter dot of
        // an object without the flag.
        const object_instance *object =
            equipment ? &inventory[INVENTORY_FIRST_EQUIPMENT + j] : get_home_object_for_sheet(j);
        char ch = '.';
        byte attr = ATTR_LIGHT_DARK;
        if (kind_of(object)) {
            std::uint32_t f[3];
            get_known_object_flags(object, &f[0], &f[1], &f[2]);
            const int mark = flag_mark(row, f);
            strongest = std::max(strongest, mark);
            // Slots alternate shades so the eye can follow a column.
            attr = (j % 2 == 0) ? ATTR_SLATE : ATTR_LIGHT_WHITE;
            if (mark == 2) { ch = '*'; attr = ATTR_LIGHT_GREEN; }
            else if (mark == 1) { ch = '+'; attr = ATTR_LIGHT_BLUE; }
        }
        write_char_at(mark_col + j, screen_row, attr, ch);
    }
    // The innate flags take part in the strongest mark too, so a resistance that comes only from
    // the race still colours the label. The home grid has no such column.
    if (equipment) {
        std::uint32_t f[3];
        get_player_innate_flags(&f[0], &f[1], &f[2]);
        const int mark = flag_mark(row, f);
        strongest = std::max(strongest, mark);
        write_char_at(mark_col + count, screen_row, mark == 2 ? ATTR_LIGHT_GREEN : mark == 1 ? ATTR_LIGHT_BLUE : ATTR_SLATE,
                      mark == 2 ? '*' : mark == 1 ? '+' : '.');
    }
    // The label is drawn last because its colour is known only after all places are read: one
    // resisting item and one immune item give a strongest mark of 2, hence light green.
    put(strongest == 2 ? ATTR_LIGHT_GREEN : strongest == 1 ? ATTR_LIGHT_BLUE : ATTR_WHITE, row.label, screen_row, label_col);
}

void draw_equipment_stat_grid()
{
    put(ATTR_WHITE, "abcdefghijkl@", 2, 19);
    std::uint32_t f1, f2, f3;
    get_player_innate_flags(&f1, &f2, &f3);
    for (int i = 0; i < STAT_COUNT; i++) {
        for (int s = 0; s < EQUIPMENT_COLUMNS; s++)
            draw_stat_mark(&inventory[INVENTORY_FIRST_EQUIPMENT + s], i, 3 + i, 19 + s);
        // Only innate sustains are shown for the character; the race and class adjustments already
        // stand in the statistics table.
        const bool sustained = f2 & (1u << i);
        write_char_at(31, 3 + i, sustained ? ATTR_GREEN : ATTR_SLATE, sustained ? 's' : '.');
    }
    put(ATTR_WHITE, "abcdefghijkl@", 9, 19);
    draw_equipment_symbol_row(10, 19);
}

void draw_flag_grid()
{
    for (int g = 0; g < 4; g++) {
        // Groups are 20 columns apart. For g = 1 the base is 18, so the label starts at 20, the
        // twelve slots fill 26 to 37 and the "@" mark is at 38, just before the next label at 40.
        // The heading at 20 * g + 6 has to match base + 8.
        const int base = 20 * g - 2;
        put(ATTR_WHITE, "abcdefghijkl@", 11, 20 * g + 6);
        for (int r = 0; r < 8; r++) draw_flag_row(flag_groups[g][r], 12 + r, std::max(0, base + 2), base + 8, true);
        put(ATTR_WHITE, "abcdefghijkl@", 20, 20 * g + 6);
        draw_equipment_symbol_row(21, 20 * g + 6);
    }
}

void draw_home_pages(int page)
{
    // The 24 letters must match HOME_COLUMNS, since each one heads the home place with the same
    // position.
    static const char letters[] = "abcdefghijklmnopqrstuvwx";
    draw_home_symbol_row(1, 7);
    put(ATTR_WHITE, letters, 2, 7);
    put(ATTR_WHITE, letters, 9, 7);
    for (int i = 0; i < STAT_COUNT; i++) {
        put(ATTR_WHITE, plain_stat_labels[i], 3 + i, 2);
        for (int j = 0; j < HOME_COLUMNS; j++) draw_stat_mark(get_home_object_for_sheet(j), i, 3 + i, 7 + j);
    }
    // Any page other than the first home page shows the second pair of groups.
    const int first_group = page == SHEET_PAGE_HOME_FIRST ? 0 : 2;
    for (int half = 0; half < 2; half++) {
        // Each half is 32 columns wide: labels at 0 and 32, marks at 7 to 30 and 39 to 62. The
        // letters and symbol rows at columns 7 and 39 depend on the same offsets.
        const int base = 32 * half;
        for (int r = 0; r < 8; r++)
            draw_flag_row(flag_groups[first_group + half][r], 10 + r, base, base + 7, false);
    }
    put(ATTR_WHITE, letters, 9, 39);
    put(ATTR_WHITE, letters, 18, 7);
    put(ATTR_WHITE, letters, 18, 39);
    draw_home_symbol_row(19, 7);
    draw_home_symbol_row(19, 39);
}
}  // namespace

const char *const plain_stat_labels[STAT_COUNT] = {"腕力", "知能", "賢さ", "器用", "耐久", "魅力"};

skill_rating rate_skill(int value, int divisor)
{
    if (divisor <= 0) divisor = 1;
    // This has to come before the division, which rounds toward zero: -3 / 6 is 0 and would
    // otherwise rate as 悪い instead of 最低.
    if (value < 0) return {"最低", ATTR_RED};
    // The divisor sets how many points make one step: a value of 66 with divisor 6 gives 11 and
    // rates as 超越, while 18 steps or more reach the default.
    switch (value / divisor) {
    case 0: case 1: return {"悪い", ATTR_RED};
    case 2: return {"劣る", ATTR_RED};
    case 3: case 4: return {"普通", ATTR_YELLOW};
    case 5: return {"良い", ATTR_YELLOW};
    case 6: return {"大変良い", ATTR_YELLOW};
    case 7: case 8: return {"卓越", ATTR_LIGHT_GREEN};
    case 9: case 10: case 11: case 12: case 13: return {"超越", ATTR_LIGHT_GREEN};
    case 14: case 15: case 16: case 17: return {"英雄的", ATTR_LIGHT_GREEN};
    default: return {"伝説的", ATTR_LIGHT_GREEN};
    }
}

void draw_stat_table(int row, int col)
{
    put(ATTR_WHITE, "  現在", row - 1, col + 5);
    put(ATTR_WHITE, " 種", row - 1, col + 11);
    put(ATTR_WHITE, " 職", row - 1, col + 14);
    put(ATTR_WHITE, " 装", row - 1, col + 18);
    put(ATTR_WHITE, "  最大", row - 1, col + 22);
    const p_race_entry *race = sheet_race();
    const p_class_entry *job = sheet_class();
    // One buffer serves every column of a row, so each text is drawn before the next is formatted.
    // format_stat_value is given no length here, so the size must stay large enough for its
    // longest text.
    char text[STAT_VALUE_TEXT_SIZE + 8];
    for (int i = 0; i < STAT_COUNT; i++) {
        const int r = row + i;
        // Drained means that the value in use is below its present top. It switches to the reduced
        // label and adds the yellow current value at the far right; otherwise that last column is
        // not written.
        const bool drained = player->stat_in_use[i] < player->stat_top[i];
        put(ATTR_WHITE, drained ? reduced_stat_labels[i] : stat_labels[i], r, col - 1);
        put(ATTR_WHITE, player->stat_maximum[i] == STAT_MAXIMUM_MARK ? "!" : " ", r, col + 4);
        format_stat_value(player->stat_maximum[i], text);
        put(ATTR_LIGHT_GREEN, text, r, col + 5);
        // Without a race or class record the adjustment shows as +0, so the columns stay filled.
        format_bounded(text, sizeof text, "%+3d", race ? race->stat_adjustments[i] : 0);
        put(ATTR_LIGHT_BLUE, text, r, col + 11);
        format_bounded(text, sizeof text, "%+3d", job ? job->stat_adjustments[i] : 0);
        put(ATTR_LIGHT_BLUE, text, r, col + 14);
        format_bounded(text, sizeof text, "%+3d", player->stat_bonus[i]);
        put(ATTR_LIGHT_BLUE, text, r, col + 18);
        format_stat_value(player->stat_top[i], text);
        put(ATTR_LIGHT_GREEN, text, r, col + 22);
        if (drained) {
            format_stat_value(player->stat_in_use[i], text);
            put(ATTR_YELLOW, text, r, col + 28);
        }
    }
}

void draw_equipment_symbol_row(int row, int col)
{
    for (int s = 0; s < EQUIPMENT_COLUMNS; s++) draw_object_symbol(&inventory[INVENTORY_FIRST_EQUIPMENT + s], row, col + s);
}

void draw_home_symbol_row(int row, int col)
{
    for (int j = 0; j < HOME_COLUMNS; j++) draw_object_symbol(get_home_object_for_sheet(j), row, col + j);
}

const object_instance *get_home_object_for_sheet(int j)
{
    const store_record *home = get_store(HOME_STORE);
    // The place is checked against both the count and the capacity, so a count larger than the
    // array cannot lead past its end. The result points into the home's own stock and is not a
    // copy.
    if (!home || !home->stock || j < 0 || j >= home->stock_count || j >= home->stock_capacity) return nullptr;
    const object_instance *object = &home->stock[j];
    return kind_of(object) ? object : nullptr;
}

bool get_sheet_object_symbol(const object_instance *object, byte *attr, char *ch)
{
    const object_entry *kind = kind_of(object);
    if (!kind) return false;
    *attr = kind->shown_color;
    *ch = static_cast<char>(kind->shown_symbol);
    // Flavour 0 means that the kind has none. If the flavour table is not loaded or the index is
    // out of range, the kind's own symbol set just above stays in force.
    if (kind->flavor != 0 && flavor_info && kind->flavor < game_limits->flavor_count) {
        *attr = flavor_info[kind->flavor].shown_color;
        *ch = static_cast<char>(flavor_info[kind->flavor].shown_symbol);
    }
    return true;
}

void draw_character_sheet(int page)
{
    // The erase is needed because symbol rows skip empty places and optional fields may write
    // nothing; marks from the previous page would otherwise remain.
    erase_rows_from(0);
    draw_stat_table(3, 33);
    if (page == SHEET_PAGE_BASIC) {
        draw_sheet_identity();
        draw_sheet_numbers();
        draw_sheet_history();
    } else if (page == SHEET_PAGE_FLAGS) {
        draw_sheet_identity();
        // The level is drawn here separately because draw_sheet_numbers, which shows it on the
        // basic page, is not called for this one.
        put(ATTR_WHITE, "レベル", 9, 1);
        char text[16];
        format_bounded(text, sizeof text, "%d", player->level);
        put(ATTR_LIGHT_BLUE, text, 9, 8);
        draw_equipment_stat_grid();
        draw_flag_grid();
    } else {
        draw_home_pages(page);
    }
}

void get_player_innate_flags(std::uint32_t *f1, std::uint32_t *f2, std::uint32_t *f3)
{
    *f1 = *f2 = *f3 = 0;
    // The race words are assigned, not merged, so the class flag further down has to be added
    // after them or it would be lost.
    if (const p_race_entry *race = sheet_race()) {
        *f1 = race->flags[0];
        *f2 = race->flags[1];
        *f3 = race->flags[2];
    }
    const p_class_entry *job = sheet_class();
    // This stands outside the race branch, so the class can add fear resistance even when no race
    // record is found. At level 29 nothing is added; at level 30 the flag is set.
    if (job && (job->flags & CF_BRAVERY_30) && player->level >= BRAVERY_LEVEL) *f2 |= TR2_RES_FEAR;
}
