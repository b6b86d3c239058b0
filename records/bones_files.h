// Bones files: the five-line text files "bone.NNN" in the bone folder that a dead
// character leaves (name, sex, race, class, an empty line), read back as outside input
// by the player ghosts and by the savefile, and written only into a file made anew.
#pragma once

// Numbers 1..127 are the game's own; from 128 on they are shared and only read.
constexpr int BONE_WRITTEN_LIMIT = 127;
constexpr int BONE_NUMBER_LIMIT = 999;
constexpr int BONE_NAME_SIZE = 80;

struct bone_record {
    char name[BONE_NAME_SIZE];
    int sex;
    int race;
    int player_class;
};

// The path of bones file number into buffer: false when it does not fit, the number is
// outside 1..999 or there is no bone folder.
bool make_bone_file_path(char *buffer, int size, int number);

// Reads bones file number: how many of its four values it gave in order (-1 when it
// does not open; 4 when whole). Missing values are left 0 and the name "". A number line
// must hold a decimal number and nothing else; a long name line is cut at a character.
int read_bone_file(int number, bone_record *bones);

// Writes bones file number only when no file of that number is there; false when one
// is, or it cannot be made. Line breaks in the name never reach the file.
bool create_bone_file(int number, const char *name, int sex, int race, int player_class);

// The dead character's bones, unless it does not score or died in the town: the first
// free number of up to ten tried about its depth, or none.
void write_bone_file();
