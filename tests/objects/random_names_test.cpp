// Random names: every word of the shipped word list's trigrams has 5 to 9 letters, a
// vowel and a capital; word lists that can make no such word are refused, and the
// generator never runs for ever on one.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <string>

#include "core/random.h"
#include "data/data_state.h"
#include "data/parse_names.h"
#include "objects/random_names.h"
#include "support/object_world.h"

namespace {

using object_world::data_set;

// Tests here share one running game, started once for the suite with the shipped data, so a test
// that changes global state such as name_trigrams has to put it back itself.
class ShippedRandomNames : public object_world::started_game {
protected:
    static void SetUpTestSuite() { start_game(data_set::shipped); }
    static void TearDownTestSuite() { stop_game(); }
};

// Builds a private table by counting each word into zeroed memory. The caller owns it, so a
// pointer taken with get() lasts only as long as the returned unique_ptr.
std::unique_ptr<name_trigram_table> table_of(std::initializer_list<const char *> words)
{
    auto table = std::make_unique<name_trigram_table>();
    std::memset(table.get(), 0, sizeof *table);
    for (const char *word : words) count_name_trigrams(word, table.get());
    return table;
}

TEST_F(ShippedRandomNames, EveryWordHasFiveToNineLettersAVowelAndACapital)
{
    ASSERT_TRUE(can_make_random_names(*name_trigrams));
    for (int i = 0; i < 3000; i++) {
        char name[32];
        make_random_name(name, sizeof name);
        const std::string word = name;
        // The length checks are fatal because the lines below read word[0] and index on from
        // there.
        ASSERT_GE(word.size(), 5u) << word;
        ASSERT_LE(word.size(), 9u) << word;
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(word[0]))) << word;
        for (std::size_t k = 1; k < word.size(); k++) {
            EXPECT_TRUE(std::islower(static_cast<unsigned char>(word[k]))) << word;
        }
        EXPECT_NE(word.find_first_of("aeiouAEIOU"), std::string::npos) << word;
    }
}

TEST_F(ShippedRandomNames, ANameIsCutToItsBuffer)
{
    // The shortest name has five letters, so four bytes always force a cut: three letters and the
    // terminator.
    char name[4];
    make_random_name(name, sizeof name);
    EXPECT_EQ(std::strlen(name), 3u);
}

TEST(RandomNames, WordListsThatCanMakeNoNameAreRefused)
{
    struct list_case {
        const char *what;
        std::initializer_list<const char *> words;
        bool usable;
    };
    // The "no vowel" words are long enough at seven and six letters, so they fail on vowels alone;
    // y does not count as one.
    const list_case cases[] = {
        {"empty", {}, false},
        {"only short words", {"ab", "abc", "bede"}, false},
        {"only long words", {"abcdefghijk", "ornamentation"}, false},
        {"no vowel", {"bcdfghj", "xyzzyq"}, false},
        {"one good word", {"ab", "lantern"}, true},
        // Short words whose trigrams join into a longer one: "tanta" from "tant" and "anta".
        {"joined trigrams", {"tant", "anta"}, true},
    };
    for (const list_case &c : cases) {
        const auto table = table_of(c.words);
        EXPECT_EQ(can_make_random_names(*table), c.usable) << c.what;
    }
}

TEST_F(ShippedRandomNames, AListThatCannotMakeANameStillGivesOne)
{
    // make_random_name reads the global table. The shipped pointer goes back before the check, and
    // before short_words frees its table, so later tests never see a dangling pointer.
    name_trigram_table *shipped = name_trigrams;
    const auto short_words = table_of({"ab", "abc"});
    name_trigrams = short_words.get();
    char name[32];
    make_random_name(name, sizeof name);
    name_trigrams = shipped;
    EXPECT_STREQ(name, "Welkin");
}

}  // namespace
