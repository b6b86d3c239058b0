// Player ghosts: the search for a bones file, reading it as outside input, the template
// race adapted to the dead character's race and class, and the copy of a repaired file.
// Owns ghost_bone_number and ghost_name.
#include "monsters/player_ghosts.h"

#include <algorithm>
#include <cstring>

#include "core/random.h"
#include "core/string_routines.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "data/parse_object.h"
#include "monsters/monster_melee.h"
#include "monsters/monsters_state.h"
#include "player/player_state.h"
#include "records/bones_files.h"
#include "records/option_table.h"
#include "world/generate.h"

// Turns a player-ghost race of the monster table into a dead character read from a bones file.
// load_player_ghost puts back or saves the race's template, lets find_bones choose a file, stores
// the name, fills in unusable values at random, and then rewrites the record in place, first for
// the character's race and then for its class. Both steps rank the character's melee and bow
// skills against all races or all classes, and strengthen or weaken blows, armour and missiles
// accordingly. ghost_bone_number, ghost_name and the prepared race with its template carry the
// state between calls, so the order of saving, restoring and adapting matters.
byte ghost_bone_number = 0;
char ghost_name[GHOST_NAME_SIZE] = "";

namespace {

constexpr int GHOST_DEPTH_MARGIN = 5;
constexpr int GHOST_RANDOM_TRIES = 30;
constexpr int GHOST_LEVEL_RATING = 10;
// The shared bones from 128 on: only so many fit the one-byte ghost number.
constexpr int GHOST_SHARED_LIMIT = 127;
// The SKILL_ values index the skill arrays of the race and class records.
constexpr int SKILL_MELEE = 6;
constexpr int SKILL_BOWS = 7;
constexpr int SKILL_SEARCH = 4;
constexpr int SKILL_SEARCH_FREQUENCY = 5;
constexpr std::uint32_t INNATE_MISSILES = RF4_BOULDER | RF4_ARROW | RF4_SHOT | RF4_BOLT | RF4_MISSL | RF4_PMISSL;

// The race prepared last, and its template as the monster file gave it.
int prepared_race = 0;
// Adaptation changes the record in place and its steps compound, so a second preparation of the
// same race must begin from this copy.
monster_entry prepared_template{};

byte clamp_byte(int value) { return static_cast<byte>(std::clamp(value, 0, 255)); }

// Where a skill stands among all the others: 1 above the middle of the best and the
// mean, -1 below the middle of the worst and the mean, 0 between (or with one entry).
int rank_skill(int value, int minimum, int maximum, long sum, int count)
{
    // With one entry there is nothing to compare, and with none the mean would divide by zero.
    if (count < 2) return 0;
    const long mean = sum / count;
    // With a worst of 20, a best of 80 and a mean of 50, values above 65 give 1, values below 35
    // give -1, and 35 to 65 give 0.
    if (value > (maximum + mean) / 2) return 1;
    if (value < (minimum + mean) / 2) return -1;
    return 0;
}

void strengthen_blows(monster_entry &r, int sides_num, int sides_den, bool more_dice)
{
    for (monster_blow &blow : r.blows) {
        // Multiplying before dividing keeps the fraction until the end: 8 sides at 4/3 become 10.
        // Small values may not move, as 2 sides stay 2 and, below, 3 dice stay 3. Blows with 0
        // sides stay at 0.
        blow.sides = clamp_byte(blow.sides * sides_num / sides_den);
        if (more_dice) blow.dice = clamp_byte(blow.dice * 5 / 4);
    }
}

void change_armour(monster_entry &r, int sign)
{
    // Armour moves by a third of its present value, rounded toward zero: 50 becomes 66 or 34. A
    // good melee rank for both race and class compounds, 50 to 66 to 88.
    r.ac = static_cast<std::int16_t>(std::clamp(r.ac + sign * r.ac / 3, -32768, 32767));
}

void sharpen_spells(monster_entry &r, int chance_divisor, int power_divisor)
{
    // The chance closes a part of its gap to 100, so a value up to 100 cannot pass it: 40 with
    // divisor 6 becomes 50. A race with chance 0 rises to 16.
    r.spell_percent = clamp_byte(r.spell_percent + (100 - r.spell_percent) / chance_divisor);
    r.spell_power = clamp_byte(r.spell_power + r.spell_power / power_divisor);
}

void add_innate_missile(monster_entry &r)
{
    const int level = r.level;
    std::uint32_t missile = RF4_SHOT;
    // The highest threshold reached wins, so the tests run downward; level 40 gives RF4_MISSL, and
    // below 25 RF4_SHOT stands. The bit is added to whatever missiles the race already has.
    if (level >= 55) missile = RF4_PMISSL;
    else if (level >= 45) missile = RF4_BOLT;
    else if (level >= 35) missile = RF4_MISSL;
    else if (level >= 25) missile = RF4_ARROW;
    r.flags[3] |= missile;
}

void apply_shooting_rank(monster_entry &r, int rank)
{
    if (rank > 0) {
        sharpen_spells(r, 6, 5);
        add_innate_missile(r);
    } else if (rank < 0) {
        // This takes away every innate missile, including those given earlier in the same
        // adaptation, so it has to be the last word on them.
        r.flags[3] &= ~INNATE_MISSILES;
    }
}

const char *player_race_english_name(int player_race)
{
    if (!p_race_names) return "";
    return p_race_names + p_race_info[player_race].name;
}

// The name as the ghost carries it: up to its first comma, at most 40 bytes, never
// empty, its first letter upper case.
void set_ghost_name(const char *name)
{
    char kept[GHOST_NAME_SIZE];
    copy_string_bounded(kept, name, sizeof kept);
    if (char *comma = find_char_sjis(kept, ',')) *comma = '\0';
    kept[sjis_whole_prefix(kept, GHOST_NAME_LIMIT)] = '\0';
    // Tested after the cuts, because a name that starts with a comma is empty only by now.
    if (!kept[0]) copy_string_bounded(kept, "名無し", sizeof kept);
    if (kept[0] >= 'a' && kept[0] <= 'z') kept[0] = static_cast<char>(kept[0] - 'a' + 'A');
    copy_string_bounded(ghost_name, kept, sizeof ghost_name);
}

// The first bones file of the search that opens: its values, or -1 for none.
int find_bones(int depth, bone_record *bones)
{
    const int shared = std::min<int>(game_limits ? game_limits->bones_file_count : 0, GHOST_SHARED_LIMIT);
    // With 10 shared files there are 40 tries: the standing number or the depth, 29 picks among
    // the game's own numbers, then 10 among the shared ones. With no shared files the loop ends
    // after 30, so the last branch never asks for a pick below 0.
    for (int i = 0; i < shared + GHOST_RANDOM_TRIES; i++) {
        int number;
        if (i == 0) number = ghost_bone_number ? ghost_bone_number : depth;
        else if (i < GHOST_RANDOM_TRIES) number = 1 + pick_random_below(BONE_WRITTEN_LIMIT);
        else number = BONE_WRITTEN_LIMIT + 1 + pick_random_below(static_cast<std::uint32_t>(shared));
        const int values = read_bone_file(number, bones);
        if (values < 0) {
            // A search that fails throughout thus leaves 0, which load_player_ghost reads as no
            // ghost prepared.
            ghost_bone_number = 0;
            continue;
        }
        // The ghost is the file that opened, whichever try found it.
        ghost_bone_number = static_cast<byte>(number);
        return values;
    }
    return -1;
}

// A repaired ghost is kept in a file of the game's own numbers.
void copy_repaired_bones(int sex, int player_race, int player_class)
{
    for (int j = 1; j <= BONE_WRITTEN_LIMIT; j++) {
        // The first number that create_bone_file accepts becomes the ghost's. If none is accepted,
        // the number of the file that was read stays.
        if (create_bone_file(j, ghost_name, sex, player_race, player_class)) {
            ghost_bone_number = static_cast<byte>(j);
            return;
        }
    }
}

}  // namespace

bool load_player_ghost(int race, bool forced)
{
    if (!monster_info || !game_limits || race <= 0 || race >= game_limits->monster_count) return false;
    monster_entry &r = monster_info[race];
    if (!(r.flags[1] & RF2_PLAYER_GHOST) || option_is_on(OPT_adult_no_player_ghosts)) return false;
    monster_memory *lore = monster_memory_table ? &monster_memory_table[race] : nullptr;

    // The number alone does not show an adapted record: the refusal for depth below restores the
    // template but leaves the number standing. The sex bit, set by a preparation that got past its
    // file, is therefore tested too.
    if (race == prepared_race && ghost_bone_number != 0 && (r.flags[0] & (RF1_MALE | RF1_FEMALE))) {
        if (lore) lore->sightings = 1;
        return true;
    }
    // The race may still carry the last dead character it was made into.
    if (race == prepared_race) r = prepared_template;
    else prepared_template = r;
    prepared_race = race;

    const int depth = player->dungeon_level;
    // A race of level 20 is accepted down to depth 25 and refused at 26, unless forced.
    if (!forced && r.level + GHOST_DEPTH_MARGIN < depth) return false;

    bone_record bones{};
    const int values = find_bones(depth, &bones);
    // This covers both no file (-1) and a file that gave too few values. The search stops at the
    // first file that opens, so a short one ends the preparation instead of leading to another
    // try.
    if (values < 4) {
        ghost_bone_number = 0;
        return false;
    }
    set_ghost_name(bones.name);

    int sex = bones.sex, player_race = bones.race, player_class = bones.player_class;
    bool repaired = false;
    if (sex < 0 || sex > 1 || player_class < 0) sex = pick_random_below(2);
    if (player_race < 0 || player_race >= game_limits->p_race_count) {
        player_race = pick_random_below(game_limits->p_race_count);
        repaired = true;
    }
    if (player_class < 0 || player_class >= game_limits->p_class_count) {
        player_class = pick_random_below(game_limits->p_class_count);
        repaired = true;
    }
    r.flags[0] |= sex == 0 ? RF1_FEMALE : RF1_MALE;
    // The class step works on the numbers the race step leaves: 20 hit dice with a race hit die of
    // 12 become 24, and a class hit die of 5 then makes them 30.
    adapt_ghost_to_player_race(player_race, race);
    adapt_ghost_to_player_class(player_class, race);

    // Reached only by a new preparation; the early return for a ghost already prepared skips it,
    // so asking again does not raise the rating twice.
    level_rating = static_cast<std::int16_t>(level_rating + GHOST_LEVEL_RATING);
    level_is_special = true;
    if (lore) lore->sightings = 1;
    // Writes the values actually used, including the random replacements, under the cleaned
    // ghost_name, so it must follow both.
    if (repaired) copy_repaired_bones(sex, player_race, player_class);
    return true;
}

void adapt_ghost_to_player_race(int player_race, int monster_race)
{
    const int races = game_limits->p_race_count;
    if (player_race < 0 || player_race >= races) return;
    monster_entry &r = monster_info[monster_race];
    const p_race_entry &p = p_race_info[player_race];

    // A race hit die of 10 leaves the hit dice alone; 8 turns 50 into 40.
    r.hit_dice = clamp_byte(r.hit_dice * p.hit_die / 10);
    r.vision = clamp_byte(r.vision + (p.skills[SKILL_SEARCH] + p.skills[SKILL_SEARCH_FREQUENCY]) / 2 + p.infravision);

    if (p.flags[1] & TR2_RES_LITE) r.flags[2] &= ~RF3_HURT_LITE;
    if (p.flags[2] & TR3_FREE_ACT) r.flags[2] |= RF3_NO_SLOW | RF3_NO_FEAR | RF3_NO_STUN | RF3_NO_CONF | RF3_NO_SLEEP;
    if (p.flags[1] & TR2_RES_POIS) r.flags[2] |= RF3_IM_POIS;
    if (p.flags[2] & TR3_REGEN) r.flags[1] |= RF2_REGENERATE;

    const char *name = player_race_english_name(player_race);
    // A part of the name is enough, so "Half-Orc" counts as well. A missing name table gives an
    // empty name, which matches none of these tests.
    if (std::strstr(name, "orc") || std::strstr(name, "Orc")) r.flags[2] |= RF3_ORC;
    if (std::strstr(name, "troll") || std::strstr(name, "Troll")) {
        r.flags[2] |= RF3_TROLL;
        r.flags[3] |= RF4_BOULDER;
    }
    if (std::strstr(name, "elf") || std::strstr(name, "ELF")) r.flags[2] &= ~RF3_HURT_LITE;

    int ranks[2];
    const int skills[2] = {SKILL_MELEE, SKILL_BOWS};
    for (int k = 0; k < 2; k++) {
        // The extremes start reversed so that the first value read replaces both.
        int minimum = 32767, maximum = -32768;
        long sum = 0;
        for (int i = 0; i < races; i++) {
            const int value = p_race_info[i].skills[skills[k]];
            minimum = std::min(minimum, value);
            maximum = std::max(maximum, value);
            sum += value;
        }
        ranks[k] = rank_skill(p.skills[skills[k]], minimum, maximum, sum, races);
    }
    if (ranks[0] > 0) {
        strengthen_blows(r, 4, 3, true);
        change_armour(r, 1);
    } else if (ranks[0] < 0) {
        strengthen_blows(r, 4, 5, false);
        change_armour(r, -1);
    }
    // Comes after the boulder given to trolls above, so a race with a poor bow rank loses that
    // boulder again.
    apply_shooting_rank(r, ranks[1]);
}

void adapt_ghost_to_player_class(int player_class, int monster_race)
{
    const int classes = game_limits->p_class_count;
    if (player_class < 0 || player_class >= classes) return;
    monster_entry &r = monster_info[monster_race];
    const p_class_entry &c = p_class_info[player_class];
    const int level = r.level;

    // Each point of the class hit die adds a twentieth: 40 hit dice with a hit die of 5 become 50.
    r.hit_dice = clamp_byte(r.hit_dice + c.hit_die * r.hit_dice / 20);
    const bool zero_fail = (c.flags & CF_ZERO_FAIL) != 0;
    if (c.spell_book) {
        if (zero_fail) {
            sharpen_spells(r, 5, 4);
            r.max_mana = clamp_byte(r.max_mana + r.max_mana / 2);
        } else {
            sharpen_spells(r, 6, 5);
        }
    }

    if ((c.flags & CF_BRAVERY_30) && level > 20) r.flags[2] |= RF3_NO_FEAR;
    if (c.flags & CF_ROGUE_COMBAT) {
        // Only a plain hurting blow turns into theft; a blow with another effect keeps it.
        if (r.blows[0].effect == EFFECT_HURT) r.blows[0].effect = EFFECT_EAT_GOLD;
        if (r.blows[1].effect == EFFECT_HURT) r.blows[1].effect = EFFECT_EAT_ITEM;
        if (level > 50) r.flags[6] |= RF7_S_THIEF;
        r.vision = clamp_byte(r.vision + r.vision / 3);
    }
    if (c.flags & CF_SET_TRAPS) r.flags[5] |= RF6_TRAPS;
    if (c.flags & CF_EXTRA_ARROW) {
        r.flags[3] |= RF4_ARROW;
        // Closes a third of the gap to 100, so 40 becomes 60. A class that also has CF_EXTRA_SHOT
        // does it again below, giving 73.
        if (level > 30) r.spell_percent = clamp_byte(r.spell_percent + (100 - r.spell_percent) / 3);
    }
    if (c.flags & CF_EXTRA_SHOT) {
        r.flags[3] |= RF4_SHOT;
        if (level > 30) r.spell_percent = clamp_byte(r.spell_percent + (100 - r.spell_percent) / 3);
    }

    // Counts levels past the class's first spell, never below 0. A level 40 ghost whose class
    // starts at level 5 has 35, which passes the tests for 25 but not those for more than 35. Some
    // gifts below test the plain level instead.
    const int w = std::max(level - c.first_spell_level, 0);
    if (c.spell_book == TVAL_MAGIC_BOOK) {
        if (w > 25) r.flags[1] |= RF2_LOW_MANA_RUN;
        if (w > 35) r.flags[2] |= RF3_IM_ACID | RF3_IM_ELEC | RF3_IM_FIRE | RF3_IM_COLD | RF3_IM_POIS;
        if (w > 11) r.flags[4] |= RF5_BALL_POIS;
        if (w > 5) r.flags[5] |= RF6_BLINK;
        if (w > 50) r.flags[5] |= RF6_TELE_SELF_TO;
        if (w > 55) r.flags[5] |= RF6_TELE_TO;
        if (w > 65) r.flags[5] |= RF6_TELE_AWAY;
        if (level > 35) r.flags[5] |= RF6_HASTE;
        if (zero_fail) {
            if (w > 0) r.flags[4] |= RF5_BOLT_MANA;
            if (w > 25) r.flags[4] |= RF5_BALL_FIRE;
            if (w > 35) r.flags[4] |= RF5_BALL_COLD;
            if (w > 55) r.flags[4] |= RF5_BALL_STORM;
            if (w > 65) r.flags[4] |= RF5_BALL_MANA;
            if (w > 75) r.flags[5] |= RF6_MIND_BLAST;
            if (w > 85) r.flags[5] |= RF6_BRAIN_SMASH;
        }
    } else if (c.spell_book == TVAL_PRAYER_BOOK) {
        if (w > 25) r.flags[1] |= RF2_LOW_MANA_RUN;
        if (w > 11) r.flags[4] |= RF5_HOLY_ORB;
        if (w > 5) r.flags[5] |= RF6_HEAL;
        if (w > 15) r.flags[5] |= RF6_BLINK;
        if (w > 55) r.flags[5] |= RF6_TELE_SELF_TO;
        if (level > 45) r.flags[5] |= RF6_HASTE;
        if (level > 65) r.flags[4] |= RF5_BEAM_NETHR;
        if (level > 10) r.flags[2] |= RF3_IM_FIRE | RF3_IM_COLD;
        if (zero_fail) {
            // Adds to the quarter already gained above: a spell power of 40 went to 50 and now
            // becomes 62.
            r.spell_power = clamp_byte(r.spell_power + r.spell_power / 4);
            if (w > 25) r.flags[4] |= RF5_BALL_FIRE;
            if (w > 35) r.flags[4] |= RF5_BALL_COLD;
            if (w > 55) r.flags[4] |= RF5_BALL_STORM;
            if (w > 65) r.flags[4] |= RF5_BALL_MANA;
            if (w > 45) r.flags[5] |= RF6_WOUND;
            if (w > 65) r.flags[6] |= RF7_S_UNDEAD;
            if (w > 80) r.flags[6] |= RF7_S_HI_UNDEAD;
            if (w > 50) r.flags[6] |= RF7_S_WRAITH;
        }
    }

    int ranks[2];
    for (int k = 0; k < 2; k++) {
        const int skill = k == 0 ? SKILL_MELEE : SKILL_BOWS;
        // Rates every class at the ghost's own level, so ranks can shift with depth of race: at
        // level 40 a gain of 30 and a base of 50 give 60 + 50 = 110.
        auto rating = [&](const p_class_entry &e) { return level * e.skill_gains[skill] / 20 + e.skills[skill]; };
        int minimum = 32767, maximum = -32768;
        long sum = 0;
        for (int i = 0; i < classes; i++) {
            const int value = rating(p_class_info[i]);
            minimum = std::min(minimum, value);
            maximum = std::max(maximum, value);
            sum += value;
        }
        ranks[k] = rank_skill(rating(c), minimum, maximum, sum, classes);
    }
    if (ranks[0] > 0) {
        strengthen_blows(r, 4, 3, true);
        change_armour(r, 1);
    } else if (ranks[0] < 0) {
        strengthen_blows(r, 2, 3, false);
        change_armour(r, -1);
    }
    // Must stay last: a poor rank strips the arrow or shot bits set above and any missile left by
    // the race step.
    apply_shooting_rank(r, ranks[1]);
}
