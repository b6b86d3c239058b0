// Debug commands. Not yet: no key is read and no action runs.
#include "records/debug_commands.h"

// Does nothing yet: shows nothing and uses no energy.
void run_debug_command() {}
