// Projections on monsters: every damage type in one table (resisted, immune, hurt more,
// its side effect and what is learnt), then the rules around it: the side effect's
// priority and the breaths that stop it, death, polymorph, healing, cloning, charms of
// uniques, monsters' own projections, mimics, the charisma bonus and the noise.
#include "magic/projection_monsters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "magic/projection.h"
#include "monsters/monster_list.h"
#include "support/fight_world.h"
#include "world/depth_allocation.h"

namespace {

using namespace fight_world;
using strings = std::vector<std::string>;

// The subject of the table: a plain grey wolf whose flags each case sets.
constexpr int SUBJECT = R_WOLF;
// Well above the largest loss in the table, 2 * 90 = 180, so no subject dies and the loss can be
// read from its remaining hit points.
constexpr int SUBJECT_HP = 1000;
// Divides evenly by the fixed fractions used in the table: 90 / 9 = 10 and 90 / 2 = 45.
constexpr int D = 90;
const std::string SUBJECT_NAME = "灰色狼";

// The one lasting change a case expects. NONE still means that the monster was affected or at
// least addressed; SKIPPED means that the projection passes it by, returning false with no message
// and without waking it.
enum side_effect { NONE, STUN, CONFUSION, SLOW, HASTE, FEAR, SLEEP, SENT_AWAY, ON_GUARD, SKIPPED };

// Fixture with a large room and the player at (10, 10). Most tests put the subject four columns to
// the east, at (10, 14), after make_subject has set the race it is spawned from.
class ProjectionOnMonsters : public FightFixture {
protected:
    void SetUp() override
    {
        FightFixture::SetUp();
        lay_out_room(21, 61);
        map_test::move_player_to(10, 10);
        // A charming player: no monster of the table ever makes its saving throw.
        player->stat_index[STAT_CHR] = 37;
    }

    // Rewrites the shared race entry in place, so monsters of this race that already stand on the
    // level change with it. A zero symbol means 'C' and a null name means "Grey wolf". The English
    // name is not what the messages show; they keep using SUBJECT_NAME.
    void make_subject(std::uint32_t rf1, std::uint32_t rf2, std::uint32_t rf3, std::uint32_t rf4, char symbol,
                      const char *english)
    {
        monster_entry &r = races[SUBJECT];
        r.flags[0] = rf1;
        r.flags[1] = rf2;
        r.flags[2] = rf3;
        r.flags[3] = rf4;
        r.symbol = static_cast<byte>(symbol ? symbol : 'C');
        r.name = add_name(english ? english : "Grey wolf");
        r.level = 1;
        // What was learnt in an earlier case would otherwise remain and break the exact comparison
        // of the learned words. Word 0 is not cleared.
        find_monster_memory(SUBJECT)->learned[1] = find_monster_memory(SUBJECT)->learned[2] =
            find_monster_memory(SUBJECT)->learned[3] = 0;
    }

    static bool said_starting(const std::string &start)
    {
        for (const std::string &m : messages()) {
            // rfind with position 0 can match only at the very start, which makes this a prefix
            // test.
            if (m.rfind(start, 0) == 0) return true;
        }
        return false;
    }
};

// Each row sets up a new subject, projects D points of one type on it and compares loss, note,
// side effect and memory. Rows for one type differ in flags, symbol or name, to show which trait
// decides the outcome.
TEST_F(ProjectionOnMonsters, EveryDamageTypeInOneTable)
{
    // Stands in the table for an empty flag word, despite its likeness to the breath flag names.
    const std::uint32_t BR = 0;   // no flag
    const struct {
        const char *name;
        int type;
        // These go into race flag words 1, 2 and 3. Word 0 is passed as 0 for all rows, so no
        // subject of the table is a unique.
        std::uint32_t rf2, rf3, rf4;
        // Some traits have no flag and are known by symbol and English name. An 'E' called "Water
        // spirit" is immune to water, while an 'E' called "Earth spirit" takes the full 90.
        char symbol;
        const char *english;
        // Equal bounds demand an exact loss. Different ones, such as 22 to 38 for many
        // resistances, allow for a loss that varies from one run to the next.
        int min_loss, max_loss;
        const char *note;   // the note told after the name, "しかし" first with but
        bool but;
        side_effect effect;
        // Index into the learned words: 2 for the traits of rf3 and 3 for the breaths of rf4. It
        // has no meaning when learn_flag is 0.
        int learn_word;
        // Zero means that the memory is not checked at all, not that nothing may be learnt.
        std::uint32_t learn_flag;
    } cases[] = {
        {"arrow", DAMAGE_ARROW, BR, BR, BR, 0, nullptr, D, D, nullptr, false, NONE, 0, 0},
        {"magic missile", DAMAGE_MAGIC_MISSILE, BR, BR, BR, 0, nullptr, D, D, nullptr, false, NONE, 0, 0},
        {"mana", DAMAGE_MANA, BR, BR, BR, 0, nullptr, D, D, nullptr, false, NONE, 0, 0},
        {"holy orb on the evil", DAMAGE_HOLY_ORB, BR, RF3_EVIL, BR, 0, nullptr, 2 * D, 2 * D, "はひどい痛手を受けた。",
         false, NONE, 2, RF3_EVIL},
        {"holy orb on the good", DAMAGE_HOLY_ORB, BR, BR, BR, 0, nullptr, D, D, nullptr, false, NONE, 0, 0},
        {"weak light on a light-hater", DAMAGE_WEAK_LIGHT, BR, RF3_HURT_LITE, BR, 0, nullptr, D, D,
         "は光に身をすくめた！", false, NONE, 2, RF3_HURT_LITE},
        {"weak light on others", DAMAGE_WEAK_LIGHT, BR, BR, BR, 0, nullptr, 0, 0, nullptr, false, NONE, 0, 0},
        {"water on a water spirit", DAMAGE_WATER, BR, BR, BR, 'E', "Water spirit", 0, 0, "は免疫を持っている。", true,
         NONE, 0, 0},
        {"water resisted", DAMAGE_WATER, BR, RF3_RES_WATER, BR, 0, nullptr, D / 9, D / 9, "には耐性がある。", true,
         NONE, 2, RF3_RES_WATER},
        {"water on an earth spirit", DAMAGE_WATER, BR, BR, BR, 'E', "Earth spirit", D, D, nullptr, false, NONE, 0, 0},
        {"plasma resisted", DAMAGE_PLASMA, BR, RF3_RES_PLAS, BR, 0, nullptr, 22, 38, "には耐性がある。", true, NONE,
         2, RF3_RES_PLAS},
        {"plasma breather", DAMAGE_PLASMA, BR, BR, RF4_BRTH_PLAS, 0, nullptr, 22, 38, "には耐性がある。", true, NONE,
         3, RF4_BRTH_PLAS},
        {"plasma vortex", DAMAGE_PLASMA, BR, BR, BR, 'v', "Plasma vortex", 22, 38, "には耐性がある。", true, NONE, 0, 0},
        {"meteor", DAMAGE_METEOR, BR, BR, BR, 0, nullptr, D, D, nullptr, false, NONE, 0, 0},
        {"ice immune", DAMAGE_ICE, BR, RF3_IM_COLD, BR, 0, nullptr, D / 9, D / 9, "にはかなり耐性がある！", true, NONE,
         2, RF3_IM_COLD},
        {"ice stuns", DAMAGE_ICE, BR, BR, BR, 0, nullptr, D, D, "はもうろうとした。", false, STUN, 0, 0},
        {"gravity breather", DAMAGE_GRAVITY, BR, BR, RF4_BRTH_GRAV, 0, nullptr, 22, 38, "には耐性がある。", true, NONE,
         3, RF4_BRTH_GRAV},
        {"gravity throws", DAMAGE_GRAVITY, BR, BR, BR, 0, nullptr, D, D, "が消え去った！", false, SENT_AWAY, 0, 0},
        {"inertia breather", DAMAGE_INERTIA, BR, BR, RF4_BRTH_INER, 0, nullptr, 22, 38, "には耐性がある。", true, NONE,
         3, RF4_BRTH_INER},
        {"inertia slows", DAMAGE_INERTIA, BR, BR, BR, 0, nullptr, D, D, nullptr, false, SLOW, 0, 0},
        {"force breather", DAMAGE_FORCE, BR, BR, RF4_BRTH_FORCE, 0, nullptr, 22, 38, "には耐性がある。", true, NONE, 3,
         RF4_BRTH_FORCE},
        {"time breather", DAMAGE_TIME, BR, BR, RF4_BRTH_TIME, 0, nullptr, 22, 38, "には耐性がある。", true, NONE, 3,
         RF4_BRTH_TIME},
        {"time", DAMAGE_TIME, BR, BR, BR, 0, nullptr, D, D, nullptr, false, NONE, 0, 0},
        {"acid immune", DAMAGE_ACID, BR, RF3_IM_ACID, BR, 0, nullptr, D / 9, D / 9, "にはかなり耐性がある！", true,
         NONE, 2, RF3_IM_ACID},
        {"acid", DAMAGE_ACID, BR, RF3_IM_FIRE, BR, 0, nullptr, D, D, nullptr, false, NONE, 0, 0},
        {"lightning immune", DAMAGE_LIGHTNING, BR, RF3_IM_ELEC, BR, 0, nullptr, D / 9, D / 9,
         "にはかなり耐性がある！", true, NONE, 2, RF3_IM_ELEC},
        {"fire immune", DAMAGE_FIRE, BR, RF3_IM_FIRE, BR, 0, nullptr, D / 9, D / 9, "にはかなり耐性がある！", true,
         NONE, 2, RF3_IM_FIRE},
        {"cold immune", DAMAGE_COLD, BR, RF3_IM_COLD, BR, 0, nullptr, D / 9, D / 9, "にはかなり耐性がある！", true,
         NONE, 2, RF3_IM_COLD},
        {"poison immune", DAMAGE_POISON, BR, RF3_IM_POIS, BR, 0, nullptr, D / 9, D / 9, "にはかなり耐性がある！", true,
         NONE, 2, RF3_IM_POIS},
        {"poison", DAMAGE_POISON, BR, BR, BR, 0, nullptr, D, D, nullptr, false, NONE, 0, 0},
        {"light breather", DAMAGE_LIGHT, BR, RF3_HURT_LITE, RF4_BRTH_LITE, 0, nullptr, 15, 25, "には耐性がある。",
         true, NONE, 0, 0},
        {"light on a light-hater", DAMAGE_LIGHT, BR, RF3_HURT_LITE, BR, 0, nullptr, 2 * D, 2 * D,
         "は光に身をすくめた！", false, NONE, 2, RF3_HURT_LITE},
        {"darkness breather", DAMAGE_DARK, BR, BR, RF4_BRTH_DARK, 0, nullptr, 15, 25, "には耐性がある。", true, NONE,
         0, 0},
        {"confusion breather", DAMAGE_CONFUSION, BR, BR, RF4_BRTH_CONFU, 0, nullptr, 15, 25, "には耐性がある。", true,
         NONE, 3, RF4_BRTH_CONFU},
        {"confusion on the unconfusable", DAMAGE_CONFUSION, BR, RF3_NO_CONF, BR, 0, nullptr, D / 2, D / 2,
         "はいくらか耐性を示した。", false, NONE, 2, RF3_NO_CONF},
        {"confusion", DAMAGE_CONFUSION, BR, BR, BR, 0, nullptr, D, D, "は混乱したようだ。", false, CONFUSION, 0, 0},
        {"sound breather", DAMAGE_SOUND, BR, BR, RF4_BRTH_SOUND, 0, nullptr, 15, 25, "には耐性がある。", true, NONE, 3,
         RF4_BRTH_SOUND},
        {"sound stuns", DAMAGE_SOUND, BR, BR, BR, 0, nullptr, D, D, "はもうろうとした。", false, STUN, 0, 0},
        {"sound on the unstunnable", DAMAGE_SOUND, BR, RF3_NO_STUN, BR, 0, nullptr, D, D, "には効果がなかった！", true,
         NONE, 2, RF3_NO_STUN},
        {"shards breather", DAMAGE_SHARDS, BR, BR, RF4_BRTH_SHARD, 0, nullptr, 22, 38, "には耐性がある。", true, NONE,
         3, RF4_BRTH_SHARD},
        {"nexus resisted", DAMAGE_NEXUS, BR, RF3_RES_NEXUS, BR, 0, nullptr, 22, 38, "には耐性がある。", true, NONE, 2,
         RF3_RES_NEXUS},
        {"nexus hound", DAMAGE_NEXUS, BR, BR, BR, 'Z', "Nexus hound", 22, 38, "には耐性がある。", true, NONE, 0, 0},
        {"nether on the undead", DAMAGE_NETHER, BR, RF3_UNDEAD, BR, 0, nullptr, 0, 0, "は免疫を持っている。", true,
         NONE, 2, RF3_UNDEAD},
        {"nether resisted", DAMAGE_NETHER, BR, RF3_RES_NETHR | RF3_EVIL, BR, 0, nullptr, 22, 38, "には耐性がある。",
         true, NONE, 2, RF3_RES_NETHR},
        {"nether breather", DAMAGE_NETHER, BR, BR, RF4_BRTH_NETHR, 0, nullptr, 22, 38, "には耐性がある。", true, NONE,
         3, RF4_BRTH_NETHR},
        {"nether on the evil", DAMAGE_NETHER, BR, RF3_EVIL, BR, 0, nullptr, D / 2, D / 2, "はいくらか耐性を示した。",
         false, NONE, 2, RF3_EVIL},
        {"chaos resisted", DAMAGE_CHAOS, BR, RF3_RES_CHAOS, BR, 0, nullptr, 22, 38, "には耐性がある。", true, NONE, 2,
         RF3_RES_CHAOS},
        {"chaos breather", DAMAGE_CHAOS, BR, BR, RF4_BRTH_CHAOS, 0, nullptr, 22, 38, "には耐性がある。", true, NONE, 3,
         RF4_BRTH_CHAOS},
        {"disenchantment resisted", DAMAGE_DISENCHANT, BR, RF3_RES_DISEN, BR, 0, nullptr, 22, 38, "には耐性がある。",
         true, NONE, 2, RF3_RES_DISEN},
        {"disenchanter eye", DAMAGE_DISENCHANT, BR, BR, BR, 'e', "Disenchanter eye", 22, 38, "には耐性がある。", true,
         NONE, 0, 0},
        {"stone to mud on a rock-eater", DAMAGE_STONE_TO_MUD, BR, RF3_HURT_ROCK, BR, 0, nullptr, D, D,
         "の皮膚がただれた！", false, NONE, 2, RF3_HURT_ROCK},
        {"stone to mud on flesh", DAMAGE_STONE_TO_MUD, BR, BR, BR, 0, nullptr, 0, 0, nullptr, false, NONE, 0, 0},
        {"undead sent away", DAMAGE_SEND_UNDEAD_AWAY, BR, RF3_UNDEAD, BR, 0, nullptr, 0, 0, "が消え去った！", false,
         SENT_AWAY, 2, RF3_UNDEAD},
        {"the living stay", DAMAGE_SEND_UNDEAD_AWAY, BR, BR, BR, 0, nullptr, 0, 0, nullptr, false, SKIPPED, 0, 0},
        {"evil sent away", DAMAGE_SEND_EVIL_AWAY, BR, RF3_EVIL, BR, 0, nullptr, 0, 0, "が消え去った！", false,
         SENT_AWAY, 2, RF3_EVIL},
        {"the good stay", DAMAGE_SEND_EVIL_AWAY, BR, BR, BR, 0, nullptr, 0, 0, nullptr, false, SKIPPED, 0, 0},
        {"anyone sent away", DAMAGE_SEND_AWAY, BR, BR, BR, 0, nullptr, 0, 0, "が消え去った！", false, SENT_AWAY, 0, 0},
        {"undead scared", DAMAGE_SCARE_UNDEAD, BR, RF3_UNDEAD, BR, 0, nullptr, 0, 0, nullptr, false, FEAR, 2,
         RF3_UNDEAD},
        {"the living not scared", DAMAGE_SCARE_UNDEAD, BR, BR, BR, 0, nullptr, 0, 0, nullptr, false, SKIPPED, 0, 0},
        {"evil scared", DAMAGE_SCARE_EVIL, BR, RF3_EVIL, BR, 0, nullptr, 0, 0, nullptr, false, FEAR, 2, RF3_EVIL},
        {"anyone scared", DAMAGE_SCARE, BR, BR, BR, 0, nullptr, 0, 0, nullptr, false, FEAR, 0, 0},
        {"the fearless", DAMAGE_SCARE, BR, RF3_NO_FEAR, BR, 0, nullptr, 0, 0, "には効果がなかった！", true, NONE, 2,
         RF3_NO_FEAR},
        {"undead smitten", DAMAGE_SMITE_UNDEAD, BR, RF3_UNDEAD, BR, 0, nullptr, D, D, "は身震いした。", false, NONE, 2,
         RF3_UNDEAD},
        {"the living not smitten", DAMAGE_SMITE_UNDEAD, BR, BR, BR, 0, nullptr, 0, 0, nullptr, false, SKIPPED, 0, 0},
        {"evil smitten", DAMAGE_SMITE_EVIL, BR, RF3_EVIL, BR, 0, nullptr, D, D, "は身震いした。", false, NONE, 2,
         RF3_EVIL},
        {"the good not smitten", DAMAGE_SMITE_EVIL, BR, BR, BR, 0, nullptr, 0, 0, nullptr, false, SKIPPED, 0, 0},
        {"anyone smitten", DAMAGE_SMITE, BR, BR, BR, 0, nullptr, D, D, "は身震いした。", false, NONE, 0, 0},
        {"alerted to theft", DAMAGE_ALERT_THEFT, BR, BR, BR, 0, nullptr, D, D, nullptr, false, ON_GUARD, 0, 0},
        {"the stupid are not alerted", DAMAGE_ALERT_THEFT, RF2_STUPID, BR, BR, 0, nullptr, 0, 0, nullptr, false,
         SKIPPED, 0, 0},
        {"hasted", DAMAGE_HASTE, BR, BR, BR, 0, nullptr, 0, 0, nullptr, false, HASTE, 0, 0},
        {"slowed", DAMAGE_SLOW, BR, BR, BR, 0, nullptr, 0, 0, nullptr, false, SLOW, 0, 0},
        {"not slowed", DAMAGE_SLOW, BR, RF3_NO_SLOW, BR, 0, nullptr, 0, 0, "には効果がなかった！", true, NONE, 2,
         RF3_NO_SLOW},
        {"confused by a charm", DAMAGE_CONFUSE, BR, BR, BR, 0, nullptr, 0, 0, "は混乱したようだ。", false, CONFUSION, 0,
         0},
        {"not confused by a charm", DAMAGE_CONFUSE, BR, RF3_NO_CONF, BR, 0, nullptr, 0, 0, "には効果がなかった！", true,
         NONE, 2, RF3_NO_CONF},
        {"put to sleep", DAMAGE_SLEEP, BR, BR, BR, 0, nullptr, 0, 0, "は眠り込んでしまった！", false, SLEEP, 0, 0},
        {"sleepless", DAMAGE_SLEEP, BR, RF3_NO_SLEEP, BR, 0, nullptr, 0, 0, "には効果がなかった！", true, NONE, 2,
         RF3_NO_SLEEP},
        {"life drained", DAMAGE_DRAIN_LIFE, BR, BR, BR, 0, nullptr, D, D, nullptr, false, NONE, 0, 0},
        {"no life in the undead", DAMAGE_DRAIN_LIFE, BR, RF3_UNDEAD, BR, 0, nullptr, 0, 0, "には効果がなかった！",
         true, NONE, 2, RF3_UNDEAD},
        {"no life in a golem", DAMAGE_DRAIN_LIFE, BR, BR, BR, 'g', nullptr, 0, 0, "には効果がなかった！", true, NONE, 0,
         0},
        {"spores pass monsters by", DAMAGE_SPORES, BR, BR, BR, 0, nullptr, 0, 0, nullptr, false, SKIPPED, 0, 0},
        {"doors are not monsters", DAMAGE_DESTROY_DOORS, BR, BR, BR, 0, nullptr, 0, 0, nullptr, false, SKIPPED, 0, 0},
        {"an unknown type", 99, BR, BR, BR, 0, nullptr, 0, 0, nullptr, false, SKIPPED, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        make_subject(0, c.rf2, c.rf3, c.rf4, c.symbol, c.english);
        forget_messages();
        // A new monster for each row, so stuns, timers and losses cannot carry over from the row
        // before.
        const int m = spawn(SUBJECT, 10, 14, SUBJECT_HP);
        monster_instance &monster = monster_list[m];
        // A sleeper shows that it was passed by: had the projection touched it, the sleep of 50
        // could have changed.
        if (c.effect == SKIPPED) monster.sleep = 50;

        // A source of -1 is the player. The return value is tested for skipped rows only.
        const bool noticed = project_on_monster(-1, 10, 14, D, c.type, 0);
        const strings said = messages();
        if (c.effect == SKIPPED) {
            EXPECT_FALSE(noticed);
            EXPECT_EQ(monster.sleep, 50);
            EXPECT_EQ(monster.state, 0u);
            EXPECT_EQ(said, strings{});
            // Needed before continue as well, or the subject would still occupy (10, 14) when the
            // next row spawns there.
            remove_monster_by_index(m);
            continue;
        }
        // The reference is still good here, because no row takes enough hit points to free the
        // monster's entry.
        const int loss = SUBJECT_HP - monster.hp;
        EXPECT_GE(loss, c.min_loss);
        EXPECT_LE(loss, c.max_loss);
        if (c.note) {
            // Builds the whole message, for example "しかし灰色狼には耐性がある。" for a resisted hit with but
            // set.
            EXPECT_TRUE(logged((c.but ? "しかし" : "") + SUBJECT_NAME + c.note)) << testing::PrintToString(said);
        } else {
            // Other messages may still appear after a hit without a note, so just the opening word
            // of a resisted or failed one is ruled out.
            EXPECT_FALSE(said_starting("しかし"));
        }
        // Comparing two truths checks both directions: the expected effect must be there and the
        // other effects in this list must not.
        EXPECT_EQ(monster.stun != 0, c.effect == STUN);
        EXPECT_EQ(monster.confusion != 0, c.effect == CONFUSION);
        EXPECT_EQ(monster.slow_timer != 0, c.effect == SLOW);
        EXPECT_EQ(monster.haste_timer != 0, c.effect == HASTE);
        EXPECT_EQ(monster.fear != 0, c.effect == FEAR);
        // A sleep charm sets exactly 500, so any other value counts as not having been put to
        // sleep.
        EXPECT_EQ(monster.sleep == 500, c.effect == SLEEP);
        // Being sent away is seen as a change of position; the monster keeps its index and can
        // still be removed by it below.
        EXPECT_EQ(monster.y != 10 || monster.x != 14, c.effect == SENT_AWAY);
        EXPECT_EQ((monster.state & MONSTER_STATE_ON_GUARD) != 0, c.effect == ON_GUARD);
        // Holds for all rows that were not skipped, including those with no loss, such as an
        // immunity or a charm.
        EXPECT_TRUE(monster.state & MONSTER_STATE_HIT_BY_MISSILE);
        if (c.learn_flag) {
            // Equality also rules out further flags in the word. The subject that resists nether
            // is evil too, yet only the resistance is learnt, as that is what decided the result.
            EXPECT_EQ(find_monster_memory(SUBJECT)->learned[c.learn_word], c.learn_flag);
        }
        remove_monster_by_index(m);
    }
}

TEST_F(ProjectionOnMonsters, BreathersShrugOffTheStunsAndConfusionOfTheirOwnElement)
{
    // The same ice stuns a plain wolf in the table. These breathers keep their wits but get no
    // relief from the damage: 1000 - 90 = 910 hit points remain.
    for (std::uint32_t breath : {RF4_BRTH_SOUND, RF4_BRTH_FORCE}) {
        make_subject(0, 0, 0, breath, 0, nullptr);
        const int m = spawn(SUBJECT, 10, 14, SUBJECT_HP);
        project_on_monster(-1, 10, 14, D, DAMAGE_ICE, 0);
        EXPECT_EQ(monster_list[m].stun, 0);
        EXPECT_EQ(monster_list[m].hp, SUBJECT_HP - D);
        remove_monster_by_index(m);
    }
    // Here the charm is used instead of the damaging confusion, so nothing but the confusion timer
    // needs checking.
    for (std::uint32_t breath : {RF4_BRTH_CONFU, RF4_BRTH_CHAOS}) {
        make_subject(0, 0, 0, breath, 0, nullptr);
        const int m = spawn(SUBJECT, 10, 14, SUBJECT_HP);
        project_on_monster(-1, 10, 14, D, DAMAGE_CONFUSE, 0);
        EXPECT_EQ(monster_list[m].confusion, 0);
        remove_monster_by_index(m);
    }
}

TEST_F(ProjectionOnMonsters, StunAndConfusionGrowOnAndStopAtTheirLimits)
{
    make_subject(0, 0, 0, 0, 0, nullptr);
    // Enough hit points to outlast five blows of 300, which take 1500 at most; a dead subject
    // would show no stun.
    const int m = spawn(SUBJECT, 10, 14, 30000);
    // Starts 10 below the limit, so the repeated blows must run into 200 and stay there.
    monster_list[m].stun = 190;
    for (int i = 0; i < 5; i++) project_on_monster(-1, 10, 14, 300, DAMAGE_SOUND, 0);
    EXPECT_EQ(monster_list[m].stun, 200);
    EXPECT_TRUE(logged_containing(SUBJECT_NAME + "はひどくもうろうとした。"));
    // Already confused before the charm lands, which is what selects the wording for growing
    // confusion instead of that for a first one.
    monster_list[m].confusion = 10;
    project_on_monster(-1, 10, 14, 20, DAMAGE_CONFUSE, 0);
    EXPECT_GT(monster_list[m].confusion, 10);
    EXPECT_TRUE(logged(SUBJECT_NAME + "はさらに混乱したようだ。"));
}

TEST_F(ProjectionOnMonsters, ADyingMonsterTakesNoSideEffectAndItsDeathIsTold)
{
    make_subject(0, 0, 0, 0, 0, nullptr);
    // 20 hit points against 50 damage, so the blow kills although sound would stun a survivor.
    const int m = spawn(SUBJECT, 10, 14, 20);
    player->experience = 0;
    EXPECT_TRUE(project_on_monster(-1, 10, 14, 50, DAMAGE_SOUND, 0));
    // Race 0 marks an entry that is no longer in use, and that is how these tests recognise a dead
    // monster.
    EXPECT_EQ(monster_list[m].race, 0);
    EXPECT_TRUE(logged(SUBJECT_NAME + "は死んだ。"));
    EXPECT_GT(player->experience, 0);

    // The undead are destroyed rather than killed, and shrivel in the light.
    make_subject(0, 0, RF3_UNDEAD | RF3_HURT_LITE, 0, 0, nullptr);
    // One undead subject for each of three types: smiting and light have death notes of their own,
    // while mana shows the general wording. Each death empties the grid for the next spawn.
    spawn(SUBJECT, 10, 14, 20);
    project_on_monster(-1, 10, 14, 50, DAMAGE_SMITE, 0);
    EXPECT_TRUE(logged(SUBJECT_NAME + "はドロドロに溶けた！"));
    spawn(SUBJECT, 10, 14, 20);
    project_on_monster(-1, 10, 14, 50, DAMAGE_MANA, 0);
    EXPECT_TRUE(logged(SUBJECT_NAME + "が倒された。"));
    spawn(SUBJECT, 10, 14, 20);
    project_on_monster(-1, 10, 14, 50, DAMAGE_LIGHT, 0);
    EXPECT_TRUE(logged(SUBJECT_NAME + "は光を受けてしぼんでしまった！"));
}

TEST_F(ProjectionOnMonsters, UnseenDeathsAreCountedNotTold)
{
    make_subject(0, 0, 0, 0, 0, nullptr);
    const int m = spawn(SUBJECT, 10, 14, 20);
    // Hidden by hand, although the monster stands in the same place where the other tests see it.
    monster_list[m].visible = 0;
    // The counters are global and would otherwise still hold the hits of earlier projections.
    projection_counters = projection_counters_record{};
    project_on_monster(-1, 10, 14, 50, DAMAGE_MANA, 0);
    // The hit is counted as usual and the death is added to its own counter, in place of a
    // message.
    EXPECT_EQ(projection_counters.unseen_deaths, 1);
    EXPECT_EQ(projection_counters.monsters_hit, 1);
    EXPECT_FALSE(logged_containing("死んだ"));
}

TEST_F(ProjectionOnMonsters, PolymorphChangesTheRaceOrSaysItFailed)
{
    make_subject(0, 0, 0, 0, 0, nullptr);
    // The rat gets the subject's level and symbol, and the two rows give both races equal weight,
    // so the rat is a fitting choice for the new form.
    races[R_RAT].level = 1;
    races[R_RAT].symbol = 'C';
    std::vector<allocation_entry> rows = {{static_cast<std::uint16_t>(SUBJECT), 1, 100, 100, 0},
                                          {static_cast<std::uint16_t>(R_RAT), 1, 100, 100, 0}};
    // The global points straight into a local vector. The vector must not grow while it is in use,
    // and the pointer has to be cleared before the test returns.
    race_allocation_table = rows.data();
    race_allocation_count = 2;
    const int m = spawn(SUBJECT, 10, 14, 30);
    // The power of 50 exceeds the 30 hit points, yet the subject is changed and not killed: for
    // this type the number is not taken as damage.
    EXPECT_TRUE(project_on_monster(-1, 10, 14, 50, DAMAGE_POLYMORPH, 0));
    EXPECT_EQ(monster_list[m].race, 0);
    // The changed monster is a new one under another index: the old entry is empty, so the
    // newcomer has to be looked up on the map.
    const int n = level_map.monster_index[10][14];
    ASSERT_GT(n, 0);
    EXPECT_EQ(monster_list[n].race, R_RAT);
    EXPECT_TRUE(logged("しかし" + SUBJECT_NAME + "が変身した！"));

    // With nothing else to become, it stays itself.
    forget_messages();
    // Taking the last row off does not move the others, so the table pointer stays good; the count
    // must be lowered with it.
    rows.pop_back();
    race_allocation_count = 1;
    // The rat still stands on (10, 14) and must go before the next subject can be placed there.
    remove_monster_by_index(n);
    const int again = spawn(SUBJECT, 10, 14, 30);
    project_on_monster(-1, 10, 14, 50, DAMAGE_POLYMORPH, 0);
    EXPECT_EQ(monster_list[again].race, SUBJECT);
    EXPECT_TRUE(logged("しかし" + SUBJECT_NAME + "には効果がなかった！"));

    // A unique never changes.
    forget_messages();
    // Set on the race entry, so the wolf already standing there becomes a unique without a new
    // spawn.
    races[SUBJECT].flags[0] = RF1_UNIQUE;
    EXPECT_FALSE(project_on_monster(-1, 10, 14, 50, DAMAGE_POLYMORPH, 0));
    EXPECT_EQ(monster_list[again].race, SUBJECT);
    // The rows die with this function. Left in place, the pointer would dangle for whatever test
    // next picks a race.
    race_allocation_table = nullptr;
    race_allocation_count = 0;
}

TEST_F(ProjectionOnMonsters, HealingAndCloning)
{
    make_subject(0, 0, 0, 0, 0, nullptr);
    const int m = spawn(SUBJECT, 10, 14, 100);
    monster_instance &monster = monster_list[m];
    // Wounded and asleep, so that one healing shows both results: 40 + 50 = 90 hit points, and an
    // awakened monster.
    monster.hp = 40;
    monster.sleep = 30;
    EXPECT_TRUE(project_on_monster(-1, 10, 14, 50, DAMAGE_HEAL, 0));
    EXPECT_EQ(monster.hp, 90);
    EXPECT_EQ(monster.sleep, 0);
    EXPECT_TRUE(logged(SUBJECT_NAME + "は体力を回復したようだ。"));
    // 90 + 50 would be 140; healing stops at the 100 hit points the monster was spawned with.
    project_on_monster(-1, 10, 14, 50, DAMAGE_HEAL, 0);
    EXPECT_EQ(monster.hp, 100);
    forget_messages();
    // With nothing left to heal, the call returns false and the failure is the only message.
    EXPECT_FALSE(project_on_monster(-1, 10, 14, 50, DAMAGE_HEAL, 0));
    EXPECT_EQ(messages(), strings{"しかし" + SUBJECT_NAME + "には効果がなかった！"});

    monster.hp = 10;
    const int before = monster_live_count;
    // Cloning has a power of 0 here, so the full recovery from 10 to 100 does not depend on the
    // damage number. The haste and the extra monster come from the same call.
    project_on_monster(-1, 10, 14, 0, DAMAGE_CLONE, 0);
    EXPECT_EQ(monster.hp, 100);
    EXPECT_GE(monster.haste_timer, 25);
    EXPECT_EQ(monster_live_count, before + 1);
    EXPECT_TRUE(logged(SUBJECT_NAME + "が殖えた！"));
}

TEST_F(ProjectionOnMonsters, UniquesEscapeCharmsHalfTheTime)
{
    make_subject(RF1_UNIQUE, 0, 0, 0, 0, nullptr);
    int slept = 0;
    // If half the charms fail, about 30 of 60 sleep. The limits lie 20 away on either side, so
    // chance will hardly ever break the test, while a charm that always or never works will.
    for (int i = 0; i < 60; i++) {
        const int m = spawn(SUBJECT, 10, 14, 100);
        project_on_monster(-1, 10, 14, 100, DAMAGE_SLEEP, 0);
        if (monster_list[m].sleep == 500) slept++;
        // Each try needs a subject that is awake and an empty grid.
        remove_monster_by_index(m);
    }
    EXPECT_GT(slept, 10);
    EXPECT_LT(slept, 50);
}

TEST_F(ProjectionOnMonsters, MonstersCannotKillUniquesOrHurtQuestRooms)
{
    make_subject(RF1_UNIQUE, 0, 0, 0, 0, nullptr);
    const int source = spawn(R_ORC, 10, 16, 30);
    const int unique = spawn(SUBJECT, 10, 14, 40);
    project_on_monster(source, 10, 14, 500, DAMAGE_FIRE, 0);
    EXPECT_EQ(monster_list[unique].race, SUBJECT);
    // The blow of 500 is far more than 40, but against a unique it stops at 0 and the monster
    // lives on; the player's projections have no such limit in these tests.
    EXPECT_EQ(monster_list[unique].hp, 0);

    // Clears the unique flag for the whole race, so what follows tests the quest room mark and not
    // the protection of uniques.
    make_subject(0, 0, 0, 0, 0, nullptr);
    const int guard = spawn(SUBJECT, 12, 14, 40);
    // The mark belongs to this one monster, not to its race. It keeps all 40 hit points, whereas
    // the unique above was brought down to 0.
    monster_list[guard].state |= MONSTER_STATE_QUEST_ROOM;
    project_on_monster(source, 12, 14, 500, DAMAGE_FIRE, 0);
    EXPECT_EQ(monster_list[guard].hp, 40);

    // The source is never hit by its own projection; another monster dies to it.
    EXPECT_FALSE(project_on_monster(source, 10, 16, 500, DAMAGE_FIRE, 0));
    // Neither unique nor marked, this one shows that the two exceptions above are what saved the
    // others from the same fire.
    const int victim = spawn(SUBJECT, 14, 14, 40);
    project_on_monster(source, 14, 14, 500, DAMAGE_FIRE, 0);
    EXPECT_EQ(monster_list[victim].race, 0);
    EXPECT_TRUE(logged(SUBJECT_NAME + "は死んだ。"));
}

TEST_F(ProjectionOnMonsters, AMimicIsUnmaskedWhenItsNoteIsTold)
{
    // Hurt by light, so that the projection surely has a note to tell; telling it is what gives
    // the mimic away.
    make_subject(0, 0, RF3_HURT_LITE, 0, '!', nullptr);
    const int m = spawn(SUBJECT, 10, 14, 100);
    monster_list[m].mimic_kind = KIND_POTION_CONFUSE;
    // Set by hand to show that unmasking clears the detected state along with the borrowed object
    // kind.
    monster_list[m].state |= MONSTER_STATE_DETECTED;
    project_on_monster(-1, 10, 14, 10, DAMAGE_LIGHT, 0);
    EXPECT_EQ(monster_list[m].mimic_kind, 0);
    EXPECT_FALSE(monster_list[m].state & MONSTER_STATE_DETECTED);
    const strings said = messages();
    ASSERT_GE(said.size(), 2u);
    // The discovery is told before the note about the light, so the player learns what it is
    // before reading how it suffers.
    EXPECT_EQ(said[0], "ミミックだ！");
}

TEST_F(ProjectionOnMonsters, NothingHappensInsideWallsOrOnEmptyGrids)
{
    make_subject(0, 0, 0, 0, 0, nullptr);
    EXPECT_FALSE(project_on_monster(-1, 10, 14, 50, DAMAGE_FIRE, 0));
    // (0, 0) is inside the level and (-3, 400) is not. The second must be turned away before the
    // coordinates are used to index the map.
    EXPECT_FALSE(project_on_monster(-1, 0, 0, 50, DAMAGE_FIRE, 0));
    EXPECT_FALSE(project_on_monster(-1, -3, 400, 50, DAMAGE_FIRE, 0));
    const int m = spawn(SUBJECT, 10, 14, 100);
    // The wall is put around a living monster, so the refusal comes from the grid itself and not
    // from a missing target.
    set_grid_feature(10, 14, FEAT_GRANITE);
    EXPECT_FALSE(project_on_monster(-1, 10, 14, 50, DAMAGE_FIRE, 0));
    EXPECT_EQ(monster_list[m].hp, 100);
}

TEST_F(ProjectionOnMonsters, CharismaCountsOnlyAgainstMinds)
{
    make_subject(0, 0, 0, 0, 0, nullptr);
    spawn(SUBJECT, 10, 14, 100);
    player->stat_index[STAT_CHR] = 30;
    // The bonus depends on the target as well as on charisma: 8 against a wolf, and 0 once the
    // same wolf has an empty mind.
    EXPECT_EQ(get_charisma_power_bonus(10, 14), 8);
    races[SUBJECT].flags[1] = RF2_EMPTY_MIND;
    EXPECT_EQ(get_charisma_power_bonus(10, 14), 0);
    player->stat_index[STAT_CHR] = 500;   // a broken savefile's row is held to the table
    races[SUBJECT].flags[1] = 0;
    EXPECT_EQ(get_charisma_power_bonus(10, 14), 15);
    // Nobody stands at (3, 3), so even the highest charisma gives nothing.
    EXPECT_EQ(get_charisma_power_bonus(3, 3), 0);
}

TEST_F(ProjectionOnMonsters, SoundIsLoudAndOtherHitsAddNoiseOnce)
{
    make_subject(0, 0, 0, 0, 0, nullptr);
    // Two neighbours with plenty of hit points, so that one ball strikes both and both survive for
    // the second projection.
    spawn(SUBJECT, 10, 14, 1000);
    spawn(SUBJECT, 10, 15, 1000);
    player->noise = 400;
    // Starts from silence, so the totals below come from the two projections alone.
    player_noise = 0;
    run_projection(-1, 1, 10, 14, 10, 14, 20, DAMAGE_FIRE, PROJECT_BALL | PROJECT_MONSTERS, 0, 0);
    // 1200 is three times the player's own 400 and is added once for the whole projection; counted
    // for each of the two monsters it would be 2400.
    EXPECT_EQ(player_noise, 1200);
    run_projection(-1, 1, 10, 14, 10, 14, 20, DAMAGE_SOUND, PROJECT_BALL | PROJECT_MONSTERS, 0, 0);
    // A second ball of fire would make 2400 at most by the same reckoning; sound takes the total
    // to 10000 instead.
    EXPECT_EQ(player_noise, 10000);
}

}  // namespace
