// Which monsters the player perceives: distance, telepathy, infravision, carried light,
// sight in lit grids and see-invisible, detection marks, and what changes when a
// monster comes into or leaves perception or the player's eyes.
#include "monsters/monster_visibility.h"

#include <algorithm>
#include <cstdint>

#include "data/data_state.h"
#include "data/flag_bits.h"
#include "monsters/monster_lore.h"
#include "monsters/monsters_state.h"
#include "player/player_state.h"
#include "records/option_table.h"
#include "world/interrupt.h"
#include "world/map_display.h"
#include "world/world_state.h"

namespace {


constexpr int RF2_WORD = 1;

// Telepathy and the eyes reach no farther than the view does.
constexpr int PERCEPTION_RANGE = VIEW_RADIUS;
// Town dwellers on their rounds stop disturbing a character from this level on.
constexpr int TOWN_WANDERER_QUIET_LEVEL = 10;
constexpr int DISTANCE_LIMIT = 255;

// A weird mind shows itself to telepathy one game turn in ten, each monster slot on
// its own turn of the ten.
bool is_weird_mind_showing(int monster)
{
    return (game_turn / 10) % 10 == monster % 10;
}

bool should_disturb(const monster_instance &m, int option)
{
    if (!option_is_on(option)) return false;
    return !(m.state & MONSTER_STATE_TOWN_WANDERER) || player->level < TOWN_WANDERER_QUIET_LEVEL;
}

// The monster came into, or left, the player's perception.
void note_perception_change(int monster, monster_instance &m, bool perceived, bool teaches)
{
    m.visible = perceived ? 1 : 0;
    redraw_grid(m.y, m.x);
    if (player->health_monster == monster) player->pending_redraw |= REDRAW_HEALTH | REDRAW_MONSTER_MANA;
    if (perceived && teaches) {
        count_monster_sighting(m.race);
        learn_race_flags(m.race, RF2_WORD, RF2_HAS_LITE);
    }
    if (should_disturb(m, OPT_disturb_move)) interrupt_player_action(0, 0);
    player->pending_window |= WINDOW_MONSTER_LIST;
}

}  // namespace

void refresh_monster_visibility(int monster, bool full)
{
    if (!monster_list || !game_limits || !monster_info) return;
    if (monster <= 0 || monster >= monster_high_mark) return;
    monster_instance &m = monster_list[monster];
    if (m.race <= 0 || m.race >= game_limits->monster_count) return;
    const std::uint32_t flags2 = monster_info[m.race].flags[1];
    const bool teaches = test_monster_teaches_lore(monster);

    if (full) {
        m.distance = static_cast<byte>(
            std::min(DISTANCE_LIMIT, measure_grid_distance(player->grid_y, player->grid_x, m.y, m.x)));
    }

    bool perceived = (m.state & (MONSTER_STATE_SHOWN_BY_DETECTION | MONSTER_STATE_DETECTED)) != 0;
    bool seen_by_eye = false;
    std::uint32_t sensed_flags = 0;   // learnt by telepathy whether or not it senses the mind
    std::uint32_t noted_flags = 0;    // learnt only once the monster is perceived at all

    if (m.distance <= PERCEPTION_RANGE) {
        if (player->ability_flags[ABILITY_TELEPATHY]) {
            if (flags2 & RF2_EMPTY_MIND) {
                sensed_flags |= RF2_EMPTY_MIND;
            } else if (flags2 & RF2_WEIRD_MIND) {
                if (is_weird_mind_showing(monster)) {
                    perceived = true;
                    sensed_flags |= RF2_WEIRD_MIND | RF2_SMART | RF2_STUPID;
                }
            } else {
                perceived = true;
                sensed_flags |= RF2_SMART | RF2_STUPID;
            }
        }

        const std::uint16_t info = check_grid_in_level(m.y, m.x) ? level_map.grid_info[m.y][m.x] : 0;
        if ((info & GRID_IN_VIEW) && !player->timed_effects[TIMED_BLIND]) {
            if (m.distance <= player->infravision) {
                if (flags2 & RF2_COLD_BLOOD) {
                    noted_flags |= RF2_COLD_BLOOD;
                } else {
                    seen_by_eye = true;
                }
            }
            if ((flags2 & RF2_HAS_LITE) && !(flags2 & RF2_INVISIBLE)) seen_by_eye = true;
            if (info & GRID_SEEN) {
                if (flags2 & RF2_INVISIBLE) {
                    noted_flags |= RF2_INVISIBLE;
                    if (player->ability_flags[ABILITY_SEE_INVIS]) seen_by_eye = true;
                } else {
                    seen_by_eye = true;
                }
            }
        }
        if (seen_by_eye) perceived = true;
        if (perceived) sensed_flags |= noted_flags;
        if (teaches) learn_race_flags(m.race, RF2_WORD, sensed_flags);
    }

    if (perceived != (m.visible != 0)) note_perception_change(monster, m, perceived, teaches);

    if (seen_by_eye != ((m.state & MONSTER_STATE_IN_VIEW) != 0)) {
        if (seen_by_eye) {
            m.state |= MONSTER_STATE_IN_VIEW;
        } else {
            m.state &= ~MONSTER_STATE_IN_VIEW;
        }
        if (should_disturb(m, OPT_disturb_near)) interrupt_player_action(0, 0);
    }
}

void refresh_all_monsters(bool full)
{
    if (!monster_list) return;
    for (int i = 1; i < monster_high_mark; i++) {
        if (monster_list[i].race != 0) refresh_monster_visibility(i, full);
    }
}
