// The spell commands: browse, study, cast and pray. Casting spends the spell's mana (a
// caster with too little may still try, and faints for it) and a spell's first
// success teaches the experience it is worth. The effects themselves live with each
// realm (arcane_spells.cpp, divine_spells.cpp).
#include "magic/spell_casting.h"

#include "core/key_reader.h"
#include "core/message_line.h"
#include "core/message_log.h"
#include "core/prompts.h"
#include "core/random.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "data/parse_object.h"
#include "magic/arcane_spells.h"
#include "magic/divine_spells.h"
#include "magic/player_damage.h"
#include "magic/spell_lists.h"
#include "objects/inventory.h"
#include "objects/item_selector.h"
#include "objects/objects_state.h"
#include "player/experience.h"
#include "player/pending_work.h"
#include "player/player_state.h"
#include "player/timed_effects.h"
#include "records/option_table.h"
#include "world/interrupt.h"
#include "world/level_map.h"

namespace {

constexpr int SPELL_ENERGY = 100;
constexpr int FAINT_TURNS_PER_MISSING_MANA = 5;
constexpr int CON_DAMAGE_CHANCE = 50;       // in 100, after fainting
constexpr int PERMANENT_DAMAGE_CHANCE = 25;  // in 100, of that damage

// The texts that differ between casting a spell and reciting a prayer.
struct realm_texts {
    int tval;
    const char *wrong_realm;
    const char *book_prompt;
    const char *no_book;
    const char *nothing_known;
    const char *too_little_mana;
    const char *failed;
};

const realm_texts arcane_texts = {
    TVAL_MAGIC_BOOK,
    "呪文を唱えられない！",
    "どの呪文書を使いますか? ",
    "呪文書がない！",
    "その呪文書には知っている呪文がない。",
    "その呪文を唱えるのに十分なマジックポイントがない。",
    "呪文を唱えるのに失敗した！",
};

const realm_texts divine_texts = {
    TVAL_PRAYER_BOOK,
    "心から唱えれば、祈りが神に届くこともある。",
    "どの祈祷書を使いますか? ",
    "祈祷書がない！",
    "その祈祷書には唱えられる祈りがない。",
    "その祈りを唱えるのに十分なマジックポイントがない。",
    "精神の集中に失敗した！",
};

bool cannot_see_to_read() { return player->timed_effects[TIMED_BLIND] > 0 || check_player_in_darkness(); }

bool is_confused() { return player->timed_effects[TIMED_CONFUSED] > 0; }

// The class's entry for a spell of its realm; callers have checked the spell is one.
const class_spell_entry &class_spell(int spell) { return p_class_info[player->class_index].spells[spell]; }

// A book of the realm from the pack or the floor underfoot, or null.
const object_instance *choose_book(int realm, const char *prompt, const char *failure)
{
    item_tester.tval = static_cast<byte>(realm);
    item_tester.test = nullptr;
    int slot = 0;
    if (!select_item(&slot, prompt, failure, SELECT_PACK | SELECT_FLOOR)) return nullptr;
    return get_selected_object(slot);
}

// A learn-order entry names a spell only below the realm's spell count; 99 marks a free
// entry, and a damaged savefile's other values count as free too.
bool names_a_spell(int entry) { return entry < REALM_SPELL_COUNT; }

// A learnable spell of the book at random, each alike; -1 when there is none.
int pick_learnable_spell(const object_instance *book)
{
    int pick = -1;
    int seen = 0;
    for (int slot = 0; slot < SPELL_BOOK_SLOTS; slot++) {
        const int spell = get_spell_in_book_slot(book, slot);
        if (spell < 0 || !can_use_spell(spell, false)) continue;
        seen++;
        if (pick_random_below(seen) == 0) pick = spell;
    }
    return pick;
}

void learn_spell(int spell, int realm)
{
    player_record *p = player;
    p->spell_state_bits[spell] |= SPELL_LEARNED;
    for (std::uint8_t &entry : p->spell_learn_order) {
        if (entry == spell) break;
        if (!names_a_spell(entry)) {
            entry = static_cast<std::uint8_t>(spell);
            break;
        }
    }
    const char *noun = get_spell_noun(realm);
    show_message_of_type_format(MESSAGE_STUDY, 0, "%sの%sを学んだ。", get_spell_name(realm, spell), noun);
    p->learnable_spells--;
    if (p->learnable_spells > 0) show_message_format("まだ %d 個の%sを学べる。", p->learnable_spells, noun);
    p->pending_redraw |= REDRAW_STUDY;
    p->pending_window |= WINDOW_OBJECT_RECALL;
}

// The spell's mana is spent; a caster who had too little faints, and may hurt its health.
void spend_mana(int cost)
{
    player_record *p = player;
    if (cost > p->mana) {
        const int shortfall = cost - p->mana;
        p->mana = 0;
        p->mana_frac = 0;
        show_message("精神を集中しすぎて気を失ってしまった！");
        change_paralysis_timer(p->timed_effects[TIMED_PARALYZED] +
                               pick_random_below(FAINT_TURNS_PER_MISSING_MANA * shortfall + 1) + 1);
        if (pick_random_below(100) < CON_DAMAGE_CHANCE) {
            const bool permanent = pick_random_below(100) < PERMANENT_DAMAGE_CHANCE;
            show_message("体を悪くしてしまった！");
            lower_stat(STAT_CON, 16 + pick_random_below(10), permanent);
        }
    } else {
        p->mana = static_cast<std::int16_t>(p->mana - cost);
    }
    p->pending_redraw |= REDRAW_MANA;
    p->pending_window |= WINDOW_CHARACTER | WINDOW_CHARACTER_FLAGS;
}

void cast_spell_of_realm(const realm_texts &texts)
{
    const int realm = texts.tval;
    if (get_class_realm() != realm) {
        show_message(texts.wrong_realm);
        return;
    }
    if (cannot_see_to_read()) {
        show_message("目が見えない！");
        return;
    }
    if (is_confused()) {
        show_message("混乱して唱えられない！");
        return;
    }
    const object_instance *book = choose_book(realm, texts.book_prompt, texts.no_book);
    if (!book) return;
    track_recall_kind(book->kind);
    process_all_pending_flags();

    const int spell = choose_spell_from_book(book, "唱える", true);
    if (spell == -2) show_message(texts.nothing_known);
    if (spell < 0) return;

    const class_spell_entry &entry = class_spell(spell);
    if (entry.mana > player->mana) {
        show_message(texts.too_little_mana);
        discard_pending_keys();
        if (!ask_yes_no("それでも挑戦しますか? ")) return;
    }

    if (pick_random_below(100) < compute_spell_failure(spell)) {
        if (option_is_on(OPT_flush_failure)) discard_pending_keys();
        show_message(texts.failed);
    } else {
        // A cancelled direction or item prompt: nothing was cast, nothing is spent.
        if (!apply_spell_effect_by_realm(realm, spell)) return;
        if (!(player->spell_state_bits[spell] & SPELL_CAST_ONCE)) {
            player->spell_state_bits[spell] |= SPELL_CAST_ONCE;
            add_experience(entry.level * entry.experience);
            player->pending_window |= WINDOW_OBJECT_RECALL;
        }
    }
    player->energy_used = SPELL_ENERGY;
    spend_mana(entry.mana);
}

}  // namespace

void view_spellbook_command()
{
    const int realm = get_class_realm();
    if (realm == 0) {
        show_message("本を読むことができない！");
        return;
    }
    const object_instance *book = choose_book(realm, "どの本を読みますか? ", "読める本がない。");
    if (book) show_book_spell_menu(book);
}

void learn_spell_command()
{
    const int realm = get_class_realm();
    if (realm == 0) {
        show_message("本を読むことができない！");
        return;
    }
    if (cannot_see_to_read()) {
        show_message("目が見えない！");
        return;
    }
    if (is_confused()) {
        show_message("混乱して読めない！");
        return;
    }
    const char *noun = get_spell_noun(realm);
    if (player->learnable_spells <= 0) {
        show_message_format("新しい%sを覚えることはできない！", noun);
        return;
    }
    const object_instance *book = choose_book(realm, "どの本から学びますか? ", "読める本がない。");
    if (!book) return;
    track_recall_kind(book->kind);
    process_all_pending_flags();

    int spell;
    if (p_class_info[player->class_index].flags & CF_CHOOSE_SPELLS) {
        spell = choose_spell_from_book(book, "学ぶ", false);
        if (spell == -1) return;
    } else {
        spell = pick_learnable_spell(book);
    }
    if (spell < 0) {
        show_message_format("その本には学ぶべき%sがない。", noun);
        return;
    }
    player->energy_used = SPELL_ENERGY;
    learn_spell(spell, realm);
}

void cast_arcane_spell_command() { cast_spell_of_realm(arcane_texts); }

void recite_prayer_command() { cast_spell_of_realm(divine_texts); }

int apply_spell_effect_by_realm(int realm_tval, int spell)
{
    if (spell < 0 || spell >= REALM_SPELL_COUNT) return 0;
    return realm_tval == TVAL_MAGIC_BOOK ? apply_arcane_spell(spell) : apply_divine_spell(spell);
}
