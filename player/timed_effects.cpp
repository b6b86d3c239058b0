// Timed effects. Not yet: no messages, no disturbing, no pending work, no grades.
#include "player/timed_effects.h"

#include <cstdint>

#include "player/player_state.h"

static std::int16_t clamp_counter(int value, int limit)
{
    if (value < 0) value = 0;
    if (value > limit) value = limit;
    return static_cast<std::int16_t>(value);
}

// Stores the clamped value; tells the player nothing and notices nothing yet.
bool change_blindness_timer(int value)
{
    player->timed_effects[TIMED_BLIND] = clamp_counter(value, 10000);
    return false;
}

// Stores the clamped value; tells the player nothing and notices nothing yet.
bool change_confusion_timer(int value)
{
    player->timed_effects[TIMED_CONFUSED] = clamp_counter(value, 10000);
    return false;
}

// Stores the clamped value; tells the player nothing and notices nothing yet.
bool change_poison_timer(int value)
{
    player->timed_effects[TIMED_POISONED] = clamp_counter(value, 10000);
    return false;
}

// Stores the clamped value; tells the player nothing and notices nothing yet.
bool change_fear_timer(int value)
{
    player->timed_effects[TIMED_AFRAID] = clamp_counter(value, 10000);
    return false;
}

// Stores the clamped value; tells the player nothing and notices nothing yet.
bool change_paralysis_timer(int value)
{
    player->timed_effects[TIMED_PARALYZED] = clamp_counter(value, 10000);
    return false;
}

// Stores the clamped value; tells the player nothing and notices nothing yet.
bool change_hallucination_timer(int value)
{
    player->timed_effects[TIMED_HALLUCINATING] = clamp_counter(value, 10000);
    return false;
}

// Stores the clamped value; tells the player nothing and notices nothing yet.
bool change_stun_level(int value)
{
    player->timed_effects[TIMED_STUN] = clamp_counter(value, 10000);
    return false;
}

// Stores the clamped value; tells the player nothing and notices nothing yet.
bool change_cut_level(int value)
{
    player->timed_effects[TIMED_CUT] = clamp_counter(value, 10000);
    return false;
}

// Stores the clamped value; tells the player nothing and notices nothing yet.
bool change_food_counter(int value)
{
    player->food = clamp_counter(value, 20000);
    return false;
}
