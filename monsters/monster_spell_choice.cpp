// Monster spell choice: the race's spell words filtered by the line of fire, distance,
// mana and usefulness, then each remaining spell weighed by the caster's needs, by what
// it believes of the player's defences and by chance. Also the rating of those beliefs,
// the free grids a summoner needs and the kinship of two monsters.
#include "monsters/monster_spell_choice.h"

#include <algorithm>

#include "core/message_line.h"
#include "core/random.h"
#include "data/data_lookups.h"
#include "data/flag_bits.h"
#include "monsters/monster_spells.h"
#include "monsters/monsters_state.h"
#include "player/player_state.h"
#include "records/option_table.h"
#include "world/generate.h"
#include "world/projection_path.h"
#include "world/world_state.h"

namespace {

// A race keeps its spell words in flags[3] to flags[6]; they are copied in that order, so a word
// index and a bit together give both the spell number and the row of the spell tables.
constexpr int SPELL_WORDS = 4;           // RF4 .. RF7
// At exactly 20 a caster with a line of fire keeps its whole set, while aiming a ball around an
// obstacle needs a distance below 20.
constexpr int CASTING_DISTANCE = 20;     // beyond it only balls and the caster's own spells
constexpr int LASH_NEAREST = 2, LASH_FARTHEST = 3;
constexpr int BEAM_FULL_RANGE = 6;
constexpr int BREATH_HP_FLOOR = 2000;    // hit points below this never weaken a breath
constexpr int FREE_GRID_RADIUS = 2;

// The words are indexed 0..3 for RF4..RF7.
constexpr int W4 = 0, W5 = 1, W6 = 2, W7 = 3;

// Dropped when another monster stands in the line of fire; breaths and the lash are not in this
// mask and stay.
constexpr std::uint32_t RF4_MISSILES = RF4_BOULDER | RF4_SHOT | RF4_ARROW | RF4_BOLT | RF4_MISSL | RF4_PMISSL;
// The low sixteen bits are spells 128 to 143; the holy orb, 159, lies outside them and is added by
// name.
constexpr std::uint32_t RF5_BALLS = (0x0000FFFFu & ~RF5_RF5XXX2) | RF5_HOLY_ORB;
constexpr std::uint32_t RF5_BOLTS = RF5_BOLT_ACID | RF5_BOLT_ELEC | RF5_BOLT_FIRE | RF5_BOLT_COLD | RF5_BOLT_POIS |
                                    RF5_BOLT_PLAS | RF5_BOLT_ICE | RF5_BOLT_WATER | RF5_BOLT_NETHR | RF5_BOLT_MANA;
// What a caster may still do to itself when it cannot reach the player.
constexpr std::uint32_t RF6_SELF = RF6_ADD_MANA | RF6_HEAL | RF6_CURE | RF6_TELE_SELF_TO;

// The grids next to the player a ball may be aimed at, in the order they are tried:
// south, north, east, west, then the diagonals.
constexpr int around_dy[8] = {1, -1, 0, 0, 1, 1, -1, -1};
constexpr int around_dx[8] = {0, 0, 1, -1, 1, -1, 1, -1};

// A working copy of the race's words, so that the filters can clear bits without touching the race
// record that its other monsters share.
struct spell_set {
    std::uint32_t words[SPELL_WORDS];

    bool empty() const { return !(words[0] | words[1] | words[2] | words[3]); }
    bool has(int word, std::uint32_t bits) const { return (words[word] & bits) != 0; }
    void remove(int word, std::uint32_t bits) { words[word] &= ~bits; }
    void keep_only_balls_and_self()
    {
        words[W4] = 0;
        words[W5] &= RF5_BALLS;
        words[W6] &= RF6_SELF;
        words[W7] = 0;
    }
};

// Light ball, for example: word 1, bit 5 gives 96 + 32 + 5 = 133.
int spell_number(int word, int bit) { return MONSTER_SPELL_FIRST + 32 * word + bit; }

int count_bits(std::uint32_t v)
{
    // v & (v - 1) clears the lowest set bit, so the loop runs once per spell: 1100 becomes 1000,
    // then 0, which counts 2.
    int n = 0;
    for (; v; v &= v - 1) n++;
    return n;
}

// A spell of the set, every one as likely as another.
int pick_uniformly(const spell_set &set)
{
    // The set must hold at least one spell, or the roll has nothing to choose from; both callers
    // test empty() just before.
    int total = 0;
    for (std::uint32_t word : set.words) total += count_bits(word);
    int k = roll_below(total);
    for (int word = 0; word < SPELL_WORDS; word++) {
        for (int bit = 0; bit < 32; bit++) {
            if (!(set.words[word] & (1u << bit))) continue;
            // k counts down over the set bits only, so k = 2 passes two spells and returns the
            // third.
            if (k-- == 0) return spell_number(word, bit);
        }
    }
    // 0 lies below the first spell number, and choose_monster_spell's callers get it as "no
    // spell".
    return 0;
}

// Aims a ball at a grid next to the player that the caster can reach: the first grid
// with a clean path, else a grid beyond a kin monster standing on it. False when none.
bool aim_ball_beside_player(const monster_instance &m, int *target_y, int *target_x)
{
    bool found = false;
    for (int i = 0; i < 8; i++) {
        const int y = player->grid_y + around_dy[i], x = player->grid_x + around_dx[i];
        if (!check_grid_in_level(y, x)) continue;
        const int path = check_clear_projection(m.y, m.x, y, x, PROJECT_REPORT_MONSTERS);
        // A clean grid wins at once, even over a kin grid noted earlier in the loop.
        if (path == 2) {
            *target_y = y;
            *target_x = x;
            return true;
        }
        // The kin test fails on an empty grid, so a path blocked somewhere short of the grid does
        // not qualify.
        if (path != 1 || !test_monsters_are_kin(m.y, m.x, y, x)) continue;
        // Each later kin grid replaces the noted one half the time; with three of them the chances
        // are 1/4, 1/4 and 1/2.
        if (found && roll_below(2) != 0) continue;
        *target_y = y;
        *target_x = x;
        found = true;
    }
    // On false the targets were never written and still hold the player's own grid.
    return found;
}

void remove_unaffordable(spell_set &set, int mana)
{
    for (int word = 0; word < SPELL_WORDS; word++) {
        for (int bit = 0; bit < 32; bit++) {
            const std::uint32_t mask = 1u << bit;
            // A spell costing exactly the mana at hand stays in the set.
            if ((set.words[word] & mask) && monster_spell_rows[spell_number(word, bit) - MONSTER_SPELL_FIRST].mana > mana) {
                set.words[word] &= ~mask;
            }
        }
    }
}

// Spells that would do the caster no good just now.
void remove_useless(spell_set &set, const monster_instance &m, const monster_entry *race, int path)
{
    if (m.mana >= race->max_mana) set.remove(W6, RF6_ADD_MANA);
    if (m.hp >= m.max_hp) set.remove(W6, RF6_HEAL);
    // With 10 or less left on the timer the haste may be renewed before it runs out.
    if (m.haste_timer > 10) set.remove(W6, RF6_HASTE);
    if (!m.stun && !m.fear && !m.slow_timer) set.remove(W6, RF6_CURE);
    // Teleporting to the player survives only for a caster that does not keep far off, and then
    // only if it has no path or stands beyond its best range.
    if (m.min_range > 5 || (path > 0 && m.distance <= m.best_range)) set.remove(W6, RF6_TELE_SELF_TO);
    // Next to the player the spell is dropped two times in three; the has() test comes first so
    // that the die is rolled only for a caster that knows it.
    if (m.distance == 1 && set.has(W6, RF6_TELE_TO) && roll_below(3) < 2) set.remove(W6, RF6_TELE_TO);
}

// What the caster wants most just now, each 0 when it wants nothing of it.
struct caster_needs {
    // Ranges: hurt 0 to 5, low_mana 0 to 2, escape 0 to 5, range 0 to 3, space 0 to 3. Each
    // multiplies its own column of the weight table.
    int hurt = 0, low_mana = 0, escape = 0, range = 0, space = 0;
};

caster_needs weigh_needs(const monster_instance &m, const monster_entry *race, bool summons_left)
{
    caster_needs n;
    // The strictest limit must be tested first. With 100 hit points at most, 11 gives 5, 19 gives
    // 3, 24 gives 2, 49 gives 1 and 50 gives 0.
    if (m.hp < m.max_hp / 8) n.hurt = 5;
    else if (m.hp < m.max_hp / 5) n.hurt = 3;
    else if (m.hp < m.max_hp / 4) n.hurt = 2;
    else if (m.hp < m.max_hp / 2) n.hurt = 1;

    // A race without mana has limits of 0 here, so it does not count as short of it.
    if (m.mana < race->max_mana / 4) n.low_mana = 2;
    else if (m.mana < race->max_mana / 2) n.low_mana = 1;

    // A light wound, hurt 1, gives no wish to escape; the worst, hurt 5, gives 4.
    if (n.hurt > 0) n.escape = n.hurt - 1;
    if (m.min_range == KEEP_AWAY_RANGE) n.escape++;

    if (m.distance < m.best_range) n.range++;
    // Half the missing distance, rounded up. At distance 4 with a minimum of 10 and a best range
    // of 12, this adds 3 to the 1 above, and the cap brings 4 down to 3.
    if (m.distance < m.min_range) n.range += (m.min_range - m.distance + 1) / 2;
    n.range = std::min(n.range, 3);

    // Only summons weigh free space, so the count is made only for a summoner.
    if (summons_left) {
        // Space stays 0 both for a non-summoner and for a summoner that is hemmed in; the caller
        // clears the summons in either case, which changes nothing for the first.
        const int free = count_free_grids_near(m.y, m.x);
        n.space = free > 10 ? 3 : free >= 4 ? 2 : free >= 1 ? 1 : 0;
    }
    return n;
}

// The order matters: the breath scale touches the base weight alone, the needs are added next, and
// the player's defences and the distance then reduce the whole sum.
int weigh_spell(int spell, const caster_needs &n, int monster, const monster_instance &m, bool smart)
{
    const int row = spell - MONSTER_SPELL_FIRST;
    const monster_spell_weight &w = monster_spell_weights[row];
    long weight = w.base;
    // The row test limits this to the RF4 word and keeps the shift below 32.
    if (row < 32 && (RF4_BRTH_ALL & (1u << row))) {
        // The floor applies to both numbers: 1000 of 4000 hit points scales by 2000/4000, a half,
        // while 500 of 1800 scales by 2000/2000 and loses nothing. Multiplying first keeps the
        // integer division from yielding 0.
        weight = weight * std::max<int>(m.hp, BREATH_HP_FLOOR) / std::max<int>(m.max_hp, BREATH_HP_FLOOR);
    }
    weight += w.per_space * n.space + w.per_hurt * n.hurt + w.per_low_mana * n.low_mana +
              w.per_escape * n.escape + w.per_range * n.range;
    // A defence type of 0 means that no defence is weighed. A rating of 30 leaves 70 percent of
    // the weight, and 100 leaves none.
    if (w.defence_type) weight = weight * (100 - rate_player_resistance(monster, w.defence_type)) / 100;
    if (w.range_decay < 100) {
        // One reduction per grid beyond 6: at distance 9 with a decay of 80, a weight of 100
        // becomes 80, 64, then 51.
        for (int d = BEAM_FULL_RANGE; d < m.distance && weight > 0; d++) weight = weight * w.range_decay / 100;
    }
    // The factor runs from 16 to 115 for a smart caster and from 12 to 61 for others. After the
    // division by 20, a weight of 100 ends between 80 and 575, or between 60 and 305.
    weight *= smart ? roll_below(100) + 16 : roll_below(50) + 12;
    return static_cast<int>(weight / 20);
}

bool knows_any(std::uint32_t learned, std::uint32_t bits) { return (learned & bits) != 0; }
bool knows_all(std::uint32_t learned, std::uint32_t bits) { return (learned & bits) == bits; }

// An element's rating: immunity, then the temporary and permanent resistance together,
// then either alone.
int rate_element(std::uint32_t learned, std::uint32_t immunity, std::uint32_t temporary, std::uint32_t resistance,
                 int immune, int both, int either)
{
    // The order makes the strongest belief decide. For fire, immunity gives 100, both resistances
    // 70 and a single one 40.
    if (learned & immunity) return immune;
    if (knows_all(learned, temporary | resistance)) return both;
    if (knows_any(learned, temporary | resistance)) return either;
    return 0;
}

// The hindering spells: certain failure against the defence, else the good saving
// throw and the player's present state.
int rate_hindrance(std::uint32_t learned, std::uint32_t defence, bool already)
{
    if (learned & (defence | DEFENCE_SAVE_100)) return 100;
    // Without certain failure the two parts add up to 0, 30, 50 or 80.
    return (knows_any(learned, DEFENCE_SAVE_74) ? 30 : 0) + (already ? 50 : 0);
}

// This reads the player's real state, not what the monster has learned.
bool timed(int counter) { return player->timed_effects[counter] != 0; }

}  // namespace

// ---------------------------------------------------------------- the choice

int choose_monster_spell(int monster, int *target_y, int *target_x)
{
    // The filters below run from reach to mana to usefulness to needs, and the set is tested for
    // emptiness between them because the random picks need a spell to pick. Returning here leaves
    // the target grid unwritten.
    if (!monster_list || monster <= 0 || monster >= monster_high_mark) return 0;
    const monster_instance &m = monster_list[monster];
    const monster_entry *race = lookup_monster_race(m.race);
    if (!race) return 0;
    const bool smart = race->flags[1] & RF2_SMART;
    const bool stupid = race->flags[1] & RF2_STUPID;

    spell_set set{{race->flags[3], race->flags[4], race->flags[5], race->flags[6]}};
    *target_y = player->grid_y;
    *target_x = player->grid_x;
    if (level_feeling_state >= THEMED_FEELING_FIRST) {
        set.remove(W6, RF6_TELE_LEVEL);
        set.words[W7] = 0;
    }

    // The result is 2 for a clean path, 1 when a monster is in the way and 0 when the player
    // cannot be reached.
    const int path = check_clear_projection(m.y, m.x, player->grid_y, player->grid_x, PROJECT_REPORT_MONSTERS);
    if (path == 0) {
        const bool canny = smart || ((m.state & MONSTER_STATE_ALERTED_HARD) && !stupid);
        if (m.distance < CASTING_DISTANCE && canny && set.has(W5, RF5_BALLS)) {
            // Success moves the target off the player's grid; the balls that stay in the set burst
            // there.
            if (!aim_ball_beside_player(m, target_y, target_x)) set.remove(W5, RF5_BALLS);
        } else {
            set.remove(W5, RF5_BALLS);
        }
        // Three times in four an unreachable player means no spell, whatever the aiming found.
        if (roll_below(4) != 0) return 0;
        set.keep_only_balls_and_self();
    } else if (m.distance > CASTING_DISTANCE) {
        set.keep_only_balls_and_self();
    } else if (path == 1) {
        set.remove(W4, RF4_MISSILES);
        set.remove(W5, RF5_BOLTS);
    }
    if (set.empty()) return 0;

    // A smart caster reckons with 4, 5 or 6 sixths of its mana: with 30 points, 20, 25 or 30. The
    // reserve is rolled anew for each choice.
    const int mana = smart ? (4 + roll_below(3)) * m.mana / 6 : m.mana;
    remove_unaffordable(set, mana);
    // This stands before the stupid caster's pick, so the lash obeys its reach for every caster.
    if (m.distance < LASH_NEAREST || m.distance > LASH_FARTHEST) set.remove(W4, RF4_LASH);
    if (set.empty()) return 0;

    // A stupid caster leaves before the usefulness and space tests, so it may heal itself unhurt
    // or summon with no room.
    if (stupid) return pick_uniformly(set);

    remove_useless(set, m, race, path);
    if (set.empty()) return 0;

    // The needs come before the random pick, so that a caster with nowhere to put its
    // summons never picks one by chance either.
    const caster_needs needs = weigh_needs(m, race, set.words[W7] != 0);
    if (needs.space == 0) set.words[W7] = 0;
    if (set.empty()) return 0;

    if (roll_below(smart ? 10 : 5) == 0) return pick_uniformly(set);

    // This overwrites what the monster had learned and must precede the weighing, which reads
    // learned_defences through rate_player_resistance.
    if (option_is_on(OPT_smart_cheat) || (race->flags[1] & RF2_PLAYER_GHOST)) fill_all_player_defences(monster);

    int chosen = 0, best = 0;
    for (int word = 0; word < SPELL_WORDS; word++) {
        for (std::uint32_t rest = set.words[word]; rest; rest &= rest - 1) {
            int bit = 0;
            while (!(rest & (1u << bit))) bit++;
            const int spell = spell_number(word, bit);
            const int weight = weigh_spell(spell, needs, monster, m, smart);
            // Starting from a best of 0, a spell of weight 0 gets in only by the coin toss. If
            // every weight is 0 and every toss fails, chosen stays 0 and nothing is cast.
            if (weight > best || (weight == best && roll_below(2) == 0)) {
                best = weight;
                chosen = spell;
            }
        }
    }
    if (player->wizard_mode) show_message_format("呪文レート: %i.", best);
    return chosen;
}

// ---------------------------------------------------------------- what the caster believes

int rate_player_resistance(int monster, int defence_type)
{
    if (!monster_list || monster <= 0 || monster >= monster_high_mark) return 0;
    const std::uint32_t k = monster_list[monster].learned_defences;
    // A monster that has learned nothing ignores the player's paralysis, slowness and other
    // present states as well.
    if (k == 0) return 0;
    const bool save_74 = k & DEFENCE_SAVE_74, save_100 = k & DEFENCE_SAVE_100;
    switch (defence_type) {
    case 14: return (k & DEFENCE_FREE_ACT) || save_100 ? 100 : timed(TIMED_PARALYZED) ? 80
                                                                   : (save_74 ? 30 : 0) + (timed(TIMED_SLOW) ? 50 : 0);
    case 15: return (k & DEFENCE_NO_MANA) ? 100 : 0;
    case 16: return rate_element(k, DEFENCE_IM_ACID, DEFENCE_TEMP_ACID, DEFENCE_RES_ACID, 100, 70, 40);
    case 17: return rate_element(k, DEFENCE_IM_ELEC, DEFENCE_TEMP_ELEC, DEFENCE_RES_ELEC, 100, 70, 40);
    case 18: return rate_element(k, DEFENCE_IM_FIRE, DEFENCE_TEMP_FIRE, DEFENCE_RES_FIRE, 100, 70, 40);
    case 19: return rate_element(k, DEFENCE_IM_COLD, DEFENCE_TEMP_COLD, DEFENCE_RES_COLD, 100, 70, 40);
    case 20: return rate_element(k, DEFENCE_IM_POIS, DEFENCE_TEMP_POIS, DEFENCE_RES_POIS, 100, 80, 55);
    case 21: return rate_hindrance(k, DEFENCE_RES_FEAR, timed(TIMED_AFRAID));
    case 22: return (k & DEFENCE_RES_LITE) ? 30 : 0;
    case 23: return (k & DEFENCE_RES_DARK) ? 30 : 0;
    case 25: return (k & DEFENCE_RES_CONFU) ? 30 : 0;
    case 27: return (k & DEFENCE_RES_SHARD) ? 30 : 0;
    case 28: return (k & DEFENCE_RES_NEXUS) ? 30 : 0;
    case 29: return (k & DEFENCE_RES_NETHR) ? 30 : 0;
    case 31: return (k & DEFENCE_RES_DISEN) ? 30 : 0;
    case 26: {
        // Sound stuns: its resistance counts most, a good saving throw a little.
        int rating = (k & DEFENCE_RES_SOUND) ? 30 : save_74 ? 5 : 0;
        // Resisting confusion counts only on top of another defence: 30 becomes 40 and 5 becomes
        // 15, but 0 stays 0.
        if (rating && (k & DEFENCE_RES_CONFU)) rating += 10;
        return rating;
    }
    case 30:
        if (k & DEFENCE_RES_CHAOS) return 30;
        if (k & DEFENCE_RES_CONFU) return (k & DEFENCE_RES_DISEN) ? 30 : 0;
        return (k & DEFENCE_RES_NETHR) ? 10 : 0;
    case 39: return save_100 ? 100 : save_74 ? 30 : 0;
    case 41: return knows_any(k, DEFENCE_TEMP_POIS | DEFENCE_RES_POIS) ? 10 : 0;
    case 42:
        // The parts peak at 90 + 5 + 5, which keeps the rating within 100; a negative factor would
        // otherwise reach weigh_spell.
        return rate_element(k, DEFENCE_IM_COLD, DEFENCE_TEMP_COLD, DEFENCE_RES_COLD, 90, 60, 30) +
               ((k & DEFENCE_RES_SOUND) ? 5 : 0) + ((k & DEFENCE_RES_SHARD) ? 5 : 0);
    case 43: return (k & DEFENCE_RES_SHARD) ? 15 : 0;
    case 44: return (k & DEFENCE_RES_SOUND) ? 5 : 0;
    case 45:
        return rate_element(k, DEFENCE_IM_ELEC, DEFENCE_TEMP_ELEC, DEFENCE_RES_ELEC, 15, 10, 5) +
               (knows_any(k, DEFENCE_IM_COLD | DEFENCE_TEMP_COLD | DEFENCE_RES_COLD) ? 5 : 0) +
               (knows_any(k, DEFENCE_IM_ACID | DEFENCE_TEMP_ACID | DEFENCE_RES_ACID) ? 5 : 0) +
               ((k & DEFENCE_RES_CONFU) ? 10 : 0);
    case 46: return ((k & DEFENCE_RES_CONFU) ? 10 : 0) + ((k & DEFENCE_RES_SOUND) ? 5 : 0);
    case 47: return (k & DEFENCE_RES_NEXUS) || save_100 ? 100 : save_74 ? 30 : 0;
    case 48: return rate_hindrance(k, DEFENCE_RES_BLIND, timed(TIMED_BLIND));
    case 49: return rate_hindrance(k, DEFENCE_RES_CONFU, timed(TIMED_CONFUSED));
    case 50: return ((k & DEFENCE_RES_DARK) ? 25 : 0) + (save_100 ? 25 : save_74 ? 15 : 0);
    default: return 0;
    }
}

bool test_player_has_defence(std::uint32_t bit)
{
    const auto has = [](int ability) { return player->ability_flags[ability] != 0; };
    switch (bit) {
    case DEFENCE_TEMP_ACID: return timed(TIMED_RESIST_ACID);
    case DEFENCE_TEMP_ELEC: return timed(TIMED_RESIST_ELEC);
    case DEFENCE_TEMP_FIRE: return timed(TIMED_RESIST_FIRE);
    case DEFENCE_TEMP_COLD: return timed(TIMED_RESIST_COLD);
    case DEFENCE_TEMP_POIS: return timed(TIMED_RESIST_POISON);
    // A saving throw of 100 sets this bit and the next one too, so the ratings look at
    // DEFENCE_SAVE_100 first.
    case DEFENCE_SAVE_74: return player->skill_save > 74;
    case DEFENCE_SAVE_100: return player->skill_save >= 100;
    case DEFENCE_FREE_ACT: return has(ABILITY_FREE_ACT);
    case DEFENCE_NO_MANA: return player->max_mana == 0;
    case DEFENCE_IM_ACID: return has(ABILITY_IM_ACID);
    case DEFENCE_IM_ELEC: return has(ABILITY_IM_ELEC);
    case DEFENCE_IM_FIRE: return has(ABILITY_IM_FIRE);
    case DEFENCE_IM_COLD: return has(ABILITY_IM_COLD);
    case DEFENCE_IM_POIS: return has(ABILITY_IM_POIS);
    default: break;
    }
    // The sixteen resistances stand in the ability order from RES_ACID on.
    for (int i = 0; i < 16; i++) {
        // The defence bits and the ability numbers must keep the same order over these sixteen;
        // reordering one list alone would credit the player with the wrong resistance.
        if (bit == (DEFENCE_RES_ACID << i)) return has(ABILITY_RES_ACID + i);
    }
    return false;
}

void fill_all_player_defences(int monster)
{
    if (!monster_list || monster <= 0 || monster >= monster_high_mark) return;
    std::uint32_t known = 0;
    // The unsigned bit is shifted out after 32 rounds and becomes 0, which ends the loop. Bits
    // with no meaning test false and stay clear.
    for (std::uint32_t bit = 1; bit != 0; bit <<= 1) {
        if (test_player_has_defence(bit)) known |= bit;
    }
    monster_list[monster].learned_defences = known;
}

// ---------------------------------------------------------------- grids and kin

int count_free_grids_near(int y, int x)
{
    int count = 0;
    for (int gy = y - FREE_GRID_RADIUS; gy <= y + FREE_GRID_RADIUS; gy++) {
        for (int gx = x - FREE_GRID_RADIUS; gx <= x + FREE_GRID_RADIUS; gx++) {
            // The level test must come first, since the grid indexes level_map right after it.
            if (!check_grid_in_level(gy, gx) || measure_grid_distance(y, x, gy, gx) > FREE_GRID_RADIUS) continue;
            const int feature = level_map.feature[gy][gx];
            if (feature == FEAT_GLYPH || is_player_trap_feature(feature)) {
                continue;
            }
            // The centre grid holds the caster itself, so it is not counted.
            if (check_grid_blocks_sight(gy, gx) || level_map.monster_index[gy][gx] != 0) continue;
            if (test_line_of_sight(y, x, gy, gx)) count++;
        }
    }
    return count;
}

bool test_monsters_are_kin(int y1, int x1, int y2, int x2)
{
    if (!monster_list || !check_grid_in_level(y1, x1) || !check_grid_in_level(y2, x2)) return false;
    const int a = level_map.monster_index[y1][x1], b = level_map.monster_index[y2][x2];
    if (a <= 0 || b <= 0 || a >= monster_high_mark || b >= monster_high_mark) return false;
    const monster_entry *ra = lookup_monster_race(monster_list[a].race);
    const monster_entry *rb = lookup_monster_race(monster_list[b].race);
    if (!ra || !rb) return false;
    if (ra->symbol == rb->symbol) return true;
    // Both must carry the same flag: an evil dragon and a demon that is not evil share none of the
    // three and are not kin.
    const std::uint32_t shared = ra->flags[2] & rb->flags[2];
    return (shared & (RF3_EVIL | RF3_DRAGON | RF3_DEMON)) != 0;
}
