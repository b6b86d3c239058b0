// Effects on the player. Not built yet: every routine is a stand-in.
#include "magic/player_effects.h"

// Not yet: nothing is healed, drained, restored or learnt.
bool restore_player_hp(int) { return false; }
void create_glyph_here() {}
bool drain_stat_with_message(int) { return false; }
bool restore_stat_with_message(int) { return false; }
bool gain_stat_with_message(int) { return false; }
void identify_all_carried() {}
void lift_object_curse(object_instance *) {}
int lift_curses_worn(bool) { return 0; }
int lift_equipment_curses(bool heavy_too) { return lift_curses_worn(heavy_too); }
void list_player_powers() {}
bool forget_knowledge() { return false; }
void toggle_recall() {}
