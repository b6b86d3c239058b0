// How messages name a monster: the seen and unseen forms, pronouns, ghosts, the
// possessive and the off-screen mark, and the race name by "english_monster".
#include "monsters/monster_names.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "core/core_state.h"
#include "core/string_routines.h"
#include "core/terminal.h"
#include "data/data_lookups.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "monsters/monsters_state.h"
#include "monsters/player_ghosts.h"
#include "player/player_state.h"
#include "records/option_table.h"
#include "world/world_state.h"

namespace {


// The map panel leaves the message line and the status line, and the side panel's
// columns, out of the main window.
constexpr int PANEL_SPARE_ROWS = 2;
constexpr int PANEL_SPARE_COLUMNS = 14;

const char *name_text(std::uint32_t offset) { return monster_names ? monster_names + offset : ""; }

// Copies text into buffer, cut so that no character is split.
void copy_whole_characters(char *buffer, std::size_t size, const char *text)
{
    if (size == 0) return;
    const std::size_t length = sjis_whole_prefix(text, size - 1);
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
}

int gender_column(const monster_entry &race)
{
    if (race.flags[0] & RF1_FEMALE) return MONSTER_GENDER_FEMALE;
    if (race.flags[0] & RF1_MALE) return MONSTER_GENDER_MALE;
    return MONSTER_GENDER_NEUTER;
}

// Outside the part of the level the main window's map panel shows. Without a main
// window nothing is shown, and nothing is called off-screen.
bool is_outside_map_panel(const monster_instance &m)
{
    const terminal *main = window_terminals[0] ? window_terminals[0] : active_terminal;
    if (!main) return false;
    const int rows = main->height - PANEL_SPARE_ROWS;
    const int columns = (main->width - PANEL_SPARE_COLUMNS) / (big_tile_mode ? 2 : 1);
    const int row = m.y - player->panel_row;
    const int column = m.x - player->panel_col;
    return row < 0 || row >= rows || column < 0 || column >= columns;
}

}  // namespace

void copy_race_name(char *buffer, std::size_t size, int race)
{
    if (!buffer || size == 0) return;
    const monster_entry *r = lookup_monster_race(race);
    copy_whole_characters(buffer, size, r ? name_text(option_is_on(OPT_english_monster) ? r->name : r->japanese_name) : "");
}

void describe_monster_name(char *buffer, std::size_t size, int monster, int mode)
{
    if (!buffer || size == 0) return;
    buffer[0] = '\0';
    if (!monster_list || monster <= 0 || monster >= monster_high_mark) return;
    const monster_instance &m = monster_list[monster];
    const monster_entry *race = lookup_monster_race(m.race);
    if (!race) return;

    const bool seen = (mode & MONSTER_NAME_SEEN) || (!(mode & MONSTER_NAME_UNSEEN) && m.visible);
    const bool pronoun =
        (seen && (mode & MONSTER_NAME_PRONOUN_IF_SEEN)) || (!seen && (mode & MONSTER_NAME_PRONOUN_IF_UNSEEN));
    const int form = mode & MONSTER_NAME_FORM_MASK;

    if (!seen || pronoun) {
        // Without a pronoun, an unseen monster is a neuter "something".
        const int gender = pronoun ? gender_column(*race) : MONSTER_GENDER_NEUTER;
        copy_whole_characters(buffer, size, monster_pronoun_names[form][gender]);
        return;
    }
    if (form == MONSTER_NAME_REFLEXIVE || form == MONSTER_NAME_SOMEONE + MONSTER_NAME_REFLEXIVE) {
        copy_whole_characters(buffer, size, monster_reflexive_names[gender_column(*race)]);
        return;
    }

    // Japanese names take no article, so the definite and indefinite forms agree.
    std::string name;
    if (race->flags[1] & RF2_PLAYER_GHOST) {
        name = ghost_name;
        name += ", the ";
        name += name_text(race->name);
    } else {
        name = name_text(option_is_on(OPT_english_monster) ? race->name : race->japanese_name);
    }
    if (form == MONSTER_NAME_POSSESSIVE || form == MONSTER_NAME_SOMEONE + MONSTER_NAME_POSSESSIVE) {
        name += monster_possessive_suffix;
    }
    if (is_outside_map_panel(m)) name += monster_offscreen_suffix;
    copy_whole_characters(buffer, size, name.c_str());
}
