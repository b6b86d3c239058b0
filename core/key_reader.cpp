// The key reader: every key of the game comes through read_key, which returns pending
// keymap text first, then queued keys with macros applied and unmatched special key
// sequences dropped. Also the error bell and sound requests.
#include "core/key_reader.h"

#include <cstring>

#include "core/core_state.h"
#include "core/message_log.h"

byte key_raw;
byte key_flush;
byte key_scan;
byte key_command_mode;
byte macro_mode;
byte inside_trigger;
const char *pending_keymap_text;
bool character_saved;

namespace {

terminal *main_key_terminal;   // where keys arrive; null: the active terminal

// The longest run of keys gathered while a macro pattern may still be completing.
constexpr std::size_t GATHER_LIMIT = 1024;

// The most bytes a special key sequence holds after its first: modifiers, 'x', two
// digits and the end byte, with room to spare.
constexpr std::size_t SPECIAL_KEY_LIMIT = 16;

// Polls wait 10, 20, ... 90 ms in turn between tries: 450 ms in all.
constexpr int POLL_WAIT_STEP = 10;
constexpr int POLL_WAIT_LIMIT = 100;

bool key_ring_is_empty()
{
    const terminal_key_ring &ring = active_terminal->key_ring;
    return ring.head == ring.tail;
}

// Puts keys[0..n) back in front of the ring so that keys[0] is read first. False when
// the ring overflowed (it then reads as empty).
bool unread_keys(const char *keys, std::size_t n)
{
    while (n > 0) {
        if (unread_key(keys[--n]) == 1) return false;
    }
    return true;
}

// One key from the ring with macros applied. A matched macro leaves its action, the
// marker 30 and the keys gathered beyond its pattern in the ring and returns 0.
char read_key_with_macros()
{
    char key = 0;
    fetch_queued_key(&key, true, true);

    if (key == MACRO_END_MARKER) {
        macro_mode = 0;
        return key;
    }
    if (macro_mode || inside_trigger) return key;
    if (!macro_table.starts_pattern[static_cast<unsigned char>(key)]) return key;

    // Gather while some longer pattern could still complete, giving each key a
    // little more time to arrive than the one before.
    char gathered[GATHER_LIMIT];
    std::size_t count = 0;
    gathered[count++] = key;
    gathered[count] = '\0';
    int wait = 0;
    while (count < GATHER_LIMIT - 1 && find_longer_macro(gathered) >= 0) {
        char next = 0;
        if (fetch_queued_key(&next, false, true) == 0) {
            gathered[count++] = next;
            gathered[count] = '\0';
            wait = 0;
            continue;
        }
        wait += POLL_WAIT_STEP;
        if (wait >= POLL_WAIT_LIMIT) break;
        send_terminal_action(action_sleep, wait);
    }

    int n = find_longest_complete_macro(gathered);
    if (n < 0) {
        if (!unread_keys(gathered, count)) return 0;
        fetch_queued_key(&key, false, true);
        return key;
    }

    std::size_t pattern_length = std::strlen(macro_table.patterns[n]);
    const char *action = macro_table.actions[n];
    const char end_marker = MACRO_END_MARKER;
    if (!unread_keys(gathered + pattern_length, count - pattern_length)) return 0;
    if (!unread_keys(&end_marker, 1)) return 0;
    if (!unread_keys(action, std::strlen(action))) return 0;
    // Only once the marker is in the ring: without it macro mode would never end.
    macro_mode = 1;
    return 0;
}

// Turns what read_key_with_macros gave into a key for the game, or 0 to read on.
char filter_key(char key)
{
    if (key == KEY_IGNORED_MARKER) return 0;
    if (key == '`') key = 27;
    if (inside_trigger && static_cast<signed char>(key) <= 32) {
        // The sequence's end (or anything that cannot belong to it).
        inside_trigger = 0;
        return 0;
    }
    if (key == MACRO_END_MARKER) return 0;
    if (key == SPECIAL_KEY_START) {
        inside_trigger = 1;
        return 0;
    }
    if (inside_trigger) return 0;
    return key;
}

// With key_raw: one queued key as it is. With key_scan too, polls for a while and
// gives 0 when nothing came.
char read_raw_key()
{
    char key = 0;
    if (!key_scan) {
        fetch_queued_key(&key, true, true);
        return key;
    }
    for (int wait = 0; fetch_queued_key(&key, false, true) == 1;) {
        wait += POLL_WAIT_STEP;
        if (wait >= POLL_WAIT_LIMIT) break;
        send_terminal_action(action_sleep, wait);
    }
    return key;
}

}  // namespace

void set_main_key_terminal(terminal *t) { main_key_terminal = t; }

char read_key()
{
    if (pending_keymap_text && *pending_keymap_text && !key_flush) {
        char key = *pending_keymap_text++;
        key_raw = key_flush = key_scan = key_command_mode = 0;
        return key;
    }
    pending_keymap_text = nullptr;
    if (key_flush) {
        macro_mode = 0;
        inside_trigger = 0;
        empty_key_ring();
    }

    int cursor_was_visible = 0;
    query_cursor_visibility(&cursor_was_visible);
    // The player's own highlight marks him while the map waits for a command.
    bool cursor_hidden_on_map =
        key_command_mode && !core_option_is_on(CORE_OPT_hilite_player) && screen_busy_count == 0;
    if (!key_scan && !cursor_hidden_on_map) set_cursor_visibility(1);

    terminal *previous = active_terminal;
    terminal *input = main_key_terminal ? main_key_terminal : previous;
    if (input != previous) select_terminal(input);

    char key = 0;
    bool seen_empty = false;
    while (!key) {
        if (key_scan && !key_raw) {
            // A poll, not a look at the ring: keys reach it only while events are handled.
            char next = 0;
            if (fetch_queued_key(&next, false, false) == 1) break;
        }
        if (!seen_empty && key_ring_is_empty()) {
            // The player has control again: show what the game drew before waiting.
            seen_empty = true;
            if (previous != input) select_terminal(previous);
            refresh_terminal();
            if (previous != input) select_terminal(input);
            character_saved = false;
        }
        if (key_raw) {
            key = read_raw_key();
            break;
        }
        key = filter_key(read_key_with_macros());
    }

    if (active_terminal != previous) select_terminal(previous);
    set_cursor_visibility(cursor_was_visible);
    key_raw = key_flush = key_scan = key_command_mode = 0;
    return key;
}

char read_whole_key()
{
    if ((pending_keymap_text && *pending_keymap_text && !key_flush) || macro_mode) return read_key();
    if (key_flush) {
        pending_keymap_text = nullptr;
        inside_trigger = 0;
        empty_key_ring();
        key_flush = 0;
    }
    terminal *previous = active_terminal;
    terminal *input = main_key_terminal ? main_key_terminal : previous;
    if (input != previous) select_terminal(input);
    if (key_ring_is_empty()) {
        // As read_key does: the player sees the prompt before the wait.
        if (previous != input) select_terminal(previous);
        refresh_terminal();
        if (previous != input) select_terminal(input);
        character_saved = false;
    }
    char next = 0;
    fetch_queued_key(&next, true, false);
    if (next != SPECIAL_KEY_START) {
        if (active_terminal != previous) select_terminal(previous);
        return read_key();
    }
    // The front ends queue a special key's bytes all at once: what is not there now is
    // no part of it.
    fetch_queued_key(&next, false, true);
    for (std::size_t n = 0; n < SPECIAL_KEY_LIMIT; n++) {
        if (fetch_queued_key(&next, false, true) != 0 || next == SPECIAL_KEY_END) break;
    }
    if (active_terminal != previous) select_terminal(previous);
    key_raw = key_flush = key_scan = key_command_mode = 0;
    return SPECIAL_KEY_START;
}

void discard_pending_keys() { key_flush = 1; }

void signal_error_bell(const char *reason)
{
    refresh_terminal();
    if (game_hooks.error_bell_rung) game_hooks.error_bell_rung(reason);
    if (core_option_is_on(CORE_OPT_ring_bell)) send_terminal_action(action_bell, 0);
    discard_pending_keys();
}

void play_sound(int sound)
{
    // The front end plays nothing while sound is off, so every request goes to it.
    send_terminal_action(action_play_sound, sound);
}
