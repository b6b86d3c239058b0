// The rest of the Windows program's own content: the icon and the block pattern of the
// resource script, the wallpaper, the sound effects, and the resource script itself
// turned from UTF-8 into the code page 932 that the resource compiler reads.
#pragma once

#include <string>

// "GRIMDEL.ico" and "GRIMDEL.bmp" into the folder.
bool write_resource_pictures(const std::string &folder);

// "backgrnd.bmp" into the folder.
bool write_wallpaper(const std::string &graf_folder);

// The sound effects that "sound.cfg" names, into the folder.
bool write_sound_effects(const std::string &sound_folder);

// The UTF-8 script as CP932, with the second byte of every pair that is a '\' doubled,
// since the resource compiler would take it for an escape. false, with a message on
// the error stream, when a character has no CP932 form.
bool convert_resource_script(const std::string &from, const std::string &to);
