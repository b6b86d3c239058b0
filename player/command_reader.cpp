// The command reader: turns keys into the next command of the character. Counts,
// literal and control keys and keymaps are applied here; equipment inscribed "^x"
// asks before command x. Owns command_keymap_buffer.
#include "player/command_reader.h"

#include <cstring>

#include "core/core_state.h"
#include "core/format.h"
#include "core/key_reader.h"
#include "core/keymaps.h"
#include "core/message_line.h"
#include "core/prompts.h"
#include "core/screen_text.h"
#include "core/string_routines.h"
#include "objects/inventory.h"
#include "player/command_menu.h"
#include "player/player_state.h"
#include "records/option_table.h"

char command_keymap_buffer[256];

namespace {

const char BAD_COUNT_TEXT[] = "不当な繰り返し回数!";
const char BAD_KEY_TEXT[] = "無効なキーです！";
const char COUNT_PROMPT[] = "回数: ";
const char COMMAND_PROMPT[] = "コマンド: ";
const char CONTROL_PROMPT[] = "CTRL: ";
const char CONFIRM_PROMPT[] = "本当ですか? ";
const char ALWAYS_REPEATED_COMMANDS[] = "TBDoc+";

void clear_prompt_line() { draw_text_clear_rest("", 0, 0); }

void show_count(int count)
{
    char text[32];
    format_bounded(text, sizeof text, "%s%d", COUNT_PROMPT, count);
    draw_text_clear_rest(text, 0, 0);
}

// Reads the count that '0' begins; returns the key that ended it.
char read_command_count(int *count)
{
    int n = 0;
    draw_text_clear_rest(COUNT_PROMPT, 0, 0);
    for (;;) {
        char key = read_key();
        if (key == 8 || key == 127) {
            n /= 10;
        } else if (key >= '0' && key <= '9') {
            if (n < 1000) {
                n = n * 10 + (key - '0');
            } else {
                signal_error_bell(BAD_COUNT_TEXT);
                n = COMMAND_COUNT_MAX;
            }
        } else {
            if (n == 0) {
                n = COMMAND_COUNT_DEFAULT;
                show_count(n);
            }
            *count = n;
            return key;
        }
        show_count(n);
    }
}

// The key ring carries the command when the keymaps give it no other meaning.
void take_key_literally()
{
    if (!pending_keymap_text) pending_keymap_text = "";
}

// Copies a keymap action into the keymap buffer, never splitting a pair at its end.
void start_keymap_action(const char *action)
{
    std::size_t limit = sizeof command_keymap_buffer - 1, n = 0;
    while (action[n]) {
        std::size_t step = (is_sjis_lead_byte(static_cast<unsigned char>(action[n])) && action[n + 1]) ? 2 : 1;
        if (n + step > limit) break;
        n += step;
    }
    std::memcpy(command_keymap_buffer, action, n);
    command_keymap_buffer[n] = '\0';
    pending_keymap_text = command_keymap_buffer;
}

// The key the player presses for a command: the first key whose keymap action is
// exactly that command, else the command itself.
int key_standing_for(int set, int command)
{
    for (int k = 1; k < 256; k++) {
        const char *action = find_keymap_action(set, static_cast<byte>(k));
        if (action && static_cast<unsigned char>(action[0]) == command && action[1] == '\0') return k;
    }
    return command;
}

// Every "^" of an equipment inscription followed by the command's key, or by '*',
// asks for confirmation; a no cancels the command.
void confirm_inscribed_command(int set)
{
    int key = key_standing_for(set, player->command_key);
    for (int slot = INVENTORY_FIRST_EQUIPMENT; slot < INVENTORY_SLOTS; slot++) {
        const char *inscription = fetch_slot_inscription(slot);
        if (!inscription) continue;
        // Searched character by character: the second byte of "タ" is '^' too.
        for (const char *p = find_char_sjis(inscription, '^'); p; p = find_char_sjis(p + 1, '^')) {
            unsigned char next = static_cast<unsigned char>(p[1]);
            if (next == '\0') break;
            if (next != key && next != '*') continue;
            if (!ask_yes_no(CONFIRM_PROMPT)) player->command_key = COMMAND_KEY_NOTHING;
        }
    }
}

}  // namespace

void read_command(bool in_store)
{
    player->command_key = 0;
    player->command_argument = 0;
    player->command_direction = 0;
    int set = option_is_on(OPT_rogue_like_commands) ? KEYMAP_ROGUELIKE : KEYMAP_STANDARD;

    char key = 0;
    for (;;) {
        if (player->next_command_key != 0) {
            settle_message_line();
            key = static_cast<char>(player->next_command_key & 0xFF);
            player->next_command_key = 0;
        } else {
            // The earlier messages stay on the line but need no confirmation.
            message_line_state.text_on_line = 0;
            key_command_mode = 1;
            key = read_key();
            if (option_is_on(OPT_use_command_menu) && !in_store && (key == 13 || key == 'X') &&
                !find_keymap_action(set, static_cast<byte>(key)))
                key = run_command_menu();
        }
        clear_prompt_line();

        if (key == '0') {
            int earlier = player->command_argument;
            player->command_argument = 0;
            int count = 0;
            key = read_command_count(&count);
            player->command_argument = static_cast<std::int16_t>(earlier ? earlier : count);
            if (key == ' ' || key == 10 || key == 13) {
                if (!prompt_for_key(COMMAND_PROMPT, &key)) {
                    player->command_argument = 0;
                    continue;
                }
            }
        }

        if (key == '\\') {
            prompt_for_key(COMMAND_PROMPT, &key);
            take_key_literally();
        }

        if (key == '^') {
            // A special key has no control code: its macro's keys must not become one
            // (Up, whose keys are "8", would give ^X).
            if (prompt_for_whole_key(CONTROL_PROMPT, &key)) {
                if (key == SPECIAL_KEY_START) {
                    signal_error_bell(BAD_KEY_TEXT);
                    key = 0;
                } else {
                    key = static_cast<char>(key & 0x1F);
                }
            }
        }

        const char *action = pending_keymap_text ? nullptr : find_keymap_action(set, static_cast<byte>(key));
        if (action) {
            start_keymap_action(action);
            continue;
        }
        if (key == 0) continue;
        break;
    }

    player->command_key = static_cast<unsigned char>(key);
    if (option_is_on(OPT_always_repeat) && player->command_argument <= 0 && key != 0 &&
        std::strchr(ALWAYS_REPEATED_COMMANDS, key))
        player->command_argument = COMMAND_COUNT_DEFAULT;

    if (in_store) {
        if (key == 'm' || key == 'p') player->command_key = 'g';
        else if (key == 's') player->command_key = 'd';
    }

    confirm_inscribed_command(set);
    clear_prompt_line();
}
