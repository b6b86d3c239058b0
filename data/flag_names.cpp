// Lookups in the master flag table and the blow and activation name tables: from a name
// to its bits as the data files ask, and from a bit back to its name for the screens
// that list flags.
#include "data/flag_names.h"

#include <cstring>

#include "core/message_line.h"

int lookup_flag_name(std::uint32_t *flag_words[FLAG_SET_COUNT], const char *kind_word, const char *name)
{
    for (const flag_name_entry &row : flag_names) {
        if (flag_words[row.set] == nullptr || std::strcmp(row.name, name) != 0) continue;
        *flag_words[row.set] |= row.mask;
        return 0;
    }
    show_message_format("未知の%sフラグ '%s'.", kind_word, name);
    return -1;
}

const char *find_flag_bit_name(int set, int bit)
{
    if (bit < 0 || bit > 31) return nullptr;
    std::uint32_t mask = 1u << bit;
    for (const flag_name_entry &row : flag_names)
        if (row.set == set && row.mask == mask) return row.name;
    return nullptr;
}

std::uint32_t find_flag_name_mask(int set, const char *name)
{
    for (const flag_name_entry &row : flag_names)
        if (row.set == set && std::strcmp(row.name, name) == 0) return row.mask;
    return 0;
}

namespace {

int find_in_table(const char *const *table, int count, const char *name)
{
    for (int i = 0; i < count; i++)
        if (std::strcmp(table[i], name) == 0) return i;
    return -1;
}

}  // namespace

int find_blow_method(const char *name) { return find_in_table(blow_method_names, BLOW_METHOD_COUNT, name); }
int find_blow_effect(const char *name) { return find_in_table(blow_effect_names, BLOW_EFFECT_COUNT, name); }
int find_activation(const char *name) { return find_in_table(activation_names, ACTIVATION_COUNT, name); }
