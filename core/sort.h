// The one shared sort of the game: a quicksort over entries 0..n-1 of a pair of
// parallel arrays, ordered and moved by callbacks that the caller installs in
// sort_callbacks (declared in core/core_state.h) just before each sort.
#pragma once

// compare: may entry i stand before entry j? Every compare must be reflexive (true for
// i == j, "not larger" rather than "smaller"): the scans stop on the pivot itself.
// swap: exchanges entries i and j in both arrays.
struct sort_callbacks_record {
    bool (*compare)(const void *a, const void *b, int i, int j);
    void (*swap)(void *a, void *b, int i, int j);
};

// Sorts entries 0..count-1 of a and b with the installed callbacks. Nothing when count
// is below 2 or a callback is missing.
void sort_with_callbacks(void *a, void *b, int count);
