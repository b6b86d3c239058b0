// The settings file of the Windows program: its keys into the globals and the window
// records, and the kept ones back into the file.
#pragma once

// The "Grimdel" section and every "Term-%d" section (called while the windows are set up).
void read_settings();
// The kept keys back into the file; the window sections of the windows that exist.
void write_settings();
