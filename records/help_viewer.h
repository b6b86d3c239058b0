// The help viewer: the help index and the text files it opens. Only the help command
// exists so far, and it does nothing yet.
#pragma once

// Shows the help index until the player leaves it.
void show_help_index();

// Shows the text file (a name may carry "#" and an anchor) with the caption from the
// start line; false when the player asked for the menu ("?"). Not yet: shows nothing
// and returns true.
bool view_text_file(const char *name, const char *caption, int line);
