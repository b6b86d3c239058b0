// The messages of spells cast out of the player's sight, one row per spell number from
// 96 (the first innate attack) to 223 (the last summons); the unnamed bits of the spell
// words have no row text.
#include "monsters/monster_spell_blind_messages.h"

namespace {

constexpr int FIRST_SPELL = 96;
constexpr int SPELL_COUNT = 128;

const char *const breath_heard = "%^sが何かのブレスを吐いた。";
const char *const muttered = "%^sが何かをつぶやいた。";

const char *const blind_messages[SPELL_COUNT] = {
    // 96 .. 103: shrieks, lashes and missiles
    "かん高い金切り声が響き渡った。",                 // SHRIEK
    "ピシャリという音が聞こえた。",                   // LASH (a spitting animal: "小さな音")
    "何かが力を込めたうなり声をあげるのが聞こえた。", // BOULDER
    "何かが飛んでくる音が聞こえた。",                 // SHOT
    "かすかなビーンという音が聞こえた。",             // ARROW
    "かすかなビュンという音が聞こえた。",             // BOLT
    "何か小さなものが近づいてくる音が聞こえた。",     // MISSL
    "かすかなひゅっという音が聞こえた。",             // PMISSL
    // 104 .. 127: breaths (bit 21 and the last three bits are unnamed)
    breath_heard, breath_heard, breath_heard, breath_heard,   // ACID ELEC FIRE COLD
    breath_heard, breath_heard, breath_heard, breath_heard,   // POIS PLAS LITE DARK
    breath_heard, breath_heard, breath_heard, breath_heard,   // CONFU SOUND SHARD INER
    breath_heard, nullptr, breath_heard, breath_heard,        // GRAV -  FORCE NEXUS
    breath_heard, breath_heard, breath_heard, breath_heard,   // NETHR CHAOS DISEN TIME
    breath_heard, nullptr, nullptr, nullptr,                  // MANA
    // 128 .. 143: balls
    muttered,                                   // BALL_ACID
    muttered,                                   // BALL_ELEC
    muttered,                                   // BALL_FIRE
    muttered,                                   // BALL_COLD
    muttered,                                   // BALL_POIS
    muttered,                                   // BALL_LITE
    muttered,                                   // BALL_DARK
    muttered,                                   // BALL_CONFU
    muttered,                                   // BALL_SOUND
    muttered,                                   // BALL_SHARD
    nullptr,                                    // (unnamed)
    muttered,                                   // BALL_STORM
    "%^sが意地悪くつぶやいた。",                // BALL_NETHR
    muttered,                                   // BALL_CHAOS
    muttered,                                   // BALL_MANA
    muttered,                                   // BALL_WATER
    // 144 .. 159: bolts and beams
    "%^sが何かをつぶやくと、鼻を刺す臭いが漂ってきた。",     // BOLT_ACID
    "%^sが何かをつぶやくと、パチッと火花のはぜる音がした。", // BOLT_ELEC
    "%^sが何かをつぶやくと、熱い風が吹きつけてきた。",       // BOLT_FIRE
    "%^sが何かをつぶやくと、冷たい風が吹きつけてきた。",     // BOLT_COLD
    "%^sが何かをつぶやくと、むっとする臭いが漂ってきた。",   // BOLT_POIS
    "%^sが何かを唱えると、焼けつくような熱が迫ってきた。",   // BOLT_PLAS
    "%^sが何かを唱えると、氷の割れるような音がした。",       // BOLT_ICE
    "%^sが何かを唱えると、水のはねる音がした。",             // BOLT_WATER
    "%^sが陰気な声で何かをささやいた。",                     // BOLT_NETHR
    muttered,                                                // BOLT_MANA
    nullptr,                                                 // (unnamed)
    "空気がパチパチいうのを感じた。",                         // BEAM_ELEC
    "%^sが何かを唱えると、鋭い冷気が走り抜けた。",           // BEAM_ICE
    "%^sが死の言葉をつぶやいた。",                           // BEAM_NETHR
    nullptr,                                                 // (unnamed)
    "%^sが厳かに何かを唱えた。",                             // HOLY_ORB
    // 160 .. 175: the caster's own spells, teleports, darkness, traps, forgetting, drains
    "%^sが自分に何かを言い聞かせるようにつぶやいた。",   // HASTE
    "%^sが力を集めている気配がする。",                   // ADD_MANA
    "%^sが祈るように何かをつぶやいた。",                 // HEAL
    "%^sが静かに何かをつぶやいた。",                     // CURE
    "%^sの気配が一瞬で別の場所へ移った。",               // BLINK
    "%^sの気配が遠ざかって消えた。",                     // TPORT
    nullptr,                                             // (unnamed)
    "%^sの気配が、突然すぐそばに現れた。",               // TELE_SELF_TO
    "何者かに引き寄せられた！",                           // TELE_TO
    "何者かにどこかへ飛ばされた！",                       // TELE_AWAY
    "%^sが何か奇妙な言葉をつぶやいた。",                 // TELE_LEVEL
    nullptr,                                             // (unnamed)
    muttered,                                            // DARKNESS
    "%^sが何かをつぶやいて邪悪に笑った。",               // TRAPS
    "%^sがあなたの心に何かをささやきかけてきた。",       // FORGET
    "何者かに精神エネルギーを吸い取られてしまった！",     // DRAIN_MANA
    // 176 .. 191: mind attacks, curses, hunger and the hindering spells
    nullptr,                                             // (unnamed)
    nullptr,                                             // (unnamed)
    "何かがあなたの精神に念を放っているようだ。",         // MIND_BLAST
    "何かがあなたの精神に念を放っているようだ。",         // BRAIN_SMASH
    muttered,                                            // WOUND
    nullptr, nullptr, nullptr, nullptr,                  // (unnamed)
    "空腹感を感じるよう命じられた。",                     // HUNGER
    nullptr,                                             // (unnamed)
    "%^sが何かをつぶやくと、恐ろしげな音が聞こえた。",   // SCARE
    muttered,                                            // BLIND
    "%^sが何かをつぶやくと、頭を悩ます音がした。",       // CONF
    "%^sが呪いの言葉をつぶやくのが聞こえた。",           // SLOW
    "%^sにじっと見つめられている気がする！",             // HOLD
    // 192 .. 207: summons of kin, monsters, animals, thieves and trolls
    "多くのものが間近に現れた音がする。",                 // S_KIN
    nullptr, nullptr,                                    // (unnamed)
    "何かが間近に現れた音がする。",                       // S_MONSTER
    "多くのものが間近に現れた音がする。",                 // S_MONSTERS
    nullptr, nullptr, nullptr,                           // (unnamed)
    "カチカチカサカサという音が聞こえる。",               // S_ANT
    "多くのものが間近に現れた音がする。",                 // S_SPIDER
    "唸り声が聞こえる。",                                 // S_HOUND
    "多くのものが間近に現れた音がする。",                 // S_ANIMAL
    "シューシュー、ズルズルという音が聞こえる。",         // S_HYDRA
    nullptr,                                             // (unnamed)
    "足音とナイフを研ぐ音が聞こえた。",                   // S_THIEF
    "大きな足音が近づいてきた！",                         // S_TROLL_KIN
    // 208 .. 223: summons of the powers above and below
    nullptr,                                             // (unnamed)
    "天上の荘厳な歌がダンジョンに満ちた！",               // S_CELESTIAL
    nullptr, nullptr,                                    // (unnamed)
    "何かがあなたに向かってブレスを吐くのを感じた...",   // S_DRAGON
    "ワイアームのブレスを感じた。",                       // S_HI_DRAGON
    nullptr, nullptr,                                    // (unnamed)
    "火と硫黄のにおいがした。",                           // S_DEMON
    "多くの邪悪なものが間近に現れた音がする。",           // S_HI_DEMON
    nullptr,                                             // (unnamed)
    "なんだか嫌な感じがする...",                         // S_UNIQUE
    "なんだか嫌な感じがする...",                         // S_HI_UNIQUE
    "何か気味悪いものが間近に現れた音がする。",           // S_UNDEAD
    "多くの気味悪いものが間近に現れた音がする。",         // S_HI_UNDEAD
    "間近で何か多くのものが這い回る音が聞こえる。",       // S_WRAITH
};

}  // namespace

const char *monster_spell_blind_message(int spell_number)
{
    int row = spell_number - FIRST_SPELL;
    if (row < 0 || row >= SPELL_COUNT) return nullptr;
    return blind_messages[row];
}
