// The "terrain" data file: its line parser, record codec and record check.
#include "data/parse_terrain.h"

#include "data/cache_files.h"
#include "data/data_blocks.h"
#include "data/data_lines.h"
#include "data/data_state.h"

namespace {

// Reads terrain lines into records of head->info and converts those records to and from a packed
// form of 20 bytes. An N line opens a record and gives it defaults, and the lines after it change
// the record that data_file_error_record points at, so N has to come first. The check goes over
// the finished table and applies the same bound to the mimic as the M line does.
void encode_terrain(const void *record, byte *out)
{
    const terrain_entry *t = static_cast<const terrain_entry *>(record);
    put_u32(out, 0, t->name);
    put_u32(out, 4, t->japanese_name);
    put_u32(out, 8, t->text);
    put_u8(out, 12, t->mimic);
    // The spare bytes fill offsets 13 to 15, which puts the four glyph bytes at 16 to 19.
    put_bytes(out, 13, t->spare, 3);
    put_u8(out, 16, t->color);
    put_u8(out, 17, t->symbol);
    put_u8(out, 18, t->shown_color);
    put_u8(out, 19, t->shown_symbol);
}

void decode_terrain(const byte *in, void *record)
{
    terrain_entry *t = static_cast<terrain_entry *>(record);
    t->name = get_u32(in, 0);
    t->japanese_name = get_u32(in, 4);
    t->text = get_u32(in, 8);
    t->mimic = get_u8(in, 12);
    get_bytes(in, 13, t->spare, 3);
    t->color = get_u8(in, 16);
    t->symbol = get_u8(in, 17);
    t->shown_color = get_u8(in, 18);
    t->shown_symbol = get_u8(in, 19);
}

// A feature is drawn as its mimic, so the mimic must be a feature of the table.
int check_terrain(const data_file_header *head)
{
    const terrain_entry *table = static_cast<const terrain_entry *>(head->info);
    for (int i = 0; i < head->record_count; i++) {
        const terrain_entry &t = table[i];
        data_file_error_record = i;
        // The text offset is tested as well, although no line of the parser sets it, because
        // decode_terrain fills it from the packed record.
        if (!is_name_offset_valid(head, t.name) || !is_name_offset_valid(head, t.japanese_name) ||
            !is_text_offset_valid(head, t.text) || t.mimic >= head->record_count)
            return DATA_ERROR_OUT_OF_BOUNDS;
    }
    return 0;
}

}  // namespace

int parse_terrain_line(char *line, data_file_header *head)
{
    terrain_entry *table = static_cast<terrain_entry *>(head->info);
    if (line[0] == 'N') {
        int index;
        char *name;
        int error = read_record_header_line(line, head, &index, &name);
        if (error) return error;
        terrain_entry &t = table[index];
        error = append_name_or_fail(head, name, &t.name);
        if (error) return error;
        // Defaults for a feature without J or M lines: the same name, and itself as mimic, so
        // feature 7 is shown as feature 7.
        t.japanese_name = t.name;
        t.mimic = static_cast<byte>(index);
        return 0;
    }
    if (data_file_error_record < 0) return DATA_ERROR_NO_RECORD_HEADER;
    terrain_entry &t = table[data_file_error_record];
    switch (line[0]) {
    case 'J':
        return append_name_or_fail(head, line + 2, &t.japanese_name);
    case 'M': {
        std::int32_t mimic;
        if (scan_data_numbers(line + 2, "%d", &mimic) != 1) return DATA_ERROR_SYNTAX;
        // The bound is tested on the full number, before the cast to a byte could wrap it into
        // range.
        if (mimic < 0 || mimic >= head->record_count) return DATA_ERROR_OUT_OF_BOUNDS;
        t.mimic = static_cast<byte>(mimic);
        return 0;
    }
    case 'G':
        // The glyph parser gets the whole line, letter included, unlike the J and M cases, which
        // skip two characters. Only color and symbol are filled; the shown pair is left as it was.
        return parse_glyph_line(line, &t.color, &t.symbol);
    default:
        return DATA_ERROR_UNDEFINED_DIRECTIVE;
    }
}

void install_terrain_hooks(data_file_header *head)
{
    head->parse_line = parse_terrain_line;
    head->encode_record = encode_terrain;
    head->decode_record = decode_terrain;
    head->check_records = check_terrain;
}
