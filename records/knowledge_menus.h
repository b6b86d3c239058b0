// The knowledge menus: what the character has learnt of artifacts, monsters and object
// kinds, browsed by group (records/knowledge_browsers.cpp); the hall of fame, the kills,
// the notes journal and the home's contents. This unit owns the menu, the lists shown
// in the text viewer, the members of each group and the display objects the
// information screens describe; the tables are in records/knowledge_tables.cpp.
#pragma once

#include <cstdint>
#include <vector>

#include "core/types.h"
#include "objects/object_record.h"

// --- tables ---

struct knowledge_object_group {
    const char *name;
    byte tval;
};
constexpr int KNOWLEDGE_OBJECT_GROUP_COUNT = 30;
extern const knowledge_object_group knowledge_object_groups[KNOWLEDGE_OBJECT_GROUP_COUNT];

// The first group is the uniques (no symbols); every other group takes the races whose
// symbol is one of its symbols.
struct knowledge_monster_group {
    const char *name;
    const char *symbols;
};
constexpr int KNOWLEDGE_MONSTER_GROUP_COUNT = 53;
constexpr int KNOWLEDGE_UNIQUES_GROUP = 0;
extern const knowledge_monster_group knowledge_monster_groups[KNOWLEDGE_MONSTER_GROUP_COUNT];

// What a kind's display object takes, for the sub-kinds first_sval..last_sval of a
// class: identification bits added, and each value that is not 0 set.
struct kind_display_values {
    byte tval;
    byte first_sval, last_sval;
    std::uint32_t ident;
    std::int16_t pval, to_h, to_d, to_a, timeout;
};
constexpr int KIND_DISPLAY_ROW_COUNT = 21;
extern const kind_display_values kind_display_table[KIND_DISPLAY_ROW_COUNT];

// --- the menu and its lists ---

// The knowledge command: the menu of the seven lists until ESC, the screen kept.
void run_knowledge_menu();

// The kills of this life by race, most first, and the home's objects with their known
// powers, each written to a temporary file shown in the text viewer and then deleted.
void show_kill_counts();
void show_home_list();

// --- the members of the groups ---

// The members of a group, in index order, into list (null to count only): object kinds
// aware and seen, artifacts found (and known where they lie), races seen; with
// "cheat_know" every one. The count. With first_only the count stops at 1.
int collect_group_kinds(int group, std::vector<int> *list);
int collect_group_artifacts(int group, std::vector<int> *list);
int collect_group_races(int group, std::vector<int> *list, bool first_only);

// An object made of the artifact's kind with the artifact's values, known, and fully
// known when the copy the player found is: false when its kind does not exist.
bool make_artifact_display_object(object_instance *object, int artifact);
// Whether the first object that carries the artifact (on the level, then carried, then
// in a store) is fully known; true when none carries it.
bool is_artifact_copy_known(int artifact);

// The kind's values for its information text (the table above), marked known.
void prepare_kind_display_object(object_instance *object);
