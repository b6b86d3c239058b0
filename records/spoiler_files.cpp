// The spoiler files: their menu and the four writers. The artifact and monster
// description files go through the file target of the wrapped text output, which the
// object information and monster recall texts write to; the two tables are written
// directly.
#include "records/spoiler_files.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/colors.h"
#include "core/core_state.h"
#include "core/files.h"
#include "core/format.h"
#include "core/key_reader.h"
#include "core/message_line.h"
#include "core/screen_text.h"
#include "core/sort.h"
#include "core/string_routines.h"
#include "core/terminal.h"
#include "core/text_wrap.h"
#include "data/data_lookups.h"
#include "data/data_state.h"
#include "monsters/monster_names.h"
#include "monsters/monster_recall.h"
#include "objects/object_flags.h"
#include "objects/object_info.h"
#include "objects/object_kinds.h"
#include "objects/object_names.h"
#include "objects/object_values.h"
#include "objects/objects_state.h"
#include "player/targeting.h"
#include "records/option_table.h"

namespace {

// Writes the four spoiler texts and runs the menu that starts them. Each writer opens its file
// with open_spoiler_file, which saves the shared wrap settings and flag source before redirecting
// the text output, and ends in close_spoiler_file, which puts both back and reports the result.
// The kind writer collects a section's rows and sorts them before printing, the artifact writer
// prints in index order, and the two monster writers share one sorted list of races.
constexpr int SPEED_NORMAL = 110;
constexpr std::uint16_t RACE_ORDER_BY_LEVEL = 2;   // level, then experience, then index
constexpr std::size_t MONSTER_TABLE_NAME_WIDTH = 40;
const char GAME_NAME[] = "Tarnwelkin";
const char GAME_VERSION[] = "0.4.1";

// The file of that name in the user folder, opened for writing, with the text output
// sent to it; null (and the failure said) when it cannot be made.
struct spoiler_output {
    std::FILE *file = nullptr;
    text_wrap_settings_record saved_wrap{};
    object_flag_source_routine saved_flags = nullptr;
};

// One message covers a missing user folder, a path that does not fit and a file that cannot be
// opened. The shared settings are saved only after the open succeeds, so on false there is nothing
// to undo and callers return without close_spoiler_file.
bool open_spoiler_file(spoiler_output *out, const char *name)
{
    char path[PATH_NAME_SIZE];
    if (!user_folder || join_path(path, sizeof path, user_folder, name) != 0 ||
        !(out->file = open_text_file(path, "w"))) {
        show_message("スポイラーファイルを作成できません。");
        return false;
    }
    // Both are saved before the redirect and the margin changes below, so that the copy holds the
    // state the caller had.
    out->saved_wrap = text_wrap_settings;
    out->saved_flags = info_flag_source;
    send_wrapped_output_to_file(out->file);
    text_wrap_settings.wrap_margin = 0;
    text_wrap_settings.wrap_indent = 0;
    return true;
}

// Needs an output that open_spoiler_file accepted, since the file pointer is used unchecked. The
// flag source is put back for all writers, though only write_artifact_spoilers replaces it.
void close_spoiler_file(spoiler_output *out)
{
    text_wrap_settings = out->saved_wrap;
    info_flag_source = out->saved_flags;
    // The error flag has to be read while the stream is still open. A failed close counts as well,
    // because buffered text may first reach the disk there.
    const bool failed = std::ferror(out->file) != 0;
    if (close_text_file(out->file) != 0 || failed) show_message("スポイラーファイルをクローズできません。");
    else show_message("スポイラーファイルの作成に成功しました。");
}

// The attribute stands on a declaration of its own because GCC does not accept it after the
// parameters of a definition. It lets the compiler check the arguments against the format.
void write_format(const char *format, ...) __attribute__((format(printf, 1, 2)));
void write_format(const char *format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    vstrnfmt(text, sizeof text, format, args);
    va_end(args);
    write_wrapped_text(text);
}

// --- obj-desc.spo ---

struct kind_line {
    int kind;
    char name[SPOILER_TEXT_SIZE];
    char damage_or_armour[SPOILER_TEXT_SIZE];
    char weight[SPOILER_TEXT_SIZE];
    int level;
    std::int32_t cost;
};

// Orders by cost, then level; the sort is stable, so full ties keep the order in which they were
// collected. Cost 5 level 10, cost 5 level 1 and cost 3 level 20 come out as 3, 5 (level 1), 5
// (level 10). The list is emptied for the next section, and an empty list prints nothing.
void write_kind_section(std::FILE *file, std::vector<kind_line> *lines)
{
    std::stable_sort(lines->begin(), lines->end(), [](const kind_line &a, const kind_line &b) {
        return a.cost != b.cost ? a.cost < b.cost : a.level < b.level;
    });
    // The two leading spaces and the 51-wide name take the same 53 columns as the name and two
    // spaces of the heading in write_kind_spoilers, so the numbers line up.
    for (const kind_line &line : *lines)
        std::fprintf(file, "  %-51s%7s%6s%4d%9ld\n", line.name, line.damage_or_armour, line.weight, line.level,
                     static_cast<long>(line.cost));
    lines->clear();
}

// --- mon-desc.spo and mon-info.spo ---

// Every race with a name, by level, then experience, then index.
std::vector<std::uint16_t> races_in_spoiler_order()
{
    std::vector<std::uint16_t> races;
    // Index 0 is skipped, and without game_limits the list stays empty. Races that fail the lookup
    // are left out here, which is why the line writers may dereference it unchecked.
    for (int r = 1; game_limits && r < game_limits->monster_count; r++) {
        const monster_entry *race = lookup_monster_race(r);
        if (race && race->name) races.push_back(static_cast<std::uint16_t>(r));
    }
    std::uint16_t order = RACE_ORDER_BY_LEVEL;
    // The callbacks are shared state and are not put back afterwards, so they must be set before
    // each sort. The order value travels as the second array of the sort.
    sort_callbacks.compare = compare_monster_races;
    sort_callbacks.swap = swap_monster_races;
    sort_with_callbacks(races.data(), &order, static_cast<int>(races.size()));
    return races;
}

// The quest flag is tested first, so a race with both flags shows [Q]. Null leaves the choice to
// the caller: the table fills the gap with other text, the full entry writes nothing.
const char *quest_or_unique_mark(const monster_entry &race)
{
    if (race.flags[0] & RF1_QUESTOR) return "[Q] ";
    if (race.flags[0] & RF1_UNIQUE) return "[U] ";
    return nullptr;
}

// The sign is written by hand around a difference that is not negative: speed 110 gives +0, 120
// gives +10 and 100 gives -10.
void format_speed(char *text, std::size_t size, const monster_entry &race)
{
    if (race.speed >= SPEED_NORMAL) format_bounded(text, size, "+%d", race.speed - SPEED_NORMAL);
    else format_bounded(text, size, "-%d", SPEED_NORMAL - race.speed);
}

// A fixed total is shown as one number: 10d10 with RF1_FORCE_MAXHP gives 100, and 50d1 gives 50.
// Without the flag, 10d10 stays as dice.
void format_hit_points(char *text, std::size_t size, const monster_entry &race)
{
    if ((race.flags[0] & RF1_FORCE_MAXHP) || race.hit_sides == 1)
        format_bounded(text, size, "%d", race.hit_dice * race.hit_sides);
    else
        format_bounded(text, size, "%dd%d", race.hit_dice, race.hit_sides);
}

// The name padded (or cut between characters) to the table's column.
std::string fit_table_name(const char *name)
{
    // A printf precision would count bytes and could split a two-byte character. If the 40th byte
    // is the first half of a pair, 39 bytes are kept and the resize adds one space, so the column
    // is still 40 bytes wide.
    std::string text(name, sjis_whole_prefix(name, MONSTER_TABLE_NAME_WIDTH));
    text.resize(MONSTER_TABLE_NAME_WIDTH, ' ');
    return text;
}

// Takes an index from races_in_spoiler_order, since the looked-up race is not checked for null.
void write_monster_table_line(std::FILE *file, int r)
{
    const monster_entry &race = *lookup_monster_race(r);
    char name[MONSTER_NAME_SIZE], shown[MONSTER_NAME_SIZE + 8];
    copy_race_name(name, sizeof name, r);
    // Each prefix is four characters wide, whether a mark, "The " or blanks, so the names start in
    // the same column. The extra 8 bytes of the buffer hold it.
    if (const char *mark = quest_or_unique_mark(race)) format_bounded(shown, sizeof shown, "%s%s", mark, name);
    else format_bounded(shown, sizeof shown, option_is_on(OPT_english_monster) ? "The %s" : "    %s", name);
    char level[16], rarity[16], speed[16], hp[32], ac[16], visual[64];
    format_bounded(level, sizeof level, "%d", race.level);
    format_bounded(rarity, sizeof rarity, "%d", race.rarity);
    format_speed(speed, sizeof speed, race);
    format_hit_points(hp, sizeof hp, race);
    format_bounded(ac, sizeof ac, "%d", race.ac);
    format_bounded(visual, sizeof visual, "%s '%c'", get_english_color_name(race.color), race.symbol);
    // The widths must match those of the two heading lines in write_monster_table_spoilers. The
    // last column is cut at 12 characters; "L.Umber 'p'" takes 11.
    std::fprintf(file, "%s%4s%4s%6s%8s%4s %12.12s\n", fit_table_name(shown).c_str(), level, rarity, speed, hp, ac, visual);
}

// Builds one entry wholly through the text output, so that the recall text falls between the
// summary line and the closing newline. Like the table line, it relies on an index whose lookup
// succeeds.
void write_monster_info_entry(int r)
{
    const monster_entry &race = *lookup_monster_race(r);
    if (const char *mark = quest_or_unique_mark(race)) write_wrapped_text(mark);
    // Both names are offsets into the shared monster_names text, not pointers.
    write_format("%s/%s  (", monster_names + race.japanese_name, monster_names + race.name);
    write_wrapped_text(get_english_color_name(race.color));
    write_format(" '%c')\n", race.symbol);
    write_wrapped_text("=== ");
    char speed[16], hp[32];
    format_speed(speed, sizeof speed, race);
    format_hit_points(hp, sizeof hp, race);
    write_format("番号:%d  階:%d  稀少度:%d  スピード:%s  HP:%s  AC:%d  経験値:%ld\n", r, race.level, race.rarity, speed,
                 hp, race.ac, static_cast<long>(race.experience));
    write_monster_recall(r, true);
    write_wrapped_text("\n");
}

}  // namespace

// Redraws the whole menu on each pass, after a writer or a wrong key. The digits map to the fixed
// order of spoiler_files, so key 1 uses entry 0 and key 4 entry 3.
void run_spoiler_menu()
{
    push_screen();
    for (;;) {
        blank_terminal();
        draw_text("スポイラーファイル作成", 2, 0);
        draw_text("(1) 簡潔なアイテム情報 (obj-desc.spo)", 5, 5);
        draw_text("(2) 簡潔なアーティファクト情報 (artifact.spo)", 6, 5);
        draw_text("(3) 簡潔なモンスター情報 (mon-desc.spo)", 7, 5);
        draw_text("(4) 完全なモンスター情報 (mon-info.spo)", 8, 5);
        draw_text("コマンド:", 18, 0);
        const char key = read_key();
        // ESC is tested outside the switch because a break inside it would leave only the switch,
        // not the loop.
        if (key == KEY_ESCAPE) break;
        switch (key) {
        case '1': write_kind_spoilers(spoiler_files[0]); break;
        case '2': write_artifact_spoilers(spoiler_files[1]); break;
        case '3': write_monster_table_spoilers(spoiler_files[2]); break;
        case '4': write_monster_info_spoilers(spoiler_files[3]); break;
        default: signal_error_bell("無効なコマンドです！"); break;
        }
        settle_message_line();
    }
    pop_screen();
}

// A negative count becomes 0 before the cast; as an unsigned size, -1 would turn into a huge
// length and the string constructor would throw.
void write_spoiler_chars(int count, char ch)
{
    const std::string text(static_cast<std::size_t>(std::max(0, count)), ch);
    write_wrapped_text(text.c_str());
}

void write_spoiler_newlines(int count) { write_spoiler_chars(count, '\n'); }

void write_spoiler_heading(const char *text, char ch)
{
    write_wrapped_text(text);
    write_spoiler_newlines(1);
    // A two-byte Shift-JIS character takes two columns in a fixed-width font, so the byte count
    // gives an underline as wide as the text.
    write_spoiler_chars(static_cast<int>(std::strlen(text)), ch);
    write_spoiler_newlines(1);
}

void describe_kind_for_spoiler(char *name, char *damage_or_armour, char *weight, int *level, std::int32_t *cost,
                               int kind)
{
    object_instance object{};
    init_object_from_kind(&object, kind);
    // The bonuses are cleared after the kind has filled the object and before the value and name
    // are made, so both describe the plain item.
    object.pval = object.to_h = object.to_d = object.to_a = 0;
    mark_object_known(&object);
    *level = object_info[kind].level;
    *cost = compute_object_value(&object);
    format_object_name_fully_known(name, SPOILER_TEXT_SIZE, &object, false, 0);
    damage_or_armour[0] = '\0';
    const int tval = object.tval;
    // Ranges of tval pick the column's meaning: dice for ammunition and melee classes, base armour
    // for worn ones. A class in neither range keeps the empty text set above.
    if ((tval >= TVAL_SHOT && tval <= TVAL_BOLT) || (tval >= TVAL_DIGGER && tval <= TVAL_SWORD))
        format_bounded(damage_or_armour, SPOILER_TEXT_SIZE, "%dd%d", object.damage_dice, object.damage_sides);
    else if ((tval >= TVAL_BOOTS && tval <= TVAL_DRAGON_ARMOR) || tval == TVAL_DRAGON_SHIELD)
        format_bounded(damage_or_armour, SPOILER_TEXT_SIZE, "%d", object.ac);
    const int pounds = object.weight * 5;
    format_bounded(weight, SPOILER_TEXT_SIZE, "%3d.%02d", pounds / 100, pounds % 100);
}

bool make_artifact_spoiler_object(object_instance *object, int artifact)
{
    // Valid indexes run from 1 to artifact_count - 1: with a count of 100, 99 passes and 100 is
    // refused. On false the object has not been touched.
    if (!artifact_info || !game_limits || artifact <= 0 || artifact >= game_limits->artifact_count) return false;
    const artifact_entry &a = artifact_info[artifact];
    // An artifact slot never filled has no class, and no kind is made of it.
    const int kind = a.tval ? find_kind_silently(a.tval, a.sval) : 0;
    if (!kind) return false;
    // The kind is applied first so that the artifact's own numbers then replace the ordinary ones.
    init_object_from_kind(object, kind);
    object->name1 = static_cast<byte>(artifact);
    object->pval = a.pval;
    object->ac = a.ac;
    object->damage_dice = a.damage_dice;
    object->damage_sides = a.damage_sides;
    object->to_a = a.to_a;
    object->to_h = a.to_h;
    object->to_d = a.to_d;
    object->weight = a.weight;
    if (a.flags[2] & TR3_LIGHT_CURSE) object->ident |= IDENT_CURSED;
    return true;
}

void write_kind_spoilers(const char *name)
{
    spoiler_output out;
    if (!open_spoiler_file(&out, name)) return;
    std::FILE *file = out.file;
    std::fprintf(file, "Spoiler File -- Basic Items (%s)\n\n\n", GAME_VERSION);
    std::fprintf(file, "%-51s  %7s%6s%4s%9s\n", "Description", "Dam/AC", "Wgt", "Lev", "Cost");
    std::fprintf(file, "%-51s  %7s%6s%4s%9s\n", "----------------------------------------", "------", "---", "---",
                 "----");
    std::vector<kind_line> lines;
    for (const spoiler_group_row &row : spoiler_kind_groups) {
        // A heading or the end row closes the section before it, so the collected rows are printed
        // first. The end row must do this too, or the last section would be lost. At the first
        // heading the list is still empty.
        if (row.heading || row.tval == 0) {
            write_kind_section(file, &lines);
            if (row.tval == 0) break;
            std::fprintf(file, "\n\n%s\n\n", row.heading);
        }
        // Rows without a heading add to the same list, so several classes under one heading are
        // sorted together and not class by class.
        for (int k = 1; k < game_limits->object_count; k++) {
            const object_entry &kind = object_info[k];
            if (kind.tval != row.tval || (kind.flags[2] & TR3_INSTA_ART)) continue;
            kind_line line{};
            line.kind = k;
            describe_kind_for_spoiler(line.name, line.damage_or_armour, line.weight, &line.level, &line.cost, k);
            lines.push_back(line);
        }
    }
    close_spoiler_file(&out);
}

// Swaps in the full flag source after the open has saved the old one; describe_object_powers then
// runs with it until the close.
void write_artifact_spoilers(const char *name)
{
    spoiler_output out;
    if (!open_spoiler_file(&out, name)) return;
    // Every power of an artifact is told, known or not.
    info_flag_source = get_full_object_flags;
    info_paragraph_pending = false;
    char heading[64];
    format_bounded(heading, sizeof heading, "Artifact Spoilers for %s %s", GAME_NAME, GAME_VERSION);
    write_spoiler_heading(heading, '=');
    for (const spoiler_group_row &row : spoiler_artifact_groups) {
        // Entries are written as they are found, so unlike in write_kind_spoilers nothing is
        // waiting when the end row is reached.
        if (row.tval == 0) break;
        if (row.heading) {
            write_spoiler_newlines(2);
            write_spoiler_heading(row.heading, '=');
            write_spoiler_newlines(1);
        }
        for (int a = 1; a < game_limits->artifact_count; a++) {
            // A fresh object for each index keeps values of the previous artifact out. The class
            // is compared first, so an object is built only for the current group.
            object_instance object{};
            if (artifact_info[a].tval != row.tval || !make_artifact_spoiler_object(&object, a)) continue;
            char object_name[SPOILER_TEXT_SIZE];
            format_object_name_fully_known(object_name, sizeof object_name, &object, true, 1);
            write_spoiler_heading(object_name, '-');
            describe_object_powers(&object);
            const artifact_entry &artifact = artifact_info[a];
            // Level, rarity and cost come from the artifact's record, as the object made from it
            // is not given them. A weight of 155 prints as 15.5.
            write_format("\nLevel %u, Rarity %u, %d.%d lbs, %ld AU\n", artifact.level, artifact.rarity,
                         artifact.weight / 10, artifact.weight % 10, static_cast<long>(artifact.cost));
            write_spoiler_newlines(2);
        }
    }
    close_spoiler_file(&out);
}

void write_monster_table_spoilers(const char *name)
{
    spoiler_output out;
    if (!open_spoiler_file(&out, name)) return;
    std::FILE *file = out.file;
    std::fprintf(file, "Monster Spoilers for %s Version %s\n", GAME_NAME, GAME_VERSION);
    std::fputs("------------------------------------------\n\n", file);
    std::fprintf(file, "%-40.40s%4s%4s%6s%8s%4s %12.12s\n", "Name", "Lev", "Rar", "Spd", "Hp", "Ac", "Visual Info");
    std::fprintf(file, "%-40.40s%4s%4s%6s%8s%4s %12.12s\n", "----", "---", "---", "---", "--", "--", "------------");
    for (std::uint16_t r : races_in_spoiler_order()) write_monster_table_line(file, r);
    std::fputs("\n", file);
    close_spoiler_file(&out);
}

void write_monster_info_spoilers(const char *name)
{
    spoiler_output out;
    if (!open_spoiler_file(&out, name)) return;
    // The heading takes the same route as the entries, so text from one output cannot overtake
    // text from another.
    write_format("Monster Spoilers for %s Version %s\n", GAME_NAME, GAME_VERSION);
    write_wrapped_text("------------------------------------------\n\n");
    for (std::uint16_t r : races_in_spoiler_order()) write_monster_info_entry(r);
    close_spoiler_file(&out);
}
