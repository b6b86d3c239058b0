// Basic types shared by every unit of the game.
#pragma once

#include <cstdint>

typedef std::uint8_t byte;   // an unsigned 8-bit value: attrs, flags, screen bytes

// The six statistics, always in this order.
enum stat_number { STAT_STR, STAT_INT, STAT_WIS, STAT_DEX, STAT_CON, STAT_CHR, STAT_COUNT };
