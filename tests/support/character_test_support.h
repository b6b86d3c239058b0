// A character to test the bonus, timed-effect and experience routines on: one race and
// one class record and a few object kinds made in memory, an empty pack and equipment,
// a headless main window whose messages never wait, and a message log to read them back.
// The screen counts as busy, so the redraw and level-update bits a routine asks for stay
// in the pending words where a test can read them; the sub-window contents served are
// recorded in windows_served.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/core_state.h"
#include "core/message_log.h"
#include "data/data_state.h"
#include "frontend/headless/headless_term.h"
#include "objects/inventory.h"
#include "objects/object_list.h"
#include "player/pending_work.h"
#include "player/player_state.h"
#include "records/option_table.h"
#include "world/world_state.h"

namespace character_test {

constexpr int KIND_COUNT = 16;

inline std::uint32_t windows_served = 0;

template <int Index>
void record_window_work()
{
    windows_served |= pending_window_work[Index].bit;
}

template <int... Index>
void install_window_recorders(std::integer_sequence<int, Index...>)
{
    ((pending_window_work[Index].work = &record_window_work<Index>), ...);
}

class character_fixture : public ::testing::Test {
protected:
    scoped_headless_terminal screen{80, 24};
    p_race_entry race{};
    p_class_entry job{};
    object_entry kinds[KIND_COUNT]{};
    limits_entry limits{};

    void SetUp() override
    {
        saved_player = *player;
        saved_settings = player_settings;
        std::memcpy(saved_inventory, inventory, sizeof inventory);
        saved_tables = {p_race_info, p_class_info, object_info, artifact_info, ego_item_info};
        saved_limits = game_limits;
        saved_counts[0] = p_race_header.record_count;
        saved_counts[1] = p_class_header.record_count;
        saved_counts[2] = object_header.record_count;
        saved_counts[3] = artifact_header.record_count;
        saved_counts[4] = ego_item_header.record_count;
        saved_exists = character_exists;
        saved_busy = screen_busy_count;
        saved_silent = silent_update_count;
        for (int i = 0; i < PENDING_WINDOW_WORK_COUNT; i++) saved_window_work[i] = pending_window_work[i];
        for (int i = 0; i < WINDOW_TERMINAL_COUNT; i++) saved_window_terminals[i] = window_terminals[i];

        *player = player_record{};
        std::memset(player_settings.option_bytes, 0, sizeof player_settings.option_bytes);
        std::memset(player_settings.window_content_flags, 0, sizeof player_settings.window_content_flags);
        player_settings.option_bytes[OPT_auto_more] = 1;
        std::memset(inventory, 0, sizeof inventory);
        for (int i = 0; i < KIND_COUNT; i++) kinds[i].aware = 1;

        p_race_info = &race;
        p_race_header.record_count = 1;
        p_class_info = &job;
        p_class_header.record_count = 1;
        object_info = kinds;
        object_header.record_count = KIND_COUNT;
        limits.object_count = KIND_COUNT;
        game_limits = &limits;
        artifact_info = nullptr;
        artifact_header.record_count = 0;
        ego_item_info = nullptr;
        ego_item_header.record_count = 0;

        // A plain character: every statistic 10, level 1, no spells learnt.
        for (int s = 0; s < STAT_COUNT; s++) player->stat_maximum[s] = player->stat_current[s] = 10;
        player->level = player->max_level = 1;
        player->exp_percent = 100;
        player->food = 5000;
        player->level_hp[0] = 10;
        for (std::uint8_t &entry : player->spell_learn_order) entry = SPELL_ORDER_FREE;
        job.max_blows = 6;
        job.blow_multiplier = 5;
        job.min_weapon_weight = 30;
        for (class_spell_entry &spell : job.spells) spell.level = SPELL_NOT_AVAILABLE;

        character_exists = true;
        screen_busy_count = 1;
        silent_update_count = 0;
        level_gain_notice = 0;
        for (terminal *&t : window_terminals) t = nullptr;
        window_terminals[0] = &screen->term;
        player_settings.window_content_flags[0] = 0xFFFFFFFFu;
        windows_served = 0;
        install_window_recorders(std::make_integer_sequence<int, PENDING_WINDOW_WORK_COUNT>{});
        allocate_message_log();
        message_line_state = message_line_state_record{};
    }

    void TearDown() override
    {
        release_message_log();
        message_line_state = message_line_state_record{};
        *player = saved_player;
        player_settings = saved_settings;
        std::memcpy(inventory, saved_inventory, sizeof inventory);
        p_race_info = saved_tables.race;
        p_class_info = saved_tables.job;
        object_info = saved_tables.kinds;
        artifact_info = saved_tables.artifacts;
        ego_item_info = saved_tables.egos;
        game_limits = saved_limits;
        p_race_header.record_count = saved_counts[0];
        p_class_header.record_count = saved_counts[1];
        object_header.record_count = saved_counts[2];
        artifact_header.record_count = saved_counts[3];
        ego_item_header.record_count = saved_counts[4];
        character_exists = saved_exists;
        screen_busy_count = saved_busy;
        silent_update_count = saved_silent;
        level_gain_notice = 0;
        for (int i = 0; i < PENDING_WINDOW_WORK_COUNT; i++) pending_window_work[i] = saved_window_work[i];
        for (int i = 0; i < WINDOW_TERMINAL_COUNT; i++) window_terminals[i] = saved_window_terminals[i];
    }

    // Every message in the log, oldest first.
    static std::vector<std::string> messages()
    {
        std::vector<std::string> texts;
        for (int age = count_messages() - 1; age >= 0; age--) texts.push_back(fetch_message_text(age));
        return texts;
    }

    // The messages logged by routine alone. The log starts afresh first, so that a text
    // equal to the last one logged before is not folded into it as a repeat.
    template <typename Routine>
    static std::vector<std::string> messages_of(Routine routine)
    {
        release_message_log();
        allocate_message_log();
        routine();
        return messages();
    }

    static void set_option(int option, bool on) { player_settings.option_bytes[option] = on ? 1 : 0; }

    // Gives kind k its class, flags and weight, and puts one of it into the slot.
    object_instance &wear(int slot, int k, int tval, int sval, int weight, std::uint32_t f1 = 0, std::uint32_t f2 = 0,
                          std::uint32_t f3 = 0)
    {
        kinds[k].tval = static_cast<byte>(tval);
        kinds[k].sval = static_cast<byte>(sval);
        kinds[k].flags[0] = f1;
        kinds[k].flags[1] = f2;
        kinds[k].flags[2] = f3;
        object_instance &o = inventory[slot];
        o = object_instance{};
        o.kind = static_cast<std::int16_t>(k);
        o.tval = static_cast<byte>(tval);
        o.sval = static_cast<byte>(sval);
        o.weight = static_cast<std::int16_t>(weight);
        o.number = 1;
        o.ident = IDENT_KNOWN;
        return o;
    }

private:
    struct tables {
        p_race_entry *race;
        p_class_entry *job;
        object_entry *kinds;
        artifact_entry *artifacts;
        ego_item_entry *egos;
    };
    player_record saved_player;
    player_settings_record saved_settings;
    object_instance saved_inventory[INVENTORY_SLOTS];
    tables saved_tables{};
    limits_entry *saved_limits = nullptr;
    std::uint16_t saved_counts[5]{};
    bool saved_exists = false;
    int saved_busy = 0;
    std::uint16_t saved_silent = 0;
    pending_work_entry saved_window_work[PENDING_WINDOW_WORK_COUNT]{};
    terminal *saved_window_terminals[WINDOW_TERMINAL_COUNT]{};
};

}  // namespace character_test
