// The character's attacks: melee, firing missiles and throwing. Only the commands
// exist so far; none of them acts yet.
#pragma once

// Fires a missile from the launcher.
void fire_missile_command();
// Throws an object.
void throw_item_command();
