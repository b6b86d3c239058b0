// The monster recall: the copy of the memory it tells from, the knowledge tests, the
// paragraphs of the race's history with the character's line, its description, kind,
// depth and speed, experience, armour and life and the quest line; the heading with the
// race's glyphs, and the recall on the screen and in the sub-window.
#include "monsters/monster_recall.h"

#include <algorithm>
#include <cstring>

#include "core/core_state.h"
#include "core/format.h"
#include "core/message_line.h"
#include "core/screen_text.h"
#include "core/string_routines.h"
#include "core/terminal.h"
#include "core/text_wrap.h"
#include "data/data_lookups.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "monsters/monster_names.h"
#include "monsters/monster_recall_sections.h"
#include "monsters/monster_recall_tables.h"
#include "monsters/monsters_state.h"
#include "monsters/player_ghosts.h"
#include "player/player_state.h"
#include "records/option_table.h"
#include "world/world_state.h"

namespace {

// Longest description in bytes, without the terminator; write_monster_description sizes its buffer
// one byte larger for that.
constexpr std::size_t DESCRIPTION_LIMIT = 2047;

// The RF1 bits every recall knows, and those a kill teaches.
constexpr std::uint32_t ALWAYS_KNOWN_RF1 =
    RF1_UNIQUE | RF1_QUESTOR | RF1_MALE | RF1_FEMALE | RF1_FRIEND | RF1_FRIENDS | RF1_ESCORT | RF1_ESCORTS;
// FORCE_DEPTH changes how the depth is worded, and FORCE_MAXHP makes the life a fixed number
// instead of dice.
constexpr std::uint32_t KILL_KNOWN_RF1 = RF1_FORCE_DEPTH | RF1_FORCE_MAXHP;
// The kind bits a single kill in any life teaches. RF3_ANIMAL among them also helps to choose the
// lash wording in write_monster_spells.
constexpr std::uint32_t KIND_RF3 =
    RF3_ORC | RF3_TROLL | RF3_GIANT | RF3_DRAGON | RF3_DEMON | RF3_UNDEAD | RF3_EVIL | RF3_ANIMAL;

void write_text(const char *text) { write_wrapped_text(text); }
void write_colored(byte attr, const char *text) { write_wrapped_colored_text(attr, text); }

// The result indexes monster_pronoun_table and monster_possessive_table, so it must stay within
// 0..2. Female wins if a race carries both bits, and 0 stands for neither.
int gender_of(const monster_entry &r)
{
    if (r.flags[0] & RF1_FEMALE) return 2;
    if (r.flags[0] & RF1_MALE) return 1;
    return 0;
}

bool is_unique(const monster_entry &r) { return (r.flags[0] & RF1_UNIQUE) != 0; }

// Gathers what the paragraphs read: the race entry, a private copy of the memory and the values
// derived from both. The entry is dereferenced without a test, so the caller must have checked the
// race first, as write_monster_recall does.
recall_context make_recall_context(int race, bool brief)
{
    recall_context c{};
    c.race = race;
    c.entry = lookup_monster_race(race);
    const monster_entry &r = *c.entry;
    copy_monster_knowledge(race, &c.lore);
    // The fill acts on the copy alone and has to come before the tests below, which read the
    // counters it may have raised.
    if (brief) fill_full_monster_knowledge(race, &c.lore);
    // Full knowledge already holds every flag word, so these add only to a partial copy.
    c.lore.learned[0] |= r.flags[0] & ALWAYS_KNOWN_RF1;
    // Kills by earlier characters count here too, so a new character starts with the kind of a
    // race the ancestors have killed.
    if (c.lore.kills_all_lives) {
        c.lore.learned[2] |= r.flags[2] & KIND_RF3;
        c.lore.learned[0] |= r.flags[0] & KILL_KNOWN_RF1;
    }
    // Full knowledge has no mark of its own in the memory; it is recognised by a counter standing
    // at its top value, either the sightings or the 255 casts. It must therefore be worked out
    // after the fill.
    c.fully_known = c.lore.sightings == MONSTER_MEMORY_COUNT_LIMIT || c.lore.casts_seen == 255;
    c.gender = gender_of(r);
    return c;
}

// Uniques are told by whether revenge has been taken, other races by numbers killed. Where there
// are ancestors' deaths to report, the first fragment is an unfinished sentence, and exactly one
// of the following branches completes it.
void write_monster_kills(const recall_context &c)
{
    const monster_entry &r = *c.entry;
    const monster_memory &l = c.lore;
    char line[256];
    // Cleared only for a living unique that has killed nobody: nothing is said then, and the
    // closing newline is left out as well, so no blank line appears.
    bool wrote = true;
    if (is_unique(r)) {
        // For a unique, max_alive at 0 is read as already slain.
        const bool alive = r.max_alive > 0;
        if (l.deaths_caused > 0) {
            format_bounded(line, sizeof line, "%sはあなたの先祖を %d 人葬っている", monster_pronoun_table[c.gender],
                           l.deaths_caused);
            write_text(line);
            write_text(alive ? "のに、まだ仇討ちを果たしていない。" : "が、すでに仇討ちは果たしている！");
        } else if (!alive) {
            write_text("あなたはこの仇敵をすでに葬り去っている。");
        } else {
            wrote = false;
        }
    } else if (l.deaths_caused > 0) {
        format_bounded(line, sizeof line, "このモンスターはあなたの先祖を %d 人葬っている", l.deaths_caused);
        write_text(line);
        // Kills of this life take precedence over those of all lives, so the ancestors are
        // credited only when this character has killed none.
        if (l.kills_this_life > 0) {
            format_bounded(line, sizeof line, "が、あなたはこのモンスターを少なくとも %d 体は倒している。",
                           l.kills_this_life);
            write_text(line);
        } else if (l.kills_all_lives > 0) {
            format_bounded(line, sizeof line, "が、%sはこのモンスターを少なくとも %d 体は倒している。", "あなたの先祖",
                           l.kills_all_lives);
            write_text(line);
        } else {
            format_bounded(line, sizeof line, "が、まだ%sを倒したことはない。", monster_pronoun_table[c.gender]);
            write_colored(RECALL_NEVER_KILLED_ATTR, line);
        }
    } else if (l.kills_this_life > 0) {
        format_bounded(line, sizeof line, "あなたはこのモンスターを少なくとも %d 体は殺している。", l.kills_this_life);
        write_text(line);
    } else if (l.kills_all_lives > 0) {
        format_bounded(line, sizeof line, "あなたの先祖はこのモンスターを少なくとも %d 体は殺している。",
                       l.kills_all_lives);
        write_text(line);
    } else {
        write_text("このモンスターを倒したことはない。");
    }
    if (wrote) write_text("\n");
}

void write_monster_description(const recall_context &c)
{
    // Starts empty so that a missing text block still gives a valid string; the newline below is
    // written either way.
    char text[DESCRIPTION_LIMIT + 1] = "";
    if (monster_texts) {
        // The entry holds an offset into one shared block of texts, not a pointer of its own.
        const char *source = monster_texts + c.entry->text;
        std::size_t length = std::strlen(source);
        // The text is Shift-JIS, where a character may take two bytes; a plain cut at the limit
        // could leave half a character at the end.
        if (length > DESCRIPTION_LIMIT) length = sjis_cut_length(source, DESCRIPTION_LIMIT);
        std::memcpy(text, source, length);
        text[length] = '\0';
    }
    write_text(text);
    write_text("\n");
}

// The adverb in front of "素早く", tested from the fastest band down. The caller asks only for speeds
// above 110: 132 gives "非常に", 120 to 124 give no adverb at all, and 111 to 119 fall through to
// "幾分".
const char *speed_words(int speed)
{
    if (speed >= 140) return "信じ難いほど";
    if (speed >= 135) return "極度に";
    if (speed >= 130) return "非常に";
    if (speed >= 125) return "かなり";
    if (speed >= 120) return "";
    return "幾分";
}

// Builds one long sentence from fragments: adjectives, kind, habitat, irregular movement, speed
// and pursuit. Each fragment is worded to join the next, so changing the order or dropping a joint
// breaks the Japanese.
void write_monster_kind_and_speed(const recall_context &c)
{
    const monster_entry &r = *c.entry;
    write_text("この");
    if (recall_knows(c, 2, RF3_ANIMAL)) write_colored(RECALL_KIND_ATTR, "自然界の");
    if (recall_knows(c, 2, RF3_EVIL)) write_colored(RECALL_KIND_ATTR, "邪悪なる");
    if (recall_knows(c, 2, RF3_UNDEAD)) write_colored(RECALL_KIND_ATTR, "アンデッドの");
    static const struct {
        std::uint32_t bit;
        const char *word;
    } kinds[] = {{RF3_DRAGON, "ドラゴン"}, {RF3_DEMON, "デーモン"}, {RF3_GIANT, "ジャイアント"},
                 {RF3_TROLL, "トロル"},    {RF3_ORC, "オーク"}};
    // The first known kind in table order wins, so a race known as both dragon and demon is called
    // only a dragon. With none known, the plain "モンスター" is used.
    const char *kind = nullptr;
    for (const auto &k : kinds) {
        if (recall_knows(c, 2, k.bit)) {
            kind = k.word;
            break;
        }
    }
    if (kind) {
        write_colored(RECALL_KIND_ATTR, kind);
    } else {
        write_text("モンスター");
    }
    write_text("は");

    char line[128];
    // Living in the town is told without any kill; a dungeon depth needs a kill in some life or
    // full knowledge.
    if (r.level == 0) {
        write_colored(RECALL_DEPTH_ATTR, "町に住み");
        write_text("、");
    } else if (c.lore.kills_all_lives || c.fully_known) {
        const char *where = recall_knows(c, 0, RF1_FORCE_DEPTH) ? "地下" : "通常地下";
        if (option_is_on(OPT_depth_in_feet)) {
            // A dungeon level counts as 50 feet, so level 12 reads as 600.
            format_bounded(line, sizeof line, "%s %d フィートで出現し", where, r.level * 50);
        } else {
            format_bounded(line, sizeof line, "%s %d 階で出現し", where, r.level);
        }
        write_colored(RECALL_DEPTH_ATTR, line);
        write_text("、");
    }

    const bool rand_50 = recall_knows(c, 0, RF1_RAND_50), rand_25 = recall_knows(c, 0, RF1_RAND_25);
    if (rand_50 || rand_25) {
        // Both bits together give the strongest word, RAND_50 alone the middle one and RAND_25
        // alone the weakest.
        write_text(rand_50 && rand_25 ? "かなり" : rand_50 ? "幾分" : "少々");
        write_text("不規則に");
        if (r.speed != 110) write_text("、かつ");
    }
    if (r.speed > 110) {
        format_bounded(line, sizeof line, "%s素早く", speed_words(r.speed));
        write_colored(RECALL_SPEED_ATTR, line);
    } else if (r.speed == 110) {
        write_colored(RECALL_SPEED_ATTR, "普通の速さで");
    }
    write_text("動いている");
    if (recall_knows(c, 0, RF1_NEVER_MOVE)) write_text("、しかし侵入者を追跡しない");
    write_text("。");
}

// Experience for a kill is race level times race experience divided by the character's level,
// shown to two decimals in integer arithmetic. For race level 10, experience 35 and a character of
// level 3: 350 / 3 is 116 with remainder 2, 2 * 1000 / 3 is 666, and (666 + 5) / 10 is 67, giving
// 116.67.
void write_monster_experience(const recall_context &c)
{
    // Held to at least 1 because it is the divisor below.
    const int level = std::max<int>(1, player->level);
    const long long value = static_cast<long long>(c.entry->level) * c.entry->experience;
    const long long whole = value / level;
    const long long hundredths = ((value % level) * 1000 / level + 5) / 10;
    char line[256];
    format_bounded(line, sizeof line, "このモンスターを倒すことは %lu レベルのキャラクタにとって %ld.%02ld ポイントの経験となる。",
                   static_cast<unsigned long>(level), static_cast<long>(whole), static_cast<long>(hundredths));
    write_text(line);
}

// Silent until enough kills over all lives, or full knowledge, reveal the armour.
void write_monster_armour_and_life(const recall_context &c)
{
    if (!knows_monster_armour(c.race, c.lore.kills_all_lives) && !c.fully_known) return;
    const monster_entry &r = *c.entry;
    char line[128];
    format_bounded(line, sizeof line, "%sは AC%d の防御力と", monster_pronoun_table[c.gender], r.ac);
    write_text(line);
    // A race with maximal hit points gets the product, so 10d10 reads as 100; the others show
    // their dice.
    if (recall_knows(c, 0, RF1_FORCE_MAXHP)) {
        format_bounded(line, sizeof line, " %d の体力がある。", r.hit_dice * r.hit_sides);
    } else {
        format_bounded(line, sizeof line, " %dd%d の体力がある。", r.hit_dice, r.hit_sides);
    }
    write_text(line);
}

// The text output on the screen, with the margin and indent of a full line, for the
// length of one recall.
struct screen_output_scope {
    // This initialiser runs before the constructor's body, so it keeps the caller's settings and
    // not the ones set below.
    text_wrap_settings_record saved = text_wrap_settings;
    screen_output_scope()
    {
        text_wrap_settings.text_output_hook = emit_wrapped_on_screen;
        text_wrap_settings.wrap_margin = 0;
        text_wrap_settings.wrap_indent = 0;
    }
    // Restores the whole record on leaving the block, which puts back a hook or margin that was in
    // force before, such as one writing to a file.
    ~screen_output_scope() { text_wrap_settings = saved; }
};

void write_glyph_at_cursor(byte attr, byte ch, bool wide)
{
    if (wide) {
        write_wide_char_at_cursor(attr, static_cast<char>(ch));
    } else {
        write_char_at_cursor(attr, static_cast<char>(ch));
    }
}

}  // namespace

// Runs the paragraphs in reading order through whatever text output is in force; the caller sets
// up the hook and margins. One context is built and shared, so the paragraphs agree on what is
// known.
void write_monster_recall(int race, bool brief)
{
    // Nothing at all is written for an unknown race, and the context below relies on this test.
    if (!lookup_monster_race(race)) return;
    const recall_context c = make_recall_context(race, brief);
    const bool details = option_is_on(OPT_show_details);
    if (!brief && details) write_monster_kills(c);
    if (brief || details) write_monster_description(c);
    write_monster_kind_and_speed(c);
    // The experience is told only after a kill in some life.
    if (!brief && c.lore.kills_all_lives) write_monster_experience(c);
    write_monster_spells(c);
    if (!brief) write_monster_armour_and_life(c);
    write_monster_abilities(c);
    write_monster_drops(c);
    write_monster_blows(c);
    if (recall_knows(c, 0, RF1_QUESTOR)) write_text("あなたはこのモンスターを殺したいという強い欲望を感じている...");
    write_text("\n");
}

void write_race_glyphs_at_cursor(int race)
{
    const monster_entry *r = lookup_monster_race(race);
    if (!r) return;
    write_text_at_cursor(-1, TEXT_ATTR_WHITE, " ('");
    write_glyph_at_cursor(r->color, r->symbol, false);
    write_text_at_cursor(-1, TEXT_ATTR_WHITE, "')/('");
    // Only the preference glyph follows big-tile mode; the race's own symbol above stays one cell
    // wide.
    write_glyph_at_cursor(r->shown_color, r->shown_symbol, big_tile_mode != 0);
    write_text_at_cursor(-1, TEXT_ATTR_WHITE, "'):");
}

void write_monster_recall_heading(int race)
{
    // The row is cleared before the race is looked up, so an unknown race leaves an empty heading
    // and not the old one.
    draw_text_clear_rest("", 0, 0);
    place_cursor(0, 0);
    const monster_entry *r = lookup_monster_race(race);
    if (!r) return;
    // English names take the article, except for uniques, whose names stand alone.
    if (option_is_on(OPT_english_monster) && !is_unique(*r)) write_text_at_cursor(-1, TEXT_ATTR_WHITE, "The ");
    char name[128];
    copy_race_name(name, sizeof name, race);
    write_text_at_cursor(-1, TEXT_ATTR_WHITE, name);
    if (r->flags[1] & RF2_PLAYER_GHOST) {
        write_text_at_cursor(-1, TEXT_ATTR_WHITE, "『");
        write_text_at_cursor(-1, TEXT_ATTR_WHITE, ghost_name);
        write_text_at_cursor(-1, TEXT_ATTR_WHITE, "』");
    }
    write_race_glyphs_at_cursor(race);
}

void show_monster_recall(int race)
{
    settle_message_line();
    // This call takes the row first, while place_cursor takes the column first; both mean the
    // start of row 1.
    draw_text_clear_rest("", 1, 0);
    place_cursor(0, 1);
    {
        // The inner block ends the screen settings as soon as the text is done. The heading comes
        // last, so the cursor is left behind it on the top row.
        screen_output_scope screen;
        write_monster_recall(race, false);
    }
    write_monster_recall_heading(race);
}

void show_monster_recall_in_window(int race)
{
    // The whole terminal is blanked because a shorter recall would otherwise leave lines of the
    // previous one below it.
    blank_terminal();
    place_cursor(0, 1);
    {
        screen_output_scope screen;
        write_monster_recall(race, false);
    }
    write_monster_recall_heading(race);
}
