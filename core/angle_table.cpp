// The table of directions from the centre cell, computed once before the game
// starts. Owns `angle_table`.
#include "core/angle_table.h"

#include <cmath>

#include "core/core_state.h"

byte angle_table[ANGLE_TABLE_SIZE][ANGLE_TABLE_SIZE];

namespace {

// Each cell holds the angle of its offset in steps of 2 degrees, rounded
// half up: the exact diagonals (45 degrees is 22.5 steps) go to the higher step.
// Screen rows grow downwards, so north is a negative dy.
void build_angle_table()
{
    const double pi = std::acos(-1.0);
    for (int dy = -ANGLE_TABLE_CENTER; dy <= ANGLE_TABLE_CENTER; dy++) {
        for (int dx = -ANGLE_TABLE_CENTER; dx <= ANGLE_TABLE_CENTER; dx++) {
            byte &cell = angle_table[ANGLE_TABLE_CENTER + dy][ANGLE_TABLE_CENTER + dx];
            if (dy == 0 && dx == 0) {
                cell = ANGLE_TABLE_NONE;
                continue;
            }
            double degrees = std::atan2(static_cast<double>(-dy), static_cast<double>(dx)) * 180.0 / pi;
            if (degrees < 0.0) degrees += 360.0;
            // The small allowance keeps a diagonal's 22.5 from rounding down when
            // atan2 lands a hair below it.
            int step = static_cast<int>(std::floor(degrees / 2.0 + 0.5 + 1e-9));
            cell = static_cast<byte>(step % 180);
        }
    }
}

[[maybe_unused]] const bool angle_table_ready = (build_angle_table(), true);

}  // namespace
