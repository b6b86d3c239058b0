// The savefile reader: restores a game from the savefile. It reads the whole file into
// memory, decodes it block by block and checks every count, index and grid against the
// tables and the level before anything is stored, converts files of older versions,
// repairs objects from the current tables and decides what becomes of a dead character.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/types.h"
#include "monsters/monster_record.h"
#include "objects/object_record.h"

// The largest savefile read; anything longer is not one of ours.
constexpr std::size_t SAVEFILE_SIZE_LIMIT = 16u << 20;

// True when the game can go on: a character was loaded (character_loaded set, and
// level_exists when the savefile held a level), or a new character is due (no savefile
// yet, or a dead character's). False after a failure whose message has been shown.
bool restore_saved_game();

// Reads the file at savefile_path and decodes it: 0, or a failure code (a note shown).
int load_savefile();

// Decodes a whole savefile held in memory (its first four bytes the version, which must
// already be in loaded_savefile_version): 0, or the failure code of the first block
// that failed, whose note has been shown.
int read_save_contents(const byte *data, std::size_t size);

// Whether the savefile being read is older than major.minor.patch.
bool is_savefile_before(int major, int minor, int patch);

// Prints the text on the next row of loading notes (rows 2..23, then 2 again).
void show_load_note(const char *text);
// The same formatted, shown only with the Fiddle start flag (the notes of each block).
void show_fiddle_note(const char *text);

// --- the codec (records/savefile_reader.cpp) ---
// Past the end of the file every read gives 0 and marks the file as cut short.
byte decode_save_byte();
byte read_save_u8();
std::uint16_t read_save_u16();
std::int16_t read_save_s16();
std::uint32_t read_save_u32();
std::int32_t read_save_s32();
// Reads up to and past the terminator, keeps what fits in size bytes (cut between
// characters, always terminated) and turns EUC-JP text into Shift-JIS.
void read_save_string(char *buffer, int size);
void skip_save_bytes(int count);
// The file ended before a read did.
bool save_read_ran_out();

// --- the blocks (records/savefile_reader_player.cpp, _world.cpp, _objects.cpp, _level.cpp) ---
// Each is true when its block was read whole and sound; false after its note.
bool read_save_random_state();
bool read_save_options();
bool read_save_messages();
bool read_save_lore();
bool read_save_kind_memory();
bool read_save_quests();
bool read_save_artifacts();
bool read_save_player();
bool read_save_hit_points();
bool read_save_spells();
bool read_save_random_artifacts();
bool read_save_notes();
// An object record with its repairs: false for a kind, artifact or ego item outside
// the tables (an object without kind is the caller's to refuse).
bool read_save_object(object_instance *object);
// The record as written, without repairs.
void read_save_object_record(object_instance *object);
bool read_save_inventory();
bool read_save_stores();
void read_save_monster(monster_instance *monster);
bool read_save_dungeon();
