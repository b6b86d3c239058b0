// Checked access to the records of the data files: each gives null for index 0 (which
// means "none" everywhere), for an index beyond its table, and before the tables load.
#pragma once

#include "data/data_records.h"

object_entry *lookup_object_kind(int kind);
ego_item_entry *lookup_ego_item(int ego);
artifact_entry *lookup_artifact(int artifact);
monster_entry *lookup_monster_race(int race);
