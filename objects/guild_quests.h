// The Adventurer's Guild's quests: the quest record in slot 0 of the quest table, the
// lookups by depth, and quest failure. Only what the level loop calls exists so far.
#pragma once

// The kind of the first quest (from slot 0) whose active level is this non-zero level, or 0.
int get_quest_type_at_level(int level);
// The index of that quest, or 0 when there is none. Slot 0 is the guild's own quest, so
// a caller tells "none" apart by get_quest_type_at_level being 0.
int find_quest_at_level(int level);
// The first pack slot holding the guild's quest item, or -1.
int find_quest_item_in_pack();
// The guild quest in progress fails.
void fail_guild_quest();
// No guild quest: the guild's record (slot 0 of the quest table) is zeroed and the
// character has no quest level.
void clear_guild_quest();
