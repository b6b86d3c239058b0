// The recall's paragraphs of what a race does: innate attacks, breaths, spells and
// summons with the cast chance, mana and power; abilities, senses, cloud, weaknesses,
// defences, alertness and company; drops; blows with their damage and effects. Also the
// knowledge tests of monsters/monster_recall.h that these paragraphs turn on.
#include "monsters/monster_recall_sections.h"

#include <algorithm>
#include <cstring>

#include "core/core_state.h"
#include "core/format.h"
#include "core/japanese_text.h"
#include "core/screen_text.h"
#include "core/text_wrap.h"
#include "data/data_lookups.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "data/parse_object.h"
#include "monsters/monsters_state.h"
#include "player/player_state.h"
#include "monsters/monster_melee.h"
#include "monsters/monster_recall.h"
#include "monsters/monster_recall_tables.h"
#include "monsters/monster_turn.h"

namespace {

// Indexes of flag words in the race's flags and in the learned copy. They count from 0, so each is
// one less than the number in its name.
constexpr int RF2 = 1, RF4 = 3, RF7 = 6;
// The continuative form leads on to a further clause, and the te form ties a blow's method to its
// effect.
constexpr int VERB_CONTINUATIVE = 1;
constexpr int VERB_TE_FORM = 2;
// Words beyond this number are dropped silently by word_list::add, so a table growing past it
// needs a larger limit.
constexpr int WORD_LIST_LIMIT = 64;
constexpr int ARMOUR_KNOWLEDGE = 304;

void write_text(const char *text) { write_wrapped_text(text); }
void write_colored(byte attr, const char *text) { write_wrapped_colored_text(attr, text); }

// The buffer is emptied first so that it is a valid string even if the conjugation puts nothing in
// it.
void write_conjugated(byte attr, const char *verb, int form)
{
    char out[256];
    out[0] = '\0';
    conjugate_verb(verb, out, sizeof out, form);
    write_colored(attr, out);
}

// Holds pointers and not copies, so the words must outlive the list; the callers add entries of
// the recall tables and constants.
struct word_list {
    const char *words[WORD_LIST_LIMIT];
    int count = 0;
    void add(const char *word)
    {
        // A null word is skipped, which lets callers pass a table's answer on unchecked.
        if (word && count < WORD_LIST_LIMIT) words[count++] = word;
    }
};

// The known flags of a table, in its order.
template <int N>
word_list collect_known(const recall_context &c, const recall_flag_text (&table)[N])
{
    word_list list;
    for (const recall_flag_text &entry : table)
        if (recall_knows(c, entry.flag_word, entry.bit)) list.add(entry.text);
    return list;
}

// The words in one colour with the joint between each two.
void write_joined(const word_list &list, byte attr, const char *joint)
{
    for (int i = 0; i < list.count; i++) {
        // The joint is written in the ordinary colour, so only the words themselves stand out.
        if (i > 0) write_text(joint);
        write_colored(attr, list.words[i]);
    }
}

// A list of verbs: each but the last in its continuative form followed by the joint.
void write_verb_list(const word_list &list, byte attr, const char *joint)
{
    for (int i = 0; i < list.count; i++) {
        // The last verb stays as the table gives it, because the caller's ending, such as
        // "ことがある。", attaches to that form.
        if (i + 1 < list.count) {
            write_conjugated(attr, list.words[i], VERB_CONTINUATIVE);
            write_text(joint);
        } else {
            write_colored(attr, list.words[i]);
        }
    }
}

// "%^s<particle>", the words, the ending; nothing for no words.
void write_list_sentence(const recall_context &c, const char *particle, const word_list &list, byte attr,
                         const char *joint, const char *ending)
{
    if (list.count == 0) return;
    write_recall_subject(c, particle);
    write_joined(list, attr, joint);
    write_text(ending);
}

// The cast chance as the player has come to know it: rough until 75 casts were seen.
int shown_spell_percent(const recall_context &c)
{
    int percent = c.entry->spell_percent;
    const int casts = c.lore.casts_seen;
    if (casts < 75) {
        const int error = (100 - casts) / 10;
        percent += (percent % 2) ? -error : error;
    }
    return std::clamp(percent, 1, 100);
}

// Writes one bracket holding the cast chance, the mana and the power, each part depending on what
// is known. The chance needs more than 30 casts seen; mana and power follow the kills instead, so
// either part can appear without the other.
void write_spell_numbers(const recall_context &c)
{
    const monster_entry &r = *c.entry;
    // Tells whether the bracket has been opened, which decides between "(" and a comma for the
    // next part and whether a ")" is due at the end.
    bool open = false;
    char line[64];
    if (c.lore.casts_seen > 30) {
        format_bounded(line, sizeof line, "(確率:%d%%", shown_spell_percent(c));
        write_text(line);
        open = true;
    }
    if ((r.max_mana || r.spell_power) && knows_monster_spell_power(c.race)) {
        write_text(open ? ", " : "(");
        open = true;
        if (r.max_mana) {
            format_bounded(line, sizeof line, " MP:%d", r.max_mana);
            write_text(line);
        }
        if (r.max_mana && r.spell_power) write_text(",");
        if (r.spell_power) {
            format_bounded(line, sizeof line, " パワー:%d", r.spell_power);
            write_text(line);
        }
    }
    if (open) write_text(")");
}

void write_monster_cloud(const recall_context &c)
{
    const monster_entry &r = *c.entry;
    if (!recall_knows(c, RF2, RF2_CLOUD_SURROUND)) return;
    // The comparison with the whole mask demands every bit of RF4_BRTH_ELEM, not just one. Such a
    // many-coloured race gets a general sentence, and no cloud is drawn for it.
    if ((r.flags[0] & RF1_ATTR_MULTI) && (r.flags[RF4] & RF4_BRTH_ELEM) == RF4_BRTH_ELEM) {
        write_recall_subject(c, "はさまざまに変化する元素の雲に包まれている。");
        return;
    }
    // The cloud's damage is drawn at random; the recall leaves the game's random numbers
    // as they were, however often a sub-window shows it.
    int type = 0, damage = 0, radius = 0;
    const random_state_record saved = random_state;
    choose_surround_cloud(c.race, &type, &damage, &radius);
    random_state = saved;
    // A type of 0 means there is no cloud to name, so not even the subject is written.
    if (type == 0) return;
    const char *word = RECALL_OTHER_CLOUD;
    for (const recall_cloud_word &cloud : recall_cloud_words)
        if (cloud.damage_type == type) word = cloud.word;
    write_recall_subject(c, "は");
    write_text(word);
    write_text("に包まれている。");
}

// Tells how watchful the race is and how far it notices intruders, once the player has had
// occasion to learn it.
void write_monster_alertness(const recall_context &c)
{
    const monster_entry &r = *c.entry;
    const int alertness = r.sleep;
    const int wakes = c.lore.wakes_seen;
    // The square of the wakes seen must exceed the sleep value: for 50, seven wakes (49) are too
    // few and eight (64) are enough. Otherwise the ignores counter must be at 255, or a race with
    // sleep value 0 must have been killed at least ten times.
    if (!(wakes * wakes > alertness || c.lore.ignores_seen == 255 || (alertness == 0 && c.lore.kills_all_lives > 9)))
        return;
    // The last band is the fallback when none matches. The first match wins, so the table has to
    // run from the highest lowest value down.
    const char *band = recall_alertness_bands[RECALL_ALERTNESS_COUNT - 1].text;
    for (const recall_alertness_band &b : recall_alertness_bands) {
        if (alertness >= b.lowest) {
            band = b.text;
            break;
        }
    }
    char line[256];
    // Vision is counted in grids of 10 feet, so 20 reads as 200 feet.
    format_bounded(line, sizeof line, "%sは侵入者%s、 %d フィート先から侵入者に気付くことがある。",
                   monster_pronoun_table[c.gender], band, r.vision * 10);
    write_text(line);
}

}  // namespace

// With several bits in the mask, one known bit is enough; the escort and friends tests rely on
// that. It looks at what has been learned, not at the race's real flags.
bool recall_knows(const recall_context &c, int word, std::uint32_t bit) { return (c.lore.learned[word] & bit) != 0; }

// Starts a sentence with the pronoun for the gender and a particle. The particle may also be a
// whole predicate, as the nature sentences and the cloud use it.
void write_recall_subject(const recall_context &c, const char *particle)
{
    write_wrapped_text(monster_pronoun_table[c.gender]);
    write_wrapped_text(particle);
}

// Deeper races give up their armour after fewer kills, and the integer division rounds the
// threshold down. At level 40 it is 304 / 44 = 6, so seven kills are needed; for a unique of that
// level 304 / (50 + 38) = 3, so four are enough.
bool knows_monster_armour(int race, int kills)
{
    const monster_entry *r = lookup_monster_race(race);
    if (!r) return false;
    if (kills > ARMOUR_KNOWLEDGE / (r->level + 4)) return true;
    return (r->flags[0] & RF1_UNIQUE) && kills > ARMOUR_KNOWLEDGE / (r->level * 5 / 4 + 38);
}

bool knows_monster_spell_power(int race)
{
    const monster_entry *r = lookup_monster_race(race);
    if (!r) return false;
    if (r->flags[1] & RF2_PLAYER_GHOST) return true;
    const monster_memory *lore = find_monster_memory(race);
    // A race without a memory counts as never killed.
    int kills = lore ? lore->kills_all_lives : 0;
    // The class table and its count are tested before the class index is used on it.
    if (p_class_info && game_limits && player->class_index < game_limits->p_class_count &&
        p_class_info[player->class_index].spell_book == TVAL_MAGIC_BOOK) {
        // Doubling halves the effort: at level 30 the threshold is 304 / 34 = 8, which five kills
        // now pass as 10.
        kills *= 2;
    }
    return knows_monster_armour(race, kills);
}

// Stronger blows take longer to judge, deeper races less long, and a unique needs about half as
// many blows. For 3d6 at level 20, 80 * 18 = 1440 must be less than the blows seen times 24, so 61
// blows are needed, or 31 for a unique.
bool knows_blow_damage(int race, const monster_memory *lore, int blow)
{
    const monster_entry *r = lookup_monster_race(race);
    if (!r || !lore || blow < 0 || blow >= MONSTER_BLOW_COUNT) return false;
    // The cap keeps very heavy blows learnable: anything with a maximum above 100 is judged as
    // 100.
    const int d = std::min(r->blows[blow].dice * r->blows[blow].sides, 100);
    const int seen = lore->blows_seen[blow] * (r->level + 4);
    return 80 * d < seen || ((r->flags[0] & RF1_UNIQUE) && 80 * d < seen * 2);
}

// Writes up to two sentences: the innate attacks on their own, then breaths, spells and summons
// joined into one. That second sentence is left open at "あ" after each part, and what follows
// decides how it goes on.
void write_monster_spells(const recall_context &c)
{
    const monster_entry &r = *c.entry;
    const int power = r.spell_power;

    word_list innate;
    for (const recall_flag_word &entry : recall_innate_words) {
        if (!recall_knows(c, entry.flag_word, entry.bit)) continue;
        // A lash has two wordings, chosen by whether the race is a known animal or its first blow
        // has the acid effect.
        if (entry.bit == RF4_LASH) {
            const bool spits = recall_knows(c, 2, RF3_ANIMAL) || r.blows[0].effect == EFFECT_ACID;
            innate.add(recall_lash_words[spits ? 0 : 1]);
        } else {
            innate.add(pick_recall_power_word(entry, power));
        }
    }
    if (innate.count) {
        write_recall_subject(c, "は");
        write_verb_list(innate, RECALL_ATTACK_ATTR, "たり、");
        write_text("ことがある。");
    }

    word_list breaths;
    for (int i = 0; i < RECALL_BREATH_BITS; i++) {
        // The breaths occupy consecutive bits, and bit RECALL_FIRST_BREATH_BIT + i belongs to word
        // i, so the table must keep the order of the bits.
        if (!recall_knows(c, RF4, std::uint32_t(1) << (RECALL_FIRST_BREATH_BIT + i))) continue;
        breaths.add(recall_breath_words[i] ? recall_breath_words[i] : RECALL_UNNAMED_BREATH);
    }
    if (breaths.count) {
        write_recall_subject(c, "は");
        if (recall_knows(c, RF2, RF2_POWERFUL)) write_text("強力な");
        write_joined(breaths, RECALL_ATTACK_ATTR, "や");
        // Stops in the middle of the verb: "り、なおかつ" continues it when magic follows, otherwise the
        // "る" near the end closes it.
        write_text("のブレスを吐くことがあ");
    }

    word_list spells, summons;
    for (const recall_flag_word &entry : recall_spell_words)
        if (recall_knows(c, entry.flag_word, entry.bit)) spells.add(pick_recall_power_word(entry, power));
    if (c.lore.learned[RF7]) {
        for (const recall_summon_word &entry : recall_summon_words) {
            if (!recall_knows(c, RF7, entry.bit)) continue;
            // A summon without a word of its own is one of the race's kin, worded differently for
            // a unique.
            summons.add(entry.word ? entry.word : recall_kin_words[(r.flags[0] & RF1_UNIQUE) ? 0 : 1]);
        }
    }
    const bool magic = spells.count || summons.count;
    if (magic) {
        if (breaths.count) {
            write_text("り、なおかつ");
        } else {
            // The subject is needed only when no breath has already opened the sentence.
            write_recall_subject(c, "は");
        }
        if (recall_knows(c, RF2, RF2_SMART)) write_colored(RECALL_RESIST_ATTR, "的確に");
        write_text("魔法を使うことができ、");
        write_joined(spells, RECALL_ATTACK_ATTR, "、");
        // Leaves a verb stem, as "を召喚す" does below; whichever of them comes last is completed by
        // "ることがあ".
        if (spells.count) write_text("の呪文を唱え");
        for (int i = 0; i < summons.count; i++) {
            if (spells.count || i > 0) write_text("、");
            write_colored(RECALL_ATTACK_ATTR, summons.words[i]);
        }
        if (summons.count) write_text("を召喚す");
        write_text("ることがあ");
    }
    // The numbers close the second sentence only, so a race with nothing but innate attacks shows
    // neither chance nor mana.
    if (breaths.count || magic) {
        write_text("る");
        write_spell_numbers(c);
        write_text("。");
    }
}

// A run of separate sentences, each left out when nothing in it is known: abilities, nature,
// cloud, weaknesses, defences, alertness and company.
void write_monster_abilities(const recall_context &c)
{
    const monster_entry &r = *c.entry;
    word_list abilities;
    if (recall_knows(c, RF2, RF2_HAS_LITE)) {
        // The symbol is tested for zero first because strchr also finds the string's terminator,
        // which would make a race without a symbol a light carrier.
        const bool carries = r.symbol && std::strchr(RECALL_LIGHT_CARRIERS, r.symbol);
        abilities.add(recall_light_words[carries ? 0 : 1]);
    }
    for (const recall_flag_text &entry : recall_ability_words)
        if (recall_knows(c, entry.flag_word, entry.bit)) abilities.add(entry.text);
    if (abilities.count) {
        write_recall_subject(c, "は");
        write_verb_list(abilities, TEXT_ATTR_WHITE, "、");
        write_text("ことができる。");
    }

    // Read from the race itself and not from the memory: a ghost race with no living monster is
    // described as a template.
    if ((r.flags[RF2] & RF2_PLAYER_GHOST) && r.alive == 0) {
        write_recall_subject(c, "はプレイヤー・ゴーストのテンプレートだ。  ");
    }
    for (const recall_flag_text &entry : recall_nature_sentences)
        if (recall_knows(c, entry.flag_word, entry.bit)) write_recall_subject(c, entry.text);
    write_monster_cloud(c);

    write_list_sentence(c, "には", collect_known(c, recall_vulnerability_words), RECALL_WEAKNESS_ATTR, "や",
                        "でダメージを与えられる。");
    write_list_sentence(c, "は", collect_known(c, recall_immunity_words), RECALL_RESIST_ATTR, "と",
                        "の耐性を持っている。");
    write_list_sentence(c, "は", collect_known(c, recall_resistance_words), RECALL_RESIST_ATTR, "と",
                        "の耐性を持っている。");
    write_list_sentence(c, "は", collect_known(c, recall_protection_words), RECALL_WEAKNESS_ATTR, "し、", "。");

    write_monster_alertness(c);
    // Escorts are tested first, so a race known to have both escorts and friends is described only
    // by its escorts.
    if (recall_knows(c, 0, RF1_ESCORT | RF1_ESCORTS)) {
        write_recall_subject(c, "は通常護衛を伴って現れる。");
    } else if (recall_knows(c, 0, RF1_FRIEND | RF1_FRIENDS)) {
        write_recall_subject(c, "は通常集団で現れる。");
    }
}

// Works from the largest numbers of items and gold seen in a drop, so it says nothing until one
// has been seen.
void write_monster_drops(const recall_context &c)
{
    const monster_entry &r = *c.entry;
    const int items = c.lore.most_items_dropped, gold = c.lore.most_gold_dropped;
    if (items <= 0 && gold <= 0) return;
    write_recall_subject(c, "は");
    // The larger number serves for both: 3 items and 1 gold read as up to 3 of items or treasure.
    const int n = std::max(items, gold);
    char line[64];
    if (n == 1) {
        write_text("一つの");
    } else if (n == 2) {
        write_text("一つか二つの");
    } else {
        format_bounded(line, sizeof line, " %d 個までの", n);
        write_text(line);
    }
    const bool chests = (r.flags[0] & RF1_DROP_CHEST) != 0;
    const char *quality = "";
    // The great drop outranks the good one, so a race known for both gets the stronger word.
    if (recall_knows(c, 0, RF1_DROP_GREAT)) {
        quality = "特別な";
    } else if (recall_knows(c, 0, RF1_DROP_GOOD)) {
        quality = "上質な";
    }
    // Chests are named without a quality, whatever has been learned of the drop.
    if (chests) quality = "";
    if (items > 0) {
        write_text(quality);
        write_text(chests ? "箱" : "アイテム");
    }
    if (gold > 0) {
        // If items were told, the quality already stands before them and only a joint is needed;
        // for gold alone the quality goes here.
        write_text(items > 0 ? "や" : quality);
        write_text("財宝");
    }
    write_text("を持っていることがある。");
}

void write_monster_blows(const recall_context &c)
{
    const monster_entry &r = *c.entry;
    // An unused slot has method 0. A used one is told once its blow has been seen, or at once with
    // full knowledge.
    auto seen = [&](int i) { return r.blows[i].method != 0 && (c.lore.blows_seen[i] > 0 || c.fully_known); };
    // The blows are counted before any is written, because the form of each verb depends on
    // whether another blow follows.
    int known = 0;
    for (int i = 0; i < MONSTER_BLOW_COUNT; i++)
        if (seen(i)) known++;

    int told = 0;
    for (int i = 0; i < MONSTER_BLOW_COUNT; i++) {
        if (!seen(i)) continue;
        const monster_blow &blow = r.blows[i];
        if (told == 0) write_recall_subject(c, "は");
        told++;
        const bool last = told == known;
        // Blows without dice, or whose damage is not yet known, are told without the figure.
        if (blow.dice && blow.sides && knows_blow_damage(c.race, &c.lore, i)) {
            char line[64];
            format_bounded(line, sizeof line, " %dd%d のダメージで", blow.dice, blow.sides);
            write_text(line);
        }
        // A method beyond the table or without a word falls back to the strange wording; an effect
        // in the same case is simply left out.
        const char *verb = blow.method < RECALL_METHOD_COUNT ? recall_method_verbs[blow.method] : nullptr;
        if (!verb) verb = RECALL_STRANGE_METHOD;
        const char *effect = blow.effect < RECALL_EFFECT_COUNT ? recall_effect_texts[blow.effect] : nullptr;
        if (effect) {
            // The method leads into the effect, so it takes the te form even in the last blow, and
            // the effect then carries the ending of the clause.
            write_conjugated(TEXT_ATTR_WHITE, verb, VERB_TE_FORM);
            if (last) {
                write_colored(RECALL_ATTACK_ATTR, effect);
            } else {
                write_conjugated(RECALL_ATTACK_ATTR, effect, VERB_CONTINUATIVE);
            }
        } else if (!last) {
            write_conjugated(TEXT_ATTR_WHITE, verb, VERB_CONTINUATIVE);
        } else {
            write_text(verb);
        }
        // Joins the clauses; the full stop after the loop ends the sentence once for all of them.
        if (!last) write_text("、");
    }
    if (told) {
        // With no blow told, a race known never to strike is said to have no physical attack;
        // otherwise the player is told that nothing is known of its attacks.
        write_text("。");
    } else if (recall_knows(c, 0, RF1_NEVER_BLOW)) {
        write_recall_subject(c, "は物理的な攻撃方法を持たない。");
    } else {
        write_text(monster_possessive_table[c.gender]);
        write_text("攻撃については何も知らない。");
    }
}
