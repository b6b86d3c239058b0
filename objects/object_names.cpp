// Object names: templates by class, counts and counter words, flavours and titles,
// artifact and ego names in either word order, numbers, charges, inscriptions and notes.
#include "objects/object_names.h"

#include <cstdio>
#include <cstring>

#include "core/format.h"
#include "core/interned_strings.h"
#include "core/japanese_text.h"
#include "core/string_routines.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "objects/flavours.h"
#include "objects/object_flags.h"
#include "player/grid_commands.h"
#include "records/option_table.h"

namespace {

// Text is built in a fixed work buffer and only at the end cut to the caller's size. For an object
// or kind, plan_kind_name first chooses a template and what its marks stand for, then copy_pattern
// expands it after any count, article or leading name. format_object_name goes on to append
// numbers, charges and notes as its mode rises. Naming an object is not free of side effects: it
// marks the kind and the ego type as seen and may correct a rod kind's recharge value. The English
// or Japanese form follows an option read on each call.
constexpr std::size_t WORK_SIZE = 1024;   // every name part fits well inside it
// The gap leaves room for the closing bracket and the terminator.
constexpr std::size_t NOTE_MARGIN = 5;    // inscription text stops this short of the caller's size
// Food svals up to this one use the flavoured mushroom templates; higher ones keep the kind's own
// name.
constexpr int LAST_MUSHROOM_SVAL = 31;
// An object with any of these bits in its first flag word has its pval shown from mode 2 on.
constexpr std::uint32_t TR1_PVAL_MASK = 0x0000FFFF;

// A growing name; bytes past the end are dropped, a Shift-JIS pair never split.
struct name_text {
    // Stays terminated after every append; a new name_text must be zero-initialised so that the
    // empty text is terminated too.
    char text[WORK_SIZE];
    std::size_t length;
};

// Callers pass one whole character at a time, and it is written completely or not at all.
void add_bytes(name_text *t, const char *s, std::size_t n)
{
    // The >= keeps a byte for the terminator: at length 1022 a two-byte character is refused,
    // while a single byte still fits.
    if (t->length + n >= WORK_SIZE) return;
    std::memcpy(t->text + t->length, s, n);
    t->length += n;
    t->text[t->length] = '\0';
}

void add_text(name_text *t, const char *s)
{
    while (*s) {
        std::size_t n = sjis_char_length(s);
        // A length of 0 would never advance s, so the loop has to stop here.
        if (n == 0) break;
        add_bytes(t, s, n);
        s += n;
    }
}

// Formats with a single %d simply ignore b.
void add_format(name_text *t, const char *format, int a, int b = 0)
{
    char piece[64];
    std::snprintf(piece, sizeof piece, format, a, b);
    add_text(t, piece);
}

bool english_names() { return option_is_on(OPT_english_object); }

// Kind 0 counts as no kind. Success also guarantees that game_limits is set, which later bounds
// checks rely on.
bool kind_in_range(int kind) { return object_info && object_names && game_limits && kind > 0 && kind < game_limits->object_count; }

// The record holds offsets into one shared text block, so the result points into that block and
// must not be freed. The kind index must have been checked beforehand.
const char *kind_name_of(const object_entry &kind, bool english)
{
    return object_names + (english ? kind.name : kind.japanese_name);
}

// Asked only by the default branch of plan_kind_name; a class refused here is named "(nothing)".
bool is_named_tval(int tval)
{
    switch (tval) {
    case TVAL_SKELETON: case TVAL_BOTTLE: case TVAL_JUNK: case TVAL_SPIKE: case TVAL_CHEST:
    case TVAL_LIGHT: case TVAL_AMULET: case TVAL_RING: case TVAL_STAFF: case TVAL_WAND: case TVAL_ROD:
    case TVAL_SCROLL: case TVAL_POTION: case TVAL_FLASK: case TVAL_FOOD: case TVAL_MAGIC_BOOK:
    case TVAL_PRAYER_BOOK: case TVAL_GOLD:
        return true;
    default:
        return is_wearable_tval(tval);
    }
}

// Which pseudo-identification can judge (weapons, armour and lanterns).
bool is_object_sensable_here(const object_instance *object)
{
    int tval = object->tval;
    if (is_weapon_tval(tval) || is_body_wear_tval(tval)) return true;
    return tval == TVAL_LIGHT && object->sval == 1;
}

// The template of a kind and what its "#" and "%" stand for.
struct name_plan {
    // A leading "& " marks the place of the count or article, and "~" the place of the plural
    // ending.
    const char *pattern;
    const char *flavour;     // the "#" text
    const char *connector;   // written after the kind name for "%"
    bool fills_kind;         // "%" is filled (the kind is aware)
    bool english_of;         // English adds " of " and the kind name
    // When the bonuses are known, forces the paired form, so zeros show as (+0,+0).
    bool weapon_display;
    // Does the same for the armour brackets, even when the base armour is 0.
    bool armour_display;
    bool nothing;            // a class that has no name
};

// Flavoured classes choose among four templates, books put their title into "#", and the rest use
// the kind's stored name as the template. The index must already have passed kind_in_range. The
// pointers in the plan refer to literals or loaded tables and are not owned.
name_plan plan_kind_name(int kind_index, bool artifact, bool store_known)
{
    const object_entry &kind = object_info[kind_index];
    bool english = english_names();
    bool aware = kind.aware || store_known;
    // An unaware kind shows its flavour, an aware one only when the option asks for it, and a
    // store-known object never does.
    bool flavour_shown = kind.flavor && (!aware || option_is_on(OPT_show_flavors)) && !store_known;
    // The early returns below keep these defaults: the kind's own name as template, with no
    // flavour and no "%" filling.
    name_plan plan{kind_name_of(kind, english), "", "の", false, false, false, false, false};
    const char *flavour_name = "";
    // A missing table or a number past the last record leaves the flavour text empty.
    if (kind.flavor && flavor_info && flavor_names && kind.flavor < flavor_header.record_count) {
        const flavor_entry &f = flavor_info[kind.flavor];
        flavour_name = flavor_names + (english ? f.name : f.japanese_name);
    }
    // Templates with and without the flavour, for English (_e) and Japanese (_j). with_e left null
    // means that the class chose none.
    const char *with_e = nullptr, *without_e = nullptr, *with_j = nullptr, *without_j = nullptr;
    switch (kind.tval) {
    case TVAL_AMULET:
        with_e = "& # Amulet~", without_e = "& Amulet~", with_j = "& %#アミュレット", without_j = "& %アミュレット";
        break;
    case TVAL_RING:
        with_e = "& # Ring~", without_e = "& Ring~", with_j = "& %#指輪", without_j = "& %指輪";
        break;
    case TVAL_STAFF:
        with_e = "& # Staff~", without_e = "& Staff~", with_j = "& %#杖", without_j = "& %杖";
        break;
    case TVAL_WAND:
        with_e = "& # Wand~", without_e = "& Wand~", with_j = "& %#魔法棒", without_j = "& %魔法棒";
        break;
    case TVAL_ROD:
        with_e = "& # Rod~", without_e = "& Rod~", with_j = "& %#ロッド", without_j = "& %ロッド";
        break;
    case TVAL_SCROLL:
        with_e = "& Scroll~ titled \"#\"", without_e = "& Scroll~", with_j = "& \"#\"と書かれた%巻物",
        without_j = "& %巻物";
        // Scroll titles are indexed by sval and replace the flavour record's name; kind.flavor
        // still decides whether a title is shown.
        if (kind.sval < SCROLL_TITLE_COUNT)
            flavour_name = english ? scroll_titles_english[kind.sval] : scroll_titles_japanese[kind.sval];
        else
            flavour_name = "";
        break;
    case TVAL_POTION:
        with_e = "& # Potion~", without_e = "& Potion~", with_j = "& #%薬", without_j = "& %薬";
        break;
    case TVAL_FOOD:
        if (kind.sval <= LAST_MUSHROOM_SVAL)
            with_e = "& # Mushroom~", without_e = "& Mushroom~", with_j = "& #%キノコ", without_j = "& %キノコ";
        break;
    case TVAL_MAGIC_BOOK:
        // The title is shown whether or not the kind is aware.
        plan.pattern = english ? "& Book~ of Magic Spells #" : "& 呪文書#";
        plan.flavour = kind_name_of(kind, english);
        return plan;
    case TVAL_PRAYER_BOOK:
        plan.pattern = english ? "& Holy Book~ of Prayers #" : "& 祈祷書#";
        plan.flavour = kind_name_of(kind, english);
        return plan;
    default:
        if (!is_named_tval(kind.tval)) {
            plan.pattern = english ? "(nothing)" : "(なし)";
            plan.nothing = true;
            return plan;
        }
        plan.weapon_display = is_weapon_tval(kind.tval);
        plan.armour_display = is_body_wear_tval(kind.tval);
        return plan;
    }
    if (!with_e) return plan;   // food that is no mushroom
    // Aware artifact jewellery keeps its stored kind name. The artifact flag is set even before
    // the object is identified.
    if (is_jewellery_tval(kind.tval) && artifact && aware) return plan;
    // The English templates hold no "%": their kind name is added afterwards through english_of.
    // The Japanese ones carry it inside.
    plan.pattern = english ? (flavour_shown ? with_e : without_e) : (flavour_shown ? with_j : without_j);
    plan.flavour = flavour_shown ? flavour_name : "";
    plan.fills_kind = aware;
    plan.english_of = english && aware;
    // A few Japanese names would read wrongly in the general templates. The comparison is on raw
    // bytes, so the literals must share the name table's encoding.
    if (!english && aware) {
        const char *jname = object_names + kind.japanese_name;
        if (kind.tval == TVAL_POTION) {
            if (!std::strcmp(jname, "水") || !std::strcmp(jname, "塩水") || !std::strcmp(jname, "酒")) {
                // With the default connector 水 becomes 水の入ったビン.
                plan.pattern = flavour_shown ? "& #%入ったビン" : "& %入ったビン";
            } else if (!std::strcmp(jname, "毒")) {
                // No connector, so the result is 毒薬 and not 毒の薬.
                plan.connector = "";
            } else if (!std::strcmp(jname, "リンゴジュース") || !std::strcmp(jname, "ブドウジュース")) {
                // The juice's name is complete in itself, so the word for potion is left out.
                plan.pattern = flavour_shown ? "& #%" : "& %";
                plan.connector = "";
            }
        } else if (kind.tval == TVAL_FOOD && !std::strcmp(jname, "毒")) {
            // Gives 毒キノコ; food other than mushrooms has already returned.
            plan.connector = "";
        }
    }
    return plan;
}

// English article by the first letter of the text after "& " (the flavour's for "#").
const char *english_article(const name_plan &plan)
{
    // Skips the "& ", so callers must have checked that the pattern starts with it.
    const char *p = plan.pattern + 2;
    char c = (*p == '#') ? plan.flavour[0] : *p;
    // strchr also finds the terminator, so the test of c keeps an empty flavour from getting "an".
    return std::strchr("AEIOUaeiou", c) && c ? "an " : "a ";
}

// Copies the template: "~" the plural ending, "#" the flavour, "%" the kind name.
void copy_pattern(name_text *t, const name_plan &plan, const char *pattern, const object_entry &kind, bool plural)
{
    for (const char *p = pattern; *p;) {
        std::size_t n = sjis_char_length(p);
        if (n == 0) break;
        // The length test matters because the second byte of a Shift-JIS pair can equal "~" and
        // must not be read as a mark.
        if (n == 1 && *p == '~') {
            if (plural) {
                // The ending depends on what has already been written: "Staff~" gives "Staffs",
                // while a stem in s or h takes "es", as in "Torches".
                char last = t->length ? t->text[t->length - 1] : '\0';
                add_text(t, (last == 's' || last == 'h') ? "es" : "s");
            }
        } else if (n == 1 && *p == '#') {
            add_text(t, plan.flavour);
        } else if (n == 1 && *p == '%') {
            if (plan.fills_kind) {
                // The Japanese name is used without asking the option, since only the Japanese
                // templates above contain "%".
                add_text(t, kind_name_of(kind, false));
                add_text(t, plan.connector);
            }
        } else {
            add_bytes(t, p, n);
        }
        p += n;
    }
}

bool is_bracketed_name(const char *name)
{
    std::size_t n = std::strlen(name);
    if (n >= 4 && has_prefix(name, "『") && has_suffix(name, "』")) return true;
    // The length test also keeps n - 1 from wrapping round for an empty name.
    return n >= 2 && name[0] == '(' && name[n - 1] == ')';
}

// The sign of pval carries the state: 0 is empty, a negative value is a chest already opened up,
// and a positive one still has its lock or trap.
void add_chest_state(name_text *t, const object_instance *object, bool english)
{
    int pval = object->pval;
    if (pval == 0) {
        add_text(t, english ? " (empty)" : "(空)");
    } else if (pval < 0) {
        // A negative pval keeps its trap table index: -5 looks up entry 5, and values past the end
        // use the last entry.
        int level = -pval < CHEST_TRAP_TABLE_SIZE ? -pval : CHEST_TRAP_TABLE_SIZE - 1;
        // A nonzero entry means there was a trap to disarm; zero means there was only a lock.
        if (chest_trap_table[level])
            add_text(t, english ? " (disarmed)" : "(解除済)");
        else
            add_text(t, english ? " (unlocked)" : "(非施錠)");
    } else {
        // The traps are separate bits, and only single ones have a text of their own: 1 and 2
        // share one, but 1 + 2 = 3 falls through to the multiple case.
        switch (get_chest_traps(pval)) {
        case 0: add_text(t, english ? " (Locked)" : "(施錠)"); break;
        case 1: case 2: add_text(t, english ? " (Poison Needle)" : "(毒針)"); break;
        case 4: case 8: add_text(t, english ? " (Gas Trap)" : "(ガス・トラップ)"); break;
        case 16: add_text(t, english ? " (Explosion Device)" : "(爆発装置)"); break;
        case 32: add_text(t, english ? " (Summoning Runes)" : "(召喚のルーン)"); break;
        default: add_text(t, english ? " (Multiple Traps)" : "(マルチ・トラップ)"); break;
        }
    }
}

// English puts the number first, as in " (+2 to stealth)", and Japanese puts it last, as in "
// (隠密+2)".
void add_pval_ability(name_text *t, const object_instance *object, std::uint32_t f1, std::uint32_t f3, bool english)
{
    add_text(t, " (");
    if (english) add_format(t, "%+d", object->pval);
    if (!(f3 & TR3_HIDE_TYPE)) {
        // Only the first matching power is named: an object with both stealth and speed says
        // stealth.
        if (f1 & TR1_STEALTH) add_text(t, english ? " to stealth" : "隠密");
        else if (f1 & TR1_SEARCH) add_text(t, english ? " to searching" : "探索");
        else if (f1 & TR1_INFRA) add_text(t, english ? " to infravision" : "赤外線視力");
        else if (f1 & TR1_SPEED) add_text(t, english ? " to speed" : "加速");
        else if (f1 & TR1_BLOWS) {
            add_text(t, english ? " attack" : "攻撃");
            // Gives "+1 attack" and "-1 attack", but "+2 attacks" and "+0 attacks".
            if (english && object->pval != 1 && object->pval != -1) add_text(t, "s");
        }
    }
    if (!english) add_format(t, "%+d", object->pval);
    add_text(t, ")");
}

// The inscription and note in braces; their text stops NOTE_MARGIN bytes short of size.
void add_inscription_and_note(name_text *t, const object_instance *object, const object_entry &kind, bool known,
                              bool english, std::size_t size)
{
    char inscription[WORK_SIZE] = "";
    if (object->inscription) expand_inscription(inscription, sizeof inscription, object);
    const char *note = "";
    // Declared out here because note may point into it until the text is assembled.
    char discount[32];
    bool angle = false;
    // The discount field has two uses: from OBJECT_FEELING_FIRST up it is a feeling code, below
    // that a percentage. The first case that matches ends the chain, so a feeling hides the curse,
    // empty and tried notes.
    if (object->discount >= OBJECT_FEELING_FIRST) {
        note = get_feeling_text(object->discount);
    } else if (known && (object->ident & IDENT_CURSED)) {
        note = english ? "cursed" : "呪われている";
    } else if (!known && (object->ident & IDENT_KNOWN_EMPTY)) {
        note = english ? "empty" : "空";
    } else if (!kind.aware && kind.tried) {
        note = english ? "tried" : "未判明";
    } else if (object->discount) {
        std::snprintf(discount, sizeof discount, english ? "%d%% off" : "%d%%引き", object->discount);
        note = discount;
    } else if (!known && is_object_sensable_here(object)) {
        note = "未知";
        angle = true;
    }
    // Avoids printing an empty pair of brackets.
    if (!inscription[0] && !note[0]) return;
    char inner[WORK_SIZE * 2 + 4];
    std::snprintf(inner, sizeof inner, "%s%s%s", inscription, (inscription[0] && note[0]) ? (english ? ", " : ",") : "",
                  note);
    if (english) add_text(t, " ");
    add_text(t, angle ? "<" : "{");
    // The limit counts from the start of the whole name: a size of 80 stops the text at 75 bytes.
    // A name already longer than that gets only the brackets here.
    std::size_t limit = size > NOTE_MARGIN ? size - NOTE_MARGIN : 0;
    for (const char *p = inner; *p;) {
        std::size_t n = sjis_char_length(p);
        // Stops at the first character that does not fit instead of trying later, shorter ones.
        if (n == 0 || t->length + n > limit) break;
        add_bytes(t, p, n);
        p += n;
    }
    add_text(t, angle ? ">" : "}");
}

void copy_out(char *buffer, std::size_t size, const name_text &t)
{
    // With no room even for a terminator, the buffer is left untouched.
    if (size == 0) return;
    std::size_t n = sjis_whole_prefix(t.text, size - 1);
    std::memcpy(buffer, t.text, n);
    buffer[n] = '\0';
}

}  // namespace

// The modes build on each other: 0 gives the name alone, 1 adds chest state or combat numbers, 2
// charges, light and pval powers, and 3 the inscription and note. A null object or a bad kind
// gives "(nothing)" in the language in use.
void format_object_name(char *buffer, std::size_t size, const object_instance *object, bool with_count, int mode)
{
    name_text t{};
    if (!object || !kind_in_range(object->kind)) {
        add_text(&t, english_names() ? "(nothing)" : "(なし)");
        copy_out(buffer, size, t);
        return;
    }
    // Not const, because the seen mark and the recharge value are written back to the kind.
    object_entry &kind = object_info[object->kind];
    bool english = english_names();
    bool store_known = (object->ident & IDENT_STORE_KNOWN) != 0;
    bool aware = kind.aware || store_known;
    // A store-known object counts as both aware and identified, whatever the player has learned.
    bool known = test_object_known(object) || store_known;
    if (aware) kind.runtime_flags |= KIND_SEEN_MARK;

    const artifact_entry *artifact = nullptr;
    // A number outside the table leaves the pointer null, and the object is named as an ordinary
    // one.
    if (object->name1 && artifact_info && object->name1 < game_limits->artifact_count)
        artifact = &artifact_info[object->name1];
    ego_item_entry *ego = nullptr;
    if (object->name2 && ego_item_info && object->name2 < game_limits->ego_item_count)
        ego = &ego_item_info[object->name2];
    bool known_artifact = known && artifact;

    name_plan plan = plan_kind_name(object->kind, artifact != nullptr, store_known);
    if (kind.tval == TVAL_GOLD) plan.pattern = kind_name_of(kind, english);

    // The count or article takes the place of a leading "& ".
    const char *pattern = plan.pattern;
    // The "& " is dropped even when no count was asked for, so it never reaches the output.
    bool ampersand = has_prefix(pattern, "& ");
    if (ampersand) pattern += 2;
    if (with_count && object->number) {
        if (object->number >= 2) {
            add_format(&t, "%d", object->number);
            // Three potions start with "3服の "; with the old way of counting it is just "3 ".
            if (!english && !option_is_on(OPT_old_way_of_counting)) {
                add_text(&t, get_counter_word(kind.tval, object->number));
                add_text(&t, "の");
            }
            add_text(&t, " ");
        } else if (known_artifact) {
            add_text(&t, english ? "The " : "★");
        } else if (ampersand && english) {
            // English templates without "& " take no article.
            add_text(&t, english_article(plan));
        }
    }
    if (known && (object->ident & IDENT_PERFECT_BALANCE)) add_text(&t, english ? "Well-balanced " : "完璧なバランスの");

    // In Japanese the artifact or ego name comes first, unless it is a bracketed title.
    const char *trailing_japanese = "";
    if (!english && known && (artifact || ego)) {
        // The artifact's name wins when an object has both. Ego names are offsets into their own
        // text block.
        const char *jname = artifact ? artifact->japanese_name : ego_item_names + ego->japanese_name;
        if (is_bracketed_name(jname))
            trailing_japanese = jname;
        else
            add_text(&t, convert_name_to_japanese_order(jname));
    }

    // A count of 0 is plural too, while an identified artifact is always singular.
    copy_pattern(&t, plan, pattern, kind, object->number != 1 && !known_artifact);
    if (plan.english_of) {
        add_text(&t, " of ");
        add_text(&t, kind_name_of(kind, true));
    }
    if (known && (artifact || ego)) {
        if (english) {
            add_text(&t, " ");
            add_text(&t, artifact ? artifact->name : ego_item_names + ego->name);
        } else {
            add_text(&t, trailing_japanese);
        }
        // Marked only once its name is displayed. Without an artifact the outer test guarantees
        // that ego is not null.
        if (!artifact) ego->seen = 1;
    }

    if (mode >= 1) {
        const char *space = english ? " " : "";
        if (kind.tval == TVAL_CHEST) {
            if (known) add_chest_state(&t, object, english);
        } else {
            std::uint32_t f1, f2, f3;
            get_full_object_flags(object, &f1, &f2, &f3);
            // An object that is no weapon takes the paired form only when both bonuses are
            // nonzero: to_h 3 with to_d 0 gives "(+3)" on a ring but "(+3,+0)" on a sword.
            bool weapon = plan.weapon_display || (f3 & TR3_SHOW_MODS) || (object->to_h && object->to_d);
            bool armour = plan.armour_display || object->ac;
            int tval = kind.tval;
            // Tests ranges, so the class constants between each pair of ends must stay kinds with
            // damage dice. The dice show even on an unidentified object.
            if ((tval >= TVAL_SHOT && tval <= TVAL_BOLT) || (tval >= TVAL_DIGGER && tval <= TVAL_SWORD)) {
                add_text(&t, space);
                add_format(&t, "(%dd%d)", object->damage_dice, object->damage_sides);
            } else if (tval == TVAL_LAUNCHER) {
                add_text(&t, space);
                // The last digit of the sval is the multiplier: 23 gives (x3).
                add_format(&t, "(x%d)", object->sval % 10);
            }
            if (known) {
                if (weapon) {
                    add_text(&t, space);
                    add_format(&t, "(%+d,%+d)", object->to_h, object->to_d);
                } else if (object->to_h) {
                    add_text(&t, space);
                    add_format(&t, "(%+d)", object->to_h);
                } else if (object->to_d) {
                    add_text(&t, space);
                    add_format(&t, "(%+d)", object->to_d);
                }
                if (armour) {
                    add_text(&t, space);
                    add_format(&t, "[%d,%+d]", object->ac, object->to_a);
                } else if (object->to_a) {
                    add_text(&t, space);
                    add_format(&t, "[%+d]", object->to_a);
                }
            } else if (armour) {
                add_text(&t, space);
                add_format(&t, "[%d]", object->ac);
            }

            if (mode >= 2) {
                if (known && (tval == TVAL_STAFF || tval == TVAL_WAND)) {
                    if (english)
                        add_format(&t, object->pval == 1 ? " (%d charge)" : " (%d charges)", object->pval);
                    else
                        add_format(&t, "(%d回分)", object->pval);
                } else if (known && tval == TVAL_ROD && object->timeout > 0) {
                    // A stack of rods shares one timeout, so the number charging is worked out by
                    // division, rounding up.
                    if (object->number > 1) {
                        // Prevents a division by zero; the change stays in the kind record after
                        // this call.
                        if (kind.pval == 0) kind.pval = 1;
                        // With a pval of 10 and a timeout of 11, (10 + 11 - 1) / 10 gives 2 rods
                        // charging; the next line caps this at the stack's size.
                        int charging = (kind.pval + object->timeout - 1) / kind.pval;
                        if (charging > object->number) charging = object->number;
                        add_format(&t, english ? " (%d charging)" : "(%d本 充填中)", charging);
                    } else {
                        add_text(&t, space);
                        add_text(&t, "(充填中)");
                    }
                } else if (tval == TVAL_LIGHT && !artifact) {
                    // For these lights timeout is the remaining light, and it shows even when the
                    // object is unidentified.
                    add_format(&t, english ? " (with %d turns of light)" : "(%dターンの寿命)", object->timeout);
                }
                if (known && (f1 & TR1_PVAL_MASK)) add_pval_ability(&t, object, f1, f3, english);
                // Rods and lights other than artifacts are left out because the branches above
                // already deal with their timeout.
                if (known && object->timeout && tval != TVAL_ROD && !(tval == TVAL_LIGHT && !artifact))
                    add_text(&t, english ? " (charging)" : "(充填中)");
            }
        }
    }

    if (mode >= 3) add_inscription_and_note(&t, object, kind, known, english, size);
    copy_out(buffer, size, t);
}

void format_object_name_fully_known(char *buffer, std::size_t size, const object_instance *object, bool with_count,
                                    int mode)
{
    // A null object cannot be copied, so the ordinary function handles it.
    if (!object) {
        format_object_name(buffer, size, object, with_count, mode);
        return;
    }
    // The flag is set on a copy, leaving the real object as unidentified as it was. The seen marks
    // of its kind and ego type are still written.
    object_instance copy = *object;
    copy.ident |= IDENT_STORE_KNOWN;
    format_object_name(buffer, size, &copy, with_count, mode);
}

// Works from the kind alone: an unaware kind appears by its flavour, the name is singular, and no
// seen mark is set.
void format_kind_name(char *buffer, std::size_t size, int kind_index)
{
    name_text t{};
    if (!kind_in_range(kind_index)) {
        add_text(&t, english_names() ? "(nothing)" : "(なし)");
        copy_out(buffer, size, t);
        return;
    }
    const object_entry &kind = object_info[kind_index];
    name_plan plan = plan_kind_name(kind_index, false, false);
    const char *pattern = plan.pattern;
    if (has_prefix(pattern, "& ")) {
        if (english_names()) add_text(&t, english_article(plan));
        pattern += 2;
    }
    copy_pattern(&t, plan, pattern, kind, false);
    if (plan.english_of) {
        add_text(&t, " of ");
        add_text(&t, kind_name_of(kind, true));
    }
    copy_out(buffer, size, t);
}

// Ignores awareness and flavour and strips the template marks, so "& Torch~" gives "Torch". A bad
// index gives an empty string, not "(nothing)".
void copy_plain_kind_name(char *buffer, std::size_t size, int kind_index)
{
    name_text t{};
    if (kind_in_range(kind_index)) {
        const char *p = kind_name_of(object_info[kind_index], english_names());
        while (*p == ' ' || *p == '&') p++;
        while (*p) {
            std::size_t n = sjis_char_length(p);
            if (n == 0) break;
            if (!(n == 1 && *p == '~')) add_bytes(&t, p, n);
            p += n;
        }
    }
    copy_out(buffer, size, t);
}

const char *translate_random_artifact_name(const char *name)
{
    // Shared by all calls: the next translation overwrites the result, so copy it if it must last.
    static char result[JAPANESE_NAME_BUFFER_SIZE];
    if (has_prefix(name, "of ")) {
        // Skips the three bytes of "of " and puts the particle after the converted name.
        format_bounded(result, sizeof result, "%sの", convert_roman_to_katakana(name + 3));
        return result;
    }
    if (name[0] == '\'') {
        char inner[KATAKANA_BUFFER_SIZE];
        copy_string_bounded(inner, name + 1, sizeof inner);
        // Without a closing quote, everything after the opening one is taken as the name.
        char *close = std::strchr(inner, '\'');
        if (close) *close = '\0';
        format_bounded(result, sizeof result, "『%s』", convert_roman_to_katakana(inner));
        return result;
    }
    // Other names come back as the caller's own pointer, not in the static buffer.
    return name;
}

void expand_inscription(char *out, std::size_t size, const object_instance *object)
{
    if (size == 0) return;
    name_text t{};
    // Index 0 means no inscription; that or a null object gives an empty result.
    const char *text = object && object->inscription ? fetch_interned_string(object->inscription) : nullptr;
    for (const char *p = text ? text : ""; *p;) {
        std::size_t n = sjis_char_length(p);
        if (n == 0) break;
        if (n == 1 && *p == '%') {
            char letters[FLAG_ABBREVIATION_SIZE];
            // The callee is given no size, so this buffer must keep the full
            // FLAG_ABBREVIATION_SIZE.
            build_known_flag_abbreviations(letters, object);
            add_text(&t, letters);
            // "%" and "%all" expand alike: the 3 added here and the 1 below skip all four bytes. A
            // "%" at the very end is fine, since the comparison stops at the terminator.
            if (std::strncmp(p + 1, "all", 3) == 0) p += 3;
        } else {
            add_bytes(&t, p, n);
        }
        p += n;
    }
    copy_out(out, size, t);
}

const char *get_counter_word(int tval, int number)
{
    switch (tval) {
    case TVAL_ARROW: case TVAL_BOLT: case TVAL_DIGGER: case TVAL_POLEARM: case TVAL_STAFF: case TVAL_WAND:
    case TVAL_ROD:
        return "本";
    case TVAL_LAUNCHER: case TVAL_HAFTED: case TVAL_SWORD:
        return "振";
    case TVAL_BOOTS: return "足";
    case TVAL_GLOVES: return "組";
    case TVAL_CLOAK: case TVAL_SOFT_ARMOR: case TVAL_HARD_ARMOR: case TVAL_DRAGON_ARMOR:
        return "着";
    case TVAL_SCROLL: return "巻";
    case TVAL_POTION: return "服";
    case TVAL_MAGIC_BOOK: case TVAL_PRAYER_BOOK: return "冊";
    // The general counter changes at ten: 9 takes つ and 10 takes 個. Only this case looks at
    // number.
    default: return number > 9 ? "個" : "つ";
    }
}

const char *get_feeling_text(int feeling)
{
    // Both tables are indexed by the feeling's distance from OBJECT_FEELING_FIRST, so they must
    // keep the same order and length as the feeling codes. The first code has an empty text, and
    // two neighbouring codes share one.
    static const char *const japanese[] = {"", "恐ろしい", "無価値", "呪われている", "壊れている", "並", "上質",
                                           "上質", "高級品", "特別製", "呪われていない", "破壊不可能"};
    static const char *const english[] = {"", "terrible", "worthless", "cursed", "broken", "average", "good",
                                          "good", "excellent", "special", "uncursed", "indestructible"};
    // Ordinary discount percentages fall below the range and give an empty text.
    if (feeling < OBJECT_FEELING_FIRST || feeling > OBJECT_FEELING_INDESTRUCTIBLE) return "";
    return (english_names() ? english : japanese)[feeling - OBJECT_FEELING_FIRST];
}
