// The object-use commands: the choice through the item selector, the turn, the device
// roll of staffs and activations, the learning of a kind by use, and the item or charge
// spent. The effects themselves are objects/use_effects.h and objects/activation.h.
#include "player/object_use_commands.h"

#include <algorithm>
#include <cstdint>

#include "core/key_reader.h"
#include "core/message_line.h"
#include "data/data_lookups.h"
#include "data/flag_bits.h"
#include "objects/activation.h"
#include "objects/inventory.h"
#include "objects/item_selector.h"
#include "objects/object_flags.h"
#include "objects/object_kinds.h"
#include "objects/object_list.h"
#include "objects/use_effects.h"
#include "player/experience.h"
#include "player/player_state.h"
#include "world/level_map.h"

namespace {

constexpr int USE_ENERGY = 100;
constexpr int SOUND_QUAFF = 11;
constexpr int SOUND_ZAP = 12;
constexpr int SOUND_EAT = 16;
constexpr int MODE_CARRIED_OR_FLOOR = SELECT_PACK | SELECT_FLOOR;

// Asks for an object of the class from the pack or the floor underfoot.
object_instance *choose_of_class(int *slot, int tval, const char *prompt, const char *failure)
{
    item_tester.tval = static_cast<byte>(tval);
    item_tester.test = nullptr;
    if (!select_item(slot, prompt, failure, MODE_CARRIED_OR_FLOOR)) return nullptr;
    return get_selected_object(*slot);
}

// What using an object of the kind taught: it has been tried, and once its effect showed
// itself the kind is known, worth experience by its depth against the character's level.
void learn_from_use(const object_instance *used, bool noticed)
{
    player->pending_notice |= NOTICE_COMBINE_PACK | NOTICE_SORT_PACK;
    mark_kind_tried(used);
    const object_entry *kind = lookup_object_kind(used->kind);
    if (noticed && kind && !kind->aware) {
        mark_kind_aware(used);
        const int level = std::max<int>(player->level, 1);
        add_experience((kind->level + level / 2) / level);
    }
    player->pending_window |= WINDOW_PACK | WINDOW_EQUIPMENT;
}

// Runs the object's effect and learns from it. The effect may move the object within
// the pack (an identified object squelched, the pack re-sorted): *slot follows it, and
// false means it has gone. *spent is the effect's own result.
bool use_and_learn(int *slot, bool *spent)
{
    object_instance *object = get_selected_object(*slot);
    const object_instance used = *object;
    follow_pack_slot(*slot);
    bool noticed = false;
    *spent = dispatch_object_use(object, &noticed);
    learn_from_use(&used, noticed);
    return find_followed_slot(slot);
}

// One charge of the staff or wand is gone, and what is left is told.
void spend_charge(int slot)
{
    object_instance *device = get_selected_object(slot);
    if (!device || device->pval <= 0) return;
    device->pval--;
    player->pending_window |= WINDOW_PACK;
    if (slot >= 0) {
        show_pack_item_charges(slot);
    } else {
        show_floor_item_charges(-slot);
    }
}

// Eating and drinking: the object is gone whatever it did.
void consume_command(int tval, int sound, const char *prompt, const char *failure)
{
    int slot = 0;
    if (!choose_of_class(&slot, tval, prompt, failure)) return;
    play_sound(sound);
    player->energy_used = USE_ENERGY;
    bool spent = false;
    if (use_and_learn(&slot, &spent)) use_up_selected_item(slot, 1);
}

// A staff or wand with nothing left in it: the player now knows that much.
void find_device_empty(object_instance *device, const char *message)
{
    flush_after_failed_use();
    show_message(message);
    device->ident |= IDENT_KNOWN_EMPTY;
    player->pending_notice |= NOTICE_COMBINE_PACK | NOTICE_SORT_PACK;
    player->pending_window |= WINDOW_PACK;
}

}  // namespace

bool is_activatable_known(const object_instance *object)
{
    if (!test_object_known(object)) return false;
    std::uint32_t f1, f2, f3;
    get_full_object_flags(object, &f1, &f2, &f3);
    return (f3 & TR3_ACTIVATE) != 0;
}

void eat_food_command()
{
    consume_command(TVAL_FOOD, SOUND_EAT, "どれを食べますか? ", "食べ物がない。");
}

void drink_potion_command()
{
    consume_command(TVAL_POTION, SOUND_QUAFF, "どの薬を飲みますか? ", "飲める薬がない。");
}

void read_scroll_command()
{
    if (player->timed_effects[TIMED_BLIND]) {
        show_message("目が見えない。");
        return;
    }
    if (check_player_in_darkness()) {
        show_message("明かりがないので、暗くて読めない。");
        return;
    }
    if (player->timed_effects[TIMED_CONFUSED]) {
        show_message("混乱していて読めない。");
        return;
    }
    int slot = 0;
    if (!choose_of_class(&slot, TVAL_SCROLL, "どの巻物を読みますか? ", "読める巻物がない。")) return;
    player->energy_used = USE_ENERGY;
    bool spent = false;
    if (use_and_learn(&slot, &spent) && spent) use_up_selected_item(slot, 1);
}

void use_staff_command()
{
    int slot = 0;
    object_instance *staff = choose_of_class(&slot, TVAL_STAFF, "どの杖を使いますか? ", "使える杖がない。");
    if (!staff) return;
    player->energy_used = USE_ENERGY;
    if (!pass_device_roll(get_device_level(staff))) {
        flush_after_failed_use();
        show_message("杖をうまく使えなかった。");
        return;
    }
    if (staff->pval < 1) {
        find_device_empty(staff, "この杖にはもう魔力が残っていない。");
        return;
    }
    play_sound(SOUND_ZAP);
    bool spent = false;
    if (use_and_learn(&slot, &spent) && spent) spend_charge(slot);
}

void aim_wand_command()
{
    int slot = 0;
    object_instance *wand = choose_of_class(&slot, TVAL_WAND, "どの魔法棒で狙いますか? ", "使える魔法棒がない。");
    if (!wand) return;
    // The wand asks for its direction, takes the turn and checks its charges itself; only
    // a wand that fired teaches anything and loses a charge.
    const object_instance used = *wand;
    follow_pack_slot(slot);
    bool noticed = false;
    if (!dispatch_object_use(wand, &noticed)) return;
    learn_from_use(&used, noticed);
    if (find_followed_slot(&slot)) spend_charge(slot);
}

void zap_rod_command()
{
    int slot = 0;
    object_instance *rod = choose_of_class(&slot, TVAL_ROD, "どのロッドを振りますか? ", "使えるロッドがない。");
    if (!rod) return;
    const object_instance used = *rod;
    bool noticed = false;
    if (dispatch_object_use(rod, &noticed)) learn_from_use(&used, noticed);
}

void activate_equipment_command()
{
    int slot = 0;
    item_tester.tval = 0;
    item_tester.test = is_activatable_known;
    if (!select_item(&slot, "どのアイテムを始動させますか? ", "始動できるアイテムを装備していない。", SELECT_EQUIPMENT))
        return;
    object_instance *worn = get_selected_object(slot);
    if (!worn) return;
    player->energy_used = USE_ENERGY;
    if (!pass_device_roll(get_device_level(worn))) {
        flush_after_failed_use();
        show_message("うまく始動させることができなかった。");
        return;
    }
    activate_object(worn);
}
