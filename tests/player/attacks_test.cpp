// Tests of the character's attacks: the to-hit test, slays and brands, criticals,
// breakage, a turn of melee with its refund, sneak attacks, dodges and the confusing
// touch, and firing and throwing with their flights, landings and thrown potions.
#include "player/attacks.h"

#include <gtest/gtest.h>

#include "core/random.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "objects/object_list.h"
#include "support/fight_world.h"

namespace {

using namespace fight_world;

// Gives each test the same strong character with one blow and one shot a turn, so that what a test
// sets itself, and not a weak skill, decides the outcome.
class Attacks : public FightFixture {
protected:
    void SetUp() override
    {
        // The base setup runs first, so that the values below overwrite whatever it leaves in the
        // player.
        FightFixture::SetUp();
        player->skill_melee = player->skill_bows = player->skill_throw = 200;
        player->blows = 1;
        player->shots = 1;
        player->noise = 100;
    }

    // Puts a monster on the grid just east of the player and returns its index in monster_list.
    // The distance is set by hand to match the grid. Pass a large hp for a target that must
    // outlast many blows, or 0 for one that the first landed blow should kill.
    int adjacent_foe(int race, int hp = 100)
    {
        const int m = spawn(race, player->grid_y, player->grid_x + 1, hp);
        monster_list[m].distance = 1;
        return m;
    }

    static void wield(int kind)
    {
        carry(INVENTORY_WEAPON, make_object(kind));
    }
};

TEST_F(Attacks, HitTestAlwaysHitsOnLowRollsAndMissesOnTheNext)
{
    // Skill 10 cannot beat armour 30000, so what hits remain are the automatic 5%; skill 30000
    // against no armour leaves just the automatic 5% of misses. Over 4000 trials the standard
    // deviation is about 0.0035, so a tolerance of 0.015 rarely fails by chance.
    int hits_against_walls = 0, hits_with_all_the_skill = 0;
    for (int t = 0; t < 4000; t++) {
        hits_against_walls += test_hit_chance(10, 30000, true);
        hits_with_all_the_skill += test_hit_chance(30000, 0, true);
    }
    EXPECT_NEAR(hits_against_walls / 4000.0, 0.05, 0.015);
    EXPECT_NEAR(hits_with_all_the_skill / 4000.0, 0.95, 0.015);

    // Unseen, the chance halves in the comparison only: 100 against armour 100 (75 to beat).
    int seen = 0, unseen = 0;
    // Seen, 100 beats 75 in about a quarter of the 90% that reach the comparison: 0.05 + 0.9 *
    // 0.25 = 0.275. Unseen, 50 cannot beat 75, which leaves the automatic 5%.
    for (int t = 0; t < 4000; t++) {
        seen += test_hit_chance(100, 100, true);
        unseen += test_hit_chance(100, 100, false);
    }
    EXPECT_NEAR(seen / 4000.0, 0.05 + 0.9 * 0.25, 0.03);
    EXPECT_NEAR(unseen / 4000.0, 0.05, 0.015);
}

TEST_F(Attacks, BestSlayWinsAndBrandsFailOnImmunity)
{
    object_instance blade = make_object(KIND_DAGGER);
    // The flags go into the kind's table after the blade was made, so the results rest on the
    // flags being looked up at the time of the call. The best multiplier is taken alone: the orc
    // is both evil and open to fire, yet 10 becomes 30 and no more.
    map_test::tables.kinds[KIND_DAGGER].flags[0] = TR1_SLAY_EVIL | TR1_SLAY_DRAGON | TR1_BRAND_FIRE;
    const int dragon = spawn(R_DRAGON, 2, 2);   // evil, a dragon, immune to fire
    const int orc = spawn(R_ORC, 2, 4);         // evil
    const int wolf = spawn(R_WOLF, 2, 6);
    EXPECT_EQ(scale_damage_by_slays(&blade, 10, dragon), 30);
    EXPECT_EQ(scale_damage_by_slays(&blade, 10, orc), 30) << "the fire brand";
    EXPECT_EQ(scale_damage_by_slays(&blade, 10, wolf), 30);
    // Scaling the damage also teaches the player: the flags that decided the result are marked as
    // learned in the monster's memory.
    const monster_memory *lore = find_monster_memory(R_DRAGON);
    EXPECT_TRUE(lore->learned[2] & RF3_DRAGON);
    EXPECT_TRUE(lore->learned[2] & RF3_IM_FIRE) << "the immunity that voided the brand";
    // The flask carries the same brand and meets the same orc, so the unchanged 10 comes from the
    // class of the object alone.
    object_instance flask = make_object(KIND_FLASK);
    map_test::tables.kinds[KIND_FLASK].flags[0] = TR1_BRAND_FIRE;
    EXPECT_EQ(scale_damage_by_slays(&flask, 10, orc), 10) << "only weapons and missiles slay";
}

TEST_F(Attacks, BreakageByClass)
{
    const struct {
        int tval, percent;
    } cases[] = {{TVAL_POTION, 100}, {TVAL_FOOD, 100}, {TVAL_SCROLL, 50}, {TVAL_LIGHT, 50},
                 {TVAL_ARROW, 35},   {TVAL_SHOT, 25},  {TVAL_WAND, 25},   {TVAL_SWORD, 10}};
    for (const auto &c : cases) {
        object_instance o{};
        o.tval = static_cast<byte>(c.tval);
        EXPECT_EQ(get_breakage_chance(&o), c.percent) << c.tval;
    }
}

TEST_F(Attacks, HeavyWeaponsStrikeCriticalBlows)
{
    // A weight of 5000 always passes the first roll; k = weight + 1..650 is above 1300.
    forget_messages();
    // The top melee tier gives three and a half times the damage plus 25: 10 becomes 35 + 25 = 60.
    // The missile tier below triples it and adds 15, for 45.
    EXPECT_EQ(roll_melee_critical(5000, 0, 10), 10 * 7 / 2 + 25);
    EXPECT_TRUE(logged("比類なき最高の会心の一撃だ！"));
    EXPECT_EQ(roll_missile_critical(5000, 0, 10), 3 * 10 + 15);
    EXPECT_TRUE(logged("会心の一撃だ！"));
}

TEST_F(Attacks, KillingWithTheFirstOfFourBlowsRefundsTheRest)
{
    player->blows = 4;
    bool first_blow_kill = false;
    // Each seed gives another run of misses before the kill. The lists are cleared so that the
    // grid beside the player is free again.
    for (std::uint32_t seed = 1; seed < 50; seed++) {
        seed_random_state(seed);
        clear_monster_list();
        const int m = adjacent_foe(R_ORC, 0);
        player->energy_used = 100;
        forget_messages();
        attack_monster_in_melee(player->grid_y, player->grid_x + 1);
        // A race still set means that the monster lives, so this seed has no kill and no refund to
        // check.
        if (monster_list[m].race != 0) continue;
        // The blow that killed was the one after the misses; the rest are refunded.
        int misses = 0;
        for (const std::string &text : messages()) {
            if (text.find("にかわされた。") == std::string::npos) continue;
            // Misses in a row are logged once with their count: "... <2x>".
            const std::size_t fold = text.find(" <");
            misses += fold == std::string::npos ? 1 : std::stoi(text.substr(fold + 2));
        }
        // Each of the four blows costs 25. Two misses and a kill use three blows and cost 75; a
        // kill with the first blow costs 25.
        EXPECT_EQ(player->energy_used, 100 - (4 - (misses + 1)) * 100 / 4);
        first_blow_kill |= misses == 0 && player->energy_used == 25;
    }
    // At least one seed must show the full refund, or the test could pass on kills that came after
    // misses.
    EXPECT_TRUE(first_blow_kill);
}

TEST_F(Attacks, MeleeMessagesSneakAttacksAndNoise)
{
    const int m = adjacent_foe(R_ORC, 30000);
    monster_list[m].sleep = 50;
    char name[MONSTER_NAME_SIZE];
    describe_monster_name(name, sizeof name, m, 0);
    player->blows = 3;
    // A hit wakes the monster, so its sleep is set again before each turn until a sneak attack is
    // logged.
    for (int t = 0; t < 20 && !logged_containing(std::string(name) + "に不意打ちをくらわせた！"); t++) {
        monster_list[m].sleep = 50;
        attack_monster_in_melee(monster_list[m].y, monster_list[m].x);
    }
    EXPECT_TRUE(logged_containing(std::string(name) + "に不意打ちをくらわせた！"));
    EXPECT_EQ(monster_list[m].sleep, 0);
    EXPECT_TRUE(monster_list[m].state & MONSTER_STATE_HIT_IN_MELEE);
    EXPECT_EQ(pending_noise % 100, 0);
    EXPECT_GE(pending_noise, 100) << "the first hit of a turn is heard";
    EXPECT_EQ(player->health_monster, m);

    player->timed_effects[TIMED_AFRAID] = 10;
    forget_messages();
    attack_monster_in_melee(monster_list[m].y, monster_list[m].x);
    EXPECT_TRUE(logged(std::string("恐くて") + name + "を攻撃できない！"));
}

TEST_F(Attacks, EvasiveMonstersDodgeHalfTheBlows)
{
    races[R_THIEF].flags[1] |= RF2_EVASIVE;
    const int m = adjacent_foe(R_THIEF, 30000);
    player->blows = 1;
    int dodged = 0;
    // With one blow a turn, and the log emptied before it, each turn counts as dodged at most
    // once.
    for (int t = 0; t < 1000; t++) {
        forget_messages();
        attack_monster_in_melee(monster_list[m].y, monster_list[m].x);
        dodged += logged_containing("は攻撃を回避した！");
    }
    EXPECT_NEAR(dodged / 1000.0, 0.5, 0.05);
}

TEST_F(Attacks, TheConfusingTouchIsSpentOnTheFirstHit)
{
    races[R_ORC].level = 0;
    const int m = adjacent_foe(R_ORC, 30000);
    player->confusing_touch = 1;
    // A miss leaves the touch in place, so the loop attacks until a hit spends it.
    for (int t = 0; t < 20 && player->confusing_touch; t++) attack_monster_in_melee(monster_list[m].y, monster_list[m].x);
    EXPECT_EQ(player->confusing_touch, 0);
    EXPECT_TRUE(logged("手の輝きがなくなった。"));
    EXPECT_GE(monster_list[m].confusion, 10);
}

TEST_F(Attacks, AMissileStopsAtTheFirstMonsterItDoesNotDodge)
{
    carry(INVENTORY_BOW, make_object(KIND_BOW));
    player->ammo_tval = TVAL_ARROW;
    player->ammo_multiplier = 2;
    player->shots = 2;
    carry(0, make_object(KIND_ARROW, 5));
    races[R_THIEF].flags[1] |= RF2_EVASIVE;
    // Both monsters stand on row 4, the thief in front, so an arrow flying east must pass the
    // thief to reach the orc.
    spawn(R_THIEF, 4, 9, 30000);
    const int far = spawn(R_ORC, 4, 11, 30000);
    int dodges = 0, far_hits = 0;
    for (int shot = 0; shot < 5; shot++) {
        forget_messages();
        player->command_direction = 6;
        player->energy_used = 0;
        fire_missile_from_slot(0);
        // Two shots a turn make each shot cost half of 100.
        EXPECT_EQ(player->energy_used, 50);
        dodges += logged_containing("が回避した！");
        far_hits += (monster_list[far].state & MONSTER_STATE_HIT_BY_MISSILE) != 0;
        // The mark is cleared after each shot, so that one hit is not counted again for later
        // arrows.
        monster_list[far].state &= ~MONSTER_STATE_HIT_BY_MISSILE;
    }
    EXPECT_EQ(inventory[0].kind, 0) << "five arrows shot";
    EXPECT_LE(far_hits, dodges) << "only an arrow the thief dodged can reach the orc";
}

TEST_F(Attacks, FiringNeedsALauncherAndACancelledAimCostsNothing)
{
    fire_missile_command();
    EXPECT_TRUE(logged("射撃用の武器を持っていない。"));
    carry(INVENTORY_BOW, make_object(KIND_BOW));
    player->ammo_tval = TVAL_ARROW;
    carry(0, make_object(KIND_ARROW, 3));
    player->command_direction = 0;
    // Direction 0 leaves the aim to be asked for, and ESC answers that question. The launcher, the
    // ammunition and the energy must all stay as they were.
    key('\x1b');
    fire_missile_from_slot(0);
    EXPECT_EQ(player->energy_used, 0);
    EXPECT_EQ(inventory[0].number, 3);
}

TEST_F(Attacks, ThrowsReachTenGridsAtMost)
{
    lay_out_room(5, 40);
    map_test::move_player_to(2, 2);
    object_instance pebble = make_object(KIND_ARROW);
    pebble.weight = 1;
    carry(0, pebble);
    player->command_direction = 6;
    throw_item_from_slot(0);
    EXPECT_EQ(player->energy_used, 100);
    int landed = -1;
    for (int o = 1; o < object_high_mark; o++) {
        if (object_list[o].kind == KIND_ARROW) landed = object_list[o].x;
    }
    ASSERT_GE(landed, 0);
    // The player throws from column 2: ten grids of flight, plus three for where the object comes
    // to rest.
    EXPECT_LE(landed - 2, 10 + 3) << "it lands near the end of a flight of ten";
}

TEST_F(Attacks, PerfectlyBalancedThrowingWeaponsHitHardAndNeverBreak)
{
    map_test::tables.kinds[KIND_DAGGER].flags[2] = TR3_THROWING;
    object_instance dagger = make_object(KIND_DAGGER);
    dagger.ident |= IDENT_PERFECT_BALANCE;
    // One die with one side makes the base damage exactly 1, so the least damage is 1 * 2 * 2 = 4.
    dagger.damage_dice = 1;
    dagger.damage_sides = 1;
    for (int t = 0; t < 20; t++) {
        // Both lists are emptied for each throw, so that the one object counted afterwards can
        // only be this dagger.
        clear_object_list();
        clear_monster_list();
        const int m = spawn(R_ORC, 4, 9, 30000);
        carry(0, dagger);
        player->command_direction = 6;
        throw_item_from_slot(0);
        if (!(monster_list[m].state & MONSTER_STATE_HIT_BY_MISSILE)) continue;
        // 1 doubled, a possible critical, doubled again: at least 4.
        EXPECT_LE(monster_list[m].hp, 30000 - 4);
        EXPECT_EQ(count_objects_on_level(), 1) << "never breaks";
    }
}

TEST_F(Attacks, ThrownPotionsWorkOnTheMonster)
{
    const int m = spawn(R_ORC, 4, 9, 30000);
    monster_list[m].learned_defences = DEFENCE_RES_FIRE;
    object_instance potion = make_object(KIND_POTION_CONFUSE);
    // One object serves for several potions: only its sval changes, and that picks the effect. The
    // return value tells whether there was an effect on the monster.
    potion.sval = 13;
    bool dead = false, fear = false;
    EXPECT_TRUE(apply_potion_to_monster(&potion, &dead, &fear, m));
    EXPECT_EQ(monster_list[m].learned_defences, 0u);
    EXPECT_TRUE(logged_containing("はあなたに関する知識をすべて失った！"));

    potion.sval = 15;
    EXPECT_TRUE(apply_potion_to_monster(&potion, &dead, &fear, m));
    EXPECT_LT(monster_list[m].hp, 30000);
    EXPECT_GE(monster_list[m].hp, 30000 - 100);

    potion.sval = 22;
    // The stun is cleared first, so that the 20 comes from this potion alone.
    monster_list[m].stun = 0;
    EXPECT_TRUE(apply_potion_to_monster(&potion, &dead, &fear, m));
    EXPECT_EQ(monster_list[m].stun, 20);

    potion.sval = 1;
    EXPECT_FALSE(apply_potion_to_monster(&potion, &dead, &fear, m)) << "no effect of its own";
    potion.sval = 15;
    // With 1 hit point left, the potion that did up to 100 damage above must now kill and report
    // it through dead.
    monster_list[m].hp = 1;
    EXPECT_TRUE(apply_potion_to_monster(&potion, &dead, &fear, m));
    EXPECT_TRUE(dead);
}

}  // namespace
