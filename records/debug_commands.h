// The debug commands: reads one key and runs its debug action. Only the command exists
// so far, and it does nothing yet.
#pragma once

// Reads the key of a debug action and runs it.
void run_debug_command();
