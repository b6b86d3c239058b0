// The words of the monster name forms: the pronouns and "何か" forms, the seen
// reflexive forms and the suffixes.
#include "monsters/monster_names.h"

// Rows by form: subject, object, possessive, reflexive, then the same four for an
// indefinite someone. Columns: neuter, male, female.
const char *const monster_pronoun_names[MONSTER_NAME_FORM_COUNT][MONSTER_GENDER_COUNT] = {
    {"何か", "彼", "彼女"},
    {"何か", "彼", "彼女"},
    {"何かの", "彼の", "彼女の"},
    {"何か自身", "彼自身", "彼女自身"},
    {"何か", "誰か", "誰か"},
    {"何か", "誰か", "誰か"},
    {"何か", "誰かの", "誰かの"},
    {"それ自身", "彼自身", "彼女自身"},
};

const char *const monster_reflexive_names[MONSTER_GENDER_COUNT] = {"それ自身", "彼自身", "彼女自身"};

const char monster_possessive_suffix[] = "の";

const char monster_offscreen_suffix[] = " (画面外)";
