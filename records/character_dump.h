// The character dump: the character sheet, equipment, pack, home, quest, journal and
// options written to a text file in the user folder. Only the entry exists so far.
#pragma once

// Writes the dump to the file of that plain name in the user folder, asking before an
// existing file is replaced: 0, or -1 when the player declines or the file cannot be
// written. Not yet: says so and writes nothing (-1).
int write_character_dump(const char *name);
