// The savefile writer's objects: one object record, the pack and equipment by slot,
// and the nine stores with their stock (the home among them).
#include "records/savefile_writer.h"

#include "core/interned_strings.h"
#include "objects/inventory.h"
#include "objects/objects_state.h"
#include "objects/stores.h"

// Flattens items into the codec's byte stream with no field tags, so the order and width of the
// calls are the format. The pack and the stores both pass their items to the one object record,
// which the level's object list uses too, so a change to it changes all three. The pack is closed
// by an end mark, while a store gives its stock count ahead of the items.
void write_save_object(const object_instance *object)
{
    const object_instance &o = *object;
    write_save_s16(o.kind);
    write_save_u8(o.y);
    write_save_u8(o.x);
    write_save_u8(o.tval);
    write_save_u8(o.sval);
    write_save_s16(o.pval);
    write_save_u8(o.discount);
    write_save_u8(o.number);
    write_save_s16(o.weight);
    write_save_u8(o.name1);
    write_save_u8(o.name2);
    write_save_s16(o.timeout);
    write_save_s16(o.to_h);
    write_save_s16(o.to_d);
    write_save_s16(o.to_a);
    write_save_s16(o.ac);
    write_save_u8(o.damage_dice);
    write_save_u8(o.damage_sides);
    write_save_u32(o.ident);
    write_save_u8(o.marked);
    write_save_zeros(12);
    write_save_s16(o.held_by_monster);
    write_save_u8(o.extra_power_class);
    write_save_u32(o.extra_power_bits);
    // An inscription of 0 means none and takes just the terminator byte.
    write_save_string(o.inscription ? fetch_interned_string(o.inscription) : "");
}

void write_save_inventory()
{
    static_assert(INVENTORY_SLOTS == SAVE_INVENTORY_SLOTS, "the savefile names every inventory slot");
    for (int slot = 0; slot < INVENTORY_SLOTS; slot++) {
        // Empty slots are skipped, so each item carries its slot number; slots stay below 36 and
        // cannot be mistaken for the end mark.
        if (inventory[slot].kind == 0) continue;
        write_save_u16(static_cast<std::uint16_t>(slot));
        write_save_object(&inventory[slot]);
    }
    write_save_u16(SAVE_INVENTORY_END);
}

void write_save_store(int store)
{
    // A missing store is written from this zeroed record: the fixed fields are still there, and a
    // stock count of 0 means no items follow.
    static const store_record closed{};
    const store_record *record = get_store(store);
    if (!record) record = &closed;
    write_save_s32(record->closed_until);
    write_save_s16(record->insult_count);
    write_save_u8(record->owner);
    write_save_u8(record->stock_count);
    write_save_s16(record->good_bargains);
    write_save_s16(record->bad_bargains);
    for (int i = 0; i < record->stock_count; i++) write_save_object(&record->stock[i]);
}
