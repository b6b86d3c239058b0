// The global state of the core services, declared in one place. Each variable is
// defined in the unit that owns it (named in its section); every other unit reads
// it through this header. The types live in the owning units' headers.
#pragma once

#include "core/exits.h"
#include "core/interned_strings.h"
#include "core/terminal.h"

// --- exits and memory (core/exits.cpp) ---
extern service_hooks_record service_hooks;   // all null at start; set by the front end first

// --- the hooks up to the game (core/game_hooks.cpp) ---
#include "core/game_hooks.h"
extern game_hooks_record game_hooks;   // all null at start; set by the game's start-up

// --- formatter (core/format.cpp) ---
// (the scratch buffer is private to the formatter)

// --- interned strings (core/interned_strings.cpp) ---
extern interned_string_table_record interned_string_table;

// --- virtual terminal (core/terminal.cpp) ---
extern terminal *active_terminal;   // every terminal operation acts on it
// The terminals of the windows: entry 0 the main terminal, the others the sub-windows,
// null for a window that does not exist. The front end fills it.
extern terminal *window_terminals[WINDOW_TERMINAL_COUNT];

// --- random numbers (core/random.cpp) ---
#include "core/random.h"
extern random_state_record random_state;   // quick mode on and words unset at program start
extern std::uint32_t private_seed;         // the front end's own draws (pick_random_below_private)
extern byte private_seed_set;              // 1 once private_seed has been taken from the clock

// --- keys, macros and keymaps (core/key_*.cpp, core/macros.cpp, core/keymaps.cpp) ---
#include "core/key_text.h"
#include "core/keymaps.h"
#include "core/macros.h"
#include "core/repeat_queue.h"
extern macro_table_record macro_table;                   // arrays null until allocate_macro_table
extern macro_trigger_table_record macro_trigger_table;   // empty until a preference file defines triggers
extern keymap_table_record keymap_table;                 // every entry null: keys stand for themselves
extern repeat_queue_record repeat_queue;                 // the last command and its answers, for ^V
// The key reader's one-shot flags: each lasts for one read_key, which clears it.
extern byte key_raw;            // return one queued key unchanged: no macros, no markers
extern byte key_flush;          // drop pending keymap text and queued keys first (discard_pending_keys)
extern byte key_scan;           // return 0 at once when no key is queued
extern byte key_command_mode;   // the game waits for a command; the front end's Save and Exit need it
// The key reader's lasting state.
extern byte macro_mode;                     // keys come from a macro's action, up to the marker 30
extern byte inside_trigger;                 // an unmatched special key sequence is being dropped
extern const char *pending_keymap_text;     // rest of a keymap action (the command reader's buffer), read first
// Set by the savefile writer after a save; read_key clears it when the player has control
// again (the key ring found empty), so the front end can tell whether the last save stands.
extern bool character_saved;

// --- message log and message line (core/message_*.cpp) ---
#include "core/message_line.h"
#include "core/message_log.h"
extern message_log_record message_log;                 // arrays null until allocate_message_log; colours live here too
extern message_line_state_record message_line_state;   // column 0 and no text at start

// --- screen text and prompts (core/screen_*.cpp, core/prompts.cpp) ---
#include "core/text_wrap.h"
extern int screen_push_depth;    // nesting of push_screen; only the outermost saves and restores
extern int screen_busy_count;    // above 0 while an overlay covers the screen: map and panel redraws wait
extern text_wrap_settings_record text_wrap_settings;    // the wrapped-output target; the screen at start

// --- the shared sort (core/sort.cpp) ---
#include "core/sort.h"
extern sort_callbacks_record sort_callbacks;   // set by each caller just before sort_with_callbacks

// --- small shared utilities (core/colors.cpp, core/text_buffer.cpp, ...) ---
#include "core/angle_table.h"
#include "core/colors.h"
#include "core/gamma.h"
extern color_table_entry color_table[COLOR_TABLE_SIZE];   // (colors.cpp) the built-in colours at start; "V:" lines change them
extern std::int16_t gamma_log_ramp[GAMMA_RAMP_SIZE];      // (gamma.cpp) 256·ln(i/256), entry 0 is 0; filled before main
extern byte gamma_ramp[GAMMA_RAMP_SIZE];                  // (gamma.cpp) the curve of the last fill_gamma_ramp; zero until then
extern byte angle_table[ANGLE_TABLE_SIZE][ANGLE_TABLE_SIZE];   // (angle_table.cpp) directions from the centre; filled before main
