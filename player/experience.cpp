// Experience and the character level: every change of experience goes through here and
// ends in recheck_player_level, which moves the level, announces a gain, keeps the
// highest level reached and has the recomputations a level change asks for served.
#include "player/experience.h"

#include <algorithm>
#include <cstdio>

#include "core/message_line.h"
#include "core/message_log.h"
#include "player/pending_work.h"
#include "player/player_state.h"
#include "records/notes_journal.h"
#include "records/option_table.h"

const std::int32_t experience_table[EXPERIENCE_TABLE_SIZE] = {
    10,      25,      45,      70,      100,     140,     200,     280,     380,     500,
    650,     850,     1100,    1400,    1800,    2300,    2900,    3600,    4400,    5400,
    6800,    8400,    10200,   12500,   17500,   25000,   35000,   50000,   75000,   100000,
    150000,  200000,  275000,  350000,  450000,  550000,  700000,  850000,  1000000, 1250000,
    1500000, 1800000, 2100000, 2400000, 2700000, 3000000, 3500000, 4000000, 4500000, 5000000,
};

namespace {

constexpr int NOTE_EVERY_LEVELS = 5;

// What a change of level asks to be recomputed.
constexpr std::uint32_t LEVEL_UPDATES = UPDATE_BONUSES | UPDATE_MAX_HP | UPDATE_MAX_MANA | UPDATE_SPELLS;
constexpr std::uint32_t LEVEL_WINDOWS = WINDOW_CHARACTER | WINDOW_CHARACTER_FLAGS;

std::int32_t clamp_experience(long long value)
{
    return static_cast<std::int32_t>(std::clamp<long long>(value, 0, MAX_EXPERIENCE));
}

void request_level_work(std::uint32_t redraw)
{
    player->pending_update |= LEVEL_UPDATES;
    player->pending_redraw |= redraw;
    player->pending_window |= LEVEL_WINDOWS;
    process_all_pending_flags();
}

}  // namespace

std::int32_t get_experience_for_level(int level)
{
    if (level < 2) return 0;
    const int entry = std::min(level - 2, EXPERIENCE_TABLE_SIZE - 1);
    return static_cast<std::int32_t>(static_cast<long long>(experience_table[entry]) * player->exp_percent / 100);
}

void add_experience(std::int32_t amount)
{
    player->experience = clamp_experience(static_cast<long long>(player->experience) + amount);
    if (player->experience < player->max_experience)
        player->max_experience = clamp_experience(static_cast<long long>(player->max_experience) + amount / 10);
    recheck_player_level();
}

void remove_experience(std::int32_t amount)
{
    if (amount > 0) player->experience -= std::min(amount, player->experience);
    recheck_player_level();
}

void recheck_player_level()
{
    player_record *p = player;

    // Bounds; a level from a damaged savefile is brought back within 1..50 first so
    // that it always names an entry of the table.
    p->experience = clamp_experience(p->experience);
    p->max_experience = clamp_experience(p->max_experience);
    if (p->max_experience < p->experience) p->max_experience = p->experience;
    p->level = static_cast<std::int16_t>(std::clamp(static_cast<int>(p->level), 1, PLAYER_MAX_LEVEL));
    p->max_level = static_cast<std::int16_t>(std::clamp(static_cast<int>(p->max_level), 1, PLAYER_MAX_LEVEL));
    p->pending_redraw |= REDRAW_EXPERIENCE;
    process_all_pending_flags();

    // Levels lost, silently, one at a time.
    while (p->level > 1 && p->experience < get_experience_for_level(p->level)) {
        p->level--;
        request_level_work(REDRAW_TITLE | REDRAW_LEVEL);
    }

    // Levels gained; only these raises of the maxima are announced.
    while (p->level < PLAYER_MAX_LEVEL && p->experience >= get_experience_for_level(p->level + 1)) {
        p->level++;
        show_message_of_type_format(MESSAGE_LEVEL, 0, "レベル %d にようこそ。", p->level);
        if (p->level > p->max_level) {
            p->max_level = p->level;
            if (option_is_on(OPT_adult_take_notes) && p->level % NOTE_EVERY_LEVELS == 0) {
                char note[80];
                std::snprintf(note, sizeof note, "レベル%dになった。", p->level);
                write_note_entry(note, p->dungeon_level);
            }
        }
        level_gain_notice = 1;
        request_level_work(REDRAW_TITLE | REDRAW_LEVEL | REDRAW_EXPERIENCE);
        level_gain_notice = 0;
    }

    // The highest level the highest experience reached.
    while (p->max_level < PLAYER_MAX_LEVEL && p->max_experience >= get_experience_for_level(p->max_level + 1)) {
        p->max_level++;
        request_level_work(REDRAW_TITLE | REDRAW_LEVEL);
    }
}

bool restore_experience()
{
    if (player->experience >= player->max_experience) return false;
    show_message("生命力が戻ってきた気がする。");
    player->experience = player->max_experience;
    recheck_player_level();
    return true;
}
