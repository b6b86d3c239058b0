// The message history: the last message shown again, and the whole log to browse with
// its search, highlight and sideways shift.
#pragma once

// "> " and the newest message on the top row, in its type's colour.
void show_last_message();

// Browses the message log from the newest message until ESC; the screen is restored.
void browse_message_history();
