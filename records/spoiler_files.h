// The spoiler files: four reference texts about the game's content written into the user
// folder from the debug commands (basic object kinds, artifacts, a monster table and
// full monster descriptions), each telling every entry as the game knows it. The group
// tables are in records/spoiler_tables.cpp.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/types.h"
#include "objects/object_record.h"

// A row of a spoiler group table: a row with a heading starts a new section, one
// without adds its class to the section; class 0 ends the table.
struct spoiler_group_row {
    byte tval;
    const char *heading;   // null: no new section
};
constexpr int SPOILER_KIND_GROUP_ROWS = 36;
constexpr int SPOILER_ARTIFACT_GROUP_ROWS = 18;
extern const spoiler_group_row spoiler_kind_groups[SPOILER_KIND_GROUP_ROWS];
extern const spoiler_group_row spoiler_artifact_groups[SPOILER_ARTIFACT_GROUP_ROWS];

// The file names, in the order of the menu.
constexpr int SPOILER_FILE_COUNT = 4;
extern const char *const spoiler_files[SPOILER_FILE_COUNT];

// The menu of the four files until ESC, the screen kept.
void run_spoiler_menu();

// Each writes one file of that name into the user folder and says how it went.
void write_kind_spoilers(const char *name);
void write_artifact_spoilers(const char *name);
void write_monster_table_spoilers(const char *name);
void write_monster_info_spoilers(const char *name);

// Through the text output: count copies of the character; count newlines; the text, a
// newline, the character as many times as the text has bytes, and a newline.
void write_spoiler_chars(int count, char ch);
void write_spoiler_newlines(int count);
void write_spoiler_heading(const char *text, char ch);

// The texts of a kind's line in obj-desc.spo: the name as fully known, the dice or the
// armour (or nothing), the weight in pounds, and the level and value of a plain object
// of the kind. Buffers of size bytes each.
constexpr std::size_t SPOILER_TEXT_SIZE = 160;
void describe_kind_for_spoiler(char *name, char *damage_or_armour, char *weight, int *level, std::int32_t *cost,
                               int kind);

// An object made of the artifact's kind with the artifact's values (and cursed for a
// lightly cursed artifact): false when its kind does not exist.
bool make_artifact_spoiler_object(object_instance *object, int artifact);
