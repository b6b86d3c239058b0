// The message history: the last message again, and the whole log to browse. Only the
// commands exist so far.
#pragma once

// Shows the last message again.
void show_last_message();
// Browses the message log.
void browse_message_history();
