// The savefile writer: the byte codec that XOR-chains every byte after the version and
// keeps the two sums, the blocks of the file in their order, and the save itself, which
// writes a whole new file beside the old one and only then puts it in its place. The
// constants of the file's layout, which the reader shares, are here too.
#pragma once

#include <cstdint>

#include "core/types.h"
#include "monsters/monster_record.h"
#include "objects/object_record.h"

// The version this game writes, stored plain at the start of every savefile.
constexpr byte SAVEFILE_VERSION[4] = {0, 4, 1, 0};

// The bytes the reader keeps of each string (the terminator included).
constexpr int SAVE_MESSAGE_SIZE = 128;
constexpr int SAVE_NAME_SIZE = 32;
constexpr int SAVE_DEATH_CAUSE_SIZE = 80;
constexpr int SAVE_HISTORY_SIZE = 250;
constexpr int SAVE_TEXT_SIZE = 80;           // vault name, autoinscriptions, the ghost's name
constexpr int SAVE_NOTE_LINE_SIZE = 100;
constexpr int SAVE_INSCRIPTION_SIZE = 128;
constexpr int SAVE_ARTIFACT_NAME_SIZE = 30;

// "compress_savefile" keeps this many of the newest messages.
constexpr int SAVE_COMPRESSED_MESSAGES = 40;
constexpr int SAVE_HP_TABLE_SIZE = 50;
constexpr int SAVE_SPELL_COUNT = 65;
constexpr int SAVE_INVENTORY_SLOTS = 36;
constexpr std::uint16_t SAVE_INVENTORY_END = 0xFFFF;
constexpr std::uint32_t SAVE_PLAYER_CONSTANT = 62;
// The end of the notes; a line equal to it is never written as a note.
constexpr char SAVE_NOTES_END[] = "@@@@@@@ No more notes @@@@@@@";
// Grid info bits kept: remembered, glowing, vault, room, greater vault, feeling square.
constexpr std::uint16_t SAVE_GRID_INFO_MASK = 0x3f;
// Monster state bits kept: those shown by detection, active, town wanderer, on guard,
// quest room, the speed variations, a sure next spell, alerts, a noise heard and a melee
// hit; the per-turn view and detection bits are dropped.
constexpr std::uint32_t SAVE_MONSTER_STATE_MASK = 0x7f92c;
constexpr int SAVE_RUN_LIMIT = 255;

// Called before each step of a save that touches the disk (a deletion, the creation,
// each write of the new file, its closing, each rename); a false answer makes that step
// fail as a full disk or a missing permission would. Null (always) in the game: a test
// seam for the failures and the interrupted saves.
extern bool (*save_step_hook)();

// The whole save: a new file "<savefile>.new", which takes the savefile's place only once
// it is whole (the old file lives on as "<savefile>.old" until then). True on success,
// which sets character_loaded; on failure the savefile is as it was.
bool save_character();
// One complete file at path, which must not exist yet. True on success, which sets
// character_saved; on failure nothing is left at path.
bool write_savefile(const char *path);
// Encodes every block into the writer's buffer; true unless a block could not be made.
bool write_save_contents();
// The encoded bytes of the last write_save_contents and their count.
const byte *get_save_contents(std::size_t *size);

// --- the codec (records/savefile_writer.cpp) ---
void encode_save_byte(byte value);
void write_save_u8(byte value);
void write_save_u16(std::uint16_t value);
void write_save_s16(std::int16_t value);
void write_save_u32(std::uint32_t value);
void write_save_s32(std::int32_t value);
// The text's bytes and a terminator; a null text is written as "".
void write_save_string(const char *text);
void write_save_zeros(int count);

// --- the blocks (records/savefile_writer_player.cpp, _world.cpp, _objects.cpp, _level.cpp) ---
void write_save_random_state();
void write_save_options();
void write_save_messages();
void write_save_lore(int race);
void write_save_kind_memory(int kind);
void write_save_quests();
void write_save_artifacts();
void write_save_player();
void write_save_hit_points_and_spells();
void write_save_random_artifacts();
void write_save_notes();
void write_save_object(const object_instance *object);
void write_save_inventory();
void write_save_store(int store);
void write_save_monster(const monster_instance *monster);
void write_save_dungeon();
