// The pack and equipment commands: the lists, wielding and taking off, dropping and
// destroying, examining, inscriptions and refuelling.
#include "player/pack_commands.h"

#include <algorithm>
#include <cstdint>

#include "core/format.h"
#include "core/interned_strings.h"
#include "core/key_reader.h"
#include "core/message_line.h"
#include "core/prompts.h"
#include "core/screen_text.h"
#include "core/string_routines.h"
#include "data/data_lookups.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "objects/floor_piles.h"
#include "objects/inventory.h"
#include "objects/item_selector.h"
#include "objects/object_info.h"
#include "objects/object_kinds.h"
#include "objects/object_list.h"
#include "objects/object_names.h"
#include "objects/squelch.h"
#include "player/player_state.h"
#include "records/option_table.h"

namespace {

constexpr int NAME_SIZE = 160;
constexpr int INSCRIPTION_SIZE = 80;       // 79 bytes of text
// Wielding and destroying cost twice the energy of taking off, dropping or refuelling. Commands
// set energy_used after their prompts and refusals, so a cancelled or refused attempt takes no
// time, while an artifact that resists destruction still costs the turn.
constexpr int WIELD_ENERGY = 100;
constexpr int DESTROY_ENERGY = 100;
constexpr int TAKE_OFF_ENERGY = 50;
constexpr int DROP_ENERGY = 50;
constexpr int REFUEL_ENERGY = 50;
constexpr int LANTERN_SVAL = 1;
constexpr int TORCH_SVAL = 0;
// Both limits must stay within 32767, because refuelling clamps an int sum to them and then stores
// it in a 16-bit timeout.
constexpr int LANTERN_FUEL_LIMIT = 15000;
constexpr int TORCH_FUEL_LIMIT = 5000;
constexpr int TORCH_JOIN_BONUS = 5;

// Asks through the selector with the given tester; false when nothing was chosen.
bool choose_item(int *slot, bool (*test)(const object_instance *), const char *prompt, const char *failure, int mode)
{
    // item_tester is shared, so tval is reset along with test; a value left by an earlier choice
    // could otherwise narrow this one. In the slot that comes back, zero or more indexes
    // inventory, and a negative number is the negated index of a floor object.
    item_tester.tval = 0;
    item_tester.test = test;
    return select_item(slot, prompt, failure, mode);
}

bool is_cursed(const object_instance *object) { return (object->ident & IDENT_CURSED) != 0; }

bool kind_has_flag3(const object_instance *object, std::uint32_t flag)
{
    const object_entry *kind = lookup_object_kind(object->kind);
    return kind && (kind->flags[2] & flag);
}

bool is_kind_aware(const object_instance *object)
{
    const object_entry *kind = lookup_object_kind(object->kind);
    // A kind without a record counts as unaware, which keeps callers from offering choices that
    // cover the whole kind.
    return kind && kind->aware;
}

// The kind's name as for several of its objects (plural in English).
void name_kind_plural(char *name, const object_instance *object)
{
    // Names a fresh sample of the kind, so nothing particular to the real object gets into the
    // name. The buffer behind name must hold NAME_SIZE bytes, since that is the size passed on.
    object_instance sample;
    init_object_from_kind(&sample, object->kind);
    sample.number = 2;
    format_object_name(name, NAME_SIZE, &sample, false, 0);
}

// --- testers ---

bool is_wearable(const object_instance *object)
{
    // A negative slot means the object cannot be worn; quest items are refused even when they have
    // a slot.
    return !(object->ident & IDENT_QUEST_ITEM) && get_equipment_slot_for_object(object) >= 0;
}

bool is_destroyable(const object_instance *object)
{
    // Anything but an artifact may be chosen. An artifact is offered only while it is unidentified
    // and has none of these three feelings, the same ones resist_destruction gives, so one failed
    // attempt takes it off the list.
    if (!object->name1) return true;
    if (test_object_known(object)) return false;
    return object->discount != OBJECT_FEELING_TERRIBLE && object->discount != OBJECT_FEELING_SPECIAL &&
           object->discount != OBJECT_FEELING_INDESTRUCTIBLE;
}

bool is_lantern_fuel(const object_instance *object)
{
    if (object->tval == TVAL_FLASK) return true;
    // An empty lantern is left out because it has no fuel to give.
    return object->tval == TVAL_LIGHT && object->sval == LANTERN_SVAL && object->timeout > 0;
}

bool is_torch(const object_instance *object) { return object->tval == TVAL_LIGHT && object->sval == TORCH_SVAL; }

bool is_ring(const object_instance *object) { return object->tval == TVAL_RING; }

// --- the lists ---

void show_list_for_command(int mode, void (*overlay)(), const char *prompt)
{
    player->item_list_mode = static_cast<std::int16_t>(mode);
    push_screen();
    // accept_all is raised just for the overlay, so a tester left by an earlier prompt does not
    // thin out the list, and lowered at once because later choices share item_tester.
    item_tester.accept_all = true;
    overlay();
    item_tester.accept_all = false;
    draw_text_clear_rest(prompt, 0, 0);
    const char key = read_key();
    pop_screen();
    if (key == KEY_ESCAPE) {
        player->next_command_key = 0;
    } else {
        // The cast keeps key bytes above 127 from turning negative where char is signed.
        player->next_command_key = static_cast<unsigned char>(key);
        player->item_list_shown = 1;
    }
}

// --- wielding ---

const char *wield_verb(int slot)
{
    switch (slot) {
    case INVENTORY_WEAPON: return "を打撃用に装備した";
    case INVENTORY_BOW: return "を射撃用に装備した";
    case INVENTORY_LIGHT: return "を光源にした";
    default: return "を装備した";
    }
}

// A cursed object makes itself felt the moment it is worn.
void feel_curse(object_instance *worn)
{
    show_message("うわ！ すさまじく冷たい！");
    // The discount field also carries feelings, from OBJECT_FEELING_FIRST upwards. An older
    // feeling gives way to the cursed one, but a nonzero value below that range is a real discount
    // and stays, with IDENT_SENSED alone marking the discovery.
    if (worn->discount >= OBJECT_FEELING_FIRST) worn->discount = 0;
    if (worn->discount == 0) worn->discount = OBJECT_FEELING_CURSED;
    worn->ident |= IDENT_SENSED;
}

// --- destroying ---

// Asks before destroying, with the squelch answers where they apply. false for no.
bool confirm_destroy(const object_instance *object, const char *name)
{
    if (!option_is_on(OPT_verify_destroy)) return true;
    char question[NAME_SIZE + 32];
    format_bounded(question, sizeof question, "本当に%sを壊しますか? ", name);
    // An identified ego item offers its ego type under 'E'. Answer 2 sets the squelch and still
    // destroys the item, since only 0 means no. An ego item not yet identified falls through to
    // the questions below, so the prompt does not give it away.
    if (object->name2 && test_object_known(object)) {
        const int answer = ask_yes_no_other(question, 'E');
        if (answer == 2) {
            ego_item_entry *ego = lookup_ego_item(object->name2);
            if (ego) {
                ego->squelch = 1;
                const char *ego_name = ego_item_names + (option_is_on(OPT_english_object) ? ego->name : ego->japanese_name);
                show_message_format("エゴ・アイテム、%sを鑑定時に自動破壊するように設定しました。", ego_name);
            }
        }
        return answer != 0;
    }
    // Squelching by kind is offered only for a kind the player recognises and that lacks
    // TR3_INSTA_ART; otherwise it is a plain yes or no.
    if (!is_kind_aware(object) || kind_has_flag3(object, TR3_INSTA_ART)) return ask_yes_no(question);
    const int answer = ask_yes_no_other(question, 's');
    if (answer == 2) {
        object_info[object->kind].squelch = SQUELCH_SETTING_MAX;
        char plural[NAME_SIZE];
        name_kind_plural(plural, object);
        show_message_format("全ての %s 自動的に破壊されます。", plural);
        // Objects of the kind just squelched may be in sight, so the view is cleared and rebuilt
        // when the pending updates are next served.
        player->pending_update |= UPDATE_FORGET_VIEW | UPDATE_VIEW;
    }
    return answer != 0;
}

// An artifact is not destroyed: the attempt tells the player something of it.
void resist_destruction(object_instance *artifact, const char *name)
{
    show_message_format("%sは破壊不可能だ。", name);
    if (!test_object_known(artifact)) {
        // An artifact not sensed before is marked indestructible. One already sensed becomes
        // terrible if cursed or broken, and special otherwise. The feeling overwrites whatever the
        // discount field held.
        if (!(artifact->ident & IDENT_SENSED)) {
            artifact->discount = OBJECT_FEELING_INDESTRUCTIBLE;
        } else if (artifact->ident & (IDENT_CURSED | IDENT_BROKEN)) {
            artifact->discount = OBJECT_FEELING_TERRIBLE;
        } else {
            artifact->discount = OBJECT_FEELING_SPECIAL;
        }
    }
    player->pending_notice |= NOTICE_COMBINE_PACK;
    player->pending_window |= WINDOW_PACK | WINDOW_EQUIPMENT;
    player->pending_redraw |= REDRAW_EQUIPMENT_GLYPHS | REDRAW_TIMED_RESISTS;
}

// --- refuelling ---

// The source lantern is emptied: a single one keeps its place; one lantern of a stack
// comes away empty, into the pack or onto the floor.
void empty_source_lantern(int slot)
{
    object_instance *source = get_selected_object(slot);
    if (source->number <= 1) {
        source->timeout = 0;
    } else {
        // Copied before the count changes, so the separated lantern keeps the stack's other
        // properties. Three lanterns with 4000 turns each become two with 4000 and one with 0. At
        // least one stays behind, so no empty entry has to be removed here.
        object_instance empty = *source;
        empty.number = 1;
        empty.timeout = 0;
        if (slot >= 0) {
            change_pack_item_count(slot, -1);
            add_object_to_pack(&empty);
        } else {
            change_floor_item_count(-slot, -1);
            scatter_object_near(&empty, 0, player->grid_y, player->grid_x);
        }
    }
    player->pending_notice |= NOTICE_COMBINE_PACK | NOTICE_SORT_PACK;
    player->pending_window |= WINDOW_PACK;
}

}  // namespace

// --- the lists ---

void show_inventory_command() { show_list_for_command(SELECT_PACK, overlay_pack_list, "(持ち物) コマンド: "); }

void show_equipment_command()
{
    show_list_for_command(SELECT_EQUIPMENT, overlay_equipment_list, "(装備) コマンド: ");
}

// --- wielding and taking off ---

void wield_command()
{
    int item = 0;
    if (!choose_item(&item, is_wearable, "どれを装備しますか? ", "装備可能なアイテムがない。", SELECT_PACK | SELECT_FLOOR))
        return;
    object_instance *object = get_selected_object(item);
    int slot = get_equipment_slot_for_object(object);
    // Only when both ring slots are filled must the player pick one, and that choice replaces the
    // slot found above.
    if (is_ring(object) && inventory[INVENTORY_LEFT_RING].kind && inventory[INVENTORY_RIGHT_RING].kind) {
        if (!choose_item(&slot, is_ring, "どの指輪と取り替えますか? ", "おっと.", SELECT_EQUIPMENT)) return;
    }
    if (slot < 0) return;

    // Tested before any energy is spent or the new object leaves its place, so a refusal changes
    // nothing.
    if (inventory[slot].kind && is_cursed(&inventory[slot])) {
        char worn_name[NAME_SIZE];
        format_object_name(worn_name, sizeof worn_name, &inventory[slot], false, 0);
        show_message_format("%s%sは呪われているようだ。", get_slot_phrase(slot), worn_name);
        return;
    }

    player->energy_used = WIELD_ENERGY;
    // One object is copied out of its stack first, because the record behind the pointer may be
    // gone or hold something else once the count drops.
    object_instance worn = *object;
    worn.number = 1;
    // The new object leaves the pack before the old one goes back into it. The other way round,
    // the returning object could shift the pack and make item point at the wrong entry.
    if (item >= 0) {
        change_pack_item_count(item, -1);
        remove_empty_pack_item(item);
    } else {
        change_floor_item_count(-item, -1);
        remove_empty_floor_item(-item);
    }
    if (inventory[slot].kind) take_off_equipment(slot, PACK_COUNT_LIMIT);
    inventory[slot] = worn;
    player->pack_weight += worn.weight;
    player->equipment_count++;

    char name[NAME_SIZE];
    format_object_name(name, sizeof name, &inventory[slot], true, 3);
    show_message_format("%s(%c)%s。", name, get_slot_label(slot), wield_verb(slot));
    if (is_cursed(&inventory[slot])) feel_curse(&inventory[slot]);

    player->pending_update |= UPDATE_BONUSES | UPDATE_LIGHT_RADIUS | UPDATE_MAX_MANA;
    player->pending_window |= WINDOW_PACK | WINDOW_EQUIPMENT | WINDOW_CHARACTER | WINDOW_CHARACTER_FLAGS;
    player->pending_redraw |= REDRAW_EQUIPMENT_GLYPHS | REDRAW_TIMED_RESISTS;
}

void take_off_command()
{
    int slot = 0;
    if (!choose_item(&slot, nullptr, "どれを装備からはずしますか? ", "はずせる装備がない。", SELECT_EQUIPMENT)) return;
    if (is_cursed(&inventory[slot])) {
        show_message("ふーむ、どうやら呪われているようだ。");
        return;
    }
    player->energy_used = TAKE_OFF_ENERGY;
    take_off_equipment(slot, PACK_COUNT_LIMIT);
}

// --- dropping and destroying ---

void drop_command()
{
    int slot = 0;
    if (!choose_item(&slot, nullptr, "どのアイテムを落としますか? ", "落とせるアイテムを持っていない。",
                     SELECT_EQUIPMENT | SELECT_PACK))
        return;
    const int amount = prompt_for_quantity(nullptr, inventory[slot].number);
    if (amount <= 0) return;
    // A curse holds only what is worn; a cursed object lying in the pack can be dropped.
    if (slot >= INVENTORY_FIRST_EQUIPMENT && is_cursed(&inventory[slot])) {
        show_message("ふーむ、どうやら呪われているようだ。");
        return;
    }
    player->energy_used = DROP_ENERGY;
    drop_pack_item(slot, amount);
}

void destroy_item_command()
{
    int slot = 0;
    if (!choose_item(&slot, is_destroyable, "どのアイテムを壊しますか? ", "壊せるアイテムを持っていない。",
                     SELECT_PACK | SELECT_FLOOR))
        return;
    object_instance *object = get_selected_object(slot);
    const int amount = prompt_for_quantity(nullptr, object->number);
    if (amount <= 0) return;

    // The name of the part chosen, with that part's share of a device's charges.
    object_instance part = *object;
    part.number = static_cast<byte>(amount);
    // A stack of devices keeps its charges together in pval, so the name shows a proportional
    // share, rounded down: 1 of 4 wands holding 10 charges shows 10 * 1 / 4 = 2. This changes the
    // copy only; the real stack is adjusted after the confirmation.
    if (is_device_tval(object->tval) && amount < object->number && object->number > 0)
        part.pval = static_cast<std::int16_t>(object->pval * amount / object->number);
    char name[NAME_SIZE];
    format_object_name(name, sizeof name, &part, true, 3);
    if (!confirm_destroy(object, name)) return;

    player->energy_used = DESTROY_ENERGY;
    if (object->name1) {
        resist_destruction(object, name);
        return;
    }
    show_message_format("%sを壊した。", name);
    // Charges are settled while object still describes the whole stack. It must not be used after
    // the next call, which may remove the record.
    shrink_stack_charges(object, amount);
    use_up_selected_item(slot, amount);
}

void examine_item_command()
{
    int slot = 0;
    if (!choose_item(&slot, nullptr, "どのアイテムを調べますか? ", "調べられるアイテムがない。",
                     SELECT_EQUIPMENT | SELECT_PACK | SELECT_FLOOR))
        return;
    show_object_info_screen(get_selected_object(slot));
}

// --- inscriptions ---

void uninscribe_command()
{
    int slot = 0;
    if (!choose_item(&slot, nullptr, "どのアイテムの銘を消しますか? ", "銘を消せるアイテムがない。",
                     SELECT_EQUIPMENT | SELECT_PACK | SELECT_FLOOR))
        return;
    object_instance *object = get_selected_object(slot);
    if (!object->inscription) {
        show_message("このアイテムには消すべき銘がない。");
        return;
    }
    object->inscription = 0;
    // This object's inscription is already gone. The question concerns only the kind's automatic
    // entry, and answering no keeps that entry without bringing the inscription back.
    if (is_kind_aware(object) && !kind_has_flag3(object, TR3_INSTA_ART) &&
        lookup_autoinscription_slot(object->kind) >= 0) {
        char plural[NAME_SIZE];
        name_kind_plural(plural, object);
        char question[NAME_SIZE + 64];
        format_bounded(question, sizeof question, "%sに自動的に銘を刻むのを中止しますか?", plural);
        if (ask_yes_no(question)) drop_autoinscription_entry(object->kind);
    }
    show_message("銘を消した。");
    player->pending_notice |= NOTICE_COMBINE_PACK;
    player->pending_window |= WINDOW_PACK | WINDOW_EQUIPMENT;
}

void inscribe_command()
{
    int slot = 0;
    if (!choose_item(&slot, nullptr, "どのアイテムに銘を刻みますか? ", "銘を刻めるアイテムがない。",
                     SELECT_EQUIPMENT | SELECT_PACK | SELECT_FLOOR))
        return;
    object_instance *object = get_selected_object(slot);
    char name[NAME_SIZE];
    format_object_name(name, sizeof name, object, true, 3);
    show_message_format("%sに銘を刻む。", name);
    settle_message_line();

    char text[INSCRIPTION_SIZE] = "";
    // The prompt starts from the present inscription so it can be edited. Cancelling leaves it as
    // it was, while confirming an empty line erases it.
    if (object->inscription) copy_string_bounded(text, fetch_interned_string(object->inscription), sizeof text);
    if (!prompt_for_text("銘: ", text, sizeof text)) return;
    if (text[0] == '\0') {
        object->inscription = 0;
    } else {
        // The table of inscriptions is full: the old inscription stays rather than being lost.
        const std::uint16_t index = intern_string(text);
        if (index == 0) {
            show_message("これ以上の銘は覚えきれない。");
            return;
        }
        object->inscription = static_cast<std::int16_t>(index);
        if (is_kind_aware(object) && !kind_has_flag3(object, TR3_INSTA_ART)) {
            char plural[NAME_SIZE];
            name_kind_plural(plural, object);
            char question[NAME_SIZE + INSCRIPTION_SIZE + 64];
            format_bounded(question, sizeof question, "全ての%sに自動的に%sと銘を刻みますか?", plural, text);
            // The object itself is already inscribed, so answering no merely leaves the rest of
            // its kind alone.
            if (ask_yes_no(question)) store_autoinscription_entry(object->kind, text);
        }
    }
    player->pending_notice |= NOTICE_COMBINE_PACK;
    player->pending_window |= WINDOW_PACK | WINDOW_EQUIPMENT;
}

// --- refuelling ---

void refuel_light_command()
{
    const object_instance &light = inventory[INVENTORY_LIGHT];
    // A kind of 0 marks an empty slot. The type of light is checked here alone; the two functions
    // below take it for granted that the right one is worn.
    if (light.kind == 0 || light.tval != TVAL_LIGHT) {
        show_message("光源を装備していない。");
    } else if (light.sval == LANTERN_SVAL) {
        refuel_lantern();
    } else if (light.sval == TORCH_SVAL) {
        refuel_torch();
    } else {
        show_message("この光源は寿命を延ばせない。");
    }
}

void refuel_lantern()
{
    int slot = 0;
    if (!choose_item(&slot, is_lantern_fuel, "どこから油を注ぎますか? ", "油がない。", SELECT_PACK | SELECT_FLOOR)) return;
    object_instance *source = get_selected_object(slot);
    object_instance &lantern = inventory[INVENTORY_LIGHT];
    player->energy_used = REFUEL_ENERGY;

    const bool from_flask = source->tval == TVAL_FLASK;
    // The source is read before it is used up or emptied. With 9000 turns in the lantern and 7500
    // in the flask the sum is 16500, which is cut to 15000. The surplus is lost, even when it came
    // from another lantern.
    int fuel = lantern.timeout + (from_flask ? source->pval : source->timeout);
    show_message("ランプに油を注いだ。");
    if (fuel >= LANTERN_FUEL_LIMIT) {
        fuel = LANTERN_FUEL_LIMIT;
        show_message("ランプの油は一杯だ。");
    }
    lantern.timeout = static_cast<std::int16_t>(fuel);
    if (from_flask) {
        use_up_selected_item(slot, 1);
    } else {
        empty_source_lantern(slot);
    }
    player->pending_update |= UPDATE_LIGHT_RADIUS;
    player->pending_window |= WINDOW_EQUIPMENT;
}

void refuel_torch()
{
    int slot = 0;
    if (!choose_item(&slot, is_torch, "どの松明で明かりを強めますか? ", "他に松明がない。", SELECT_PACK | SELECT_FLOOR))
        return;
    object_instance *source = get_selected_object(slot);
    object_instance &torch = inventory[INVENTORY_LIGHT];
    player->energy_used = REFUEL_ENERGY;

    // Joining adds 5 turns to the two torches: 2000 + 1500 + 5 gives 3505 and the brighter
    // message, while 3000 + 1995 + 5 reaches 5000 exactly and already counts as full. One torch of
    // the chosen stack is consumed whatever the surplus.
    int fuel = torch.timeout + source->timeout + TORCH_JOIN_BONUS;
    show_message("松明を結合した。");
    if (fuel < TORCH_FUEL_LIMIT) {
        show_message("松明はいっそう明るく輝いた。");
    } else {
        fuel = TORCH_FUEL_LIMIT;
        show_message("松明の寿命は十分だ。");
    }
    torch.timeout = static_cast<std::int16_t>(fuel);
    use_up_selected_item(slot, 1);
    player->pending_update |= UPDATE_LIGHT_RADIUS;
    player->pending_window |= WINDOW_EQUIPMENT;
}
