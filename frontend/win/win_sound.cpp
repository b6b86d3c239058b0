// The sound table of the Windows program and the playing of sound events.
#include "frontend/win/win_sound.h"

#include <windows.h>
#include <mmsystem.h>

#include "core/files.h"
#include "core/random.h"
#include "frontend/win/win_paths.h"
#include "frontend/win/win_sound_table.h"
#include "frontend/win/win_state.h"
#include "frontend/win/win_text.h"

namespace {

sound_table sounds;
bool sound_config_read;

int pick_sound(int count) { return pick_random_below_private(static_cast<std::uint32_t>(count)); }

}  // namespace

// The flag is cleared only by free_sound_table, so the first call after that reads the file again.
bool load_sound_config_once()
{
    if (!sound_config_read) {
        read_sound_config();
        sound_config_read = true;
    }
    return true;
}

void read_sound_config()
{
    char path[PATH_NAME_SIZE];
    ini_document config;
    // If the join fails, the document stays empty, and read_sound_table then leaves every event
    // without files.
    if (join_path(path, sizeof path, sound_folder, "sound.cfg") == 0) read_ini_file(path, &config);
    read_sound_table(config, sound_folder, test_file_exists, &sounds);
}

int play_sound_event(int event)
{
    if (!sound_active) return 1;
    // The pointer leads into the table itself, so it holds only until the table is filled again or
    // freed.
    const char *file = choose_sound_file(sounds, event, pick_sound);
    if (!file) return 1;
    // SND_ASYNC returns at once while the sound goes on, and a new sound cuts off one still
    // playing.
    return PlaySoundW(widen_cp932(file).c_str(), nullptr, SND_FILENAME | SND_ASYNC) ? 1 : 0;
}

void free_sound_table()
{
    for (auto &files : sounds.files) files.clear();
    sound_config_read = false;
}
