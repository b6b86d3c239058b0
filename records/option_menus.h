// The option menu of the "=" command and of the birth screens: the pages of on/off
// options, the sub-window flag editor, the delay and low-hit-point warning settings,
// loading a preference file and appending the options to one as an "Options Dump".
#pragma once

// Shows the option menu until ESC; the screen is restored on leaving.
void run_options_menu();

// Edits the options of one page ('1' to '7', or 'J') under the title until ESC, which
// also marks the score for every cheat option that is on.
void edit_option_page(char page, const char *title);

// Edits which sub-window shows what; windows whose contents changed are redrawn.
void edit_window_flags();

// Appends the named options and sub-window flags to the file of that name in the user
// folder, as its "Options Dump" section (an older one is removed first): 0, or -1 when
// the name is refused or the file cannot be written.
int append_options_dump(const char *name);
