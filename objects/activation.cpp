// Activating worn equipment: the charging check, the artifact activations run from
// their table rows, the dragon breaths and the rings, and the recharge each sets.
#include "objects/activation.h"

#include <algorithm>
#include <cstdint>

#include "core/message_line.h"
#include "core/random.h"
#include "data/data_lookups.h"
#include "data/data_state.h"
#include "magic/spell_wrappers.h"
#include "objects/object_names.h"
#include "player/player_state.h"
#include "player/targeting.h"

namespace {

constexpr int NAME_SIZE = 160;
constexpr int MESSAGE_TYPE_ACTIVATION = 12;   // plays the zap sound
constexpr int BREATH_DEGREES = 30;
constexpr int RING_BALL_RADIUS = 2;

// Keeps the value inside the signed 16-bit timeout: 40000 turns would be stored as 32767 and a
// negative count as 0. Without the clamp a long recharge could wrap round to a wrong number.
void set_recharge(object_instance *object, int turns)
{
    object->timeout = static_cast<std::int16_t>(std::clamp(turns, 0, static_cast<int>(INT16_MAX)));
}

// The standard artifacts (and random ones made in their place) activate by their table;
// the guild's quest artifact and player-made ones activate as plain objects of their class.
const artifact_entry *table_artifact(const object_instance *object)
{
    // Index 0 means no artifact. An index from quest_artifact_index upward also gives null, which
    // sends the object to the branches by tval in activate_object.
    if (object->name1 < 1 || object->name1 >= game_limits->quest_artifact_index) return nullptr;
    return lookup_artifact(object->name1);
}

void activate_artifact(object_instance *object, const artifact_entry *artifact)
{
    const effect_step *row = find_effect_row(artifact_activations, artifact->activation);
    if (!row) return;
    int direction = 0;
    // Only rows marked ROW_AIM ask for a direction. Cancelling here returns before any step has
    // run, so nothing is shown and no recharge is set.
    if ((row->c & ROW_AIM) && !prompt_aim_direction(&direction)) return;
    char name[NAME_SIZE];
    // The name has to be ready before the row runs, because the row's say_named steps print it.
    format_object_name(name, sizeof name, object, false, 0);
    const effect_outcome outcome = run_effect_row(row, direction, name);
    // A choice cancelled inside the row spares the recharge only if the row is marked for it; any
    // other row pays in full even when its outcome says cancelled.
    if (outcome.cancelled && (row->c & ROW_FREE_WHEN_CANCELLED)) return;
    // The random part is the whole draw: a long random time stays long.
    int turns = artifact->recharge_time;
    // A recharge_time of 100 with a recharge_random of 50 gives 101 to 150 turns. The test keeps a
    // fixed recharge exact, since the leading 1 would otherwise be added to it too.
    if (artifact->recharge_random > 0) turns += 1 + pick_random_below(static_cast<std::uint32_t>(artifact->recharge_random));
    set_recharge(object, turns);
    player->pending_window |= WINDOW_PACK | WINDOW_EQUIPMENT;
}

const dragon_breath_entry *find_dragon_type(int ego)
{
    for (const dragon_breath_entry &entry : dragon_breaths)
        if (entry.dragon_type == ego) return &entry;
    return nullptr;
}

void resist_like_the_prism(int turns)
{
    for (int counter : {TIMED_RESIST_ELEC, TIMED_RESIST_COLD, TIMED_RESIST_ACID, TIMED_RESIST_POISON, TIMED_RESIST_FIRE})
        raise_timed_counter(counter, turns);
}

void breathe_like_a_dragon(object_instance *armour)
{
    // Dragon armour counts its sval twice, a dragon shield once: sval 5 is power 10 on the armour
    // and 5 on the shield.
    const int power = armour->tval == TVAL_DRAGON_ARMOR ? armour->sval * 2 : armour->sval;
    // Gives 11 to 20 turns. It is drawn before the direction is asked, so even a cancelled breath
    // uses up one random number.
    const int resist_turns = pick_random_below(10) + 11;
    int direction = 0;
    if (!prompt_aim_direction(&direction)) return;
    const dragon_breath_entry *dragon = find_dragon_type(armour->name2);
    if (!dragon) return;
    // A type with a single breath makes no draw at all, which matters to anyone who depends on the
    // sequence of random numbers.
    const int pick = dragon->choice_count > 1 ? pick_random_below(dragon->choice_count) : 0;
    const breath_choice &breath = dragon->choices[pick];
    show_message_format("あなたは%sのブレスを吐いた。", breath.word);
    const int damage = power * dragon->damage_per_power;
    cast_arc(breath.damage_type, direction, damage, 0, BREATH_DEGREES);
    // The all-element case comes first and draws its own 21 to 40 turns; the shorter resist_turns
    // serves only the types with a single counter.
    if (dragon->resists_all) {
        resist_like_the_prism(pick_random_below(20) + 21);
    } else if (dragon->resist_counter >= 0) {
        raise_timed_counter(dragon->resist_counter, resist_turns);
    }
    // Integer percentage of the damage. Power 5 at 75 per point is 375 damage, and 75 percent of
    // that is 281 turns, to which the next line adds 0 to 280 more.
    const int recharge = damage * dragon->recharge_percent / 100;
    set_recharge(armour, recharge + pick_random_below(static_cast<std::uint32_t>(std::max(recharge, 0))));
    player->pending_window |= WINDOW_PACK | WINDOW_EQUIPMENT;
}

void activate_ring(object_instance *ring)
{
    int direction = 0;
    if (!prompt_aim_direction(&direction)) return;
    for (const ring_activation_entry &entry : ring_activations) {
        if (entry.sval != ring->sval) continue;
        cast_ball(entry.damage_type, direction, entry.damage, RING_BALL_RADIUS);
        raise_timed_counter(entry.resist_counter, pick_random_below(20) + 21);
        // Gives 50 to 99 turns, set only when a table row matched the ring.
        set_recharge(ring, pick_random_below(50) + 50);
        break;
    }
    player->pending_window |= WINDOW_EQUIPMENT;
}

}  // namespace

bool activate_object(object_instance *object)
{
    if (object->timeout) {
        show_message("それは微かに音を立て、輝き、消えた...");
        return false;
    }
    show_message_of_type(MESSAGE_TYPE_ACTIVATION, 0, "始動させた...");
    if (const artifact_entry *artifact = table_artifact(object)) {
        // A number from ACTIVATION_COUNT upward has no row in the table. Such an artifact goes on
        // to the breath below if it is dragon armour or a dragon shield, and otherwise stops here
        // with only the message shown.
        if (artifact->activation < ACTIVATION_COUNT) {
            activate_artifact(object, artifact);
            return false;
        }
        if (!is_dragon_armour_tval(object->tval)) return false;
    }
    if (is_dragon_armour_tval(object->tval)) {
        breathe_like_a_dragon(object);
    } else if (object->tval == TVAL_RING) {
        activate_ring(object);
    } else {
        show_message("おっと、このアイテムは始動できない。");
    }
    return false;
}
