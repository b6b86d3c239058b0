// The Windows program's content maker, run by the build:
//   make_content lib LIB_FOLDER        tile sets, masks, wallpaper, sounds and graf.prf
//   make_content resources SCRIPT DIR  the icon and block pattern, and the script in CP932
#include <filesystem>
#include <iostream>
#include <string>

#include "content_canvas.h"
#include "content_resources.h"
#include "content_tiles.h"

namespace fs = std::filesystem;

namespace {

bool make_lib_content(const fs::path &lib)
{
    std::error_code ignored;
    fs::create_directories(lib / "xtra" / "graf", ignored);
    fs::create_directories(lib / "xtra" / "sound", ignored);
    fs::create_directories(lib / "pref", ignored);
    const std::string graf = (lib / "xtra" / "graf").string();
    return write_tile_sets(graf) && write_wallpaper(graf) && write_sound_effects((lib / "xtra" / "sound").string()) &&
           write_text_file((lib / "pref" / "graf.prf").string(), make_graf_pref_text());
}

bool make_resources(const fs::path &script, const fs::path &folder)
{
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    return write_resource_pictures(folder.string()) &&
           convert_resource_script(script.string(), (folder / script.filename()).string());
}

}  // namespace

int main(int argc, char **argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    bool ok = false;
    if (mode == "lib" && argc == 3) {
        ok = make_lib_content(argv[2]);
    } else if (mode == "resources" && argc == 4) {
        ok = make_resources(argv[2], argv[3]);
    } else {
        std::cerr << "usage: make_content lib LIB_FOLDER | make_content resources SCRIPT FOLDER\n";
        return 2;
    }
    if (!ok) std::cerr << "make_content: a file could not be written\n";
    return ok ? 0 : 1;
}
