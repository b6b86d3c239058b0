// The game's start-up sequence and its clean-up. So far only the news screen: the
// data files, the level arrays and the allocation tables are not loaded yet.
#include "world/startup.h"

#include <cstdio>

#include "core/exits.h"
#include "core/files.h"
#include "core/format.h"
#include "core/screen_text.h"
#include "core/terminal.h"
#include "world/data_folders.h"
#include "world/world_state.h"

void quit_with_lib_hint(const char *text)
{
    terminate_program(format_to_scratch(
        "%s\n\n%s", text,
        "'lib'ディレクトリが存在しないか壊れているようです。\nひょっとするとアーカイブが正しく解凍されていないのかもしれません。\n'README'ファイルを読んで確認してみて下さい。"));
}

// Shows "news.txt" on the cleared main terminal; loads no data files yet.
int init_game_data()
{
    char path[PATH_NAME_SIZE];
    join_path(path, sizeof path, file_folder, "news.txt");
    std::FILE *news = open_text_file(path, "r");
    if (!news) quit_with_lib_hint(format_to_scratch("'%s'ファイルにアクセスできません!", path));

    blank_terminal();
    int width = 0, height = 0;
    query_terminal_size(&width, &height);
    char line[1024];
    for (int row = 0; row < height && read_text_line(news, line, sizeof line) != TEXT_LINE_END; row++) {
        write_text_at(0, row, -1, TEXT_ATTR_WHITE, line);
    }
    close_text_file(news);
    refresh_terminal();
    return 0;
}

// Frees only the formatter's scratch buffer and the folder paths: nothing else is made yet.
void cleanup_game_data()
{
    free_scratch_buffer();
    free_data_folders();
}
