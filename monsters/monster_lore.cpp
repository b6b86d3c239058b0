// What the player has learnt of each monster race: the memory table's storage, the
// learning of flags and counters, probing, drops and complete knowledge. Owns
// monster_memory_table (monsters/monsters_state.h).
#include "monsters/monster_lore.h"

#include <algorithm>
#include <cstring>

#include "core/memory.h"
#include "core/random.h"
#include "data/data_lookups.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "monsters/monsters_state.h"
#include "player/player_state.h"
#include "records/option_table.h"

// Keeps one record per race and changes it through small functions that ignore input naming no
// known race. Callers holding a monster index go through find_monster, callers holding a race
// index straight to find_monster_memory, and both end at the same record in monster_memory_table.
// While that pointer is null, learning and counting do nothing. Counters saturate instead of
// wrapping, and learned words stay subsets of the race's own flags. copy_monster_knowledge hands
// out a copy, which it may complete without touching the table.
monster_memory *monster_memory_table = nullptr;

namespace {


constexpr byte BYTE_COUNT_LIMIT = 255;

// The first spell word (RF4) of the seven.
constexpr int FIRST_SPELL_WORD = 3;

const monster_instance *find_monster(int monster)
{
    // Index 0 is refused and the high mark is exclusive. The race is not checked, so a slot with
    // race 0 still comes back and callers must deal with it.
    if (!monster_list || monster <= 0 || monster >= monster_high_mark) return nullptr;
    return &monster_list[monster];
}

void raise_count(std::int16_t &count)
{
    if (count < MONSTER_MEMORY_COUNT_LIMIT) count++;
}

void raise_count(byte &count)
{
    // Testing before the increment matters: 255 + 1 would wrap to 0 and a well-known habit would
    // look unseen.
    if (count < BYTE_COUNT_LIMIT) count++;
}

void refresh_recall_window_for(int race)
{
    if (player->recall_race == race) player->pending_window |= WINDOW_MONSTER_RECALL;
}

}  // namespace

void allocate_monster_memory()
{
    free_monster_memory();
    // Every user bounds a race by the limits' race count; the table is never shorter
    // than that, nor than the race file itself.
    std::size_t races = monster_header.record_count;
    // The larger count wins: 600 records with a limit of 650 give 650 memories.
    if (game_limits) races = std::max<std::size_t>(races, game_limits->monster_count);
    if (races == 0) races = 1;
    monster_memory_table = static_cast<monster_memory *>(allocate_zeroed_memory(races * sizeof(monster_memory)));
}

void free_monster_memory()
{
    monster_memory_table = static_cast<monster_memory *>(release_memory(monster_memory_table));
}

monster_memory *find_monster_memory(int race)
{
    // The race is checked against the race table, not the memory table's length, which is why
    // allocation never goes below the record count. A non-null result also lets callers index
    // monster_info[race] directly.
    if (!monster_memory_table || !lookup_monster_race(race)) return nullptr;
    return &monster_memory_table[race];
}

bool test_monster_teaches_lore(int monster)
{
    const monster_instance *m = find_monster(monster);
    return m && m->race != 0 && !(m->state & MONSTER_STATE_DETECTED);
}

void learn_race_flags(int race, int word, std::uint32_t bits)
{
    monster_memory *lore = find_monster_memory(race);
    if (!lore || word < 0 || word >= MONSTER_FLAG_WORDS) return;
    // The mask lets callers pass bits without first checking the race: offering three drop bits to
    // a race that has one of them sets just that one.
    lore->learned[word] |= bits & monster_info[race].flags[word];
}

void learn_seen_monster_flags(int monster, int word, std::uint32_t bits)
{
    const monster_instance *m = find_monster(monster);
    if (m && m->visible && test_monster_teaches_lore(monster)) learn_race_flags(m->race, word, bits);
}

void count_monster_sighting(int race)
{
    if (monster_memory *lore = find_monster_memory(race)) raise_count(lore->sightings);
}

void count_monster_kill(int race)
{
    if (monster_memory *lore = find_monster_memory(race)) {
        // The two counters saturate separately, so one may stand at its limit while the other
        // still rises.
        raise_count(lore->kills_this_life);
        raise_count(lore->kills_all_lives);
    }
}

void count_character_death_by(int race)
{
    if (monster_memory *lore = find_monster_memory(race)) raise_count(lore->deaths_caused);
}

void count_monster_wake(int race)
{
    if (monster_memory *lore = find_monster_memory(race)) raise_count(lore->wakes_seen);
}

void count_monster_ignore(int race)
{
    if (monster_memory *lore = find_monster_memory(race)) raise_count(lore->ignores_seen);
}

void count_monster_cast(int race)
{
    if (monster_memory *lore = find_monster_memory(race)) raise_count(lore->casts_seen);
}

void count_monster_blow(int race, int slot)
{
    monster_memory *lore = find_monster_memory(race);
    if (lore && slot >= 0 && slot < MONSTER_BLOW_COUNT) raise_count(lore->blows_seen[slot]);
}

void compute_full_drop_counts(int race, byte *items, byte *gold)
{
    const monster_entry *r = lookup_monster_race(race);
    int count = 0;
    if (r) {
        const std::uint32_t f = r->flags[0];
        // The flags add up: DROP_4D2 with DROP_90 gives 8 + 1 = 9. All six together give 22, so
        // the sum fits a byte. An unknown race leaves 0 in both results.
        if (f & RF1_DROP_1D2) count += 2;
        if (f & RF1_DROP_2D2) count += 4;
        if (f & RF1_DROP_3D2) count += 6;
        if (f & RF1_DROP_4D2) count += 8;
        if (f & RF1_DROP_60) count += 1;
        if (f & RF1_DROP_90) count += 1;
    }
    *items = *gold = static_cast<byte>(count);
    if (r && (r->flags[0] & RF1_ONLY_GOLD)) *items = 0;
    if (r && (r->flags[0] & RF1_ONLY_ITEM)) *gold = 0;
}

void learn_random_monster_facts(int race)
{
    monster_memory *lore = find_monster_memory(race);
    if (!lore) return;
    const monster_entry &r = monster_info[race];

    // Two of the three words of kind and abilities, then one spell word.
    static const int word_pairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    // Each pair leaves out one of the words 0 to 2, so every such word has two chances in three of
    // being learnt.
    const int *pair = word_pairs[pick_random_below(3)];
    lore->learned[pair[0]] = r.flags[pair[0]];
    lore->learned[pair[1]] = r.flags[pair[1]];
    const int spell_word = FIRST_SPELL_WORD + pick_random_below(4);
    lore->learned[spell_word] = r.flags[spell_word];

    // Closes a hundredth of the gap to the limit: 0 becomes 327. Integer division stops the rise
    // once the gap is under 100.
    lore->sightings = static_cast<std::int16_t>(lore->sightings + (MONSTER_MEMORY_COUNT_LIMIT - lore->sightings) / 100);
    // Closes a fifth of the gap: 0 becomes 51, then 51 + 204 / 5 = 91. From 251 on nothing more is
    // added.
    lore->casts_seen = static_cast<byte>(lore->casts_seen + (BYTE_COUNT_LIMIT - lore->casts_seen) / 5);

    switch (pick_random_below(3)) {
    case 0:
        for (int i = 0; i < MONSTER_BLOW_COUNT; i++) {
            // Slots with neither method nor effect stay at 0; the others close half the gap, 0 to
            // 127 to 191.
            if (r.blows[i].method == 0 && r.blows[i].effect == 0) continue;
            lore->blows_seen[i] = static_cast<byte>(lore->blows_seen[i] + (BYTE_COUNT_LIMIT - lore->blows_seen[i]) / 2);
        }
        break;
    case 1:
        lore->wakes_seen = BYTE_COUNT_LIMIT;
        lore->ignores_seen = BYTE_COUNT_LIMIT;
        break;
    default:
        // This replaces the stored maxima instead of raising them, unlike learn_monster_drops.
        compute_full_drop_counts(race, &lore->most_items_dropped, &lore->most_gold_dropped);
        break;
    }
}

void probe_monster_lore(int monster)
{
    const monster_instance *m = find_monster(monster);
    if (!m || !find_monster_memory(m->race)) return;
    learn_random_monster_facts(m->race);
    refresh_recall_window_for(m->race);
}

void learn_monster_drops(int monster, int items, int gold)
{
    const monster_instance *m = find_monster(monster);
    if (!m) return;
    monster_memory *lore = find_monster_memory(m->race);
    if (!lore) return;
    // Clamped before the narrowing below, where 256 would otherwise turn into 0.
    items = std::clamp(items, 0, static_cast<int>(BYTE_COUNT_LIMIT));
    gold = std::clamp(gold, 0, static_cast<int>(BYTE_COUNT_LIMIT));
    if (items > lore->most_items_dropped) lore->most_items_dropped = static_cast<byte>(items);
    if (gold > lore->most_gold_dropped) lore->most_gold_dropped = static_cast<byte>(gold);
    // Learnt on every call that gets this far, even with both counts 0.
    learn_race_flags(m->race, 0, RF1_DROP_GOOD | RF1_DROP_GREAT | RF1_DROP_CHEST);
    refresh_recall_window_for(m->race);
}

void fill_full_monster_knowledge(int race, monster_memory *lore)
{
    const monster_entry *r = lookup_monster_race(race);
    if (!lore || !r) return;
    // Kills and deaths are left alone, since they are history and not facts about the race. Blow
    // slots without method or effect also keep their value.
    lore->sightings = MONSTER_MEMORY_COUNT_LIMIT;
    lore->wakes_seen = BYTE_COUNT_LIMIT;
    lore->ignores_seen = BYTE_COUNT_LIMIT;
    for (int i = 0; i < MONSTER_BLOW_COUNT; i++) {
        if (r->blows[i].method != 0 || r->blows[i].effect != 0) lore->blows_seen[i] = BYTE_COUNT_LIMIT;
    }
    lore->casts_seen = BYTE_COUNT_LIMIT;
    // Copies all seven words at once, so learned and the race's flags must keep the same word
    // order and width.
    std::memcpy(lore->learned, r->flags, sizeof lore->learned);
    compute_full_drop_counts(race, &lore->most_items_dropped, &lore->most_gold_dropped);
}

void copy_monster_knowledge(int race, monster_memory *lore)
{
    if (!lore) return;
    *lore = monster_memory{};
    const monster_entry *r = lookup_monster_race(race);
    if (!r) return;
    if (const monster_memory *stored = find_monster_memory(race)) *lore = *stored;
    // The filling works on the caller's copy, after the stored record was copied in, so real kill
    // and death counts survive beside the completed facts. For an unknown race the copy stays
    // zeroed.
    if (option_is_on(OPT_cheat_know) || (r->flags[1] & RF2_PLAYER_GHOST)) fill_full_monster_knowledge(race, lore);
}
