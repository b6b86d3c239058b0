// The one-line text editor under every text prompt: edits a buffer in place at the
// cursor, offering the old contents as a default, Shift-JIS aware.
#pragma once

// Edits buffer (size bytes with the terminator) in a field from the cursor column to
// column 80. Enter keeps what is shown; the first other key replaces the default.
// false when ESC ended the editing (the buffer is then empty).
bool edit_line(char *buffer, int size);
