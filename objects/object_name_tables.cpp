// Scroll-title syllables and the power letter groups.
#include "objects/object_name_tables.h"

// Constant data for building names: one flat list of syllables, and letter arrays that pair a
// displayed character with a bit test on one of the three flag words. The arrays are private to
// this source and reachable only through flag_abbreviation_groups, which ties each to its prefix
// and its length. The same character may stand in several arrays, so only the group's prefix tells
// its meanings apart.
const char *const scroll_syllables[SCROLL_SYLLABLE_COUNT] = {
    "dym", "ki", "us", "wox", "wou", "oum", "dren", "kax", "krix", "vyl", "lun", "yx", "kre", "shem", "vral",
    "glo", "kus", "fi", "shen", "fex", "jan", "kros", "wae", "joum", "ou", "bra", "ath", "lous", "go", "ex",
    "hu", "nouk", "zoux", "gyl", "zas", "jou", "saes", "yn", "lux", "stix", "thex", "hek", "foth", "jysh", "vux",
    "dra", "sten", "mim", "as", "glin", "lek", "ku", "raen", "krek", "glym", "cor", "wu", "os", "stex", "vrek",
    "bres", "krem", "oth", "nir", "nom", "car", "mu", "osh", "vil", "ky", "nys", "bo", "fith", "woun", "glas",
    "ak", "ger", "fur", "wer", "pum", "mo", "tes", "vrox", "hish", "py", "im", "byn", "sin", "jel", "pun",
    "dre", "kaem", "run", "jys", "kesh", "gly", "our", "aes", "glir", "keth", "vesh", "du", "oul", "ol", "joth",
    "gam", "bem", "ous", "ses", "fyn", "caen", "cix", "wyr", "dath", "kro", "ul", "nos", "hith", "gush", "ver",
    "kral", "hae", "glu", "guk", "goul", "vath", "ae", "yl", "bor", "uth", "dyx", "tas", "baek", "ok", "vrol",
    "ca", "haes", "lyr", "stas", "kos", "nur", "vrus", "zyl", "krux", "dryk", "lor", "stus", "col", "cul", "yr",
    "dun", "nel", "pan", "leth", "nael", "woux", "zom", "wuth",
};

namespace {

// All these bits lie in the low 16 of word 0, and no row excludes anything.
const flag_abbreviation pval_letters[] = {
    {"攻", 0, 0x00002000, 0, 0}, {"速", 0, 0x00001000, 0, 0}, {"腕", 0, 0x00000001, 0, 0},
    {"知", 0, 0x00000002, 0, 0}, {"賢", 0, 0x00000004, 0, 0}, {"器", 0, 0x00000008, 0, 0},
    {"耐", 0, 0x00000010, 0, 0}, {"魅", 0, 0x00000020, 0, 0}, {"隠", 0, 0x00000100, 0, 0},
    {"探", 0, 0x00000200, 0, 0}, {"赤", 0, 0x00000400, 0, 0}, {"掘", 0, 0x00000800, 0, 0},
};
// These four masks are repeated as exclude masks in resistance_letters; change both together.
const flag_abbreviation immunity_letters[] = {
    {"酸", 1, 0x00000800, 0, 0}, {"電", 1, 0x00001000, 0, 0}, {"火", 1, 0x00002000, 0, 0},
    {"冷", 1, 0x00004000, 0, 0},
};
// Immunity hides the matching resistance: with word 1 at 0x00042000, 火 passes in the immunity
// group and fails here; at 0x00040000 it passes only here. Rows whose exclude mask is 0 ignore
// their exclude word.
const flag_abbreviation resistance_letters[] = {
    {"酸", 1, 0x00010000, 1, 0x00000800}, {"電", 1, 0x00020000, 1, 0x00001000},
    {"火", 1, 0x00040000, 1, 0x00002000}, {"冷", 1, 0x00080000, 1, 0x00004000},
    {"毒", 1, 0x00100000, 0, 0}, {"閃", 1, 0x00400000, 0, 0}, {"暗", 1, 0x00800000, 0, 0},
    {"破", 1, 0x08000000, 0, 0}, {"盲", 1, 0x01000000, 0, 0}, {"乱", 1, 0x02000000, 0, 0},
    {"轟", 1, 0x04000000, 0, 0}, {"獄", 1, 0x20000000, 0, 0}, {"因", 1, 0x10000000, 0, 0},
    {"沌", 1, 0x40000000, 0, 0}, {"劣", 1, 0x80000000, 0, 0}, {"恐", 1, 0x00200000, 0, 0},
};
// Draws on two words: 射 and 倍 test word 0, the others word 2.
const flag_abbreviation ability_letters[] = {
    {"麻", 2, 0x00000040, 0, 0}, {"視", 2, 0x00000020, 0, 0}, {"経", 2, 0x00000080, 0, 0},
    {"遅", 2, 0x00000001, 0, 0}, {"活", 2, 0x00000008, 0, 0}, {"浮", 2, 0x00000002, 0, 0},
    {"明", 2, 0x00000004, 0, 0}, {"射", 0, 0x00004000, 0, 0}, {"倍", 0, 0x00008000, 0, 0},
    {"怒", 2, 0x00004000, 0, 0}, {"祝", 2, 0x00400000, 0, 0}, {"移", 2, 0x00002000, 0, 0},
};
const flag_abbreviation brand_letters[] = {
    {"酸", 0, 0x08000000, 0, 0}, {"電", 0, 0x10000000, 0, 0}, {"焼", 0, 0x20000000, 0, 0},
    {"凍", 0, 0x40000000, 0, 0}, {"毒", 0, 0x80000000, 0, 0}, {"震", 2, 0x00001000, 0, 0},
};
// Each of these bits is also an exclude mask in slay_letters.
const flag_abbreviation kill_letters[] = {
    {"龍", 0, 0x01000000, 0, 0}, {"デ", 0, 0x02000000, 0, 0}, {"死", 0, 0x04000000, 0, 0},
};
// The stronger bit suppresses the weaker letter: word 0 at 0x04040000 passes 死 in kill_letters but
// not here, while 0x00040000 passes it only here.
const flag_abbreviation slay_letters[] = {
    {"動", 0, 0x00010000, 0, 0}, {"邪", 0, 0x00020000, 0, 0}, {"死", 0, 0x00040000, 0, 0x04000000},
    {"デ", 0, 0x00080000, 0, 0x02000000}, {"オ", 0, 0x00100000, 0, 0}, {"ト", 0, 0x00200000, 0, 0},
    {"巨", 0, 0x00400000, 0, 0}, {"竜", 0, 0x00800000, 0, 0x01000000},
};
const flag_abbreviation telepathy_letters[] = {
    {"感", 2, 0x00000010, 0, 0},
};
// The letters and bit values match six rows of pval_letters, but they are tested in word 1 instead
// of word 0.
const flag_abbreviation sustain_letters[] = {
    {"腕", 1, 0x00000001, 0, 0}, {"知", 1, 0x00000002, 0, 0}, {"賢", 1, 0x00000004, 0, 0},
    {"器", 1, 0x00000008, 0, 0}, {"耐", 1, 0x00000010, 0, 0}, {"魅", 1, 0x00000020, 0, 0},
};
// 経 also stands in ability_letters for another bit of word 2.
const flag_abbreviation drain_letters[] = {
    {"経", 2, 0x00008000, 0, 0},
};

// Takes the array by reference so that its length is deduced; a plain pointer would not compile.
template <int N> constexpr int count_of(const flag_abbreviation (&)[N]) { return N; }

}  // namespace

// The lengths follow the arrays, so adding a letter needs no change here. A new group also needs
// FLAG_ABBREVIATION_GROUP_COUNT raised.
const flag_abbreviation_group flag_abbreviation_groups[FLAG_ABBREVIATION_GROUP_COUNT] = {
    {"+", pval_letters, count_of(pval_letters)},
    {"*", immunity_letters, count_of(immunity_letters)},
    {"r", resistance_letters, count_of(resistance_letters)},
    {nullptr, ability_letters, count_of(ability_letters)},
    {"|", brand_letters, count_of(brand_letters)},
    {"/X", kill_letters, count_of(kill_letters)},
    {"/", slay_letters, count_of(slay_letters)},
    {"~", telepathy_letters, count_of(telepathy_letters)},
    {"(", sustain_letters, count_of(sustain_letters)},
    {"-", drain_letters, count_of(drain_letters)},
};
