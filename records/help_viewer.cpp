// The help viewer. Not yet: no help is shown.
#include "records/help_viewer.h"

// Does nothing yet: shows nothing and uses no energy.
void show_help_index() {}
