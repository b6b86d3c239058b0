// The character dump. Not yet: nothing is written.
#include "records/character_dump.h"

#include "core/message_line.h"

int write_character_dump(const char *name)
{
    (void)name;
    show_message("キャラクタ情報のファイルへの書き出しはまだできません。");
    return -1;
}
