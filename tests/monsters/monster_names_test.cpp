// Monster names in messages: every mode's form for seen and unseen monsters of each
// gender, uniques and ghosts, English names, the off-screen mark and cutting.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "frontend/headless/headless_term.h"
#include "monsters/monster_names.h"
#include "monsters/monsters_state.h"
#include "monsters/player_ghosts.h"
#include "player/player_state.h"
#include "records/option_table.h"
#include "world/world_state.h"

namespace {


// The tests build a small race table and monster list of their own, point the game's globals at
// them, and compare the text describe_monster_name writes with the expected Japanese or English.
// These constants index that race table. Index 0 stays blank and means no race, so a monster with
// race 0 gets an empty name. What a name looks like depends on the mode bits, the monster's
// visible flag, the race's gender flags, the options and the position of the map panel.
constexpr int RACE_ORC = 1;       // neuter
constexpr int RACE_SMITH = 2;     // a male unique
constexpr int RACE_NYMPH = 3;     // female
constexpr int RACE_SHADE = 4;     // a player-ghost template
constexpr int RACE_COUNT = 5;

class MonsterNames : public ::testing::Test {
protected:
    scoped_headless_terminal screen{80, 24};
    limits_entry limits{};
    std::vector<monster_entry> races = std::vector<monster_entry>(RACE_COUNT);
    std::vector<monster_instance> monsters = std::vector<monster_instance>(8);
    // The leading zero byte makes offset 0 the empty string, so a race without a name reads as
    // empty.
    std::string names = std::string(1, '\0');

    // Returns an offset and not a pointer, because appending may move the string's buffer.
    std::uint32_t add_name(const char *text)
    {
        const std::uint32_t offset = static_cast<std::uint32_t>(names.size());
        names += text;
        names += '\0';
        return offset;
    }

    void name_race(int race, const char *english, const char *japanese)
    {
        races[race].name = add_name(english);
        races[race].japanese_name = add_name(japanese);
    }

    // Names are added before monster_names takes names.data(); a name added later could move the
    // buffer and leave that pointer dangling.
    void SetUp() override
    {
        *player = player_record{};
        std::memset(player_settings.option_bytes, 0, sizeof player_settings.option_bytes);
        big_tile_mode = 0;
        name_race(RACE_ORC, "Cave orc", "洞窟オーク");
        name_race(RACE_SMITH, "Borgil the Smith", "鍛冶屋ボルギル");
        races[RACE_SMITH].flags[0] = RF1_UNIQUE | RF1_MALE;
        name_race(RACE_NYMPH, "Wood nymph", "森のニンフ");
        races[RACE_NYMPH].flags[0] = RF1_FEMALE;
        name_race(RACE_SHADE, "Restless shade", "さまよう亡霊");
        races[RACE_SHADE].flags[0] = RF1_UNIQUE | RF1_MALE;
        races[RACE_SHADE].flags[1] = RF2_PLAYER_GHOST;
        limits.monster_count = RACE_COUNT;
        limits.monster_list_size = static_cast<std::uint16_t>(monsters.size());
        game_limits = &limits;
        monster_info = races.data();
        monster_names = names.data();
        monster_list = monsters.data();
        // Slot 0 is not a monster, so the first one placed gets index 1.
        monster_high_mark = 1;
        window_terminals[0] = &screen->term;
        player->level_height = 66;
        player->level_width = 198;
        std::strcpy(ghost_name, "Aino");
    }

    // The globals point into members of the fixture, so they are cleared before those members are
    // destroyed.
    void TearDown() override
    {
        window_terminals[0] = nullptr;
        game_limits = nullptr;
        monster_info = nullptr;
        monster_names = nullptr;
        monster_list = nullptr;
        monster_high_mark = 1;
        big_tile_mode = 0;
        ghost_name[0] = '\0';
        *player = player_record{};
    }

    // Takes the next slot and raises the high mark. The list has 8 slots with slot 0 unused, so a
    // test can place 7 monsters before it has to reset the mark.
    int place(int race, bool visible, int y = 5, int x = 5)
    {
        const int m = monster_high_mark++;
        monsters[m] = monster_instance{};
        monsters[m].race = static_cast<std::int16_t>(race);
        monsters[m].visible = visible ? 1 : 0;
        monsters[m].y = static_cast<byte>(y);
        monsters[m].x = static_cast<byte>(x);
        return m;
    }

    std::string name_of(int monster, int mode, std::size_t size = MONSTER_NAME_SIZE)
    {
        // The buffer is filled with X beforehand, so the terminator that ends the returned string
        // has to come from the call itself.
        std::vector<char> buffer(size + 1, 'X');
        describe_monster_name(buffer.data(), size, monster, mode);
        return buffer.data();
    }
};

struct name_case {
    int race;
    // This is the monster's own flag; the mode can override it.
    bool visible;
    int mode;
    const char *expected;
};

TEST_F(MonsterNames, EachModeGivesItsForm)
{
    // The low bits combine: 0x02 gives the possessive and 0x03 the reflexive, while 0x01 alone
    // leaves the name as it is. For example 0x13 on an unseen nymph is the pronoun bit 0x10 plus
    // the reflexive 0x03, giving 彼女自身. An unseen monster with 0x06 gets plain 何か without の,
    // although 0x02 gives 何かの.
    const name_case cases[] = {
        // Seen: the name, its possessive, and the reflexive by gender.
        {RACE_ORC, true, 0x00, "洞窟オーク"},
        {RACE_ORC, true, 0x08, "洞窟オーク"},
        {RACE_ORC, true, 0x01, "洞窟オーク"},
        {RACE_ORC, true, 0x02, "洞窟オークの"},
        {RACE_ORC, true, 0x03, "それ自身"},
        {RACE_ORC, true, 0x04, "洞窟オーク"},
        {RACE_ORC, true, 0x06, "洞窟オークの"},
        {RACE_ORC, true, 0x07, "それ自身"},
        {RACE_SMITH, true, 0x00, "鍛冶屋ボルギル"},
        {RACE_SMITH, true, 0x88, "鍛冶屋ボルギル"},
        {RACE_SMITH, true, 0x03, "彼自身"},
        {RACE_NYMPH, true, 0x07, "彼女自身"},
        // Unseen without a pronoun: always the neuter column.
        {RACE_ORC, false, 0x00, "何か"},
        {RACE_SMITH, false, 0x00, "何か"},
        {RACE_SMITH, false, 0x02, "何かの"},
        {RACE_NYMPH, false, 0x03, "何か自身"},
        {RACE_NYMPH, false, 0x06, "何か"},
        {RACE_NYMPH, false, 0x07, "それ自身"},
        // Pronouns: 0x10 only for the unseen, 0x20 only for the seen.
        {RACE_SMITH, false, 0x10, "彼"},
        {RACE_SMITH, false, 0x20, "何か"},
        {RACE_SMITH, true, 0x10, "鍛冶屋ボルギル"},
        {RACE_SMITH, true, 0x20, "彼"},
        {RACE_NYMPH, true, 0x21, "彼女"},
        {RACE_NYMPH, true, 0x22, "彼女の"},
        {RACE_NYMPH, false, 0x13, "彼女自身"},
        {RACE_SMITH, false, 0x14, "誰か"},
        {RACE_NYMPH, false, 0x16, "誰かの"},
        {RACE_SMITH, false, 0x17, "彼自身"},
        {RACE_ORC, false, 0x10, "何か"},
        {RACE_ORC, false, 0x16, "何か"},
        // The seen and unseen bits override the visible flag; seen wins.
        {RACE_ORC, true, 0x40, "何か"},
        {RACE_ORC, false, 0x80, "洞窟オーク"},
        {RACE_ORC, false, 0xC0, "洞窟オーク"},
        {RACE_SMITH, true, 0x50, "彼"},
    };
    for (const name_case &c : cases) {
        // There are more cases than slots, so each one uses slot 1 again.
        monster_high_mark = 1;
        const int m = place(c.race, c.visible);
        EXPECT_EQ(name_of(m, c.mode), c.expected) << "race " << c.race << " visible " << c.visible << " mode 0x"
                                                  << std::hex << c.mode;
    }
}

TEST_F(MonsterNames, EnglishNamesFollowTheOption)
{
    const int orc = place(RACE_ORC, true);
    const int smith = place(RACE_SMITH, true);
    player_settings.option_bytes[OPT_english_monster] = 1;
    EXPECT_EQ(name_of(orc, 0), "Cave orc");
    // The option changes only the name; the possessive ending stays Japanese.
    EXPECT_EQ(name_of(smith, 0x02), "Borgil the Smithの");
    // Pronouns stay Japanese.
    EXPECT_EQ(name_of(smith, 0x20), "彼");

    char buffer[MONSTER_NAME_SIZE];
    copy_race_name(buffer, sizeof buffer, RACE_NYMPH);
    EXPECT_STREQ(buffer, "Wood nymph");
    player_settings.option_bytes[OPT_english_monster] = 0;
    copy_race_name(buffer, sizeof buffer, RACE_NYMPH);
    EXPECT_STREQ(buffer, "森のニンフ");
    // RACE_COUNT is one past the last race, and such an index yields an empty string instead of a
    // read beyond the table.
    copy_race_name(buffer, sizeof buffer, RACE_COUNT);
    EXPECT_STREQ(buffer, "");
}

TEST_F(MonsterNames, GhostCarriesTheDeadCharactersName)
{
    const int shade = place(RACE_SHADE, true);
    // The ghost's own name is joined to the race name by ", the ". The English race name appears
    // here although the option for English names is off.
    EXPECT_EQ(name_of(shade, 0), "Aino, the Restless shade");
    EXPECT_EQ(name_of(shade, 0x02), "Aino, the Restless shadeの");
    // The reflexive drops the dead character's name and goes by the race's male flag.
    EXPECT_EQ(name_of(shade, 0x03), "彼自身");
    EXPECT_EQ(name_of(shade, 0x40), "何か");
}

TEST_F(MonsterNames, OutsideTheMapPanelIsMarked)
{
    // An 80 x 24 main window shows 22 rows and 66 columns of the level.
    const int last_row = place(RACE_ORC, true, 21, 65);
    // With the panel at 0, rows 0 to 21 and columns 0 to 65 are on screen, so row 22 and column 66
    // are the first ones outside.
    const int below = place(RACE_ORC, true, 22, 5);
    const int right = place(RACE_ORC, true, 5, 66);
    EXPECT_EQ(name_of(last_row, 0), "洞窟オーク");
    EXPECT_EQ(name_of(below, 0), "洞窟オーク (画面外)");
    // The mark comes after the possessive ending, not between the name and の.
    EXPECT_EQ(name_of(below, 0x02), "洞窟オークの (画面外)");
    EXPECT_EQ(name_of(right, 0), "洞窟オーク (画面外)");
    // Unseen monsters and pronouns carry no mark.
    EXPECT_EQ(name_of(below, 0x40), "何か");
    EXPECT_EQ(name_of(below, 0x20), "何か");
}

TEST_F(MonsterNames, PanelMovesAndBigTilesChangeWhatIsOnScreen)
{
    const int m = place(RACE_ORC, true, 10, 40);
    // Big tiles halve the 66 columns, so a panel starting at 0 shows columns 0 to 32 and column 40
    // is outside.
    big_tile_mode = 1;   // 33 columns
    EXPECT_EQ(name_of(m, 0), "洞窟オーク (画面外)");
    // The panel now shows columns 20 to 52, which brings column 40 back on screen.
    player->panel_col = 20;
    EXPECT_EQ(name_of(m, 0), "洞窟オーク");
    // A monster above or left of the panel is as far off the screen as one below it.
    player->panel_row = 11;
    // The monster's row 10 is one above the panel's first row, 11.
    EXPECT_EQ(name_of(m, 0), "洞窟オーク (画面外)");
    player->panel_row = 0;
    player->panel_col = 41;
    // Column 40 is one to the left of the panel's first column, 41.
    EXPECT_EQ(name_of(m, 0), "洞窟オーク (画面外)");
}

TEST_F(MonsterNames, CutsBetweenCharactersAndRefusesBadMonsters)
{
    const int orc = place(RACE_ORC, true);
    // The limit counts bytes, but the cut falls between characters: 6 leaves two whole characters
    // and nothing of the third, and 1 leaves no text.
    EXPECT_EQ(name_of(orc, 0, 6), "洞窟");
    EXPECT_EQ(name_of(orc, 0, 1), "");
    // Valid monsters run from 1 to monster_high_mark - 1, so 0 and the mark itself are both
    // refused, as is a slot whose race is 0.
    EXPECT_EQ(name_of(0, 0), "");
    EXPECT_EQ(name_of(monster_high_mark, 0), "");
    monsters[orc].race = 0;
    EXPECT_EQ(name_of(orc, 0), "");
}

}  // namespace
