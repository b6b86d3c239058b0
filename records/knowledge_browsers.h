// The three knowledge browsers (artifacts, monsters, object kinds) and the two-column
// layout they share: the groups on the left, the members of the current group on the
// right, a cursor in one of the columns, and a key that opens the full recall or
// description of the member under the cursor.
#pragma once

#include <vector>

// Each browses until ESC; the screen is left to the caller to put back.
void browse_artifact_knowledge();
void browse_monster_knowledge();
void browse_object_knowledge();

// Rows of either column shown at once, from row 6.
constexpr int KNOWLEDGE_BROWSER_ROWS = 16;

// The group names in rows (from row 6) of the column, scrolled from top, the current
// group in light blue and the others in white, each cut to width.
void draw_knowledge_group_column(int col, int row, int width, int rows, const std::vector<int> &groups,
                                 const char *const *names, int current, int top);

// What a key does to the cursors: a left or right step chooses the column; up and down
// move the chosen column's cursor by one, 3 and 9 by a page; cursors stay within their
// lists, and a new group puts the member cursor on its first member. False for a key
// that is not a direction.
bool move_knowledge_cursor(char key, bool *member_column, int *group_cursor, int group_count, int *member_cursor,
                           int member_count);
