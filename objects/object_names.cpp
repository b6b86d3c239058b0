// Object names. Not yet: counts, flavours, artifacts, ego items, bonuses, inscriptions.
#include "objects/object_names.h"

#include <cstring>

#include "core/string_routines.h"
#include "world/world_state.h"

// Writes only the kind's own name (empty before the object file is loaded).
void format_object_name(char *buffer, std::size_t size, const object_instance *object, bool with_count, int mode)
{
    (void)with_count;
    (void)mode;
    if (size == 0) return;
    const char *name = "";
    if (object_info && object_names && game_limits && object->kind > 0 && object->kind < game_limits->object_count) {
        name = object_names + object_info[object->kind].japanese_name;
    }
    std::size_t n = sjis_whole_prefix(name, size - 1);
    std::memcpy(buffer, name, n);
    buffer[n] = '\0';
}

void format_kind_name(char *buffer, std::size_t size, int kind)
{
    object_instance object{};
    object.kind = static_cast<std::int16_t>(kind);
    format_object_name(buffer, size, &object, false, 0);
}
