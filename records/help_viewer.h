// The help viewer: the help index and the text files it opens. Only the help command
// exists so far, and it does nothing yet.
#pragma once

// Shows the help index until the player leaves it.
void show_help_index();
