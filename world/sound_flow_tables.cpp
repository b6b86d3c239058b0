// The scent pattern: how much older than the clock the stamps around the player are.
#include "world/sound_flow.h"

const int scent_pattern[SCENT_PATTERN_SIZE][SCENT_PATTERN_SIZE] = {
    {SCENT_NOT_STAMPED, 2, 2, 2, SCENT_NOT_STAMPED},
    {2, 1, 1, 1, 2},
    {2, 1, 0, 1, 2},
    {2, 1, 1, 1, 2},
    {SCENT_NOT_STAMPED, 2, 2, 2, SCENT_NOT_STAMPED},
};
