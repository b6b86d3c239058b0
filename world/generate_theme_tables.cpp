// The names of the monster themes, English first and then Japanese, in theme order.
#include "world/generate_themes.h"

// Looked up by position: get_monster_theme_name reads entry theme for English and 25 + theme for
// Japanese, so orc, theme 1, is at 1 and 26. Both halves must follow the enum's order; one string
// too few still compiles, but shifts later names and leaves a null at the end.
const char *const monster_theme_names[2 * MONSTER_THEME_COUNT] = {
    "creeping coin", "orc", "troll", "ogre", "hound", "hydra", "giant", "young dragon", "acid dragon",
    "fire dragon", "electric dragon", "cold dragon", "poison dragon", "chromatic dragon", "dragon",
    "ancient dragon", "jelly", "lesser cave dweller", "animal", "humanoid", "minor demon", "demon",
    "major demon", "cave dweller", "undead",

    "クリーピングコイン", "オーク", "トロル", "オーガ", "ハウンド", "ヒドラ", "ジャイアント",
    "ヤング・ドラゴン", "アシッド・ドラゴン", "ファイア・ドラゴン", "サンダー・ドラゴン",
    "アイス・ドラゴン", "ポイズン・ドラゴン", "万色ドラゴン", "ドラゴン", "古代ドラゴン", "ゼリー",
    "弱い洞窟に住む者", "動物", "人間型生物", "下級デーモン", "デーモン", "上級デーモン",
    "洞窟に住む者", "アンデッド",
};
