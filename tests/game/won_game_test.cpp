// The won game: from a fixed seed a new warrior is made strong with the debug commands,
// jumps to the guardian's level, calls the guardian to its side and strikes it down,
// takes the magic stairs to the last level and does the same to アズラクル, then
// retires: the crown, the winner's title on the tombstone and the score entry (which
// refuses a character who used the debug commands) are the screens it reaches. The
// crown and the final screen are the reviewed record in tests/golden/won_game.txt; set
// TARNWELKIN_UPDATE_GOLDEN=1 to write it anew after a reviewed change.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "data/data_state.h"
#include "frontend/headless/headless_utf8.h"
#include "monsters/monsters_state.h"
#include "player/player_state.h"
#include "support/golden_files.h"
#include "support/play_session.h"
#include "world/level_map.h"
#include "world/world_state.h"

namespace {

constexpr std::int64_t WON_GAME_CLOCK = 1767182400;   // noon, 31 December 2025 (UTC)
constexpr int GUARDIAN_RACE = 330;                     // the sealing wyrm of level 99
constexpr int LAST_FOE_RACE = 331;                     // アズラクル, of level 100
constexpr int TOMBSTONE_DATE_ROW = 17;                 // the time of death, in the local time zone

const std::string ESC(1, 27);
const std::string DEBUG(1, 1);   // ^A

// Where the monster of the race stands, or false when none lives on the level.
bool find_race(int race, int *y, int *x)
{
    for (int m = 1; m < monster_high_mark; m++) {
        if (monster_list[m].race != race) continue;
        *y = monster_list[m].y;
        *x = monster_list[m].x;
        return true;
    }
    return false;
}

// The keypad digit of the step from the character towards the grid.
std::string step_towards(int y, int x)
{
    const int dy = y > player->grid_y ? 1 : y < player->grid_y ? -1 : 0;
    const int dx = x > player->grid_x ? 1 : x < player->grid_x ? -1 : 0;
    for (int d = 1; d <= 9; d++) {
        if (d != 5 && direction_dy[d] == dy && direction_dx[d] == dx) return std::string(1, static_cast<char>('0' + d));
    }
    return "5";
}

// The keys of the game, and what it showed on the way.
class won_game_player {
public:
    explicit won_game_player(headless_terminal *screen) : screen_(screen)
    {
        // A warrior, male, of the first race, as rolled, with a random name.
        add({"b", "a", "a", "\r", "y", "y", "\r"});
        // Statistics at their highest, level 50, everything cured.
        add({DEBUG, "y", "e"});
        for (int stat = 0; stat < 6; stat++) add({"118\r"});
        add({"\r", "5000000\r", "\r", DEBUG, "a"});
        // The sword made to hit anything, and hard.
        add({DEBUG, "o", "/", "a", "t", "\r", "\r", "9999\r", "20000\r", "a"});
        // The guardian's level: the level emptied, the guardian called and struck down,
        // then down the magic stairs its death leaves.
        add({DEBUG, "j", "99\r"});
        add({"0", "255", DEBUG, "z"});
        add({call(GUARDIAN_RACE), strike(GUARDIAN_RACE), ";", step_to_stairs(), ">"});
        add({"0", "255", DEBUG, "z"});
        add({call(LAST_FOE_RACE), strike(LAST_FOE_RACE)});
        // Retire, and leave the death menu.
        add({"Q", "y"});
    }

    std::string next_event()
    {
        if (++keys_ > KEY_LIMIT) return "";
        const std::string shown = dump_headless_screen(screen_);
        if (headless_row_text(screen_, 15).find("Veni, Vidi, Vici!") != std::string::npos) {
            crown = shown;
            return "\r";
        }
        if (headless_row_text(screen_, 0).find("終了しますか") != std::string::npos) return "y";
        if (headless_row_text(screen_, 23).find("'i'情報") != std::string::npos) {
            if (final_screen.empty()) final_screen = without_date(shown);
            return ESC;
        }
        // A full message line before the preference file turns "auto_more" on.
        if (headless_row_text(screen_, 0).find("-続く-") != std::string::npos) return " ";
        while (!script_.empty()) {
            const std::string event = script_.front();
            // The markers become keys as the game stands when they are reached.
            if (event.rfind("<call ", 0) == 0 && !call_race(std::stoi(event.substr(6)))) continue;
            if (event.rfind("<strike ", 0) == 0 && !strike_race(std::stoi(event.substr(8)))) continue;
            if (event == step_to_stairs()) script_.front() = step_onto_stairs();
            const std::string keys = script_.front();
            script_.pop_front();
            return keys;
        }
        // After the script: a key for whatever screen still waits.
        return "\r";
    }

    std::string crown, final_screen;

private:
    static constexpr int KEY_LIMIT = 2000;

    static std::string call(int race) { return "<call " + std::to_string(race) + ">"; }
    static std::string strike(int race) { return "<strike " + std::to_string(race) + ">"; }
    static std::string step_to_stairs() { return "<to the stairs>"; }

    void add(std::initializer_list<std::string> events) { script_.insert(script_.end(), events); }

    // The foe called to the character's side (a try lands on a free neighbour only now
    // and then): the count, then the debug command.
    bool call_race(int race)
    {
        int y, x;
        if (find_race(race, &y, &x) || ++calls_ > 40) {
            script_.pop_front();
            return false;
        }
        script_.insert(script_.begin() + 1, {std::to_string(race), DEBUG, "n"});
        script_.front() = "0";
        script_.insert(script_.begin() + 4, call(race));
        return true;
    }

    // A blow at the foe while it stands.
    bool strike_race(int race)
    {
        int y, x;
        if (!find_race(race, &y, &x) || ++blows_ > 20) {
            script_.pop_front();
            return false;
        }
        script_.insert(script_.begin() + 1, {step_towards(y, x), strike(race)});
        script_.front() = ";";
        return true;
    }

    // The direction of the magic stairs, which stand where the guardian fell.
    std::string step_onto_stairs() const
    {
        for (int d = 1; d <= 9; d++) {
            const int y = player->grid_y + direction_dy[d], x = player->grid_x + direction_dx[d];
            if (d != 5 && level_map.feature[y][x] == FEAT_DOWN_STAIRCASE) return std::string(1, static_cast<char>('0' + d));
        }
        return "5";
    }

    static std::string without_date(const std::string &screen)
    {
        std::string text;
        int row = 0;
        for (std::size_t start = 0; start < screen.size(); row++) {
            const std::size_t end = screen.find('\n', start);
            const std::string line = screen.substr(start, end - start);
            text += row == TOMBSTONE_DATE_ROW ? std::string("(the time of death)") : line;
            text += '\n';
            start = end == std::string::npos ? screen.size() : end + 1;
        }
        return text;
    }

    headless_terminal *screen_;
    std::deque<std::string> script_;
    int keys_ = 0, calls_ = 0, blows_ = 0;
};

// Every message shown, those after the death too (which the message log does not keep).
std::vector<std::string> shown_messages;
void (*logging_hook)(const char *, int);

void record_shown_message(const char *text, int type)
{
    shown_messages.emplace_back(text);
    logging_hook(text, type);
}

bool message_was_shown(const char *text)
{
    for (const std::string &message : shown_messages) {
        if (message.find(text) != std::string::npos) return true;
    }
    return false;
}

TEST(WonGame, TheQuestFoesFallAndTheWinnerRetiresToTheCrown)
{
    const std::filesystem::path lib = play_session::make_scratch_lib("won");
    play_session::write_user_pref_file(lib, "Y:auto_more\nY:quick_messages\n");
    {
        play_session::game_program program(lib, WON_GAME_CLOCK);
        ASSERT_TRUE(program.start());
        won_game_player player_keys(program.screen());
        shown_messages.clear();
        logging_hook = game_hooks.message_shown;
        game_hooks.message_shown = record_shown_message;
        program.play("", [&] { return player_keys.next_event(); });
        game_hooks.message_shown = logging_hook;

        EXPECT_TRUE(player->has_won);
        EXPECT_TRUE(player->dead);
        EXPECT_STREQ(player->death_cause, "Long Retirement");
        for (int q = 1; q < game_limits->quest_count; q++) EXPECT_EQ(quest_info[q].active_level, 0) << "quest " << q;
        EXPECT_TRUE(message_was_shown("*** おめでとう ***"));
        // The score entry: a character who used the debug commands is not recorded.
        EXPECT_TRUE(message_was_shown("ウィザード・モードではスコアが記録されません。"));
        EXPECT_NE(player_keys.crown, "") << "the crown was never shown";
        EXPECT_NE(player_keys.final_screen, "") << "the death menu was never reached";
        expect_matches_golden_file("won_game.txt", "--- the crown\n" + player_keys.crown + "--- the final screen\n" +
                                                       player_keys.final_screen);
    }
    EXPECT_EQ(std::filesystem::file_size(lib / "apex" / "scores.raw"), 0u);
    play_session::remove_scratch_lib(lib);
}

}  // namespace
