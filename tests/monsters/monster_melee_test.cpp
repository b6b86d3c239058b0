// Tests of monster melee: every blow effect, thefts with the thief's escape, drains of
// charges, armour, criticals, protection from evil, pain messages and the defences
// monsters learn.
#include "monsters/monster_melee.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/random.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "objects/object_list.h"
#include "support/fight_world.h"

namespace {

using namespace fight_world;

// The fixture gives the player round, known numbers and puts a one-blow monster beside him, so a
// test recognises an effect as a departure from those numbers. Tests that repeat an attack call
// `prepare_player` again to undo the last one.
class MonsterMelee : public FightFixture {
protected:
    void SetUp() override
    {
        FightFixture::SetUp();
        prepare_player();
    }

    // The checks below compare with these literals (1000 hp and gold, 50 mana, 5000 experience, 15
    // in each stat), so a change here must be made there too. The pack and `stat_index` are not
    // reset; a test that alters them has to deal with them itself.
    static void prepare_player()
    {
        player->max_hp = player->hp = 1000;
        // The "none" case raises armour to 500, and this line is what takes it down again for the
        // cases after it.
        player->ac = player->to_a = 0;
        player->skill_save = 0;
        player->gold = 1000;
        player->food = 5000;
        player->max_mana = player->mana = 50;
        player->experience = player->max_experience = 5000;
        player->level = player->max_level = 10;
        for (int t = 0; t < TIMED_COUNT; t++) player->timed_effects[t] = 0;
        for (int s = 0; s < STAT_COUNT; s++) player->stat_current[s] = player->stat_maximum[s] = 15;
    }

    // A monster next to the player whose one blow is a HIT of the effect.
    int striker(int effect, int dice = 4, int sides = 4)
    {
        // The blow is written into the shared race record, not into the monster, so each call also
        // changes what earlier monsters of this race do.
        races[R_THIEF].blows[0] = monster_blow{BLOW_HIT, static_cast<byte>(effect), static_cast<byte>(dice),
                                               static_cast<byte>(sides)};
        // The other slots are emptied so that an attack is exactly one blow and its result can be
        // put down to the chosen effect.
        for (int i = 1; i < MONSTER_BLOW_COUNT; i++) races[R_THIEF].blows[i] = monster_blow{};
        const int m = spawn(R_THIEF, player->grid_y, player->grid_x - 1, 100);
        monster_list[m].distance = 1;
        return m;
    }
};

TEST_F(MonsterMelee, EveryBlowEffectDoesWhatItShould)
{
    // One row per blow effect. `prepare` may be left null, which gives an empty function that must
    // be tested before it is called; `happened` is asked after each attack.
    struct effect_case {
        const char *name;
        int effect;
        std::function<void()> prepare;
        std::function<bool()> happened;
    };
    // Filling all 23 slots with stacks of 3 means that whichever slot the monster picks at random
    // holds something it can take or drain.
    auto fill_pack = [](int kind, int pval) {
        for (int slot = 0; slot < INVENTORY_PACK_SLOTS; slot++) {
            object_instance o = make_object(kind, 3);
            o.pval = static_cast<std::int16_t>(pval);
            carry(slot, o);
        }
    };
    // A full pack counts 23 x 3 = 69, so a theft of one piece must leave exactly 68.
    auto pack_total = [] {
        int n = 0;
        for (int slot = 0; slot < INVENTORY_PACK_SLOTS; slot++) n += inventory[slot].number;
        return n;
    };
    // Sums `pval` once per slot, not per piece: 23 staffs stacks at 5 make 115, and any drain
    // brings the sum below that.
    auto charges_total = [] {
        int n = 0;
        for (int slot = 0; slot < INVENTORY_PACK_SLOTS; slot++) n += inventory[slot].pval;
        return n;
    };
    auto hurt = [] { return player->hp < 1000; };
    // The inner lambda captures `t` by value because it runs long after this call has returned; a
    // reference would dangle.
    auto timer = [](int t) { return [t] { return player->timed_effects[t] > 0; }; };
    // Both the damage and the stat loss are required, so a blow that only hurts does not count.
    auto drained = [](int stat) { return [stat] { return player->hp < 1000 && player->stat_current[stat] < 15; }; };
    const effect_case cases[] = {
        {"none", EFFECT_NONE, [] { player->ac = 500; }, [] { return player->hp == 1000 && logged_containing("に攻撃された"); }},
        {"hurt", EFFECT_HURT, nullptr, hurt},
        {"wound", EFFECT_WOUND, nullptr, [] { return player->hp < 1000 && player->timed_effects[TIMED_CUT] > 0; }},
        {"batter", EFFECT_BATTER, nullptr, [] { return player->hp < 1000 && player->timed_effects[TIMED_STUN] > 0; }},
        {"shatter", EFFECT_SHATTER, nullptr, hurt},
        {"un_bonus", EFFECT_UN_BONUS,
         [] {
             // Each of these eight slots gets a bonus of 5, so any piece the blow picks has
             // something to lose.
             for (int slot : {INVENTORY_WEAPON, INVENTORY_BOW, INVENTORY_BODY, INVENTORY_CLOAK, INVENTORY_SHIELD,
                              INVENTORY_HEAD, INVENTORY_HANDS, INVENTORY_FEET}) {
                 object_instance o = make_object(KIND_MAIL);
                 o.to_a = 5;
                 carry(slot, o);
             }
         },
         [] {
             for (int slot = INVENTORY_WEAPON; slot <= INVENTORY_FEET; slot++) {
                 // The range also covers slots that were not filled. They hold a `to_a` of 0,
                 // which would look like a lost bonus without the check on `kind`.
                 if (inventory[slot].kind && inventory[slot].to_a < 5) return true;
             }
             return false;
         }},
        {"un_power", EFFECT_UN_POWER, [&] { fill_pack(KIND_STAFF, 5); },
         [&] { return charges_total() < 23 * 5 && logged("ザックからエネルギーが吸い取られた！"); }},
        {"lose_mana", EFFECT_LOSE_MANA, nullptr, [] { return player->mana < 50; }},
        {"eat_gold", EFFECT_EAT_GOLD, [] { player->stat_index[STAT_DEX] = 0; }, [] { return player->gold < 1000; }},
        {"eat_item", EFFECT_EAT_ITEM, [&] { player->stat_index[STAT_DEX] = 0; fill_pack(KIND_DAGGER, 0); },
         [&] { return pack_total() == 23 * 3 - 1; }},
        {"eat_food", EFFECT_EAT_FOOD, [&] { fill_pack(KIND_FOOD, 0); }, [&] { return pack_total() == 23 * 3 - 1; }},
        {"eat_lite", EFFECT_EAT_LITE,
         [] {
             // The light starts with 3000 turns and must lose at least 250, so 2750 or less counts
             // as eaten.
             object_instance torch = make_object(KIND_TORCH);
             torch.timeout = 3000;
             carry(INVENTORY_LIGHT, torch);
         },
         [] { return inventory[INVENTORY_LIGHT].timeout <= 3000 - 250 && logged("明かりが暗くなってしまった。"); }},
        {"hunger", EFFECT_HUNGER, nullptr, [] { return player->food < 5000; }},
        {"poison", EFFECT_POISON, nullptr, timer(TIMED_POISONED)},
        {"acid", EFFECT_ACID, nullptr, [] { return player->hp < 1000 && logged("酸を浴びせられた！"); }},
        {"elec", EFFECT_ELEC, nullptr, [] { return player->hp < 1000 && logged("電撃を浴びせられた！"); }},
        {"fire", EFFECT_FIRE, nullptr, [] { return player->hp < 1000 && logged("全身が炎に包まれた！"); }},
        {"cold", EFFECT_COLD, nullptr, [] { return player->hp < 1000 && logged("全身が冷気で覆われた！"); }},
        {"blind", EFFECT_BLIND, nullptr, timer(TIMED_BLIND)},
        {"confuse", EFFECT_CONFUSE, nullptr, timer(TIMED_CONFUSED)},
        {"terrify", EFFECT_TERRIFY, nullptr, timer(TIMED_AFRAID)},
        {"paralyze", EFFECT_PARALYZE, nullptr, timer(TIMED_PARALYZED)},
        {"hallu", EFFECT_HALLU, nullptr, timer(TIMED_HALLUCINATING)},
        {"disease", EFFECT_DISEASE, nullptr, [] { return player->hp < 1000 && player->timed_effects[TIMED_POISONED] > 0; }},
        {"lose_str", EFFECT_LOSE_STR, nullptr, drained(STAT_STR)},
        {"lose_int", EFFECT_LOSE_INT, nullptr, drained(STAT_INT)},
        {"lose_wis", EFFECT_LOSE_WIS, nullptr, drained(STAT_WIS)},
        {"lose_dex", EFFECT_LOSE_DEX, nullptr, drained(STAT_DEX)},
        {"lose_con", EFFECT_LOSE_CON, nullptr, drained(STAT_CON)},
        {"lose_chr", EFFECT_LOSE_CHR, nullptr, drained(STAT_CHR)},
        {"lose_all", EFFECT_LOSE_ALL, nullptr,
         [] {
             // A single stat still at 15 means the blow did not reach them all.
             for (int stat = 0; stat < STAT_COUNT; stat++) {
                 if (player->stat_current[stat] >= 15) return false;
             }
             return true;
         }},
        {"exp_10", EFFECT_EXP_10, nullptr, [] { return player->experience < 5000; }},
        {"exp_20", EFFECT_EXP_20, nullptr, [] { return player->experience < 5000; }},
        {"exp_40", EFFECT_EXP_40, nullptr, [] { return player->experience < 5000; }},
        {"exp_80", EFFECT_EXP_80, nullptr, [] { return player->experience < 5000; }},
    };
    // Ties the number of rows to the size of the effect table, so adding an effect without a case
    // here fails at once.
    ASSERT_EQ(sizeof cases / sizeof cases[0], static_cast<std::size_t>(BLOW_EFFECT_TABLE_SIZE));
    for (const effect_case &c : cases) {
        SCOPED_TRACE(c.name);
        bool seen = false;
        // Blows can miss and effects can fail by chance, so each case has up to 40 attempts and
        // stops at the first success.
        for (int attempt = 0; attempt < 40 && !seen; attempt++) {
            // The pack and its counts are emptied together, since the attempt before may have left
            // stolen, drained or worn things behind.
            for (object_instance &o : inventory) o = object_instance{};
            player->pack_count = player->equipment_count = 0;
            prepare_player();
            // Several cases look for a message; a line left from an earlier attempt would pass
            // them wrongly.
            forget_messages();
            if (c.prepare) c.prepare();
            // The last striker may still stand on the grid west of the player, where the next one
            // is to be placed.
            clear_monster_list();
            // 10d1 always rolls its maximum of 10, while 4d4 ranges from 4 to 16. Cuts and stuns
            // need a critical, and a roll well below the maximum earns none.
            const int m = striker(c.effect, c.effect >= EFFECT_WOUND && c.effect <= EFFECT_BATTER ? 10 : 4,
                                  c.effect >= EFFECT_WOUND && c.effect <= EFFECT_BATTER ? 1 : 4);
            // This is checked on each attempt, whether or not the effect took hold.
            EXPECT_EQ(make_monster_melee_attack(m), 1);
            seen = c.happened();
        }
        EXPECT_TRUE(seen);
    }
}

TEST_F(MonsterMelee, AGoldThiefVanishesInSmokeAndTheGoldIsGone)
{
    player->stat_index[STAT_DEX] = 0;   // no guard at all
    player->gold = 5000;
    const int m = striker(EFFECT_EAT_GOLD);
    // The method is changed after `striker`, which would otherwise write BLOW_HIT over it. The
    // monster already placed follows, as it reads its blows from the race.
    races[R_THIEF].blows[0].method = BLOW_TOUCH;
    int taken = 0;
    // The same thief tries again until gold is missing; the loop must end there, because it has
    // then left the player's side.
    for (int attempt = 0; attempt < 40 && taken == 0; attempt++) {
        make_monster_melee_attack(m);
        taken = 5000 - player->gold;
    }
    ASSERT_GT(taken, 0);
    EXPECT_TRUE(logged("財布が軽くなった気がする。"));
    EXPECT_TRUE(logged_containing("のお金が盗まれた！"));
    EXPECT_TRUE(logged("突如、煙が立ち昇った！"));
    // It started at distance 1, so anything greater shows that it was carried away.
    EXPECT_GT(measure_grid_distance(monster_list[m].y, monster_list[m].x, player->grid_y, player->grid_x), 1);
}

TEST_F(MonsterMelee, AGuardedPurseStillSendsTheThiefAwayAThirdOfTheTime)
{
    player->stat_index[STAT_DEX] = 37;   // always guarded
    int gone = 0;
    // With 600 trials the expected share of 0.95 / 3 = 0.317 has a standard error of about 0.019,
    // so the tolerance of 0.06 is some three times that.
    constexpr int trials = 600;
    for (int t = 0; t < trials; t++) {
        clear_monster_list();
        // With no dice the blow deals no damage, so the player, prepared only once, lasts through
        // all the trials.
        const int m = striker(EFFECT_EAT_GOLD, 0, 0);
        make_monster_melee_attack(m);
        // Adds 1 when the monster is no longer on the grid where `striker` put it.
        gone += monster_list[m].x != player->grid_x - 1 || monster_list[m].y != player->grid_y;
    }
    EXPECT_EQ(player->gold, 1000);
    // A guarded purse: one in three; a miss (5 in 100) keeps the thief anyway.
    EXPECT_NEAR(gone / static_cast<double>(trials), 0.95 / 3, 0.06);
}

TEST_F(MonsterMelee, AStolenItemTakesOneOfTheStackToTheThief)
{
    player->stat_index[STAT_DEX] = 0;
    // Two daggers, so that a theft of one can be told from a theft of the whole stack.
    carry(0, make_object(KIND_DAGGER, 2));
    const int m = striker(EFFECT_EAT_ITEM);
    for (int attempt = 0; attempt < 200 && monster_list[m].first_object == 0; attempt++) {
        make_monster_melee_attack(m);
    }
    // Index 0 means the monster carries nothing, so the test stops here before that index is used
    // on the object list.
    ASSERT_NE(monster_list[m].first_object, 0);
    EXPECT_EQ(inventory[0].number, 1);
    EXPECT_EQ(object_list[monster_list[m].first_object].number, 1);
}

TEST_F(MonsterMelee, DrainedRodsAndStaffs)
{
    // A rod just zapped has nothing left to give; a staff of one charge loses it.
    object_instance rod = make_object(KIND_STAFF);
    // The rod is made from a staff by changing its type. Its timeout equals its `pval`, 50 against
    // 50, so no charge is left over to drain.
    rod.tval = TVAL_ROD;
    rod.pval = 50;
    rod.timeout = 50;
    for (int slot = 0; slot < INVENTORY_PACK_SLOTS; slot++) carry(slot, rod);
    for (int t = 0; t < 20; t++) {
        clear_monster_list();
        make_monster_melee_attack(striker(EFFECT_UN_POWER));
    }
    EXPECT_FALSE(logged("ザックからエネルギーが吸い取られた！"));

    for (object_instance &o : inventory) o = object_instance{};
    object_instance staff = make_object(KIND_STAFF);
    staff.pval = 1;
    for (int slot = 0; slot < INVENTORY_PACK_SLOTS; slot++) inventory[slot] = staff;
    // The loop ends with the first successful drain, which is why exactly one staff may be empty
    // afterwards.
    for (int t = 0; t < 40 && !logged("ザックからエネルギーが吸い取られた！"); t++) {
        clear_monster_list();
        const int m = striker(EFFECT_UN_POWER);
        // Wounding the monster leaves it something to heal, so that the message about its recovery
        // can appear.
        monster_list[m].hp = 50;
        make_monster_melee_attack(m);
    }
    int empty = 0;
    for (int slot = 0; slot < INVENTORY_PACK_SLOTS; slot++) empty += inventory[slot].pval == 0;
    EXPECT_EQ(empty, 1);
    EXPECT_TRUE(logged_containing("は体力を回復したようだ。"));
}

TEST_F(MonsterMelee, ArmourReduction)
{
    struct armour_case {
        int damage, ac, lowest, highest;
    };
    // The quotient in the third row would take 80 from 100 at armour 120, but the reduction is
    // capped at half. The ranges are two wide because the remainder of a division is settled by a
    // random draw.
    const armour_case cases[] = {
        {100, 0, 100, 100},
        {100, 120, 49, 50},     // half, and the remainder may take one more point
        {60, 30, 47, 48},       // 60 - 60 x 30 / 150 = 48
        {100, -20, 114, 115},   // negative armour adds
        {0, 50, 0, 0},
    };
    for (const armour_case &c : cases) {
        for (std::uint32_t seed = 1; seed <= 30; seed++) {
            seed_random_state(seed);
            // The function changes its argument in place, so each seed needs a new copy or the
            // reductions would pile up.
            int damage = c.damage;
            reduce_damage_by_armour(&damage, c.ac);
            EXPECT_GE(damage, c.lowest) << c.damage << " at " << c.ac;
            EXPECT_LE(damage, c.highest) << c.damage << " at " << c.ac;
        }
    }
}

TEST_F(MonsterMelee, CriticalGradesStayInTheTables)
{
    for (std::uint32_t seed = 1; seed <= 300; seed++) {
        seed_random_state(seed);
        // 100 is the most that 10d10 can roll, so a critical is certain and only its grade from 1
        // to 7 is left to chance.
        const int k = rate_monster_critical(10, 10, 100, EFFECT_WOUND);
        EXPECT_GE(k, 1);
        EXPECT_LE(k, 7);
        EXPECT_EQ(rate_monster_critical(10, 10, 60, EFFECT_WOUND), 0) << "below 70% of the most";
    }
}

TEST_F(MonsterMelee, ProtectionFromEvilRepelsWeakerEvil)
{
    player->level = 50;
    player->timed_effects[TIMED_PROTECT_EVIL] = 100;
    races[R_THIEF].flags[2] |= RF3_EVIL;
    int repelled = 0;
    for (int t = 0; t < 200; t++) {
        // The log is emptied for each trial so that one repelled blow is counted once and not
        // again in every trial after it.
        forget_messages();
        clear_monster_list();
        make_monster_melee_attack(striker(EFFECT_HURT));
        repelled += logged_containing("は撃退された。");
    }
    // Asks for more than three quarters of the 200 trials, which leaves room for blows that miss
    // or break through.
    EXPECT_GT(repelled, 150) << "level 50 repels almost always";
}

TEST_F(MonsterMelee, PainMessagesBySymbolAndWound)
{
    // In each row `hp_left` and `damage` add up to 100, so `hp_left` is also the percentage of its
    // former health the monster keeps.
    struct pain_case {
        int race;
        char symbol;
        int hp_left, damage;
        const char *suffix;
    };
    const pain_case cases[] = {
        {R_WOLF, 'C', 99, 1, "は攻撃に肩をすくめた。"},
        {R_WOLF, 'C', 5, 95, "は弱々しく吠えた。"},
        {R_GHOUL, 'z', 50, 50, "はうめいた。"},
        {R_ORC, 'o', 30, 70, "は苦痛のあまり絶叫した。"},
        {R_SNAKE, 'J', 60, 40, "は怒って尾を立てた。"},
        {R_ORC, 'f', 15, 85, "は苦痛のあまりシャーと声をあげた。"},
    };
    for (const pain_case &c : cases) {
        forget_messages();
        // The wording goes by the symbol and not by the race: the orc groans as an 'o' and hisses
        // as an 'f'.
        races[c.race].symbol = static_cast<byte>(c.symbol);
        const int m = spawn(c.race, 2, 2, c.hp_left);
        char name[MONSTER_NAME_SIZE];
        describe_monster_name(name, sizeof name, m, 0);
        print_monster_pain(m, c.damage);
        EXPECT_TRUE(logged(std::string(name) + c.suffix)) << c.suffix;
        // Frees grid (2, 2) for the monster of the next row.
        remove_monster_by_index(m);
    }
    const int m = spawn(R_ORC, 2, 2);
    print_monster_pain(m, 0);
    EXPECT_TRUE(logged_containing("はダメージを受けていない。"));
}

TEST_F(MonsterMelee, SmartMonstersLearnThePlayersDefences)
{
    races[R_THIEF].flags[1] |= RF2_SMART;
    const int m = spawn(R_THIEF, 2, 2);
    player->ability_flags[ABILITY_RES_FIRE] = 1;
    learn_player_defence_by_effect(m, 18);
    EXPECT_EQ(monster_list[m].learned_defences, DEFENCE_RES_FIRE);
    // The lasting resistance is swapped for a timed one. The exact comparison after it shows that
    // the old bit went as the new one came.
    player->ability_flags[ABILITY_RES_FIRE] = 0;
    player->timed_effects[TIMED_RESIST_FIRE] = 5;
    learn_player_defence_by_effect(m, 18);
    EXPECT_EQ(monster_list[m].learned_defences, DEFENCE_TEMP_FIRE) << "what no longer holds is forgotten";

    // Shards are only ever learnt, never forgotten, from cold.
    player->ability_flags[ABILITY_RES_SHARD] = 1;
    learn_player_defence_by_effect(m, 42);
    // Only the one bit is tested, since bits learnt from fire may still be set.
    EXPECT_TRUE(monster_list[m].learned_defences & DEFENCE_RES_SHARD);
    player->ability_flags[ABILITY_RES_SHARD] = 0;
    learn_player_defence_by_effect(m, 42);
    EXPECT_TRUE(monster_list[m].learned_defences & DEFENCE_RES_SHARD);

    // Assignment, not |=, so the race also loses RF2_SMART. The player does have free action, so
    // an empty result means that the monster failed to learn it.
    races[R_THIEF].flags[1] = RF2_STUPID;
    monster_list[m].learned_defences = 0;
    player->ability_flags[ABILITY_FREE_ACT] = 1;
    learn_player_defence_by_effect(m, 14);
    EXPECT_EQ(monster_list[m].learned_defences, 0u);
}

}  // namespace
