// The "vault" data file: its line parser, record codec and record check. A
// picture must fill its height and width exactly, because the level generator reads
// height x width bytes of it; vaults that must fit a room block have size limits.
#include "data/parse_vault.h"

#include <cstring>

#include "data/cache_files.h"
#include "data/data_blocks.h"
#include "data/data_lines.h"
#include "data/data_state.h"

namespace {

// The picture rows of the record being parsed: how many, and their common width
// (-1 when they differ).
int rows_seen;
int row_width;
bool size_seen;

struct vault_size_limit {
    byte type;
    int width, height;
};

// The quest vault is drawn into the block span of a lesser vault.
const vault_size_limit size_limits[] = {
    {VAULT_LESSER, 33, 22},
    {VAULT_GREATER, 66, 44},
    {VAULT_QUEST, 33, 22},
};

bool is_vault_too_big(int type, int height, int width)
{
    for (const vault_size_limit &limit : size_limits)
        if (limit.type == type) return width > limit.width || height > limit.height;
    return false;
}

// Whether the rows read so far can be the picture of the given size.
bool rows_fit_size(int height, int width, bool complete)
{
    if (rows_seen > 0 && row_width != width) return false;
    return complete ? rows_seen == height : rows_seen <= height;
}

void begin_vault_rows()
{
    rows_seen = 0;
    row_width = 0;
    size_seen = false;
}

// The picture of the record just finished, once all its rows are in.
int finish_vault_rows(const vault_entry &v)
{
    if (!rows_fit_size(v.height, v.width, true)) return DATA_ERROR_OUT_OF_BOUNDS;
    return 0;
}

int finish_vault_parse(data_file_header *head)
{
    if (data_file_error_record < 0) return 0;
    const vault_entry *table = static_cast<const vault_entry *>(head->info);
    return finish_vault_rows(table[data_file_error_record]);
}

void encode_vault(const void *record, byte *out)
{
    const vault_entry *v = static_cast<const vault_entry *>(record);
    put_u32(out, 0, v->name);
    put_u32(out, 4, v->picture);
    put_u8(out, 8, v->type);
    put_u8(out, 9, v->rating);
    put_u8(out, 10, v->height);
    put_u8(out, 11, v->width);
}

void decode_vault(const byte *in, void *record)
{
    vault_entry *v = static_cast<vault_entry *>(record);
    v->name = get_u32(in, 0);
    v->picture = get_u32(in, 4);
    v->type = get_u8(in, 8);
    v->rating = get_u8(in, 9);
    v->height = get_u8(in, 10);
    v->width = get_u8(in, 11);
}

int check_vault(const data_file_header *head)
{
    const vault_entry *table = static_cast<const vault_entry *>(head->info);
    for (int i = 0; i < head->record_count; i++) {
        const vault_entry &v = table[i];
        data_file_error_record = i;
        if (!is_name_offset_valid(head, v.name) || !is_text_offset_valid(head, v.picture))
            return DATA_ERROR_OUT_OF_BOUNDS;
        if (is_vault_too_big(v.type, v.height, v.width)) return DATA_ERROR_VAULT_TOO_BIG;
        std::size_t length = v.picture ? std::strlen(head->texts + v.picture) : 0;
        if (length != static_cast<std::size_t>(v.height) * v.width) return DATA_ERROR_OUT_OF_BOUNDS;
    }
    return 0;
}

}  // namespace

int parse_vault_line(char *line, data_file_header *head)
{
    vault_entry *table = static_cast<vault_entry *>(head->info);
    if (line[0] == 'N') {
        // The record before this one has all its rows now.
        if (data_file_error_record >= 0) {
            int error = finish_vault_rows(table[data_file_error_record]);
            if (error) return error;
        }
        int index;
        char *name;
        int error = read_record_header_line(line, head, &index, &name);
        if (error) return error;
        begin_vault_rows();
        return append_name_or_fail(head, name, &table[index].name);
    }
    if (data_file_error_record < 0) return DATA_ERROR_NO_RECORD_HEADER;
    vault_entry &v = table[data_file_error_record];
    switch (line[0]) {
    case 'D': {
        int width = static_cast<int>(std::strlen(line + 2));
        if (rows_seen == 0) row_width = width;
        else if (width != row_width) return DATA_ERROR_OUT_OF_BOUNDS;
        rows_seen++;
        if (size_seen && !rows_fit_size(v.height, v.width, false)) return DATA_ERROR_OUT_OF_BOUNDS;
        if (!append_record_text(&v.picture, head, line + 2)) return DATA_ERROR_OUT_OF_MEMORY;
        return 0;
    }
    case 'X': {
        std::int32_t n[4];
        if (scan_data_numbers(line + 2, "%d:%d:%d:%d", n) != 4) return DATA_ERROR_SYNTAX;
        // The type picks the builder and the size is read as the picture's shape, so
        // neither may wrap in its byte.
        if (!all_fit_byte(n, 4)) return DATA_ERROR_OUT_OF_BOUNDS;
        if (is_vault_too_big(n[0], n[2], n[3])) return DATA_ERROR_VAULT_TOO_BIG;
        v.type = static_cast<byte>(n[0]);
        v.rating = static_cast<byte>(n[1]);
        v.height = static_cast<byte>(n[2]);
        v.width = static_cast<byte>(n[3]);
        size_seen = true;
        if (!rows_fit_size(v.height, v.width, false)) return DATA_ERROR_OUT_OF_BOUNDS;
        return 0;
    }
    default:
        return DATA_ERROR_UNDEFINED_DIRECTIVE;
    }
}

void install_vault_hooks(data_file_header *head)
{
    head->parse_line = parse_vault_line;
    head->encode_record = encode_vault;
    head->decode_record = decode_vault;
    head->check_records = check_vault;
    head->finish_parse = finish_vault_parse;
}
