// The dispatchers of the character's pending work. Whatever changes the character only
// sets bits in the four pending-work words of the player record; these routines serve
// the bits later, one at a time in a fixed order, each bit cleared before its work, so
// work that sets a later bit of the same word is served in the same call. Owns the
// tables of that order and the message sub-window's content; the windows themselves are
// core's window_terminals.
#pragma once

#include <cstdint>

#include "core/terminal.h"
#include "records/window_flags.h"

// The work of one bit: the bit, the bits its work makes needless (cleared with it), and
// the routine. For sub-window bits the routine draws the content into the active
// terminal. The tables below hold the serving order; a test or a debugging aid may
// swap a routine.
struct pending_work_entry {
    std::uint32_t bit;
    std::uint32_t also_clears;
    void (*work)();
};

constexpr int PENDING_NOTICE_WORK_COUNT = 3;
constexpr int PENDING_UPDATE_WORK_COUNT = 5;         // served whenever they are set
constexpr int PENDING_LEVEL_UPDATE_WORK_COUNT = 7;   // wait for a character and a free screen
constexpr int PENDING_REDRAW_WORK_COUNT = 27;
constexpr int PENDING_WINDOW_WORK_COUNT = 9;

extern pending_work_entry pending_notice_work[PENDING_NOTICE_WORK_COUNT];
extern pending_work_entry pending_update_work[PENDING_UPDATE_WORK_COUNT];
extern pending_work_entry pending_level_update_work[PENDING_LEVEL_UPDATE_WORK_COUNT];
extern pending_work_entry pending_redraw_work[PENDING_REDRAW_WORK_COUNT];
extern pending_work_entry pending_window_work[PENDING_WINDOW_WORK_COUNT];

// Pack housekeeping: combine, re-sort, auto-inscribe.
void process_pending_notices();

// Recomputation. The light radius, bonuses, maximum hit points and mana, and spells are
// served at once; the view, the sound-flow maps, the monsters and the panel only while
// a character exists and no overlay holds the screen (screen_busy_count), else their
// bits stay set for a later call.
void process_pending_updates();

// Screen fields: only while a character exists and no overlay holds the screen; the
// bits stay set until then.
void process_pending_redraws();

// Sub-window contents: the bits no open window shows are dropped for good; each one
// left is drawn into every window that shows it.
void process_pending_window_updates();

// Updates, then redraws, then sub-windows, each only when its word is non-zero.
// Notices are left to the turn loop.
void process_all_pending_flags();

// The message sub-window: on a terminal of h rows, message j (0 the newest) on row
// h - 1 - j in its colour, each row cleared past its text.
void draw_message_window();
