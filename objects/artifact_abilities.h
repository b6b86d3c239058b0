// The building blocks of random artifacts: the item classes that base objects are
// drawn from with their weights and quotas, the ability categories weighted by the
// artifact's class, and the steps that give one artifact record its base object,
// abilities, bonuses, boosts and curses. Owns artifact_class_weights (objects_state.h)
// and the work weights of the artifact being built.
#pragma once

#include "core/types.h"
#include "data/data_records.h"

constexpr int ARTIFACT_ITEM_CLASS_COUNT = 12;
constexpr int ARTIFACT_DIGGER_CLASS = 3;
constexpr int ABILITY_CLASS_COUNT = 12;
constexpr int ABILITY_CATEGORY_COUNT = 17;
constexpr int ARTIFACT_STAT_COUNT = 6;
constexpr int ARTIFACT_MISC_COUNT = 8;
// A class weight of this or more is lowered by this much each time the class is drawn.
constexpr int ARTIFACT_CLASS_STEP = 50;

// A class of base objects: its starting weight, its share of the normal artifacts and
// the drop type whose filter admits its kinds.
struct artifact_item_class_entry {
    byte initial_weight;
    byte quota;
    byte drop_type;
};

// --- tables (objects/random_artifact_tables.cpp) ---
extern const artifact_item_class_entry artifact_item_classes[ARTIFACT_ITEM_CLASS_COUNT];
// Per ability class, the weight of each ability category (stat or sustain, speed, slay,
// brand, resistance, misc ability, tunnelling, impact, blows, shots or might, stealth,
// searching or infravision, to-hit or to-damage, armour bonus, dice or armour, weight,
// light).
extern const byte ability_category_weights[ABILITY_CLASS_COUNT][ABILITY_CATEGORY_COUNT];
// Per ability class, the weight of each statistic STR..CHR less the 10 every stat has.
extern const byte artifact_stat_weights[ABILITY_CLASS_COUNT][ARTIFACT_STAT_COUNT];
// Per ability class, the weight of SLOW_DIGEST, FEATHER, LITE, REGEN, TELEPATHY,
// SEE_INVIS, FREE_ACT, HOLD_LIFE.
extern const byte artifact_misc_weights[ABILITY_CLASS_COUNT][ARTIFACT_MISC_COUNT];

// The item class weights back to their starting values (start-up).
void reset_artifact_class_weights();
// Raises each class by its quota, then lowers the classes evenly while the quotas ask
// for more than eight tenths of the normal_count normal artifacts.
void set_artifact_class_quotas(int normal_count);
// A drop type drawn by the class weights (a heavy class drawn gets lighter); -1 when
// every weight is 0. *item_class, when given, receives the class.
int pick_artifact_item_class(int *item_class);
// A kind for a new artifact at level: item classes drawn (never the digger class unless
// allow_diggers) and a kind of the class picked under its filter; 0 when none came
// within the tries (the filter is removed whatever happens).
int pick_artifact_base_kind(int level, bool allow_diggers);

// The kind's class, sub-kind, bonuses, armour, dice, weight and flags become the
// artifact's (never harmed by acid, lightning, fire or cold), with a bonus on top by
// its class and level; dragon armour gets an ego item's powers too.
void copy_kind_to_artifact(int kind, artifact_entry &artifact);
// A new base object for a normal artifact: a class by the class weights, a kind of it
// at a random depth. false when no kind came; the artifact is then left as it was.
bool choose_artifact_base_kind(artifact_entry &artifact);

// Loads the work weights of the artifact's class (and its base kind) for the steps below.
void load_artifact_class_weights(const artifact_entry &artifact);
// One ability of a category drawn by the work weights (a category that can add nothing
// more is never drawn again for this artifact).
void add_random_artifact_ability(artifact_entry &artifact);
// A rare great boost for its power: more dice, extra shots or might, speed.
void add_artifact_major_boost(artifact_entry &artifact, int power);
// Curses: bad abilities, negative bonuses and the curse flags.
void curse_artifact(artifact_entry &artifact);
// Drops abilities that the artifact's others make pointless or that contradict them.
void remove_artifact_contradictions(artifact_entry &artifact);
// The pval after a pval ability was added.
void raise_artifact_pval(artifact_entry &artifact);
