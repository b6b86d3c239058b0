// The tables of monster melee: each blow effect's power, the cut and stun a critical
// blow adds, the pain messages by symbol group, and which of the player's defences each
// defence type teaches a monster.
#include "monsters/monster_melee.h"

#include "monsters/monster_record.h"

const byte blow_effect_power_table[BLOW_EFFECT_TABLE_SIZE] = {
    0,                                 // none
    60, 60, 60, 60,                    // HURT, WOUND, BATTER, SHATTER
    20, 15, 25,                        // UN_BONUS, UN_POWER, LOSE_MANA
    5, 5, 5, 5,                        // EAT_GOLD, EAT_ITEM, EAT_FOOD, EAT_LITE
    15, 25,                            // HUNGER, POISON
    10, 10, 10, 10,                    // ACID, ELEC, FIRE, COLD
    5, 10, 10, 5, 10, 10,              // BLIND, CONFUSE, TERRIFY, PARALYZE, HALLU, DISEASE
    0, 0, 0, 0, 0, 0, 2,               // LOSE_STR .. LOSE_CHR, LOSE_ALL
    5, 5, 5, 5,                        // EXP_10 .. EXP_80
};

const blow_critical_range blow_cut_table[BLOW_CRITICAL_GRADES] = {
    {0, 0}, {1, 5}, {6, 10}, {21, 40}, {51, 100}, {101, 200}, {300, 300}, {500, 500},
};

const blow_critical_range blow_stun_table[BLOW_CRITICAL_GRADES] = {
    {0, 0}, {1, 5}, {8, 16}, {15, 30}, {25, 50}, {35, 70}, {45, 90}, {100, 100},
};

const monster_pain_row monster_pain_table[MONSTER_PAIN_ROWS] = {
    {"ejmvQ",
     {"%^sはほとんど気にとめていない。", "%^sはしり込みした。", "%^sは縮こまった。", "%^sは痛みに震えた。",
      "%^sは身もだえした。", "%^sは苦痛で身もだえした。", "%^sはぐにゃぐにゃと痙攣した。"}},
    {"CZ",
     {"%^sは攻撃に肩をすくめた。", "%^sは痛みでうなった。", "%^sは痛みでキャンキャン吠えた。",
      "%^sは痛みで鳴きわめいた。", "%^sは苦痛のあまり鳴きわめいた。", "%^sは苦痛でもだえ苦しんだ。",
      "%^sは弱々しく吠えた。"}},
    // CHAR_MIMIC races also take this row.
    {"cJR",
     {"%^sはほとんど気にとめていない。", "%^sはシューシューと音を出した。", "%^sは怒って尾を立てた。",
      "%^sは激しくシューシューと音を出した。", "%^sは身もだえした。", "%^sは苦痛でもだえ苦しんだ。",
      "%^sはぐにゃぐにゃと痙攣した。"}},
    {"f",
     {"%^sは攻撃に肩をすくめた。", "%^sは歯をむいた。", "%^sは怒ってうなり声をあげた。",
      "%^sは痛みでシャーと威嚇した。", "%^sは痛みでミーミー鳴いた。", "%^sは苦痛のあまりシャーと声をあげた。",
      "%^sは哀れにもミーミー鳴いた。"}},
    {"alFIKS",
     {"%^sは攻撃を気にとめていない。", "%^sは怒って低い音を発した。", "%^sは走り回った。",
      "%^sは痛みでひくひく動いた。", "%^sは痛みで痙攣した。", "%^sは苦痛のあまり痙攣した。",
      "%^sは弱々しく痙攣した。"}},
    {"B",
     {"%^sは攻撃に肩をすくめた。", "%^sは怒って羽ばたいた。", "%^sは痛みに鳴き声をあげた。",
      "%^sは痛みでぎゃあぎゃあ鳴いた。", "%^sは苦痛のあまりさえずった。", "%^sはばたばたと飛び回った。",
      "%^sは弱々しくさえずった。"}},
    {"s",
     {"%^sは攻撃を気にとめていない。", "%^sはぴくぴく動いた。", "%^sはカタカタ音を立てた。",
      "%^sはカチャカチャ音を立てた。", "%^sはぐらついた。", "%^sはよろめいた。", "%^sは崩れた。"}},
    {"z",
     {"%^sは攻撃を気にとめていない。", "%^sは唸った。", "%^sはぴくぴく動いた。", "%^sはうめいた。",
      "%^sはうめき声をあげた。", "%^sは躊躇した。", "%^sはよろめいた。"}},
    {"XMbqrt",
     {"%^sは攻撃を気にとめていない。", "%^sは痛みでうなった。", "%^sは痛みで叫んだ。", "%^sは痛みで絶叫した。",
      "%^sは苦痛のあまり絶叫した。", "%^sは苦痛でもだえ苦しんだ。", "%^sは弱々しく叫んだ。"}},
    // Every other symbol.
    {"",
     {"%^sは攻撃に肩をすくめた。", "%^sは痛みでうなった。", "%^sは痛みで叫んだ。", "%^sは痛みで絶叫した。",
      "%^sは苦痛のあまり絶叫した。", "%^sは苦痛でもだえ苦しんだ。", "%^sは弱々しく叫んだ。"}},
};

namespace {

constexpr std::uint32_t BOTH_SAVES = DEFENCE_SAVE_74 | DEFENCE_SAVE_100;
constexpr std::uint32_t ACID_BITS = DEFENCE_TEMP_ACID | DEFENCE_IM_ACID | DEFENCE_RES_ACID;
constexpr std::uint32_t ELEC_BITS = DEFENCE_TEMP_ELEC | DEFENCE_IM_ELEC | DEFENCE_RES_ELEC;
constexpr std::uint32_t FIRE_BITS = DEFENCE_TEMP_FIRE | DEFENCE_IM_FIRE | DEFENCE_RES_FIRE;
constexpr std::uint32_t COLD_BITS = DEFENCE_TEMP_COLD | DEFENCE_IM_COLD | DEFENCE_RES_COLD;
constexpr std::uint32_t POIS_BITS = DEFENCE_TEMP_POIS | DEFENCE_IM_POIS | DEFENCE_RES_POIS;

}  // namespace

const player_defence_lesson player_defence_lessons[PLAYER_DEFENCE_LESSONS] = {
    {14, BOTH_SAVES | DEFENCE_FREE_ACT, 0},
    {15, DEFENCE_NO_MANA, 0},
    {16, ACID_BITS, 0},
    {17, ELEC_BITS, 0},
    {18, FIRE_BITS, 0},
    {19, COLD_BITS, 0},
    {20, POIS_BITS, 0},
    {21, BOTH_SAVES | DEFENCE_RES_FEAR, 0},
    {22, DEFENCE_RES_LITE | DEFENCE_RES_BLIND, 0},
    {23, DEFENCE_RES_DARK | DEFENCE_RES_BLIND, 0},
    {24, DEFENCE_RES_BLIND, 0},
    {25, DEFENCE_RES_CONFU, 0},
    {26, DEFENCE_RES_SOUND, 0},
    {27, DEFENCE_RES_SHARD, 0},
    {28, DEFENCE_RES_NEXUS, 0},
    {29, DEFENCE_RES_NETHR, 0},
    {30, DEFENCE_RES_CHAOS | DEFENCE_RES_NETHR | DEFENCE_RES_CONFU, 0},
    {31, DEFENCE_RES_DISEN, 0},
    {39, BOTH_SAVES, 0},
    {41, POIS_BITS, 0},
    {42, COLD_BITS | DEFENCE_RES_SOUND, DEFENCE_RES_SHARD},
    {43, DEFENCE_RES_SOUND, 0},
    {44, DEFENCE_RES_SOUND, 0},
    {45, DEFENCE_RES_SOUND | DEFENCE_RES_CONFU | BOTH_SAVES, DEFENCE_RES_NEXUS},
    {46, DEFENCE_RES_SOUND | DEFENCE_RES_CONFU | BOTH_SAVES, DEFENCE_RES_NEXUS},
    {47, BOTH_SAVES, DEFENCE_RES_NEXUS},
    {48, BOTH_SAVES, DEFENCE_RES_BLIND},
    {49, BOTH_SAVES | DEFENCE_RES_CONFU, 0},
};

const blow_method_row blow_method_rows[BLOW_METHOD_TABLE_SIZE] = {
    {"", false, false},                          // none
    {"", true, true},                            // HIT: by effect and damage
    {"に触られた", false, false},                // TOUCH
    {"にパンチされた", false, true},             // PUNCH
    {"に蹴られた", false, true},                 // KICK
    {"", true, false},                           // CLAW: by damage
    {"", true, false},                           // BITE: by damage
    {"に刺された", false, false},                // STING
    {"につつかれた", true, false},               // PECK
    {"が XXX を発射した", false, false},         // XXX1
    {"", false, true},                           // BUTT: by damage
    {"", false, true},                           // CRUSH: by damage
    {"", false, false},                          // ENGULF: by damage
    {"が体の上を這い回った", false, false},      // CRAWL
    {"によだれをたらされた", false, false},      // DROOL
    {"に唾を吐かれた", false, false},            // SPIT
    {"ドロドロしたものに覆われた！", false, false},   // SLIME: shown alone
    {"", false, false},                          // GAZE: by damage
    {"が泣き叫んだ", false, false},              // WAIL
    {"が胞子を飛ばした", false, false},          // SPORE
    {"が XXX を発射した", false, false},         // XXX4
    {"に金をせがまれた", false, false},          // BEG
    {"", false, false},                          // INSULT: one of insult_texts
    {"が XXX を発射した", false, false},         // XXX5
    {"が XXX を発射した", false, false},         // XXX6
};

const char *const insult_texts[INSULT_COUNT] = {
    "があなたを侮辱した！", "があなたの母を侮辱した！", "があなたを軽蔑した！", "があなたを辱めた！",
    "があなたを汚した！",   "があなたの回りで踊った！", "が猥褻な身ぶりをした！", "があなたをぼんやりと見た！！！",
};
