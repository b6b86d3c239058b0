// The constant tables of squelch: the quality rows, the level letters, the categories of
// the item sub-menus and the class names of the ego menu (declared in objects/squelch.h
// and objects/squelch_menus.h).
#include "objects/squelch.h"
#include "objects/squelch_menus.h"

// Supplies constant arrays that pair item classes and squelch levels with the text that stands for
// them. Each array takes its length from a header constant, so a new row needs that constant
// raised too: with too many rows the file does not compile, with too few the tail is filled with
// zeros. A class may be worded differently from table to table, as TVAL_HAFTED is "Hafted Weapon"
// here and "Maces" in ego_tval_names, so a renaming has to be checked in each.
const squelch_quality_row squelch_quality_table[SQUELCH_QUALITY_ROW_COUNT] = {
    {TVAL_SWORD, "Sword"},
    {TVAL_POLEARM, "Polearm"},
    {TVAL_HAFTED, "Hafted Weapon"},
    {TVAL_LAUNCHER, "Bow"},
    {TVAL_ARROW, "Arrows"},
    {TVAL_BOLT, "Bolts"},
    {TVAL_SHOT, "Shots"},
    {TVAL_SHIELD, "Shield"},
    {TVAL_CROWN, "Crown"},
    {TVAL_HELM, "Helm"},
    {TVAL_GLOVES, "Gloves"},
    {TVAL_BOOTS, "Boots"},
    {TVAL_CLOAK, "Cloak"},
    {TVAL_DRAGON_ARMOR, "Dragon Scale Mail"},
    {TVAL_DRAGON_SHIELD, "Dragon Scale Shields"},
    {TVAL_HARD_ARMOR, "Hard Armor"},
    {TVAL_SOFT_ARMOR, "Soft Armor"},
    {TVAL_DIGGER, "Diggers"},
    {TVAL_RING, "Rings"},
    {TVAL_AMULET, "Amulets"},
    {TVAL_CHEST, "Open Chests"},
    {TVAL_LIGHT, "Lite Sources"},
};

// The seven letters and the closing zero byte take eight places, so SQUELCH_LEVEL_MAX must be at
// least 6 for this to compile.
const char squelch_level_letters[SQUELCH_LEVEL_MAX + 2] = "NCVGWAO";

// The place in this table is not the id: Amulets has id 17 but stands at place 10, before Rings
// with id 11. A class list must keep a 0 at its end, and Miscellaneous already uses seven of the
// eight slots, so an eighth class there would leave no terminator.
const squelch_category_entry squelch_categories[SQUELCH_CATEGORY_COUNT] = {
    {1, "Missiles", {TVAL_SHOT, TVAL_ARROW, TVAL_BOLT}},
    {2, "Missile Launchers", {TVAL_LAUNCHER}},
    {3, "Weapons (Swords)", {TVAL_SWORD}},
    {4, "Weapons (Non Swords)", {TVAL_DIGGER, TVAL_HAFTED, TVAL_POLEARM}},
    {5, "Body Armor", {TVAL_SOFT_ARMOR, TVAL_HARD_ARMOR, TVAL_DRAGON_ARMOR}},
    {6, "Cloaks", {TVAL_CLOAK}},
    {7, "Shields", {TVAL_SHIELD, TVAL_DRAGON_SHIELD}},
    {8, "Helmets", {TVAL_HELM, TVAL_CROWN}},
    {9, "Gloves", {TVAL_GLOVES}},
    {10, "Boots", {TVAL_BOOTS}},
    {17, "Amulets", {TVAL_AMULET}},
    {11, "Rings", {TVAL_RING}},
    {12, "Staves", {TVAL_STAFF}},
    {13, "Wands", {TVAL_WAND}},
    {14, "Rods", {TVAL_ROD}},
    {15, "Scrolls", {TVAL_SCROLL}},
    {16, "Potions", {TVAL_POTION}},
    {18, "Magic Books", {TVAL_MAGIC_BOOK, TVAL_PRAYER_BOOK}},
    {19, "Food Items", {TVAL_FOOD}},
    {20, "Miscellaneous", {TVAL_SKELETON, TVAL_BOTTLE, TVAL_JUNK, TVAL_SPIKE, TVAL_CHEST, TVAL_LIGHT, TVAL_FLASK}},
};

// These are the same 35 classes that squelch_categories holds, in another order, so a class added
// there needs a name here as well.
const ego_tval_name_entry ego_tval_names[EGO_TVAL_NAME_COUNT] = {
    {TVAL_SKELETON, "Skeletons"},   {TVAL_BOTTLE, "Bottles"},        {TVAL_JUNK, "Junk"},
    {TVAL_SPIKE, "Spikes"},         {TVAL_CHEST, "Chests"},          {TVAL_SHOT, "Shots"},
    {TVAL_ARROW, "Arrows"},         {TVAL_BOLT, "Bolts"},            {TVAL_LAUNCHER, "Launchers"},
    {TVAL_DIGGER, "Diggers"},       {TVAL_HAFTED, "Maces"},          {TVAL_POLEARM, "Polearms"},
    {TVAL_SWORD, "Swords"},         {TVAL_BOOTS, "Boots"},           {TVAL_GLOVES, "Gloves"},
    {TVAL_HELM, "Helmets"},         {TVAL_CROWN, "Crowns"},          {TVAL_SHIELD, "Shields"},
    {TVAL_CLOAK, "Cloaks"},         {TVAL_SOFT_ARMOR, "Soft Armor"}, {TVAL_HARD_ARMOR, "Hard Armor"},
    {TVAL_DRAGON_ARMOR, "DSMails"}, {TVAL_LIGHT, "Lites"},           {TVAL_AMULET, "Amulets"},
    {TVAL_DRAGON_SHIELD, "DSShields"}, {TVAL_RING, "Rings"},         {TVAL_STAFF, "Staves"},
    {TVAL_WAND, "Wands"},           {TVAL_ROD, "Rods"},              {TVAL_SCROLL, "Scrolls"},
    {TVAL_POTION, "Potions"},       {TVAL_FLASK, "Flaskes"},         {TVAL_FOOD, "Food"},
    {TVAL_MAGIC_BOOK, "Magic Books"}, {TVAL_PRAYER_BOOK, "Prayer Books"},
};
