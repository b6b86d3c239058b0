// The texts of the effects on the player: the statistic adjectives and every line the
// self-knowledge screen may show, in the order it shows them.
#include "data/flag_bits.h"
#include "magic/player_effects.h"
#include "player/player_record.h"

// Constant texts and the keys that select them, read by the message functions and the
// self-knowledge screen. Each row pairs a key with a line: a timed counter, an ability, or a flag
// word with a mask. The tables do not say which kind of key they hold; that depends on the helper
// the collector passes them to. Row order is screen order within a section.
const char *const stat_gain_adjective_table[6] = {"強く", "知的に", "賢く", "器用に", "健康に", "美しく"};
// Runs parallel to the gain table: index 3 is 器用に there and 不器用に here. The sustained message uses
// these words too.
const char *const stat_loss_adjective_table[6] = {"弱く", "無知に", "愚かに", "不器用に", "不健康に", "醜く"};

// The index is a timed counter and the mask is unused. A new row needs the count in the header
// raised with it; a count above the number of rows leaves zeroed rows whose null text could reach
// the screen.
const power_line condition_lines[CONDITION_LINE_COUNT] = {
    {TIMED_BLIND, 0, "あなたは目が見えない。"},
    {TIMED_CONFUSED, 0, "あなたは混乱している。"},
    {TIMED_AFRAID, 0, "あなたは恐怖に侵されている。"},
    {TIMED_CUT, 0, "あなたは出血している。"},
    {TIMED_STUN, 0, "あなたはもうろうとしている。"},
    {TIMED_POISONED, 0, "あなたは毒に冒されている。"},
    {TIMED_HALLUCINATING, 0, "あなたは幻覚を見ている。"},
};

// These are ability numbers, so the table must go through add_ability_lines; the timed helper
// would accept it but read the wrong array.
const power_line danger_lines[DANGER_LINE_COUNT] = {
    {ABILITY_AGGRAVATE, 0, "あなたはモンスターを怒らせている。"},
    {ABILITY_TELEPORT, 0, "あなたの位置はひじょうに不安定だ。"},
};

// Timed counters again, shown after the dangers and before the lines taken from single player
// fields.
const power_line blessing_lines[BLESSING_LINE_COUNT] = {
    {TIMED_BLESSED, 0, "あなたは公正さを感じている。"},
    {TIMED_HERO, 0, "あなたはヒーロー気分だ。"},
    {TIMED_BERSERK, 0, "あなたは戦闘狂だ。"},
    {TIMED_PROTECT_EVIL, 0, "あなたは邪悪なる存在から守られている。"},
    {TIMED_SHIELD, 0, "あなたは神秘のシールドで守られている。"},
    {TIMED_INVULNERABLE, 0, "あなたは現在傷つかない。"},
};

// Abilities, shown after the infravision line and before the elements.
const power_line talent_lines[TALENT_LINE_COUNT] = {
    {ABILITY_SLOW_DIGEST, 0, "あなたは食欲が少ない。"},
    {ABILITY_FEATHER, 0, "あなたは柔らかに着地する。"},
    {ABILITY_LITE, 0, "あなたは明かりで輝いている。"},
    {ABILITY_REGEN, 0, "あなたは素早く体力を回復する。"},
    {ABILITY_TELEPATHY, 0, "あなたはテレパシーを持っている。"},
    {ABILITY_SEE_INVIS, 0, "あなたは透明なモンスターを見ることができる。"},
    {ABILITY_FREE_ACT, 0, "あなたは麻痺知らずの効果を持っている。"},
    {ABILITY_HOLD_LIFE, 0, "あなたは自己の生命力をしっかりと維持する。"},
};

// Columns are immunity, permanent resistance and temporary counter, then the immune, strong and
// plain texts. A row yields at most one of its texts.
const element_power_line element_lines[ELEMENT_LINE_COUNT] = {
    {ABILITY_IM_ACID, ABILITY_RES_ACID, TIMED_RESIST_ACID, "あなたは酸に対する完全なる免疫を持っている。",
     "あなたは酸への強力な耐性を持っている。", "あなたは酸への耐性を持っている。"},
    {ABILITY_IM_ELEC, ABILITY_RES_ELEC, TIMED_RESIST_ELEC, "あなたは電撃に対する完全なる免疫を持っている。",
     "あなたは電撃への強力な耐性を持っている。", "あなたは電撃への耐性を持っている。"},
    // The strong fire line has always read without its particle.
    {ABILITY_IM_FIRE, ABILITY_RES_FIRE, TIMED_RESIST_FIRE, "あなたは火に対する完全なる免疫を持っている。",
     "あなた火への強力な耐性を持っている。", "あなたは火への耐性を持っている。"},
    {ABILITY_IM_COLD, ABILITY_RES_COLD, TIMED_RESIST_COLD, "あなたは冷気に対する完全なる免疫を持っている。",
     "あなたは冷気への強力な耐性を持っている。", "あなたは冷気への耐性を持っている。"},
    {ABILITY_IM_POIS, ABILITY_RES_POIS, TIMED_RESIST_POISON, "あなたは毒に対する完全なる免疫を持っている。",
     "あなたは毒への強力な耐性を持っている。", "あなたは毒への耐性を持っている。"},
};

// Disenchantment has no row here; the collector adds its line by itself after this table.
const power_line resistance_lines[RESISTANCE_LINE_COUNT] = {
    {ABILITY_RES_FEAR, 0, "あなたは全く恐怖を感じない。"},
    {ABILITY_RES_LITE, 0, "あなたは閃光への耐性を持っている。"},
    {ABILITY_RES_DARK, 0, "あなたは暗黒への耐性を持っている。"},
    {ABILITY_RES_BLIND, 0, "あなたの目は盲目への耐性を持っている。"},
    {ABILITY_RES_CONFU, 0, "あなたは混乱の攻撃への耐性を持っている。"},
    {ABILITY_RES_SOUND, 0, "あなたは音波の衝撃への耐性を持っている。"},
    {ABILITY_RES_SHARD, 0, "あなたは破片の攻撃への耐性を持っている。"},
    {ABILITY_RES_NEXUS, 0, "あなたは因果混乱の攻撃への耐性を持っている。"},
    {ABILITY_RES_NETHR, 0, "あなたは地獄の力への耐性を持っている。"},
    {ABILITY_RES_CHAOS, 0, "あなたはカオスの力への耐性を持っている。"},
};

// Constitution stands before dexterity here, unlike in the adjective tables. Each row names its
// own ability, so the order affects the display alone.
const power_line sustain_lines[SUSTAIN_LINE_COUNT] = {
    {ABILITY_SUST_STR, 0, "あなたの腕力は維持されている。"},
    {ABILITY_SUST_INT, 0, "あなたの知能は維持されている。"},
    {ABILITY_SUST_WIS, 0, "あなたの賢さは維持されている。"},
    {ABILITY_SUST_CON, 0, "あなたの耐久力は維持されている。"},
    {ABILITY_SUST_DEX, 0, "あなたの器用さは維持されている。"},
    {ABILITY_SUST_CHR, 0, "あなたの魅力は維持されている。"},
};

// Index 0 selects the TR1 word. The texts say that equipment affects the value, not whether for
// better or worse.
const power_line equipment_lines[EQUIPMENT_LINE_COUNT] = {
    {0, TR1_STR, "あなたの腕力は装備によって影響を受けている。"},
    {0, TR1_INT, "あなたの知能は装備によって影響を受けている。"},
    {0, TR1_WIS, "あなたの賢さは装備によって影響を受けている。"},
    {0, TR1_DEX, "あなたの器用さは装備によって影響を受けている。"},
    {0, TR1_CON, "あなたの耐久力は装備によって影響を受けている。"},
    {0, TR1_CHR, "あなたの魅力は装備によって影響を受けている。"},
    {0, TR1_STEALTH, "あなたの隠密行動能力は装備によって影響を受けている。"},
    {0, TR1_SEARCH, "あなたの探索能力は装備によって影響を受けている。"},
    {0, TR1_INFRA, "あなたの赤外線視力は装備によって影響を受けている。"},
    {0, TR1_TUNNEL, "あなたの採掘能力は装備によって影響を受けている。"},
    {0, TR1_SPEED, "あなたのスピードは装備によって影響を受けている。"},
    {0, TR1_BLOWS, "あなたの攻撃速度は装備によって影響を受けている。"},
    {0, TR1_SHOTS, "あなたの射撃速度は装備によって影響を受けている。"},
    {0, TR1_MIGHT, "あなたの射撃力は装備によって影響を受けている。"},
};

// The last two rows select word 2 and the others word 0; a mask paired with the wrong word would
// test an unrelated bit. Slay and kill flags are independent rows, so both lines can appear for
// one kind of monster.
const power_line weapon_lines[WEAPON_LINE_COUNT] = {
    {0, TR1_BRAND_ACID, "あなたの武器は敵を溶かす。"},
    {0, TR1_BRAND_ELEC, "あなたの武器は敵を感電させる。"},
    {0, TR1_BRAND_FIRE, "あなたの武器は敵を燃やす。"},
    {0, TR1_BRAND_COLD, "あなたの武器は敵を凍らせる。"},
    {0, TR1_BRAND_POIS, "あなたの武器は敵を毒におかす。"},
    {0, TR1_SLAY_ANIMAL, "あなたの武器は動物に対して強い力を発揮する。"},
    {0, TR1_SLAY_EVIL, "あなたの武器は邪悪なる存在に対して強い力を発揮する。"},
    {0, TR1_SLAY_UNDEAD, "あなたの武器はアンデッドに対して神聖なる力を発揮する。"},
    {0, TR1_SLAY_DEMON, "あなたの武器はデーモンに対して神聖なる力を発揮する。"},
    {0, TR1_SLAY_ORC, "あなたの武器はオークに対して特に強い力を発揮する。"},
    {0, TR1_SLAY_TROLL, "あなたの武器はトロルに対して特に強い力を発揮する。"},
    {0, TR1_SLAY_GIANT, "あなたの武器はジャイアントに対して特に強い力を発揮する。"},
    {0, TR1_SLAY_DRAGON, "あなたの武器はドラゴンに対して特に強い力を発揮する。"},
    {0, TR1_KILL_DRAGON, "あなたの武器はドラゴンの天敵である。"},
    {0, TR1_KILL_DEMON, "あなたの武器はデーモンの天敵である。"},
    {0, TR1_KILL_UNDEAD, "あなたの武器はアンデッドの天敵である。"},
    {2, TR3_BLESSED, "あなたの武器は神の祝福を受けている。"},
    {2, TR3_IMPACT, "あなたの武器は地震を引き起こし得る。"},
};
