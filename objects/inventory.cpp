// The player's objects and their slots: labels and names, counts and weights, the pack
// order, adding, taking off, dropping, merging and sorting, charges of split stacks,
// what-is-left messages, and theft from a monster.
#include "objects/inventory.h"

#include <algorithm>
#include <cstdint>
#include <functional>

#include "core/interned_strings.h"
#include "core/message_line.h"
#include "core/random.h"
#include "data/data_lookups.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "monsters/monster_damage.h"
#include "monsters/monster_lore.h"
#include "monsters/monsters_state.h"
#include "objects/floor_piles.h"
#include "objects/object_creation.h"
#include "objects/object_names.h"
#include "objects/object_values.h"
#include "objects/squelch.h"
#include "player/player_state.h"
#include "player/stat_tables.h"
#include "world/level_map.h"
#include "world/world_state.h"

// Slots from 0 up to and including the overflow slot are the pack, and the rest from
// INVENTORY_FIRST_EQUIPMENT are equipment; a zero kind marks an empty slot. Pack objects sit
// without gaps from slot 0, so adding, removing and sorting all shift neighbours. The player's
// pack_count, equipment_count and pack_weight are kept apart from the array and must change along
// with it.
object_instance inventory[INVENTORY_SLOTS];

namespace {

constexpr int NAME_SIZE = 160;
// Tries at making the object a theft takes before it takes gold instead; a drop type
// with no kind at this depth would otherwise be asked for ever.
constexpr int THEFT_OBJECT_TRIES = 100;

struct slot_words {
    const char *short_name;
    const char *phrase;
};

// By slot from the pack (every pack slot and the overflow slot share the first row)
// to the feet.
const slot_words pack_slot_words = {"ザック", "ザックに入っている"};
// Indexed by slot minus INVENTORY_FIRST_EQUIPMENT, so the rows must stay in the order of the
// equipment slots. A new slot without a row here would get null words.
const slot_words equipment_slot_words[INVENTORY_SLOTS - INVENTORY_FIRST_EQUIPMENT] = {
    {"打撃用", "打撃用に装備している"},   {"射撃用", "射撃用に装備している"},
    {"左手指", "左手の指にはめている"},   {"右手指", "右手の指にはめている"},
    {"  首", "首にかけている"},           {" 光源", "光源にしている"},
    {"  体", "体に着ている"},             {"体の上", "身にまとっている"},
    {"  腕", "腕につけている"},           {"  頭", "頭にかぶっている"},
    {"  手", "手につけている"},           {"  足", "足にはいている"},
};
const slot_words too_heavy_words = {"運搬中", "持つだけで精一杯の"};

// The slot (or minus the floor object) follow_pack_slot marks, moved along as the pack
// shifts under it; NO_SLOT once its object has gone. The kind tells a reused floor
// index from the object that was there.
constexpr int NO_SLOT = INVENTORY_SLOTS;
// Takes the same values as a selection: 0 and up for a slot, negative for a floor object. Any code
// that shifts pack objects has to adjust it too, or it will point at a neighbour.
int followed_slot = NO_SLOT;
int followed_kind = 0;

bool is_slot(int slot) { return slot >= 0 && slot < INVENTORY_SLOTS; }
bool is_pack_slot(int slot) { return slot >= 0 && slot < INVENTORY_FIRST_EQUIPMENT; }
// Index 0 is refused, which is what lets a floor object be written as minus its index without
// clashing with slot 0.
bool is_floor_object(int object) { return object_list && object > 0 && object < object_high_mark && object_list[object].kind; }

const slot_words &words_for_slot(int slot)
{
    // Slots out of range get the pack's words too, so callers need no check of their own.
    if (!is_slot(slot) || slot < INVENTORY_FIRST_EQUIPMENT) return pack_slot_words;
    // A weapon or launcher heavier than the strength can hold is only carried.
    const object_instance &held = inventory[slot];
    if ((slot == INVENTORY_WEAPON || slot == INVENTORY_BOW) && held.kind) {
        const int row = std::clamp(static_cast<int>(player->stat_index[STAT_STR]), 0, STAT_TABLE_ROWS - 1);
        // The division drops the remainder: with a table value of 20, a weight of 209 gives 20 and
        // is still wielded, while 210 gives 21 and is too heavy.
        if (hold_by_str_table[row] < held.weight / 10) return too_heavy_words;
    }
    return equipment_slot_words[slot - INVENTORY_FIRST_EQUIPMENT];
}

// Writes up to NAME_SIZE characters whatever the caller passes, so the buffer must be at least
// that long.
void name_with_count(char *name, const object_instance *object) { format_object_name(name, NAME_SIZE, object, true, 3); }

// --- the pack order ---

bool is_class_book(const object_instance *object)
{
    // Without a usable class record no object counts as a class book, and the order falls through
    // to the other rules.
    if (!p_class_info || player->class_index >= p_class_header.record_count) return false;
    const int book = p_class_info[player->class_index].spell_book;
    return book != 0 && object->tval == book;
}

bool is_kind_aware(const object_instance *object)
{
    const object_entry *kind = lookup_object_kind(object->kind);
    return kind && kind->aware;
}

// Whether the pack order puts a before b: the first rule that tells them apart decides;
// objects no rule tells apart keep their order.
bool goes_before(const object_instance *a, const object_instance *b)
{
    // Class books come first, then higher tval, aware kinds, lower sval, known objects, lights
    // with more turns left and finally higher value. Two equal objects give false both ways round,
    // and the sort relies on this to leave them where they are.
    const bool a_book = is_class_book(a), b_book = is_class_book(b);
    if (a_book != b_book) return a_book;
    if (a->tval != b->tval) return a->tval > b->tval;
    const bool a_aware = is_kind_aware(a), b_aware = is_kind_aware(b);
    if (a_aware != b_aware) return a_aware;
    if (a->sval != b->sval) return a->sval < b->sval;
    const bool a_known = test_object_known(a), b_known = test_object_known(b);
    if (a_known != b_known) return a_known;
    if (a->tval == TVAL_LIGHT && a->timeout != b->timeout) return a->timeout > b->timeout;
    return compute_object_value(a) > compute_object_value(b);
}

// The first slot from 0 below limit whose object the pack order puts after object;
// limit when there is none.
int find_pack_place(const object_instance *object, int limit)
{
    for (int p = 0; p < limit; p++) {
        // Equal objects are passed over, so a new object lands behind those it ties with.
        if (inventory[p].kind && goes_before(object, &inventory[p])) return p;
    }
    return limit;
}

// Slot from's object moves to slot to (below it); those between move up one.
void move_pack_object_down(int from, int to)
{
    const object_instance moved = inventory[from];
    for (int k = from; k > to; k--) inventory[k] = inventory[k - 1];
    inventory[to] = moved;
    // The mark moves with its object: for a move from 5 to 2, a mark on 5 becomes 2 and a mark on
    // 3 becomes 4.
    if (followed_slot == from) {
        followed_slot = to;
    } else if (followed_slot >= to && followed_slot < from) {
        followed_slot++;
    }
}

// Closes pack slot i: the slots above move down and the overflow slot is emptied.
void close_pack_slot(int slot)
{
    // Only marks on pack slots above the closed one shift; equipment slots and negative floor
    // marks keep their value.
    if (followed_slot == slot) {
        followed_slot = NO_SLOT;
    } else if (followed_slot > slot && followed_slot < INVENTORY_FIRST_EQUIPMENT) {
        followed_slot--;
    }
    // The last copy reads the overflow slot, so the first equipment slot is never pulled into the
    // pack.
    for (int i = slot; i < INVENTORY_OVERFLOW_SLOT; i++) inventory[i] = inventory[i + 1];
    clear_object_record(&inventory[INVENTORY_OVERFLOW_SLOT]);
    // The weight is not touched here. Callers have either taken it off already by bringing the
    // count to zero, or have merged the object into another stack, which leaves the total as it
    // was.
    player->pack_count--;
    player->pending_window |= WINDOW_PACK;
}

// --- theft ---

// What is stolen is taken, or left on the thief's mark's grid when the pack is full.
void take_stolen_object(object_instance *object, int y, int x, const char *name, bool artifact_kept)
{
    // Checked first because add_object_to_pack would also accept the object into the overflow
    // slot.
    if (test_pack_has_room(object)) {
        const int slot = add_object_to_pack(object);
        if (slot >= 0) {
            if (artifact_kept) {
                show_message_format("%s(%c)を盗んだ。", name, get_slot_label(slot));
                return;
            }
            show_message_format("%sを盗んだ。", name);
            char full[NAME_SIZE];
            // Named again from the slot, since the loot may have joined a stack and the count to
            // show is that of the whole stack.
            name_with_count(full, &inventory[slot]);
            show_message_format("%s(%c)を持っている。", full, get_slot_label(slot));
            return;
        }
    }
    show_message_format("ザックには%sを入れる隙間がない。", name);
    show_message_format("%sは床に落ちた。", name);
    // A full pile on the grid must not swallow the object: it falls nearby instead.
    if (put_object_on_grid(y, x, object) == 0) scatter_object_near(object, 0, y, x);
}

bool steal_object(int monster, const monster_entry &race, int y, int x)
{
    const std::uint32_t drops = race.flags[0];
    const bool good = drops & RF1_DROP_GOOD, great = drops & RF1_DROP_GREAT;
    const int drop_type = (drops & RF1_DROP_CHEST) ? DROP_TYPE_CHEST : 0;
    object_instance object;
    bool made = false;
    for (int tries = 0; tries < THEFT_OBJECT_TRIES && !made; tries++) {
        // Each try starts from an empty record, so nothing from a failed one carries over.
        clear_object_record(&object);
        made = create_random_object(&object, good, great, drop_type);
    }
    // Nothing has been shown or learned yet, so the caller can turn to gold instead.
    if (!made) return false;

    char name[NAME_SIZE];
    format_object_name(name, sizeof name, &object, true, 0);
    learn_monster_drops(monster, 1, 0);
    const object_entry *kind = lookup_object_kind(object.kind);
    // Loot of a known kind set to the highest squelch level is announced but never reaches the
    // pack or the floor. It still counts as a successful theft, so no gold follows. An object with
    // name1 set is kept instead.
    if (kind && kind->aware && kind->squelch == SQUELCH_SETTING_MAX) {
        if (!object.name1) {
            show_message_format("%sを盗んだ。{自動破壊}", name);
            return true;
        }
        object.discount = OBJECT_FEELING_INDESTRUCTIBLE;
        show_message_format("%sは自動破壊できない。", name);
        take_stolen_object(&object, y, x, name, true);
        return true;
    }
    take_stolen_object(&object, y, x, name, false);
    return true;
}

void steal_gold(int monster, int race_index)
{
    object_instance gold;
    clear_object_record(&gold);
    // A global that steers create_gold_object; it is set for the first attempt only and reset at
    // once, so that neither the retry nor later gold is bound to this monster's coin.
    forced_coin_kind = static_cast<std::int16_t>(pick_coin_kind_for_monster(race_index));
    // Only a coin kind missing from the object file fails; any coin will do then.
    bool made = create_gold_object(&gold);
    forced_coin_kind = 0;
    if (!made) made = create_gold_object(&gold);
    // If both attempts fail, the theft ends with no message and no gold.
    if (made) {
        char name[NAME_SIZE];
        name_with_count(name, &gold);
        show_message_format(" $%ld の価値がある%sを盗んだ。", static_cast<long>(gold.pval), name);
        player->gold += gold.pval;
        player->pending_redraw |= REDRAW_GOLD;
        player->pending_window |= WINDOW_CHARACTER | WINDOW_CHARACTER_FLAGS;
        learn_monster_drops(monster, 0, 1);
    }
}

}  // namespace

// --- slots and labels ---

char get_slot_label(int slot)
{
    // Equipment letters start again at 'a', so a letter alone does not tell pack from equipment;
    // the caller must know which list it was read from.
    if (slot >= INVENTORY_FIRST_EQUIPMENT) return static_cast<char>('a' + slot - INVENTORY_FIRST_EQUIPMENT);
    return static_cast<char>('a' + (slot < 0 ? 0 : slot));
}

int pack_label_to_slot(int key)
{
    const int slot = key - 'a';
    // The overflow slot can be chosen as well, and a letter for an empty slot gives -1.
    if (slot < 0 || slot > INVENTORY_OVERFLOW_SLOT || !inventory[slot].kind) return -1;
    return slot;
}

int equipment_label_to_slot(int key)
{
    // The letter counts from the first equipment slot: 'b' gives INVENTORY_FIRST_EQUIPMENT + 1.
    const int slot = key - 'a' + INVENTORY_FIRST_EQUIPMENT;
    if (slot < INVENTORY_FIRST_EQUIPMENT || slot >= INVENTORY_SLOTS || !inventory[slot].kind) return -1;
    return slot;
}

int get_equipment_slot_for_object(const object_instance *object)
{
    // Quest items get no slot, whatever their tval.
    if (object->ident & IDENT_QUEST_ITEM) return -1;
    switch (object->tval) {
    case TVAL_LAUNCHER: return INVENTORY_BOW;
    case TVAL_DIGGER:
    case TVAL_HAFTED:
    case TVAL_POLEARM:
    case TVAL_SWORD: return INVENTORY_WEAPON;
    case TVAL_BOOTS: return INVENTORY_FEET;
    case TVAL_GLOVES: return INVENTORY_HANDS;
    case TVAL_HELM:
    case TVAL_CROWN: return INVENTORY_HEAD;
    case TVAL_SHIELD:
    case TVAL_DRAGON_SHIELD: return INVENTORY_SHIELD;
    case TVAL_CLOAK: return INVENTORY_CLOAK;
    case TVAL_SOFT_ARMOR:
    case TVAL_HARD_ARMOR:
    case TVAL_DRAGON_ARMOR: return INVENTORY_BODY;
    case TVAL_LIGHT: return INVENTORY_LIGHT;
    case TVAL_AMULET: return INVENTORY_AMULET;
    // The right hand is filled first. With a ring there the answer is the left hand even if that
    // is taken too, so the result does not promise an empty slot.
    case TVAL_RING: return inventory[INVENTORY_RIGHT_RING].kind ? INVENTORY_LEFT_RING : INVENTORY_RIGHT_RING;
    default: return -1;
    }
}

const char *get_slot_short_name(int slot) { return words_for_slot(slot).short_name; }

const char *get_slot_phrase(int slot) { return words_for_slot(slot).phrase; }

// --- counts ---

void change_pack_item_count(int slot, int delta)
{
    // A count brought to zero leaves the object in its slot, so that it can still be named.
    // remove_empty_pack_item has to follow to free the slot.
    if (!is_slot(slot) || inventory[slot].kind == 0) return;
    object_instance &o = inventory[slot];
    // The weight follows the change really made: taking 5 from a stack of 3 leaves 0 and removes
    // the weight of 3.
    const int count = std::clamp(o.number + delta, 0, PACK_COUNT_LIMIT);
    if (count == o.number) return;
    player->pack_weight += (count - o.number) * o.weight;
    o.number = static_cast<byte>(count);
    player->pending_update |= UPDATE_BONUSES | UPDATE_MAX_MANA;
    player->pending_notice |= NOTICE_COMBINE_PACK;
    player->pending_window |= WINDOW_PACK | WINDOW_EQUIPMENT;
}

void remove_empty_pack_item(int slot)
{
    // Does nothing while any are left, so it can be called after every reduction.
    if (!is_slot(slot) || inventory[slot].kind == 0 || inventory[slot].number != 0) return;
    if (is_pack_slot(slot)) {
        close_pack_slot(slot);
        return;
    }
    // Equipment slots have fixed meanings, so the slot is emptied in place and no other object
    // moves.
    player->equipment_count--;
    clear_object_record(&inventory[slot]);
    if (followed_slot == slot) followed_slot = NO_SLOT;
    player->pending_update |= UPDATE_BONUSES | UPDATE_LIGHT_RADIUS | UPDATE_MAX_MANA;
    player->pending_window |= WINDOW_EQUIPMENT | WINDOW_CHARACTER | WINDOW_CHARACTER_FLAGS;
    player->pending_redraw |= REDRAW_EQUIPMENT_GLYPHS | REDRAW_TIMED_RESISTS;
}

void change_floor_item_count(int object, int delta)
{
    if (!is_floor_object(object)) return;
    object_instance &o = object_list[object];
    // Floor objects add nothing to the player's burden, so no weight or update flag changes here.
    o.number = static_cast<byte>(std::clamp(o.number + delta, 0, PACK_COUNT_LIMIT));
}

void remove_empty_floor_item(int object)
{
    if (!is_floor_object(object) || object_list[object].number != 0) return;
    destroy_object_by_index(object);
}

void show_pack_item_count(int slot)
{
    // Has to run between the change of count and the removal: it needs the record even when none
    // are left.
    if (!is_slot(slot) || inventory[slot].kind == 0) return;
    char name[NAME_SIZE];
    name_with_count(name, &inventory[slot]);
    if (inventory[slot].number > 0)
        show_message_format("まだ%s(%c)を持っている。", name, get_slot_label(slot));
    else
        show_message_format("もう%sを持っていない。", name);
}

void show_floor_item_count(int object)
{
    if (!is_floor_object(object)) return;
    char name[NAME_SIZE];
    name_with_count(name, &object_list[object]);
    if (object_list[object].number > 0)
        show_message_format("床上には、まだ %sがある。", name);
    else
        show_message_format("床上には、もう%sはない。", name);
}

namespace {

bool shows_charges(const object_instance &o)
{
    // An unidentified staff or wand is left out, as the message would give away its charges.
    return (o.tval == TVAL_STAFF || o.tval == TVAL_WAND) && test_object_known(&o);
}

}  // namespace

void show_pack_item_charges(int slot)
{
    if (!is_slot(slot) || !inventory[slot].kind || !shows_charges(inventory[slot])) return;
    if (inventory[slot].pval > 0)
        show_message_format("あと %d 回分の魔力が残っている。", inventory[slot].pval);
    else
        show_message("もう魔力が残っていない。");
}

void show_floor_item_charges(int object)
{
    if (!is_floor_object(object) || !shows_charges(object_list[object])) return;
    if (object_list[object].pval > 0)
        show_message_format("この床上のアイテムは、あと %d 回分の魔力が残っている。", object_list[object].pval);
    else
        show_message("この床上のアイテムは、もう魔力が残っていない。");
}

object_instance *get_selected_object(int slot)
{
    // An empty slot still gives a pointer, so callers must check kind. NO_SLOT lies past the last
    // slot and gives null.
    if (is_slot(slot)) return &inventory[slot];
    if (slot < 0 && is_floor_object(-slot)) return &object_list[-slot];
    return nullptr;
}

void follow_pack_slot(int slot)
{
    const object_instance *object = get_selected_object(slot);
    // Following an empty or invalid selection clears the mark, and find_followed_slot then reports
    // failure.
    followed_slot = object && object->kind ? slot : NO_SLOT;
    followed_kind = object ? object->kind : 0;
}

bool find_followed_slot(int *slot)
{
    if (followed_slot == NO_SLOT) return false;
    const object_instance *object = get_selected_object(followed_slot);
    // A different kind at the marked place means the object has been replaced, and the mark no
    // longer holds.
    if (!object || object->kind != followed_kind) return false;
    *slot = followed_slot;
    return true;
}

bool find_object_slot(const object_instance *object, int *slot)
{
    // The pointer may belong to either of two arrays. Comparing unrelated pointers with plain <
    // has no specified result, while std::less gives a consistent order.
    const std::less_equal<const object_instance *> not_after;
    const std::less<const object_instance *> before;
    if (not_after(inventory, object) && before(object, inventory + INVENTORY_SLOTS)) {
        *slot = static_cast<int>(object - inventory);
        return true;
    }
    // The strict comparison leaves out floor index 0, whose negative would read as slot 0.
    if (object_list && before(object_list, object) && before(object, object_list + object_high_mark)) {
        *slot = -static_cast<int>(object - object_list);
        return true;
    }
    return false;
}

void use_up_selected_item(int slot, int count)
{
    // The order matters in both branches: the count drops, the remainder is shown while the record
    // exists, and only then is an empty stack removed.
    if (slot >= 0) {
        change_pack_item_count(slot, -count);
        show_pack_item_count(slot);
        remove_empty_pack_item(slot);
    } else {
        change_floor_item_count(-slot, -count);
        show_floor_item_count(-slot);
        remove_empty_floor_item(-slot);
    }
}

// --- the pack ---

bool test_pack_has_room(const object_instance *object)
{
    // The overflow slot does not count as room. A full pack can still take an object that stacks
    // with one it holds.
    if (player->pack_count < INVENTORY_PACK_SLOTS) return true;
    for (int i = 0; i < INVENTORY_PACK_SLOTS; i++) {
        if (inventory[i].kind && test_objects_stack(&inventory[i], object)) return true;
    }
    return false;
}

int add_object_to_pack(const object_instance *object)
{
    if (object->kind == 0) return -1;
    // Joining a stack is tried before taking a slot, so pack_count stays the same and only the
    // weight grows.
    for (int i = 0; i < INVENTORY_PACK_SLOTS; i++) {
        if (!inventory[i].kind || !test_objects_stack(&inventory[i], object)) continue;
        merge_object_stacks(&inventory[i], object);
        player->pack_weight += object->number * object->weight;
        player->pending_update |= UPDATE_BONUSES;
        player->pending_window |= WINDOW_PACK;
        return i;
    }
    // A count above INVENTORY_PACK_SLOTS means the overflow slot is in use as well.
    if (player->pack_count > INVENTORY_PACK_SLOTS) return -1;

    int slot = 0;
    while (slot <= INVENTORY_OVERFLOW_SLOT && inventory[slot].kind) slot++;
    if (slot > INVENTORY_OVERFLOW_SLOT) return -1;

    // Worked on as a copy, so the autoinscription does not alter the caller's object.
    object_instance entering = *object;
    stamp_autoinscription(&entering);
    // The overflow slot is left unsorted: its object falls before the next command.
    if (slot < INVENTORY_OVERFLOW_SLOT) {
        // The search stops at the free slot, so the shift below moves only occupied slots. With
        // five objects and place 2, slots 2 to 4 move to 3 to 5, and a mark on 4 becomes 5.
        const int place = find_pack_place(&entering, slot);
        for (int k = slot; k > place; k--) inventory[k] = inventory[k - 1];
        if (followed_slot >= place && followed_slot < slot) followed_slot++;
        slot = place;
    }
    object_instance &o = inventory[slot];
    copy_object_record(&o, &entering);
    // The pile link, the holding monster and the grid describe an object lying on the level or
    // carried by a monster, so they must not come along into the pack.
    o.next_in_pile = 0;
    o.held_by_monster = 0;
    o.y = o.x = 0;
    o.marked = 0;
    player->pack_weight += o.number * o.weight;
    player->pack_count++;
    player->pending_update |= UPDATE_BONUSES;
    player->pending_notice |= NOTICE_COMBINE_PACK | NOTICE_SORT_PACK;
    player->pending_window |= WINDOW_PACK;
    return slot;
}

int take_off_equipment(int slot, int count)
{
    if (count <= 0 || !is_slot(slot) || !inventory[slot].kind) return -1;
    object_instance &worn = inventory[slot];
    if (count > worn.number) count = worn.number;
    // Copied before the slot is emptied, because the removal below wipes the record.
    object_instance taken = worn;
    taken.number = static_cast<byte>(count);
    char name[NAME_SIZE];
    name_with_count(name, &taken);
    const char *verb = slot == INVENTORY_LIGHT ? "を光源からはずした" : "を装備からはずした";

    // This takes the weight off, and add_object_to_pack puts it back. If the object falls to the
    // floor instead, the total is already right.
    change_pack_item_count(slot, -count);
    remove_empty_pack_item(slot);
    const int pack_slot = add_object_to_pack(&taken);
    if (pack_slot < 0) {
        // The overflow slot is taken already: what comes off falls at the player's feet.
        show_message_format("%s%s。", name, verb);
        show_message_format("%sは床に落ちた。", name);
        scatter_object_near(&taken, 0, player->grid_y, player->grid_x);
        // Here -1 does not mean that nothing happened: the object has left its slot and lies on
        // the floor.
        return -1;
    }
    show_message_format("%s(%c)%s。", name, get_slot_label(pack_slot), verb);
    return pack_slot;
}

void drop_pack_item(int slot, int count)
{
    if (count <= 0 || !is_slot(slot) || !inventory[slot].kind) return;
    if (count > inventory[slot].number) count = inventory[slot].number;
    if (slot >= INVENTORY_FIRST_EQUIPMENT) {
        // Worn objects pass through the pack first, and from here on slot is the pack slot. A
        // negative result means the object already fell, so there is nothing left to drop.
        slot = take_off_equipment(slot, count);
        if (slot < 0) return;
    }
    object_instance &source = inventory[slot];
    if (count > source.number) count = source.number;
    object_instance dropped = source;
    dropped.number = static_cast<byte>(count);
    // Must come before the count is lowered, since the share is worked out from the stack's full
    // number.
    split_stack_charges(&source, &dropped, count);
    char name[NAME_SIZE];
    name_with_count(name, &dropped);
    show_message_format("%s(%c)を落とした。", name, get_slot_label(slot));
    scatter_object_near(&dropped, 0, player->grid_y, player->grid_x);
    change_pack_item_count(slot, -count);
    show_pack_item_count(slot);
    remove_empty_pack_item(slot);
}

void merge_pack_stacks()
{
    bool merged = false;
    // Runs from the top down because closing slot i shifts only the slots above it, which have
    // been handled already.
    for (int i = INVENTORY_OVERFLOW_SLOT; i > 0; i--) {
        if (!inventory[i].kind) continue;
        for (int j = 0; j < i; j++) {
            if (!inventory[j].kind || !test_objects_stack(&inventory[j], &inventory[i])) continue;
            merge_object_stacks(&inventory[j], &inventory[i]);
            // Moved before the slot is closed; close_pack_slot would otherwise take the followed
            // object for gone.
            if (followed_slot == i) followed_slot = j;
            // The total weight stays the same, since the objects have only changed stacks.
            close_pack_slot(i);
            merged = true;
            break;
        }
    }
    if (merged) show_message("ザックの中のアイテムをまとめ直した。");
}

void sort_pack_items()
{
    bool moved = false;
    for (int i = 0; i < INVENTORY_PACK_SLOTS; i++) {
        if (!inventory[i].kind) continue;
        // An insertion sort: the slots before i are in order already. With tvals 80, 40, 60, the
        // object in slot 2 finds place 1 and the result is 80, 60, 40. The overflow slot takes no
        // part.
        const int place = find_pack_place(&inventory[i], INVENTORY_PACK_SLOTS);
        if (place >= i) continue;
        move_pack_object_down(i, place);
        player->pending_window |= WINDOW_PACK;
        moved = true;
    }
    if (moved) show_message("ザックの中のアイテムを並べ直した。");
}

void split_stack_charges(object_instance *source, object_instance *dest, int count)
{
    // The check for zero also guards the division below.
    if (!is_device_tval(source->tval) || source->number == 0) return;
    const bool source_keeps = count < source->number;
    // The share is rounded down and the rest stays behind: 2 of 5 wands with 12 charges take 24 /
    // 5 = 4 and leave 8. When the whole stack goes, all charges go with it and the source keeps
    // its old figures, ready for removal.
    dest->pval = static_cast<std::int16_t>(count * source->pval / source->number);
    if (source_keeps) source->pval = static_cast<std::int16_t>(source->pval - dest->pval);
    if (source->tval == TVAL_ROD && source->timeout > 0) {
        // The part split off takes as much of the waiting time as its own pval allows. For one of
        // 3 rods with pval 30 and timeout 25, it gets pval 10 and timeout 10, leaving 20 and 15.
        dest->timeout = std::min(source->timeout, dest->pval);
        if (source_keeps) source->timeout = static_cast<std::int16_t>(source->timeout - dest->timeout);
    }
}

void shrink_stack_charges(object_instance *object, int count)
{
    // Call this while number still holds the old count. Using up the whole stack changes nothing
    // here.
    if (!is_device_tval(object->tval) || object->number == 0 || count >= object->number) return;
    // The lost share is rounded down, in favour of what remains: one of 4 wands with 10 charges
    // takes 2 and leaves 8.
    object->pval = static_cast<std::int16_t>(object->pval - count * object->pval / object->number);
    // A rod stack never needs longer to recharge than its own recharge time.
    if (object->tval == TVAL_ROD && object->timeout > object->pval) object->timeout = object->pval;
}

void steal_from_monster(int y, int x)
{
    if (!check_grid_in_level(y, x) || !monster_list) return;
    const int monster = level_map.monster_index[y][x];
    if (monster <= 0 || monster >= monster_high_mark) return;
    const int race_index = monster_list[monster].race;
    const monster_entry *race = lookup_monster_race(race_index);
    if (!race) return;

    // Loot is made for a level halfway between the dungeon and the monster, rounded down: depth 10
    // and race level 25 give 17.
    object_level = static_cast<std::int16_t>((player->dungeon_level + race->level) / 2);
    const std::uint32_t drops = race->flags[0];
    // The object flags win over the gold flag. A monster with none of them gives an object or gold
    // with even chances.
    bool take_object = (drops & (RF1_ONLY_ITEM | RF1_DROP_CHEST)) != 0;
    if (!take_object && !(drops & RF1_ONLY_GOLD)) take_object = pick_random_below(2) == 0;
    // Gold also steps in when no object could be made, even for a monster flagged to drop only
    // items.
    if (!take_object || !steal_object(monster, *race, y, x)) steal_gold(monster, race_index);

    // Set back so that objects made later depend on the dungeon level alone.
    object_level = player->dungeon_level;
    if (player->recall_race == race_index) player->pending_window |= WINDOW_MONSTER_RECALL;
}

// --- inscriptions and shut-down ---

const char *fetch_slot_inscription(int slot)
{
    // An inscription index of 0 means none, and the caller then gets null rather than an empty
    // string.
    if (!is_slot(slot) || !inventory[slot].kind || !inventory[slot].inscription) return nullptr;
    return fetch_interned_string(inventory[slot].inscription);
}

bool inscribe_slot(int slot, const char *text)
{
    if (!is_slot(slot) || !inventory[slot].kind) return false;
    // Null or empty text removes the inscription and counts as success.
    if (!text || !*text) {
        inventory[slot].inscription = 0;
        return true;
    }
    const std::uint16_t index = intern_string(text);
    // Index 0 would read as no inscription, so it is taken as failure and the old text stays.
    if (index == 0) return false;
    inventory[slot].inscription = static_cast<std::int16_t>(index);
    return true;
}

void free_inventory()
{
    // Clears only the records; the player's counts and weight are left as they are.
    for (object_instance &o : inventory) clear_object_record(&o);
    followed_slot = NO_SLOT;
}
