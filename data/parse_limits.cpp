// The "limits" data file: its line parser and record codec.
#include "data/parse_limits.h"

#include "data/cache_files.h"
#include "data/data_lines.h"
#include "data/data_state.h"

namespace {

constexpr std::int64_t LARGEST_COUNT = 0xFFFF;

// A level's grids hold their feature in one byte.
constexpr std::int64_t LARGEST_TERRAIN_COUNT = 256;

// The level lists must hold what one level may place: a themed level or a pit beside a
// vault comes to some 300 monsters and a level to about 100 objects, and compaction
// keeps 32 slots free besides. Smaller lists would fail every level.
constexpr std::int64_t SMALLEST_OBJECT_LIST = 256;
constexpr std::int64_t SMALLEST_MONSTER_LIST = 512;

// Table sizes are 16-bit counts; a table of the store owners or price adjustments is a
// product of two of them and must fit one as well. Products are taken in 64 bits, so
// that no count can wrap past the test.
bool is_count_in_range(char key, std::int64_t v)
{
    if (v < 0 || v > LARGEST_COUNT) return false;
    switch (key) {
    case 'F': return v <= LARGEST_TERRAIN_COUNT;
    case 'P': return v * v <= LARGEST_COUNT;
    case 'B': return v * STORE_COUNT <= LARGEST_COUNT;
    case 'O': return v >= SMALLEST_OBJECT_LIST;
    case 'M': return v >= SMALLEST_MONSTER_LIST;
    default: return true;
    }
}

std::uint16_t *count_field(limits_entry *l, char key)
{
    switch (key) {
    case 'F': return &l->terrain_count;
    case 'K': return &l->object_count;
    case 'E': return &l->ego_item_count;
    case 'G': return &l->bones_file_count;
    case 'R': return &l->monster_count;
    case 'V': return &l->vault_count;
    case 'P': return &l->p_race_count;
    case 'C': return &l->p_class_count;
    case 'H': return &l->p_hist_count;
    case 'B': return &l->owners_per_store;
    case 'Q': return &l->quest_count;
    case 'L': return &l->flavor_count;
    case 'O': return &l->object_list_size;
    case 'M': return &l->monster_list_size;
    default: return nullptr;
    }
}

// The sixteen-bit fields of the record in their cache order, from offset 8.
std::uint16_t limits_entry::*const count_members[] = {
    &limits_entry::terrain_count,     &limits_entry::object_count,          &limits_entry::artifact_count,
    &limits_entry::ego_item_count,    &limits_entry::monster_count,         &limits_entry::vault_count,
    &limits_entry::p_race_count,      &limits_entry::p_hist_count,          &limits_entry::owners_per_store,
    &limits_entry::p_class_count,     &limits_entry::quest_count,           &limits_entry::flavor_count,
    &limits_entry::object_list_size,  &limits_entry::monster_list_size,     &limits_entry::bones_file_count,
    &limits_entry::first_normal_artifact, &limits_entry::quest_artifact_index, &limits_entry::last_artifact_index,
};

void encode_limits(const void *record, byte *out)
{
    const limits_entry *l = static_cast<const limits_entry *>(record);
    put_u32(out, 0, l->text_block_size);
    put_u32(out, 4, l->name_block_size);
    int at = 8;
    for (auto member : count_members) {
        put_u16(out, at, l->*member);
        at += 2;
    }
}

void decode_limits(const byte *in, void *record)
{
    limits_entry *l = static_cast<limits_entry *>(record);
    l->text_block_size = get_u32(in, 0);
    l->name_block_size = get_u32(in, 4);
    int at = 8;
    for (auto member : count_members) {
        l->*member = get_u16(in, at);
        at += 2;
    }
}

// The artifact bounds are derived from one line; a cache must agree with itself, and
// hold the one record (a header of no records has nothing to read).
int check_limits(const data_file_header *head)
{
    data_file_error_record = 0;
    if (head->record_count < 1) return DATA_ERROR_OUT_OF_BOUNDS;
    const limits_entry *l = static_cast<const limits_entry *>(head->info);
    bool no_artifacts = l->artifact_count == 0 && l->first_normal_artifact == 0 && l->quest_artifact_index == 0 &&
                        l->last_artifact_index == 0;
    bool artifacts_agree = l->artifact_count == l->last_artifact_index + 1 &&
                           l->first_normal_artifact <= l->quest_artifact_index &&
                           l->quest_artifact_index <= l->last_artifact_index;
    if (!no_artifacts && !artifacts_agree) return DATA_ERROR_OUT_OF_BOUNDS;
    // A cache is held to what its lines could have given.
    const struct {
        char key;
        std::uint16_t count;
    } counts[] = {{'F', l->terrain_count}, {'P', l->p_race_count}, {'B', l->owners_per_store},
                  {'O', l->object_list_size}, {'M', l->monster_list_size}};
    for (const auto &c : counts)
        if (!is_count_in_range(c.key, c.count)) return DATA_ERROR_OUT_OF_BOUNDS;
    return 0;
}

}  // namespace

int parse_limits_line(char *line, data_file_header *head)
{
    limits_entry *l = static_cast<limits_entry *>(head->info);
    if (line[0] != 'M' || line[2] == '\0' || line[3] != ':') return DATA_ERROR_UNDEFINED_DIRECTIVE;
    char key = line[2];
    const char *value = line + 4;
    std::int32_t v[3];

    if (key == 'T' || key == 'N') {
        if (scan_data_numbers(value, "%d", v) != 1) return DATA_ERROR_SYNTAX;
        if (v[0] < 0) return DATA_ERROR_OUT_OF_BOUNDS;
        (key == 'T' ? l->text_block_size : l->name_block_size) = static_cast<std::uint32_t>(v[0]);
        return 0;
    }
    if (key == 'A') {
        if (scan_data_numbers(value, "%d:%d:%d", v) != 3) return DATA_ERROR_SYNTAX;
        if (v[0] < 0 || v[1] < 0 || v[2] < 0) return DATA_ERROR_OUT_OF_BOUNDS;
        std::int64_t total = static_cast<std::int64_t>(v[0]) + v[1] + v[2] + 1;
        if (total > LARGEST_COUNT) return DATA_ERROR_OUT_OF_BOUNDS;
        l->first_normal_artifact = static_cast<std::uint16_t>(v[0]);
        l->quest_artifact_index = static_cast<std::uint16_t>(v[0] + v[1]);
        l->last_artifact_index = static_cast<std::uint16_t>(v[0] + v[1] + v[2]);
        l->artifact_count = static_cast<std::uint16_t>(total);
        return 0;
    }
    std::uint16_t *field = count_field(l, key);
    if (field == nullptr) return DATA_ERROR_UNDEFINED_DIRECTIVE;
    if (scan_data_numbers(value, "%d", v) != 1) return DATA_ERROR_SYNTAX;
    if (!is_count_in_range(key, v[0])) return DATA_ERROR_OUT_OF_BOUNDS;
    *field = static_cast<std::uint16_t>(v[0]);
    return 0;
}

void install_limits_hooks(data_file_header *head)
{
    head->parse_line = parse_limits_line;
    head->encode_record = encode_limits;
    head->decode_record = decode_limits;
    head->check_records = check_limits;
}
