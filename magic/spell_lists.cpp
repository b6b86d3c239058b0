// The spell lists of the two realms: what the class's record says of each spell, the
// failure and beam chances, the spell table, the book's menu and sub-window, and the
// spell chooser. The name and slot tables live in spell_name_tables.cpp and
// spell_book_tables.cpp; the info texts with each realm's effects.
#include "magic/spell_lists.h"

#include <algorithm>
#include <cctype>

#include "core/colors.h"
#include "core/format.h"
#include "core/japanese_text.h"
#include "core/key_reader.h"
#include "core/message_line.h"
#include "core/prompts.h"
#include "core/repeat_queue.h"
#include "core/screen_text.h"
#include "core/terminal.h"
#include "data/data_lookups.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "data/parse_object.h"
#include "magic/arcane_spells.h"
#include "magic/divine_spells.h"
#include "objects/object_kinds.h"
#include "objects/object_names.h"
#include "player/pending_work.h"
#include "player/player_state.h"
#include "player/stat_tables.h"
#include "records/option_table.h"
#include "world/interrupt.h"

namespace {

// Works out what the character may do with each spell of its class, and presents it as a table, a
// sub-window or a prompt that yields a spell number. A book's tval and sval lead through
// get_spell_in_book_slot to spell numbers, and class_spell turns such a number into the class's
// own level, mana and failure figures. Those figures cover one realm only, so a book must belong
// to get_class_realm() before its spells are drawn or chosen. Player state is read anew on each
// call, so the table, the chooser and the casting roll agree as long as that state stands still.
constexpr int FAILURE_FLOOR = 5;            // unless the class may cast without fail
constexpr int FAILURE_CAP = 95;
constexpr int FAILURE_PER_LEVEL = 3;        // taken off for each level above the spell's
constexpr int FAILURE_PER_MISSING_MANA = 5;
constexpr int UNSUITABLE_WEAPON_FAILURE = 25;
constexpr int HEAVY_STUN = 50;              // a stun above this is heavy
constexpr int HEAVY_STUN_FAILURE = 25;
constexpr int STUN_FAILURE = 15;

constexpr int LIST_ROW = 1;                 // where the table is drawn over the map
constexpr int LIST_COL = 20;
constexpr int WINDOW_TABLE_ROW = 2;         // and in the object recall sub-window
constexpr int NAME_SIZE = 80;
constexpr int LINE_SIZE = 160;
constexpr int INFO_SIZE = 40;

// The colours of a spell's line by what the character knows of it.
constexpr byte UNREADABLE_COLOR = ATTR_LIGHT_DARK;
constexpr byte FORGOTTEN_COLOR = ATTR_YELLOW;
constexpr byte UNTRIED_COLOR = ATTR_LIGHT_GREEN;
constexpr byte KNOWN_COLOR = ATTR_WHITE;
constexpr byte TOO_HARD_COLOR = ATTR_RED;
constexpr byte UNKNOWN_COLOR = ATTR_LIGHT_BLUE;

// Null while no class table is loaded or when the character's class index lies past its end;
// get_class_realm turns that into 0, which makes class_spell null as well.
const p_class_entry *class_record()
{
    if (!p_class_info || player->class_index >= p_class_header.record_count) return nullptr;
    return &p_class_info[player->class_index];
}

bool is_spell_index(int spell) { return spell >= 0 && spell < REALM_SPELL_COUNT; }

// The class's own entry for a spell of its realm, or null.
const class_spell_entry *class_spell(int spell)
{
    // The entry is found by spell number alone, with nothing to tell the realms apart: number 2 of
    // a book from the other realm would silently give the figures of this realm's spell 2.
    const p_class_entry *job = class_record();
    if (!job || get_class_realm() == 0 || !is_spell_index(spell)) return nullptr;
    return &job->spells[spell];
}

// The row of the stat tables for the casting statistic. The record read from a savefile
// may hold any row, so it is held inside the tables.
int casting_row(const p_class_entry &job)
{
    // A statistic outside the range falls back to intelligence, so that stat_index is not read out
    // of bounds; the clamp then does the same for the row.
    const int stat = (job.spell_stat >= 0 && job.spell_stat < STAT_COUNT) ? job.spell_stat : static_cast<int>(STAT_INT);
    return std::clamp(static_cast<int>(player->stat_index[stat]), 0, STAT_TABLE_ROWS - 1);
}

bool is_listed(int spell, const int *spells, int count)
{
    return std::find(spells, spells + count, spell) != spells + count;
}

// The tail of a spell's line and the line's colour.
byte describe_spell_state(int spell, const class_spell_entry &entry, char *tail, std::size_t size)
{
    // The order of the tests matters: a forgotten spell may still carry its learned bit, so
    // forgotten is tested first. The fixed texts start with a space because the tail is printed
    // straight after the percent sign of the failure column.
    const std::uint8_t bits = player->spell_state_bits[spell];
    if (bits & SPELL_FORGOTTEN) {
        format_bounded(tail, size, " 忘却");
        return FORGOTTEN_COLOR;
    }
    if ((bits & SPELL_LEARNED) && !(bits & SPELL_CAST_ONCE)) {
        format_bounded(tail, size, " 未経験");
        return UNTRIED_COLOR;
    }
    if (bits & SPELL_LEARNED) {
        get_spell_info_text(get_class_realm(), spell, tail, size);
        return KNOWN_COLOR;
    }
    format_bounded(tail, size, entry.level > player->level ? " 困難" : " 未知");
    return entry.level > player->level ? TOO_HARD_COLOR : UNKNOWN_COLOR;
}

}  // namespace

int get_class_realm()
{
    // A class whose book tval belongs to neither realm counts as having no spells, so a result
    // other than 0 is sure to have a realm index.
    const p_class_entry *job = class_record();
    if (!job) return 0;
    return get_realm_index(job->spell_book) >= 0 ? job->spell_book : 0;
}

int get_realm_index(int realm_tval)
{
    if (realm_tval == TVAL_MAGIC_BOOK) return 0;
    if (realm_tval == TVAL_PRAYER_BOOK) return 1;
    return -1;
}

const char *get_spell_noun(int realm_tval) { return realm_tval == TVAL_PRAYER_BOOK ? "祈り" : "呪文"; }

int compute_spell_failure(int spell)
{
    // The 100 for a missing entry lies above FAILURE_CAP, so a roll below 100 can't beat it, while
    // a real spell keeps at least 5 chances in 100.
    const class_spell_entry *entry = class_spell(spell);
    if (!entry) return 100;
    const p_class_entry &job = *class_record();
    const int row = casting_row(job);

    // Each level below the spell's adds 3 instead, as the difference turns negative. With failure
    // 30, spell level 5, character level 10 and an adjustment of 3, this gives 30 - 15 - 3 = 12; a
    // cost of 7 with 4 mana left then adds 15, making 27.
    int chance = entry->failure - FAILURE_PER_LEVEL * (player->level - entry->level) - spell_failure_adjust_table[row];
    if (entry->mana > player->mana) chance += FAILURE_PER_MISSING_MANA * (entry->mana - player->mana);
    int floor = spell_minimum_failure_table[row];
    if (!(job.flags & CF_ZERO_FAIL)) floor = std::max(floor, FAILURE_FLOOR);
    if (player->weapon_unsuitable) chance += UNSUITABLE_WEAPON_FAILURE;
    // The floor is applied after the weapon penalty but before the stun, so a very easy spell may
    // absorb the penalty (-40 + 25 is still raised to 5), whereas a stun always shows: 5 becomes
    // 20, or 30 when the stun is above 50.
    chance = std::max(chance, floor);

    const int stun = player->timed_effects[TIMED_STUN];
    if (stun > HEAVY_STUN) {
        chance += HEAVY_STUN_FAILURE;
    } else if (stun > 0) {
        chance += STUN_FAILURE;
    }
    return std::clamp(chance, 0, FAILURE_CAP);
}

bool can_use_spell(int spell, bool for_casting)
{
    const class_spell_entry *entry = class_spell(spell);
    if (!entry || player->level < entry->level) return false;
    const std::uint8_t bits = player->spell_state_bits[spell];
    if (bits & SPELL_FORGOTTEN) return false;
    const bool learned = (bits & SPELL_LEARNED) != 0;
    // Casting and learning exclude each other, so the same test serves both commands and a learnt
    // spell can't be studied twice.
    return for_casting ? learned : !learned;
}

int compute_bolt_beam_percent()
{
    const p_class_entry *job = class_record();
    // At level 25 this is 25 for a class with CF_BEAM and 12 for others, as the half is rounded
    // down.
    return (job && (job->flags & CF_BEAM)) ? player->level : player->level / 2;
}

int get_spell_in_book_slot(const object_instance *book, int slot)
{
    // The sval is checked because it indexes the slot table directly; a null book is accepted and
    // simply has no spells.
    if (!book || slot < 0 || slot >= SPELL_BOOK_SLOTS || book->sval >= SPELL_BOOK_COUNT) return -1;
    const int realm = get_realm_index(book->tval);
    if (realm < 0) return -1;
    return spell_book_slots[realm][book->sval][slot];
}

int list_book_spells(const object_instance *book, int *spells)
{
    int count = 0;
    for (int slot = 0; slot < SPELL_BOOK_SLOTS; slot++) {
        const int spell = get_spell_in_book_slot(book, slot);
        // Empty slots are closed up, so a position in the list is not a slot number: slots 3, -1,
        // 7 give the list 3, 7, and the letter b then means spell 7.
        if (spell >= 0) spells[count++] = spell;
    }
    return count;
}

const char *get_spell_name(int realm_tval, int spell)
{
    const int realm = get_realm_index(realm_tval);
    if (realm < 0 || !is_spell_index(spell)) return "";
    // Both realms share one table, the divine names following the arcane ones: divine spell 2 is
    // row 65 + 2 = 67.
    const spell_name_entry &entry = spell_name_table[realm * REALM_SPELL_COUNT + spell];
    const char *name = option_is_on(OPT_english_others) ? entry.english : entry.japanese;
    return name ? name : "";
}

void get_spell_info_text(int realm_tval, int spell, char *out, std::size_t size)
{
    if (size == 0) return;
    out[0] = '\0';
    if (!is_spell_index(spell)) return;
    if (realm_tval == TVAL_MAGIC_BOOK) describe_arcane_spell(spell, out, size);
    if (realm_tval == TVAL_PRAYER_BOOK) describe_divine_spell(spell, out, size);
}

void draw_spell_table(const int *spells, int count, int row, int col)
{
    const int realm = get_class_realm();
    draw_text_clear_rest("", row, col);
    // Names start 5 columns in, after two spaces, the letter, the bracket and a space; the 30
    // columns of the name then put the level at 35. The head texts must move with the widths in
    // the line format below.
    draw_text("名前", row, col + 5);
    draw_text("Lv   MP 失率 効果", row, col + 35);

    for (int i = 0; i < count; i++) {
        const int spell = spells[i];
        const class_spell_entry *entry = class_spell(spell);
        const char letter = static_cast<char>('a' + i);
        char line[LINE_SIZE];
        byte color = UNREADABLE_COLOR;
        if (!entry || entry->level == SPELL_NOT_AVAILABLE) {
            format_bounded(line, sizeof line, "  %c) %-30s", letter, "(判読不能)");
        } else {
            char tail[INFO_SIZE];
            color = describe_spell_state(spell, *entry, tail, sizeof tail);
            // The failure shown includes the penalties for missing mana, stun and weapon, so the
            // same spell may show another figure after a cast.
            format_bounded(line, sizeof line, "  %c) %-30s%2d %4d %3d%%%s", letter, get_spell_name(realm, spell),
                           entry->level, entry->mana, compute_spell_failure(spell), tail);
        }
        draw_colored_text_clear_rest(color, line, row + i + 1, col);
    }
    draw_text_clear_rest("", row + count + 1, col);
}

void show_book_in_window(int kind)
{
    erase_rows_from(0);
    const object_entry *entry = kind != 0 ? lookup_object_kind(kind) : nullptr;
    if (!entry) return;
    // The window knows only a kind, so a temporary object is made from it to give the naming and
    // listing functions the instance they expect.
    object_instance book;
    init_object_from_kind(&book, kind);
    char name[NAME_SIZE];
    format_object_name(name, sizeof name, &book, true, 3);
    draw_colored_text(ATTR_WHITE, name, 0, 0);
    if (entry->tval != get_class_realm()) return;
    int spells[SPELL_BOOK_SLOTS];
    const int count = list_book_spells(&book, spells);
    draw_spell_table(spells, count, WINDOW_TABLE_ROW, 0);
}

void show_book_spell_menu(const object_instance *book)
{
    // The table shows the class's own entries, so only a book of its realm has one.
    if (!book || get_class_realm() == 0 || book->tval != get_class_realm()) return;
    int spells[SPELL_BOOK_SLOTS];
    const int count = list_book_spells(book, spells);
    track_recall_kind(book->kind);
    // Pending work is done before the screen is saved, so that pop_screen brings back an
    // up-to-date picture.
    process_all_pending_flags();

    push_screen();
    draw_spell_table(spells, count, LIST_ROW, LIST_COL);
    draw_text_clear_rest("(読書) コマンド: ", 0, 0);
    const char key = read_key();
    pop_screen();
    // Escape leaves 0, meaning no command; the cast keeps a key code above 127 from turning
    // negative.
    player->next_command_key = key == KEY_ESCAPE ? 0 : static_cast<unsigned char>(key);
}

int choose_spell_from_book(const object_instance *book, const char *verb, bool for_casting)
{
    // The book must be of the character's realm, as choose_book ensures for the spell commands by
    // filtering on the tval.
    int spells[SPELL_BOOK_SLOTS];
    const int count = list_book_spells(book, spells);

    // A replayed answer must still be a spell of this book the character may use.
    int replayed;
    if (replay_repeat_value(&replayed)) {
        if (is_listed(replayed, spells, count) && can_use_spell(replayed, for_casting)) return replayed;
        // A stale answer, such as a spell already learnt when ^V repeats the study command, drops
        // the queued input and the player is asked instead.
        truncate_repeat_queue();
    }
    // This also catches an empty list, so count is at least 1 below and the letter range in the
    // prompt is valid.
    if (std::none_of(spells, spells + count, [&](int s) { return can_use_spell(s, for_casting); })) return -2;

    const char *noun = get_spell_noun(get_class_realm());
    char stem[32];
    // The stem goes before "ますか" in the questions, while the refusal message needs the dictionary
    // form in verb.
    conjugate_verb(verb, stem, sizeof stem, 1);
    char prompt[LINE_SIZE];
    format_bounded(prompt, sizeof prompt, "(%^s %c-%c, '*'で一覧, ESCで中断) どの%sを%^sますか? ", noun, 'a',
                   'a' + count - 1, noun, stem);

    bool shown = false;
    // The flag shown keeps push_screen and pop_screen paired, however often the table is toggled;
    // a table still open is popped after the loop.
    auto toggle_table = [&]() {
        if (shown) {
            pop_screen();
        } else {
            push_screen();
            draw_spell_table(spells, count, LIST_ROW, LIST_COL);
        }
        shown = !shown;
    };
    if (option_is_on(OPT_always_show_list)) toggle_table();

    int chosen = -1;
    char key;
    // Cancelling the prompt ends the loop with chosen still -1, which callers take as no action
    // and no time spent.
    while (chosen < 0 && prompt_for_key(prompt, &key)) {
        if (key == ' ' || key == '*' || key == '?') {
            toggle_table();
            continue;
        }
        const unsigned char typed = static_cast<unsigned char>(key);
        // A capital letter picks the same spell but asks first: both c and C give index 2. With 4
        // spells listed, e gives index 4 and is refused.
        const bool confirm = std::isupper(typed) != 0;
        const int i = std::tolower(typed) - 'a';
        if (!std::isalpha(typed) || i >= count) {
            signal_error_bell("無効なキーです！");
            continue;
        }
        const int spell = spells[i];
        if (!can_use_spell(spell, for_casting)) {
            signal_error_bell(nullptr);
            show_message_format("その%sを%sことはできません。", noun, verb);
            continue;
        }
        if (confirm) {
            // The entry can't be null here, since can_use_spell has just accepted the spell and
            // does so only when class_spell finds one.
            const class_spell_entry *entry = class_spell(spell);
            char question[LINE_SIZE];
            format_bounded(question, sizeof question, "%s(MP%d, 失敗率%d%%)を%sますか? ",
                           get_spell_name(get_class_realm(), spell), entry->mana, compute_spell_failure(spell), stem);
            if (!ask_yes_no(question)) continue;
        }
        chosen = spell;
    }
    if (shown) pop_screen();
    // Only a completed choice is recorded for ^V; a cancelled prompt adds nothing.
    if (chosen >= 0) record_repeat_value(chosen);
    return chosen;
}
