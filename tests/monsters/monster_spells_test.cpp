// Casting monster spells: the mana paid, the failure roll, what a cast teaches, the
// disguise it drops, the seen and blind forms of its messages, the damage of spells and
// breaths, and that a confused monster never casts.
#include "monsters/monster_spells.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/format.h"
#include "magic/projection.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_names.h"
#include "monsters/monster_turn.h"
#include "support/monster_magic_world.h"

namespace {

using namespace monster_magic;

// Most tests here give the race R_CASTER its spells with give_spells, place one monster of it with
// spawn_caster and call cast_monster_spell at the player's grid. The outcome is then read from
// shared globals: monster_list, player, the race's memory and the message log. Tests that spawn a
// caster for each row of a table first empty the monster list, so that one row cannot affect the
// next. The two damage formulas are called directly, without a cast, and the confusion test goes
// through take_monster_turn, because there the choice to cast is what matters.
constexpr int ARROW = 100;
constexpr int BRTH_FIRE = 106;
constexpr int BALL_FIRE = 130;
constexpr int BOLT_FIRE = 146;
constexpr int BOLT_COLD = 147;
constexpr int HASTE = 160;
constexpr int WOUND = 180;
constexpr int SCARE = 187;

class MonsterSpells : public MagicWorldFixture {
protected:
    // How many of the casts failed: a failed cast leaves the certain-spell mark, which
    // any cast clears.
    static int count_failures(int monster, int spell, int casts)
    {
        // Mana, haste and the mark are put back before each cast so that all the casts start
        // alike, however many came before. The mark is what is measured: still set after the cast,
        // it adds one failure to the sum; cleared, it adds nothing.
        int failed = 0;
        for (int i = 0; i < casts; i++) {
            monster_list[monster].mana = 100;
            monster_list[monster].haste_timer = 0;
            monster_list[monster].state |= MONSTER_STATE_SURE_SPELL;
            cast_monster_spell(monster, spell, player->grid_y, player->grid_x);
            failed += (monster_list[monster].state & MONSTER_STATE_SURE_SPELL) != 0;
        }
        return failed;
    }
};

TEST_F(MonsterSpells, NumbersOutsideTheSpellWordsCastNothing)
{
    give_spells({BOLT_COLD});
    const int m = spawn_caster(4, 10);
    // 95 and 224 lie just outside the range at either end, so an off-by-one in the bounds check
    // shows here. The others are far out or negative, where a missing check would index past the
    // spell data.
    for (int spell : {0, 95, 224, 1000, -5}) {
        EXPECT_EQ(cast_monster_spell(m, spell, player->grid_y, player->grid_x), 0) << spell;
    }
    // A refused number must return 0 before any step of a cast has run, so neither mana nor hit
    // points may have moved.
    EXPECT_EQ(monster_list[m].mana, 100);
    EXPECT_EQ(player->hp, player->max_hp);
    EXPECT_EQ(cast_monster_spell(0, BOLT_COLD, 0, 0), 0);   // no caster
}

TEST_F(MonsterSpells, ACastPaysItsManaAndTeachesWhatWasSeen)
{
    give_spells({BOLT_COLD, 117, 138});
    races[R_CASTER].flags[1] |= RF2_STUPID;   // never fails
    const int m = spawn_caster(4, 10);
    EXPECT_EQ(cast_monster_spell(m, BOLT_COLD, player->grid_y, player->grid_x), 1);
    // The bolt costs 4, so 96 is left of the 100 the caster starts with.
    EXPECT_EQ(monster_list[m].mana, 100 - 4);
    EXPECT_LT(player->hp, player->max_hp);
    EXPECT_TRUE(find_monster_memory(R_CASTER)->learned[F5] & RF5_BOLT_COLD);
    EXPECT_EQ(find_monster_memory(R_CASTER)->casts_seen, 1);
    EXPECT_EQ(monster_list[m].min_range, 0);

    // The unnamed bits do nothing but the common steps.
    const int hp = player->hp;
    // These two casts are seen, so they raise casts_seen from 1 to 3 although they have no effect
    // of their own. The last check of the test depends on that 3.
    EXPECT_EQ(cast_monster_spell(m, 117, player->grid_y, player->grid_x), 1);
    EXPECT_EQ(cast_monster_spell(m, 138, player->grid_y, player->grid_x), 1);
    EXPECT_EQ(player->hp, hp);

    // Unseen casts teach nothing.
    monster_list[m].visible = 0;
    cast_monster_spell(m, BOLT_COLD, player->grid_y, player->grid_x);
    EXPECT_EQ(find_monster_memory(R_CASTER)->casts_seen, 3);
}

TEST_F(MonsterSpells, FailureFollowsLevelStunAndWits)
{
    // The share of failed casts must fall between low and high. Where both are 0.0, a single
    // failure in the 3000 casts breaks the row.
    struct failure_case {
        const char *name;
        int level;
        bool stunned, stupid;
        int spell;
        double low, high;
    };
    // The bands allow for chance. A true rate of 0.24 over 3000 casts has a standard deviation of
    // about 0.008, and its limits stand 0.04 away, some five deviations. Fewer casts would need
    // wider bands. The stupid row is also stunned and of level 1, to show that stupidity outweighs
    // both.
    const failure_case cases[] = {
        {"a level-1 caster fails about a quarter of its spells", 1, false, false, HASTE, 0.20, 0.28},
        {"a level-80 caster seldom fails", 80, false, false, HASTE, 0.03, 0.07},
        {"a stunned level-80 caster fails a tenth", 80, true, false, HASTE, 0.08, 0.12},
        {"a stupid one never fails", 1, true, true, HASTE, 0.0, 0.0},
        {"innate attacks never fail", 1, true, false, BRTH_FIRE, 0.0, 0.0},
    };
    // The player has to live through thousands of fire breaths in the last row, as a death would
    // upset the casts that follow.
    player->hp = player->max_hp = 30000;
    player->timed_effects[TIMED_INVULNERABLE] = 10000;
    for (const failure_case &f : cases) {
        SCOPED_TRACE(f.name);
        clear_monster_list();
        give_spells({f.spell}, 20, f.level);
        // Assigned rather than or-ed, so that the stupid row does not leave its flag on for the
        // innate row after it.
        races[R_CASTER].flags[1] = f.stupid ? RF2_STUPID : 0;
        // With only 3 hit points the caster's fire breath does 3 / 3 = 1 damage at the most.
        const int m = spawn_caster(4, 10, 3);
        monster_list[m].stun = f.stunned ? 10 : 0;
        const double share = count_failures(m, f.spell, 3000) / 3000.0;
        EXPECT_GE(share, f.low);
        EXPECT_LE(share, f.high);
    }
}

TEST_F(MonsterSpells, AFailedCastSaysSoAndSpendsTheMana)
{
    give_spells({HASTE}, 20, 1);
    const int m = spawn_caster(4, 10);
    // The log is tested before each round, so the loop ends right after the first failure and the
    // monster is left as that failed cast left it. At about one failure in four, 200 rounds
    // without any are practically impossible.
    for (int i = 0; i < 200 && !logged(named("%^sは呪文を唱えようとしたが失敗した。", m)); i++) {
        monster_list[m].state |= MONSTER_STATE_SURE_SPELL;
        monster_list[m].haste_timer = 0;
        // Set afresh each round, so the 0 found at the end shows that the failed cast itself took
        // the mana.
        monster_list[m].mana = 6;
        cast_monster_spell(m, HASTE, player->grid_y, player->grid_x);
    }
    EXPECT_TRUE(logged(named("%^sは呪文を唱えようとしたが失敗した。", m)));
    EXPECT_TRUE(monster_list[m].state & MONSTER_STATE_SURE_SPELL);
    EXPECT_EQ(monster_list[m].mana, 0);
}

TEST_F(MonsterSpells, ADisguisedCasterShowsItself)
{
    give_spells({SCARE});
    const int m = spawn_caster(4, 10);
    // The monster passes for a potion until it casts. The cast has to clear the disguise and also
    // make it the monster whose health is tracked, which is why health_monster starts at 0.
    monster_list[m].mimic_kind = KIND_POTION_CONFUSE;
    player->health_monster = 0;
    cast_monster_spell(m, SCARE, player->grid_y, player->grid_x);
    EXPECT_EQ(monster_list[m].mimic_kind, 0);
    EXPECT_EQ(player->health_monster, m);
    EXPECT_TRUE(logged_containing("が現れた。"));
}

TEST_F(MonsterSpells, ABlindPlayerHearsTheBlindFormsOfTheMessages)
{
    struct form_case {
        int spell, power;
        const char *seen, *blind;
    };
    // Some spells appear at several powers because the wording changes with strength, and not at
    // the same points for both forms. The fire bolt at 20 and 60 differs only when seen, while the
    // fire ball at 5 and 20 differs only when blind.
    const form_case cases[] = {
        {BOLT_FIRE, 20, "%^sがファイア・ボルトの呪文を唱えた。", "%^sが何かをつぶやくと、熱い風が吹きつけてきた。"},
        {BOLT_FIRE, 60, "%^sが強力なファイア・ボルトの呪文を唱えた。", "%^sが何かをつぶやくと、熱い風が吹きつけてきた。"},
        {BALL_FIRE, 5, "%^sがファイア・ボールの呪文を唱えた。", "%^sが何かをつぶやいた。"},
        {BALL_FIRE, 20, "%^sがファイア・ボールの呪文を唱えた。", "%^sが何かを低い声でささやいた。"},
        {BALL_FIRE, 90, "%^sが炎の大渦巻きを呼び出した！", "%^sが怒りを込めて呪文を詠唱した。"},
        {BRTH_FIRE, 1, "%^sが火炎のブレスを吐いた。", "%^sが何かのブレスを吐いた。"},
        {ARROW, 2, "%^sが小さな矢を射た。", "かすかなビーンという音が聞こえた。"},
        {ARROW, 5, "%^sが矢を放った。", "ビーンという音が聞こえた。"},
        {ARROW, 20, "%^sが追尾の矢を射た。", "大きなビーンという音が聞こえた。"},
        {SCARE, 5, "%^sが恐ろしげな幻覚を作り出した。", "%^sが何かをつぶやくと、恐ろしげな音が聞こえた。"},
        {WOUND, 20, "%^sがあなたを指さして危難の言葉を叫んだ！", "%^sが怒りに満ちた声で何かを叫んだ。"},
    };
    player->hp = player->max_hp = 30000;
    player->skill_save = 100;   // the curses are thrown off
    for (const form_case &f : cases) {
        for (bool blind : {false, true}) {
            SCOPED_TRACE(std::string(f.seen) + (blind ? " (blind)" : ""));
            clear_monster_list();
            give_spells({f.spell}, f.power);
            // A failed cast would log the failure message in place of the one expected, so the
            // caster must never fail.
            races[R_CASTER].flags[1] = RF2_STUPID;
            const int m = spawn_caster(4, 10);
            // A blind player perceives no monster by sight.
            player->timed_effects[TIMED_BLIND] = blind ? 100 : 0;
            // Set by hand because the blindness timer is written directly.
            monster_list[m].visible = !blind;
            // Cleared after the spawn and before the cast, so that a message from an earlier row
            // cannot satisfy or break the two checks below.
            clear_messages();
            cast_monster_spell(m, f.spell, player->grid_y, player->grid_x);
            EXPECT_TRUE(logged(named(blind ? f.blind : f.seen, m)));
            EXPECT_FALSE(logged(named(blind ? f.seen : f.blind, m)));
        }
    }
}

TEST_F(MonsterSpells, SpellDamageIsDrawnAboutPowerTimesMultiplier)
{
    struct damage_case {
        int spell, power;
        int low, high;       // the spread the draws keep to
        double mean;
    };
    // The limits lie a third of the mean to either side, rounded down. A cold bolt of power 20 has
    // mean 80 and spread 80 / 3 = 26, giving 54 to 106. At power 100 a third of 400 would be 133,
    // so the cap of 100 sets the limits 300 and 500.
    const damage_case cases[] = {
        {WOUND, 80, 154, 306, 230.0},          // the strong curse does power + 150
        {WOUND, 20, 34, 66, 50.0},             // 20 x 5 / 2
        {BOLT_COLD, 20, 54, 106, 80.0},        // 20 x 4
        {BOLT_COLD, 100, 300, 500, 400.0},     // the spread is never above 100
    };
    for (const damage_case &d : cases) {
        clear_monster_list();
        give_spells({d.spell}, d.power);
        const int m = spawn_caster(4, 10);
        long total = 0;
        // Both start beyond any expected draw, so the first draw replaces them.
        int low = 100000, high = 0;
        for (int i = 0; i < 4000; i++) {
            const int damage = compute_spell_damage(m, d.spell);
            total += damage;
            low = std::min(low, damage);
            high = std::max(high, damage);
        }
        EXPECT_GE(low, d.low) << d.spell << " at power " << d.power;
        EXPECT_LE(high, d.high) << d.spell << " at power " << d.power;
        EXPECT_NEAR(total / 4000.0, d.mean, d.mean * 0.03) << d.spell << " at power " << d.power;
    }
    // A spell that does no harm has no damage to draw.
    EXPECT_EQ(compute_spell_damage(spawn_caster(2, 2), HASTE), 0);
}

TEST_F(MonsterSpells, BreathDamageFollowsTheBreathersHitPoints)
{
    struct breath_case {
        int hp, type;
        bool powerful;
        int damage;
    };
    // Shares are whole-number divisions: fire at 900 hit points gives 900 / 3 = 300, and at 1
    // gives 0. The cap comes after the division, so 6000 / 3 = 2000 is cut to 1600, and powerful
    // sound at 9000 / 4 = 2250 is cut to 500. Nothing is random here, so one call a row is enough.
    const breath_case cases[] = {
        {6000, DAMAGE_FIRE, false, 1600},    // a third, capped
        {900, DAMAGE_FIRE, false, 300},
        {1, DAMAGE_FIRE, false, 0},
        {0, DAMAGE_ACID, false, 0},
        {-5, DAMAGE_COLD, false, 0},
        {3000, DAMAGE_POISON, false, 800},
        {900, DAMAGE_SOUND, false, 100},     // a ninth
        {900, DAMAGE_SOUND, true, 225},      // a quarter for the powerful
        {9000, DAMAGE_SOUND, true, 500},
        {600, DAMAGE_PLASMA, false, 100},
        {600, DAMAGE_PLASMA, true, 200},
        {3000, DAMAGE_GRAVITY, true, 300},
        {3000, DAMAGE_INERTIA, true, 400},
        {3000, DAMAGE_MANA, false, 250},
        {3000, DAMAGE_MANA, true, 400},
        {3000, DAMAGE_TIME, false, 150},
        {3000, DAMAGE_NEXUS, false, 450},
        {6000, DAMAGE_NETHER, false, 550},
        {1200, DAMAGE_LIGHT, false, 200},
        {6000, DAMAGE_CHAOS, false, 500},
        {6000, DAMAGE_ARROW, false, 0},      // never breathed
    };
    for (const breath_case &b : cases) {
        EXPECT_EQ(compute_breath_damage(b.hp, b.type, b.powerful), b.damage) << b.hp << " hp, type " << b.type;
    }
}

TEST_F(MonsterSpells, ABreathHurtsThePlayerByItsElementAndBurnsThePack)
{
    struct element_case {
        int ability;          // ABILITY_COUNT: none
        int loss;
    };
    const element_case cases[] = {
        {ABILITY_COUNT, 100},          // 300 hit points breathe 100
        {ABILITY_RES_FIRE, 34},        // a third, rounded up
        {ABILITY_IM_FIRE, 0},
    };
    for (const element_case &e : cases) {
        clear_monster_list();
        // Resistance from the row before would otherwise still count in the immunity row.
        for (auto &flag : player->ability_flags) flag = 0;
        // ABILITY_COUNT is one past the last flag, so it must not be used as an index.
        if (e.ability < ABILITY_COUNT) player->ability_flags[e.ability] = 1;
        std::memset(inventory, 0, sizeof inventory);
        player->pack_count = 0;
        // Five full stacks make it very unlikely that a breath which reaches the pack burns
        // nothing.
        for (int slot = 0; slot < 5; slot++) carry(slot, make_object(KIND_ARROW, 99));
        player->hp = player->max_hp;
        give_spells({BRTH_FIRE});
        const int m = spawn_caster(4, 8, 300);
        cast_monster_spell(m, BRTH_FIRE, player->grid_y, player->grid_x);
        EXPECT_EQ(player->max_hp - player->hp, e.loss) << e.ability;
        int arrows = 0;
        for (int slot = 0; slot < 5; slot++) arrows += inventory[slot].number;
        if (e.loss > 0) {
            EXPECT_LT(arrows, 5 * 99) << "the arrows burn";
        } else {
            EXPECT_EQ(arrows, 5 * 99);
        }
    }
}

TEST_F(MonsterSpells, AConfusedMonsterNeverCasts)
{
    give_spells({BOLT_COLD});
    // Held in place, the monster cannot stumble up to the player, whose hit points are checked
    // after the 300 turns.
    races[R_CASTER].flags[0] |= RF1_NEVER_MOVE;
    const int m = spawn_caster(4, 10);
    monster_list[m].confusion = 50;
    for (int turn = 0; turn < 300; turn++) {
        // The mark is renewed every turn so that the monster would cast if confusion did not stop
        // it, rather than passing the test by chance.
        monster_list[m].state |= MONSTER_STATE_SURE_SPELL;
        take_monster_turn(m);
    }
    EXPECT_EQ(monster_list[m].mana, 100);
    EXPECT_EQ(player->hp, player->max_hp);
    // Once clear-headed it casts at once.
    monster_list[m].confusion = 0;
    // One turn is enough even if the spell fails, since a failed cast spends its mana too: 100 - 4
    // = 96.
    take_monster_turn(m);
    EXPECT_EQ(monster_list[m].mana, 96);
}

TEST_F(MonsterSpells, TheCastersKillIsCounted)
{
    give_spells({BOLT_COLD}, 50);
    races[R_CASTER].flags[1] |= RF2_STUPID;
    const int m = spawn_caster(4, 10);
    // At power 50 the bolt averages 200 with a spread of 66, so even the weakest, 134, kills a
    // player with 1 hit point.
    player->hp = 1;
    cast_monster_spell(m, BOLT_COLD, player->grid_y, player->grid_x);
    ASSERT_TRUE(player->dead);
    EXPECT_EQ(find_monster_memory(R_CASTER)->deaths_caused, 1);
}

}  // namespace
