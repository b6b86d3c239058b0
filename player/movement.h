// Moving the character: walking and jumping, staying in place, resting and picking up
// from the floor. Only the commands exist so far; none of them acts yet.
#pragma once

// Walks one step in the command's direction.
void walk_command();
// Walks one step with the pickup rule inverted; never opens or disarms.
void jump_command();
// Stays in place for a turn.
void hold_command();
// Stays in place for a turn with the pickup rule inverted.
void hold_inverted_pickup_command();
// Rests for a count of turns, or until healed or as needed.
void rest_command();
// Picks up from the pile underfoot through a menu.
void pick_up_items_command();
