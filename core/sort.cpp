// The shared callback sort. Owns sort_callbacks (declared in core/core_state.h).
#include "core/sort.h"

#include "core/core_state.h"

sort_callbacks_record sort_callbacks = {nullptr, nullptr};

namespace {

// The pivot is named by its index p, not copied: after the first swap that slot holds
// another entry, which the partition then uses. With a reflexive compare both scans
// stop at the latest on the slot they compare against, so they never leave p..q.
void sort_part(void *a, void *b, int p, int q)
{
    while (p < q) {
        int i = p, j = q;
        for (;;) {
            while (!sort_callbacks.compare(a, b, j, p)) j--;
            while (!sort_callbacks.compare(a, b, p, i)) i++;
            if (i >= j) break;
            sort_callbacks.swap(a, b, i, j);
            i++;
            j--;
        }
        // The smaller side by recursion and the larger by the loop keeps the depth of
        // the recursion logarithmic whatever the order of the entries.
        if (j - p < q - j) {
            sort_part(a, b, p, j);
            p = j + 1;
        } else {
            sort_part(a, b, j + 1, q);
            q = j;
        }
    }
}

}  // namespace

void sort_with_callbacks(void *a, void *b, int count)
{
    if (count < 2 || !sort_callbacks.compare || !sort_callbacks.swap) return;
    sort_part(a, b, 0, count - 1);
}
