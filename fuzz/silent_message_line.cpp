// The message line of the fuzz targets: messages are dropped, so the data-file units
// need neither a terminal nor the key reader.
#include "core/message_line.h"

void show_message(const char *) {}
void show_message_format(const char *, ...) {}
void write_message_line(int, const char *) {}
void settle_message_line() {}
