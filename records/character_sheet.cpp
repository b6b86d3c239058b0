// The character sheet, and the character's innate flags that the sheet's flag page and
// the bonus computation share.
#include "records/character_sheet.h"

#include "player/player_state.h"
#include "world/world_state.h"

namespace {
constexpr std::uint32_t TR2_RES_FEAR = 0x00200000;
constexpr std::uint32_t CF_BRAVERY_30 = 0x00000002;
constexpr int BRAVERY_LEVEL = 30;
}  // namespace

// Not yet: the terminal is left as it is.
void draw_character_sheet(int) {}

void get_player_innate_flags(std::uint32_t *f1, std::uint32_t *f2, std::uint32_t *f3)
{
    *f1 = *f2 = *f3 = 0;
    if (p_race_info && player->race_index < p_race_header.record_count) {
        const p_race_entry &race = p_race_info[player->race_index];
        *f1 = race.flags[0];
        *f2 = race.flags[1];
        *f3 = race.flags[2];
    }
    if (p_class_info && player->class_index < p_class_header.record_count &&
        (p_class_info[player->class_index].flags & CF_BRAVERY_30) && player->level >= BRAVERY_LEVEL) {
        *f2 |= TR2_RES_FEAR;
    }
}
