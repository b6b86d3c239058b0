// The "flavor" data file: its line parser, record codec and record check.
#include "data/parse_flavor.h"

#include "data/cache_files.h"
#include "data/data_blocks.h"
#include "data/data_lines.h"
#include "data/data_state.h"

namespace {

// Reads flavor lines into a table of flavor_entry records, packs each record into 20 cache bytes
// and checks the string offsets of the result. An N line carries its own index and makes it
// current through data_file_error_record; the G, D and J lines that follow fill that record. D has
// to come before J, because D sets both names and J replaces only the Japanese one.
void encode_flavor(const void *record, byte *out)
{
    const flavor_entry *f = static_cast<const flavor_entry *>(record);
    put_u32(out, 0, f->name);
    put_u32(out, 4, f->japanese_name);
    put_u32(out, 8, f->text);
    put_u8(out, 12, f->tval);
    put_u8(out, 13, f->sval);
    put_u8(out, 14, f->color);
    put_u8(out, 15, f->symbol);
    put_u8(out, 16, f->shown_color);
    put_u8(out, 17, f->shown_symbol);
    put_bytes(out, 18, f->spare, 2);
}

// The offsets must match encode_flavor field by field, the two spare bytes at 18 included.
void decode_flavor(const byte *in, void *record)
{
    flavor_entry *f = static_cast<flavor_entry *>(record);
    f->name = get_u32(in, 0);
    f->japanese_name = get_u32(in, 4);
    f->text = get_u32(in, 8);
    f->tval = get_u8(in, 12);
    f->sval = get_u8(in, 13);
    f->color = get_u8(in, 14);
    f->symbol = get_u8(in, 15);
    f->shown_color = get_u8(in, 16);
    f->shown_symbol = get_u8(in, 17);
    get_bytes(in, 18, f->spare, 2);
}

int check_flavor(const data_file_header *head)
{
    const flavor_entry *table = static_cast<const flavor_entry *>(head->info);
    for (int i = 0; i < head->record_count; i++) {
        const flavor_entry &f = table[i];
        // Set before the test so that a failure already names its record; after a clean pass it is
        // left at the last index.
        data_file_error_record = i;
        if (!is_name_offset_valid(head, f.name) || !is_name_offset_valid(head, f.japanese_name) ||
            !is_text_offset_valid(head, f.text))
            return DATA_ERROR_OUT_OF_BOUNDS;
    }
    return 0;
}

}  // namespace

int parse_flavor_line(char *line, data_file_header *head)
{
    flavor_entry *table = static_cast<flavor_entry *>(head->info);
    if (line[0] == 'N') {
        std::int32_t v[3];
        int n = scan_data_numbers(line + 2, "%d:%d:%d", v);
        // The sval is optional, so two numbers are enough.
        if (n < 2) return DATA_ERROR_SYNTAX;
        // Indices must rise but may leave gaps: after 3, a 7 is accepted and a following 5 is
        // refused.
        if (v[0] <= data_file_error_record) return DATA_ERROR_NON_SEQUENTIAL;
        if (v[0] >= head->record_count) return DATA_ERROR_TOO_MANY_ENTRIES;
        // Only the numbers actually read are tested; with two of them v[2] was never set.
        if (!all_fit_byte(v + 1, n - 1)) return DATA_ERROR_OUT_OF_BOUNDS;
        // The record becomes current only after every test, so a refused N line does not move the
        // index.
        data_file_error_record = v[0];
        flavor_entry &f = table[v[0]];
        f.tval = static_cast<byte>(v[1]);
        f.sval = n == 3 ? static_cast<byte>(v[2]) : FLAVOR_ANY_SVAL;
        return 0;
    }
    if (data_file_error_record < 0) return DATA_ERROR_NO_RECORD_HEADER;
    flavor_entry &f = table[data_file_error_record];
    const char *text = line + 2;
    switch (line[0]) {
    case 'G':
        return parse_glyph_line(line, &f.color, &f.symbol);
    case 'D': {
        if (text[0] == '\0') return DATA_ERROR_SYNTAX;
        int error = append_name_or_fail(head, text, &f.name);
        if (error) return error;
        f.japanese_name = f.name;
        // The same D text is stored twice, once as the name and once as the record text.
        return append_record_text(&f.text, head, text) ? 0 : DATA_ERROR_OUT_OF_MEMORY;
    }
    case 'J':
        if (text[0] == '\0') return DATA_ERROR_SYNTAX;
        return append_name_or_fail(head, text, &f.japanese_name);
    default:
        return DATA_ERROR_UNDEFINED_DIRECTIVE;
    }
}

void install_flavor_hooks(data_file_header *head)
{
    head->parse_line = parse_flavor_line;
    head->encode_record = encode_flavor;
    head->decode_record = decode_flavor;
    head->check_records = check_flavor;
}
