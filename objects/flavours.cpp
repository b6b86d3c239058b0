// Flavours and visuals. The flavour assignment is not built yet; the visuals reset is.
#include "objects/flavours.h"

#include "records/pref_files.h"
#include "world/world_state.h"

// Assigns no flavour yet.
void prepare_flavours() {}

namespace {

// Every record of a table with default and shown glyph fields gets its default back.
template <typename Record> void restore_table_visuals(Record *records, int count)
{
    if (!records) return;
    for (int i = 0; i < count; i++) {
        records[i].shown_color = records[i].color;
        records[i].shown_symbol = records[i].symbol;
    }
}

}  // namespace

void restore_default_visuals()
{
    restore_table_visuals(terrain_info, terrain_header.record_count);
    restore_table_visuals(object_info, object_header.record_count);
    restore_table_visuals(monster_info, monster_header.record_count);
    restore_table_visuals(flavor_info, flavor_header.record_count);
    for (byte &color : tval_color_table) color = 1;   // white
    // Text or tile pictures come from the preference file of the mode in force.
    load_pref_file(graphics_mode ? "graf.prf" : "font.prf");
}
