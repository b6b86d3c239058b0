// The object information text: the information screen, the description from the data
// files, the power sentences, the blows a weapon would give and activation texts.
#include "objects/object_info.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/colors.h"
#include "core/core_state.h"
#include "core/format.h"
#include "core/japanese_text.h"
#include "core/key_reader.h"
#include "core/screen_text.h"
#include "core/string_routines.h"
#include "core/terminal.h"
#include "data/data_lookups.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "magic/spell_lists.h"
#include "objects/inventory.h"
#include "objects/object_flags.h"
#include "objects/object_info_tables.h"
#include "objects/object_list.h"
#include "objects/object_names.h"
#include "player/bonuses.h"
#include "player/player_state.h"
#include "player/stat_tables.h"
#include "records/option_table.h"

// Turns an object's flags and numbers into Japanese sentences, sent piece by piece to the wrapped
// text output. describe_object_powers reads its flags through info_flag_source, so a caller can
// choose which knowledge the text rests on, and passes them to one helper per group of powers;
// each helper reports through a shared any flag whether it wrote something. All those sentences go
// through write_info_text, which also writes a paragraph break left waiting in
// info_paragraph_pending. show_object_info_screen ties it together: it redirects the output to the
// screen, writes the description and then the powers, and restores the output afterwards.
object_flag_source_routine info_flag_source = get_known_object_flags;
// Set to ask for a blank line before the next sentence. The break is written only if a sentence
// follows, so an object without powers leaves no empty paragraph.
bool info_paragraph_pending = false;

namespace {

// gather_words fills arrays of this size without checking, so no word list may be longer, and the
// drawbacks need one place more for the curse.
constexpr int LIST_MAX = 20;              // words of the longest list (the resistances)
constexpr int PHRASE_SIZE = 128;
constexpr int NAME_LINE_SIZE = 256;
constexpr int ACTIVATION_SIZE = 160;
constexpr int EXTRA_ATTACK_LEVEL = 26;
constexpr int LAST_BLOWS_INDEX = BLOWS_TABLE_SIZE - 1;
constexpr byte NAME_COLOR = ATTR_YELLOW;
constexpr byte KEY_PROMPT_COLOR = ATTR_LIGHT_BLUE;

// The words of the list that the flags call for.
int gather_words(const power_word_list &list, const std::uint32_t flags[3], const char **out)
{
    int n = 0;
    for (int i = 0; i < list.count; i++) {
        const power_word &w = list.words[i];
        if (!(flags[w.word] & w.mask)) continue;
        // The exclusion is looked up in the same flag word as the mask, so a word can only be
        // suppressed by a flag of its own group.
        if (w.exclude && (flags[w.word] & w.exclude)) continue;
        out[n++] = w.text;
    }
    return n;
}

bool is_identified(const object_instance *object) { return test_object_known(object); }

bool is_class_book(const object_instance *object)
{
    // Without a valid class record no object counts as a class book.
    if (!p_class_info || player->class_index >= p_class_header.record_count) return false;
    // A spell_book of 0 means the class has no book, so it must not be matched against a tval.
    const int book = p_class_info[player->class_index].spell_book;
    return book != 0 && object->tval == book;
}

// "…を N 増加させる。" or "…を N 減少させる。" after the list.
void write_amount_sentence(const char *subject, const char *const *words, int n, int pval)
{
    write_info_text(subject);
    write_info_list(words, n);
    char amount[32];
    // The number is written without its sign, and the verb after it carries the direction: a pval
    // of -2 gives "2" with the verb for a decrease.
    format_bounded(amount, sizeof amount, "を %d ", std::abs(pval));
    write_info_text(amount);
    write_info_text(pval < 1 ? "減少させる。" : "増加させる。");
}

void describe_statistics(const object_instance *object, const std::uint32_t f[3], bool *any)
{
    const char *words[LIST_MAX];
    // Statistic flags with a pval of 0 change nothing and are left out.
    if (object->pval != 0) {
        const int n = gather_words(stat_power_words, f, words);
        if (n == stat_power_words.count) {
            // The subject already names all the statistics, so a length of 0 keeps the list itself
            // empty.
            write_amount_sentence("それはすべてのステータス", words, 0, object->pval);
            *any = true;
        } else if (n > 0) {
            write_amount_sentence("それは", words, n, object->pval);
            *any = true;
        }
    }
    const int n = gather_words(pval_power_words, f, words);
    if (n > 0) {
        write_amount_sentence("それは", words, n, object->pval);
        *any = true;
    }
}

void describe_slays(const std::uint32_t f[3], bool *any)
{
    const char *slays[LIST_MAX], *kills[LIST_MAX];
    const int a = gather_words(slay_power_words, f, slays);
    const int b = gather_words(kill_power_words, f, kills);
    if (a > 0) {
        // The suffix stops in the middle of the verb. With no kills the next line completes it
        // with "る。"; otherwise the kill phrase continues the same sentence after "、".
        write_info_list_phrase("それは", "に大きなダメージを与え", slays, a);
        if (b == 0) write_info_text("る。");
    }
    if (b > 0) write_info_list_phrase(a > 0 ? "、" : "それは", "に対して特に恐るべき力を発揮する。", kills, b);
    if (a > 0 || b > 0) *any = true;
}

void describe_list(const power_word_list &list, const std::uint32_t f[3], const char *suffix, bool *any)
{
    const char *words[LIST_MAX];
    const int n = gather_words(list, f, words);
    // Returns before touching any, which may already be true from an earlier group.
    if (n == 0) return;
    write_info_list_phrase("それは", suffix, words, n);
    *any = true;
}

void describe_sustains(const std::uint32_t f[3], bool *any)
{
    const char *words[LIST_MAX];
    const int n = gather_words(sustain_power_words, f, words);
    if (n == sustain_power_words.count) {
        write_info_text("それはすべてのステータスを維持する。");
    } else if (n > 0) {
        write_info_list_phrase("それは", "を維持する。", words, n);
    }
    if (n > 0) *any = true;
}

void describe_other_abilities(const object_instance *object, const std::uint32_t f[3], bool *any)
{
    // The verb phrases, throwing first and light in its place before regeneration.
    const char *phrases[LIST_MAX];
    // Phrases are collected first because each one but the last must be put in its joining form,
    // which needs the full count.
    int n = 0;
    if (f[2] & TR3_THROWING)
        phrases[n++] = (object->ident & IDENT_PERFECT_BALANCE) ? balanced_throwing_phrase : throwing_phrase;
    for (int i = 0; i < ability_power_words.count; i++) {
        const power_word &w = ability_power_words.words[i];
        // The regeneration row only marks the place where the light phrase goes in; the object
        // need not regenerate. An artifact of the light class gets the phrase even without the
        // light flag.
        if (w.mask == TR3_REGEN && ((f[2] & TR3_LITE) || (object->name1 && object->tval == TVAL_LIGHT)))
            phrases[n++] = light_phrase;
        if (f[w.word] & w.mask) phrases[n++] = w.text;
    }
    if (n > 0) {
        write_verb_list_phrase("それは", "。", phrases, n);
        *any = true;
    }

    const char *gifts[LIST_MAX], *drawbacks[LIST_MAX];
    const int g = gather_words(gift_power_words, f, gifts);
    // Not constant, because a curse may be added to the end of this list.
    int d = gather_words(drawback_power_words, f, drawbacks);
    // The strongest curse wins and only one is named. The plain curse has no flag of its own here,
    // so it is told only for an identified object.
    if (object->ident & IDENT_CURSED) {
        if (f[2] & TR3_PERMA_CURSE) {
            drawbacks[d++] = "永遠の呪いがかけられている";
        } else if (f[2] & TR3_HEAVY_CURSE) {
            drawbacks[d++] = "強力な呪いがかけられている";
        } else if (is_identified(object)) {
            drawbacks[d++] = "呪われている";
        }
    }
    if (g > 0) {
        // The sentence is left open: it ends with "。" when there are no drawbacks, or runs on with
        // "が、" into them.
        write_info_list_phrase("それは", "を授ける", gifts, g);
        if (d == 0) write_info_text("。");
    }
    if (d > 0) {
        write_info_text(g > 0 ? "が、" : "それは");
        write_verb_list(drawbacks, d);
        write_info_text("。");
    }
    if (g > 0 || d > 0) *any = true;
}

void describe_ignores(const std::uint32_t f[3], bool *any)
{
    const char *words[LIST_MAX];
    const int n = gather_words(ignore_power_words, f, words);
    // Having the whole list is told as one short sentence about the four elements.
    if (n == ignore_power_words.count) {
        write_info_text("それは四元素の攻撃では傷つかない。");
    } else if (n > 0) {
        write_info_list_phrase("それは", "では傷つかない。", words, n);
    }
    if (n > 0) *any = true;
}

// The statistic moved by the bonus, as its stat-table row.
int stat_row_with_bonus(int stat, int bonus)
{
    int amount = bonus;
    // With this option on, the race and class adjustments are added to the equipment bonus and
    // applied in one step: a bonus of 1 with adjustments of 2 and -1 moves the statistic by 2. The
    // index checks keep a missing record from being read.
    if (option_is_on(OPT_adult_maximize) && p_race_info && p_class_info &&
        player->race_index < p_race_header.record_count && player->class_index < p_class_header.record_count) {
        amount += p_race_info[player->race_index].stat_adjustments[stat] +
                  p_class_info[player->class_index].stat_adjustments[stat];
    }
    // Starts from the current value of the statistic, and the result indexes the strength and
    // dexterity tables directly.
    return stat_table_row(adjust_stat_value(player->stat_current[stat], amount));
}

void append_text(char *buffer, std::size_t size, const char *text) { append_string_bounded(buffer, text, size); }

// Writes the fixed and random parts as needed: 50 and 20 give "50+d20", 50 alone "50", 20 alone
// "d20". When both are 0 nothing is added.
void append_recharge(char *buffer, std::size_t size, int time, int random)
{
    char text[64];
    if (time && random) {
        format_bounded(text, sizeof text, " : %d+d%d ターン毎", time, random);
    } else if (time) {
        format_bounded(text, sizeof text, " : %d ターン毎", time);
    } else if (random) {
        format_bounded(text, sizeof text, " : d%d ターン毎", random);
    } else {
        return;
    }
    append_text(buffer, size, text);
}

void describe_dragon_breath(const object_instance *object, char *buffer, std::size_t size)
{
    // Armour counts double its sval and a shield counts it once, so with sval 3 the base is 6 for
    // armour and 3 for a shield.
    const int n = object->tval == TVAL_DRAGON_ARMOR ? 2 * object->sval : object->sval;
    for (const dragon_activation_entry &e : dragon_activation_texts) {
        // The row is chosen by the object's ego number, and the first match ends the search. With
        // no match the buffer stays as it was.
        if (e.ego != object->name2) continue;
        const int damage = n * e.damage_factor;
        // The recharge time follows the damage, in whole numbers: damage 150 gives 150, or 112 for
        // a row with three_quarter_time.
        const int time = e.three_quarter_time ? damage * 3 / 4 : damage;
        char text[ACTIVATION_SIZE];
        // Each format in the table must take three integers in this order, the damage and then the
        // time twice.
        format_bounded(text, sizeof text, e.format, damage, time, time);
        append_text(buffer, size, text);
        return;
    }
}

}  // namespace

// --- writing ---

void write_info_text(const char *text)
{
    if (info_paragraph_pending) {
        // Cleared before the break goes out, so it is written once and not again for the next
        // piece of text.
        info_paragraph_pending = false;
        write_wrapped_text("\n\n  ");
    }
    write_wrapped_text(text);
}

void write_info_list(const char *const *words, int n)
{
    for (int i = 0; i < n; i++) {
        if (i > 0) write_info_text("、");
        write_info_text(words[i]);
    }
}

void write_info_list_phrase(const char *prefix, const char *suffix, const char *const *words, int n)
{
    // With no words the prefix and suffix are dropped too, so callers need not test for an empty
    // list.
    if (n == 0) return;
    write_info_text(prefix);
    write_info_list(words, n);
    write_info_text(suffix);
}

void write_verb_list(const char *const *phrases, int n)
{
    for (int i = 0; i < n; i++) {
        if (i + 1 < n) {
            char stem[PHRASE_SIZE];
            // Each phrase but the last is put in its joining form. The last keeps its plain form,
            // so the caller can end the sentence or carry on after it.
            conjugate_verb(phrases[i], stem, sizeof stem, 1);
            write_info_text(stem);
            write_info_text("、");
        } else {
            write_info_text(phrases[i]);
        }
    }
}

void write_verb_list_phrase(const char *prefix, const char *suffix, const char *const *phrases, int n)
{
    if (n == 0) return;
    write_info_text(prefix);
    write_verb_list(phrases, n);
    write_info_text(suffix);
}

// --- the description ---

bool write_object_description(const object_instance *object)
{
    // These sizes stand if the query leaves them unset.
    int width = 80, height = 24;
    query_terminal_size(&width, &height);
    char name[NAME_LINE_SIZE];
    // The limit follows the terminal width but never exceeds the buffer: a width of 300 is cut to
    // 256, and a width below 2 is raised to 2.
    format_object_name(name, static_cast<std::size_t>(std::clamp(width, 2, NAME_LINE_SIZE)), object, true, 3);
    char line[NAME_LINE_SIZE];
    format_bounded(line, sizeof line, "%^s", name);
    write_wrapped_colored_text(NAME_COLOR, line);

    const bool identified = is_identified(object);
    const artifact_entry *artifact = lookup_artifact(object->name1);
    // An artifact's own text stands alone: the kind and ego texts are skipped. With random
    // artifacts in play it is not used, and the texts below serve instead.
    if (!option_is_on(OPT_adult_rand_artifacts) && identified && artifact && artifact->text && artifact_texts) {
        write_wrapped_text("\n\n   ");
        write_wrapped_text(artifact_texts + artifact->text);
        return true;
    }
    const object_entry *kind = lookup_object_kind(object->kind);
    // An object that is neither identified nor of a kind the player is aware of shows its name and
    // nothing more.
    if (!kind || (!identified && !kind->aware)) return false;

    bool described = false;
    if (kind->text && object_texts) {
        write_wrapped_text("\n\n   ");
        write_wrapped_text(object_texts + kind->text);
        described = true;
    }
    // The ego text follows the kind text as a further paragraph, and waits for identification so
    // that it does not give the ego away.
    const ego_item_entry *ego = lookup_ego_item(object->name2);
    if (identified && ego && ego->text && ego_item_texts) {
        write_wrapped_text("\n\n   ");
        write_wrapped_text(ego_item_texts + ego->text);
        described = true;
    }
    // The name alone does not count as a description; the screen relies on this when deciding
    // whether to say that the object has no special abilities.
    return described;
}

// --- the powers ---

bool describe_object_powers(const object_instance *object)
{
    // The source fills these three words in the order f1, f2, f3, and the word lists index them as
    // 0, 1 and 2.
    std::uint32_t f[3] = {0, 0, 0};
    (info_flag_source ? info_flag_source : get_known_object_flags)(object, &f[0], &f[1], &f[2]);
    bool any = false;

    describe_statistics(object, f, &any);
    describe_slays(f, &any);
    describe_list(brand_power_words, f, "の属性が付与されている。", &any);
    describe_list(immunity_power_words, f, "に対する完全な免疫を授ける。", &any);
    describe_list(resistance_power_words, f, "への耐性を授ける。", &any);
    describe_sustains(f, &any);
    describe_other_abilities(object, f, &any);

    if (f[2] & TR3_ACTIVATE) {
        // Must start empty, because describe_activation appends to it. If it is still empty
        // afterwards, no activation sentence is written.
        char activation[ACTIVATION_SIZE] = "";
        describe_activation(object, activation, sizeof activation);
        if (activation[0]) {
            write_info_text("それは発動可能だ: ");
            write_info_text(activation);
            write_info_text("。");
            any = true;
        }
    }
    describe_ignores(f, &any);

    // Relies on the melee weapon classes having neighbouring tvals, from diggers to swords.
    if (object->tval >= TVAL_DIGGER && object->tval <= TVAL_SWORD) {
        char blows[64];
        format_bounded(blows, sizeof blows, "それは1ターンに%d回攻撃できる。", count_blows_with_weapon(object, f[0]));
        write_info_text(blows);
        any = true;
    }

    // Shown for an identified artifact, or an object with extra powers of a hidden class, until it
    // is fully known.
    if (is_identified(object) && !(object->ident & IDENT_FULLY_KNOWN) &&
        (object->name1 || test_object_hides_power(object))) {
        // The hint gets its own paragraph on the screen only; other outputs, such as the one
        // write_known_powers_text may serve, keep running text.
        if (any && text_wrap_settings.text_output_hook == emit_wrapped_on_screen) info_paragraph_pending = true;
        write_info_text("それは隠された力を持っているかもしれない。");
        any = true;
    }
    return any;
}

// Works out the blows as if this weapon were wielded, taking f1 from the caller so that the result
// rests on the same knowledge as the rest of the text.
int count_blows_with_weapon(const object_instance *object, std::uint32_t f1)
{
    // Without a class record there is nothing to calculate from, so the answer is the minimum of
    // one blow.
    if (!p_class_info || player->class_index >= p_class_header.record_count) return 1;
    const p_class_entry &job = p_class_info[player->class_index];
    int str_bonus = 0, dex_bonus = 0;
    // Starts at the bow so that slots before it, and with them the weapon now in hand, add
    // nothing. The weapon being looked at supplies its own bonus after the loop.
    for (int slot = INVENTORY_BOW; slot < INVENTORY_SLOTS; slot++) {
        const object_instance &worn = inventory[slot];
        if (!worn.kind) continue;
        std::uint32_t w1, w2, w3;
        // Known flags are used so that the blow count does not reveal an unidentified bonus on
        // worn equipment.
        get_known_object_flags(&worn, &w1, &w2, &w3);
        if (w1 & TR1_STR) str_bonus += worn.pval;
        if (w1 & TR1_DEX) dex_bonus += worn.pval;
    }
    if (f1 & TR1_STR) str_bonus += object->pval;
    if (f1 & TR1_DEX) dex_bonus += object->pval;
    const int str = stat_row_with_bonus(STAT_STR, str_bonus);
    const int dex = stat_row_with_bonus(STAT_DEX, dex_bonus);

    // A weapon of weight 0 and a class minimum of 0 must not divide by zero.
    const int divisor = std::max({static_cast<int>(object->weight), static_cast<int>(job.min_weapon_weight), 1});
    // Greater strength raises the row and a heavier weapon lowers it: a factor of 60 with a
    // multiplier of 4 and a divisor of 120 gives row 2. The clamp keeps extreme values inside the
    // table.
    const int row = std::clamp(blow_factor_by_str_table[str] * job.blow_multiplier / divisor, 0, LAST_BLOWS_INDEX);
    const int column = std::clamp(static_cast<int>(blow_index_by_dex_table[dex]), 0, LAST_BLOWS_INDEX);
    // The class limit applies to the table value only; the weapon's own bonus and the extra attack
    // come later and may pass it. A table value of 7 with a limit of 6 and a bonus of 1 gives 7,
    // or 8 with the extra attack.
    int blows = std::min(static_cast<int>(blows_table[row][column]), static_cast<int>(job.max_blows));
    if (f1 & TR1_BLOWS) blows += object->pval;
    // A negative pval can push the count to 0 or below, so the floor comes after the bonus.
    blows = std::max(blows, 1);
    if ((job.flags & CF_EXTRA_ATTACK) && player->level >= EXTRA_ATTACK_LEVEL) blows++;
    return blows;
}

// Appends to the buffer, which must already hold a terminated string. The text is chosen in order:
// artifact, then ring, then dragon armour or shield; other objects leave the buffer as it was.
void describe_activation(const object_instance *object, char *buffer, std::size_t size)
{
    std::uint32_t f1, f2, f3;
    // Reads the full flags whatever the player knows, so callers must decide beforehand whether
    // the activation may be told.
    get_full_object_flags(object, &f1, &f2, &f3);
    if (!(f3 & TR3_ACTIVATE) || size == 0) return;

    // Only the artifacts of the file have activations of their own; the guild's quest
    // artifact and those the player made act as plain objects of their class.
    const artifact_entry *artifact = lookup_artifact(object->name1);
    if (artifact && object->name1 < game_limits->quest_artifact_index) {
        if (artifact->activation < ACTIVATION_TEXT_COUNT) {
            append_text(buffer, size, activation_texts[artifact->activation]);
            append_recharge(buffer, size, artifact->recharge_time, artifact->recharge_random);
            return;
        }
        // An artifact without a text of its own goes on only if it is dragon armour or a dragon
        // shield, where the breath text can serve.
        if (object->tval != TVAL_DRAGON_ARMOR && object->tval != TVAL_DRAGON_SHIELD) return;
    }
    if (object->tval == TVAL_RING) {
        for (const ring_activation_text &ring : ring_activation_texts)
            if (ring.sval == object->sval) append_text(buffer, size, ring.text);
        return;
    }
    if (object->tval == TVAL_DRAGON_ARMOR || object->tval == TVAL_DRAGON_SHIELD) describe_dragon_breath(object, buffer, size);
}

// --- the screen ---

void show_object_info_screen(const object_instance *object)
{
    // The previous output is kept so that it can be put back once the screen is popped.
    const text_output_routine saved_hook = text_wrap_settings.text_output_hook;
    text_wrap_settings.text_output_hook = emit_wrapped_on_screen;
    push_screen();
    blank_terminal();
    place_cursor(0, 0);

    const bool described = write_object_description(object);
    // Sets the source anew, since another caller may have left a different one in place.
    info_flag_source = get_known_object_flags;
    // Separates the powers from the name and description, but only if a sentence is really
    // written.
    info_paragraph_pending = true;
    const bool powers = describe_object_powers(object);
    // A break nobody used must not leak into the next text written elsewhere.
    info_paragraph_pending = false;

    const bool class_book = is_class_book(object);
    if (!is_identified(object)) {
        write_wrapped_text("\n\n   このアイテムはまだ鑑定されていない。");
    } else if (!described && !powers && !class_book) {
        // Said only when nothing else was shown; a class book is left out because its spell menu
        // follows.
        write_wrapped_text("\n\n   このアイテムは特殊な能力を持っていないようだ。");
    }
    if (!class_book) {
        write_wrapped_colored_text(KEY_PROMPT_COLOR, "\n\n[何かキーを押して下さい]\n");
        read_key();
    }
    pop_screen();
    text_wrap_settings.text_output_hook = saved_hook;
    // The menu opens after the screen and the output are restored, and it takes the place of the
    // key prompt.
    if (class_book) show_book_spell_menu(object);
}
