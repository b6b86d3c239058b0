// The help viewer. Not yet: no help is shown.
#include "records/help_viewer.h"

// Does nothing yet: shows nothing and uses no energy.
void show_help_index() {}

bool view_text_file(const char *name, const char *caption, int line)
{
    (void)name;
    (void)caption;
    (void)line;
    return true;
}
