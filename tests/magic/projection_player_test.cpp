// Projections of monsters on the player: every damage type in one table (the damage
// after resistances and the side effects), the hints a blind player gets, the damage
// cap, armour against arrows, the life force held and the grids without the player.
#include "magic/projection_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "magic/projection.h"
#include "support/fight_world.h"

namespace {

using namespace fight_world;
using strings = std::vector<std::string>;

// Large enough to outlast the 1600 cap and a run of 200 arrows at one bonus, where at most 89 may
// land for 36 each, or 3204 in all.
constexpr int PLAYER_HP = 5000;
// Ninety divides evenly by three, so a resisted element costs exactly (90 + 2) / 3 = 30 and the
// table can name one figure instead of a range.
constexpr int D = 90;
constexpr int EXPERIENCE = 100000;

class ProjectionOnPlayer : public FightFixture {
protected:
    // Index of the orc that SetUp spawns. The arrow test swaps its race in place, so the same
    // index then stands for a stronger shooter.
    int source = 0;

    // The reset comes last so that each test starts with an empty message log, whatever the room
    // and the spawning wrote to it.
    void SetUp() override
    {
        FightFixture::SetUp();
        lay_out_room(21, 61);
        source = spawn(R_ORC, 10, 14, 30);
        reset_player();
    }

    // Also called between the cases of one test, so that nothing carries over from the case
    // before. It wipes the ability flags and timed effects, so a caller must set its own after
    // this call. The inventory and the rest counter are left alone.
    void reset_player()
    {
        map_test::move_player_to(10, 10);
        player->hp = player->max_hp = PLAYER_HP;
        player->experience = player->max_experience = EXPERIENCE;
        player->level = player->max_level = 1;
        for (std::int16_t &t : player->timed_effects) t = 0;
        for (std::uint8_t &a : player->ability_flags) a = 0;
        player->ac = player->to_a = 0;
        // Fifteen is the baseline that the time test compares with to see which statistics were
        // lowered.
        for (int s = 0; s < STAT_COUNT; s++) player->stat_current[s] = player->stat_maximum[s] = 15;
        forget_messages();
    }

    // The grid is fixed at the starting place and does not follow the player. After a type that
    // moves the player, such as gravity, reset_player() must run before the next hit can land.
    bool hit(int damage, int type) { return project_on_player(source, 10, 10, damage, type); }
};

// Each row is run on a freshly reset player and checked for both its loss and its complete set of
// side effects. Time is not in the table: its outcome varies, so it has a test of its own.
TEST_F(ProjectionOnPlayer, EveryDamageTypeInOneTable)
{
    // One bit for each side effect, so that a row can join several with OR, as ice does with CUT |
    // STUN.
    enum : unsigned { STUN = 1, CONFUSED = 2, CUT = 4, BLIND = 8, SLOW = 16, POISONED = 32, SEEING_THINGS = 64,
                      DRAINED = 128, MOVED = 256 };
    // Minus one cannot be an index into ability_flags, whereas zero could be, so it marks an
    // unused ability column.
    const int NO = -1;
    const struct {
        const char *name;
        int type;
        int ability1, ability2;
        // Both bounds are inclusive and are equal where the loss is exact. The wider ranges equal
        // 90 times 4, 5 or 6 divided by 7 to 12: for light, 360 / 12 = 30 and 360 / 7 = 51.
        int min_loss, max_loss;
        // The exact set expected: a bit left out asserts that the effect is absent.
        unsigned effects;
    } cases[] = {
        {"arrow", DAMAGE_ARROW, NO, NO, D, D, 0},
        {"magic missile", DAMAGE_MAGIC_MISSILE, NO, NO, D, D, 0},
        {"mana", DAMAGE_MANA, NO, NO, D, D, 0},
        {"meteor", DAMAGE_METEOR, NO, NO, D, D, 0},
        {"holy orb", DAMAGE_HOLY_ORB, NO, NO, D, D, 0},
        {"water", DAMAGE_WATER, NO, NO, D, D, STUN | CONFUSED},
        {"water on the steady", DAMAGE_WATER, ABILITY_RES_SOUND, ABILITY_RES_CONFU, D, D, 0},
        {"plasma", DAMAGE_PLASMA, NO, NO, D, D, STUN},
        {"ice", DAMAGE_ICE, NO, NO, D, D, CUT | STUN},
        {"ice on the shard-proof", DAMAGE_ICE, ABILITY_RES_SHARD, NO, D, D, STUN},
        {"ice on the cold-proof", DAMAGE_ICE, ABILITY_IM_COLD, NO, 0, 0, CUT | STUN},
        {"gravity", DAMAGE_GRAVITY, NO, NO, D, D, SLOW | STUN | MOVED},
        {"inertia", DAMAGE_INERTIA, NO, NO, D, D, SLOW},
        {"force", DAMAGE_FORCE, NO, NO, D, D, STUN},
        {"force on the sound-proof", DAMAGE_FORCE, ABILITY_RES_SOUND, NO, D, D, 0},
        {"acid", DAMAGE_ACID, NO, NO, D, D, 0},
        {"acid resisted", DAMAGE_ACID, ABILITY_RES_ACID, NO, 30, 30, 0},
        {"lightning", DAMAGE_LIGHTNING, NO, NO, D, D, 0},
        {"lightning immune", DAMAGE_LIGHTNING, ABILITY_IM_ELEC, NO, 0, 0, 0},
        {"fire", DAMAGE_FIRE, NO, NO, D, D, 0},
        {"fire resisted", DAMAGE_FIRE, ABILITY_RES_FIRE, NO, 30, 30, 0},
        {"cold", DAMAGE_COLD, NO, NO, D, D, 0},
        {"poison", DAMAGE_POISON, NO, NO, D, D, POISONED},
        {"poison resisted", DAMAGE_POISON, ABILITY_RES_POIS, NO, 30, 30, 0},
        {"poison immune", DAMAGE_POISON, ABILITY_IM_POIS, NO, 0, 0, 0},
        {"light", DAMAGE_LIGHT, NO, NO, D, D, BLIND},
        {"light resisted", DAMAGE_LIGHT, ABILITY_RES_LITE, NO, 30, 51, 0},
        {"light on the blind-proof", DAMAGE_LIGHT, ABILITY_RES_BLIND, NO, D, D, 0},
        {"darkness", DAMAGE_DARK, NO, NO, D, D, BLIND},
        {"darkness resisted", DAMAGE_DARK, ABILITY_RES_DARK, NO, 30, 51, 0},
        {"confusion", DAMAGE_CONFUSION, NO, NO, D, D, CONFUSED},
        {"confusion resisted", DAMAGE_CONFUSION, ABILITY_RES_CONFU, NO, 37, 64, 0},
        {"sound", DAMAGE_SOUND, NO, NO, D, D, STUN},
        {"sound resisted", DAMAGE_SOUND, ABILITY_RES_SOUND, NO, 37, 64, 0},
        {"shards", DAMAGE_SHARDS, NO, NO, D, D, CUT},
        {"shards resisted", DAMAGE_SHARDS, ABILITY_RES_SHARD, NO, 45, 77, 0},
        {"nexus resisted", DAMAGE_NEXUS, ABILITY_RES_NEXUS, NO, 45, 77, 0},
        {"nether", DAMAGE_NETHER, NO, NO, D, D, DRAINED},
        {"nether resisted", DAMAGE_NETHER, ABILITY_RES_NETHR, NO, 45, 77, 0},
        {"chaos", DAMAGE_CHAOS, NO, NO, D, D, CONFUSED | SEEING_THINGS | DRAINED},
        {"chaos resisted", DAMAGE_CHAOS, ABILITY_RES_CHAOS, NO, 45, 77, 0},
        {"chaos on the nether-proof", DAMAGE_CHAOS, ABILITY_RES_NETHR, NO, D, D, CONFUSED | SEEING_THINGS},
        {"disenchantment", DAMAGE_DISENCHANT, NO, NO, D, D, 0},
        {"disenchantment resisted", DAMAGE_DISENCHANT, ABILITY_RES_DISEN, NO, 45, 77, 0},
        {"spores", DAMAGE_SPORES, NO, NO, D, D, POISONED},
        {"spores on the poison-proof", DAMAGE_SPORES, ABILITY_RES_POIS, NO, D, D, 0},
        {"stone to mud", DAMAGE_STONE_TO_MUD, NO, NO, 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        reset_player();
        // Must follow the reset, which clears every ability flag.
        if (c.ability1 != NO) player->ability_flags[c.ability1] = 1;
        if (c.ability2 != NO) player->ability_flags[c.ability2] = 1;
        EXPECT_TRUE(hit(D, c.type));
        const int loss = PLAYER_HP - player->hp;
        EXPECT_GE(loss, c.min_loss);
        EXPECT_LE(loss, c.max_loss);
        const std::int16_t *t = player->timed_effects;
        // Comparing two truth values checks both directions at once, so an effect missing from the
        // row fails just as a promised one that does not come. Durations are not checked.
        EXPECT_EQ(t[TIMED_STUN] != 0, (c.effects & STUN) != 0);
        EXPECT_EQ(t[TIMED_CONFUSED] != 0, (c.effects & CONFUSED) != 0);
        EXPECT_EQ(t[TIMED_CUT] != 0, (c.effects & CUT) != 0);
        EXPECT_EQ(t[TIMED_BLIND] != 0, (c.effects & BLIND) != 0);
        EXPECT_EQ(t[TIMED_SLOW] != 0, (c.effects & SLOW) != 0);
        EXPECT_EQ(t[TIMED_POISONED] != 0, (c.effects & POISONED) != 0);
        EXPECT_EQ(t[TIMED_HALLUCINATING] != 0, (c.effects & SEEING_THINGS) != 0);
        EXPECT_EQ(player->experience < EXPERIENCE, (c.effects & DRAINED) != 0);
        EXPECT_EQ(player->grid_y != 10 || player->grid_x != 10, (c.effects & MOVED) != 0);
    }
}

TEST_F(ProjectionOnPlayer, OnlyAMonstersProjectionOnThePlayersGridHits)
{
    EXPECT_FALSE(project_on_player(-1, 10, 10, D, DAMAGE_FIRE));
    EXPECT_FALSE(project_on_player(source, 10, 11, D, DAMAGE_FIRE));
    // Coordinates far off the map have to be refused like any other wrong grid.
    EXPECT_FALSE(project_on_player(source, -1, 500, D, DAMAGE_FIRE));
    EXPECT_EQ(player->hp, PLAYER_HP);
    // Even a type that does nothing to the player counts as a hit, and stops a rest.
    player->rest_count = 20;
    EXPECT_TRUE(hit(D, DAMAGE_MAKE_DOOR));
    EXPECT_EQ(player->rest_count, 0);
}

// The cap is tested alone with mana, then together with a resistance to show the order of the two.
TEST_F(ProjectionOnPlayer, NoBlowOfMagicDoesMoreThanSixteenHundred)
{
    hit(3000, DAMAGE_MANA);
    EXPECT_EQ(PLAYER_HP - player->hp, 1600);
    // The cap comes before the resistance.
    reset_player();
    player->ability_flags[ABILITY_RES_FIRE] = 1;
    hit(3000, DAMAGE_FIRE);
    // Capping first gives 1602 / 3 = 534. Dividing first would give 3002 / 3 = 1000, which the cap
    // would not touch.
    EXPECT_EQ(PLAYER_HP - player->hp, (1600 + 2) / 3);
}

TEST_F(ProjectionOnPlayer, ABlindPlayerIsToldWhatHitThem)
{
    for (int type = 0; type < DAMAGE_TYPE_COUNT; type++) {
        const char *hint = damage_type_table[type].blind_hint;
        // Types without a hint have nothing to compare and are skipped.
        if (!hint) continue;
        SCOPED_TRACE(type);
        reset_player();
        player->timed_effects[TIMED_BLIND] = 100;
        hit(10, type);
        const strings said = messages();
        // Stops here when nothing was said, since the next line reads the first message.
        ASSERT_FALSE(said.empty());
        // Only the first message has to be the hint; side effects may add more after it.
        EXPECT_EQ(said[0], hint);
        if (type == DAMAGE_GRAVITY) {
            EXPECT_EQ(said[1], "周辺の重力がゆがんだ。");
        }
    }
    // Poison passes an immune player by without a word; a seeing player gets no hint.
    reset_player();
    player->timed_effects[TIMED_BLIND] = 100;
    player->ability_flags[ABILITY_IM_POIS] = 1;
    hit(10, DAMAGE_POISON);
    EXPECT_EQ(messages(), strings{});
    reset_player();
    hit(10, DAMAGE_MANA);
    EXPECT_EQ(messages(), strings{});
    // Light adds nothing to the blindness of the blind.
    reset_player();
    player->timed_effects[TIMED_BLIND] = 100;
    hit(10, DAMAGE_LIGHT);
    EXPECT_EQ(player->timed_effects[TIMED_BLIND], 100);
}

TEST_F(ProjectionOnPlayer, ArmourTurnsArrowsEvenlyAsItGrows)
{
    // Changing the race of the existing monster keeps its index, so hit() needs no change.
    monster_list[source].race = R_KING;   // level 30: draws up to 200
    // Armour of 1 with a bonus of 149, of 150 or of 400 counts as 150 every time.
    for (int bonus : {149, 150, 400}) {
        reset_player();
        player->ac = 1;
        player->to_a = static_cast<std::int16_t>(bonus);
        int hits = 0;
        for (int i = 0; i < 200; i++) {
            // The player is not healed between shots, so each loss is measured from the hit points
            // just before it.
            const int before = player->hp;
            hit(D, DAMAGE_ARROW);
            const int loss = before - player->hp;
            // An arrow either misses or loses 150/250 of its damage: 90 - 54 = 36.
            EXPECT_TRUE(loss == 0 || loss == D - D * 150 / 250) << loss;
            hits += loss > 0;
        }
        // A draw up to 200 beats 150 about one time in four, so some 50 of 200 should land; the
        // bounds leave wide room for chance.
        EXPECT_GT(hits, 20) << bonus;
        EXPECT_LT(hits, 90) << bonus;
    }
    // A worn shield turns some of them too.
    reset_player();
    // The reset left ac and to_a at zero and does not touch the inventory, so the shield stays
    // worn for the whole loop.
    inventory[INVENTORY_SHIELD].kind = KIND_MAIL;
    inventory[INVENTORY_SHIELD].ac = 25;
    int turned = 0;
    for (int i = 0; i < 100; i++) {
        // Without this, one turned arrow would be counted again for every later shot.
        forget_messages();
        hit(D, DAMAGE_ARROW);
        turned += logged("シールドにあたって跳ねた。");
    }
    EXPECT_GT(turned, 20);
    EXPECT_LT(turned, 80);
}

TEST_F(ProjectionOnPlayer, HoldLifeKeepsTheLifeForceThreeTimesInFour)
{
    int drained = 0;
    for (int i = 0; i < 80; i++) {
        reset_player();
        player->ability_flags[ABILITY_HOLD_LIFE] = 1;
        hit(10, DAMAGE_NETHER);
        if (player->experience < EXPERIENCE) {
            drained++;
            // With the life force held the loss is 100000 / 1000 * 2 + 200 = 400.
            EXPECT_EQ(player->experience, EXPERIENCE - (EXPERIENCE / 1000 * 2 + 200));
            EXPECT_TRUE(logged("生命力が少し体から抜け落ちた気がする！"));
        } else {
            EXPECT_TRUE(logged("自己の生命力をしっかり守った！"));
        }
    }
    // One try in four of 80 is about 20, and the bounds are loose enough for random rolls.
    EXPECT_GT(drained, 5);
    EXPECT_LT(drained, 40);
    reset_player();
    hit(10, DAMAGE_NETHER);
    // Unprotected, the percentage part is ten times larger: 100000 / 100 * 2 + 200 = 2200.
    EXPECT_EQ(player->experience, EXPERIENCE - (EXPERIENCE / 100 * 2 + 200));
    reset_player();
    hit(10, DAMAGE_CHAOS);
    // Chaos differs from nether in the fixed part only: 2000 + 5000 = 7000.
    EXPECT_EQ(player->experience, EXPERIENCE - (EXPERIENCE / 100 * 2 + 5000));
}

TEST_F(ProjectionOnPlayer, TimeTakesExperienceOrStatistics)
{
    int stat_losses = 0, drains = 0;
    for (int i = 0; i < 40; i++) {
        reset_player();
        hit(10, DAMAGE_TIME);
        int lowered = 0;
        for (int s = 0; s < STAT_COUNT; s++) {
            if (player->stat_current[s] != 15) {
                // A single loss takes a statistic from 15 to 11.
                EXPECT_EQ(player->stat_current[s], 11);
                lowered++;
            }
        }
        if (player->experience < EXPERIENCE) {
            drains++;
            // The two outcomes exclude each other: a drain leaves the statistics alone.
            EXPECT_EQ(lowered, 0);
        } else {
            // Without a drain, one statistic or all of them must fall; a hit that did neither
            // would fail here.
            EXPECT_TRUE(lowered == 1 || lowered == STAT_COUNT);
            stat_losses++;
        }
    }
    // Both outcomes have to turn up within the 40 tries, otherwise one branch above would go
    // unchecked.
    EXPECT_GT(drains, 0);
    EXPECT_GT(stat_losses, 0);
}

}  // namespace
