// The character dump: the character sheet, the last messages of a dead character, the
// equipment and home grids, everything carried and kept at home with its known powers,
// the guild quest, the notes journal and the options, written to a text file in the
// user folder.
#pragma once

// Writes the dump to the file of that plain name in the user folder, asking before an
// existing file is replaced: 0, or -1 when the name is refused (with a message), the
// player declines, or the file cannot be created or written.
int write_character_dump(const char *name);
