// The words of the object information sentences and the activation texts.
#include "objects/object_info_tables.h"

#include "data/flag_bits.h"

namespace {

// Turns flag bits into the Japanese words of the information sentences. Each array row pairs a bit
// in one of three flag words with its text, and a second bit can suppress the row. The arrays stay
// private to this unit; list_of wraps each as a pointer and a count taken from the array's type,
// so an added row is counted without further edits. Those pointers stay valid because the arrays
// have static storage. The activation tables after them are plain lookups, by index, sub-kind or
// ego number.
template <int N>
constexpr power_word_list list_of(const power_word (&words)[N])
{
    return {words, N};
}

// Rows are filled by position: flag word, mask, exclude, text. The word number must match the TR1,
// TR2 or TR3 prefix of the mask, since the compiler accepts a mismatch and the bit would then be
// tested in the wrong word.
const power_word stats[] = {
    {0, TR1_STR, 0, "腕力"},   {0, TR1_INT, 0, "知能"},   {0, TR1_WIS, 0, "賢さ"},
    {0, TR1_DEX, 0, "器用さ"}, {0, TR1_CON, 0, "耐久力"}, {0, TR1_CHR, 0, "魅力"},
};

const power_word pval_abilities[] = {
    {0, TR1_STEALTH, 0, "隠密能力"},   {0, TR1_SEARCH, 0, "探索能力"}, {0, TR1_INFRA, 0, "赤外線視力"},
    {0, TR1_TUNNEL, 0, "採掘能力"},    {0, TR1_SPEED, 0, "速度"},      {0, TR1_BLOWS, 0, "打撃速度"},
    {0, TR1_SHOTS, 0, "射撃速度"},     {0, TR1_MIGHT, 0, "射撃の威力"},
};

// An object with both TR1_SLAY_DRAGON and TR1_KILL_DRAGON drops ドラゴン here and names it through the
// kills table instead. Each exclude bit therefore needs a row there, or the monster would be
// mentioned in neither list.
const power_word slays[] = {
    {0, TR1_SLAY_ANIMAL, 0, "動物"},
    {0, TR1_SLAY_ORC, 0, "オーク"},
    {0, TR1_SLAY_TROLL, 0, "トロル"},
    {0, TR1_SLAY_GIANT, 0, "ジャイアント"},
    {0, TR1_SLAY_DRAGON, TR1_KILL_DRAGON, "ドラゴン"},
    {0, TR1_SLAY_DEMON, TR1_KILL_DEMON, "デーモン"},
    {0, TR1_SLAY_UNDEAD, TR1_KILL_UNDEAD, "アンデッド"},
    {0, TR1_SLAY_EVIL, 0, "すべての邪悪な生物"},
};

const power_word kills[] = {
    {0, TR1_KILL_DRAGON, 0, "ドラゴン"},
    {0, TR1_KILL_DEMON, 0, "デーモン"},
    {0, TR1_KILL_UNDEAD, 0, "アンデッド"},
};

const power_word brands[] = {
    {0, TR1_BRAND_ACID, 0, "酸"},  {0, TR1_BRAND_ELEC, 0, "電撃"}, {0, TR1_BRAND_FIRE, 0, "火炎"},
    {0, TR1_BRAND_COLD, 0, "冷気"}, {0, TR1_BRAND_POIS, 0, "毒"},
};

const power_word immunities[] = {
    {1, TR2_IM_ACID, 0, "酸"},  {1, TR2_IM_ELEC, 0, "電撃"}, {1, TR2_IM_FIRE, 0, "火炎"},
    {1, TR2_IM_COLD, 0, "冷気"}, {1, TR2_IM_POIS, 0, "毒"},
};

// An exclude bit is looked up in the row's own flag word, which works here because the RES and IM
// bits are both in word 1. With TR2_RES_FIRE and TR2_IM_FIRE both set, 火炎 is left to the
// immunities. The last row reads word 2, so a TR2 bit could not exclude it.
const power_word resistances[] = {
    {1, TR2_RES_ACID, TR2_IM_ACID, "酸"},
    {1, TR2_RES_ELEC, TR2_IM_ELEC, "電撃"},
    {1, TR2_RES_FIRE, TR2_IM_FIRE, "火炎"},
    {1, TR2_RES_COLD, TR2_IM_COLD, "冷気"},
    {1, TR2_RES_POIS, TR2_IM_POIS, "毒"},
    {1, TR2_RES_FEAR, 0, "恐怖"},
    {1, TR2_RES_LITE, 0, "閃光"},
    {1, TR2_RES_DARK, 0, "暗黒"},
    {1, TR2_RES_BLIND, 0, "盲目"},
    {1, TR2_RES_CONFU, 0, "混乱"},
    {1, TR2_RES_SOUND, 0, "轟音"},
    {1, TR2_RES_SHARD, 0, "破片"},
    {1, TR2_RES_NEXUS, 0, "因果混乱"},
    {1, TR2_RES_NETHR, 0, "地獄"},
    {1, TR2_RES_CHAOS, 0, "カオス"},
    {1, TR2_RES_DISEN, 0, "劣化"},
    {2, TR3_HOLD_LIFE, 0, "生命力吸収"},
};

const power_word sustains[] = {
    {1, TR2_SUST_STR, 0, "腕力"},   {1, TR2_SUST_INT, 0, "知能"},   {1, TR2_SUST_WIS, 0, "賢さ"},
    {1, TR2_SUST_DEX, 0, "器用さ"}, {1, TR2_SUST_CON, 0, "耐久力"}, {1, TR2_SUST_CHR, 0, "魅力"},
};

// Throwing comes before these and light between feather falling and regeneration;
// the information unit puts them in their places.
const power_word abilities[] = {
    {2, TR3_BLESSED, 0, "神に祝福されている"},
    {2, TR3_IMPACT, 0, "衝撃で地震を引き起こす"},
    {2, TR3_SLOW_DIGEST, 0, "新陳代謝を遅くする"},
    {2, TR3_FEATHER, 0, "あなたを羽のように落下させる"},
    {2, TR3_REGEN, 0, "再生速度を速める"},
};

const power_word gifts[] = {
    {2, TR3_FREE_ACT, 0, "麻痺に対する免疫"},
    {2, TR3_TELEPATHY, 0, "テレパシーの能力"},
    {2, TR3_SEE_INVIS, 0, "透明なものを見る能力"},
};

// These are verb phrases in dictionary form, unlike the noun phrases of the gifts, so they suit
// the verb list writer, which inflects each phrase but the last.
const power_word drawbacks[] = {
    {2, TR3_AGGRAVATE, 0, "周囲のモンスターを怒らせる"},
    {2, TR3_DRAIN_EXP, 0, "経験値を吸収する"},
    {2, TR3_TELEPORT, 0, "ランダムなテレポートを引き起こす"},
};

const power_word ignores[] = {
    {2, TR3_IGNORE_ACID, 0, "酸"},  {2, TR3_IGNORE_ELEC, 0, "電撃"},
    {2, TR3_IGNORE_FIRE, 0, "火炎"}, {2, TR3_IGNORE_COLD, 0, "冷気"},
};

}  // namespace

// A const at namespace scope is private to its unit by default; the extern declarations in the
// included header are what let other units link to these lists.
const power_word_list stat_power_words = list_of(stats);
const power_word_list pval_power_words = list_of(pval_abilities);
const power_word_list slay_power_words = list_of(slays);
const power_word_list kill_power_words = list_of(kills);
const power_word_list brand_power_words = list_of(brands);
const power_word_list immunity_power_words = list_of(immunities);
const power_word_list resistance_power_words = list_of(resistances);
const power_word_list sustain_power_words = list_of(sustains);
const power_word_list ability_power_words = list_of(abilities);
const power_word_list gift_power_words = list_of(gifts);
const power_word_list drawback_power_words = list_of(drawbacks);
const power_word_list ignore_power_words = list_of(ignores);

const char *const balanced_throwing_phrase = "力強く、素早く投げることができる";
const char *const throwing_phrase = "効果的に投げることができる";
const char *const light_phrase = "周囲のダンジョンを照らす";

// The position is the activation number, counted from 0, so a new text belongs at the end with
// ACTIVATION_TEXT_COUNT raised to match. An insertion would shift the meaning of every later
// number, and a count larger than the rows leaves null pointers at the end without a compile
// error.
const char *const activation_texts[ACTIVATION_TEXT_COUNT] = {
    "イルミネーション",
    "魔法の地図",
    "千里眼",
    "対邪悪結界",
    "邪悪退散 (x5)",
    "体力回復 (500)",
    "体力回復 (1000)",
    "傷の治癒 (4d7)",
    "スピード (20+d20ターン)",
    "スピード (75+d75ターン)",
    "ファイア・ボルト (9d8)",
    "ファイア・ボール (72)",
    "巨大ファイア・ボール (120)",
    "アイス・ボルト (6d8)",
    "アイス・ボール (48)",
    "アイス・ボール (100)",
    "アイス・ボルト (12d8)",
    "巨大アイス・ボール (200)",
    "アシッド・ボルト (5d8)",
    "魔力充填(I)",
    "スリープ(II)",
    "サンダー・ボルト (4d8)",
    "巨大サンダー・ボール (250)",
    "追放",
    "周辺追放",
    "*鑑定*",
    "生命力吸収 (90)",
    "生命力吸収 (120)",
    "信じ難いこと",
    "スター・ボール (150)",
    "野獣化/祝福/全耐性",
    "フェイズ・ドア",
    "ドア/トラップ粉砕",
    "全感知",
    "全耐性 (20+d20 turns)",
    "テレポート",
    "生命力復活",
    "マジック・ミサイル (2d6)",
    "魔法の矢 (150)",
    "恐怖除去/毒消し",
    "悪臭雲 (12)",
    "岩石溶解",
    "テレポート・アウェイ",
    "帰還の詔",
    "パニック・モンスター",
    "調査",
    "刃先のファイア・ボルト",
    "スターライト (10d8)",
    "魔力の矢 (12d8)",
    "野獣化 (50+d50ターン)",
    "耐酸 (20+d20ターン)",
    "耐電 (20+d20ターン)",
    "耐火 (20+d20ターン)",
    "耐冷 (20+d20ターン)",
    "耐毒 (20+d20ターン)",
};

// The sub-kinds are keys with gaps (17, 18, 19, 38), so a row has to be found by comparing sval,
// not by indexing. The recharge time is already part of the text.
const ring_activation_text ring_activation_texts[RING_ACTIVATION_COUNT] = {
    {17, "耐酸 (20+d20ターン), アシッド・ボール (70) : 50+d50 ターン毎"},
    {18, "耐火 (20+d20ターン), ファイア・ボール (80) : 50+d50 ターン毎"},
    {19, "耐冷 (20+d20ターン),  アイス・ボール (75) : 50+d50 ターン毎"},
    {38, "耐電 (20+d20ターン),  サンダー・ボール (85) : 50+d50 ターン毎"},
};

// Unlike the ring texts, these are printf formats. Each takes exactly three ints, in the order
// damage, fixed time, random time, so a reworded row must keep three %d in that order.
const dragon_activation_entry dragon_activation_texts[DRAGON_ACTIVATION_COUNT] = {
    {18, "エレメントのブレス (%d) : %d+d%d ターン毎", 100, false},
    {19, "全耐性 (20+d20ターン), 万色のブレス (%d) : %d+d%d ターン毎", 75, true},
    {20, "バランスのブレス (%d) : %d+d%d ターン毎", 75, false},
    {21, "轟音/破片のブレス (%d) : %d+d%d ターン毎", 60, false},
    {22, "カオス/劣化のブレス (%d) : %d+d%d ターン毎", 60, false},
    {23, "耐毒 (10+d10ターン), 毒ガスのブレス (%d) : %d+d%d ターン毎", 50, false},
    {24, "閃光/暗黒のブレス (%d) : %d+d%d ターン毎", 65, false},
    {25, "耐酸 (10+d10ターン), 酸のブレス (%d) : %d+d%d ターン毎", 50, false},
    {26, "耐電 (10+d10ターン), 稲妻のブレス (%d) : %d+d%d ターン毎", 50, false},
    {27, "耐冷 (10+d10ターン), 冷気のブレス (%d) : %d+d%d ターン毎", 50, false},
    {28, "耐火 (10+d10ターン), 火炎のブレス (%d) : %d+d%d ターン毎", 50, false},
    {29, "混乱のブレス (%d) : %d+d%d ターン毎", 50, false},
    {30, "轟音のブレス (%d) : %d+d%d ターン毎", 50, false},
};
