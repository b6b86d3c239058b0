// What each scroll does when read, by sub-kind: the rows of steps that use_scroll
// runs. A scroll whose prompt is cancelled (or that sets no trap) is kept; one without a
// row is used up unnoticed.
#include "magic/projection.h"
#include "monsters/summoning.h"
#include "objects/use_effect_steps.h"
#include "player/player_record.h"

using namespace effect_script;

// Drives scroll reading as one flat array: a row() entry carries the sval and notice rule, and the
// entries after it are that scroll's steps, up to the next row() or end(). find_effect_row scans
// for the key and run_effect_row then walks the steps, so end() must stay last or both loops run
// off the array. Svals 19 and 31 have no row, so their lookup gives null and nothing runs. Step
// order matters, since a cancelled prompt skips what follows. Row 0 shows the quiet case:
// blindness rises by rand(5) + 4, that is 4 to 8, but only darken_area can make the scroll
// noticed.
const effect_step scroll_effects[] = {
    // Only the darkness tells the reader what the scroll was.
    row(0, NOTICED_BY_STEPS), quietly(unless(UNLESS_RES_BLIND, raise(TIMED_BLIND, 5, 4))), darken_area(10, 3),
    row(1, NOTICED_ALWAYS), say("カン高くうなる様な音が辺りを覆った。"), act(ACT_HASTE_NEAR),
    row(2, NOTICED_BY_STEPS), act(ACT_BLIGHT_ARMOUR),
    row(3, NOTICED_BY_STEPS), act(ACT_BLIGHT_WEAPON),
    row(4, NOTICED_BY_STEPS), summon(SUMMON_ANY, 3),
    row(5, NOTICED_BY_STEPS), summon(SUMMON_UNDEAD, 3),
    row(6, NOTICED_BY_STEPS), summon(SUMMON_UNIQUE, 1),
    row(7, NOTICED_BY_STEPS), act(ACT_CREATE_TRAPS),
    row(8, NOTICED_ALWAYS), teleport(10),
    row(9, NOTICED_ALWAYS), teleport(100),
    row(10, NOTICED_ALWAYS), act(ACT_SHIFT_LEVEL),
    row(11, NOTICED_ALWAYS), act(ACT_RECALL),
    row(12, NOTICED_ALWAYS), act(ACT_IDENTIFY),
    row(13, NOTICED_ALWAYS), act(ACT_FULLY_IDENTIFY),
    row(14, NOTICED_BY_STEPS), lift_curses(false, "誰かに見守られているような気がする。"),
    row(15, NOTICED_ALWAYS), lift_curses(true),
    row(16, NOTICED_ALWAYS), enchant(0, 0, 1),
    row(17, NOTICED_ALWAYS), enchant(1, 0, 0),
    row(18, NOTICED_ALWAYS), enchant(0, 1, 0),
    row(20, NOTICED_ALWAYS), enchant_randomly(0, 0, 3),
    row(21, NOTICED_ALWAYS), enchant_randomly(1, 1, 0),
    row(22, NOTICED_ALWAYS), recharge(60, false),
    row(23, NOTICED_ALWAYS), recharge(150, true),
    row(24, NOTICED_BY_STEPS), light_area(2, 8, 2),
    row(25, NOTICED_ALWAYS), act(ACT_REVEAL_MAP),
    row(26, NOTICED_BY_STEPS), sense(SENSE_BURIED_GOLD), sense(SENSE_GOLD),
    row(27, NOTICED_BY_STEPS), sense(SENSE_OBJECTS),
    row(28, NOTICED_BY_STEPS), sense(SENSE_TRAPS),
    row(29, NOTICED_BY_STEPS), sense(SENSE_DOORS), sense(SENSE_STAIRS),
    row(30, NOTICED_BY_STEPS), sense(SENSE_INVISIBLE),
    row(32, NOTICED_BY_STEPS), set_food(14999),
    row(33, NOTICED_BY_STEPS), raise(TIMED_BLESSED, 12, 7),
    row(34, NOTICED_BY_STEPS), raise(TIMED_BLESSED, 24, 13),
    row(35, NOTICED_BY_STEPS), raise(TIMED_BLESSED, 48, 25),
    row(36, NOTICED_BY_STEPS), act(ACT_CONFUSING_TOUCH),
    row(37, NOTICED_BY_STEPS), act(ACT_PROTECT_FROM_EVIL),
    row(38, NOTICED_ALWAYS), act(ACT_GLYPH),
    row(39, NOTICED_BY_STEPS), act(ACT_DESTROY_DOORS),
    row(40, NOTICED_BY_STEPS), act(ACT_MONSTER_TRAP),
    row(41, NOTICED_ALWAYS), ruin(15),
    row(42, NOTICED_BY_STEPS), smite_undead(60),
    row(43, NOTICED_BY_STEPS), act(ACT_CREATE_ARTIFACT),
    row(44, NOTICED_ALWAYS), act(ACT_BANISH_SYMBOL),
    row(45, NOTICED_ALWAYS), act(ACT_BANISH_NEARBY),
    row(46, NOTICED_ALWAYS), great_objects(1, 0),
    row(47, NOTICED_ALWAYS), great_objects(2, 2),
    end(),
};
