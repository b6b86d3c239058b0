// The texts and pending work of the timed-effect setters: the on/off effects, the
// temporary resistances and the grades of stun, cuts and food.
#include "player/timed_effects.h"

#include "player/player_record.h"

// Constant tables that keep the wording and follow-up work of timed effects out of the code that
// changes the timers. An on/off row holds the effect, its starting text, its ending text, and then
// the update, redraw and window flags, where 0 asks for nothing. Blindness, for example, requests
// view and monster updates plus a map redraw, while protection from evil requests none. The
// remaining tables hold resistances and graded texts, where position carries the meaning, so rows
// there cannot be reordered freely.
const simple_timed_effect simple_timed_effects[SIMPLE_TIMED_EFFECT_COUNT] = {
    {TIMED_BLIND, "目が見えなくなってしまった！", "やっと目が見えるようになった！",
     UPDATE_FORGET_VIEW | UPDATE_VIEW | UPDATE_MONSTERS, REDRAW_MAP | REDRAW_BLIND, WINDOW_OVERVIEW},
    {TIMED_CONFUSED, "あなたは混乱した！", "やっと混乱がおさまった。", 0, REDRAW_CONFUSED, 0},
    {TIMED_POISONED, "毒に侵されてしまった！", "やっと毒の痛みがなくなった。", 0, REDRAW_POISONED, 0},
    {TIMED_AFRAID, "何もかも恐くなってきた！", "やっと恐怖を振り払った。", 0, REDRAW_AFRAID, 0},
    {TIMED_PARALYZED, "体が麻痺してしまった！", "やっと動けるようになった。", 0, REDRAW_STATE, 0},
    {TIMED_HALLUCINATING, "薬物に侵されてしまった！", "やっとはっきりと物が見えるようになった。", 0, REDRAW_MAP,
     WINDOW_OVERVIEW},
    {TIMED_HASTE, "素早く動けるようになった！", "動きの素早さがなくなったようだ。", UPDATE_BONUSES, 0, 0},
    {TIMED_SLOW, "体の動きが遅くなってしまった！", "動きの遅さがなくなったようだ。", UPDATE_BONUSES, 0, 0},
    {TIMED_SHIELD, "神秘のシールドに体が覆われた！", "神秘のシールドが砕け散った。", UPDATE_BONUSES, 0, 0},
    {TIMED_BLESSED, "高潔な気分になった！", "高潔な気分が消え失せた。", UPDATE_BONUSES, 0, 0},
    {TIMED_HERO, "ヒーローになった気がする！", "ヒーローの気分が消え失せた。", UPDATE_BONUSES, 0, 0},
    {TIMED_BERSERK, "殺戮マシーンになった気がする！", "野蛮な気持ちが消え失せた。", UPDATE_BONUSES, 0, 0},
    {TIMED_PROTECT_EVIL, "邪悪なる存在から守られているような感じがする！",
     "邪悪なる存在から守られている感じがなくなった。", 0, 0, 0},
    {TIMED_INVULNERABLE, "誰からも傷つけられない気がする！", "傷つけられない感じがなくなった。", UPDATE_BONUSES, 0, 0},
    {TIMED_SEE_INVISIBLE, "目が非常に敏感になった気がする！", "目の敏感さがなくなったようだ。",
     UPDATE_BONUSES | UPDATE_MONSTERS, 0, 0},
    {TIMED_INFRAVISION, "目がランランと輝き始めた！", "目の輝きがなくなった。", UPDATE_BONUSES | UPDATE_MONSTERS, 0, 0},
};

// Each row pairs an immunity and a resistance ability with three starting texts, in the order no
// change, strengthened, newly gained, and one text for fading. The strings share a type, so a
// swapped pair would compile and show the wrong message.
const resist_timed_effect resist_timed_effects[RESIST_TIMED_EFFECT_COUNT] = {
    {TIMED_RESIST_ACID, ABILITY_IM_ACID, ABILITY_RES_ACID, "酸への耐性には全く変化がないようだ。",
     "酸への耐性が強化された気がする！", "酸への耐性がついた気がする！", "酸への耐性が薄れた気がする。"},
    {TIMED_RESIST_ELEC, ABILITY_IM_ELEC, ABILITY_RES_ELEC, "電撃への耐性には全く変化がないようだ。",
     "電撃への耐性が強化された気がする！", "電撃への耐性がついた気がする！", "電撃への耐性が薄れた気がする。"},
    {TIMED_RESIST_FIRE, ABILITY_IM_FIRE, ABILITY_RES_FIRE, "火への耐性には全く変化がないようだ。",
     "火への耐性が強化された気がする！", "火への耐性がついた気がする！", "火への耐性が薄れた気がする。"},
    {TIMED_RESIST_COLD, ABILITY_IM_COLD, ABILITY_RES_COLD, "冷気への耐性には全く変化がないようだ。",
     "冷気への耐性が強化された気がする！", "冷気への耐性がついた気がする！", "冷気への耐性が薄れた気がする。"},
    {TIMED_RESIST_POISON, ABILITY_IM_POIS, ABILITY_RES_POIS, "毒への耐性には全く変化がないようだ。",
     "毒への耐性が強化された気がする！", "毒への耐性がついた気がする！", "毒への耐性が薄れた気がする。"},
};

// Position is the grade: 0 is recovery and 3 the heaviest stun. An array size larger than the list
// would leave null pointers at the end.
const char *const stun_grade_texts[STUN_GRADE_COUNT] = {
    "やっと朦朧状態から回復した。",
    "意識がもうろうとしてきた。",
    "意識がひどくもうろうとしてきた。",
    "頭がクラクラして意識が遠のいてきた。",
};

// Grade 0 reports that the bleeding stopped; grades 1 to 7 run from a scratch to a mortal wound.
const char *const cut_grade_texts[CUT_GRADE_COUNT] = {
    "やっと出血が止まった。",
    "かすり傷を負ってしまった。",
    "軽い傷を負ってしまった。",
    "ひどい傷を負ってしまった。",
    "大変な傷を負ってしまった。",
    "重大な傷を負ってしまった。",
    "ひどい深手を負ってしまった。",
    "致命的な傷を負ってしまった。",
};

// Shares its grade order with food_falling_texts, from starving at 0 to gorged at 5. Entering
// grade 3 from below reads as hunger easing.
const char *const food_rising_texts[FOOD_GRADE_COUNT] = {
    "",
    "まだ空腹で倒れそうだ。",
    "まだ空腹だ。",
    "空腹感がおさまった。",
    "満腹だ！",
    "食べ過ぎだ！",
};

// The same grades reached from above: entering grade 2 reads as getting hungry, and grade 0 as
// fainting. A grade added to one food table needs its place in the other.
const char *const food_falling_texts[FOOD_GRADE_COUNT] = {
    "あまりにも空腹で気を失ってしまった！",
    "お腹が空いて倒れそうだ。",
    "お腹が空いてきた。",
    "満腹感がなくなった。",
    "やっとお腹がきつくなくなった。",
    "",
};
