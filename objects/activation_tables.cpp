// The activations of worn equipment: what each artifact activation number does (its
// first step says what the artifact does, with the artifact's name), the breaths of each
// dragon type, and the rings that activate.
#include "magic/projection.h"
#include "objects/activation.h"
#include "player/player_record.h"

using namespace effect_script;

namespace {

// Builds the heading step of one activation. The number is the key that find_effect_row is given,
// and the steps written after a heading, up to the next one, are what that activation does. The
// flags are the bits activate_artifact tests: ROW_AIM makes it ask for a direction before the
// steps run, and ROW_FREE_WHEN_CANCELLED lets a cancelled choice inside the steps go without a
// recharge. With the default of 0 the activation starts at once and sets its recharge whatever the
// outcome.
constexpr effect_step activation(int number, std::int16_t flags = 0) { return row(number, NOTICED_ALWAYS, flags); }

}  // namespace

// The lookup receives this array without a length, so the closing end() has to stay last. The
// headings must cover every number below ACTIVATION_COUNT, because activate_object sends each of
// those here and a number with no heading would do nothing and set no recharge. Steps run in the
// order written: activation 30 makes its draw(50, 51) ahead of resist_all_drawn(), which relies on
// it. Each say_named text holds exactly one %s, filled with the artifact's name, and a new text
// must do the same. Activations 23, 25 and 46 are the ones a cancelled choice leaves uncharged.
const effect_step artifact_activations[] = {
    activation(0), say_named("%sから澄んだ光があふれ出た..."), light_area(2, 15, 3),
    activation(1), say_named("%sが眩しく輝いた..."), act(ACT_REVEAL_MAP),
    activation(2), say_named("%sは深いグリーンに輝いた..."), act(ACT_LIGHT_LEVEL), sense(SENSE_TRAPS),
        sense(SENSE_DOORS), sense(SENSE_STAIRS),
    activation(3), say_named("%sから鋭い音が流れ出た..."), act(ACT_PROTECT_FROM_EVIL),
    activation(4), say_named("%sは辺りを善のオーラで満たした..."), smite_evil_by_level(5),
    activation(5), say_named("%sが深いブルーに輝いた..."), say("体内に暖かい鼓動が感じられる..."), heal(500),
        cure(TIMED_CUT),
    activation(6), say_named("%sが白く明るく輝いた..."), say("とても気分がよくなった..."), heal(1000),
        cure(TIMED_CUT),
    activation(7), say_named("%sが深紫の光を放射した..."), heal_dice(6, 10), scale(TIMED_CUT, 2, 50),
    activation(8), say_named("%sがグリーンに明るく輝いた..."), haste(20, 21),
    activation(9), say_named("%sは明るく輝いた..."), haste(75, 76),
    activation(10, ROW_AIM), say_named("%sが炎に覆われた..."), bolt(DAMAGE_FIRE, 9, 8),
    activation(11, ROW_AIM), say_named("%sから炎が吹き出した..."), ball(DAMAGE_FIRE, 72, 2),
    activation(12, ROW_AIM), say_named("%sは深紅に輝いた..."), ball(DAMAGE_FIRE, 120, 3),
    activation(13, ROW_AIM), say_named("%sが冷気に覆われた..."), bolt(DAMAGE_COLD, 6, 8),
    activation(14, ROW_AIM), say_named("%sが冷気に覆われた..."), ball(DAMAGE_COLD, 48, 2),
    activation(15, ROW_AIM), say_named("%sが青く激しく輝いた..."), ball(DAMAGE_COLD, 100, 2),
    activation(16, ROW_AIM), say_named("%sが淡いブルーに輝いた..."), bolt(DAMAGE_COLD, 12, 8),
    activation(17, ROW_AIM), say_named("%sは白く明るく輝いた..."), ball(DAMAGE_COLD, 200, 3),
    activation(18, ROW_AIM), say_named("%sが酸に覆われた..."), bolt(DAMAGE_ACID, 5, 8),
    activation(19), say_named("%sが黄色く明るく輝いた..."), recharge(60, false),
    activation(20), say_named("%sが深いブルーに輝いた..."), act(ACT_SLEEP_ADJACENT),
    activation(21, ROW_AIM), say_named("%sが火花に覆われた..."), bolt(DAMAGE_LIGHTNING, 4, 8),
    activation(22, ROW_AIM), say_named("%sは深いブルーに輝いた..."), ball(DAMAGE_LIGHTNING, 250, 3),
    activation(23, ROW_FREE_WHEN_CANCELLED), say_named("%sが深いブルーに輝いた..."), act(ACT_BANISH_SYMBOL),
    activation(24), say_named("%sからひどく鋭い音が流れ出た..."), act(ACT_BANISH_NEARBY),
    activation(25, ROW_FREE_WHEN_CANCELLED), say_named("%sが黄色く輝いた..."), act(ACT_FULLY_IDENTIFY),
    activation(26, ROW_AIM), say_named("%sが白く輝いた..."), life_drain(90),
    activation(27, ROW_AIM), say_named("%sが黒く輝いた..."), life_drain(120),
    activation(28, ROW_AIM), say_named("%sは漆黒に輝いた..."), act(ACT_RANDOM_AURA),
    activation(29), say_named("%sが稲妻で覆われた..."), balls_around(DAMAGE_LIGHTNING, 150, 3),
    activation(30), say_named("%sが様々な色に輝いた..."), draw(50, 51), heal(30), cure(TIMED_AFRAID),
        raise(TIMED_BERSERK, 50, 51), raise(TIMED_BLESSED, 50, 51), resist_all_drawn(),
    activation(31), say_named("%sが辺りの空間をゆがませた..."), teleport(10),
    activation(32), say_named("%sが赤く明るく輝いた..."), act(ACT_DESTROY_DOORS),
    activation(33), say_named("%sが白く明るく輝いた..."), say("心にイメージが浮かんできた..."),
        sense(SENSE_EVERYTHING),
    activation(34), say_named("%sが様々な色に輝いた..."), resist_all(20, 21),
    activation(35), say_named("%sが辺りの空間をゆがませた..."), teleport(100),
    activation(36), say_named("%sが深紅に輝いた..."), act(ACT_RESTORE_EXPERIENCE),
    activation(37, ROW_AIM), say_named("%sが眩しいくらいに明るく輝いた..."), bolt(DAMAGE_MAGIC_MISSILE, 2, 6),
    activation(38, ROW_AIM), say_named("%sに魔法のトゲが現れた..."), bolt(DAMAGE_ARROW, 150, 0),
    activation(39), say_named("%sが深いブルーに輝いた..."), cure(TIMED_AFRAID), cure(TIMED_POISONED),
    activation(40, ROW_AIM), say_named("%sが深い緑色に鼓動している..."), ball(DAMAGE_POISON, 12, 3),
    activation(41, ROW_AIM), say_named("%sが鼓動した..."), act(ACT_STONE_TO_MUD),
    activation(42, ROW_AIM), say_named("%sが深紅に輝いた..."), act(ACT_TELEPORT_OTHER),
    activation(43), say_named("%sが柔らかく白く輝いた..."), act(ACT_RECALL),
    activation(44, ROW_AIM), say_named("%sが様々な色の火花を発した..."), act(ACT_MONSTER_CONFUSE),
    activation(45), say_named("%sが明るく輝いた..."), act(ACT_PROBE),
    activation(46, ROW_FREE_WHEN_CANCELLED), say_named("%sが深紅に輝いた..."), act(ACT_FIRE_BRAND_BOLTS),
    activation(47), say_named("%sが幾千の星の光で輝いた..."), act(ACT_SUN_BEAMS_AROUND),
    activation(48, ROW_AIM), say_named("%sが白く輝いた..."), bolt(DAMAGE_MANA, 12, 8),
    activation(49), say_named("%sが怒るように輝いた..."), raise(TIMED_BERSERK, 50, 51),
    activation(50), say_named("%sが明るく灰色に輝いた..."), raise(TIMED_RESIST_ACID, 20, 21),
    activation(51), say_named("%sが明るく青く輝いた..."), raise(TIMED_RESIST_ELEC, 20, 21),
    activation(52), say_named("%sが明るく赤く輝いた..."), raise(TIMED_RESIST_FIRE, 20, 21),
    activation(53), say_named("%sは白く明るく輝いた..."), raise(TIMED_RESIST_COLD, 20, 21),
    activation(54), say_named("%sが緑に明るく輝いた..."), raise(TIMED_RESIST_POISON, 20, 21),
    end(),
};

// By dragon type 18 .. 30; a type of one breath has a single choice.
const dragon_breath_entry dragon_breaths[DRAGON_TYPE_COUNT] = {
    {18, 1, {{"エレメント", DAMAGE_MAGIC_MISSILE}}, 100, 100, -1, false},
    {19, 5,
     {{"火炎", DAMAGE_FIRE}, {"稲妻", DAMAGE_LIGHTNING}, {"冷気", DAMAGE_COLD}, {"酸", DAMAGE_ACID},
      {"毒ガス", DAMAGE_POISON}},
     75, 75, -1, true},
    {20, 4, {{"破片", DAMAGE_SHARDS}, {"カオス", DAMAGE_CHAOS}, {"劣化", DAMAGE_DISENCHANT}, {"轟音", DAMAGE_SOUND}},
     75, 100, -1, false},
    {21, 2, {{"破片", DAMAGE_SHARDS}, {"轟音", DAMAGE_SOUND}}, 60, 100, -1, false},
    {22, 2, {{"劣化", DAMAGE_DISENCHANT}, {"カオス", DAMAGE_CHAOS}}, 60, 100, -1, false},
    {23, 1, {{"毒ガス", DAMAGE_POISON}}, 50, 100, TIMED_RESIST_POISON, false},
    {24, 2, {{"閃光", DAMAGE_LIGHT}, {"暗黒", DAMAGE_DARK}}, 65, 100, -1, false},
    {25, 1, {{"酸", DAMAGE_ACID}}, 50, 100, TIMED_RESIST_ACID, false},
    {26, 1, {{"稲妻", DAMAGE_LIGHTNING}}, 50, 100, TIMED_RESIST_ELEC, false},
    {27, 1, {{"冷気", DAMAGE_COLD}}, 50, 100, TIMED_RESIST_COLD, false},
    {28, 1, {{"火炎", DAMAGE_FIRE}}, 50, 100, TIMED_RESIST_FIRE, false},
    {29, 1, {{"混乱", DAMAGE_CONFUSION}}, 50, 100, -1, false},
    {30, 1, {{"轟音", DAMAGE_SOUND}}, 50, 100, -1, false},
};

// Searched by the ring's sval, stopping at the first match, so each sval should appear once. The
// damage is fixed and does not grow with the player or the ring. A ring of sval 18 casts a fire
// ball of 80 with radius 2, raises TIMED_RESIST_FIRE by 21 to 40 turns and then recharges for 50
// to 99. A new row needs RING_ACTIVATION_COUNT raised with it: too many rows will not compile,
// while too few leave zeroed rows that would match a ring of sval 0. The damage type and the
// counter of a row name the same element.
const ring_activation_entry ring_activations[RING_ACTIVATION_COUNT] = {
    {17, DAMAGE_ACID, 70, TIMED_RESIST_ACID},
    {18, DAMAGE_FIRE, 80, TIMED_RESIST_FIRE},
    {19, DAMAGE_COLD, 75, TIMED_RESIST_COLD},
    {38, DAMAGE_LIGHTNING, 85, TIMED_RESIST_ELEC},
};
