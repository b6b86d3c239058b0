// The message history. Not yet: both commands do nothing.
#include "records/message_history.h"

// Does nothing yet: shows nothing and uses no energy.
void show_last_message() {}

// Does nothing yet: shows nothing and uses no energy.
void browse_message_history() {}
