// Character creation from start to end: the birth screens until a character is accepted,
// the notes journal's header, the separator in the message log, the starting kit and
// the stores' first stock.
#include "player/character_creation.h"

#include <cstdio>

#include "core/clock.h"
#include "core/exits.h"
#include "core/files.h"
#include "core/format.h"
#include "core/message_log.h"
#include "data/data_state.h"
#include "objects/stores.h"
#include "player/birth.h"
#include "player/player_state.h"
#include "records/notes_journal.h"
#include "records/option_table.h"

namespace {

constexpr int STORES_STOCKED = 7;   // every store but the home (7) and the guild (8)
constexpr int FIRST_TURNOVERS = 10;

const char *const NOTES_RULE = "============================================================\n";

// Without race or class records there is nothing to offer: the character stays a bare
// first-level one of normal speed.
bool birth_choices_exist()
{
    return game_limits && p_race_info && p_class_info && game_limits->p_race_count > 0 &&
           game_limits->p_class_count > 0;
}

void make_bare_character()
{
    reset_player_record();
    player->level = 1;
    player->max_level = 1;
    player->speed = 110;
    player->noise = 2000;
}

const char *entry_name(const char *names, std::uint32_t english, std::uint32_t japanese)
{
    if (!names) return "";
    return names + (option_is_on(OPT_english_others) ? english : japanese);
}

// The journal of this character: a fresh temporary file of our own (made exclusively, so
// no other file can stand in for it) with the header of the journal.
void start_notes_journal()
{
    if (notes_file) {
        // A journal left open by an earlier character of this session is not this one's.
        close_text_file(notes_file);
        delete_file(notes_file_path);
        notes_file = nullptr;
    }
    notes_file = create_temp_text_file(notes_file_path, sizeof notes_file_path);
    if (!notes_file) terminate_program("Can't create the notes file");

    const p_race_entry *race = birth_race();
    const p_class_entry *job = birth_class();
    char line[256];
    const char *race_name = race ? entry_name(p_race_names, race->name, race->japanese_name) : "";
    const char *class_name = job ? entry_name(p_class_names, job->name, job->japanese_name) : "";
    format_bounded(line, sizeof line, "%sの%s、%s\n", race_name, class_name, player_settings.full_name);
    std::fputs(line, notes_file);

    char date[64];
    format_clock_date(date, sizeof date, "%Y/%m/%d %H:%M");
    format_bounded(line, sizeof line, "%s、アズラクルを倒すクエストを開始した。\n", date);
    std::fputs(line, notes_file);

    std::fputs(NOTES_RULE, notes_file);
    std::fputs("                   CHAR.  \n", notes_file);
    std::fputs("|   TURN  | DEPTH |LEVEL| EVENT\n", notes_file);
    std::fputs(NOTES_RULE, notes_file);
    std::fflush(notes_file);
}

}  // namespace

void create_new_character()
{
    if (!birth_choices_exist()) {
        make_bare_character();
        return;
    }
    do {
        reset_player_record();
    } while (!run_birth_screens());

    if (option_is_on(OPT_adult_take_notes)) start_notes_journal();

    const char *const separator[] = {" ", "  ", "====================", "  ", " "};
    for (const char *text : separator) log_message(text, MESSAGE_PLAIN);

    give_starting_kit();
    give_starting_food_and_torches();

    for (int store = 0; store < STORE_COUNT; store++) reset_store(store);
    for (int store = 0; store < STORES_STOCKED; store++) {
        for (int turn = 0; turn < FIRST_TURNOVERS; turn++) turn_over_store(store);
    }
}
