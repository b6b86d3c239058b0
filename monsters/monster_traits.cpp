// Monster speed with its variation, haste and slowness, the disguise a mimic takes from
// the object kinds, and the harmless-town-dweller test.
#include "monsters/monster_traits.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/message_line.h"
#include "core/random.h"
#include "data/data_lookups.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "monsters/monster_list.h"
#include "monsters/monster_melee.h"
#include "monsters/monster_names.h"
#include "monsters/monsters_state.h"
#include "objects/object_kinds.h"
#include "objects/object_record.h"
#include "world/world_state.h"

namespace {

constexpr int HASTE_STEP = 10;
constexpr int TIMER_LIMIT = 32767;

// Speeds beyond the energy table would read past it, both as an index and later in the
// turn loop.
constexpr int SPEED_LIMIT = ENERGY_TABLE_SIZE - 1;

const char *english_name(const monster_entry &race) { return monster_names ? monster_names + race.name : ""; }

// The two timers differ only in which field they keep and what the player is told.
struct speed_effect {
    bool haste;
    const char *start_message;
    const char *end_message;
};

const speed_effect haste_effect = {true, "%^sの動きが速くなった。", "%^sはもう速くない。"};
const speed_effect slowness_effect = {false, "%^sの動きが遅くなった。", "%^sはもう遅くない。"};

void set_speed_timer(const speed_effect &effect, int monster, int turns, bool show)
{
    if (!monster_list || monster <= 0 || monster >= monster_high_mark) return;
    monster_instance &m = monster_list[monster];
    if (m.race == 0) return;
    // Callers add to the running count; past the field's range it would wrap round.
    turns = std::clamp(turns, 0, TIMER_LIMIT);
    std::int16_t &timer = effect.haste ? m.haste_timer : m.slow_timer;

    const char *message = nullptr;
    if (timer > 0) {
        timer = static_cast<std::int16_t>(turns);
        if (turns != 0) return;
        message = effect.end_message;
    } else {
        if (turns == 0) return;
        timer = static_cast<std::int16_t>(turns);
        message = effect.start_message;
    }
    if (show) {
        char name[MONSTER_NAME_SIZE];
        describe_monster_name(name, sizeof name, monster, 0);
        show_message_format(message, name);
    }
    recompute_monster_speed(m.y, m.x);
}

// Among the kinds of the class that have a name, are no special artifact and whose
// flavour is still unknown, the first found is taken and every later one replaces it
// one time in three. 0 when there is none.
int pick_unknown_kind(int tval)
{
    if (!object_info || !game_limits) return 0;
    int chosen = 0;
    for (int k = 1; k < game_limits->object_count; k++) {
        const object_entry &kind = object_info[k];
        if (kind.tval != tval || kind.name == 0 || (kind.flags[2] & TR3_INSTA_ART) || kind.aware) continue;
        if (chosen == 0 || pick_random_below(3) == 0) chosen = k;
    }
    return chosen;
}

// Coin mimics pass for the coins their English name speaks of, the first of these
// words found deciding.
struct coin_word {
    const char *word;
    int sval;
};

const coin_word coin_words[] = {
    {" copper ", 3}, {" silver ", 6},  {" gold", 11},     {" platinum", 17},    {" opal", 12},
    {" sapphire", 13}, {" ruby", 14}, {" diamond", 15}, {" adamantite ", 18},
};

int pick_coin_kind(const char *name)
{
    for (const coin_word &c : coin_words) {
        if (std::strstr(name, c.word)) return find_kind_by_tval_sval(TVAL_GOLD, c.sval);
    }
    return 0;
}

// Small chests are the likeliest, then large ones, and now and then an ornate one.
int pick_chest_kind()
{
    const int r = 1 + pick_random_below(10);
    int sval = 8;
    if (r < 7) {
        sval = 1 + pick_random_below(3);
    } else if (r < 10) {
        sval = 5 + pick_random_below(3);
    }
    return find_kind_by_tval_sval(TVAL_CHEST, sval);
}

}  // namespace

void recompute_monster_speed(int y, int x)
{
    const int index = monster_at_grid(y, x);
    if (index == 0) return;
    monster_instance &m = monster_list[index];
    const monster_entry *race = lookup_monster_race(m.race);
    if (!race) return;

    int speed = race->speed;
    if (m.state & (MONSTER_STATE_SPEED_VARIES_LOW | MONSTER_STATE_SPEED_VARIES_HIGH)) {
        const int c = energy_by_speed_table[std::min<int>(race->speed, SPEED_LIMIT)] / 10;
        speed += pick_random_below(static_cast<std::uint32_t>(2 * c + 1)) - c;
    }
    if (m.haste_timer > 0) speed += HASTE_STEP;
    if (m.slow_timer > 0) speed -= HASTE_STEP;
    m.speed = static_cast<byte>(std::clamp(speed, 0, SPEED_LIMIT));
}

void set_monster_haste(int monster, int turns, bool show) { set_speed_timer(haste_effect, monster, turns, show); }

void set_monster_slowness(int monster, int turns, bool show)
{
    set_speed_timer(slowness_effect, monster, turns, show);
}

int pick_mimic_kind(int race)
{
    const monster_entry *entry = lookup_monster_race(race);
    if (!entry) return 0;
    const char *name = english_name(*entry);
    switch (entry->symbol) {
    case '!': return pick_unknown_kind(TVAL_POTION);
    case '?': return pick_unknown_kind(TVAL_SCROLL);
    case '=': return pick_unknown_kind(TVAL_RING);
    case '_': return pick_unknown_kind(TVAL_STAFF);
    case '-':
        if (std::strstr(name, "Wand mimic")) return pick_unknown_kind(TVAL_WAND);
        if (std::strstr(name, "Rod mimic")) return pick_unknown_kind(TVAL_ROD);
        return 0;
    case '$': return pick_coin_kind(name);
    case '~': return pick_chest_kind();
    case '.': return 0;
    default: return 1;
    }
}

bool test_harmless_town_race(int race)
{
    const monster_entry *entry = lookup_monster_race(race);
    if (!entry) return false;
    if (entry->spell_percent != 0) return true;
    for (const monster_blow &blow : entry->blows) {
        if (blow.method == 0) break;
        if (blow.dice * blow.sides > 2) return false;
        if (blow.effect == EFFECT_EAT_GOLD || blow.effect == EFFECT_EAT_ITEM) return false;
    }
    return true;
}
