// The other spells: what casters do for themselves, blinking and teleporting with the
// messages of what the player saw, the player sent about or off the level, darkness,
// traps and forgetting, drained mana, and every curse with the defence or saving throw
// that stops it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/format.h"
#include "monsters/monster_names.h"
#include "monsters/monster_spells.h"
#include "support/monster_magic_world.h"

namespace {

using namespace monster_magic;

// Numbers run on from the last one given, so ADD_MANA is 161, TPORT 165 and HOLD 191. Each
// explicit value jumps over numbers not used here; a name put in the middle of a run would shift
// those after it.
enum {
    HASTE = 160, ADD_MANA, HEAL, CURE, BLINK, TPORT, TELE_SELF_TO = 167, TELE_TO, TELE_AWAY, TELE_LEVEL,
    DARKNESS = 172, TRAPS, FORGET, DRAIN_MANA, MIND_BLAST = 178, BRAIN_SMASH, WOUND, HUNGER = 185,
    SCARE = 187, BLIND, CONF, SLOW, HOLD,
};

// The tests share one pattern: a room, a player on (5, 10), and one caster of one spell three
// grids to the right, on (5, 13). Several checks have these grids written into them and must
// change with them.
class OtherSpells : public MagicWorldFixture {
protected:
    void SetUp() override
    {
        MagicWorldFixture::SetUp();
        // A wider room, so that teleports have somewhere to go.
        lay_out_room(11, 40);
        // The player is placed after the room has been laid out anew, and caster_of takes its own
        // place from the player's.
        map_test::move_player_to(5, 10);
        player->food = 5000;
        player->max_mana = player->mana = 50;
    }

    // A stupid caster (it never fails) of the one spell, three grids from the player.
    int caster_of(int spell, int power = 20)
    {
        // Removes all monsters first, so an index from an earlier call must not be used after this
        // one.
        clear_monster_list();
        give_spells({spell}, power);
        races[R_CASTER].flags[1] = RF2_STUPID;
        return spawn_caster(player->grid_y, player->grid_x + 3);
    }

    // Static, so that the lambdas in the tables can call it without capturing anything.
    static int timer(int counter) { return player->timed_effects[counter]; }
};

TEST_F(OtherSpells, EachSpellDoesWhatItShould)
{
    struct effect_case {
        // Both functions get the caster's index: the first changes the situation after the spawn,
        // the second judges it after the cast.
        int spell;
        std::function<void(int m)> prepare;
        std::function<bool(int m)> happened;
    };
    const int start_y = 5, start_x = 10;
    // The powers behind the numbers are caster_of's default of 20. So the healed caster goes from
    // 100 to 100 + 3 × 20 = 160.
    const effect_case cases[] = {
        {HASTE, nullptr, [](int m) { return monster_list[m].haste_timer > 0 && monster_list[m].speed > 110; }},
        {ADD_MANA, [](int m) { monster_list[m].mana = 10; }, [](int m) { return monster_list[m].mana == 12; }},
        // Heals three times its power, for a few points of its mana.
        {HEAL, [](int m) { monster_list[m].hp = 100; },
         [](int m) { return monster_list[m].hp == 160 && monster_list[m].mana == 93; }},
        {CURE,
         [](int m) {
             // All three ailments are set because the spell must end each of them; one left over
             // fails the row.
             monster_list[m].stun = 5;
             monster_list[m].fear = 5;
             monster_list[m].slow_timer = 5;
         },
         [](int m) { return !monster_list[m].stun && !monster_list[m].fear && !monster_list[m].slow_timer; }},
        {BLINK, nullptr,
         [](int m) {
             // Measured from (5, 13), where caster_of put the caster. The blink has to move it at
             // least five grids and at most ten, while the longer teleport below must manage ten
             // or more.
             const int d = measure_grid_distance(monster_list[m].y, monster_list[m].x, 5, 13);
             return d >= 5 && d <= 10;
         }},
        {TPORT, nullptr, [](int m) { return measure_grid_distance(monster_list[m].y, monster_list[m].x, 5, 13) >= 10; }},
        {TELE_TO, nullptr,
         [](int m) {
             // Measured from where both stand after the cast, since it is the player who is
             // brought next to the caster.
             return measure_grid_distance(monster_list[m].y, monster_list[m].x, player->grid_y, player->grid_x) == 1;
         }},
        {TELE_AWAY, nullptr,
         [=](int) { return measure_grid_distance(player->grid_y, player->grid_x, start_y, start_x) > 5; }},
        {TELE_LEVEL, nullptr, [](int) { return player->leaving_level != 0; }},
        {DARKNESS, nullptr, [](int) { return logged("暗闇が辺りを覆った。"); }},
        {TRAPS, nullptr,
         [](int) {
             // Looks at the eight grids around the player's starting place (5, 10). One trap is
             // enough, whether still hidden or already known.
             for (int d = 0; d < 8; d++) {
                 const int f = level_map.feature[5 + direction_dy[straight_first_neighbours[d]]]
                                                [10 + direction_dx[straight_first_neighbours[d]]];
                 if (f == FEAT_HIDDEN_TRAP || (f >= FEAT_TRAP_FIRST && f <= FEAT_TRAP_LAST)) return true;
             }
             return false;
         }},
        {FORGET, nullptr,
         [](int) { return logged("記憶が薄れてしまった。") && !(level_map.grid_info[1][1] & GRID_REMEMBERED); }},
        // What the player loses the caster gains, after the spell's own cost of 2.
        {DRAIN_MANA, [](int m) { monster_list[m].mana = 10; },
         [](int m) { return player->mana < 50 && monster_list[m].mana == 10 - 2 + 50 - player->mana; }},
        {MIND_BLAST, nullptr, [](int) { return player->hp < player->max_hp && timer(TIMED_CONFUSED); }},
        {BRAIN_SMASH, nullptr,
         [](int) {
             // The strongest of the mental attacks must leave all four states behind as well as a
             // wound, so the row fails if just one is missing.
             return player->hp < player->max_hp && timer(TIMED_BLIND) && timer(TIMED_CONFUSED) &&
                    timer(TIMED_PARALYZED) && timer(TIMED_SLOW);
         }},
        {WOUND, nullptr, [](int) { return player->hp < player->max_hp && timer(TIMED_CUT) >= 10; }},
        {HUNGER, nullptr, [](int) { return player->food == 3750; }},
        {SCARE, nullptr, [](int) { return timer(TIMED_AFRAID) > 0; }},
        {BLIND, nullptr, [](int) { return timer(TIMED_BLIND) > 0; }},
        {CONF, nullptr, [](int) { return timer(TIMED_CONFUSED) > 0; }},
        {SLOW, nullptr, [](int) { return timer(TIMED_SLOW) > 0; }},
        {HOLD, nullptr, [](int) { return timer(TIMED_PARALYZED) > 0; }},
    };
    // Rows run in one world, and a spell's effects would spoil the next row. Everything a spell
    // here can change is put back before the new caster is made.
    for (const effect_case &c : cases) {
        SCOPED_TRACE(c.spell);
        // Brings back the floor, the light and the remembered grids that traps, darkness and
        // forgetting have changed.
        lay_out_room(11, 40);
        // The player may have been teleported by the row before. This must come before caster_of,
        // which places the caster relative to the player.
        map_test::move_player_to(start_y, start_x);
        for (int t = 0; t < TIMED_COUNT; t++) player->timed_effects[t] = 0;
        player->hp = player->max_hp;
        // The mana drain row counts its gain from exactly 50.
        player->mana = 50;
        // The hunger row expects 3750 afterwards, which is a quarter taken off this 5000.
        player->food = 5000;
        // Teleporting off the level only marks the player as leaving. The mark would stay and let
        // a later row see a departure that isn't its own.
        player->leaving_level = 0;
        const int m = caster_of(c.spell);
        if (c.prepare) c.prepare(m);
        // Cleared after the preparation and right before the cast, so what is logged comes from
        // the spell.
        clear_messages();
        EXPECT_EQ(cast(m, c.spell), 1);
        EXPECT_TRUE(c.happened(m));
    }
}

TEST_F(OtherSpells, DefencesAndSavingThrowsStopTheCurses)
{
    struct defence_case {
        int spell, power;
        int ability;         // ABILITY_COUNT: none; a saving throw of 100 then
        int state;           // a timed effect the player already has, TIMED_COUNT: none
        const char *told;    // what the player is told after the spell's own message
        std::function<bool()> untouched;
    };
    // Relies on the loop filling the player's hit points before the cast, so any loss shows.
    const auto hp_kept = [] { return player->hp == player->max_hp; };
    const auto not_leaving = [] { return player->leaving_level == 0; };
    // Where a curse can be stopped in two ways, each has its own row, as the words may differ. The
    // two rows for WOUND differ only in power, and their messages only in the last character.
    const defence_case cases[] = {
        {TELE_LEVEL, 20, ABILITY_RES_NEXUS, TIMED_COUNT, "しかし効果がなかった！", not_leaving},
        {TELE_LEVEL, 20, ABILITY_COUNT, TIMED_COUNT, "しかし呪文を跳ね返した！", not_leaving},
        {FORGET, 20, ABILITY_COUNT, TIMED_COUNT, "しかし念を跳ね返した！",
         [] { return (level_map.grid_info[1][1] & GRID_REMEMBERED) != 0; }},
        {MIND_BLAST, 20, ABILITY_COUNT, TIMED_COUNT, "しかし念を跳ね返した！", hp_kept},
        {BRAIN_SMASH, 20, ABILITY_COUNT, TIMED_COUNT, "しかし念を跳ね返した！", hp_kept},
        {WOUND, 20, ABILITY_COUNT, TIMED_COUNT, "しかし呪いを跳ね返した。", hp_kept},
        {WOUND, 40, ABILITY_COUNT, TIMED_COUNT, "しかし呪いを跳ね返した！", hp_kept},
        {HUNGER, 20, ABILITY_COUNT, TIMED_COUNT, "しかし効力を跳ね返した！", [] { return player->food == 5000; }},
        {SCARE, 20, ABILITY_RES_FEAR, TIMED_COUNT, "しかし恐怖に侵されなかった。", [] { return !timer(TIMED_AFRAID); }},
        {SCARE, 20, ABILITY_COUNT, TIMED_COUNT, "しかし恐怖に侵されなかった。", [] { return !timer(TIMED_AFRAID); }},
        {BLIND, 20, ABILITY_RES_BLIND, TIMED_COUNT, "しかし効果がなかった！", [] { return !timer(TIMED_BLIND); }},
        {BLIND, 20, ABILITY_COUNT, TIMED_COUNT, "しかし瞬きすると視界ははっきりした。", [] { return !timer(TIMED_BLIND); }},
        {CONF, 20, ABILITY_RES_CONFU, TIMED_COUNT, "しかし幻覚にはだまされなかった。", [] { return !timer(TIMED_CONFUSED); }},
        {SLOW, 20, ABILITY_FREE_ACT, TIMED_COUNT, "しかし効果がなかった！", [] { return !timer(TIMED_SLOW); }},
        {SLOW, 20, ABILITY_COUNT, TIMED_COUNT, "しかし効力を跳ね返した！", [] { return !timer(TIMED_SLOW); }},
        {HOLD, 20, ABILITY_FREE_ACT, TIMED_COUNT, "しかし効果がなかった！", [] { return !timer(TIMED_PARALYZED); }},
        {HOLD, 20, ABILITY_COUNT, TIMED_COUNT, "しかし恐れず見つめ返した！", [] { return !timer(TIMED_PARALYZED); }},
        // Already held, the stare does nothing more and says nothing more.
        {HOLD, 20, ABILITY_FREE_ACT, TIMED_PARALYZED, nullptr, [] { return timer(TIMED_PARALYZED) == 5; }},
    };
    for (const defence_case &c : cases) {
        // A row without words has a null pointer here, and adding that to a string would be
        // undefined.
        SCOPED_TRACE(std::to_string(c.spell) + (c.told ? c.told : ""));
        lay_out_room(11, 40);
        map_test::move_player_to(5, 10);
        for (int t = 0; t < TIMED_COUNT; t++) player->timed_effects[t] = 0;
        // Defences of the row before are taken away, or they would stop a curse that is meant to
        // meet only the saving throw.
        for (auto &flag : player->ability_flags) flag = 0;
        // Set to 5, the value the last row expects to find unchanged.
        if (c.state < TIMED_COUNT) player->timed_effects[c.state] = 5;
        player->hp = player->max_hp;
        player->food = 5000;
        player->leaving_level = 0;
        // Exactly one defence is at work in each row: a saving throw of 100 when no ability is
        // named, and 0 when one is, so that a lucky throw can't hide an ability that does nothing.
        player->skill_save = c.ability == ABILITY_COUNT ? 100 : 0;
        if (c.ability < ABILITY_COUNT) player->ability_flags[c.ability] = 1;
        const int m = caster_of(c.spell, c.power);
        clear_messages();
        cast(m, c.spell);
        if (c.told) {
            EXPECT_TRUE(logged(c.told));
        } else {
            // Only the spell's own message may be there; a second one would mean that the player
            // was told of an effect or a defence.
            EXPECT_EQ(messages().size(), 1u);
        }
        EXPECT_TRUE(c.untouched());
    }
}

TEST_F(OtherSpells, ABlindPlayerIsNotBlindedAgainButHearsTheMuttering)
{
    const int m = caster_of(BLIND);
    player->timed_effects[TIMED_BLIND] = 7;
    // The caster is marked unseen by hand, in keeping with the blindness set above.
    monster_list[m].visible = 0;
    clear_messages();
    cast(m, BLIND);
    // Compares the whole log, so the muttering must be the only message and no word about eyes or
    // sight may follow it.
    EXPECT_EQ(messages(), std::vector<std::string>{named("%^sが何かをつぶやいた。", m)});
    // Neither lengthened nor renewed: the timer keeps the very value it was given.
    EXPECT_EQ(timer(TIMED_BLIND), 7);
}

TEST_F(OtherSpells, ManaIsDrainedOnlyFromAPlayerWhoHasIt)
{
    const int m = caster_of(DRAIN_MANA);
    player->mana = 0;
    monster_list[m].mana = 10;
    clear_messages();
    cast(m, DRAIN_MANA);
    // With nothing to drain the spell is silent, so not even its opening words may appear.
    EXPECT_TRUE(messages().empty());
    // Mana it has no room for heals it instead.
    player->mana = 50;
    // With a limit of 0 none of the drained mana fits, and what would have been mana must turn
    // into hit points.
    races[R_CASTER].max_mana = 0;
    monster_list[m].mana = 0;
    monster_list[m].hp = 10;
    cast(m, DRAIN_MANA);
    // A lower bound, as the amount drained varies from cast to cast.
    EXPECT_GE(monster_list[m].hp, 10 + 60);
    EXPECT_TRUE(logged(named("%^sは気分が良さそうだ。", m)));
}

TEST_F(OtherSpells, TeleportsAreToldByWhatThePlayerSaw)
{
    // Seen before it goes.
    int m = caster_of(BLINK);
    // Left visible as spawned, because the words for vanishing depend on the player seeing it go.
    clear_messages();
    cast(m, BLINK);
    EXPECT_TRUE(logged(named("%^sが瞬時に消えた。", m)));

    // Unseen until it arrives beside the player.
    m = caster_of(TELE_SELF_TO);
    monster_list[m].y = 5;
    // The caster is moved by hand to (5, 35). The map's index and the monster's own coordinates
    // must agree, so the old grid (5, 13) is emptied and the new one filled.
    level_map.monster_index[5][13] = 0;
    level_map.monster_index[5][35] = static_cast<std::int16_t>(m);
    monster_list[m].x = 35;
    // From column 35 to the player's column 10. The stored distance is set by hand along with the
    // place, to match it.
    monster_list[m].distance = 25;
    monster_list[m].visible = 0;
    clear_messages();
    cast(m, TELE_SELF_TO);
    // The caster was 25 grids away, so ending within five shows that it came to the player.
    EXPECT_LE(measure_grid_distance(monster_list[m].y, monster_list[m].x, 5, 10), 5);
    EXPECT_TRUE(logged(named("%^sが突然現れた。", m)));

    // Seen all the way, and much nearer.
    m = caster_of(TELE_SELF_TO);
    // The old grid is read from the monster's coordinates, so this must come before x is
    // overwritten. Otherwise the map would keep a second entry for the same monster on the old
    // grid.
    level_map.monster_index[monster_list[m].y][monster_list[m].x] = 0;
    monster_list[m].x = 35;
    level_map.monster_index[5][35] = static_cast<std::int16_t>(m);
    // The same place and distance as before, but the caster stays visible this time, which is what
    // changes the message.
    monster_list[m].distance = 25;
    clear_messages();
    cast(m, TELE_SELF_TO);
    EXPECT_TRUE(logged(named("%^sがあなたのそばにテレポートした。", m)));
}

}  // namespace
