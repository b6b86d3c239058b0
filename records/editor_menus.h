// The macro, keymap, visual and colour editors. Only the three commands exist so far;
// none of them acts yet.
#pragma once

// The macro and keymap editor.
void run_macro_menu();
// The editor of the colours and symbols of terrain, objects and monsters.
void run_visuals_menu();
// The editor of the colour table.
void run_colors_menu();
