// The messages of spells cast out of sight: one for every spell of the spell words and
// none for their unnamed bits, each a whole Shift-JIS sentence that names the caster at
// most once.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/string_routines.h"
#include "data/flag_names.h"
#include "monsters/monster_spell_blind_messages.h"

namespace {

constexpr int FIRST_SPELL = 96;   // RF4 bit 0
constexpr int SPELL_WORDS = 4;    // RF4 .. RF7

// The name of a spell number's bit, or null for a bit no rule reads.
const char *spell_name(int number)
{
    int word = (number - FIRST_SPELL) / 32, bit = (number - FIRST_SPELL) % 32;
    const char *name = find_flag_bit_name(FLAG_SET_RF1 + 3 + word, bit);
    return name != nullptr && std::strstr(name, "XX") == nullptr ? name : nullptr;
}

bool ends_whole(const char *text)
{
    std::size_t n = std::strlen(text), i = 0;
    while (i < n) i += is_sjis_lead_byte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    return i == n;
}

bool ends_a_sentence(const std::string &text)
{
    for (const char *end : {"。", "！", "..."})
        if (text.size() >= std::strlen(end) && text.compare(text.size() - std::strlen(end), std::string::npos, end) == 0)
            return true;
    return false;
}

TEST(MonsterSpellBlindMessages, EverySpellHasAMessageAndNoPlaceholderHasOne)
{
    int spells = 0;
    for (int n = FIRST_SPELL; n < FIRST_SPELL + 32 * SPELL_WORDS; n++) {
        const char *name = spell_name(n);
        const char *text = monster_spell_blind_message(n);
        if (name == nullptr) {
            EXPECT_EQ(text, nullptr) << n;
            continue;
        }
        spells++;
        ASSERT_NE(text, nullptr) << name;
        EXPECT_TRUE(ends_whole(text)) << name;
        EXPECT_TRUE(ends_a_sentence(text)) << name;
        // The caller passes one name; no other conversion may stand in the text.
        std::string s = text;
        std::size_t first = s.find('%');
        if (first != std::string::npos) {
            EXPECT_EQ(s.compare(first, 3, "%^s"), 0) << name;
            EXPECT_EQ(s.find('%', first + 1), std::string::npos) << name;
        }
    }
    EXPECT_GT(spells, 90);
}

TEST(MonsterSpellBlindMessages, NumbersOutsideTheSpellWordsHaveNone)
{
    for (int n : {-1, 0, 95, 224, 300}) EXPECT_EQ(monster_spell_blind_message(n), nullptr) << n;
}

// Rows at the edges of each word, so that a row slipped out of place shows.
TEST(MonsterSpellBlindMessages, RowsStandAtTheirSpellNumbers)
{
    const struct {
        int number;
        const char *text;
    } rows[] = {
        {96, "かん高い金切り声が響き渡った。"},
        {97, "ピシャリという音が聞こえた。"},
        {103, "かすかなひゅっという音が聞こえた。"},
        {124, "%^sが何かのブレスを吐いた。"},
        {140, "%^sが意地悪くつぶやいた。"},
        {155, "空気がパチパチいうのを感じた。"},
        {170, "%^sが何か奇妙な言葉をつぶやいた。"},
        {185, "空腹感を感じるよう命じられた。"},
        {191, "%^sにじっと見つめられている気がする！"},
        {207, "大きな足音が近づいてきた！"},
        {223, "間近で何か多くのものが這い回る音が聞こえる。"},
    };
    for (const auto &r : rows) {
        ASSERT_NE(monster_spell_blind_message(r.number), nullptr) << r.number;
        EXPECT_STREQ(monster_spell_blind_message(r.number), r.text) << r.number;
    }
}

}  // namespace
