// Object powers: collecting the flags of kind, artifact, ego item and random extra powers,
// and their letter abbreviations.
#include "objects/object_flags.h"

#include <cstring>

#include "core/core_state.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "objects/object_info.h"
#include "objects/object_list.h"
#include "objects/object_name_tables.h"

namespace {

// Merges an object's base kind, artifact, ego item and random extra powers into three flag words,
// and turns such words into a string of short letters. The merging happens in
// collect_object_flags, whose mode decides whether the player's lack of knowledge holds anything
// back; the full and known getters only fix that mode. Blessing is judged from the full words,
// while the sentences and letters for an object start from the known ones. The order of the
// sources matters, since artifact flags can replace what stands there while ego and extra powers
// are added.
constexpr std::uint32_t TR2_RES_BASE = 0x000F0000;   // RES_ACID .. RES_COLD

// Which bits of the extra power word land where, by power class.
struct power_spread {
    // Index of the target word: 0 is f1, 1 is f2, 2 is f3.
    byte word;
    byte first_bit;
    byte bit_count;
};
// The row number is the extra_power_class, and a part with no bits ends its row. Both parts read
// the same low bits of the power word: in class 5 a value of 4 sets bit 2 of f1 and bit 2 of f2.
const power_spread power_class_spreads[10][2] = {
    {{0, 0, 0}, {0, 0, 0}},
    {{1, 0, 6}, {0, 0, 0}},     // sustains
    {{1, 20, 12}, {0, 0, 0}},   // the high resistances
    {{2, 0, 8}, {0, 0, 0}},     // abilities, slow digestion to hold life
    {{1, 11, 5}, {0, 0, 0}},    // immunities
    {{0, 0, 6}, {1, 0, 6}},     // a statistic and its sustain
    {{0, 16, 8}, {0, 0, 0}},    // slays
    {{0, 24, 3}, {0, 0, 0}},    // kills
    {{0, 27, 5}, {1, 16, 5}},   // a brand and its resistance
    {{1, 16, 4}, {0, 0, 0}},    // the base resistances
};

void spread_power_bits(const object_instance *object, std::uint32_t *flags[3])
{
    // The table has rows 0..9, so a larger class adds nothing instead of reading past the end.
    if (object->extra_power_class >= 10) return;
    for (const power_spread &part : power_class_spreads[object->extra_power_class]) {
        if (part.bit_count == 0) break;
        // Bits above the part's width are dropped before the shift so they cannot spill into
        // neighbouring flags: in class 7 (width 3) a word of 13 leaves 5, which sets bits 24 and
        // 26 of f1.
        std::uint32_t chosen = object->extra_power_bits & ((1u << part.bit_count) - 1u);
        *flags[part.word] |= chosen << part.first_bit;
    }
}

}  // namespace

void collect_object_flags(int mode, const object_instance *object, std::uint32_t *f1, std::uint32_t *f2,
                          std::uint32_t *f3)
{
    *f1 = *f2 = *f3 = 0;
    // The outputs are already zero here, so a null object, unloaded data or a kind out of range
    // reads as no powers.
    if (!object || !object_info || !game_limits || object->kind <= 0 || object->kind >= game_limits->object_count)
        return;
    bool known_mode = (mode == OBJECT_FLAGS_KNOWN);
    if (known_mode && !test_object_known(object)) return;
    const object_entry &kind = object_info[object->kind];
    *f1 = kind.flags[0];
    *f2 = kind.flags[1];
    *f3 = kind.flags[2];
    const artifact_entry *artifact = nullptr;
    // An index outside the artifact table leaves the pointer null, and the object then counts as
    // having no artifact.
    if (object->name1 && artifact_info && object->name1 < game_limits->artifact_count)
        artifact = &artifact_info[object->name1];
    if (artifact && !known_mode) {
        *f1 = artifact->flags[0];
        *f2 = artifact->flags[1];
        *f3 = artifact->flags[2];
    }
    if (object->name2 && ego_item_info && object->name2 < game_limits->ego_item_count) {
        const ego_item_entry &ego = ego_item_info[object->name2];
        *f1 |= ego.flags[0];
        *f2 |= ego.flags[1];
        *f3 |= ego.flags[2];
    }
    bool fully_known = (object->ident & IDENT_FULLY_KNOWN) != 0;
    // f2 is not assigned in the partial case, so it keeps the flags gathered so far and the
    // artifact's own f2 powers stay unseen.
    if (known_mode && artifact) {
        if (fully_known) {
            *f1 = artifact->flags[0];
            *f2 = artifact->flags[1];
            *f3 = artifact->flags[2];
        } else {
            // Before full identification only the pval abilities and the element
            // ignores of an artifact show.
            *f1 = artifact->flags[0] & 0xFFFFu;
            *f3 = artifact->flags[2] & TR3_IGNORE_ALL;
        }
    }
    // Must come before the extra powers are spread, or they would show before full identification.
    if (known_mode && !fully_known && test_object_hides_power(object)) return;
    // A chest keeps its contents type in extra_power_class, which must not be read as a power
    // class.
    if (object->tval == TVAL_CHEST) return;
    std::uint32_t *flags[3] = {f1, f2, f3};
    spread_power_bits(object, flags);
    // RES_ACID .. RES_COLD bring IGNORE_ACID .. IGNORE_COLD, which stand at the same bits.
    *f3 |= *f2 & TR2_RES_BASE;
}

void get_full_object_flags(const object_instance *object, std::uint32_t *f1, std::uint32_t *f2, std::uint32_t *f3)
{
    collect_object_flags(OBJECT_FLAGS_FULL, object, f1, f2, f3);
}

void get_known_object_flags(const object_instance *object, std::uint32_t *f1, std::uint32_t *f2, std::uint32_t *f3)
{
    collect_object_flags(OBJECT_FLAGS_KNOWN, object, f1, f2, f3);
}

bool test_object_blessed(const object_instance *object)
{
    std::uint32_t f1, f2, f3;
    get_full_object_flags(object, &f1, &f2, &f3);
    return (f3 & TR3_BLESSED) != 0;
}

// Extra-power classes 5 and up are not held back: they show as soon as the object is known.
bool test_object_hides_power(const object_instance *object)
{
    if (object->ident & IDENT_FULLY_KNOWN) return false;
    if (object->tval == TVAL_CHEST) return false;
    return object->extra_power_class >= 1 && object->extra_power_class <= 4;
}

void write_known_powers_text(const object_instance *object)
{
    constexpr int POWERS_INDENT = 3;
    constexpr int POWERS_MARGIN = 65;
    const int saved_indent = text_wrap_settings.wrap_indent;
    const int saved_margin = text_wrap_settings.wrap_margin;
    text_wrap_settings.wrap_indent = POWERS_INDENT;
    text_wrap_settings.wrap_margin = POWERS_MARGIN;
    // The indent and margin are put back below, but this source stays set after the return.
    info_flag_source = get_known_object_flags;
    if (describe_object_powers(object)) write_wrapped_text("\n");
    text_wrap_settings.wrap_indent = saved_indent;
    text_wrap_settings.wrap_margin = saved_margin;
}

void build_flag_abbreviations(char *out, std::uint32_t f1, std::uint32_t f2, std::uint32_t f3)
{
    const std::uint32_t words[3] = {f1, f2, f3};
    out[0] = '\0';
    std::size_t used = 0;
    for (int g = 0; g < FLAG_ABBREVIATION_GROUP_COUNT; g++) {
        const flag_abbreviation_group &group = flag_abbreviation_groups[g];
        bool first = true;
        for (int e = 0; e < group.entry_count; e++) {
            const flag_abbreviation &entry = group.entries[e];
            if (!(words[entry.word] & entry.mask)) continue;
            if (entry.exclude_mask && (words[entry.exclude_word] & entry.exclude_mask)) continue;
            if (first) {
                // The abilities group has no prefix of its own at the very start.
                const char *prefix = group.prefix;
                // The separator is needed only when an earlier group has written something.
                if (!prefix) prefix = used ? ";" : "";
                std::size_t n = std::strlen(prefix);
                // The extra 1 keeps room for the terminating zero.
                if (used + n + 1 > FLAG_ABBREVIATION_SIZE) return;
                std::memcpy(out + used, prefix, n);
                used += n;
                first = false;
            }
            std::size_t n = std::strlen(entry.letter);
            if (used + n + 1 > FLAG_ABBREVIATION_SIZE) return;
            std::memcpy(out + used, entry.letter, n);
            used += n;
            out[used] = '\0';
        }
        out[used] = '\0';
    }
    if (used == 0) std::strcpy(out, " ");
}

void build_known_flag_abbreviations(char *out, const object_instance *object)
{
    std::uint32_t f1, f2, f3;
    get_known_object_flags(object, &f1, &f2, &f3);
    build_flag_abbreviations(out, f1, f2, f3);
}
