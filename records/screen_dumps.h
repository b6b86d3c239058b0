// Screen dumps: the saved text snapshot "dump.txt" shown again, and the HTML dump of
// the screen. Only the commands exist so far.
#pragma once

// Shows the screen saved in "dump.txt".
void show_saved_screen_dump();
// Asks for a file name and writes the screen to it as HTML.
void ask_and_save_html_dump();
