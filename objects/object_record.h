// One object wherever it lies (a floor pile, a monster's load, the pack, a store's
// stock, a work copy): its record, the object classes (tval), the identification bits
// and the pseudo-identification feelings kept in its discount byte. The record is plain
// data: it is cleared by zeroing it and copied whole, and owns nothing.
#pragma once

#include <cstdint>
#include <cstring>

#include "core/types.h"
#include "data/parse_object.h"   // TVAL_ROD, TVAL_SCROLL and the two book classes, which its checks read

struct object_instance {
    std::int16_t kind;               // object_entry index; 0 marks a free slot
    byte y, x;                       // grid of a floor object
    byte tval, sval;                 // class, copied from the kind, and sub-kind
    std::int16_t pval;               // charges, the stack's recharge time (rods), bonus, chest level
    byte discount;                   // 0..99 store discount in percent; 100..111 a feeling
    byte number;                     // items in the stack
    std::int16_t weight;             // tenths of a pound, one item
    byte name1;                      // artifact index, 0 none
    byte name2;                      // ego-item index, 0 none
    // Ego items: class 1..9 of the random extra power; chests: the drop type of the
    // contents; artifacts: the depth it was made at (130 in a chest, 131 a guild reward).
    byte extra_power_class;
    std::uint32_t extra_power_bits;  // the extra powers chosen within the class
    std::int16_t to_h, to_d, to_a;
    std::int16_t ac;
    byte damage_dice, damage_sides;
    std::int16_t timeout;            // rod recharge, light fuel, activation recharge
    std::uint32_t ident;             // IDENT_* bits
    byte marked;                     // the player has seen this floor object
    std::int16_t inscription;        // interned string, 0 none; never freed with the record
    std::int16_t next_in_pile;       // next object of the same pile or load, 0 end
    std::int16_t held_by_monster;    // carrying monster, 0 none
};

// object_ident_flags
constexpr std::uint32_t IDENT_SENSED = 0x001;             // a feeling is stored in discount
constexpr std::uint32_t IDENT_FIXED_PRICE = 0x002;        // store stock not haggled over; the stores' own bit
constexpr std::uint32_t IDENT_KNOWN_EMPTY = 0x004;        // a wand or staff known to have no charges
constexpr std::uint32_t IDENT_KNOWN = 0x008;              // bonuses, charges and ego name known
constexpr std::uint32_t IDENT_STORE_KNOWN = 0x010;        // every part of the name is shown
constexpr std::uint32_t IDENT_FULLY_KNOWN = 0x020;        // every power known
constexpr std::uint32_t IDENT_CURSED = 0x040;
constexpr std::uint32_t IDENT_BROKEN = 0x080;             // broken or worthless
constexpr std::uint32_t IDENT_QUEST_ITEM = 0x100;         // the guild's vault-quest artifact
constexpr std::uint32_t IDENT_PERFECT_BALANCE = 0x200;
constexpr std::uint32_t IDENT_MONSTER_START = 0x400;      // handed to a monster standing on it in a vault

// Feelings in discount (100 and above; below 100 it is a store discount).
constexpr byte OBJECT_FEELING_FIRST = 100;
constexpr byte OBJECT_FEELING_TERRIBLE = 101;
constexpr byte OBJECT_FEELING_WORTHLESS = 102;
constexpr byte OBJECT_FEELING_CURSED = 103;
constexpr byte OBJECT_FEELING_BROKEN = 104;
constexpr byte OBJECT_FEELING_AVERAGE = 105;
constexpr byte OBJECT_FEELING_GOOD_STRONG = 106;
constexpr byte OBJECT_FEELING_GOOD_WEAK = 107;
constexpr byte OBJECT_FEELING_EXCELLENT = 108;
constexpr byte OBJECT_FEELING_SPECIAL = 109;
constexpr byte OBJECT_FEELING_UNCURSED = 110;
constexpr byte OBJECT_FEELING_INDESTRUCTIBLE = 111;

// Object classes. TVAL_ROD (66), TVAL_SCROLL (70), TVAL_MAGIC_BOOK (90) and
// TVAL_PRAYER_BOOK (91) come with the object file's parser.
constexpr int TVAL_SKELETON = 1;
constexpr int TVAL_BOTTLE = 2;
constexpr int TVAL_JUNK = 3;
constexpr int TVAL_SPIKE = 5;
constexpr int TVAL_CHEST = 7;          // never stacks; pval is the chest's level
constexpr int TVAL_SHOT = 16;
constexpr int TVAL_ARROW = 17;
constexpr int TVAL_BOLT = 18;
constexpr int TVAL_LAUNCHER = 19;
constexpr int TVAL_DIGGER = 20;
constexpr int TVAL_HAFTED = 21;
constexpr int TVAL_POLEARM = 22;
constexpr int TVAL_SWORD = 23;
constexpr int TVAL_BOOTS = 30;
constexpr int TVAL_GLOVES = 31;
constexpr int TVAL_HELM = 32;
constexpr int TVAL_CROWN = 33;
constexpr int TVAL_SHIELD = 34;
constexpr int TVAL_CLOAK = 35;
constexpr int TVAL_SOFT_ARMOR = 36;
constexpr int TVAL_HARD_ARMOR = 37;
constexpr int TVAL_DRAGON_ARMOR = 38;    // always made with an ego item
constexpr int TVAL_LIGHT = 39;           // timeout is the fuel
constexpr int TVAL_AMULET = 40;
constexpr int TVAL_DRAGON_SHIELD = 41;   // always made with an ego item
constexpr int TVAL_RING = 45;
constexpr int TVAL_STAFF = 55;
constexpr int TVAL_WAND = 65;
constexpr int TVAL_POTION = 75;
constexpr int TVAL_FLASK = 77;
constexpr int TVAL_FOOD = 80;
constexpr int TVAL_GOLD = 100;           // sval is the coin kind

// The class groups the rules test.
inline bool is_weapon_tval(int tval) { return tval >= TVAL_SHOT && tval <= TVAL_SWORD; }
inline bool is_ammunition_tval(int tval) { return tval >= TVAL_SHOT && tval <= TVAL_BOLT; }
inline bool is_body_wear_tval(int tval)
{
    return (tval >= TVAL_BOOTS && tval <= TVAL_DRAGON_ARMOR) || tval == TVAL_DRAGON_SHIELD;
}
inline bool is_jewellery_tval(int tval) { return tval == TVAL_AMULET || tval == TVAL_RING; }
inline bool is_device_tval(int tval) { return tval == TVAL_STAFF || tval == TVAL_WAND || tval == TVAL_ROD; }
inline bool is_dragon_armour_tval(int tval) { return tval == TVAL_DRAGON_ARMOR || tval == TVAL_DRAGON_SHIELD; }
inline bool is_book_tval(int tval) { return tval == TVAL_MAGIC_BOOK || tval == TVAL_PRAYER_BOOK; }
// Classes worn in a slot of the equipment: weapons and ammunition, body wear, lights and
// jewellery.
inline bool is_wearable_tval(int tval)
{
    return is_weapon_tval(tval) || is_body_wear_tval(tval) || tval == TVAL_LIGHT || is_jewellery_tval(tval);
}
// Classes made with powers of their own (pluses, ego items, artifacts): weapons and
// ammunition, body wear, jewellery, lights and books.
inline bool is_powered_tval(int tval)
{
    return is_wearable_tval(tval) || is_book_tval(tval);
}
// Launchers, diggers, melee weapons and body wear may become artifacts; ammunition may not.
inline bool is_artifact_tval(int tval)
{
    return (tval >= TVAL_LAUNCHER && tval <= TVAL_SWORD) || is_body_wear_tval(tval);
}

inline void clear_object_record(object_instance *object) { std::memset(object, 0, sizeof *object); }

inline void copy_object_record(object_instance *dest, const object_instance *src)
{
    if (dest != src) std::memcpy(dest, src, sizeof *dest);
}
