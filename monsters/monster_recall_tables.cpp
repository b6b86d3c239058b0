// The word tables of the monster recall.
#include "monsters/monster_recall_tables.h"

#include "data/flag_bits.h"
#include "magic/projection.h"

// Holds the constant wording of the monster recall, with one function that picks among words
// graded by spell power. Most tables pair a flag, damage type or threshold with its text, while
// the breath, blow method and blow effect tables are indexed directly by number, so their rows
// must not shift. A null text marks a slot with no fixed word, which a reader has to handle before
// printing. The extern declarations in the included header give these const objects external
// linkage; without them each would be private to this source file.
const char *const monster_pronoun_table[3] = {"それ", "彼", "彼女"};
// Shares its index with the pronoun table, so the rows must stay in the same order: index 1 gives
// 彼 there and 彼の here.
const char *const monster_possessive_table[3] = {"それの", "彼の", "彼女の"};

namespace {

// The highest band limit. As the last band it catches whatever power the earlier bands let
// through, up to 255.
constexpr byte ANY = 255;
// Word indices count from RF1 as 0, so RF4 is 3. RF7 needs no constant here because the summon
// rows store just a bit.
constexpr byte RF4 = 3, RF5 = 4, RF6 = 5;

}  // namespace

// Limits must rise within a row, since the first one that fits wins. For BOULDER, power 7 still
// gives 岩を投げる and power 8 gives 巨岩を投げる. LASH has a null word, so the power lookup yields an empty
// string for it and its text must come from recall_lash_words.
const recall_flag_word recall_innate_words[RECALL_INNATE_COUNT] = {
    {RF4, RF4_SHRIEK, {{ANY, "悲鳴で助けを求める"}}},
    {RF4, RF4_LASH, {{ANY, nullptr}}},
    {RF4, RF4_BOULDER, {{7, "岩を投げる"}, {ANY, "巨岩を投げる"}}},
    {RF4, RF4_SHOT, {{3, "小石をスリングで投げる"}, {9, "鉛玉をスリングで投げる"}, {ANY, "追尾の玉をスリングで投げる"}}},
    {RF4, RF4_ARROW, {{3, "小さな矢を射る"}, {9, "矢を射る"}, {ANY, "追尾の矢を射る"}}},
    {RF4, RF4_BOLT, {{3, "小さなクロスボウの矢を射る"}, {9, "クロスボウの矢を射る"}, {ANY, "追尾のクロスボウの矢を射る"}}},
    {RF4, RF4_MISSL, {{3, "小さな飛び道具を発射する"}, {9, "飛び道具を発射する"}, {ANY, "重い飛び道具を発射する"}}},
    {RF4, RF4_PMISSL, {{ANY, "毒のダーツを投げる"}}},
};

const char *const recall_lash_words[2] = {"離れた場所からつばを吐く", "近くにいればムチで打つ"};

// Entry i belongs to bit 8 + i of RF4: 冷気 at index 3 is bit 11. The nulls at indices 13 and 21 to
// 23 hold the places of bits 21 and 29 to 31; dropping one would shift the later names to the
// wrong breath.
const char *const recall_breath_words[RECALL_BREATH_BITS] = {
    "酸",   "稲妻",     "火炎",   "冷気", "毒",   "プラズマ", "閃光",     "暗黒",
    "混乱", "轟音",     "破片",   "遅鈍", "重力", nullptr,    "フォース", "因果混乱",
    "地獄", "カオス",   "劣化",   "時間逆転", "魔力", nullptr, nullptr,    nullptr,
};
const char RECALL_UNNAMED_BREATH[] = "何か";

// Row order is listing order, not bit order: HOLY_ORB follows the balls although its bit comes
// after the beams. For BALL_POIS, power 9 gives 悪臭雲, 10 to 39 ポイズン・ボール, and 40 or more ポイズン・ストーム.
// Extra rows fail to compile until the count in the header is raised, but missing rows would be
// silently zero-filled.
const recall_flag_word recall_spell_words[RECALL_SPELL_COUNT] = {
    {RF5, RF5_BALL_ACID, {{39, "アシッド・ボール"}, {ANY, "アシッド・ストーム"}}},
    {RF5, RF5_BALL_ELEC, {{39, "サンダー・ボール"}, {ANY, "サンダー・ストーム"}}},
    {RF5, RF5_BALL_FIRE, {{39, "ファイア・ボール"}, {ANY, "ファイア・ストーム"}}},
    {RF5, RF5_BALL_COLD, {{39, "アイス・ボール"}, {ANY, "アイス・ストーム"}}},
    {RF5, RF5_BALL_POIS, {{9, "悪臭雲"}, {39, "ポイズン・ボール"}, {ANY, "ポイズン・ストーム"}}},
    {RF5, RF5_BALL_LITE, {{9, "光の球"}, {39, "光の爆発"}, {ANY, "スターバースト"}}},
    {RF5, RF5_BALL_DARK, {{39, "暗黒球"}, {ANY, "ダーク・ストーム"}}},
    {RF5, RF5_BALL_CONFU, {{39, "混乱の球"}, {ANY, "混乱の嵐"}}},
    {RF5, RF5_BALL_SOUND, {{9, "轟音"}, {39, "雷音"}, {ANY, "轟音の嵐"}}},
    {RF5, RF5_BALL_SHARD, {{9, "破片の風"}, {49, "破片の旋風"}, {ANY, "刃の嵐"}}},
    {RF5, RF5_BALL_STORM, {{21, "小嵐"}, {39, "嵐"}, {ANY, "哮る嵐"}}},
    {RF5, RF5_BALL_NETHR, {{21, "地獄のオーブ"}, {39, "地獄球"}, {ANY, "地獄の嵐"}}},
    {RF5, RF5_BALL_CHAOS, {{12, "カオスの領域"}, {39, "カオスの爆発"}, {ANY, "カオスの渦"}}},
    {RF5, RF5_BALL_MANA, {{24, "マナ・ブラスト"}, {49, "マナ・ボール"}, {ANY, "マナ・ストーム"}}},
    {RF5, RF5_BALL_WATER, {{39, "ウォーター・ボール"}, {ANY, "ウォーター・ストーム"}}},
    {RF5, RF5_HOLY_ORB, {{24, "吸収のオーブ"}, {49, "強力な吸収のオーブ"}, {ANY, "聖なる力のオーブ"}}},
    {RF5, RF5_BOLT_ACID, {{ANY, "アシッド・ボルト"}}},
    {RF5, RF5_BOLT_ELEC, {{ANY, "サンダー・ボルト"}}},
    {RF5, RF5_BOLT_FIRE, {{ANY, "ファイア・ボルト"}}},
    {RF5, RF5_BOLT_COLD, {{ANY, "アイス・ボルト"}}},
    {RF5, RF5_BOLT_POIS, {{ANY, "ポイズン・ボルト"}}},
    {RF5, RF5_BOLT_PLAS, {{ANY, "プラズマ・ボルト"}}},
    {RF5, RF5_BOLT_ICE, {{ANY, "極寒の矢"}}},
    {RF5, RF5_BOLT_WATER, {{ANY, "ウォーター・ボルト"}}},
    {RF5, RF5_BOLT_NETHR, {{39, "地獄の矢"}, {ANY, "地獄の黒き矢"}}},
    {RF5, RF5_BOLT_MANA, {{4, "マジックミサイル"}, {ANY, "魔力の矢"}}},
    {RF5, RF5_BEAM_ELEC, {{ANY, "サンダー・スピア"}}},
    {RF5, RF5_BEAM_ICE, {{ANY, "アイス・スピア"}}},
    {RF5, RF5_BEAM_NETHR, {{24, "地獄のビーム"}, {49, "地獄のランス"}, {ANY, "死の光線"}}},
    {RF6, RF6_HASTE, {{ANY, "加速"}}},
    {RF6, RF6_ADD_MANA, {{ANY, "魔力回復"}}},
    {RF6, RF6_HEAL, {{ANY, "治癒"}}},
    {RF6, RF6_CURE, {{ANY, "状態回復"}}},
    {RF6, RF6_BLINK, {{ANY, "ショート・テレポート"}}},
    {RF6, RF6_TPORT, {{ANY, "テレポート"}}},
    {RF6, RF6_TELE_SELF_TO, {{ANY, "接近"}}},
    {RF6, RF6_TELE_TO, {{ANY, "テレポート・バック"}}},
    {RF6, RF6_TELE_AWAY, {{ANY, "テレポート・アウェイ"}}},
    {RF6, RF6_TELE_LEVEL, {{ANY, "レベル・テレポート"}}},
    {RF6, RF6_DARKNESS, {{ANY, "暗闇"}}},
    {RF6, RF6_TRAPS, {{ANY, "トラップ創造"}}},
    {RF6, RF6_FORGET, {{ANY, "記憶消去"}}},
    {RF6, RF6_DRAIN_MANA, {{ANY, "魔力吸収"}}},
    {RF6, RF6_MIND_BLAST, {{ANY, "精神攻撃"}}},
    {RF6, RF6_BRAIN_SMASH, {{ANY, "脳攻撃"}}},
    {RF6, RF6_WOUND, {{3, "軽傷"}, {9, "負傷"}, {19, "重傷"}, {34, "致命傷"}, {ANY, "瀕死傷"}}},
    {RF6, RF6_HUNGER, {{ANY, "空腹"}}},
    {RF6, RF6_SCARE, {{ANY, "恐怖"}}},
    {RF6, RF6_BLIND, {{ANY, "目くらまし"}}},
    {RF6, RF6_CONF, {{ANY, "混乱"}}},
    {RF6, RF6_SLOW, {{ANY, "減速"}}},
    {RF6, RF6_HOLD, {{ANY, "麻痺"}}},
};

// The null word of S_KIN must be replaced from recall_kin_words before it is printed.
const recall_summon_word recall_summon_words[RECALL_SUMMON_COUNT] = {
    {RF7_S_KIN, nullptr},
    {RF7_S_MONSTER, "モンスター"},
    {RF7_S_MONSTERS, "複数モンスター"},
    {RF7_S_ANT, "アリ"},
    {RF7_S_SPIDER, "クモ"},
    {RF7_S_HOUND, "ハウンド"},
    {RF7_S_ANIMAL, "自然界の生物"},
    {RF7_S_HYDRA, "ヒドラ"},
    {RF7_S_THIEF, "盗賊"},
    {RF7_S_TROLL_KIN, "友達"},
    {RF7_S_DRAGON, "ドラゴン"},
    {RF7_S_HI_DRAGON, "古代ドラゴン"},
    {RF7_S_CELESTIAL, "天使"},
    {RF7_S_DEMON, "デーモン"},
    {RF7_S_HI_DEMON, "強力なデーモン"},
    {RF7_S_UNIQUE, "ユニーク・モンスター"},
    {RF7_S_HI_UNIQUE, "強力なユニーク・モンスター"},
    {RF7_S_UNDEAD, "アンデッド"},
    {RF7_S_HI_UNDEAD, "強力なアンデッド"},
    {RF7_S_WRAITH, "幽鬼"},
};
const char *const recall_kin_words[2] = {"手下", "仲間"};

// Flag word 1 is RF2. The texts are verb phrases in plain form, unlike the nouns of the
// vulnerability and resistance tables.
const recall_flag_text recall_ability_words[RECALL_ABILITY_COUNT] = {
    {1, RF2_EVASIVE, "攻撃を回避する"},
    {1, RF2_OPEN_DOOR, "ドアを開ける"},
    {1, RF2_BASH_DOOR, "ドアを打ち破る"},
    {1, RF2_PASS_WALL, "壁をすり抜ける"},
    {1, RF2_KILL_WALL, "壁を掘り進む"},
    {1, RF2_KILL_BODY, "弱いモンスターを倒す"},
    {1, RF2_TAKE_ITEM, "アイテムを拾う"},
    {1, RF2_KILL_ITEM, "アイテムを壊す"},
};
const char *const recall_light_words[2] = {"光源を持つ", "光を放つ"};
// Case matters: h and k are listed but H and K are not, so those two capitals take the second
// light word.
const char RECALL_LIGHT_CARRIERS[] = "hkoOTtPp";

// Each text starts with the particle は and ends with its own full stop, so it joins straight onto
// a pronoun: それ gives それは冷血動物である。
const recall_flag_text recall_nature_sentences[RECALL_NATURE_COUNT] = {
    {1, RF2_INVISIBLE, "は透明で目に見えない。"},
    {1, RF2_COLD_BLOOD, "は冷血動物である。"},
    {1, RF2_EMPTY_MIND, "はテレパシーでは感知できない。"},
    {1, RF2_WEIRD_MIND, "はまれにテレパシーで感知できる。"},
    {1, RF2_MULTIPLY, "は爆発的に増殖する。"},
    {1, RF2_REGENERATE, "は素早く体力を回復する。"},
};

const recall_flag_text recall_vulnerability_words[RECALL_VULNERABILITY_COUNT] = {
    {2, RF3_HURT_ROCK, "岩を除去するもの"},
    {2, RF3_HURT_LITE, "明るい光"},
    {2, RF3_HURT_FIRE, "火"},
    {2, RF3_HURT_COLD, "冷気"},
};
const recall_flag_text recall_immunity_words[RECALL_IMMUNITY_COUNT] = {
    {2, RF3_IM_ACID, "酸"}, {2, RF3_IM_ELEC, "電撃"}, {2, RF3_IM_FIRE, "火"},
    {2, RF3_IM_COLD, "冷気"}, {2, RF3_IM_POIS, "毒"},
};
const recall_flag_text recall_resistance_words[RECALL_RESISTANCE_COUNT] = {
    {2, RF3_RES_CHAOS, "カオス"}, {2, RF3_RES_NETHR, "地獄"},     {2, RF3_RES_WATER, "水"},
    {2, RF3_RES_PLAS, "プラズマ"}, {2, RF3_RES_NEXUS, "因果混乱"}, {2, RF3_RES_DISEN, "劣化"},
};
// These are predicates rather than nouns such as 火 or 酸, so they cannot share a sentence pattern
// with the immunities and resistances.
const recall_flag_text recall_protection_words[RECALL_PROTECTION_COUNT] = {
    {2, RF3_NO_SLOW, "遅くされない"}, {2, RF3_NO_STUN, "朦朧としない"}, {2, RF3_NO_FEAR, "恐怖を感じない"},
    {2, RF3_NO_CONF, "混乱しない"},   {2, RF3_NO_SLEEP, "眠らされない"},
};

// Rows are matched by damage type, so their order is free. Both kinds of darkness share one word.
const recall_cloud_word recall_cloud_words[RECALL_CLOUD_COUNT] = {
    {DAMAGE_FIRE, "炎"},       {DAMAGE_COLD, "冷気"},       {DAMAGE_LIGHTNING, "稲妻"},
    {DAMAGE_ACID, "酸の煙"},   {DAMAGE_POISON, "有毒ガス"}, {DAMAGE_SOUND, "不快な騒音"},
    {DAMAGE_SPORES, "胞子"},   {DAMAGE_DARK, "暗闇"},       {DAMAGE_WEAK_DARK, "暗闇"},
};
const char RECALL_OTHER_CLOUD[] = "強力なフォース";

// Thresholds must fall from row to row, because the first one reached wins: alertness 50 misses 96
// and 76 and stops at 46. The last row catches zero and negative values down to the 16-bit
// minimum. Each text ends in a connecting form, が or おり, so the sentence has to continue after it.
const recall_alertness_band recall_alertness_bands[RECALL_ALERTNESS_COUNT] = {
    {201, "を無視しがちであるが"},
    {96, "に対してほとんど注意を払わないが"},
    {76, "に対してあまり注意を払わないが"},
    {46, "を見過ごしがちであるが"},
    {26, "に気づくのがかなり遅いが"},
    {11, "に気づくのが遅いが"},
    {6, "に幾分注意を払っており"},
    {4, "に注意を払っており"},
    {2, "にかなり注意を払っており"},
    {1, "を警戒しており"},
    {-32768, "をかなり警戒しており"},
};

// Indexed by blow method number. The nulls at 0, 9, 20, 23 and 24 keep the later verbs in place;
// 角で突く, for instance, must stay at 10.
const char *const recall_method_verbs[RECALL_METHOD_COUNT] = {
    nullptr,        "殴る",           "触る",       "パンチする",       "蹴る",       "ひっかく",     "噛む",
    "刺す",         "つっつく",       nullptr,      "角で突く",         "体当たりする", "飲み込む",
    "体の上を這い回る", "よだれをたらす", "つばを吐く", "ねばねばする",     "にらむ",     "泣き叫ぶ",
    "胞子を飛ばす", nullptr,          "金をせがむ", "侮辱する",         nullptr,      nullptr,
};
const char RECALL_STRANGE_METHOD[] = "何か奇妙なことをする";

// Indexed by blow effect number, with 0 having no text. The four experience drains close the table
// at 31 to 34, and their dice are fixed text that does not follow a change in the rules.
const char *const recall_effect_texts[RECALL_EFFECT_COUNT] = {
    nullptr,
    "攻撃する",
    "傷つける",
    "朦朧とさせる",
    "砕く",
    "劣化させる",
    "アイテムの魔力を吸い取る",
    "あなたの魔力を吸い取る",
    "金を盗む",
    "アイテムを盗む",
    "あなたの食料を食べる",
    "明かりを吸収する",
    "空腹にする",
    "毒をくらわす",
    "酸を飛ばす",
    "電撃をくらわす",
    "燃やす",
    "凍らせる",
    "盲目にする",
    "混乱させる",
    "恐怖させる",
    "麻痺させる",
    "幻覚を引き起こす",
    "病気にする",
    "腕力を減少させる",
    "知能を減少させる",
    "賢さを減少させる",
    "器用さを減少させる",
    "耐久力を減少させる",
    "魅力を減少させる",
    "全ステータスを減少させる",
    "経験値を減少(10d6+)させる",
    "経験値を減少(20d6+)させる",
    "経験値を減少(40d6+)させる",
    "経験値を減少(80d6+)させる",
};

// Returns a string literal or an empty string, never null, so the result needs no freeing.
const char *pick_recall_power_word(const recall_flag_word &entry, int power)
{
    // Takes the first fitting band, so rising limits make it the narrowest. WOUND at power 20
    // passes 3, 9 and 19 and stops at 34, giving 致命傷.
    for (const recall_power_band &band : entry.bands) {
        // The null test skips the zero-filled slots of rows with fewer than five bands, and keeps
        // LASH, whose limit of 255 would otherwise match, from returning null.
        if (band.word && power <= band.limit) return band.word;
    }
    // Reached when no band has a word, as for LASH, or when the power exceeds the last limit.
    return "";
}
