// Screen dumps. Not yet: both commands do nothing.
#include "records/screen_dumps.h"

// Does nothing yet: shows nothing and uses no energy.
void show_saved_screen_dump() {}

// Does nothing yet: shows nothing and uses no energy.
void ask_and_save_html_dump() {}
