// The random-name generator over the letter trigrams.
#include "objects/random_names.h"

#include <cstring>

#include "core/random.h"
#include "core/string_routines.h"
#include "data/data_state.h"

namespace {

// Fresh starts before the generator gives up on the table and takes its fixed word;
// a usable table finishes in a handful.
constexpr int WORD_START_LIMIT = 10000;
constexpr int EARLY_END_LIMIT = 10;
constexpr const char *FALLBACK_NAME = "Welkin";

bool is_vowel(int letter)
{
    return letter == 'a' - 'a' || letter == 'e' - 'a' || letter == 'i' - 'a' || letter == 'o' - 'a' ||
           letter == 'u' - 'a';
}

// The next symbol after the pair, drawn by the counts of its row; -1 when the row's
// total leads to no symbol (an empty row).
int draw_next_symbol(const name_trigram_table &t, int before, int last)
{
    const int total = t.totals[before][last];
    if (total <= 0) return -1;
    const int r = pick_random_below(static_cast<std::uint32_t>(total));
    int sum = 0;
    for (int next = 0; next < TRIGRAM_LETTERS; next++) {
        sum += t.counts[before][last][next];
        if (sum > r) return next;
    }
    return -1;
}

// One attempt at a word into letters (room for the longest and a terminator); false
// when the attempt must start anew.
bool try_random_word(const name_trigram_table &t, char *letters)
{
    int length = 0, vowels = 0, early_ends = 0;
    int before = TRIGRAM_BOUNDARY, last = TRIGRAM_BOUNDARY;
    for (;;) {
        const int next = draw_next_symbol(t, before, last);
        if (next < 0) return false;
        if (next == TRIGRAM_BOUNDARY) {
            if (length >= RANDOM_NAME_MIN_LETTERS && vowels > 0) {
                letters[length] = '\0';
                return true;
            }
            if (++early_ends >= EARLY_END_LIMIT) return false;
            continue;
        }
        if (length >= RANDOM_NAME_MAX_LETTERS) return false;
        letters[length++] = static_cast<char>('a' + next);
        if (is_vowel(next)) vowels++;
        before = last;
        last = next;
    }
}

// Whether a symbol can come out of draw_next_symbol for the pair.
bool can_draw(const name_trigram_table &t, int before, int last, int next)
{
    if (t.counts[before][last][next] == 0) return false;
    int below = 0;
    for (int s = 0; s < next; s++) below += t.counts[before][last][s];
    return below < t.totals[before][last];
}

}  // namespace

void make_random_name(char *buffer, std::size_t size)
{
    if (size == 0) return;
    char letters[RANDOM_NAME_MAX_LETTERS + 1];
    bool made = false;
    if (name_trigrams) {
        for (int start = 0; start < WORD_START_LIMIT && !made; start++) made = try_random_word(*name_trigrams, letters);
    }
    if (!made) copy_string_bounded(letters, FALLBACK_NAME, sizeof letters);
    letters[0] = static_cast<char>(letters[0] >= 'a' && letters[0] <= 'z' ? letters[0] - 'a' + 'A' : letters[0]);
    copy_string_bounded(buffer, letters, size);
}

bool can_make_random_names(const name_trigram_table &t)
{
    // Every state of a word in progress: the pair before, its length and whether it
    // has a vowel. A word can be made when some reachable state can end.
    static bool seen[TRIGRAM_LETTERS][TRIGRAM_LETTERS][RANDOM_NAME_MAX_LETTERS + 1][2];
    std::memset(seen, 0, sizeof seen);
    struct state {
        unsigned char before, last, length, vowel;
    };
    static state stack[TRIGRAM_LETTERS * TRIGRAM_LETTERS * (RANDOM_NAME_MAX_LETTERS + 1) * 2];
    int top = 0;
    stack[top++] = {TRIGRAM_BOUNDARY, TRIGRAM_BOUNDARY, 0, 0};
    seen[TRIGRAM_BOUNDARY][TRIGRAM_BOUNDARY][0][0] = true;
    while (top > 0) {
        const state s = stack[--top];
        for (int next = 0; next < TRIGRAM_LETTERS; next++) {
            if (!can_draw(t, s.before, s.last, next)) continue;
            if (next == TRIGRAM_BOUNDARY) {
                if (s.length >= RANDOM_NAME_MIN_LETTERS && s.vowel) return true;
                continue;
            }
            if (s.length >= RANDOM_NAME_MAX_LETTERS) continue;
            const int vowel = s.vowel || is_vowel(next);
            if (seen[s.last][next][s.length + 1][vowel]) continue;
            seen[s.last][next][s.length + 1][vowel] = true;
            stack[top++] = {s.last, static_cast<unsigned char>(next), static_cast<unsigned char>(s.length + 1),
                            static_cast<unsigned char>(vowel)};
        }
    }
    return false;
}
