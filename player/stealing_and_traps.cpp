// Stealing and monster traps. Not yet: both commands do nothing and take no time, and
// the scroll sets no trap.
#include "player/stealing_and_traps.h"

#include "core/message_line.h"

// Does nothing yet: shows nothing and uses no energy.
void steal_command() {}

// Does nothing yet: shows nothing and uses no energy.
void set_monster_trap_command() {}

// Not yet: no trap is set, so the scroll is kept.
bool place_monster_trap_by_scroll()
{
    show_message("罠を仕掛けることはまだできない。");
    return false;
}
