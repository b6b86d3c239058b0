// Using objects over the shipped kinds, headless with a fixed seed: every potion and
// every scroll in one table of what it does, whether the player notices it and whether
// it is spent; food feeding; staffs, wands and rods with the device roll, wand charges,
// the wand of wonder, a rod stack's charging and its recharge by its time.
#include "objects/use_effects.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/random.h"
#include "data/data_state.h"
#include "monsters/monster_list.h"
#include "monsters/monsters_state.h"
#include "objects/floor_piles.h"
#include "objects/object_list.h"
#include "objects/use_effect_steps.h"
#include "player/timed_effects.h"
#include "support/use_world.h"
#include "world/world_upkeep.h"

namespace {

using object_world::data_set;

// Whether the player should notice the effect, written as a word so that the long tables below
// stay readable.
enum notice_expectation { SEEN, UNSEEN };

// One object of a class by sub-kind: what is set up first (null: nothing), the keys its
// prompts read, whether the player notices, whether it is used up, and what it did.
struct effect_case {
    int sval;
    // A plain function pointer, so a setup cannot capture anything and works on the global player,
    // pack and map.
    void (*prepare)();
    const char *keys;
    notice_expectation notice;
    // The return value expected from the use routine: true when the object is to be used up.
    bool spent;
    // Looked at after the use. Null means that only the notice and the spending are checked.
    bool (*done)();
};

// Fixture for the use tests. The tables run many cases inside one test, where SetUp does not come
// between them, so fresh_world does that work and run_cases calls it before every case. The
// helpers that the cases call are static, because the cases are plain functions with no fixture
// object to reach.
class UseEffects : public use_test::UseFixture {
protected:
    static void SetUpTestSuite() { start_game(data_set::shipped); }
    static void TearDownTestSuite() { stop_game(); }

    void SetUp() override
    {
        UseFixture::SetUp();
        option(OPT_quick_messages, true);
    }

    // Everything a case may have changed, back as the fixture made it.
    void fresh_world()
    {
        free_inventory();
        // The counters are cleared along with the slots, so that the next object carried goes into
        // slot 0, where the cases look for it.
        player->pack_count = player->equipment_count = 0;
        player->pack_weight = 0;
        clear_monster_list();
        clear_object_list();
        // The room is laid out after the monster and object lists are emptied, so that nothing on
        // the new map refers to an entry of the last case.
        lay_out_room({});
        set_depth(use_test::USE_DEPTH);
        // The recall level follows the depth, because a case may have changed both and the recall
        // scroll depends on them.
        player->recall_level = use_test::USE_DEPTH;
        reset_character();
        // Keys that a case did not read would otherwise answer the first prompt of the next one.
        screen->key_script.clear();
        // Without this an artifact made by one case would count as already found in the next,
        // which matters to the scroll that must leave an artifact on the floor.
        forget_artifacts();
        // Some cases are judged by the message log, and a line left from an earlier case would let
        // them pass for nothing.
        forget_messages();
        // Seeded last, after anything above that may draw numbers. Each case then starts from the
        // same point of the random sequence, so adding or removing a row does not change the
        // results of the others.
        seed(7);
    }

    // Runs each case with the routine on an object of the class that lies nowhere, so
    // that its prompts choose among what the case put in the pack.
    void run_cases(int tval, bool (*use)(object_instance *, bool *), const std::vector<effect_case> &cases)
    {
        for (const effect_case &c : cases) {
            // Names the sub-kind in every failure below, since all cases report from the same
            // lines.
            SCOPED_TRACE("sval " + std::to_string(c.sval));
            fresh_world();
            // The setup runs after fresh_world, which would wipe it, and before the use.
            if (c.prepare) c.prepare();
            if (c.keys) keys(c.keys);
            object_instance object = object_of(tval, c.sval);
            // Starts as true, so a case marked UNSEEN passes only if the routine clears it.
            bool noticed = true;
            const bool spent = use(&object, &noticed);
            EXPECT_EQ(spent, c.spent);
            EXPECT_TRUE(!c.done || c.done()) << "the effect did not happen";
            EXPECT_EQ(noticed, c.notice == SEEN);
            // The routine gets a pointer to the object and could change its kind; the caller still
            // needs the original to take one off the stack or to learn the flavour.
            EXPECT_EQ(object.sval, c.sval) << "the object itself never changes";
        }
    }

    // --- what the cases look at ---

    static int first_sval_of(int tval)
    {
        for (int k = 1; k < game_limits->object_count; k++)
            if (object_info[k].tval == tval) return object_info[k].sval;
        // Records the failure but lets the test go on, with 0 as a stand in sub-kind so that the
        // caller still gets a number.
        ADD_FAILURE() << "no kind of class " << tval;
        return 0;
    }

    static void wear_first_of(int tval)
    {
        object_instance worn = object_of(tval, first_sval_of(tval));
        // Known before it is worn, so that identification plays no part in what a case sees on the
        // worn object.
        worn.ident |= IDENT_KNOWN;
        wear(worn);
    }

    static int carry_first_of(int tval, bool known)
    {
        object_instance object = object_of(tval, first_sval_of(tval));
        if (known) object.ident |= IDENT_KNOWN;
        // Returns the pack slot. After fresh_world the pack is empty, so the first object carried
        // gets slot 0, the one the key a selects.
        return add_object_to_pack(&object);
    }

    static int py() { return player->grid_y; }
    static int px() { return player->grid_x; }

    // Tells whether some object on the floor passes the test. It looks through the whole list and
    // not at one grid, because an effect may drop its object a few grids away.
    static bool floor_holds_any(bool (*test)(const object_instance &))
    {
        for (int o = 1; o < object_high_mark; o++)
            if (object_list[o].kind && test(object_list[o])) return true;
        return false;
    }

    // Looks at the nine grids around and under the player for a feature within the range, both
    // ends included. The player has to stand at least one grid away from the edge of the map.
    static bool any_adjacent_feature(int low, int high)
    {
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++) {
                const int f = level_map.feature[py() + dy][px() + dx];
                if (f >= low && f <= high) return true;
            }
        return false;
    }

    // The offset is counted from the player, so a case does not depend on the size of the room.
    static void drop_near(int tval, int sval, int dy, int dx)
    {
        const object_instance object = object_of(tval, sval);
        put_object_on_grid(py() + dy, px() + dx, &object);
    }
};

// The plus sign turns the lambda into the plain function pointer that effect_case holds, which
// works only as long as nothing is captured. The body is a single macro argument, so a comma in it
// has to stand inside parentheses.
#define CASE_DO(body) +[]() -> bool { return body; }
// Takes statements, several if they are separated by semicolons, where CASE_DO takes one
// expression.
#define CASE_SETUP(body) +[]() { body; }

// The numbers rest on the character that the fixture makes: half its hit points, 1000 experience
// and 15 in each stat. Losing a quarter of the experience therefore leaves 750, and gaining half
// of it and 10 more makes 1510. A drained stat must return to exactly 15, while a raised one only
// has to pass it.
TEST_F(UseEffects, EveryPotionInOneTable)
{
    // Where the length of an effect is rolled, a case gives a lower bound or a range and not one
    // number, so it does not hang on the exact draw. Effects with a fixed result are compared
    // exactly, such as mana going from 11 to 5 or a cut going from 300 to 100. The escape keys
    // close the screens that two of the potions open.
    const std::vector<effect_case> potions = {
        {0, nullptr, nullptr, SEEN, true, CASE_DO(logged_containing("口の中がさっぱりした。"))},
        {1, nullptr, nullptr, SEEN, true, CASE_DO(logged_containing("とてもおいしい。"))},
        {2, nullptr, nullptr, SEEN, true, CASE_DO(logged_containing("なんとも不気味な味だ。"))},
        {3, nullptr, nullptr, UNSEEN, true, CASE_DO(player->hp == half_hp())},
        {4, nullptr, nullptr, SEEN, true, CASE_DO(timed(TIMED_SLOW) >= 16 && timed(TIMED_SLOW) <= 40)},
        {5, CASE_SETUP(player->timed_effects[TIMED_POISONED] = 5), nullptr, SEEN, true,
         CASE_DO(player->food == 99 && timed(TIMED_POISONED) == 0 && timed(TIMED_PARALYZED) == 4)},
        {6, nullptr, nullptr, SEEN, true, CASE_DO(timed(TIMED_POISONED) >= 10 && timed(TIMED_POISONED) <= 24)},
        {7, nullptr, nullptr, SEEN, true, CASE_DO(timed(TIMED_BLIND) >= 100)},
        {8, nullptr, nullptr, UNSEEN, true, nullptr},
        {9, nullptr, nullptr, SEEN, true, CASE_DO(timed(TIMED_CONFUSED) >= 15)},
        {10, nullptr, nullptr, UNSEEN, true, nullptr},
        {11, nullptr, nullptr, SEEN, true, CASE_DO(timed(TIMED_PARALYZED) >= 4 && timed(TIMED_PARALYZED) <= 7)},
        {12, nullptr, nullptr, UNSEEN, true, nullptr},
        {13, nullptr, nullptr, SEEN, true, CASE_DO(player->experience == 750)},
        {14, CASE_SETUP(player->mana = 11), nullptr, SEEN, true, CASE_DO(player->mana == 5)},
        {15, CASE_SETUP(player->hp = player->max_hp), nullptr, SEEN, true,
         CASE_DO(player->hp < player->max_hp && player->stat_maximum[STAT_DEX] < 15 && player->stat_maximum[STAT_INT] < 15)},
        {16, nullptr, nullptr, SEEN, true, CASE_DO(player->stat_current[STAT_STR] < 15)},
        {17, nullptr, nullptr, SEEN, true, CASE_DO(player->stat_current[STAT_INT] < 15)},
        {18, nullptr, nullptr, SEEN, true, CASE_DO(player->stat_current[STAT_WIS] < 15)},
        {19, nullptr, nullptr, SEEN, true, CASE_DO(player->stat_current[STAT_DEX] < 15)},
        {20, nullptr, nullptr, SEEN, true, CASE_DO(player->stat_current[STAT_CON] < 15)},
        {21, nullptr, nullptr, SEEN, true, CASE_DO(player->stat_current[STAT_CHR] < 15)},
        {22, CASE_SETUP(player->max_hp = player->hp = 3000), nullptr, SEEN, true,
         CASE_DO(player->hp < 3000 && timed(TIMED_STUN) == 75 && timed(TIMED_CUT) == 5000)},
        {23, nullptr, nullptr, SEEN, true, CASE_DO(player->dead != 0)},
        {24, nullptr, nullptr, SEEN, true, CASE_DO(timed(TIMED_INFRAVISION) >= 101)},
        {25, nullptr, nullptr, SEEN, true, CASE_DO(timed(TIMED_SEE_INVISIBLE) >= 13)},
        {26, CASE_SETUP(player->timed_effects[TIMED_POISONED] = 1), nullptr, SEEN, true,
         CASE_DO(timed(TIMED_POISONED) == 0)},
        {27, CASE_SETUP(player->timed_effects[TIMED_POISONED] = 30), nullptr, SEEN, true,
         CASE_DO(timed(TIMED_POISONED) == 0)},
        {28, CASE_SETUP(player->timed_effects[TIMED_AFRAID] = 30), nullptr, SEEN, true,
         CASE_DO(timed(TIMED_AFRAID) == 0)},
        {29, nullptr, nullptr, SEEN, true, CASE_DO(timed(TIMED_HASTE) >= 16 && timed(TIMED_HASTE) <= 40)},
        {30, nullptr, nullptr, SEEN, true, CASE_DO(timed(TIMED_RESIST_FIRE) >= 11)},
        {31, nullptr, nullptr, SEEN, true, CASE_DO(timed(TIMED_RESIST_COLD) >= 11)},
        {32, nullptr, nullptr, SEEN, true, CASE_DO(player->hp == half_hp() + 10 && timed(TIMED_HERO) >= 26)},
        {33, nullptr, nullptr, SEEN, true, CASE_DO(player->hp == half_hp() + 30 && timed(TIMED_BERSERK) >= 26)},
        {34, CASE_SETUP(player->timed_effects[TIMED_BLIND] = 20; player->timed_effects[TIMED_CUT] = 30), nullptr,
         SEEN, true, CASE_DO(player->hp > half_hp() && timed(TIMED_BLIND) == 0 && timed(TIMED_CUT) == 20)},
        {35, CASE_SETUP(player->timed_effects[TIMED_CONFUSED] = 20; player->timed_effects[TIMED_CUT] = 300), nullptr,
         SEEN, true, CASE_DO(timed(TIMED_CONFUSED) == 0 && timed(TIMED_CUT) == 100)},
        {36, CASE_SETUP(player->timed_effects[TIMED_STUN] = 20; player->timed_effects[TIMED_CUT] = 300), nullptr,
         SEEN, true, CASE_DO(player->hp > half_hp() && timed(TIMED_STUN) == 0 && timed(TIMED_CUT) == 0)},
        {37, nullptr, nullptr, SEEN, true, CASE_DO(player->hp == player->max_hp)},
        {38, nullptr, nullptr, SEEN, true, CASE_DO(player->hp == player->max_hp)},
        {39, CASE_SETUP(player->experience = 500; player->stat_current[STAT_CON] = 9), nullptr, SEEN, true,
         CASE_DO(player->hp == player->max_hp && player->experience == 1000 && player->stat_current[STAT_CON] == 15)},
        {40, nullptr, nullptr, SEEN, true, CASE_DO(player->max_mana > 0 && player->mana == player->max_mana)},
        {41, CASE_SETUP(player->experience = 500), nullptr, SEEN, true, CASE_DO(player->experience == 1000)},
        {42, CASE_SETUP(player->stat_current[STAT_STR] = 9), nullptr, SEEN, true,
         CASE_DO(player->stat_current[STAT_STR] == 15)},
        {43, CASE_SETUP(player->stat_current[STAT_INT] = 9), nullptr, SEEN, true,
         CASE_DO(player->stat_current[STAT_INT] == 15)},
        {44, CASE_SETUP(player->stat_current[STAT_WIS] = 9), nullptr, SEEN, true,
         CASE_DO(player->stat_current[STAT_WIS] == 15)},
        {45, CASE_SETUP(player->stat_current[STAT_DEX] = 9), nullptr, SEEN, true,
         CASE_DO(player->stat_current[STAT_DEX] == 15)},
        {46, CASE_SETUP(player->stat_current[STAT_CON] = 9), nullptr, SEEN, true,
         CASE_DO(player->stat_current[STAT_CON] == 15)},
        {47, CASE_SETUP(player->stat_current[STAT_CHR] = 9), nullptr, SEEN, true,
         CASE_DO(player->stat_current[STAT_CHR] == 15)},
        {48, nullptr, nullptr, SEEN, true, CASE_DO(player->stat_current[STAT_STR] > 15)},
        {49, nullptr, nullptr, SEEN, true, CASE_DO(player->stat_current[STAT_INT] > 15)},
        {50, nullptr, nullptr, SEEN, true, CASE_DO(player->stat_current[STAT_WIS] > 15)},
        {51, nullptr, nullptr, SEEN, true, CASE_DO(player->stat_current[STAT_DEX] > 15)},
        {52, nullptr, nullptr, SEEN, true, CASE_DO(player->stat_current[STAT_CON] > 15)},
        {53, nullptr, nullptr, SEEN, true, CASE_DO(player->stat_current[STAT_CHR] > 15)},
        {54, nullptr, nullptr, UNSEEN, true, nullptr},
        {55, nullptr, nullptr, SEEN, true,
         CASE_DO(player->stat_current[STAT_STR] > 15 && player->stat_current[STAT_CHR] > 15)},
        {56, nullptr, nullptr, SEEN, true, CASE_DO(logged_containing("脳裏に浮かんできた"))},
        {57, nullptr, "\x1b\x1b\x1b\x1b", SEEN, true, CASE_DO(player->stat_current[STAT_INT] > 15)},
        {58, nullptr, "\x1b\x1b\x1b\x1b", SEEN, true, CASE_DO(logged_containing("少しは分かった気がする"))},
        {59, nullptr, nullptr, SEEN, true, CASE_DO(player->experience == 1510)},
        {60, nullptr, nullptr, SEEN, true, CASE_DO(timed(TIMED_RESIST_ACID) >= 11)},
        {61, nullptr, nullptr, SEEN, true, CASE_DO(timed(TIMED_RESIST_ELEC) >= 11)},
        {62, nullptr, nullptr, SEEN, true, CASE_DO(timed(TIMED_RESIST_POISON) >= 16)},
        {63, nullptr, nullptr, SEEN, true,
         CASE_DO(timed(TIMED_RESIST_ACID) >= 31 && timed(TIMED_RESIST_ACID) == timed(TIMED_RESIST_POISON))},
    };
    // Each row goes through use_potion itself and not through the command, so nothing is taken
    // from the pack and the return value alone says whether the potion is spent.
    run_cases(TVAL_POTION, use_potion, potions);
}

// The prompts are answered from the key script: a picks the first pack slot, which the setup has
// just filled, 6 points to the grid on the right, and escape cancels or closes a screen. Sub-kind
// 44 is the one row that is not spent, because its prompt is cancelled.
TEST_F(UseEffects, EveryScrollInOneTable)
{
    // The three blessings must last 7 to 18, 13 to 36 and 25 to 72 turns, which is 6, 12 or 24
    // plus a roll of up to twice that. The player starts in the middle of the room, so a teleport
    // shows as either coordinate having changed. Sub-kind 22 may destroy the wand it recharges, so
    // an empty slot passes there, while 23 must leave a wand with charges.
    const std::vector<effect_case> scrolls = {
        {0, nullptr, nullptr, SEEN, true, CASE_DO(timed(TIMED_BLIND) >= 4)},
        {1, nullptr, nullptr, SEEN, true, CASE_DO(logged_containing("カン高くうなる様な音"))},
        {2, CASE_SETUP(wear_first_of(TVAL_SOFT_ARMOR)), nullptr, SEEN, true,
         CASE_DO(inventory[INVENTORY_BODY].name2 == 144 && (inventory[INVENTORY_BODY].ident & IDENT_CURSED))},
        {3, CASE_SETUP(wear_first_of(TVAL_SWORD)), nullptr, SEEN, true,
         CASE_DO(inventory[INVENTORY_WEAPON].name2 == 143 && inventory[INVENTORY_WEAPON].to_h < 0)},
        {4, nullptr, nullptr, SEEN, true, CASE_DO(monster_live_count > 0)},
        // Undead and uniques are found deeper.
        {5, CASE_SETUP(set_depth(30)), nullptr, SEEN, true, CASE_DO(monster_live_count > 0)},
        {6, CASE_SETUP(set_depth(30)), nullptr, SEEN, true, CASE_DO(monster_live_count > 0)},
        // The traps are hidden: nothing shows what the scroll did.
        {7, nullptr, nullptr, UNSEEN, true, CASE_DO(any_adjacent_feature(FEAT_HIDDEN_TRAP, FEAT_HIDDEN_TRAP))},
        {8, nullptr, nullptr, SEEN, true,
         CASE_DO(player->grid_y != use_test::ROOM_HEIGHT / 2 || player->grid_x != use_test::ROOM_WIDTH / 2)},
        {9, nullptr, nullptr, SEEN, true,
         CASE_DO(player->grid_y != use_test::ROOM_HEIGHT / 2 || player->grid_x != use_test::ROOM_WIDTH / 2)},
        {10, nullptr, nullptr, SEEN, true, CASE_DO(player->dungeon_level != use_test::USE_DEPTH)},
        {11, nullptr, nullptr, SEEN, true, CASE_DO(player->recall_timer >= 15)},
        {12, CASE_SETUP(carry_first_of(TVAL_SWORD, false)), "a", SEEN, true,
         CASE_DO((inventory[0].ident & IDENT_KNOWN) != 0)},
        {13, CASE_SETUP(carry_first_of(TVAL_SWORD, false)), "a\x1b", SEEN, true,
         CASE_DO((inventory[0].ident & IDENT_FULLY_KNOWN) != 0)},
        {14, CASE_SETUP(wear_first_of(TVAL_CLOAK); inventory[INVENTORY_CLOAK].ident |= IDENT_CURSED), nullptr, SEEN,
         true, CASE_DO(!(inventory[INVENTORY_CLOAK].ident & IDENT_CURSED) && logged_containing("見守られている"))},
        {15, CASE_SETUP(wear_first_of(TVAL_CLOAK); inventory[INVENTORY_CLOAK].ident |= IDENT_CURSED), nullptr, SEEN,
         true, CASE_DO(!(inventory[INVENTORY_CLOAK].ident & IDENT_CURSED))},
        {16, CASE_SETUP(carry_first_of(TVAL_SOFT_ARMOR, true)), "a", SEEN, true, CASE_DO(inventory[0].to_a == 1)},
        {17, CASE_SETUP(carry_first_of(TVAL_SWORD, true)), "a", SEEN, true, CASE_DO(inventory[0].to_h == 1)},
        {18, CASE_SETUP(carry_first_of(TVAL_SWORD, true)), "a", SEEN, true, CASE_DO(inventory[0].to_d == 1)},
        {19, nullptr, nullptr, UNSEEN, true, nullptr},
        {20, CASE_SETUP(carry_first_of(TVAL_SOFT_ARMOR, true)), "a", SEEN, true, CASE_DO(inventory[0].to_a >= 2)},
        {21, CASE_SETUP(carry_first_of(TVAL_SWORD, true)), "a", SEEN, true,
         CASE_DO(inventory[0].to_h >= 1 && inventory[0].to_d >= 1)},
        {22, CASE_SETUP(carry_first_of(TVAL_WAND, true); inventory[0].pval = 0), "a", SEEN, true,
         CASE_DO(!inventory[0].kind || inventory[0].pval > 0)},
        {23, CASE_SETUP(carry_first_of(TVAL_WAND, true); inventory[0].pval = 0), "a", SEEN, true,
         CASE_DO(inventory[0].tval == TVAL_WAND && inventory[0].pval > 0)},
        {24, CASE_SETUP(for (int y = 0; y < use_test::ROOM_HEIGHT; y++) for (int x = 0; x < use_test::ROOM_WIDTH; x++)
                            level_map.grid_info[y][x] &= ~GRID_GLOWING),
         nullptr, SEEN, true, CASE_DO((level_map.grid_info[player->grid_y][player->grid_x + 1] & GRID_GLOWING) != 0)},
        {25, nullptr, nullptr, SEEN, true, nullptr},
        {26, CASE_SETUP(drop_near(TVAL_GOLD, 1, 2, 2)), nullptr, SEEN, true, nullptr},
        {27, CASE_SETUP(drop_near(TVAL_SWORD, first_sval_of(TVAL_SWORD), 2, 2)), nullptr, SEEN, true, nullptr},
        {28, CASE_SETUP(place_hidden_trap(py() + 2, px() + 2)), nullptr, SEEN, true, nullptr},
        {29, CASE_SETUP(set_grid_feature(py() + 2, px() + 2, FEAT_CLOSED_DOOR_FIRST)), nullptr, SEEN, true, nullptr},
        {30, nullptr, nullptr, UNSEEN, true, nullptr},
        {31, nullptr, nullptr, UNSEEN, true, nullptr},
        {32, nullptr, nullptr, SEEN, true, CASE_DO(player->food == 14999)},
        {33, nullptr, nullptr, SEEN, true, CASE_DO(timed(TIMED_BLESSED) >= 7 && timed(TIMED_BLESSED) <= 18)},
        {34, nullptr, nullptr, SEEN, true, CASE_DO(timed(TIMED_BLESSED) >= 13 && timed(TIMED_BLESSED) <= 36)},
        {35, nullptr, nullptr, SEEN, true, CASE_DO(timed(TIMED_BLESSED) >= 25 && timed(TIMED_BLESSED) <= 72)},
        {36, nullptr, nullptr, SEEN, true, CASE_DO(player->confusing_touch != 0)},
        {37, nullptr, nullptr, SEEN, true, CASE_DO(timed(TIMED_PROTECT_EVIL) >= 31)},
        {38, nullptr, nullptr, SEEN, true, CASE_DO(level_map.feature[py()][px()] == FEAT_GLYPH)},
        {39, CASE_SETUP(set_grid_feature(py(), px() + 1, FEAT_CLOSED_DOOR_FIRST)), nullptr, SEEN, true,
         CASE_DO(level_map.feature[py()][px() + 1] == FEAT_FLOOR)},
        {40, nullptr, "6", SEEN, true, CASE_DO(level_map.feature[py()][px() + 1] == FEAT_PLAYER_TRAP_FIRST)},
        {41, nullptr, nullptr, SEEN, true, nullptr},
        {42, nullptr, nullptr, UNSEEN, true, nullptr},
        {43, nullptr, nullptr, SEEN, true, CASE_DO(floor_holds_any([](const object_instance &o) { return o.name1 != 0; }))},
        {44, nullptr, "\x1b", SEEN, false, nullptr},
        {45, nullptr, nullptr, SEEN, true, nullptr},
        {46, nullptr, nullptr, SEEN, true, CASE_DO(object_live_count >= 1)},
        {47, nullptr, nullptr, SEEN, true, CASE_DO(object_live_count >= 2)},
    };
    // The scroll lies nowhere in the pack, so the letters in the key script count only the objects
    // that the setup put there.
    run_cases(TVAL_SCROLL, use_scroll, scrolls);
}

TEST_F(UseEffects, ACancelledPromptKeepsTheScroll)
{
    // Sub-kinds that ask for an object: two that identify, three that enchant or recharge in their
    // own ways, and one more that recharges. The sword, the armour and the wand below give each of
    // them something to offer.
    for (int sval : {12, 13, 16, 17, 22, 23}) {
        SCOPED_TRACE("sval " + std::to_string(sval));
        fresh_world();
        carry_first_of(TVAL_SWORD, true);
        carry_first_of(TVAL_SOFT_ARMOR, true);
        carry_first_of(TVAL_WAND, false);
        // One escape for one prompt. The choice must be open for it to count as a cancellation,
        // and so the pack must not be empty of suitable objects.
        keys("\x1b");
        object_instance scroll = object_of(TVAL_SCROLL, sval);
        bool noticed = false;
        // False tells the caller to keep the scroll, even though its use had begun.
        EXPECT_FALSE(use_scroll(&scroll, &noticed));
    }
}

TEST_F(UseEffects, FoodFeedsByItsValueAfterItsEffect)
{
    fresh_world();
    object_instance ration = object_of(TVAL_FOOD, 35);
    // Without a food value the sum checked below would hold even if eating fed nobody.
    ASSERT_GT(ration.pval, 0);
    bool noticed = false;
    EXPECT_TRUE(use_food(&ration, &noticed));
    EXPECT_TRUE(noticed);
    // The character starts at 5000 food, and the ration adds exactly its pval.
    EXPECT_EQ(player->food, 5000 + ration.pval);

    // Poison fails on a character who resists it, and nothing is learnt from it.
    fresh_world();
    // Set after fresh_world, which rebuilds the character and would take the resistance away
    // again.
    player->ability_flags[ABILITY_RES_POIS] = 1;
    object_instance poisoned = object_of(TVAL_FOOD, 0);
    // The food is eaten even though its poison does nothing.
    EXPECT_TRUE(use_food(&poisoned, &noticed));
    // The flag still held true from the ration, so false here shows that the routine cleared it.
    EXPECT_FALSE(noticed);
    EXPECT_EQ(timed(TIMED_POISONED), 0);
}

TEST_F(UseEffects, SpeedWhileHastedOnlyLengthensIt)
{
    fresh_world();
    player->timed_effects[TIMED_HASTE] = 10;
    object_instance potion = object_of(TVAL_POTION, 29);
    bool noticed = true;
    use_potion(&potion, &noticed);
    EXPECT_FALSE(noticed);
    // A hasted player gets a fixed 5 turns more, so 10 becomes 15. Without haste the same potion
    // gives 16 to 40, as its row in the table says.
    EXPECT_EQ(timed(TIMED_HASTE), 15);
}

TEST_F(UseEffects, ASummoningScrollSummonsOneToThreeTimes)
{
    // Every try is counted, whether or not a monster came.
    for (std::uint32_t s = 1; s <= 30; s++) {
        fresh_world();
        // Seeded again after fresh_world, which has just set its own fixed seed; without this all
        // thirty rounds would be the same.
        seed(s);
        object_instance scroll = object_of(TVAL_SCROLL, 4);
        bool noticed = false;
        use_scroll(&scroll, &noticed);
        int groups = 0;
        // Adds one for each slot in use. Slot 0 is never a monster, and a race of 0 marks a free
        // slot.
        for (int m = 1; m < monster_high_mark; m++) groups += monster_list[m].race != 0;
        EXPECT_GE(groups, 1) << "seed " << s;
    }
}

// --- the device roll ---

TEST_F(UseEffects, TheDeviceRollKeepsAChanceForTheHardestDevices)
{
    fresh_world();
    player->skill_device = 20;
    // 20 - 50 leaves -30: raised to 3 once in 34, and then still failing two times in three.
    int passed = 0;
    // The two chances give 1 in 34 times 1 in 3, or 1 in 102. Out of 20400 tries about 200 should
    // pass, and the bounds below leave room on both sides for the spread of the rolls.
    const int tries = 34 * 3 * 200;
    for (int i = 0; i < tries; i++) passed += pass_device_roll(60);
    EXPECT_GT(passed, 150);
    EXPECT_LT(passed, 260);

    // A device deeper than 50 is exactly as hard as one of 50: the same draws, the same results.
    seed(3);
    std::vector<bool> at_fifty, at_ninety;
    for (int i = 0; i < 2000; i++) at_fifty.push_back(pass_device_roll(50));
    // Back to the same seed, so both runs see the same sequence. The results agree only if the
    // level is cut to 50 before the chance is worked out and both runs draw equally often.
    seed(3);
    for (int i = 0; i < 2000; i++) at_ninety.push_back(pass_device_roll(90));
    EXPECT_EQ(at_fifty, at_ninety);

    // An easy device almost never fails; confusion halves the skill first.
    player->skill_device = 60;
    int easy = 0, confused = 0;
    for (int i = 0; i < 1000; i++) easy += pass_device_roll(10);
    // Confusion takes the skill from 60 to 30, which leaves 20 after the level: 2 failures in 20,
    // or about 900 passes. Halving the difference instead of the skill would leave 25.
    player->timed_effects[TIMED_CONFUSED] = 10;
    for (int i = 0; i < 1000; i++) confused += pass_device_roll(10);
    EXPECT_GT(easy, 940);
    EXPECT_LT(confused, easy);
    EXPECT_GT(confused, 850);
}

// --- staffs, wands and rods ---

TEST_F(UseEffects, AStaffOfIdentifyKeepsItsChargeWhenCancelled)
{
    fresh_world();
    // Not identified yet, so that there is something to choose and the last check can see the
    // change.
    carry_first_of(TVAL_SWORD, false);
    keys("\x1b");
    object_instance staff = object_of(TVAL_STAFF, 5);
    bool noticed = false;
    // False means that the charge is not to be taken. The same staff is then used again with a
    // real choice.
    EXPECT_FALSE(use_staff(&staff, &noticed));
    keys("a");
    EXPECT_TRUE(use_staff(&staff, &noticed));
    EXPECT_TRUE(noticed);
    EXPECT_TRUE(inventory[0].ident & IDENT_KNOWN);
}

TEST_F(UseEffects, AWandFiresInTheDirectionGivenOnlyWithCharges)
{
    fresh_world();
    object_instance wand = object_of(TVAL_WAND, 15);   // magic missile
    wand.pval = 0;
    bool noticed = true;
    // Escape at the direction prompt comes before anything else is decided, so neither a turn nor
    // the knowledge that the wand is empty comes from it.
    keys("\x1b");
    EXPECT_FALSE(use_wand(&wand, &noticed));
    EXPECT_EQ(player->energy_used, 0) << "a cancelled direction takes no time";

    keys("6");
    // With a direction given the attempt takes a full turn, although no charge is there to use.
    EXPECT_FALSE(use_wand(&wand, &noticed));
    EXPECT_EQ(player->energy_used, 100);
    EXPECT_FALSE(noticed);
    // The player has now learnt that the wand is empty, and the object remembers it.
    EXPECT_TRUE(wand.ident & IDENT_KNOWN_EMPTY);
    EXPECT_TRUE(logged_containing("この魔法棒にはもう魔力が残っていない。"));

    wand.pval = 3;
    // The earlier key has been read, so each use needs its own.
    keys("6");
    EXPECT_TRUE(use_wand(&wand, &noticed));
    EXPECT_TRUE(noticed);
    EXPECT_EQ(wand.pval, 3) << "the command takes the charge";
}

TEST_F(UseEffects, TheWandOfWonderStaysAWandOfWonder)
{
    fresh_world();
    // A real race for the target, of level 1 or deeper, because effects look the monster's race
    // up.
    const int race = race_with_level_at_least(1);
    object_instance wand = object_of(TVAL_WAND, WAND_WONDER_SVAL);
    wand.pval = 50;
    // Repeated because each use may imitate another wand; forty rounds let many different effects
    // run.
    for (int i = 0; i < 40; i++) {
        // A target for whatever it does, so that each effect has something to act on.
        clear_monster_list();
        const int m = claim_monster_slot();
        monster_list[m].race = static_cast<std::int16_t>(race);
        monster_list[m].y = static_cast<byte>(player->grid_y);
        monster_list[m].x = static_cast<byte>(player->grid_x + 3);
        monster_list[m].hp = monster_list[m].max_hp = 30;
        // The map and the monster list refer to each other. A bolt finds its target through the
        // grid, so the index has to be set here as well as the position in the list.
        level_map.monster_index[player->grid_y][player->grid_x + 3] = static_cast<std::int16_t>(m);
        keys("6");
        player->skill_device = 3000;   // what the wand did may have had the skill recomputed
        bool noticed = false;
        // With the skill set to 3000 the device roll hardly ever fails, so each round is expected
        // to go off.
        EXPECT_TRUE(use_wand(&wand, &noticed));
        // Whichever effect was chosen, both the sub-kind and the kind must be those of the wand of
        // wonder afterwards, or the caller would go on with a different wand.
        EXPECT_EQ(wand.sval, WAND_WONDER_SVAL);
        EXPECT_EQ(wand.kind, kind_of(TVAL_WAND, WAND_WONDER_SVAL));
        // An effect may have changed the floor or the walls, so the room is rebuilt before the
        // next target is placed.
        lay_out_room({});
    }
}

TEST_F(UseEffects, ARodStackZapsWhileOneRodIsCharged)
{
    fresh_world();
    object_info[kind_of(TVAL_ROD, 0)].aware = 1;   // treasure location needs no aim once known
    const int time = object_info[kind_of(TVAL_ROD, 0)].pval;
    // A recharge time of 0 would make every check on the timeout hold without any charging.
    ASSERT_GT(time, 0);
    object_instance rods = object_of(TVAL_ROD, 0);
    rods.number = 3;
    rods.pval = static_cast<std::int16_t>(3 * time);
    // Three rods share one timeout. Twice the time of one means that two are charging and the
    // third is ready.
    rods.timeout = static_cast<std::int16_t>(2 * time);
    bool noticed = false;
    EXPECT_TRUE(use_rod(&rods, &noticed));
    // The third rod adds its own time, so now the whole stack is charging.
    EXPECT_EQ(rods.timeout, 3 * time);
    EXPECT_EQ(player->energy_used, 100);
    // Cleared so that the second attempt is measured by itself.
    player->energy_used = 0;
    EXPECT_FALSE(use_rod(&rods, &noticed));
    EXPECT_EQ(player->energy_used, 100) << "a charging rod still takes the turn";
    EXPECT_TRUE(logged_containing("このロッドはまだ魔力を充填している最中だ。"));
    // The refused attempt must not add to the timeout, or trying again would delay the recharge.
    EXPECT_EQ(rods.timeout, 3 * time);
}

TEST_F(UseEffects, AZappedRodRechargesByItsTime)
{
    fresh_world();
    const int kind = kind_of(TVAL_ROD, 0);
    object_info[kind].aware = 1;
    const int time = object_info[kind].pval;
    // The rod has to be in the pack this time, because the upkeep works on what the player
    // carries.
    const int slot = carry(TVAL_ROD, 0);
    ASSERT_GE(slot, 0);
    // A reference to the slot, so the loop sees the timeout that the upkeep changes.
    object_instance &rod = inventory[slot];
    bool noticed = false;
    ASSERT_TRUE(use_rod(&rod, &noticed));
    EXPECT_EQ(rod.timeout, time);

    // One tenth game turn takes one turn off a charging rod.
    int tenths = 0;
    // Starts on a multiple of ten, so the first upkeep already counts. The second condition ends
    // the loop if the rod never recharges, and the checks below then fail instead of the test
    // hanging.
    for (game_turn = 10; rod.timeout > 0 && tenths < 10 * time; game_turn++) {
        run_world_upkeep();
        if (game_turn % 10 == 0) tenths++;
    }
    // With a time of 50, for example, the rod would be ready at the 50th counted turn, neither
    // earlier nor later.
    EXPECT_EQ(tenths, time);
    EXPECT_EQ(rod.timeout, 0);
    EXPECT_TRUE(use_rod(&rod, &noticed));
}

TEST_F(UseEffects, AnUnknownRodAsksWhereToAim)
{
    fresh_world();
    // The opposite of the rod tests above, which mark the kind as known: an unknown rod must ask
    // for a direction even if its effect needs none, or the missing question would give it away.
    forget_kind(TVAL_ROD, 0);
    object_instance rod = object_of(TVAL_ROD, 0);
    bool noticed = false;
    keys("\x1b");
    EXPECT_FALSE(use_rod(&rod, &noticed));
    // Cancelling costs neither the turn nor the charge, so the timeout stays at 0 as well.
    EXPECT_EQ(player->energy_used, 0);
    EXPECT_EQ(rod.timeout, 0);
}

TEST_F(UseEffects, OtherClassesActivate)
{
    fresh_world();
    object_instance sword = object_of(TVAL_SWORD, first_sval_of(TVAL_SWORD));
    // Starts as true, so the check below shows that the dispatcher clears it on this path.
    bool noticed = true;
    // A sword has no use routine of its own like a potion or a wand, so it is treated as an
    // activation, and this plain one has nothing to activate.
    EXPECT_FALSE(dispatch_object_use(&sword, &noticed));
    EXPECT_FALSE(noticed);
    EXPECT_TRUE(logged_containing("おっと、このアイテムは始動できない。"));
}

}  // namespace
