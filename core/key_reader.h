// The key reader: every key the game reads passes through read_key, which applies
// macros, drops unmatched special key sequences and honours the one-shot flags.
// Also the error bell and sound requests. Owns the key reader flags, the pending
// keymap text and character_saved (declared in core/core_state.h).
#pragma once

constexpr char KEY_ESCAPE = 27;              // the escape key: leaves a prompt or a menu

// Markers inside the key stream.
constexpr char KEY_IGNORED_MARKER = 29;      // read_key skips it
constexpr char MACRO_END_MARKER = 30;        // ends macro mode
constexpr char SPECIAL_KEY_START = 31;       // begins a special key sequence ...
constexpr char SPECIAL_KEY_END = 13;         // ... which ends with this byte

constexpr int BELL_MESSAGE_TYPE = 25;        // the message type the error bell logs

// The next key for the game. Never 0, except when key_scan (or a raw scan) finds no
// key queued. Reads from the main terminal's key ring; the active terminal is kept.
char read_key();

// The next key taken as one key: a special key sequence waiting in the key ring is
// read whole, with no macro applied, and gives SPECIAL_KEY_START; anything else is
// read as read_key reads it. For prompts that turn the key into another one, where a
// special key's macro would be taken for keys the player never pressed.
char read_whole_key();

// The next read_key drops pending keymap text and every queued key first.
void discard_pending_keys();

// Refreshes the screen, hands the reason to the game (game_hooks.error_bell_rung, which
// logs it while a character exists), rings the bell when "ring_bell" is on, and
// discards pending keys.
void signal_error_bell(const char *reason);

// Asks the front end to play a sound event (it plays nothing while sound is off).
void play_sound(int sound);

// The terminal keys arrive at; set by the front end (null: the active terminal at the
// time read_key is called).
struct terminal;
void set_main_key_terminal(terminal *t);
