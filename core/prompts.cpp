// The prompts of row 0: text, quantity, yes/no, menu letter and single key, and the
// "press any key" line. Bad keys ring the error bell and are otherwise ignored.
#include "core/prompts.h"

#include <cstdlib>
#include <cstring>

#include "core/core_state.h"
#include "core/format.h"
#include "core/key_reader.h"
#include "core/line_editor.h"
#include "core/message_line.h"
#include "core/repeat_queue.h"
#include "core/screen_text.h"
#include "core/string_routines.h"

namespace {

const char INVALID_KEY_TEXT[] = "無効なキーです！";
// Six characters and the terminator.
const int QUANTITY_FIELD_SIZE = 7;
const int YES_NO_PROMPT_LIMIT = 70;   // bytes of the question shown before "[y/n]"

void clear_prompt_line() { draw_text_clear_rest("", 0, 0); }

// Row 0 is blanked first so that no tail of a longer earlier text stays behind the prompt; a null
// prompt leaves the row empty.
void show_prompt(const char *prompt)
{
    clear_prompt_line();
    draw_text(prompt ? prompt : "", 0, 0);
}

}  // namespace

// The message line is settled before the prompt is drawn, because both use row 0 and unconfirmed
// messages would otherwise be overwritten. What buffer holds on entry is the default answer, so
// callers must fill it beforehand.
bool prompt_for_text(const char *prompt, char *buffer, int size)
{
    settle_message_line();
    show_prompt(prompt);
    bool accepted = edit_line(buffer, size);
    clear_prompt_line();
    return accepted;
}

// Takes the amount from the command count, else from the repeat queue, else from the player. With
// max 1 or "allow_quantity" off nothing is asked and the amount is 1 unless a count was given. ESC
// returns 0 at once and records nothing.
int prompt_for_quantity(const char *prompt, int max)
{
    int amount = 1;
    // Only answers that a replay would read again are recorded, so that ^V hands
    // every later prompt of the command its own answer.
    bool replayable = max != 1 && core_option_is_on(CORE_OPT_allow_quantity);
    bool record = replayable;
    int typed_count = game_hooks.take_command_count ? game_hooks.take_command_count() : 0;
    if (typed_count != 0) {
        amount = typed_count;
    } else if (replayable) {
        int replayed = 0;
        if (replay_repeat_value(&replayed)) {
            amount = replayed;
            record = false;   // still in the queue for the next replay
        } else {
            char text[QUANTITY_FIELD_SIZE] = "1";
            const char *question = prompt;
            if (!question) question = format_to_scratch("いくつですか (0-%d): ", max);
            char question_copy[160];
            copy_string_bounded(question_copy, question, sizeof question_copy);
            if (!prompt_for_text(question_copy, text, QUANTITY_FIELD_SIZE)) return 0;
            unsigned char first = static_cast<unsigned char>(text[0]);
            // Any answer starting with an ASCII letter means everything: "a" with max 40 gives 40.
            // Otherwise atoi reads the leading digits, so "12x" gives 12 and an empty answer 0.
            if ((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z')) {
                amount = max;
            } else {
                amount = std::atoi(text);
            }
        }
    }
    // The lower bound comes last, so even a negative max yields 0. Recording follows the clamp: a
    // count of 99 with max 5 is stored as 5.
    if (amount > max) amount = max;
    if (amount < 0) amount = 0;
    if (record && amount != 0) record_repeat_value(amount);
    return amount;
}

namespace {

// The question cut to at most YES_NO_PROMPT_LIMIT bytes without splitting a pair,
// followed by the choices.
void show_yes_no_prompt(const char *prompt, const char *choices)
{
    char text[YES_NO_PROMPT_LIMIT + 32];
    int n = 0;
    for (const char *p = prompt ? prompt : ""; *p;) {
        // A lead byte just before the terminator counts as a single byte, so the copy cannot step
        // past the end. With 69 bytes copied, a following pair would make 71 and is left out
        // whole.
        int step = (is_sjis_lead_byte(static_cast<unsigned char>(*p)) && p[1]) ? 2 : 1;
        if (n + step > YES_NO_PROMPT_LIMIT) break;
        for (int i = 0; i < step; i++) text[n++] = *p++;
    }
    text[n] = '\0';
    append_string_bounded(text, choices, sizeof text);
    settle_message_line();
    show_prompt(text);
}

// Folds ASCII capitals only; other byte values must match exactly.
bool is_same_letter(char a, char b)
{
    unsigned char x = static_cast<unsigned char>(a), y = static_cast<unsigned char>(b);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    return x == y;
}

// Reads keys until one ends the question (any key with "quick_messages").
char read_yes_no_key(bool has_other, char other)
{
    for (;;) {
        char key = read_key();
        // The key is returned unchecked here, so callers must treat whatever they do not recognise
        // as a no.
        if (core_option_is_on(CORE_OPT_quick_messages)) return key;
        if (key == 'y' || key == 'Y' || key == 'n' || key == 'N' || key == KEY_ESCAPE) return key;
        if (has_other && is_same_letter(key, other)) return key;
        signal_error_bell(INVALID_KEY_TEXT);
    }
}

}  // namespace

bool ask_yes_no(const char *prompt)
{
    show_yes_no_prompt(prompt, "[y/n] ");
    char key = read_yes_no_key(false, 0);
    clear_prompt_line();
    return key == 'y' || key == 'Y';
}

// Yes is tested before the other letter, so passing 'y' as other could never return 2. N, ESC and
// unrecognised keys give 0.
int ask_yes_no_other(const char *prompt, char other)
{
    char choices[16];
    format_bounded(choices, sizeof choices, "[y/n/%c] ", other);
    show_yes_no_prompt(prompt, choices);
    char key = read_yes_no_key(true, other);
    clear_prompt_line();
    if (key == 'y' || key == 'Y') return 1;
    if (is_same_letter(key, other)) return 2;
    return 0;
}

// Does not settle the message line, so a caller wanting earlier messages confirmed must do that
// first. With a count of 0 only ESC ends the loop, returning -1.
int choose_menu_letter(int count, const char *prompt)
{
    show_prompt(prompt);
    int choice = -1;
    for (;;) {
        char key = read_key();
        if (key == KEY_ESCAPE) break;
        int index = -1;
        // Small letters give 0 to 25 and capitals 26 to 51: 'C' is 2 + 26 = 28, accepted only when
        // count is at least 29.
        if (key >= 'a' && key <= 'z') index = key - 'a';
        else if (key >= 'A' && key <= 'Z') index = key - 'A' + 26;
        if (index >= 0 && index < count) {
            choice = index;
            break;
        }
        signal_error_bell(INVALID_KEY_TEXT);
    }
    clear_prompt_line();
    return choice;
}

namespace {

// The reader is the only difference between the two public key prompts. The key is stored even
// when it is ESC and the result is false; key may be null.
bool prompt_for_key_with(const char *prompt, char *key, char (*reader)())
{
    settle_message_line();
    show_prompt(prompt);
    char k = reader();
    if (key) *key = k;
    clear_prompt_line();
    return k != KEY_ESCAPE;
}

}  // namespace

bool prompt_for_key(const char *prompt, char *key) { return prompt_for_key_with(prompt, key, read_key); }

bool prompt_for_whole_key(const char *prompt, char *key) { return prompt_for_key_with(prompt, key, read_whole_key); }

// The key that ends the wait is discarded, and the row is left blank.
void wait_for_key_on_row(int row)
{
    draw_text_clear_rest("", row, 0);
    draw_text("[ 何かキーを押して下さい ]", row, 26);
    read_key();
    draw_text_clear_rest("", row, 0);
}
