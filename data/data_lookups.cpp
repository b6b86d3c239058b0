// Checked access to the records of the data files, bounded by the limits file.
#include "data/data_lookups.h"

#include "data/data_state.h"

// Hands out pointers straight into the shared tables, so a write through one changes the record
// for every user, and the pointer is good only while its table stays loaded.
object_entry *lookup_object_kind(int kind)
{
    if (!object_info || !game_limits || kind <= 0 || kind >= game_limits->object_count) return nullptr;
    return &object_info[kind];
}

ego_item_entry *lookup_ego_item(int ego)
{
    // The null tests come first because the count is read through game_limits; a count of 10
    // admits 1 to 9.
    if (!ego_item_info || !game_limits || ego <= 0 || ego >= game_limits->ego_item_count) return nullptr;
    return &ego_item_info[ego];
}

artifact_entry *lookup_artifact(int artifact)
{
    if (!artifact_info || !game_limits || artifact <= 0 || artifact >= game_limits->artifact_count) return nullptr;
    return &artifact_info[artifact];
}

monster_entry *lookup_monster_race(int race)
{
    if (!monster_info || !game_limits || race <= 0 || race >= game_limits->monster_count) return nullptr;
    return &monster_info[race];
}
