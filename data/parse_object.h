// The "object" data file: one object_entry per object kind. Its line parser, and the
// hooks (record codec and checks) through which the framework reads it.
#pragma once

#include "data/data_files.h"

constexpr int OBJECT_RECORD_SIZE = 64;

// Kind classes whose sub-kind (sval) or pval indexes something elsewhere.
constexpr int TVAL_ROD = 66;
constexpr int TVAL_SCROLL = 70;
constexpr int TVAL_MAGIC_BOOK = 90;
constexpr int TVAL_PRAYER_BOOK = 91;
constexpr int SCROLL_TITLE_COUNT = 50;   // scroll titles are drawn up per sval
constexpr int BOOKS_PER_REALM = 9;       // book svals 0 .. 8

// The lines N, J:N, J:D, D (ignored), G, I, W, A, P and F; 0 or an error code. A level
// or allocation depth outside 0..127, a tval or sval outside a byte, a scroll sval of 50
// or more, a book sval of 9 or more and a rod pval below 1 are error 8.
int parse_object_line(char *line, data_file_header *head);

// Puts the file's parser, record codec and checks into a header (data_file_list does).
// The check holds every kind, parsed or cached, to the ranges above and its strings to
// its blocks.
void install_object_hooks(data_file_header *head);
