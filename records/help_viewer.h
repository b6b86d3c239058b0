// The help viewer: the help index and every text file the game shows page by page (help
// and spoiler texts), with their menus of links, anchors, search and highlighting.
#pragma once

// Shows the help index ("help.hlp") until the player leaves it, the screen kept.
void show_help_index();

// Shows the text file from the start line; a name may carry "#" and an anchor, where
// the view then starts. With a caption the name is first taken as a path of the game's
// own making; then it is looked for in the help folder and the info folder. False when
// the player asked for the menu ("?"), true otherwise.
bool view_text_file(const char *name, const char *caption, int line);
