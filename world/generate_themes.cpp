// Monster themes: which races each theme admits, the filter that narrows the race
// allocation to one theme, and the choice of a theme for a monster room, a nest or a
// themed level by depth. Owns the theme whose filter is in force.
#include "world/generate_themes.h"

#include "core/random.h"
#include "data/data_lookups.h"
#include "data/flag_bits.h"
#include "records/option_table.h"
#include "world/depth_allocation.h"
#include "world/generate.h"

namespace {

constexpr int FLAGS_RF1 = 0, FLAGS_RF2 = 1, FLAGS_RF3 = 2, FLAGS_RF4 = 3;
// A dragon of every colour breathes the five base elements and nothing else.
constexpr std::uint32_t FIVE_BASE_BREATHS = RF4_BRTH_ACID | RF4_BRTH_ELEC | RF4_BRTH_FIRE | RF4_BRTH_COLD |
                                            RF4_BRTH_POIS;

// The theme read by the installed filter.
int installed_theme = 0;

bool accept_installed_theme(int race) { return accept_theme_race(installed_theme, race); }

bool is_symbol_of(char symbol, const char *symbols)
{
    for (const char *s = symbols; *s; s++) {
        if (*s == symbol) return true;
    }
    return false;
}

// A dragon of either letter that breathes exactly these breaths and no other power of RF4.
bool is_dragon_breathing(const monster_entry &race, std::uint32_t breaths)
{
    return (race.symbol == 'd' || race.symbol == 'D') && race.flags[FLAGS_RF4] == breaths;
}

// The depth roll every chooser starts from, and the depth it is read against (lowered
// deep down so that the roll stays near 100).
void roll_theme_depth(int depth, int *roll, int *read_depth)
{
    const int quarter = depth / 4;
    int reach = depth;
    if (depth + quarter > 100) reach = 100 - quarter;
    *read_depth = reach;
    *roll = quarter + 1 + pick_random_below(static_cast<std::uint32_t>(reach > 0 ? reach : 0));
}

int pick_one_of(const int *themes, int count) { return themes[pick_random_below(static_cast<std::uint32_t>(count))]; }

const int dragon_colour_themes[] = {THEME_ACID_DRAGON,   THEME_ELECTRIC_DRAGON, THEME_FIRE_DRAGON,
                                    THEME_COLD_DRAGON,   THEME_POISON_DRAGON,   THEME_CHROMATIC_DRAGON};
constexpr int DRAGON_COLOUR_THEME_COUNT = 6;

}  // namespace

const char *get_monster_theme_name(int theme)
{
    if (theme < 0 || theme >= MONSTER_THEME_COUNT) return "";
    return monster_theme_names[option_is_on(OPT_english_monster) ? theme : MONSTER_THEME_COUNT + theme];
}

bool accept_theme_race(int theme, int race)
{
    const monster_entry *entry = lookup_monster_race(race);
    if (!entry) return false;
    const monster_entry &r = *entry;
    if (r.flags[FLAGS_RF2] & RF2_PLAYER_GHOST) return false;
    if ((r.flags[FLAGS_RF1] & RF1_UNIQUE) && !allow_unique_monsters) return false;
    const char s = static_cast<char>(r.symbol);

    switch (theme) {
    case THEME_CREEPING_COIN: return s == '$';
    case THEME_ORC: return s == 'o';
    case THEME_TROLL: return s == 'T';
    case THEME_OGRE: return s == 'O';
    case THEME_HOUND: return s == 'Z';
    case THEME_HYDRA: return s == 'M';
    case THEME_GIANT: return s == 'P';
    case THEME_YOUNG_DRAGON: return s == 'd';
    case THEME_ACID_DRAGON: return is_dragon_breathing(r, RF4_BRTH_ACID);
    case THEME_FIRE_DRAGON: return is_dragon_breathing(r, RF4_BRTH_FIRE);
    case THEME_ELECTRIC_DRAGON: return is_dragon_breathing(r, RF4_BRTH_ELEC);
    case THEME_COLD_DRAGON: return is_dragon_breathing(r, RF4_BRTH_COLD);
    case THEME_POISON_DRAGON: return is_dragon_breathing(r, RF4_BRTH_POIS);
    case THEME_CHROMATIC_DRAGON: return is_dragon_breathing(r, FIVE_BASE_BREATHS);
    // No chooser gives it; a dragon of either letter, should a quest ever name it.
    case THEME_DRAGON: return s == 'd' || s == 'D';
    case THEME_ANCIENT_DRAGON: return s == 'D';
    case THEME_JELLY: return is_symbol_of(s, "ijm,");
    case THEME_LESSER_CAVE_DWELLER: return is_symbol_of(s, "koyn");
    case THEME_ANIMAL: return (r.flags[FLAGS_RF3] & RF3_ANIMAL) && s != 'Q';
    case THEME_HUMANOID: return s == 'p' || s == 'h';
    case THEME_MINOR_DEMON: return s == 'u';
    case THEME_DEMON: return s == 'U' || s == 'u';
    case THEME_MAJOR_DEMON: return s == 'U';
    case THEME_CAVE_DWELLER: return is_symbol_of(s, "ToOP");
    case THEME_UNDEAD: return (r.flags[FLAGS_RF3] & RF3_UNDEAD) != 0;
    default: return false;
    }
}

void select_theme_race_filter(int theme)
{
    installed_theme = theme;
    install_race_filter(accept_installed_theme);
}

int choose_monster_room_theme(int depth)
{
    int roll, reach;
    roll_theme_depth(depth, &roll, &reach);
    if (roll <= 25 && reach <= 35) {
        if (pick_random_below(3) == 0) return THEME_CREEPING_COIN;
        return pick_random_below(2) == 0 ? THEME_JELLY : THEME_LESSER_CAVE_DWELLER;
    }
    if (roll > 75) return roll > 95 ? THEME_ANCIENT_DRAGON : THEME_UNDEAD;
    if (roll > 50) return pick_random_below(2) == 0 ? THEME_ANIMAL : THEME_HUMANOID;
    if (pick_random_below(3) == 0) return THEME_CAVE_DWELLER;
    return pick_random_below(2) == 0 ? THEME_YOUNG_DRAGON : THEME_HYDRA;
}

int choose_monster_nest_theme(int depth)
{
    int roll, reach;
    roll_theme_depth(depth, &roll, &reach);
    if (roll <= 20 && reach <= 35) return pick_random_below(2) == 0 ? THEME_CREEPING_COIN : THEME_ORC;

    // The common theme, the less common one and the rare one of the depth's band.
    int common = THEME_OGRE, uncommon = THEME_TROLL, rare = THEME_CAVE_DWELLER;
    if (roll > 35 || reach > 45) {
        common = THEME_YOUNG_DRAGON;
        uncommon = THEME_HYDRA;
        rare = THEME_HOUND;
        if (roll > 50 || depth > 60) {
            if (roll <= 60 && depth <= 80) return THEME_GIANT;
            if (roll > 80) return roll > 90 ? THEME_MAJOR_DEMON : THEME_ANCIENT_DRAGON;
            return pick_one_of(dragon_colour_themes, DRAGON_COLOUR_THEME_COUNT);
        }
    }
    if (pick_random_below(3) == 0) return rare;
    if (pick_random_below(2) == 0) return uncommon;
    return common;
}

int choose_level_theme(int depth)
{
    int roll, reach;
    roll_theme_depth(depth, &roll, &reach);

    // The common theme and three rarer ones, the last the rarest.
    int common = THEME_ORC, first = THEME_CREEPING_COIN, second = THEME_MINOR_DEMON, third = THEME_LESSER_CAVE_DWELLER;
    if (roll > 20 || depth > 28) {
        if (roll <= 35 && depth <= 40) {
            if (pick_random_below(3) == 0) return THEME_CAVE_DWELLER;
            return pick_random_below(2) == 0 ? THEME_OGRE : THEME_TROLL;
        }
        common = THEME_YOUNG_DRAGON;
        first = THEME_HYDRA;
        second = THEME_HOUND;
        third = THEME_DEMON;
        if (roll > 50 || depth > 60) {
            if (roll > 60 || depth > 80) {
                if (roll > 75) return pick_random_below(2) == 0 ? THEME_MAJOR_DEMON : THEME_ANCIENT_DRAGON;
                return pick_one_of(dragon_colour_themes, DRAGON_COLOUR_THEME_COUNT);
            }
            common = THEME_ANIMAL;
            first = THEME_GIANT;
            second = THEME_UNDEAD;
            third = THEME_HUMANOID;
        }
    }
    if (pick_random_below(4) == 0) return third;
    if (pick_random_below(3) == 0) return second;
    if (pick_random_below(2) == 0) return first;
    return common;
}
