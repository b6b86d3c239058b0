// The message log: a ring of the last 2047 messages shown while a living character
// exists, whose texts share one 32 KB text ring that is overwritten 8 KB at a time.
// Each entry keeps its type (colour and sound) and how often it repeated in a row.
#pragma once

#include <cstdint>

#include "core/types.h"

constexpr int MESSAGE_SLOTS = 2048;             // slots wrap here, so 2047 entries at most
constexpr int MESSAGE_TEXT_RING_SIZE = 32768;   // bytes shared by every entry's text
constexpr int MESSAGE_TEXT_CHUNK = 8192;        // texts this long are never logged; the ring is reclaimed in such chunks
constexpr int MESSAGE_TYPE_COUNT = 30;          // types 0-29

// A message's type: 0 is a plain message; 1 to 29 are also the sound numbers
// played when the message is shown with show_message_of_type.
enum message_category {
    MESSAGE_PLAIN = 0,
    MESSAGE_HIT = 1,
    MESSAGE_MISS = 2,
    MESSAGE_FLEE = 3,
    MESSAGE_DROP = 4,
    MESSAGE_KILL = 5,
    MESSAGE_LEVEL = 6,
    MESSAGE_DEATH = 7,
    MESSAGE_STUDY = 8,
    MESSAGE_TELEPORT = 9,
    MESSAGE_SHOOT = 10,
    MESSAGE_QUAFF = 11,
    MESSAGE_ZAP = 12,
    MESSAGE_WALK = 13,
    MESSAGE_TPOTHER = 14,
    MESSAGE_HITWALL = 15,
    MESSAGE_EAT = 16,
    MESSAGE_STORE1 = 17,
    MESSAGE_STORE2 = 18,
    MESSAGE_STORE3 = 19,
    MESSAGE_STORE4 = 20,
    MESSAGE_DIG = 21,
    MESSAGE_OPENDOOR = 22,
    MESSAGE_SHUTDOOR = 23,
    MESSAGE_TPLEVEL = 24,
    MESSAGE_BELL = 25,              // what the error bell logs
    MESSAGE_NOTHING_TO_OPEN = 26,
    MESSAGE_LOCKPICK_FAIL = 27,
    MESSAGE_STAIRS = 28,
    MESSAGE_HITPOINT_WARN = 29,
};

struct message_log_record {
    std::uint16_t *text_offsets;    // MESSAGE_SLOTS: where each entry's text starts in text_ring
    std::uint16_t *types;           // MESSAGE_SLOTS: each entry's message_category
    std::uint16_t *repeat_counts;   // MESSAGE_SLOTS: times logged in a row, 1 at first
    char *text_ring;                // MESSAGE_TEXT_RING_SIZE bytes of NUL-terminated texts
    std::uint16_t next_slot;        // where the next entry goes
    std::uint16_t oldest_slot;      // the oldest entry; the log is empty when it equals next_slot
    std::uint16_t text_head;        // where the next text goes
    std::uint16_t text_tail;        // end of the free zone ahead of the head (32768 at first)
    byte type_colors[MESSAGE_TYPE_COUNT];   // colour of each type; 0 reads as white
};

// Makes the arrays and the zeroed text ring; every type colour white.
void allocate_message_log();
// Frees them; the log then reads as empty.
void release_message_log();

// Adds text to the log with its type. Null texts and texts of 8192 bytes or more are
// not logged; a text equal to the newest entry only raises its repeat count.
void log_message(const char *text, int type);

// Entries held (0 before the log exists).
int count_messages();
// Slot of the entry of that age (0 the newest); the age is not checked.
int find_message_slot(int age);
// Text of the entry of that age, as "%s <%dx>" when it repeated; "" for a bad age.
// A repeated text lives in a static buffer valid until the next call.
const char *fetch_message_text(int age);
// Type of the entry of that age; 0 for a bad age or before the log exists.
int fetch_message_type(int age);
// Colour of the type; white (1) when the table holds 0 or the type is out of range.
byte look_up_type_color(int type);
// Colour of the type of the entry of that age.
byte fetch_message_color(int age);
// 0, or 1 (nothing set) for a type outside 0-29.
int set_message_type_color(int type, byte color);
