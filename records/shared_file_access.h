// The hooks around every creation, opening, deletion or renaming of a file that other
// players of the same machine share (savefiles, the score file, caches, "menu.prf").
// They do nothing here: a platform that must guard such files puts its guard in them.
#pragma once

void begin_shared_file_access();
void end_shared_file_access();
