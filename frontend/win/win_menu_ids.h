// The command numbers of the menu "GRIMDEL". Plain #defines, because the resource
// compiler reads this header too. A window's own commands add its number (0 the main
// window, 1-7 the sub-windows) to the first number of their block.
#pragma once

#define MENU_NEW 100
#define MENU_OPEN 101
#define MENU_SAVE 110
#define MENU_EXIT 130
#define MENU_SHOW_WINDOW 200       /* 200 main window, 201-207 the sub-windows */
#define MENU_FONT 210              /* 210-217 */
#define MENU_BIZARRE 230           /* 230-237 */
#define MENU_WIDER_CELLS 240       /* 240-247 */
#define MENU_NARROWER_CELLS 250    /* 250-257 */
#define MENU_TALLER_CELLS 260      /* 260-267 */
#define MENU_SHORTER_CELLS 270     /* 270-277 */
#define MENU_GRAPHICS_NONE 400
#define MENU_GRAPHICS_OLD 401
#define MENU_GRAPHICS_NEW 402
#define MENU_GRAPHICS_LARGE 403
#define MENU_BIG_TILE 409
#define MENU_SOUND 410
#define MENU_LOW_PRIORITY 420
#define MENU_SCREEN_SAVER 430
#define MENU_LEVEL_MAP 440
#define MENU_WALLPAPER 450
#define MENU_CHOOSE_WALLPAPER 451
#define MENU_HELP_CONTENTS 901
#define MENU_HELP_SPOILERS 902
