// Floor piles. Not yet: no scattering, no breakage, no traps or doors.
#include "objects/floor_piles.h"

#include "world/map_display.h"
#include "world/world_state.h"

// Puts the copy on (y, x) itself, on top of its pile. The object is lost when the grid lies
// outside the level or the object list is full.
void scatter_object_near(const object_instance *object, int break_chance, int y, int x)
{
    (void)break_chance;
    if (!object_list || !game_limits || !check_grid_in_level(y, x)) return;
    int slot = 0;
    if (object_high_mark < game_limits->object_list_size) {
        slot = object_high_mark++;
    } else {
        for (int i = 1; i < object_high_mark; i++) {
            if (object_list[i].kind == 0) {
                slot = i;
                break;
            }
        }
    }
    if (slot == 0) return;
    object_instance &dropped = object_list[slot];
    dropped = *object;
    dropped.y = static_cast<byte>(y);
    dropped.x = static_cast<byte>(x);
    dropped.held_by_monster = 0;
    dropped.next_in_pile = level_map.object_index[y][x];
    level_map.object_index[y][x] = static_cast<std::int16_t>(slot);
    object_live_count++;
    redraw_grid(y, x);
}
