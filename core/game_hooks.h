// The hooks by which the core services ask the game above them: the few options the
// message line, the key reader and the prompts obey, and what a shown message, an error
// bell or a quantity prompt means to the character. The game fills game_hooks at
// start-up (declared in core/core_state.h, defined in core/game_hooks.cpp).
#pragma once

// The options the core services read, named as the game's options are.
enum core_option {
    CORE_OPT_quick_messages,   // any key answers "-続く-" and a key prompt
    CORE_OPT_ring_bell,        // the error bell sounds
    CORE_OPT_fresh_after,      // the screen is refreshed after each message
    CORE_OPT_auto_more,        // "-続く-" waits for no key
    CORE_OPT_hilite_player,    // the cursor stays on the map while a command is awaited
    CORE_OPT_allow_quantity,   // quantity prompts ask instead of taking 1
};

// Each slot: when the core calls it, what it may assume, and whether it may be null.
// While a slot is null the core behaves as if no game were running.
struct game_hooks_record {
    // Is the option on? Called whenever a core unit's behaviour depends on one; may be
    // called before any character exists. Optional: null reads every option as off.
    bool (*option_is_on)(core_option option);

    // A message is about to be drawn on the message line, with its message type; the
    // text is CP932 and fits the line's buffer. The game logs it and marks the message
    // sub-window. It must not write the message line. Optional.
    void (*message_shown)(const char *text, int type);

    // The error bell rang for reason (null when none was given), after the screen was
    // refreshed and before the bell sounds. The game logs the reason and serves the
    // message sub-window at once. It must not ring the bell. Optional.
    void (*error_bell_rung)(const char *reason);

    // A quantity prompt is about to ask: returns the count the player typed before the
    // command and forgets it, or 0 when there is none. Optional: null means no count.
    int (*take_command_count)();
};

// The option, through the hook; off while the hook is null.
bool core_option_is_on(core_option option);
