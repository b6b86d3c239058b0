// Shared by the terminal tests: a small headless terminal with the plain settings
// (hardware cursor, text rows, blank attr 0) already refreshed once, and checks
// that every Shift-JIS pair of the wanted screen is whole.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/core_state.h"
#include "core/string_routines.h"
#include "core/terminal.h"
#include "frontend/headless/headless_term.h"

class terminal_fixture : public ::testing::Test {
protected:
    headless_terminal *h = nullptr;

    void SetUp() override { open(20, 5); }
    void TearDown() override { free_headless_terminal(h); }

    // A fresh terminal, refreshed once so that later logs hold only what changed.
    void open(int width, int height)
    {
        if (h) free_headless_terminal(h);
        h = make_headless_terminal(width, height, 16);
        h->term.soft_cursor = 0;
        h->term.high_bit_pictures = 0;
        h->term.blank_attr = 0;
        refresh_terminal();
        clear_call_log(h);
    }

    terminal_screen *wanted() const { return h->term.wanted; }
    byte flags_at(int x, int y) const { return h->term.wanted->pair_flags[y][x]; }
    char char_at(int x, int y) const { return static_cast<char>(h->term.wanted->chars[y][x]); }
    byte attr_at(int x, int y) const { return h->term.wanted->attr[y][x]; }

    // Columns x1..x2 of row y are marked dirty (and the row is).
    bool dirty_covers(int y, int x1, int x2) const
    {
        const terminal &t = h->term;
        return t.dirty_row_first <= y && t.dirty_row_last >= y && t.dirty_col_first[y] <= x1 &&
               t.dirty_col_last[y] >= x2;
    }

    bool nothing_dirty() const { return h->term.dirty_row_first > h->term.dirty_row_last; }
};

// Every first byte is followed by its second and every second byte preceded by its
// first, in the same attr; an empty string when so, else where it is not.
inline std::string broken_pairs(const terminal *t)
{
    const terminal_screen *s = t->wanted;
    std::string faults;
    for (int y = 0; y < t->height; y++) {
        for (int x = 0; x < t->width; x++) {
            const byte f = s->pair_flags[y][x];
            const bool first_ok = !(f & PAIR_FIRST) ||
                                  (x + 1 < t->width && (s->pair_flags[y][x + 1] & PAIR_SECOND) &&
                                   s->attr[y][x + 1] == s->attr[y][x] && is_sjis_lead_byte(s->chars[y][x]));
            const bool second_ok = !(f & PAIR_SECOND) || (x > 0 && (s->pair_flags[y][x - 1] & PAIR_FIRST));
            if (!first_ok || !second_ok) faults += "(" + std::to_string(x) + "," + std::to_string(y) + ")";
        }
    }
    return faults;
}
