// Damage to monsters: every hit wakes the monster and either kills it (the kill message,
// noise, experience with its fraction, drops, quest progress, lore, the win at the last
// fixed quest) or frightens it. Also the exit stairs a won quest leaves behind.
#include "monsters/monster_damage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/clock.h"
#include "core/files.h"
#include "core/format.h"
#include "core/message_line.h"
#include "core/message_log.h"
#include "core/random.h"
#include "data/data_lookups.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_names.h"
#include "monsters/monster_placement.h"
#include "monsters/player_ghosts.h"
#include "objects/floor_piles.h"
#include "objects/guild_quests.h"
#include "objects/object_creation.h"
#include "objects/object_list.h"
#include "player/experience.h"
#include "player/player_state.h"
#include "records/bones_files.h"
#include "records/notes_journal.h"
#include "records/option_table.h"
#include "world/generate_themes.h"
#include "world/interrupt.h"
#include "world/world_state.h"

namespace {

// Carries a hit on a monster from lost hit points to its removal from the list. damage_monster is
// the entry: a survivor goes to react_to_damage, a kill goes through message, experience and
// settle_monster_kill before the monster is removed. That order matters, because naming, drops and
// quest checks still read the monster's list entry. settle_monster_kill scatters what the monster
// carried, creates its treasure and then settles quests, which may call create_exit_stairs on the
// same grid. Object creation is steered through the globals object_level and forced_coin_kind, set
// for the treasure and put back afterwards.
constexpr std::size_t NAME_SIZE = MONSTER_NAME_SIZE;
constexpr int KILL_NOISE = 300;
// Compared before KILL_NOISE is added, so a kill can lift the noise to 8300 at most, well inside
// 16 bits.
constexpr int KILL_NOISE_CEILING = 8000;
// A fright lasts FRIGHT_BASE plus 0 to FRIGHT_SPREAD - 1, which is 20 to 30.
constexpr int FRIGHT_BASE = 20;
constexpr int FRIGHT_SPREAD = 11;
constexpr std::uint16_t FAME_LIMIT = 65535;
constexpr int EXIT_STAIR_RANGE = 5;
// After this many random picks create_exit_stairs turns to the full scan of find_changeable_grid.
constexpr int EXIT_STAIR_TRIES = 1000;
constexpr char NOTES_RULE[] = "============================================================\n";

// The chosen artifacts of DROP_CHOSEN races, with the kind each is made on.
struct chosen_drop {
    int artifact, tval, sval;
};
constexpr chosen_drop chosen_drops[] = {{139, 21, 50}, {138, 33, 50}};

// The symbol is tested for zero first because strchr also finds the terminating zero, which would
// make a race without a symbol count as unliving.
bool is_unliving_entry(const monster_entry *race)
{
    return (race->flags[2] & (RF3_DEMON | RF3_UNDEAD)) || (race->symbol && std::strchr("Evg$+~-_", race->symbol));
}

// The sum is made in int and capped before it is narrowed, so fame stays at 65535 instead of
// wrapping round to a small number.
void raise_fame(int amount)
{
    player->fame = static_cast<std::uint16_t>(std::min<int>(player->fame + amount, FAME_LIMIT));
}

bool take_notes() { return option_is_on(OPT_adult_take_notes); }

// A null death_note picks a message by whether the monster was seen and whether it is unliving. A
// note longer than one byte is printed after the name; an empty or one-byte note makes the kill
// silent. The monster must still be in the list, since its name is looked up by index.
void show_kill_message(int monster, const monster_entry *race, bool seen, const char *death_note)
{
    char name[NAME_SIZE];
    describe_monster_name(name, sizeof name, monster, MONSTER_NAME_SUBJECT);
    if (death_note) {
        if (std::strlen(death_note) > 1) show_message_of_type_format(MESSAGE_KILL, 0, "%^s%s", name, death_note);
    } else if (!seen) {
        show_message_of_type_format(MESSAGE_KILL, 0, "%sを殺した。", name);
    } else if (is_unliving_entry(race)) {
        show_message_of_type_format(MESSAGE_KILL, 0, "%sを倒した。", name);
    } else {
        show_message_of_type_format(MESSAGE_KILL, 0, "%sを葬り去った。", name);
    }
}

// Experience, with the part of a point that a level's division leaves over kept in
// 1/65536ths until it makes a whole point.
void gain_kill_experience(const monster_entry *race, int race_index)
{
    // Keeps the division below from dividing by zero, matching the same floor in
    // compute_kill_experience.
    const int level = std::max<int>(player->level, 1);
    const long total = static_cast<long>(race->experience) * race->level;
    const long remainder = total % level;
    long gain = compute_kill_experience(race_index);
    const long fraction = player->experience_frac + remainder * 0x10000L / level;
    // A kill worth no whole point can still give one here, once enough fractions have piled up.
    if (fraction >= 0x10000L) gain++;
    player->experience_frac = static_cast<std::uint16_t>(fraction & 0xFFFF);
    add_experience(static_cast<std::int32_t>(gain));
}

void delete_ghost_bones()
{
    // The number comes from the savefile too: 0 names no file, and the shared bones
    // past the game's own numbers are never removed.
    if (ghost_bone_number == 0 || ghost_bone_number > BONE_WRITTEN_LIMIT) return;
    char path[PATH_NAME_SIZE];
    if (make_bone_file_path(path, sizeof path, ghost_bone_number)) delete_file(path);
}

// Frightened or emboldened by a hit it survived.
void react_to_damage(monster_instance &m, const monster_entry *race, int monster, int damage, bool *fear)
{
    if (m.fear && damage > 0) {
        // The drop is 1 to damage. With fear 10 and damage 25, a drop of 1 to 9 shortens the fear
        // and 10 or more ends it.
        const int drop = 1 + pick_random_below(static_cast<std::uint32_t>(damage));
        if (drop < m.fear) {
            m.fear = static_cast<byte>(m.fear - drop);
        } else {
            set_monster_fear(monster, 0, false);
            m.min_range = 0;
            *fear = false;
        }
    }
    if (!m.fear && !(race->flags[2] & RF3_NO_FEAR) && damage > 0) {
        const int percent = m.hp * 100 / std::max<int>(m.max_hp, 1);
        // Two ways to take fright. The first needs about a tenth of its health or less: at 5
        // percent a roll of 1 to 10 succeeds on 5 and up, six times in ten. The second is a hit at
        // least as large as what is left, which frightens four times in five: 40 of 100 left after
        // a hit for 50 qualifies.
        if (1 + pick_random_below(10) >= percent || (damage >= m.hp && pick_random_below(5) != 0)) {
            *fear = true;
            set_monster_fear(monster, FRIGHT_BASE + pick_random_below(FRIGHT_SPREAD), true);
            m.state &= ~MONSTER_STATE_ON_GUARD;
        }
    }
    m.state |= MONSTER_STATE_ACTIVE;
    if (damage > 0) m.min_range = 0;
}

// --- the kill settlement ---

void scatter_carried_objects(monster_instance &m)
{
    if (!object_list) return;
    // A load is a chain of distinct objects in the list, so it ends within the list's size.
    int guard = game_limits ? game_limits->object_list_size : 0;
    for (int o = m.first_object; o != 0 && guard-- > 0;) {
        object_instance &carried = object_list[o];
        const int next = carried.next_in_pile;
        object_instance copy = carried;
        // The copy must lose its ties to the monster and to the old chain before it is put on the
        // floor.
        copy.ident &= ~IDENT_MONSTER_START;
        copy.held_by_monster = 0;
        copy.next_in_pile = 0;
        destroy_object_by_index(o);
        scatter_object_near(&copy, -1, m.y, m.x);
        o = next;
    }
    // Leaves the dead monster with no load, so nothing later can follow links to objects already
    // destroyed.
    m.first_object = 0;
}

void drop_chosen_artifacts(int y, int x)
{
    for (const chosen_drop &drop : chosen_drops) {
        // The artifact number is stored in a byte below, so one above 255 could not be kept and is
        // passed over, as is one with no record.
        if (!lookup_artifact(drop.artifact) || drop.artifact > 255) continue;
        const int kind = find_kind_by_tval_sval(drop.tval, drop.sval);
        if (kind == 0) continue;
        object_instance object{};
        init_object_from_kind(&object, kind);
        object.name1 = static_cast<byte>(drop.artifact);
        add_magic_to_object(&object, object_level, true, true, true);
        scatter_object_near(&object, -1, y, x);
    }
}

// The flags add up, each with its own roll. DROP_90 with DROP_2D2 gives 2 to 4 drops, plus one
// more nine times in ten.
int count_drops(const monster_entry *race)
{
    const std::uint32_t f1 = race->flags[0];
    int number = 0;
    if ((f1 & RF1_DROP_60) && pick_random_below(100) < 60) number++;
    if ((f1 & RF1_DROP_90) && pick_random_below(100) < 90) number++;
    if (f1 & RF1_DROP_1D2) number += roll_dice(1, 2);
    if (f1 & RF1_DROP_2D2) number += roll_dice(2, 2);
    if (f1 & RF1_DROP_3D2) number += roll_dice(3, 2);
    if (f1 & RF1_DROP_4D2) number += roll_dice(4, 2);
    return number;
}

void drop_treasure(int monster, const monster_entry *race, int race_index, bool seen)
{
    const monster_instance &m = monster_list[monster];
    const std::uint32_t f1 = race->flags[0];
    const int number = count_drops(race);
    forced_coin_kind = static_cast<std::int16_t>(pick_coin_kind_for_monster(race_index));
    // Treasure is made at the average of the dungeon level and the race's level: a level 30
    // monster killed at depth 20 drops level 25 objects.
    object_level = static_cast<std::int16_t>((player->dungeon_level + race->level) / 2);
    int items = 0, gold = 0;
    for (int i = 0; i < number; i++) {
        object_instance object{};
        // ONLY_ITEM or DROP_CHEST forces an item and wins over ONLY_GOLD; with none of these flags
        // it is an even chance between item and gold.
        const bool item = (f1 & (RF1_ONLY_ITEM | RF1_DROP_CHEST)) ||
                          (!(f1 & RF1_ONLY_GOLD) && pick_random_below(100) >= 50);
        if (item) {
            const int drop_type = (f1 & RF1_DROP_CHEST) ? DROP_TYPE_CHEST : 0;
            // A failed creation uses up one of the drops and is not counted, so the lore learns
            // just what really fell.
            if (!create_random_object(&object, f1 & RF1_DROP_GOOD, f1 & RF1_DROP_GREAT, drop_type)) continue;
            items++;
        } else {
            if (!create_gold_object(&object)) continue;
            gold++;
        }
        scatter_object_near(&object, -1, m.y, m.x);
    }
    // Both globals go back to their normal values, or objects created later would keep this
    // monster's level and coin kind.
    object_level = player->dungeon_level;
    forced_coin_kind = 0;
    if ((seen || (race->flags[0] & RF1_UNIQUE)) && (items || gold)) learn_monster_drops(monster, items, gold);
    player->pending_window |= WINDOW_MONSTER_LIST;
}

// The default covers the fortress kind, since count_quest_kill lets in no kinds outside NEST to
// FORTRESS.
const char *quest_room_suffix(int kind)
{
    switch (kind) {
    case QUEST_KIND_NEST: return "の巣";
    case QUEST_KIND_PIT: return "の部屋";
    default: return "の要塞";
    }
}

// Filled by count_quest_kill over one pass of settle_quests, which reads it afterwards to choose
// the reward.
struct quest_outcome {
    bool ended = false;          // a quest of this level was finished
    bool fixed_won = false;      // among them a fixed quest
    int later_active = 0;        // quests still open after the fixed one
    bool unique_noted = false;   // the journal already tells of the unique's death
};

// A kill counts in one of two ways: the race is the quest's own, or the monster belongs to a quest
// room and the quest is a nest, pit or fortress. A race match returns early, so one kill is never
// counted twice for a quest. Reaching the needed number clears active_level, which closes the
// quest.
void count_quest_kill(quest_entry &quest, const monster_instance &m, int race_index, quest_outcome &out)
{
    char race_name[NAME_SIZE];
    copy_race_name(race_name, sizeof race_name, race_index);
    const int kind = quest.quest_kind;
    if (race_index == quest.race) {
        quest.killed++;
        if (quest.killed >= quest.needed) {
            quest.active_level = 0;
            out.ended = true;
            if (kind == QUEST_FIXED || kind == QUEST_FIXED_UNIQUE) {
                // No journal entry is written for a fixed quest here; settle_quests notes the
                // unique's death, if it was one, and decides what the win leads to.
                out.fixed_won = true;
            } else if (take_notes()) {
                char note[NAME_SIZE + 64];
                if (kind == QUEST_KIND_KILL_UNIQUE) {
                    format_bounded(note, sizeof note, "クエスト: %sを倒した。", race_name);
                    out.unique_noted = true;
                } else {
                    format_bounded(note, sizeof note, "クエスト: %d体の%sを倒した。", quest.needed, race_name);
                }
                write_note_entry(note, player->dungeon_level);
            }
        } else if (kind == QUEST_KIND_KILL_RACE) {
            show_message_format("クエストを達成するにはあと%d体の%sが残っている。", quest.needed - quest.killed,
                                race_name);
        }
        return;
    }
    // Relies on the nest, pit and fortress kinds having consecutive values with NEST lowest and
    // FORTRESS highest.
    if (!(m.state & MONSTER_STATE_QUEST_ROOM) || kind < QUEST_KIND_NEST || kind > QUEST_KIND_FORTRESS) return;
    quest.killed++;
    const char *theme = get_monster_theme_name(quest.theme);
    if (quest.killed >= quest.needed) {
        quest.active_level = 0;
        out.ended = true;
        if (take_notes()) {
            char note[NAME_SIZE + 64];
            format_bounded(note, sizeof note, "クエスト: %s%sを掃蕩した。", theme, quest_room_suffix(kind));
            write_note_entry(note, player->dungeon_level);
        }
    } else {
        show_message_format("%d 体のモンスターが%s%sに残っている。", quest.needed - quest.killed, theme,
                            quest_room_suffix(kind));
    }
}

// Called at most once per kill: from settle_quests unless the quest entry already named the
// unique, or from settle_monster_kill when quests are not settled.
void note_unique_kill(const monster_entry *race, int race_index)
{
    if (!take_notes()) return;
    char race_name[NAME_SIZE];
    copy_race_name(race_name, sizeof race_name, race_index);
    char note[NAME_SIZE + GHOST_NAME_SIZE + 16];
    if (race->flags[1] & RF2_PLAYER_GHOST) {
        format_bounded(note, sizeof note, "%s『%s』を倒した。", race_name, ghost_name);
    } else if (is_unliving_entry(race)) {
        format_bounded(note, sizeof note, "%sを倒した。", race_name);
    } else {
        format_bounded(note, sizeof note, "%sを殺した。", race_name);
    }
    write_note_entry(note, player->dungeon_level);
}

void win_the_game(int y, int x)
{
    player->has_won = 1;
    player->pending_redraw |= REDRAW_TITLE;
    raise_fame(50);
    create_exit_stairs(y, x);
    show_message("*** おめでとう ***");
    show_message("あなたはゲームをコンプリートしました。");
    show_message("準備が整ったら引退(自殺コマンド)しても結構です。");
    // The fame, stairs and messages above do not depend on the journal; from here on an open notes
    // file is needed.
    if (!take_notes() || !notes_file) return;
    char date[64];
    format_clock_date(date, sizeof date, "%Y/%m/%d %H:%M %p");
    char line[256];
    std::fputs(NOTES_RULE, notes_file);
    format_bounded(line, sizeof line, "%s、%sはアズラクルを倒した。\n", date, player_settings.full_name);
    std::fputs(line, notes_file);
    format_bounded(line, sizeof line, "%sに栄光あれ！\n", player_settings.full_name);
    std::fputs(line, notes_file);
    format_bounded(line, sizeof line, "偉大なる%sに栄光あれ！\n", player_settings.full_name);
    std::fputs(line, notes_file);
    std::fputs(NOTES_RULE, notes_file);
    std::fflush(notes_file);
}

// Walks the quest table in order. Until a fixed quest is won, entries on the current level are
// offered the kill; after that, the remaining entries are just checked for being active. Winning a
// fixed quest with none active after it wins the game, otherwise it brings stairs and 10 fame.
void settle_quests(int monster, const monster_entry *race, int race_index)
{
    const monster_instance &m = monster_list[monster];
    quest_outcome out;
    const int count = (quest_info && game_limits) ? game_limits->quest_count : 0;
    for (int i = 0; i < count; i++) {
        quest_entry &quest = quest_info[i];
        if (out.fixed_won) {
            if (quest.active_level != 0) out.later_active++;
            continue;
        }
        if (quest.active_level != player->dungeon_level) continue;
        count_quest_kill(quest, m, race_index, out);
    }
    if ((race->flags[0] & RF1_UNIQUE) && !out.unique_noted) note_unique_kill(race, race_index);
    if (!out.ended) return;
    if (!out.fixed_won) {
        show_message("クエストを達成した！  ギルドに行って報酬を受け取ろう！");
    } else if (out.later_active) {
        create_exit_stairs(m.y, m.x);
        raise_fame(10);
    } else {
        win_the_game(m.y, m.x);
    }
}

// The grid nearest (y, x) on the level that may become a staircase, when the nearby
// search found none.
bool find_changeable_grid(int y, int x, int *out_y, int *out_x)
{
    int best = -1;
    for (int gy = 1; gy < get_level_height() - 1; gy++) {
        for (int gx = 1; gx < get_level_width() - 1; gx++) {
            if (check_grid_blocks_sight(gy, gx) || !check_grid_changeable(gy, gx)) continue;
            const int d = measure_grid_distance(y, x, gy, gx);
            if (best >= 0 && d >= best) continue;
            best = d;
            *out_y = gy;
            *out_x = gx;
        }
    }
    return best >= 0;
}

}  // namespace

// ---------------------------------------------------------------- damage

bool damage_monster(int monster, int damage, bool *fear, const char *death_note, int who)
{
    bool ignored_fear = false;
    if (!fear) fear = &ignored_fear;
    *fear = false;
    if (!monster_list || monster <= 0 || monster >= monster_high_mark) return false;
    monster_instance &m = monster_list[monster];
    const monster_entry *race = lookup_monster_race(m.race);
    if (!race) return false;
    // Kept in a local for the bookkeeping after settlement, so that it does not depend on the
    // monster's entry by then.
    const int race_index = m.race;

    if (player->health_monster == monster) player->pending_redraw |= REDRAW_HEALTH;
    if (player->wizard_mode && damage > 0) show_message_format("%d/%d のダメージを与えた。", damage, m.hp);

    m.sleep = 0;
    // Hit points are held in 16 bits, so a huge hit is floored at -32768 rather than wrapping into
    // a positive number that would count as survival.
    m.hp = static_cast<std::int16_t>(std::max(m.hp - damage, -32768));

    if (m.hp >= 0) {
        react_to_damage(m, race, monster, damage, fear);
        return false;
    }

    const bool seen = m.visible != 0;
    if (player_noise <= KILL_NOISE_CEILING) player_noise = static_cast<std::int16_t>(player_noise + KILL_NOISE);
    show_kill_message(monster, race, seen, death_note);
    gain_kill_experience(race, race_index);
    settle_monster_kill(monster, who);

    monster_entry *entry = lookup_monster_race(race_index);
    if (race->flags[0] & RF1_UNIQUE) {
        // No more of this unique may exist from now on.
        entry->max_alive = 0;
        if (race->level > player->level) raise_fame(1);
    }
    if (race->flags[1] & RF2_PLAYER_GHOST) {
        raise_fame(1);
        delete_ghost_bones();
    }
    if (seen || (race->flags[0] & RF1_UNIQUE)) {
        count_monster_kill(race_index);
        track_recall_race(race_index);
    }
    // Must come last: the steps before it use the index, and the list entry is not to be read
    // after this.
    remove_monster_by_index(monster);
    *fear = false;
    return true;
}

// Handles what a kill leaves in the world, but neither awards experience nor removes the monster,
// so the caller must still do both. Quests advance just when who is -1 and the player is below
// level 0 of the dungeon; in other cases a unique still gets its journal entry.
void settle_monster_kill(int monster, int who)
{
    if (!monster_list || monster <= 0 || monster >= monster_high_mark) return;
    monster_instance &m = monster_list[monster];
    const monster_entry *race = lookup_monster_race(m.race);
    if (!race) return;
    const int race_index = m.race;
    const bool seen = m.visible != 0;

    scatter_carried_objects(m);
    if (race->flags[0] & RF1_DROP_CHOSEN) drop_chosen_artifacts(m.y, m.x);
    drop_treasure(monster, race, race_index, seen);
    if (who == -1 && player->dungeon_level > 0) settle_quests(monster, race, race_index);
    else if (race->flags[0] & RF1_UNIQUE) note_unique_kill(race, race_index);
}

// ---------------------------------------------------------------- rewards

int compute_kill_experience(int race_index)
{
    const monster_entry *race = lookup_monster_race(race_index);
    if (!race) return 0;
    const int level = std::max<int>(player->level, 1);
    long gain = static_cast<long>(race->experience) * race->level / level;
    if (gain < 1) return 0;
    // Each level crossed above the highest one reached shaves the excess by 1/(that level).
    for (int i = player->max_level; i < PLAYER_MAX_LEVEL && gain >= 1;) {
        const long needed = get_experience_for_level(i + 1);
        if (needed >= player->experience + gain) break;
        const long excess = player->experience + gain - needed;
        i++;
        // With i now 11, 900 experience, a gain of 300 and a threshold of 1000, the excess is 200;
        // 200 - 200 * 10 / 11 = 19 is taken off, leaving 281. The next round tests the following
        // threshold with the reduced gain.
        gain -= excess - excess * (i - 1) / i;
    }
    return static_cast<int>(std::min<long>(gain, MAX_EXPERIENCE));
}

bool is_unliving_race(int race)
{
    const monster_entry *entry = lookup_monster_race(race);
    return entry && is_unliving_entry(entry);
}

// Finds a coin type from the race's name, for races with symbol '$' or 'g'. The first matching
// word wins, and 0 means no particular coin, the same value drop_treasure resets to.
int pick_coin_kind_for_monster(int race_index)
{
    const monster_entry *race = lookup_monster_race(race_index);
    if (!race || (race->symbol != '$' && race->symbol != 'g') || !monster_names) return 0;
    static const struct {
        const char *word;
        int sval;
    } coins[] = {
        {" copper ", 3},    {" silver ", 6},     {" gold ", 11},  {" platinum ", 17}, {" opal", 12},
        {" sapphire", 13},  {" ruby", 14},       {" diamond", 15}, {" adamantite ", 18},
        {" Copper ", 3},    {" Silver ", 6},     {" Gold ", 11},  {" Platinum ", 17}, {" Opal", 12},
        {" Sapphire", 13},  {" Ruby", 14},       {" Diamond", 15}, {" Adamantite ", 18},
    };
    const char *name = monster_names + race->name;
    for (const auto &coin : coins) {
        if (std::strstr(name, coin.word)) return coin.sval;
    }
    return 0;
}

// Random picks come first, each starting from the grid the last one left in y and x, then the scan
// of the whole level. If even that finds nothing, no stairs appear. Otherwise the grid's objects
// are copied, cleared away and scattered again once the staircase stands.
void create_exit_stairs(int y, int x)
{
    if (!check_grid_in_level(y, x)) return;
    for (int tries = 0; !check_grid_changeable(y, x) && tries < EXIT_STAIR_TRIES; tries++) {
        pick_nearby_grid(&y, &x, y, x, EXIT_STAIR_RANGE);
    }
    if (!check_grid_changeable(y, x) && !find_changeable_grid(y, x, &y, &x)) return;

    // The grid's objects (the fallen foe's drops among them) move aside rather than vanish.
    object_instance pile[PILE_LIMIT];
    int count = 0;
    if (object_list) {
        for (int o = get_first_object_at_grid(y, x); o != 0 && count < PILE_LIMIT; o = get_next_object_in_pile(o)) {
            pile[count++] = object_list[o];
        }
    }
    // Must follow the copying above and precede the new feature, so the staircase is set on a
    // cleared grid.
    destroy_objects_at_grid(y, x);
    show_message("魔法の階段が現れた...");
    set_grid_feature(y, x, FEAT_DOWN_STAIRCASE);
    for (int i = 0; i < count; i++) {
        // The copied link refers to the old pile, which is gone.
        pile[i].next_in_pile = 0;
        scatter_object_near(&pile[i], -1, y, x);
    }
    player->pending_update |= UPDATE_VIEW | UPDATE_MONSTERS;
}
