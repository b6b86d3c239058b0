// The guild screen: hand-in of a finished quest with its fame and reward, and what
// the guild shows: welcome, fame, offers or the quest in hand.
#include "objects/guild_screen.h"

#include <algorithm>
#include <cstdint>

#include "core/colors.h"
#include "core/format.h"
#include "core/message_line.h"
#include "core/random.h"
#include "core/screen_text.h"
#include "core/terminal.h"
#include "data/data_lookups.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "objects/floor_piles.h"
#include "objects/guild_quests.h"
#include "objects/inventory.h"
#include "objects/object_creation.h"
#include "objects/object_flags.h"
#include "objects/object_kinds.h"
#include "objects/object_list.h"
#include "objects/object_names.h"
#include "objects/object_values.h"
#include "objects/objects_state.h"
#include "objects/random_artifacts.h"
#include "objects/stores.h"
#include "player/pending_work.h"
#include "player/player_state.h"
#include "player/stat_tables.h"
#include "records/notes_journal.h"
#include "records/option_table.h"
#include "world/depth_allocation.h"
#include "world/world_state.h"

namespace {

constexpr int NAME_SIZE = 160;
// Draws before a reward gives up on what it was looking for and falls back: odd data
// (no kind an artifact can be made of, no kind at all at the depth) must not hang the
// guild.
constexpr int REWARD_DRAW_LIMIT = 1000;
// All the books of the realm may be owned or already tried, so the search has to give up at some
// point.
constexpr int BOOK_TRIES = 200;
constexpr int REWARD_POTION_SVAL = 55;
// The largest value the 16-bit fame can hold.
constexpr std::uint16_t FAME_LIMIT = 65535;

quest_entry *guild_record()
{
    if (!quest_info || !game_limits || game_limits->quest_count == 0) return nullptr;
    return &quest_info[0];
}

void raise_fame(int amount)
{
    // The sum is made in int and capped before it is narrowed, so fame 65534 plus 3 becomes 65535
    // instead of wrapping round to almost nothing.
    player->fame = static_cast<std::uint16_t>(std::min<int>(player->fame + amount, FAME_LIMIT));
}

// Null when the class index lies outside the table. class_has then answers false for every flag,
// and no book is offered.
const p_class_entry *player_class()
{
    if (!p_class_info || !game_limits || player->class_index >= game_limits->p_class_count) return nullptr;
    return &p_class_info[player->class_index];
}

bool class_has(std::uint32_t flag)
{
    const p_class_entry *c = player_class();
    return c && (c->flags & flag);
}

// Whether the character's strength holds a weapon of that weight (tenths of a pound).
bool can_wield_weight(int weight)
{
    const int row = std::clamp<int>(player->stat_index[STAT_STR], 0, STAT_TABLE_ROWS - 1);
    // The division drops tenths, so a weight of 159 counts as 15 pounds. The clamp above keeps the
    // strength index inside the table.
    return weight / 10 <= hold_by_str_table[row];
}

// Relies on the digger, hafted, polearm and sword types having consecutive numbers.
bool is_melee_weapon_tval(int tval) { return tval >= TVAL_DIGGER && tval <= TVAL_SWORD; }

// The character would not use it: too heavy, an unblessed blade for a priest, gloves
// that hinder a caster.
bool is_unsuitable(const object_instance *object)
{
    if (is_melee_weapon_tval(object->tval) && !can_wield_weight(object->weight)) return true;
    std::uint32_t f1, f2, f3;
    get_full_object_flags(object, &f1, &f2, &f3);
    if ((object->tval == TVAL_SWORD || object->tval == TVAL_POLEARM) && class_has(CF_BLESS_WEAPON) &&
        !(f3 & TR3_BLESSED))
        return true;
    // Gloves pass for such a caster if they give free action or a positive dexterity bonus; +2
    // will do, 0 or -1 will not.
    if (object->tval == TVAL_GLOVES && class_has(CF_CUMBER_GLOVE) && !(f3 & TR3_FREE_ACT) &&
        !((f1 & TR1_DEX) && object->pval > 0))
        return true;
    return false;
}

// The most valuable thing the character owns of each slot class: pack and equipment,
// the home, and the known objects of the level.
void find_best_owned(std::int32_t best[REWARD_SLOT_CLASS_COUNT])
{
    // A class in which nothing is owned stays at 0, so a candidate for it gains its whole value.
    std::fill(best, best + REWARD_SLOT_CLASS_COUNT, 0);
    auto consider = [&](const object_instance &object) {
        if (object.kind == 0) return;
        const int slot_class = get_reward_slot_class(&object);
        // Objects without a slot class must not be used as an index into best.
        if (slot_class >= REWARD_SLOT_CLASS_COUNT) return;
        best[slot_class] = std::max(best[slot_class], compute_object_value(&object));
    };
    for (const object_instance &object : inventory) consider(object);
    if (const store_record *home = get_store(HOME_STORE)) {
        for (int k = 0; k < home->stock_count; k++) consider(home->stock[k]);
    }
    // Index 0 stands for no object, and the high mark itself is not in use, so the scan runs from
    // 1 to one below it.
    for (int o = 1; object_list && o < object_high_mark; o++) {
        if (test_object_known(&object_list[o])) consider(object_list[o]);
    }
}

// Whether the pack (slots 0..22) or the home holds a book of that kind.
bool owns_book(const object_instance &book)
{
    for (int slot = 0; slot < INVENTORY_PACK_SLOTS; slot++) {
        if (inventory[slot].tval == book.tval && inventory[slot].sval == book.sval) return true;
    }
    const store_record *home = get_store(HOME_STORE);
    for (int k = 0; home && k < home->stock_count; k++) {
        if (home->stock[k].tval == book.tval && home->stock[k].sval == book.sval) return true;
    }
    return false;
}

// An object of an artifact class for the artifact reward, or false.
bool pick_artifact_reward_base(object_instance *object)
{
    for (int tries = 0; tries < REWARD_DRAW_LIMIT; tries++) {
        const int drop_type = pick_reward_drop_type();
        // Jewels are drawn again instead of being offered as an artifact base.
        if (drop_type == DROP_TYPE_JEWELS) continue;
        select_drop_kind_filter(drop_type);
        // object_level is the quest's base level here, because show_guild_screen sets it before
        // giving the reward. The kind filter is active for this single draw and is removed before
        // any continue can skip past it.
        const int kind = pick_kind_for_depth(object_level);
        remove_kind_filter();
        const object_entry *k = lookup_object_kind(kind);
        if (!k) continue;
        if (is_melee_weapon_tval(k->tval) && !can_wield_weight(k->weight)) continue;
        // The caller's object is overwritten even when the test below rejects it. After a failure
        // it holds a leftover, which give_item_reward resets.
        init_object_from_kind(object, kind);
        if (test_artifact_base_tval(object)) return true;
    }
    return false;
}

// A spell book of the character's realm that it does not own yet.
bool pick_book_reward(object_instance *reward)
{
    const p_class_entry *c = player_class();
    if (!c || c->spell_book == 0) return false;
    // The chance is 40 percent with the CF_ZERO_FAIL flag and 25 without, rolled once for the
    // whole reward.
    const int chance = class_has(CF_ZERO_FAIL) ? 40 : 25;
    if (roll_below(100) >= chance) return false;
    const int drop_type = c->spell_book == TVAL_MAGIC_BOOK ? 17 : 18;
    for (int tries = 0; tries < BOOK_TRIES; tries++) {
        object_instance book{};
        if (!create_random_object(&book, true, false, drop_type)) continue;
        object_entry *kind = lookup_object_kind(book.kind);
        if (!kind || kind->tried) continue;
        // Marked before ownership is checked, so a kind the character already owns is passed over
        // on later draws.
        kind->tried = 1;
        if (owns_book(book)) continue;
        *reward = book;
        return true;
    }
    return false;
}

// A weak character gets a potion instead: the statistics above the lowest rows add up
// to less than a random share.
bool needs_potion_reward()
{
    // Only what lies above index 10 counts: a statistic at 15 adds 5, one at 8 adds nothing and
    // does not lower the sum.
    int sum = 0;
    for (int s = 0; s < STAT_COUNT; s++) sum += std::max(player->stat_index[s] - 10, 0);
    // The threshold is 36 to 71, so a sum below 36 always gets the potion and one of 71 or more
    // never does.
    return sum < 36 + roll_below(36);
}

// Candidates compared against the best the character owns (level 4) or against each
// other (levels 2 and 3); false when none became the reward.
bool pick_candidate_reward(int reward_level, object_instance *reward)
{
    const int fame = player->fame;
    // More fame means more candidates to pick from: fame 50 gives a limit of 4 here, 5 for a
    // better object and 7 for the best.
    int limit = std::max(fame / 11, 1);
    if (reward_level == REWARD_BETTER_OBJECT) limit = std::max(fame / 9, 2);
    if (reward_level == REWARD_BEST_OBJECT) limit = std::max(fame / 7, 3);
    std::int32_t best_owned[REWARD_SLOT_CLASS_COUNT];
    // Filled only for the best object, the one level that compares against what the character
    // owns.
    if (reward_level == REWARD_BEST_OBJECT) find_best_owned(best_owned);
    const int quest_slot = game_limits->quest_artifact_index;

    bool chosen = false;
    std::int32_t best_value = -1;
    // Starting at 1 means a candidate must beat the owned object by more than 1, or by exactly 1
    // and win a coin toss.
    std::int32_t best_gain = 1;
    bool gain_seen = false;
    int previous_artifact = 0;
    int counted = 0;
    // One more than limit candidates are counted. Rejected draws do not count, so the second bound
    // is what ends the loop when hardly anything suits.
    for (int draw = 0; draw < REWARD_DRAW_LIMIT && counted <= limit; draw++) {
        // For the best object the chance of a good candidate grows with fame: fame 40 gives 39
        // percent, and above 100 it is certain.
        const bool good = reward_level == REWARD_BETTER_OBJECT ||
                          (reward_level == REWARD_BEST_OBJECT && roll_below(100) + 1 < fame);
        object_instance candidate{};
        if (!create_random_object(&candidate, good, false, pick_reward_drop_type())) continue;
        if (candidate.name1) {
            // It may come again while it is only a candidate.
            artifact_info[candidate.name1].created = 0;
        }
        // Done one draw late, when it is settled whether the previous candidate became the reward.
        // If reward still holds it, its slot must survive; slots below quest_slot are never wiped
        // here.
        if (previous_artifact >= quest_slot && previous_artifact != reward->name1) {
            wipe_artifact_slot(previous_artifact, false);
        }
        previous_artifact = candidate.name1;

        const int slot_class = get_reward_slot_class(&candidate);
        if (slot_class == REWARD_SLOT_NONE || is_unsuitable(&candidate)) continue;
        // Must come before the valuation, so that candidates are compared as identified objects.
        mark_object_known(&candidate);
        const std::int32_t value = compute_object_value(&candidate);

        if (reward_level == REWARD_BEST_OBJECT && slot_class < REWARD_SLOT_CLASS_COUNT) {
            // With 500 as the best owned value, a candidate worth 800 gains 300 and beats one
            // worth 2000 in a class where 1900 is owned.
            const std::int32_t gain = value - best_owned[slot_class];
            // A candidate that is no improvement is thrown away half the time, uncounted, which
            // leaves room for more draws.
            if (gain <= 0 && roll_below(2) == 0) continue;
            counted++;
            if (gain > best_gain || (gain == best_gain && roll_below(2) == 0)) {
                best_gain = gain;
                gain_seen = true;
                *reward = candidate;
                chosen = true;
                continue;
            }
            // Once something has improved on the character's own things, candidates that merely
            // have a high value can no longer replace it.
            if (gain_seen) continue;
        } else {
            counted++;
        }
        // Only a lower value is turned away, so the later of two equal candidates wins. Starting
        // from -1 lets even a worthless first one in.
        if (value < best_value) continue;
        best_value = value;
        *reward = candidate;
        chosen = true;
    }
    // The last candidate has no following draw to tidy up after it, so the same test is repeated
    // here.
    if (previous_artifact >= quest_slot && previous_artifact != reward->name1) wipe_artifact_slot(previous_artifact, false);
    return chosen;
}

// The reward is handed over: into the pack, or beside the character when it is full.
void hand_over_reward(object_instance *reward)
{
    // Everything about the reward is made known before it is named, so the messages and the note
    // can describe it fully.
    mark_kind_aware(reward);
    mark_object_known(reward);
    reward->ident |= IDENT_FULLY_KNOWN;
    char name[NAME_SIZE];
    format_object_name(name, sizeof name, reward, true, 3);
    if (reward->name1) {
        // pick_candidate_reward cleared this mark while the artifact was only a candidate. Now
        // that it is handed over it must not be made again.
        artifact_info[reward->name1].created = 1;
        if (option_is_on(OPT_adult_take_notes)) {
            char note[NAME_SIZE + 16];
            format_bounded(note, sizeof note, "報酬: %s", name);
            // extra_power_class is passed as the note's depth and has to be read before it is
            // cleared below.
            write_note_entry(note, reward->extra_power_class);
        }
        reward->extra_power_class = 0;
    }
    const int slot = test_pack_has_room(reward) ? add_object_to_pack(reward) : -1;
    if (slot >= 0 && slot < INVENTORY_PACK_SLOTS) {
        // Named again from the slot, so the message describes what the pack now holds there.
        format_object_name(name, sizeof name, &inventory[slot], true, 3);
        show_message_format("あなたへの報酬は%s(%c)です。", name, get_slot_label(slot));
    } else {
        show_message_format("ザックには%sを入れる隙間がない。", name);
        // A break chance of 0, so the reward cannot be destroyed as it lands.
        scatter_object_near(reward, 0, player->grid_y, player->grid_x);
        show_message("あなたへの報酬が外で待っています！");
    }
    player->pending_update |= UPDATE_BONUSES;
    player->pending_notice |= NOTICE_COMBINE_PACK | NOTICE_SORT_PACK;
    player->pending_window |= WINDOW_PACK | WINDOW_EQUIPMENT | WINDOW_CHARACTER;
}

// Hands in the guild's quest when it is done; true when it was.
bool hand_in_quest(quest_entry &quest)
{
    switch (quest.quest_kind) {
    case QUEST_KIND_KILL_RACE: case QUEST_KIND_KILL_UNIQUE:
        // An active level of 0 marks the quest as done, and a reward level must still be there to
        // be paid out.
        if (quest.active_level != 0 || !quest.reward_level) return false;
        raise_fame(1 + roll_below(2));
        return true;
    case QUEST_KIND_VAULT: {
        // A vault quest is finished by having the item in the pack; active_level is not consulted.
        const int slot = find_quest_item_in_pack();
        if (slot < 0) return false;
        raise_fame(3);
        if (option_is_on(OPT_adult_take_notes)) {
            char name[NAME_SIZE], note[NAME_SIZE + 40];
            format_object_name(name, sizeof name, &inventory[slot], false, 0);
            format_bounded(note, sizeof note, "冒険者ギルドに%sを持ち帰った。", name);
            write_note_entry(note, quest.base_level);
        }
        // Comes after the note, whose text needs the artifact's name. From here on the item in the
        // pack has no artifact behind it, so it is removed at once.
        wipe_artifact_slot(game_limits->quest_artifact_index, true);
        change_pack_item_count(slot, -inventory[slot].number);
        remove_empty_pack_item(slot);
        return true;
    }
    case QUEST_KIND_NEST: case QUEST_KIND_PIT: case QUEST_KIND_FORTRESS:
        if (quest.active_level != 0 || !quest.reward_level) return false;
        // With the roll below, a fortress raises fame by 3 or 4, a nest or pit by 2 or 3.
        raise_fame(quest.quest_kind == QUEST_KIND_FORTRESS ? 2 : 1);
        raise_fame(1 + roll_below(2));
        return true;
    default:
        return false;
    }
}

struct fame_word {
    int up_to;   // fame / 5 at most
    const char *word;
    byte attr;
};
// Must stay in rising order of up_to, because draw_guild_view takes the first row that fits: fame
// 34 gives step 6 and the third word, fame 35 gives step 7 and the fourth.
constexpr fame_word fame_words[] = {
    {0, "わずか", ATTR_RED},           {3, "普通", ATTR_YELLOW},       {6, "よい", ATTR_YELLOW},
    {8, "大変良い", ATTR_YELLOW},      {10, "すばらしい", ATTR_LIGHT_GREEN}, {13, "非常にすばらしい", ATTR_LIGHT_GREEN},
    {17, "英雄的", ATTR_LIGHT_GREEN},  {9999, "伝説的", ATTR_LIGHT_GREEN},
};

struct offer_name {
    const char *name;
    byte attr;
};
// Indexed by the OFFER_ constants, so the rows must keep their order.
constexpr offer_name offer_names[QUEST_OFFER_COUNT] = {
    {"モンスターのクエスト", ATTR_BLUE},
    {"巣・部屋のクエスト", ATTR_VIOLET},
    {"階のクエスト", ATTR_ORANGE},
    {"地下室のクエスト", ATTR_LIGHT_RED},
};

void draw_guild_view()
{
    char address[NAME_SIZE];
    make_patron_address(address, sizeof address);
    draw_text("     冒険者ギルド", 3, 30);
    char line[NAME_SIZE + 40];
    format_bounded(line, sizeof line, "冒険者ギルドへようこそ、%s。", address);
    draw_text(line, 5, 3);
    draw_text("現在のあなたの名声 : ", 6, 3);
    const int step = player->fame / 5;
    for (const fame_word &w : fame_words) {
        if (step <= w.up_to) {
            draw_colored_text(w.attr, w.word, 6, 24);
            break;
        }
    }

    if (player->guild_quest_level == 0) {
        draw_text("引き受けることの出来るクエスト:", 8, 3);
        int n = 0;
        for (int offer = 0; offer < QUEST_OFFER_COUNT; offer++) {
            // Uses the same test in the same order as take_guild_quest, so the letters shown here
            // are the ones its menu accepts.
            if (!is_quest_kind_available(offer)) continue;
            char letter[8];
            format_bounded(letter, sizeof letter, "%c)", 'a' + n);
            draw_text(letter, 10 + n, 0);
            draw_colored_text(offer_names[offer].attr, offer_names[offer].name, 10 + n, 4);
            n++;
        }
        return;
    }

    draw_text("現在引き受けているクエスト:", 8, 3);
    char text[320];
    // Form 2 is the location and form 1 the task, each on its own row.
    compose_quest_text(text, sizeof text, player->guild_quest_level, 2);
    draw_text(text, 10, 3);
    compose_quest_text(text, sizeof text, player->guild_quest_level, 1);
    draw_text(text, 11, 3);
    const quest_entry *quest = guild_record();
    const int kind = get_quest_type_at_level(player->guild_quest_level);
    // Looked up for every kind of quest, but used only when the kind below says that the race
    // field is the target.
    const monster_entry *race = quest ? lookup_monster_race(quest->race) : nullptr;
    if ((kind == QUEST_KIND_KILL_RACE || kind == QUEST_KIND_KILL_UNIQUE) && race) {
        int x = 0, y = 0;
        query_cursor_position(&x, &y);
        // The symbol is written where the cursor was left after the task text, so nothing may be
        // drawn between the two.
        write_text_at_cursor(3, ATTR_WHITE, " ('");
        write_char_at_cursor(race->shown_color, static_cast<char>(race->shown_symbol));
        write_text_at_cursor(2, ATTR_WHITE, "')");
    }
}

}  // namespace

void show_guild_screen()
{
    quest_entry *quest = guild_record();
    // The hand-in comes before drawing, so simply opening the screen pays out a finished quest,
    // and the view then shows the raised fame and new offers.
    if (quest && hand_in_quest(*quest)) {
        // Rewards are generated for the depth of the quest. The level is put back to dungeon_level
        // once they have been handed over.
        object_level = quest->base_level;
        if (quest->reward_level == REWARD_GOLD) give_gold_reward();
        else give_item_reward(quest->reward_level);
        process_pending_notices();
        process_all_pending_flags();
        object_level = player->dungeon_level;
        // Must wait until the reward is given, because give_item_reward still reads the record's
        // base level for the power of an artifact.
        clear_guild_quest();
        blank_terminal();
    }
    draw_guild_view();
}

void give_gold_reward()
{
    const byte saved_mode = object_generation_mode;
    object_generation_mode = OBJECT_MODE_REWARD;
    // Fame 40 gives 10 handfuls; below 12 it is always 4.
    const int handfuls = player->fame < 12 ? 4 : player->fame / 4;
    for (int i = 0; i < handfuls; i++) {
        object_instance gold{};
        bool made = false;
        for (int tries = 0; tries < REWARD_DRAW_LIMIT && !made; tries++) made = create_gold_object(&gold);
        // When no gold can be made the loop stops, and the handfuls already paid are kept.
        if (!made) break;
        show_message_format("報酬として$%ldを受け取った。", static_cast<long>(gold.pval));
        settle_message_line();
        // Added in 64 bits and capped, so a rich character's purse stays at the maximum instead of
        // turning negative.
        player->gold = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t(player->gold) + gold.pval, INT32_MAX));
    }
    player->pending_redraw |= REDRAW_GOLD;
    player->pending_window |= WINDOW_CHARACTER;
    object_generation_mode = saved_mode;
}

// Works down a chain until something is chosen: an artifact, a book or potion for the best object
// level, compared candidates, any random object, and finally gold.
void give_item_reward(int reward_level)
{
    const byte saved_mode = object_generation_mode;
    object_generation_mode = OBJECT_MODE_REWARD;
    object_instance reward{};
    bool chosen = false;
    // An artifact reward is a best object while player-made artifacts are not made.
    if (reward_level == REWARD_ARTIFACT && option_is_on(OPT_adult_no_xtra_artifacts)) reward_level = REWARD_BEST_OBJECT;

    if (reward_level == REWARD_ARTIFACT) {
        char address[NAME_SIZE];
        make_patron_address(address, sizeof address);
        if (pick_artifact_reward_base(&reward)) {
            show_message_format("あなたのためにアーティファクトを作りましょう、%s。", address);
            settle_message_line();
            const quest_entry *quest = guild_record();
            // The mean of fame and the quest's depth: fame 100 and base level 40 give a power of
            // 70.
            const int power = (player->fame + (quest ? quest->base_level : 0)) / 2;
            chosen = create_artifact_from_object(&reward, power, true);
        }
        if (!chosen) {
            show_message_format("アーティファクトが作成できませんでした、%s。", address);
            // The failed attempt may have left its base object behind. It is emptied, and the
            // reward continues as a best object.
            reward = object_instance{};
            reward_level = REWARD_BEST_OBJECT;
        }
    }

    if (!chosen && reward_level == REWARD_BEST_OBJECT) {
        chosen = pick_book_reward(&reward);
        // A book goes first; the potion is considered only when no book was picked.
        if (!chosen && needs_potion_reward()) {
            const int kind = find_kind_silently(TVAL_POTION, REWARD_POTION_SVAL);
            // A kind of 0 means the data has no such potion, and the compared candidates follow
            // instead.
            if (kind) {
                init_object_from_kind(&reward, kind);
                chosen = true;
            }
        }
    }
    // An artifact level that was not fulfilled has become the best object level by now, so only
    // the object levels reach this call.
    if (!chosen) chosen = pick_candidate_reward(reward_level, &reward);

    const bool good = reward_level >= REWARD_BETTER_OBJECT;
    // The last resort takes the first object of any type that can be made, without weighing its
    // value or whether it suits the character.
    for (int tries = 0; !chosen && tries < REWARD_DRAW_LIMIT; tries++) {
        reward = object_instance{};
        chosen = create_random_object(&reward, good, false, 0);
    }
    // Restored before the gold fallback, which saves and sets the mode for itself.
    object_generation_mode = saved_mode;
    if (!chosen) {
        // Nothing at all can be made at this depth: the guild pays in gold instead.
        give_gold_reward();
        return;
    }
    hand_over_reward(&reward);
}

int pick_reward_drop_type()
{
    static constexpr int drop_types[] = {5, 6, 7, 8, 9, 10, 11, 13, 14};
    // Each entry is equally likely, one in nine, and the divisor follows the size of the table
    // when entries are added.
    return drop_types[roll_below(sizeof drop_types / sizeof drop_types[0])];
}

// The numbers index the table of best owned values, so they must stay below
// REWARD_SLOT_CLASS_COUNT. Types worn in the same place share a number because they compete for
// it, as all body armours do.
int get_reward_slot_class(const object_instance *object)
{
    switch (object->tval) {
    case TVAL_DIGGER: case TVAL_HAFTED: case TVAL_POLEARM: case TVAL_SWORD: return 0;
    case TVAL_LAUNCHER: return 1;
    case TVAL_RING: return 2;
    case TVAL_AMULET: return 3;
    case TVAL_LIGHT: return 4;
    case TVAL_SOFT_ARMOR: case TVAL_HARD_ARMOR: case TVAL_DRAGON_ARMOR: return 5;
    case TVAL_CLOAK: return 6;
    case TVAL_SHIELD: case TVAL_DRAGON_SHIELD: return 7;
    case TVAL_HELM: case TVAL_CROWN: return 8;
    case TVAL_GLOVES: return 9;
    case TVAL_BOOTS: return 10;
    // pick_candidate_reward passes over such objects, and find_best_owned leaves them out of the
    // comparison.
    default: return REWARD_SLOT_NONE;
    }
}
