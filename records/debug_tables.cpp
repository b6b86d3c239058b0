// The constant tables of the debug commands: the object classes of the kind chooser, the
// labels of its menus, the heading rows over the flag bits of the information screen
// (declared in records/debug_object_editor.h), and the keys of the grid query (declared
// in records/debug_map_displays.h).
#include "records/debug_map_displays.h"
#include "records/debug_object_editor.h"
#include "world/level_map.h"

// Holds data whose meaning lies in its positions. A class's index here is its menu entry, and the
// same index into debug_menu_labels gives the key that picks it. In the heading rows, the column
// is the bit number in the flag word. The array sizes come from the headers, so a count raised
// without a new row would leave a zeroed entry with a null name.
const debug_object_type debug_object_types[DEBUG_OBJECT_TYPE_COUNT] = {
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
    {TVAL_DRAGON_SHIELD, "Dragon Scale Shield"},
    {TVAL_HARD_ARMOR, "Hard Armor"},
    {TVAL_SOFT_ARMOR, "Soft Armor"},
    {TVAL_RING, "Ring"},
    {TVAL_AMULET, "Amulet"},
    {TVAL_LIGHT, "Lite"},
    {TVAL_POTION, "Potion"},
    {TVAL_SCROLL, "Scroll"},
    {TVAL_WAND, "Wand"},
    {TVAL_STAFF, "Staff"},
    {TVAL_ROD, "Rod"},
    {TVAL_PRAYER_BOOK, "Priest Book"},
    {TVAL_MAGIC_BOOK, "Magic Book"},
    {TVAL_SPIKE, "Spikes"},
    {TVAL_DIGGER, "Digger"},
    {TVAL_CHEST, "Chest"},
    {TVAL_FOOD, "Food"},
    {TVAL_FLASK, "Flask"},
    {TVAL_SKELETON, "Skeletons"},
    {TVAL_BOTTLE, "Empty bottle"},
    {TVAL_JUNK, "Junk"},
};

// The 60 labels match DEBUG_MENU_LIMIT, 20 to a menu column. They must stay distinct, because the
// lookup takes the first match.
const char debug_menu_labels[] = "abcdefghijklmnopqrstABCDEFGHIJKLMNOPQRST0123456789:;<=>?@%&*";

// Labels read downwards, one column per bit: column 0 spells "str" for bit 0. Each row must stay
// 32 characters wide to line up with the bits.
const char *const flags1_heading[FLAGS1_HEADING_ROWS] = {
    "+------------FLAGS1------------+",
    "AFFECT..........SLAY.......BRAND",
    "                ae      xxxaefcp",
    "siwdcc  ssitsasmnvudotgddduclioo",
    "tnieoh  trnupthgiinmrrnrrmnierli",
    "rtsxna..lcfndkttmldncltggnddceds",
};

const char *const flags2_heading[FLAGS2_HEADING_ROWS] = {
    "+------------FLAGS2------------+",
    "SUST.......IMM..RESIST.........",
    "           afecpaefcpfldbc s n  ",
    "siwdcc     ciloocliooeialoshnecd",
    "tnieoh     ireliierliatrnnnrethi",
    "rtsxna.....decdsdcedsrekdfddxhss",
};

// Nine rows, because labels here run to eight letters under the ruler line; column 1 reads
// "feather".
const char *const flags3_heading[FLAGS3_HEADING_ROWS] = {
    "+------------FLAGS3------------+",
    "s   ts h     tadiiii   aiehs  hp",
    "lf  eefoni   egrgggg  bcnaih  vr",
    "we  lerler  ilgannnn  ltssdo  ym",
    "da reiedvo  merirrrr  eityew ccc",
    "itlepnelpn  ppanaefc  svaktm uuu",
    "ghigavaiim  aoveclio  saanyo rrr",
    "seteticfca  craxierl  etropd sss",
    "trenhstekn  tttpdced  detwes eee",
};

// Case matters: v asks for GRID_IN_VIEW and V for GRID_GREATER_VAULT. Several flags have both a
// digit and a letter.
const grid_query_key grid_query_keys[GRID_QUERY_KEY_COUNT] = {
    {'0', GRID_REMEMBERED},   {'m', GRID_REMEMBERED},     {'1', GRID_GLOWING},       {'g', GRID_GLOWING},
    {'2', GRID_VAULT},        {'i', GRID_VAULT},          {'3', GRID_ROOM},          {'r', GRID_ROOM},
    {'4', GRID_GREATER_VAULT}, {'V', GRID_GREATER_VAULT}, {'5', GRID_FEELING},       {'6', GRID_TEMP_MARK},
    {'t', GRID_TEMP_MARK},    {'7', GRID_BLOCKS_SIGHT},   {'w', GRID_BLOCKS_SIGHT},  {'f', GRID_LINE_OF_FIRE},
    {'s', GRID_SEEN},         {'v', GRID_IN_VIEW},
};
