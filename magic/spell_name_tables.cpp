// The names of the spells of both realms, in Japanese and in English (declared in
// magic/spell_lists.h): the arcane realm's 65, then the divine realm's 65.
#include "magic/spell_lists.h"

// Supplies the text shown for each spell number, one row per spell with the Japanese name first
// and the English one second. Rows carry no key and are found by position alone: get_spell_name
// reads row realm * REALM_SPELL_COUNT + spell, where realm is 0 or 1. The numbers beside the rows
// restart at 0 for the divine half, so divine spell 25, "Prayer", is row 65 + 25 = 90. The option
// OPT_english_others decides which of the two strings is returned.
const spell_name_entry spell_name_table[SPELL_REALM_COUNT * REALM_SPELL_COUNT] = {
    // arcane
    {"マジック・ミサイル", "Magic Missile"},  // 0
    {"モンスター感知", "Detect Monsters"},  // 1
    {"フェイズ・ドア", "Phase Door"},  // 2
    {"ライト・エリア", "Light Area"},  // 3
    {"財宝感知", "Detect Treasure"},  // 4
    {"軽傷の治癒", "Cure Light Wounds"},  // 5
    {"アイテム感知", "Detect Objects"},  // 6
    {"トラップ/ドア感知", "Find Hidden Traps/Doors"},  // 7
    {"悪臭雲", "Stinking Cloud"},  // 8
    {"パニック・モンスター", "Confuse Monster"},  // 9
    {"サンダー・ボルト", "Lightning Bolt"},  // 10
    {"トラップ/ドア破壊", "Trap/Door Destruction"},  // 11
    {"解毒", "Cure Poison"},  // 12
    {"スリープ・モンスター", "Sleep Monster"},  // 13
    {"テレポート", "Teleport Self"},  // 14
    {"ライト・スピア", "Spear of Light"},  // 15
    {"アイス・ボルト", "Frost Bolt"},  // 16
    {"謎", "Wonder"},  // 17
    {"空腹充足", "Satisfy Hunger"},  // 18
    {"魔力充填", "Lesser Recharging"},  // 19
    {"岩石溶解", "Turn Stone to Mud"},  // 20
    {"ファイア・ボルト", "Fire Bolt"},  // 21
    {"チェンジ・モンスター", "Polymorph Other"},  // 22
    {"鑑定", "Identify"},  // 23
    {"透明物体感知", "Detect Invisible"},  // 24
    {"アシッド・ボルト", "Acid Bolt"},  // 25
    {"スロウ・モンスター", "Slow Monster"},  // 26
    {"アイス・ボール", "Frost Ball"},  // 27
    {"テレポート・アウェイ", "Teleport Other"},  // 28
    {"スピード", "Haste Self"},  // 29
    {"周辺スリープ", "Mass Sleep"},  // 30
    {"ファイア・ボール", "Fire Ball"},  // 31
    {"魔法アイテム感知", "Detect Enchantment"},  // 32
    {"耐冷", "Resist Cold"},  // 33
    {"耐火", "Resist Fire"},  // 34
    {"耐毒", "Resist Poison"},  // 35
    {"全耐性", "Resistance"},  // 36
    {"シールド", "Shield"},  // 37
    {"衝撃波", "Shock Wave"},  // 38
    {"爆発", "Explosion"},  // 39
    {"死の雲", "Cloudkill"},  // 40
    {"アシッド・ボール", "Acid Ball"},  // 41
    {"アイス・ストーム", "Ice Storm"},  // 42
    {"流星群", "Meteor Swarm"},  // 43
    {"裂け目", "Rift"},  // 44
    {"ドア創造", "Door Creation"},  // 45
    {"階段創造", "Stair Creation"},  // 46
    {"レベル・テレポート", "Teleport Level"},  // 47
    {"帰還の呪文", "Word of Recall"},  // 48
    {"守護のルーン", "Rune of Protection"},  // 49
    {"ヒーロー", "Heroism"},  // 50
    {"肉体野獣化", "Berserker"},  // 51
    {"防具強化", "Enchant Armor"},  // 52
    {"武器強化", "Enchant Weapon"},  // 53
    {"*魔力充填*", "Greater Recharging"},  // 54
    {"精霊の矢", "Elemental Brand"},  // 55
    {"地震", "Earthquake"},  // 56
    {"混乱", "Bedlam"},  // 57
    {"精神破壊", "Rend Soul"},  // 58
    {"追放", "Banishment"},  // 59
    {"破壊の言葉", "Word of Destruction"},  // 60
    {"周辺追放", "Mass Banishment"},  // 61
    {"カオス・アタック", "Chaos Strike"},  // 62
    {"マナ・ストーム", "Mana Storm"},  // 63
    {"大量鑑定", "Mass Identify"},  // 64
    // divine
    {"邪悪存在感知", "Detect Evil"},  // 0
    {"軽傷の治癒", "Cure Light Wounds"},  // 1
    {"祝福", "Bless"},  // 2
    {"恐怖除去", "Remove Fear"},  // 3
    {"光の召喚", "Call Light"},  // 4
    {"ドア/階段/トラップ発見", "Find Doors/Stairs/Traps"},  // 5
    {"吸収の矢", "Bolt of Draining"},  // 6
    {"減毒", "Slow Poison"},  // 7
    {"モンスター恐慌", "Scare Monster"},  // 8
    {"入口", "Portal"},  // 9
    {"重傷の治癒", "Cure Serious Wounds"},  // 10
    {"聖歌", "Chant"},  // 11
    {"聖域", "Sanctuary"},  // 12
    {"空腹充足", "Satisfy Hunger"},  // 13
    {"解呪", "Remove Curse"},  // 14
    {"耐熱耐寒", "Resist Heat and Cold"},  // 15
    {"毒消し", "Neutralize Poison"},  // 16
    {"吸収のオーブ", "Orb of Draining"},  // 17
    {"致命傷の治癒", "Cure Critical Wounds"},  // 18
    {"透明物体感知", "Sense Invisible"},  // 19
    {"対邪悪結界", "Protection from Evil"},  // 20
    {"地震", "Earthquake"},  // 21
    {"周辺感知", "Sense Surroundings"},  // 22
    {"瀕死傷の治癒", "Cure Mortal Wounds"},  // 23
    {"パニック・アンデッド", "Turn Undead"},  // 24
    {"祈り", "Prayer"},  // 25
    {"アンデッド退散", "Dispel Undead"},  // 26
    {"体力回復", "Heal"},  // 27
    {"邪悪退散", "Dispel Evil"},  // 28
    {"結界の紋章", "Glyph of Warding"},  // 29
    {"聖なる御言葉", "Holy Word"},  // 30
    {"モンスター感知", "Detect Monsters"},  // 31
    {"全感知", "Detection"},  // 32
    {"鑑識", "Perception"},  // 33
    {"調査", "Probing"},  // 34
    {"千里眼", "Clairvoyance"},  // 35
    {"重傷の治癒", "Cure Serious Wounds"},  // 36
    {"瀕死傷の治癒", "Cure Mortal Wounds"},  // 37
    {"体力回復", "Healing"},  // 38
    {"全復活", "Restoration"},  // 39
    {"回想", "Remembrance"},  // 40
    {"アンデッド退散", "Dispel Undead"},  // 41
    {"邪悪退散", "Dispel Evil"},  // 42
    {"邪悪追放", "Banish Evil"},  // 43
    {"破壊の詔", "Word of Destruction"},  // 44
    {"全滅", "Annihilation"},  // 45
    {"開かれた道", "Unbarring Ways"},  // 46
    {"魔力充填", "Recharging"},  // 47
    {"呪い退散", "Dispel Curse"},  // 48
    {"武器強化", "Enchant Weapon"},  // 49
    {"防具強化", "Enchant Armour"},  // 50
    {"精霊の剣", "Elemental Brand"},  // 51
    {"ショート・テレポート", "Blink"},  // 52
    {"テレポート", "Teleport Self"},  // 53
    {"テレポート・アウェイ", "Teleport Other"},  // 54
    {"レベル・テレポート", "Teleport Level"},  // 55
    {"帰還の詔", "Word of Recall"},  // 56
    {"現実変容", "Alter Reality"},  // 57
    {"大量鑑定", "Mass Identify"},  // 58
    {"(空白)", "(blank)"},  // 59
    {"(空白)", "(blank)"},  // 60
    {"(空白)", "(blank)"},  // 61
    {"(空白)", "(blank)"},  // 62
    {"(空白)", "(blank)"},  // 63
    {"", ""},  // 64: the divine realm has no such spell
};
