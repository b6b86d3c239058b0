// The master flag table and the blow and activation name tables: every name resolves to
// its bits in its own word, the word decides between names two words share, groups set
// all their bits, and an unknown name is reported.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/core_state.h"
#include "core/message_line.h"
#include "data/flag_names.h"
#include "frontend/headless/headless_term.h"

namespace {

// Checks the flag table in both directions, from name to bits with lookup_flag_name and from bit
// to name with find_flag_bit_name, and then the lookups in the blow and activation tables. A
// lookup takes an array with one pointer per flag word: a null pointer closes that word, and the
// bits found are set through the pointer of an open one. Several tests go through resolve_in,
// which opens a single word, so a name that two words share can't be found in the wrong one. The
// RF words must be numbered in a row from FLAG_SET_RF1.
constexpr int RF2 = FLAG_SET_RF1 + 1, RF3 = FLAG_SET_RF1 + 2, RF4 = FLAG_SET_RF1 + 3, RF5 = FLAG_SET_RF1 + 4,
              RF6 = FLAG_SET_RF1 + 5;

// Looks a name up with only one word open; the bits it set there (0 when it failed).
std::uint32_t resolve_in(int set, const char *name, int *result = nullptr)
{
    // Zeroed, so the returned word holds nothing but the bits this one lookup set.
    std::uint32_t words[FLAG_SET_COUNT] = {};
    std::uint32_t *open[FLAG_SET_COUNT] = {};
    open[set] = &words[set];
    int r = lookup_flag_name(open, "", name);
    if (result) *result = r;
    return words[set];
}

// Subtracting 1 clears the lowest set bit and sets those below it, so the AND is zero when there
// is no second bit: 0x3F & 0x3E leaves 0x3E, a group. Zero would pass that test too, so it is
// ruled out first.
bool is_single_bit(std::uint32_t mask) { return mask != 0 && (mask & (mask - 1)) == 0; }

TEST(FlagNames, EveryRowResolvesInItsOwnWordToTheFirstRowOfThatName)
{
    for (int i = 0; i < FLAG_NAME_COUNT; i++) {
        const flag_name_entry &row = flag_names[i];
        int first = i;
        for (int j = 0; j < i; j++)
            if (flag_names[j].set == row.set && std::strcmp(flag_names[j].name, row.name) == 0) first = j;
        int result;
        // A name given to two bits of one word resolves to the earlier row, so the later row can't
        // be held to its own mask.
        EXPECT_EQ(resolve_in(row.set, row.name, &result), flag_names[first].mask) << row.name;
        EXPECT_EQ(result, 0) << row.name;
    }
}

TEST(FlagNames, RowsStandWordByWordWithTheirCounts)
{
    // RF1 .. RF7, TR1 .. TR3, CF.
    const int order[] = {FLAG_SET_RF1, RF2, RF3, RF4, RF5, RF6, FLAG_SET_RF7, FLAG_SET_TR1, FLAG_SET_TR2, FLAG_SET_TR3,
                         FLAG_SET_CF};
    // RF3's 35 rows are its 32 bits plus the groups IM_ELEM, IM_ALL and NO_CHARM. RF6 has 32
    // although one bit is unnamed, because bit 6 has two names. A new row needs its count raised
    // here.
    const int counts[] = {38, 32, 35, 35, 32, 32, 32, 33, 34, 33, 33};
    int row = 0;
    // The row index runs on from word to word, so a row standing among another word's rows ends
    // the scan early and upsets the counts after it.
    for (int w = 0; w < 11; w++) {
        int n = 0;
        while (row < FLAG_NAME_COUNT && flag_names[row].set == order[w]) row++, n++;
        EXPECT_EQ(n, counts[w]) << "word " << order[w];
    }
    // Catches rows left over behind the last CF row.
    EXPECT_EQ(row, FLAG_NAME_COUNT);
}

TEST(FlagNames, EveryBitHasANameButTheTwoLeftUnnamed)
{
    for (int set = 0; set < FLAG_SET_COUNT; set++)
        for (int bit = 0; bit < 32; bit++) {
            bool unnamed = (set == RF6 && bit == 11) || (set == FLAG_SET_RF7 && bit == 16);
            EXPECT_EQ(find_flag_bit_name(set, bit) == nullptr, unnamed) << set << ":" << bit;
        }
}

struct named_bit {
    int set;
    const char *name;
    int bit;
};

TEST(FlagNames, NamesSitAtTheirBits)
{
    const named_bit cases[] = {
        {FLAG_SET_RF1, "UNIQUE", 0},      {FLAG_SET_RF1, "FORCE_MAXHP", 9},  {FLAG_SET_RF1, "DROP_CHOSEN", 31},
        {RF2, "STUPID", 0},               {RF2, "PLAYER_GHOST", 14},         {RF2, "BRAIN_3", 31},
        {RF3, "ANIMAL", 7},               {RF3, "IM_ACID", 16},              {RF3, "NO_SLEEP", 31},
        {RF4, "SHRIEK", 0},               {RF4, "BRTH_ACID", 8},             {RF4, "RF4_XX1X", 21},
        {RF4, "BRTH_MANA", 28},           {RF5, "BALL_ACID", 0},             {RF5, "HOLY_ORB", 31},
        {RF6, "RF6_XXX1", 6},             {RF6, "TELE_LEVEL", 10},           {RF6, "DARKNESS", 12},
        {RF6, "HOLD", 31},                {FLAG_SET_RF7, "S_TROLL_KIN", 15}, {FLAG_SET_RF7, "S_CELESTIAL", 17},
        {FLAG_SET_RF7, "S_WRAITH", 31},   {FLAG_SET_TR1, "STR", 0},          {FLAG_SET_TR1, "SPEED", 12},
        {FLAG_SET_TR1, "BRAND_POIS", 31}, {FLAG_SET_TR2, "IM_ACID", 11},     {FLAG_SET_TR2, "RES_DISEN", 31},
        {FLAG_SET_TR3, "IGNORE_ACID", 16}, {FLAG_SET_TR3, "PERMA_CURSE", 31}, {FLAG_SET_CF, "EXTRA_ATTACK", 12},
        {FLAG_SET_CF, "CFXXX14", 13},     {FLAG_SET_CF, "CFXXX28", 28},      {FLAG_SET_CF, "CFXXX32", 31},
    };
    for (const named_bit &c : cases) {
        EXPECT_EQ(resolve_in(c.set, c.name), 1u << c.bit) << c.name;
        // The way back gives the main name of a bit: RF6 bit 6 comes back as RF6_XXX1, though
        // RF6_RF6XXX1 also resolves to it.
        EXPECT_STREQ(find_flag_bit_name(c.set, c.bit), c.name);
    }
}

TEST(FlagNames, SecondNamesOfABitResolveToIt)
{
    EXPECT_EQ(resolve_in(RF6, "RF6_RF6XXX1"), 1u << 6);
    EXPECT_EQ(resolve_in(FLAG_SET_CF, "CFXXX29"), 1u << 28);
    // Names given to two bits find the first.
    EXPECT_EQ(resolve_in(FLAG_SET_RF7, "RF7XXX7"), 1u << 13);
    EXPECT_EQ(resolve_in(FLAG_SET_CF, "CFXXX21"), 1u << 20);
}

TEST(FlagNames, GroupNamesSetAllTheirBits)
{
    // The masks are written out by hand. BRTH_ALL, for one, is bits 8 to 28 without bit 21, the
    // bit named RF4_XX1X: 0x1FFFFF00 less 0x200000 is 0x1FDFFF00.
    const struct {
        int set;
        const char *name;
        std::uint32_t mask;
    } cases[] = {
        {FLAG_SET_RF1, "DROP_UP_TO_10", 0x6000000}, {FLAG_SET_RF1, "DROP_UP_TO_14", 0xB000000},
        {FLAG_SET_RF1, "DROP_UP_TO_20", 0xF000000}, {RF3, "IM_ELEM", 0x1F0000},
        {RF3, "IM_ALL", 0x7FF0000},                 {RF3, "NO_CHARM", 0xF8000000},
        {RF4, "BRTH_ELEM", 0x1F00},                 {RF4, "BRTH_POWER", 0x783DF00},
        {RF4, "BRTH_ALL", 0x1FDFFF00},              {FLAG_SET_TR1, "ALL_STATS", 0x3F},
        {FLAG_SET_TR2, "SUST_STATS", 0x3F},         {FLAG_SET_TR2, "RESISTANCE", 0xF0000},
        {FLAG_SET_TR3, "IGNORE_ALL", 0xF0000},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(resolve_in(c.set, c.name), c.mask) << c.name;
        // Guards the list above rather than the lookup: a single-bit name doesn't belong in it.
        EXPECT_FALSE(is_single_bit(c.mask));
    }
    // DROP_UP_TO_14 is the bits of DROP_1D2, DROP_2D2 and DROP_4D2.
    EXPECT_EQ(resolve_in(FLAG_SET_RF1, "DROP_UP_TO_14"), (1u << 24) | (1u << 25) | (1u << 27));
}

TEST(FlagNames, TheOpenWordsDecideBetweenNamesTwoWordsShare)
{
    std::uint32_t words[FLAG_SET_COUNT] = {};
    // Opens the three TR words, which are numbered 0 to 2; the remaining pointers are null.
    std::uint32_t *object_words[FLAG_SET_COUNT] = {&words[0], &words[1], &words[2]};
    ASSERT_EQ(lookup_flag_name(object_words, OBJECT_FLAG_KIND, "IM_ACID"), 0);
    EXPECT_EQ(words[FLAG_SET_TR2], 1u << 11);
    // IM_ACID is also RF3 bit 16, and that word is closed here.
    EXPECT_EQ(words[RF3], 0u);

    std::uint32_t monster[FLAG_SET_COUNT] = {};
    std::uint32_t *monster_words[FLAG_SET_COUNT] = {};
    for (int i = FLAG_SET_RF1; i <= FLAG_SET_RF7; i++) monster_words[i] = &monster[i];
    ASSERT_EQ(lookup_flag_name(monster_words, MONSTER_FLAG_KIND, "IM_ACID"), 0);
    EXPECT_EQ(monster[RF3], 1u << 16);
    EXPECT_EQ(monster[FLAG_SET_TR2], 0u);
    ASSERT_EQ(lookup_flag_name(monster_words, MONSTER_FLAG_KIND, "BLINK"), 0);
    EXPECT_EQ(monster[RF6], 1u << 4);
}

TEST(FlagNames, ANameOutsideTheOpenWordsIsUnknownAndReported)
{
    // The failed lookup writes its message to the terminal, so one must exist before the call; the
    // text is then read back from row 0.
    scoped_headless_terminal window;
    // Starts the message line afresh, so nothing left from an earlier message can affect row 0.
    message_line_state = message_line_state_record{};
    std::uint32_t word = 0;
    std::uint32_t *open[FLAG_SET_COUNT] = {};
    open[FLAG_SET_RF1] = &word;
    EXPECT_EQ(lookup_flag_name(open, MONSTER_FLAG_KIND, "HOVERING"), -1);
    EXPECT_EQ(word, 0u);
    EXPECT_EQ(read_wanted_row(0), std::string("未知のモンスター・フラグ 'HOVERING'."));
    message_line_state = message_line_state_record{};

    int result;
    // UNIQUE is a real name, bit 0 of RF1, but with TR1 alone open it counts as unknown.
    EXPECT_EQ(resolve_in(FLAG_SET_TR1, "UNIQUE", &result), 0u);
    EXPECT_EQ(result, -1);
    // Case matters.
    EXPECT_EQ(resolve_in(FLAG_SET_RF1, "unique", &result), 0u);
    EXPECT_EQ(result, -1);
    message_line_state = message_line_state_record{};
}

TEST(FlagNames, BlowAndActivationTablesHoldTheirNamesInOrder)
{
    EXPECT_STREQ(blow_method_names[0], "");
    // Entry 0 is the empty name, so 0 is a valid result and a failed search has to return -1.
    EXPECT_EQ(find_blow_method(""), 0);
    EXPECT_EQ(find_blow_method("HIT"), 1);
    EXPECT_EQ(find_blow_method("BITE"), 6);
    EXPECT_EQ(find_blow_method("XXX6"), BLOW_METHOD_COUNT - 1);
    EXPECT_EQ(find_blow_method("bite"), -1);

    EXPECT_STREQ(blow_effect_names[0], "");
    EXPECT_EQ(find_blow_effect("HURT"), 1);
    EXPECT_EQ(find_blow_effect("POISON"), 13);
    EXPECT_EQ(find_blow_effect("EXP_80"), BLOW_EFFECT_COUNT - 1);

    // This table has no empty entry in front: index 0 is a real activation.
    EXPECT_EQ(find_activation("ILLUMINATION"), 0);
    EXPECT_EQ(find_activation("BIZZARE"), 28);
    EXPECT_EQ(find_activation("WOR"), 43);
    EXPECT_EQ(find_activation("RES_POIS"), ACTIVATION_COUNT - 1);
    EXPECT_EQ(find_activation("NOTHING"), -1);
    // An array declared longer than its list of names would end in null pointers.
    for (const char *name : activation_names) EXPECT_NE(name, nullptr);
}

}  // namespace
