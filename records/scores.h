// The high-score file "scores.raw" in the apex folder. Only what start-up needs is here
// so far: making sure the file exists. Not yet: the score records, entering a score,
// the score screens and the death screens.
#pragma once

#include <cstddef>

// The path of "scores.raw" in the apex folder: 0, or -1 (buffer emptied) when it does
// not fit or the folders are not set.
int make_score_file_path(char *buffer, std::size_t size);

// Opens the score file at path and closes it again; when it does not exist, creates it
// empty (mode 0644). 0, or -1 when it can neither be opened nor created.
int ensure_score_file_exists(const char *path);
