// The play soak's player: from a seed it makes plausible keys, one event at a time, as
// the game asks for them. It looks at the game as a player looks at the screen (where
// the character stands, what lies around, what the pack holds, whether a command or an
// answer is awaited) and walks, runs, fights, fires and throws, picks up, wields, uses
// every kind of object, casts and prays, shops, takes the stairs, rests, saves and at
// the end of its session quits; answers it did not plan lean towards ESC, so no prompt
// holds it for long. A test tool: the game never sees it but through its keys.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace play_soak {

struct generator_settings {
    int class_index = 0;                  // every new character is of this class
    int commands_in_session = 500;        // then it saves and quits (^X)
    bool deep_dives = false;              // the debug commands' level jump takes it down
    bool wizard_mode = false;             // wizard mode on, and a death refused most times
    int deepest_dive = 100;               // no jump goes below this depth
    // Keys for the birth options page, one per option from the first ("y", "n", or "\r"
    // to leave it): each new character is made with them.
    std::string birth_options;
};

// What the generator has done, for the soak's report.
struct generator_counts {
    long keys = 0, commands = 0, answers_unplanned = 0;
    long walks = 0, runs = 0, fights = 0, shots = 0, throws = 0, pickups = 0, wields = 0, uses = 0;
    long casts = 0, store_visits = 0, purchases = 0, sales = 0, stairs = 0, rests = 0, saves = 0, jumps = 0;
};

class play_script_generator {
public:
    play_script_generator(std::uint32_t seed, const generator_settings &settings);

    // The next key event for the game, which waits for a key with none queued. "" ends
    // the game: the same prompt has held the generator too long.
    std::string next_event();

    const generator_counts &counts() const { return counts_; }
    // The last keys given, printable ("^X", "<ESC>"), oldest first.
    std::string recent_keys() const;
    // Why next_event gave up, or "".
    const std::string &stuck_reason() const { return stuck_reason_; }

private:
    // One planned key event: a command is given only when the game waits for a command,
    // an answer only when it waits for anything else.
    struct step {
        std::string keys;
        bool answer;
    };
    // A place the character walks to, and what it does there.
    enum goal_kind { goal_none, goal_explore, goal_monster, goal_object, goal_stairs, goal_shop };
    struct goal {
        goal_kind kind = goal_none;
        int y = 0, x = 0;
        int steps_left = 0;
        bool down = true;   // stairs: down or up
    };

    std::string command_event();
    std::string store_event();
    std::string birth_event();
    std::string answer_event();
    std::string take(const std::string &keys);

    void plan_map_activity();
    void plan_store_activity();
    bool follow_goal();
    void choose_goal();
    void plan_item_use();
    void plan_equipment_change();
    void plan_missile();
    void plan_spell();
    void plan_rest();
    void plan_info_command();
    void plan_debug_dive();
    void plan_debug_extra();
    void debug_command(const std::string &keys);

    void command(const std::string &keys);
    void answer(const std::string &keys);
    void answer_direction();

    int below(int n);
    bool chance(int percent);
    int pick_pack_slot(bool (*wanted)(int tval));
    int nearest_monster(int range) const;

    std::mt19937 rng_;
    generator_settings settings_;
    generator_counts counts_;
    std::vector<step> steps_;
    goal goal_;
    std::vector<std::string> recent_;
    std::string stuck_reason_;
    int altered_y_ = -1, altered_x_ = -1, alter_tries_ = 0;   // the door or rubble worked on
    int birth_keys_ = 0;
    int prompt_streak_ = 0;
    int store_commands_ = 0;
    int session_commands_ = 0;
    bool debug_confirmed_ = false;
};

}  // namespace play_soak
