// Bones files: their path, the careful reading of a file another player may have left,
// the exclusive creation of a new one and the dead character's own.
#include "records/bones_files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/files.h"
#include "core/format.h"
#include "core/random.h"
#include "core/string_routines.h"
#include "data/data_state.h"
#include "player/player_state.h"
#include "records/shared_file_access.h"

namespace {

constexpr int BONE_TRIES = 10;
constexpr int BONE_LINE_SIZE = 100;
constexpr long BONE_VALUE_LIMIT = 9999;

// One line of at most size - 1 bytes; the rest of a longer line is read and dropped.
bool read_bone_line(std::FILE *file, char *buffer, std::size_t size)
{
    int result = read_text_line(file, buffer, size);
    if (result == TEXT_LINE_END) return false;
    char rest[BONE_LINE_SIZE];
    while (result == TEXT_LINE_TOO_LONG) result = read_text_line(file, rest, sizeof rest);
    return true;
}

// A decimal number with nothing but blanks around it, within the limit.
bool parse_bone_number(const char *text, int *value)
{
    errno = 0;
    char *end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (end == text || errno != 0 || n < -BONE_VALUE_LIMIT || n > BONE_VALUE_LIMIT) return false;
    while (*end == ' ') end++;
    if (*end) return false;
    *value = static_cast<int>(n);
    return true;
}

}  // namespace

bool make_bone_file_path(char *buffer, int size, int number)
{
    if (size <= 0) return false;
    buffer[0] = '\0';
    if (!bone_folder || number < 1 || number > BONE_NUMBER_LIMIT) return false;
    char file[16];
    format_bounded(file, sizeof file, "bone.%03d", number);
    return join_path(buffer, static_cast<std::size_t>(size), bone_folder, file) == 0;
}

int read_bone_file(int number, bone_record *bones)
{
    *bones = bone_record{};
    char path[PATH_NAME_SIZE];
    if (!make_bone_file_path(path, sizeof path, number)) return -1;
    std::FILE *file = open_text_file(path, "r");
    if (!file) return -1;
    int values = 0;
    char line[BONE_LINE_SIZE];
    if (read_bone_line(file, line, sizeof line)) {
        copy_string_bounded(bones->name, line, sizeof bones->name);
        bones->name[sjis_whole_prefix(line, sizeof bones->name - 1)] = '\0';
        values = 1;
        int *fields[] = {&bones->sex, &bones->race, &bones->player_class};
        for (int *field : fields) {
            if (!read_bone_line(file, line, sizeof line) || !parse_bone_number(line, field)) break;
            values++;
        }
    }
    close_text_file(file);
    return values;
}

bool create_bone_file(int number, const char *name, int sex, int race, int player_class)
{
    char path[PATH_NAME_SIZE];
    if (!make_bone_file_path(path, sizeof path, number)) return false;
    // Made exclusively: a file already there, or a link planted under the name, is
    // never written through.
    begin_shared_file_access();
    const int descriptor = create_file_descriptor(path, FILE_MODE_SHARED);
    end_shared_file_access();
    if (descriptor < 0) return false;

    char clean[BONE_NAME_SIZE];
    copy_string_bounded(clean, name && *name ? name : "Anonymous", sizeof clean);
    for (char *p = clean; *p; p++) {
        if (*p == '\n' || *p == '\r') *p = ' ';
    }
    char text[BONE_NAME_SIZE + 64];
    const std::size_t length = format_bounded(text, sizeof text, "%s\n%d\n%d\n%d\n\n", clean, sex, race, player_class);
    const bool written = write_file_descriptor(descriptor, text, length) == 0;
    close_file_descriptor(descriptor);
    if (!written) delete_file(path);
    return written;
}

void write_bone_file()
{
    if (player->score_exclusions != 0 || player->dungeon_level == 0) return;
    for (int i = 0; i < BONE_TRIES; i++) {
        int number = player->dungeon_level;
        if (i > 0) number = player->dungeon_level + 5 - roll_dice(2, 4);
        if (number < 1) number = 1 + pick_random_below(4);
        // The shared numbers from 128 on are never written: a ghost of them could
        // never be laid to rest.
        if (number > BONE_WRITTEN_LIMIT) number = BONE_WRITTEN_LIMIT;
        char path[PATH_NAME_SIZE];
        if (!make_bone_file_path(path, sizeof path, number) || probe_file(path) != 0) continue;
        create_bone_file(number, player_settings.full_name, player->sex_index, player->race_index,
                         player->class_index);
        return;
    }
}
