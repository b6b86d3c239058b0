// The object information text. Not yet: the description itself.
#include "objects/object_info.h"

#include "core/message_line.h"
#include "objects/object_names.h"

void show_object_info_screen(const object_instance *object)
{
    char name[160];
    format_object_name(name, sizeof name, object, true, 3);
    show_message_format("%s: 詳しい説明はまだ書かれていません。", name);
}
