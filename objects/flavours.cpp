// Flavours and visuals: the seeded flavour assignment, the scroll titles and the reset of
// shown colours and symbols.
#include "objects/flavours.h"

#include <cstring>

#include "core/core_state.h"
#include "core/exits.h"
#include "core/format.h"
#include "core/japanese_text.h"
#include "core/random.h"
#include "core/string_routines.h"
#include "data/data_state.h"
#include "objects/object_name_tables.h"
#include "objects/object_record.h"
#include "records/pref_files.h"
#include "world/world_state.h"

char scroll_titles_english[SCROLL_TITLE_COUNT][SCROLL_TITLE_SIZE];
char scroll_titles_japanese[SCROLL_TITLE_COUNT][SCROLL_TITLE_SIZE];

namespace {

constexpr int LAST_MUSHROOM_SVAL = 31;        // food above it is not flavoured
constexpr std::size_t TITLE_TEXT_LIMIT = 15;  // bytes, counting the blank before the first word

int kind_count() { return (object_info && game_limits) ? game_limits->object_count : 0; }
int flavour_count() { return (flavor_info && game_limits) ? game_limits->flavor_count : 0; }

// Flavours the file ties to one kind keep it every game.
void link_fixed_flavours()
{
    for (int f = 1; f < flavour_count(); f++) {
        const flavor_entry &flavour = flavor_info[f];
        if (flavour.sval == FLAVOUR_FREE) continue;
        for (int k = 1; k < kind_count(); k++) {
            object_entry &kind = object_info[k];
            if (kind.tval == flavour.tval && kind.sval == flavour.sval) {
                kind.flavor = static_cast<std::uint16_t>(f);
                break;
            }
        }
    }
}

void assign_flavours_for_tval(int tval)
{
    int free_count = 0;
    for (int f = 1; f < flavour_count(); f++)
        if (flavor_info[f].tval == tval && flavor_info[f].sval == FLAVOUR_FREE) free_count++;
    for (int k = 1; k < kind_count(); k++) {
        object_entry &kind = object_info[k];
        if (kind.tval != tval || kind.flavor) continue;
        if (tval == TVAL_FOOD && kind.sval > LAST_MUSHROOM_SVAL) continue;
        if (free_count == 0) {
            char text[80];
            format_bounded(text, sizeof text, "tval %dに必要な外見が不足している。", tval);
            random_state.quick_mode = 0;
            terminate_program(text);
        }
        int choice = pick_random_below(static_cast<std::uint32_t>(free_count));
        for (int f = 1; f < flavour_count(); f++) {
            flavor_entry &flavour = flavor_info[f];
            if (flavour.tval != tval || flavour.sval != FLAVOUR_FREE) continue;
            if (choice-- > 0) continue;
            flavour.sval = kind.sval;
            kind.flavor = static_cast<std::uint16_t>(f);
            break;
        }
        free_count--;
    }
}

void draw_scroll_title(char *title)
{
    char text[SCROLL_TITLE_SIZE] = "";
    std::size_t length = 0;
    for (;;) {
        char word[16] = "";
        int syllables = (pick_random_below(100) < 30) ? 1 : 2;
        for (int s = 0; s < syllables; s++)
            std::strcat(word, scroll_syllables[pick_random_below(SCROLL_SYLLABLE_COUNT)]);
        std::size_t n = std::strlen(word);
        if (length + 1 + n > TITLE_TEXT_LIMIT) break;
        text[length++] = ' ';
        std::memcpy(text + length, word, n + 1);
        length += n;
    }
    copy_string_bounded(title, length ? text + 1 : text, SCROLL_TITLE_SIZE);
}

void draw_scroll_titles()
{
    for (int i = 0; i < SCROLL_TITLE_COUNT; i++) {
        bool repeated;
        do {
            draw_scroll_title(scroll_titles_english[i]);
            // Titles must differ in their first four letters to tell them apart at a glance.
            repeated = false;
            for (int j = 0; j < i && !repeated; j++)
                repeated = std::strncmp(scroll_titles_english[i], scroll_titles_english[j], 4) == 0;
        } while (repeated);
        const char *katakana = convert_roman_to_katakana(scroll_titles_english[i]);
        std::size_t n = sjis_whole_prefix(katakana, SCROLL_TITLE_SIZE - 1);
        std::memcpy(scroll_titles_japanese[i], katakana, n);
        scroll_titles_japanese[i][n] = '\0';
    }
}

// Every record of a table with default and shown glyph fields gets its default back.
template <typename Record> void restore_table_visuals(Record *records, int count)
{
    if (!records) return;
    for (int i = 0; i < count; i++) {
        records[i].shown_color = records[i].color;
        records[i].shown_symbol = records[i].symbol;
    }
}

}  // namespace

void prepare_flavours()
{
    // The quick stream replays the same flavours from the saved seed.
    random_state.quick_mode = 1;
    random_state.quick_value = flavour_seed;
    link_fixed_flavours();
    const int flavoured_tvals[] = {TVAL_RING, TVAL_AMULET, TVAL_STAFF, TVAL_WAND, TVAL_ROD, TVAL_FOOD, TVAL_POTION,
                                   TVAL_SCROLL};
    for (int tval : flavoured_tvals) assign_flavours_for_tval(tval);
    draw_scroll_titles();
    random_state.quick_mode = 0;
    for (int k = 1; k < kind_count(); k++) {
        object_entry &kind = object_info[k];
        if (kind.name && !kind.flavor) kind.aware = 1;
    }
}

void restore_default_visuals()
{
    restore_table_visuals(terrain_info, terrain_header.record_count);
    restore_table_visuals(object_info, object_header.record_count);
    restore_table_visuals(monster_info, monster_header.record_count);
    restore_table_visuals(flavor_info, flavor_header.record_count);
    for (byte &color : tval_color_table) color = 1;   // white
    // Text or tile pictures come from the preference file of the mode in force.
    load_pref_file(graphics_mode ? "graf.prf" : "font.prf");
}
