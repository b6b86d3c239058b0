// The constant colour tables: the letters and names of the 16 game colours and
// the built-in red, green and blue of each, from which the shades are made.
#include "core/colors.h"

const color_name_entry color_names[BASE_COLOR_COUNT] = {
    {'d', "黒", "Dark"},
    {'w', "白", "White"},
    {'s', "青灰色", "Slate"},
    {'o', "オレンジ", "Orange"},
    {'r', "赤", "Red"},
    {'g', "緑", "Green"},
    {'b', "青", "Blue"},
    {'u', "琥珀色", "Umber"},
    {'D', "灰色", "L.Dark"},
    {'W', "明青灰色", "L.Slate"},
    {'v', "紫", "Violet"},
    {'y', "黄", "Yellow"},
    {'R', "明るい赤", "L.Red"},
    {'G', "明るい緑", "L.Green"},
    {'B', "明るい青", "L.Blue"},
    {'U', "明琥珀色", "L.Umber"},
};

// The built-in look of the base colours, chosen to read well on a black
// background: every colour but Dark stays clearly apart from it and from its
// light partner. Preference files may replace any of them.
const byte base_color_values[BASE_COLOR_COUNT][3] = {
    {0x00, 0x00, 0x00},   // Dark
    {0xFF, 0xFF, 0xFF},   // White
    {0x84, 0x8C, 0x98},   // Slate
    {0xFF, 0x8C, 0x1A},   // Orange
    {0xD2, 0x22, 0x22},   // Red
    {0x1E, 0x96, 0x46},   // Green
    {0x2C, 0x5A, 0xF0},   // Blue
    {0x96, 0x64, 0x32},   // Umber
    {0x64, 0x64, 0x64},   // L.Dark
    {0xC4, 0xCC, 0xD4},   // L.Slate
    {0xC8, 0x50, 0xE6},   // Violet
    {0xFF, 0xF0, 0x3C},   // Yellow
    {0xFF, 0x6E, 0x6E},   // L.Red
    {0x5A, 0xF0, 0x5A},   // L.Green
    {0x64, 0xD2, 0xFF},   // L.Blue
    {0xD7, 0xAA, 0x6E},   // L.Umber
};
