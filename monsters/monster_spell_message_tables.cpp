// The messages of monster spells that change with the caster's power or with the spell:
// the power steps of the balls, the nether beam, the holy orb and the curse of wounds
// (with their ball radii), the innate missiles, the bolts, the breath elements' words
// and the summoning spells with their tries and kinds.
#include "magic/projection.h"
#include "monsters/monster_spell_cast.h"
#include "monsters/summoning.h"

namespace {

// pick_spell_step never reads the last limit, so a power above 255 still gets the last step.
constexpr byte ANY = 255;   // the last step: any power above the one before

// What a blind player hears of a ball by its step: murmured, whispered, chanted aloud.
// The weakest is the spell's common blind message.
const char *const WHISPERED = "%^sが何かを低い声でささやいた。";
const char *const CHANTED = "%^sが力強く何かを唱えた。";

// Limits must rise from row to row, because the first one that fits is taken: power 9 gives radius
// 1, power 10 radius 2, power 40 radius 3 and power 80 radius 4.
const spell_step acid_steps[] = {
    {9, 1, "%^sがアシッド・ボールの呪文を唱えた。", nullptr},
    {39, 2, "%^sがアシッド・ボールの呪文を唱えた。", WHISPERED},
    {79, 3, "%^sがアシッド・ストームの呪文を唱えた。", CHANTED},
    {ANY, 4, "%^sがアシッド・ストームの呪文を唱えた。", CHANTED},
};
// The strongest casters throw a thunderbolt now and then instead (monster_spells_bolts.cpp).
const spell_step lightning_steps[] = {
    {9, 1, "%^sがサンダー・ボールの呪文を唱えた。", nullptr},
    {39, 2, "%^sがサンダー・ボールの呪文を唱えた。", WHISPERED},
    {79, 3, "%^sがサンダー・ストームの呪文を唱えた。", CHANTED},
    {ANY, 4, "%^sがサンダー・ストームの呪文を唱えた。", CHANTED},
};
// The limits match the acid ball's, but the top step has a blind message of its own in place of
// CHANTED.
const spell_step fire_steps[] = {
    {9, 1, "%^sがファイア・ボールの呪文を唱えた。", nullptr},
    {39, 2, "%^sがファイア・ボールの呪文を唱えた。", WHISPERED},
    {79, 3, "%^sがファイア・ストームの呪文を唱えた。", CHANTED},
    {ANY, 4, "%^sが炎の大渦巻きを呼び出した！", "%^sが怒りを込めて呪文を詠唱した。"},
};
const spell_step cold_steps[] = {
    {9, 1, "%^sがアイス・ボールの呪文を唱えた。", nullptr},
    {39, 2, "%^sがアイス・ボールの呪文を唱えた。", WHISPERED},
    {79, 3, "%^sがアイス・ストームの呪文を唱えた。", CHANTED},
    {ANY, 4, "%^sがアイス・ストームの呪文を唱えた。", CHANTED},
};
// At each step the cloud is one grid wider than an acid ball of the same power.
const spell_step poison_steps[] = {
    {9, 2, "%^sが悪臭雲の呪文を唱えた。", nullptr},
    {39, 3, "%^sがポイズン・ボールの呪文を唱えた。", WHISPERED},
    {79, 4, "%^sがポイズン・ストームの呪文を唱えた。", CHANTED},
    {ANY, 5, "%^sがポイズン・ストームの呪文を唱えた。", CHANTED},
};
// There is no step at 80 here: from power 40 upward the radius stays 3.
const spell_step light_steps[] = {
    {9, 1, "%^sが光の球の呪文を唱えた。", nullptr},
    {39, 2, "%^sが光の爆発の呪文を唱えた。", WHISPERED},
    {ANY, 3, "%^sが強力な光の爆発の呪文を唱えた。", CHANTED},
};
// The limits lie higher than for the elements: at power 60 the radius is still 2, where an acid
// ball has 3.
const spell_step dark_steps[] = {
    {19, 1, "%^sが暗黒球の呪文を唱えた。", nullptr},
    {69, 2, "%^sがダーク・ストームの呪文を唱えた。", WHISPERED},
    {109, 3, "%^sが強力なダーク・ストームの呪文を唱えた。", CHANTED},
    {ANY, 4, "%^sが強力なダーク・ストームの呪文を唱えた。", CHANTED},
};
const spell_step confusion_steps[] = {
    {9, 1, "%^sが混乱の球の呪文を唱えた。", nullptr},
    {39, 2, "%^sが混乱の嵐の呪文を唱えた。", WHISPERED},
    {ANY, 3, "%^sが強力な混乱の嵐の呪文を唱えた。", CHANTED},
};
const spell_step sound_steps[] = {
    {9, 1, "%^sが轟音の呪文を唱えた。", nullptr},
    {39, 2, "%^sが雷音の呪文を唱えた。", WHISPERED},
    {ANY, 3, "%^sが轟音の嵐の呪文を唱えた。", CHANTED},
};
// The second step reaches to 49, so a caster of power 45 still has radius 2.
const spell_step shard_steps[] = {
    {9, 1, "%^sが破片の風の呪文を唱えた。", nullptr},
    {49, 2, "%^sが破片の旋風の呪文を唱えた。", WHISPERED},
    {ANY, 3, "%^sが刃の嵐の呪文を唱えた。", CHANTED},
};
// The storm is told by the caster's gesture first (monster_spells_bolts.cpp); these
// are what the player feels of it.
const spell_step storm_steps[] = {
    {21, 2, "小さな嵐に包まれた。", "小さな嵐に包まれた。"},
    {39, 3, "あなたは渦巻きに飲み込まれた。", "あなたは渦巻きに飲み込まれた。"},
    {ANY, 5, "あなたは風と水の荒れくるう嵐に溺れた。", "あなたは風と水の荒れくるう嵐に溺れた。"},
};
// Each step has its own blind message, so the common one is not used for this spell.
const spell_step nether_steps[] = {
    {21, 1, "%^sが地獄のオーブの呪文を唱えた。", "%^sが意地悪くつぶやいた。"},
    {39, 2, "%^sが地獄球の呪文を唱えた。", "%^sが死の言葉を唱えた。"},
    {ANY, 3, "%^sが地獄の嵐の呪文を唱えた。", "%^sが死の脅威を詠唱した。"},
};
const spell_step chaos_steps[] = {
    {12, 1, "%^sがカオスの領域の呪文を唱えた。", nullptr},
    {39, 2, "%^sがカオスの爆発の呪文を唱えた。", WHISPERED},
    {ANY, 3, "%^sがカオスの渦の呪文を唱えた。", CHANTED},
};
const spell_step mana_steps[] = {
    {24, 1, "%^sがマナ・ブラストの呪文を唱えた。", nullptr},
    {49, 2, "%^sがマナ・ボールの呪文を唱えた。", WHISPERED},
    {ANY, 3, "%^sがマナ・ストームの呪文を唱えた。", CHANTED},
};
// Radius 4 takes a power of at least 120, against 80 for the acid ball.
const spell_step water_steps[] = {
    {14, 1, "%^sが小さなウォーター・ボールの呪文を唱えた。", nullptr},
    {39, 2, "%^sがウォーター・ボールの呪文を唱えた。", WHISPERED},
    {119, 3, "%^sがウォーター・ストームの呪文を唱えた。", CHANTED},
    {ANY, 4, "%^sがウォーター・ストームの呪文を唱えた。", CHANTED},
};
// A beam has no burst, hence radius 0. Only the seen name changes with power; a blind player gets
// the common message at each step.
const spell_step nether_beam_steps[] = {
    {24, 0, "%^sが地獄のビームの呪文を唱えた。", nullptr},
    {49, 0, "%^sが地獄のランスの呪文を唱えた。", nullptr},
    {ANY, 0, "%^sが死の光線の呪文を唱えた。", nullptr},
};
// The orb grows late: radius 2 begins at power 40 and radius 3 at 90.
const spell_step holy_orb_steps[] = {
    {39, 1, "%^sが吸収のオーブの呪文を唱えた。", nullptr},
    {89, 2, "%^sが強力な吸収のオーブの呪文を唱えた。", WHISPERED},
    {ANY, 3, "%^sが聖なる力のオーブの呪文を唱えた。", CHANTED},
};
// The curse of wounds: its cut grows with the steps (monster_spells_status.cpp).
const spell_step wound_steps[] = {
    {3, 0, "%^sがあなたを指さして呪った。", "%^sが何かをつぶやいた。"},
    {9, 0, "%^sがあなたを指さして恐ろしげに呪った。", "%^sが低い声でつぶやいた。"},
    {19, 0, "%^sがあなたを指さして恐ろしげに呪文を唱えた！", "%^sが何かを大声で叫んだ。"},
    {34, 0, "%^sがあなたを指さして危難の言葉を叫んだ！", "%^sが怒りに満ちた声で何かを叫んだ。"},
    {ANY, 0, "%^sがあなたを指さして「死ね！」と叫んだ。", "%^sが「死ね！」と叫んだ。"},
};

// N is deduced from the array, so the count follows when a step is added or removed.
template <int N>
constexpr spell_step_list steps_of(int spell, int type, const spell_step (&steps)[N])
{
    // Only a pointer to the steps is kept, so the arrays must outlive the list; at namespace scope
    // they do.
    return {spell, type, N, steps};
}

// Rows carry their own spell number and are found by search, so gaps are allowed: 138 has no row.
// The curse of wounds, 180, has type 0 in place of a damage type.
const spell_step_list stepped_spells[] = {
    steps_of(128, DAMAGE_ACID, acid_steps),
    steps_of(129, DAMAGE_LIGHTNING, lightning_steps),
    steps_of(130, DAMAGE_FIRE, fire_steps),
    steps_of(131, DAMAGE_COLD, cold_steps),
    steps_of(132, DAMAGE_POISON, poison_steps),
    steps_of(133, DAMAGE_LIGHT, light_steps),
    steps_of(134, DAMAGE_DARK, dark_steps),
    steps_of(135, DAMAGE_CONFUSION, confusion_steps),
    steps_of(136, DAMAGE_SOUND, sound_steps),
    steps_of(137, DAMAGE_SHARDS, shard_steps),
    steps_of(139, DAMAGE_WATER, storm_steps),
    steps_of(140, DAMAGE_NETHER, nether_steps),
    steps_of(141, DAMAGE_CHAOS, chaos_steps),
    steps_of(142, DAMAGE_MANA, mana_steps),
    steps_of(143, DAMAGE_WATER, water_steps),
    steps_of(157, DAMAGE_NETHER, nether_beam_steps),
    steps_of(159, DAMAGE_HOLY_ORB, holy_orb_steps),
    steps_of(180, 0, wound_steps),
};

}  // namespace

// The pointer leads into the static table, so the caller must not free it.
const spell_step_list *find_spell_steps(int spell)
{
    for (const spell_step_list &list : stepped_spells) {
        if (list.spell == spell) return &list;
    }
    // A spell outside the table is an ordinary case, so the result has to be tested before it
    // reaches pick_spell_step.
    return nullptr;
}

const spell_step &pick_spell_step(const spell_step_list &list, int power)
{
    // The loop stops short of the last step, which serves as the fallback. For an acid ball of
    // power 50, 9 and 39 are too low and 79 fits, giving radius 3. A list needs at least one step,
    // or the fallback would index before the array.
    for (int i = 0; i < list.count - 1; i++) {
        if (power <= list.steps[i].max_power) return list.steps[i];
    }
    return list.steps[list.count - 1];
}

// The index is the spell number less 96, so position matters: the first word, at 8, belongs to
// spell 104 and the last, at 28, to 124. The null at 21 keeps the later words in place and must
// not be dropped.
const char *const breath_element_words[32] = {
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    "酸", "稲妻", "火炎", "冷気", "ガス", "プラズマ", "閃光", "暗黒",
    "混乱", "轟音", "破片", "遅鈍", "重力", nullptr, "フォース", "因果混乱",
    "地獄", "カオス", "劣化", "時間逆転", "純粋な魔力", nullptr, nullptr, nullptr,
};

// Rows have no number of their own; the row is the spell less BOLT_SPELL_FIRST, so the ninth
// belongs to 152. A missing row would compile and leave an entry with a null name at the end.
const bolt_spell_row bolt_spell_rows[BOLT_SPELL_COUNT] = {
    {DAMAGE_ACID, "アシッド・ボルト"},
    {DAMAGE_LIGHTNING, "サンダー・ボルト"},
    {DAMAGE_FIRE, "ファイア・ボルト"},
    {DAMAGE_COLD, "フロスト・ボルト"},
    {DAMAGE_POISON, "ポイズン・ボルト"},
    {DAMAGE_PLASMA, "プラズマ・ボルト"},
    {DAMAGE_ICE, "アイス・ボルト"},
    {DAMAGE_WATER, "ウォーター・ボルト"},
    {DAMAGE_NETHER, "地獄の矢"},
};

// Spells with fewer than three steps fill the rest with ANY and repeat the text. The boulder
// changes at power 8, and its third entry only echoes the second; the sling's shots change at 4
// and at 10.
const missile_row missile_rows[MISSILE_ROW_COUNT] = {
    // The boulder is thrown as a heavy missile: a bolt of arrow damage.
    {98, DAMAGE_ARROW, {7, ANY, ANY},
     {"%^sに岩石を投げつけられた。", "%^sに巨岩を投げつけられた。", "%^sに巨岩を投げつけられた。"},
     {nullptr, nullptr, nullptr}},
    {99, DAMAGE_ARROW, {3, 9, ANY},
     {"%^sがあなたに小石をスリングで投げた。", "%^sがあなたに鉛玉をスリングで投げた。",
      "%^sがあなたに追尾の玉をスリングで投げた。"},
     {nullptr, nullptr, nullptr}},
    {100, DAMAGE_ARROW, {3, 9, ANY},
     {"%^sが小さな矢を射た。", "%^sが矢を放った。", "%^sが追尾の矢を射た。"},
     {nullptr, "ビーンという音が聞こえた。", "大きなビーンという音が聞こえた。"}},
    {101, DAMAGE_ARROW, {3, 9, ANY},
     {"%^sが小さなクロスボウの矢を射た。", "%^sがクロスボウの矢を射た。", "%^sが追尾のクロスボウの矢を射た。"},
     {nullptr, "ビュンという音が聞こえた。", "大きなビュンという音が聞こえた。"}},
    {102, DAMAGE_MAGIC_MISSILE, {3, 9, ANY},
     {"%^sが小さな飛び道具を発射した。", "%^sが飛び道具を発射した。", "%^sが重い飛び道具を発射した。"},
     {nullptr, "何かが近づいてくる音が聞こえた。", "何か強力なものが近づいてくる音が聞こえた。"}},
    // The poisoned dart: a bolt of poison.
    {103, DAMAGE_POISON, {ANY, ANY, ANY},
     {"%^sに毒のダーツを投げつけられた。", "%^sに毒のダーツを投げつけられた。", "%^sに毒のダーツを投げつけられた。"},
     {nullptr, nullptr, nullptr}},
};

// Each row names its spell because the numbers have gaps. The text for 192 takes a second string,
// the word for the kin, while the others take the caster alone. Only 204 summons at the race's own
// level, and other_text is filled just for the whistle, 206, and the unique summons, 219 and 220.
const summon_spell_row summon_spell_rows[SUMMON_SPELL_COUNT] = {
    {192, 3, SUMMON_KIN, SUMMON_RULE_KIN, false, "%^sが魔法で%sを召喚した。", nullptr},
    {195, 1, SUMMON_ANY, SUMMON_RULE_PLAIN, false, "%^sが魔法で仲間を召喚した！", nullptr},
    {196, 4, SUMMON_ANY, SUMMON_RULE_PLAIN, false, "%^sが魔法でモンスターを召喚した！", nullptr},
    {200, 4, SUMMON_ANT, SUMMON_RULE_PLAIN, false, "%^sが魔法でアリを召喚した。", nullptr},
    {201, 4, SUMMON_SPIDER, SUMMON_RULE_PLAIN, false, "%^sが魔法でクモを召喚した。", nullptr},
    {202, 2, SUMMON_HOUND, SUMMON_RULE_PLAIN, false, "%^sが魔法でハウンドを召喚した。", nullptr},
    {203, 4, SUMMON_ANIMAL, SUMMON_RULE_PLAIN, false, "%^sが魔法で自然界の生物を召喚した。", nullptr},
    {204, 3, SUMMON_HYDRA, SUMMON_RULE_PLAIN, true, "%^sが魔法でヒドラを召喚した。", nullptr},
    {206, 4, SUMMON_THIEF, SUMMON_RULE_THIEF, false, "%^sが口笛で住み家にいる盗賊たちに合図した！",
     "%^sが口笛で合図した。"},
    {207, 2, SUMMON_TROLL_KIN, SUMMON_RULE_TROLL, false, "%^sが友達を呼んだ！", nullptr},
    {209, 1, SUMMON_CELESTIAL, SUMMON_RULE_PLAIN, false, "%^sが魔法で天使を召喚した！", nullptr},
    {212, 1, SUMMON_DRAGON, SUMMON_RULE_PLAIN, false, "%^sが魔法でドラゴンを召喚した！", nullptr},
    {213, 4, SUMMON_HIGH_DRAGON, SUMMON_RULE_PLAIN, false, "%^sが魔法で古代ドラゴンを召喚した！", nullptr},
    {216, 1, SUMMON_DEMON, SUMMON_RULE_PLAIN, false, "%^sが魔法で地獄の強敵を召喚した！", nullptr},
    {217, 4, SUMMON_HIGH_DEMON, SUMMON_RULE_PLAIN, false, "%^sが魔法で強力なデーモンを召喚した！", nullptr},
    {219, 3, SUMMON_UNIQUE, SUMMON_RULE_UNIQUE, false, "%^sが魔法で強敵を召喚した！",
     "%^sが横柄に身振りをした... そして一瞬困惑の表情を浮かべた。"},
    {220, 3, SUMMON_HIGH_UNIQUE, SUMMON_RULE_UNIQUE, false, "%^sが魔法で伝説的な強敵を召喚した！",
     "%^sが横柄に身振りをした... そして一瞬困惑の表情を浮かべた。"},
    {221, 1, SUMMON_UNDEAD, SUMMON_RULE_PLAIN, false, "%^sが魔法でアンデッドの強敵を召喚した！", nullptr},
    {222, 4, SUMMON_HIGH_UNDEAD, SUMMON_RULE_PLAIN, false, "%^sが魔法で強力なアンデッドを召喚した！", nullptr},
    {223, 6, SUMMON_WRAITH, SUMMON_RULE_WRAITH, false, "%^sが魔法で屈強なアンデッドを召喚した！", nullptr},
};
