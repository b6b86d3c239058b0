// Guild quests: the offers, the making of each kind of quest, the quest text and the
// form of address, failure, and the lookups by depth.
#include "objects/guild_quests.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/format.h"
#include "core/message_line.h"
#include "core/prompts.h"
#include "core/random.h"
#include "core/screen_text.h"
#include "core/string_routines.h"
#include "core/terminal.h"
#include "data/data_lookups.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "monsters/monster_names.h"
#include "objects/guild_screen.h"
#include "objects/inventory.h"
#include "objects/object_kinds.h"
#include "objects/object_names.h"
#include "objects/objects_state.h"
#include "objects/power_ratings.h"
#include "objects/random_artifacts.h"
#include "player/player_state.h"
#include "records/notes_journal.h"
#include "records/option_table.h"
#include "world/depth_allocation.h"
#include "world/generate_themes.h"
#include "world/interrupt.h"
#include "world/world_state.h"

namespace {

// A draw may repeat a theme that was already tried, so find_quest_theme needs a bound; when it
// runs out, the search ends without a theme.
constexpr int THEME_TRY_LIMIT = 5001;
// The same cap holds the lower level down in check_nest_theme and check_level_theme.
constexpr int KILL_QUEST_LOWEST = 76;     // the lowest level a kill quest's window starts at
constexpr int AVERAGE_ROWS = 5;
constexpr int TEXT_SIZE = 160;
// The window of power bounds widens until it is this wide; never more often than this.
constexpr int WIDENING_LIMIT = 1000;

// Null when the quest table is not loaded or has no entries. The makers then report failure, and
// clear_guild_quest still resets the character's quest level.
quest_entry *guild_record()
{
    if (!quest_info || !game_limits || game_limits->quest_count == 0) return nullptr;
    return &quest_info[0];
}

// True only with both options on. With just one of them an artifact can still be promised here,
// and give_item_reward settles at hand-in what is really given.
bool no_artifact_rewards()
{
    return option_is_on(OPT_adult_no_artifacts) && option_is_on(OPT_adult_no_xtra_artifacts);
}

// The average power of the non-unique (or unique) races over five levels from first.
std::uint64_t average_power(int first, bool unique)
{
    std::uint64_t sum = 0;
    for (int row = first; row < first + AVERAGE_ROWS; row++) {
        // Rows outside the table repeat its first or last row instead of being left out, so the
        // sum always has AVERAGE_ROWS terms and the division below stays right near the ends.
        const monster_power_entry &entry = monster_power_table[std::clamp(row, 0, MONSTER_POWER_LEVELS - 1)];
        sum += unique ? entry.unique : entry.non_unique;
    }
    return sum / AVERAGE_ROWS;
}

bool is_unique(const monster_entry &race) { return race.flags[0] & RF1_UNIQUE; }

// A unique at its maximum, which includes a maximum of 0, fails this test and is never chosen as a
// quest target.
bool is_alive(const monster_entry &race) { return race.alive < race.max_alive; }

// A race that never moves is a quest only when it can reach the player from afar.
bool strikes_from_afar(const monster_entry &race)
{
    constexpr std::uint32_t RF4_MISSILES = RF4_BOULDER | RF4_SHOT | RF4_ARROW | RF4_BOLT | RF4_MISSL | RF4_PMISSL;
    constexpr std::uint32_t RF6_REACH = RF6_MIND_BLAST | RF6_BRAIN_SMASH | RF6_WOUND | RF6_TELE_TO;
    // Any bit at all in flags[4] or flags[6] is enough, but flags[3] and flags[5] count only
    // through the two masks above, so other abilities in those words do not qualify a race.
    return race.flags[6] || (race.flags[3] & RF4_MISSILES) || race.flags[4] || (race.flags[5] & RF6_REACH);
}

int roll(int dice, int sides) { return roll_dice(dice, sides); }

// A theme for a nest, pit or fortress quest: up to the tries, each theme tried once.
int find_quest_theme(int level, int (*choose)(int), int depth_bonus, bool (*check)(int, int))
{
    bool tried[MONSTER_THEME_COUNT] = {};
    for (int tries = 0; tries < THEME_TRY_LIMIT; tries++) {
        // The theme is drawn for a somewhat deeper level than the quest, but check below measures
        // it against the quest's own level.
        const int theme = choose(level + depth_bonus);
        // Draws out of range, of the excluded theme or of one already tried are thrown away, yet
        // each still uses up one of the tries.
        if (theme < 0 || theme >= MONSTER_THEME_COUNT || theme == QUEST_SKIPPED_THEME || tried[theme]) continue;
        tried[theme] = true;
        if (check(level, theme)) return theme;
    }
    // The maker passes this on as failure, and take_guild_quest then clears the partly filled
    // record.
    return -1;
}

// Follows the theme's name in the quest text and the journal. Any kind other than a nest or pit
// gets the fortress word, so callers must pass only the three theme kinds.
const char *room_word(int kind)
{
    switch (kind) {
    case QUEST_KIND_NEST: return "の巣";
    case QUEST_KIND_PIT: return "の部屋";
    default: return "の要塞";
    }
}

void write_location(char *buffer, std::size_t size, int level)
{
    // One level is 50 feet, so level 12 reads as 600.
    if (option_is_on(OPT_depth_in_feet)) format_bounded(buffer, size, "地下 %d フィート", level * 50);
    else format_bounded(buffer, size, "地下 %d 階", level);
}

// The quest artifact's full name, as the player would see it in hand.
void write_quest_artifact_name(char *buffer, std::size_t size)
{
    // Emptied first, so that the early return below still leaves the caller a valid string.
    buffer[0] = '\0';
    const int slot = game_limits ? game_limits->quest_artifact_index : 0;
    const artifact_entry *artifact = lookup_artifact(slot);
    // The slot has to fit the single byte of name1 set below; a larger one would be cut down and
    // name a different artifact.
    if (!artifact || slot > 255) return;
    object_instance object;
    // A temporary object is built from the artifact's entry only to be named. It never enters the
    // object list or the pack.
    init_object_from_kind(&object, find_kind_silently(artifact->tval, artifact->sval));
    object.name1 = static_cast<byte>(slot);
    object.pval = artifact->pval;
    object.to_h = artifact->to_h;
    object.to_d = artifact->to_d;
    object.to_a = artifact->to_a;
    object.ident |= IDENT_KNOWN | IDENT_STORE_KNOWN;
    format_object_name_fully_known(buffer, size, &object, false, 0);
}

// The task of the quest: the three parts of a kill quest, or one text for the others.
void write_kill_task(const quest_entry &quest, char *lead, char *target, char *verb, std::size_t size)
{
    char race[MONSTER_NAME_SIZE];
    copy_race_name(race, sizeof race, quest.race);
    // With 12 needed and 5 killed the text asks for 7 more. Uniques and a last remaining monster
    // are written without a number.
    const int left = quest.needed - quest.killed;
    const bool unique = quest.quest_kind == QUEST_FIXED_UNIQUE || quest.quest_kind == QUEST_KIND_KILL_UNIQUE;
    if (unique || left <= 1) format_bounded(target, size, "%sを", race);
    else format_bounded(target, size, "%sを %d 体", race, left);
    copy_string_bounded(verb, "倒さなければならない", size);
    // The fixed quests of the data file speak of final victory, the guild's own of completing the
    // task. The lead is kept apart from the target so that compose_quest_text can put the location
    // between them.
    const bool fixed = quest.quest_kind == QUEST_FIXED || quest.quest_kind == QUEST_FIXED_UNIQUE;
    copy_string_bounded(lead, fixed ? "完全な勝利を手にするには" : "任務を達成するには", size);
}

void write_other_task(const quest_entry &quest, char *task, std::size_t size)
{
    if (quest.quest_kind == QUEST_KIND_VAULT) {
        char name[TEXT_SIZE];
        write_quest_artifact_name(name, sizeof name);
        format_bounded(task, size, "地下室から%sをギルドに持ち帰る", name);
        return;
    }
    std::size_t at = 0;
    append_format_at(task, size, &at, "%s%s", get_monster_theme_name(quest.theme), room_word(quest.quest_kind));
    // The makers of these quests leave needed at 0, so a remaining count means something only once
    // started is set.
    if (quest.started) append_format_at(task, size, &at, "に残る %d 体のモンスター", quest.needed - quest.killed);
    append_format_at(task, size, &at, "を掃蕩する");
}

// Fame falls with the quest's failure, the more for a lost artifact.
int fame_after_failure(int kind, int fame)
{
    // The divisions round down: fame 25 falls to 12 for a vault, to 15 for a nest, pit or
    // fortress, and to 10 for a kill quest, which therefore costs the most.
    if (kind == QUEST_KIND_VAULT) return fame / 2;
    if (kind >= QUEST_KIND_NEST && kind <= QUEST_KIND_FORTRESS) return fame * 6 / 10;
    return fame * 4 / 10;
}

// For a vault quest the text reads the artifact's slot, so this has to run before that slot is
// wiped.
void note_failure(const quest_entry &quest)
{
    char text[TEXT_SIZE];
    char name[TEXT_SIZE];
    switch (quest.quest_kind) {
    case QUEST_KIND_VAULT:
        write_quest_artifact_name(name, sizeof name);
        format_bounded(text, sizeof text, "クエスト: %sをギルドに持ち帰れなかった。", name);
        break;
    case QUEST_KIND_NEST: case QUEST_KIND_PIT: case QUEST_KIND_FORTRESS:
        format_bounded(text, sizeof text, "クエスト: %s%sの掃蕩ができなかった。", get_monster_theme_name(quest.theme),
                       room_word(quest.quest_kind));
        break;
    case QUEST_KIND_KILL_UNIQUE:
        copy_race_name(name, sizeof name, quest.race);
        format_bounded(text, sizeof text, "クエスト: %sを倒せなかった。", name);
        break;
    default:
        copy_race_name(name, sizeof name, quest.race);
        // This is the full number the quest asked for, not how many were still left.
        format_bounded(text, sizeof text, "クエスト: %d体の%sを倒せなかった。", quest.needed, name);
        break;
    }
    write_note_entry(text, quest.base_level);
}

// Both names are offsets into one block of text, and the option picks which is used. A missing
// block gives an empty string, so callers need no null check.
const char *entry_name(const char *names, std::uint32_t english, std::uint32_t japanese)
{
    if (!names) return "";
    return names + (option_is_on(OPT_english_others) ? english : japanese);
}

}  // namespace

// --- offers and taking ---

bool is_quest_kind_available(int offer)
{
    switch (offer) {
    case OFFER_MONSTER: return true;
    case OFFER_NEST: return player->deepest_level >= 5;
    case OFFER_LEVEL: return player->deepest_level >= 10;
    // Fame 13, 18, 23 and so on qualify. Unlike the depth conditions above, this one can stop
    // holding as soon as fame changes.
    case OFFER_VAULT: return player->fame > 9 && player->fame % 5 == 3;
    default: return false;
    }
}

// Every refusal and a cancelled menu return before the guild's record is touched. Only a maker
// writes to it, and the guild screen is redrawn only when a quest was made.
void take_guild_quest()
{
    if (player->guild_quest_level != 0) {
        show_message("先に現在引き受けているクエストを終了してください！");
        return;
    }
    if (option_is_on(OPT_adult_no_quests)) {
        show_message("何も起こらなかった。");
        return;
    }
    // A character who has never gone down gets level 1; from a deepest level of 10 the quest lies
    // at 12 or 13.
    const int level = player->deepest_level == 0 ? 1 : player->deepest_level + 2 + roll_below(2);
    // This bound also keeps the level within the byte fields base_level and active_level of the
    // record.
    if (level >= QUEST_DEEPEST_LEVEL) {
        show_message("あなたはすでにダンジョンを完全に征服しています！");
        return;
    }
    for (int q = 0; quest_info && q < game_limits->quest_count; q++) {
        const quest_entry &fixed = quest_info[q];
        // The lookups by depth return the first match from slot 0, so a guild quest at the same
        // level as a fixed one would hide the fixed quest from them.
        if ((fixed.quest_kind == QUEST_FIXED || fixed.quest_kind == QUEST_FIXED_UNIQUE) && fixed.active_level == level) {
            show_message("偉大な任務があなたを待ち受けています！");
            return;
        }
    }

    int offers[QUEST_OFFER_COUNT];
    int count = 0;
    for (int offer = 0; offer < QUEST_OFFER_COUNT; offer++) {
        // The available offers are packed together, so the chosen letter is an index into this
        // array and not an offer number. With only the monster and vault offers open, the second
        // letter gives offers[1], which is OFFER_VAULT.
        if (is_quest_kind_available(offer)) offers[count++] = offer;
    }
    // The monster offer is always available, so when it is the only one it is taken without a
    // menu.
    int offer = OFFER_MONSTER;
    if (count >= 2) {
        const int choice = choose_menu_letter(count, "クエストを選んでください(ESCでキャンセル):");
        if (choice < 0 || choice >= count) return;
        offer = offers[choice];
    }

    bool made = false;
    switch (offer) {
    case OFFER_MONSTER: made = make_kill_quest(level); break;
    case OFFER_NEST: made = make_nest_quest(level); break;
    case OFFER_LEVEL: made = make_level_quest(level); break;
    case OFFER_VAULT: made = make_vault_quest(level); break;
    default: break;
    }
    // A maker can fail after it has set the kind and active level. Without this the lookups would
    // find a quest the character never took.
    if (!made) {
        clear_guild_quest();
        return;
    }
    blank_terminal();
    show_guild_screen();
}

// --- making quests ---

bool make_kill_quest(int level)
{
    quest_entry *quest = guild_record();
    if (!quest || !race_allocation_table) return false;
    int lo = level, hi = level + 3;
    // Half the gap to the character's max_level is added: a quest at level 10 with max_level 20
    // moves the window from 10..13 to 15..18.
    if (player->max_level > level) {
        lo += (player->max_level - level) / 2;
        hi += (player->max_level - level) / 2;
    }
    hi = std::min(hi, QUEST_HIGHEST_LEVEL);
    lo = std::clamp(lo, 1, KILL_QUEST_LOWEST);

    // Each bound averages five rows of the power table, and the two overlap: with lo at 15 the
    // minimum covers rows 15 to 19 and the maximum rows 18 to 22.
    std::uint64_t min_n = average_power(lo, false), max_n = average_power(lo + 3, false);
    std::uint64_t min_u = average_power(lo, true), max_u = average_power(lo + 3, true);
    // While the maximum is less than about a ninth above the minimum, both move apart by a
    // twentieth. Bounds of 100 and 100 become 95 and 105 after one pass, which is enough. If both
    // are 0 the loop does not run.
    for (int i = 0; i < WIDENING_LIMIT && max_n < min_n * 10 / 9; i++) min_n = min_n * 19 / 20, max_n = max_n * 21 / 20;
    for (int i = 0; i < WIDENING_LIMIT && max_u < min_u * 10 / 9; i++) min_u = min_u * 19 / 20, max_u = max_u * 21 / 20;

    int total = 0;
    for (int i = 0; i < race_allocation_count; i++) {
        allocation_entry &row = race_allocation_table[i];
        // The table is shared and the draw below walks all its rows, so rows skipped by the tests
        // must hold 0 and not a weight from an earlier use.
        row.final_probability = 0;
        const monster_entry *race = lookup_monster_race(row.index);
        // Levels may lie 5 outside the window, since power decides the match: a window of 15..18
        // admits races of level 10 to 23.
        if (!race || race->level < lo - 5 || race->level > hi + 5) continue;
        if ((race->flags[1] & RF2_PLAYER_GHOST) || (race->flags[0] & RF1_FORCE_DEPTH)) continue;
        if (is_unique(*race)) {
            // Uniques are measured against their own power bounds and must still be able to
            // appear.
            if (race->power < min_u || race->power > max_u || !is_alive(*race)) continue;
        } else {
            if (race->power < min_n || race->power > max_n) continue;
            if ((race->flags[0] & RF1_NEVER_MOVE) && !strikes_from_afar(*race)) continue;
        }
        // The table's ordinary weight is kept, so a race that is common by that weight is also a
        // common target.
        row.final_probability = row.base_probability;
        total += row.final_probability;
    }
    // Must come before the draw, which needs at least one row with a weight to choose from.
    if (total == 0) {
        show_message("クエストにふさわしいモンスターがいません。");
        return false;
    }
    // A weighted draw: with weights 3, 0 and 5 and v at 4, the first row leaves v at 1, the second
    // cannot match, and the third is chosen because 1 is below 5.
    int v = roll_below(total), chosen = 0;
    for (int i = 0; i < race_allocation_count; i++) {
        if (v < race_allocation_table[i].final_probability) {
            chosen = race_allocation_table[i].index;
            break;
        }
        v -= race_allocation_table[i].final_probability;
    }
    const monster_entry &race = monster_info[chosen];

    *quest = quest_entry{};
    quest->race = static_cast<std::int16_t>(chosen);
    quest->base_level = quest->active_level = static_cast<byte>(level);
    const bool unique = is_unique(race);
    if (unique) {
        quest->needed = 1;
        quest->quest_kind = QUEST_KIND_KILL_UNIQUE;
    } else {
        // About ten times the mean of the bounds divided by the race's power, so weaker races are
        // asked for in greater numbers. Bounds of 90 and 110, power 100 and fame 25 give 10 + 2 =
        // 12. The max guards against a power of 0.
        const std::uint64_t count = (min_n + max_n) * 5 / std::max<std::uint32_t>(race.power, 1) + player->fame / 10;
        const int n = static_cast<int>(std::clamp<std::uint64_t>(count, 4, 60));
        // One to three are added after the clamp, so the number needed lies between 5 and 63.
        quest->needed = static_cast<std::int16_t>(n + roll_below(3) + 1);
        quest->quest_kind = QUEST_KIND_KILL_RACE;
    }
    // Set only once the race is chosen. A non-zero level is what makes take_guild_quest refuse
    // another quest.
    player->guild_quest_level = static_cast<std::int16_t>(level);

    const int fame = player->fame;
    // The chance of gold in percent: fame 10 at level 5 gives 75 - 20 - 10 = 45, or 35 for a
    // unique. A negative result means gold is never chosen, so renown and depth bring better
    // rewards.
    const int t = 75 - 2 * fame - 2 * level - (unique ? 10 : 0);
    if (roll_below(100) < t) {
        quest->reward_level = REWARD_GOLD;
        return true;
    }
    const int v2 = std::max(0, 95 - 2 * fame - (2 * level) / 3 - (unique ? 10 : 0));
    if (roll_below(100) < v2) {
        quest->reward_level = REWARD_OBJECT;
    } else if (!no_artifact_rewards() && roll(6, 15) + 65 < fame && roll_below(3) == 0) {
        quest->reward_level = REWARD_ARTIFACT;
    } else {
        // The best object is possible from fame 22 and certain from 106.
        quest->reward_level = roll(6, 15) + 15 < fame ? REWARD_BEST_OBJECT : REWARD_BETTER_OBJECT;
    }
    return true;
}

bool make_nest_quest(int level)
{
    quest_entry *quest = guild_record();
    if (!quest) return false;
    *quest = quest_entry{};
    const bool pit = roll_below(2) == 0;
    quest->quest_kind = pit ? QUEST_KIND_PIT : QUEST_KIND_NEST;
    quest->base_level = quest->active_level = static_cast<byte>(level);
    const int fame = player->fame;
    // The dice add up to 5 to 100, so fame must be above 40 for an artifact. Nest and pit quests
    // never pay in gold or a plain object.
    if (!no_artifact_rewards() && roll(5, 20) + 35 < fame && roll_below(3) == 0) quest->reward_level = REWARD_ARTIFACT;
    else quest->reward_level = roll(3, 20) + 25 < fame ? REWARD_BEST_OBJECT : REWARD_BETTER_OBJECT;

    // Pits and nests draw their themes from different choosers, but the same check decides whether
    // a theme can be filled.
    const int theme = find_quest_theme(level, pit ? choose_monster_room_theme : choose_monster_nest_theme, 3,
                                       check_nest_theme);
    // By now the record already has a kind and an active level, so any caller must clear it when
    // this fails, as take_guild_quest does.
    if (theme < 0) return false;
    quest->theme = static_cast<byte>(theme);
    quest->started = 0;
    player->guild_quest_level = static_cast<std::int16_t>(level);
    return true;
}

bool check_nest_theme(int level, int theme)
{
    // The filter changes the shared allocation table and must be removed again before returning.
    // That is why the loop ends through found and not through an early return.
    select_theme_race_filter(theme);
    bool found = false;
    for (int i = 0; i < race_allocation_count && !found; i++) {
        const allocation_entry &row = race_allocation_table[i];
        const monster_entry *race = lookup_monster_race(row.index);
        if (!race || row.level == 0 || row.filtered_probability == 0) continue;
        if ((race->flags[1] & RF2_PLAYER_GHOST) || is_unique(*race)) continue;
        // At level 20 a race of level 21 to 27 is needed; at level 90 the lower limit is the cap,
        // so 77 to 97 will do. One such race is enough.
        found = row.level > std::min(level, KILL_QUEST_LOWEST) && row.level < level + 8;
    }
    remove_race_filter();
    return found;
}

bool make_level_quest(int level)
{
    quest_entry *quest = guild_record();
    if (!quest) return false;
    *quest = quest_entry{};
    quest->quest_kind = QUEST_KIND_FORTRESS;
    quest->base_level = quest->active_level = static_cast<byte>(level);
    const int fame = player->fame;
    // Unlike the other guild quests there is no further one in three roll here, so a fortress
    // promises an artifact more readily once fame allows it.
    if (!no_artifact_rewards() && roll(5, 20) + 30 < fame) quest->reward_level = REWARD_ARTIFACT;
    else quest->reward_level = roll(3, 10) + 20 < fame ? REWARD_BEST_OBJECT : REWARD_BETTER_OBJECT;

    const int theme = find_quest_theme(level, choose_level_theme, 5, check_level_theme);
    if (theme < 0) return false;
    quest->theme = static_cast<byte>(theme);
    quest->started = 0;
    player->guild_quest_level = static_cast<std::int16_t>(level);
    return true;
}

bool check_level_theme(int level, int theme)
{
    select_theme_race_filter(theme);
    int lo = level, hi = level + 10;
    // The window rises by half of what dungeon_level lacks to max_level: with a quest at level 20,
    // dungeon_level 0 and max_level 18, it goes from 20..30 to 29..39.
    if (player->dungeon_level < player->max_level) {
        lo += (player->max_level - player->dungeon_level) / 2;
        hi += (player->max_level - player->dungeon_level) / 2;
    }
    hi = std::min(hi, QUEST_HIGHEST_LEVEL);
    lo = std::min(lo, KILL_QUEST_LOWEST);
    // The upper power bounds average five rows starting at hi, while the lower bounds further down
    // read the single row at lo.
    const std::uint64_t max_n = average_power(hi, false);
    const std::uint64_t max_u = average_power(hi, true);
    const int lo_row = std::clamp(lo, 0, MONSTER_POWER_LEVELS - 1);
    bool found = false;
    for (int i = 0; i < race_allocation_count && !found; i++) {
        const allocation_entry &row = race_allocation_table[i];
        const monster_entry *race = lookup_monster_race(row.index);
        if (!race || row.level == 0 || row.filtered_probability == 0) continue;
        // Race level is limited only from above; the lower end is held by power alone.
        if (race->level > hi || (race->flags[1] & RF2_PLAYER_GHOST)) continue;
        if (is_unique(*race)) {
            found = is_alive(*race) && race->power <= max_u && race->power >= monster_power_table[lo_row].unique;
        } else {
            found = race->power <= max_n && race->power >= monster_power_table[lo_row].non_unique;
        }
    }
    // Reached on every path, so the theme's filter never outlives the check.
    remove_race_filter();
    return found;
}

bool make_vault_quest(int level)
{
    quest_entry *quest = guild_record();
    if (!quest) return false;
    *quest = quest_entry{};
    quest->quest_kind = QUEST_KIND_VAULT;
    quest->base_level = quest->active_level = static_cast<byte>(level);
    const int fame = player->fame;
    // Either option alone rules out an artifact here, which is stricter than no_artifact_rewards,
    // where both must be on.
    const bool artifacts = !option_is_on(OPT_adult_no_artifacts) && !option_is_on(OPT_adult_no_xtra_artifacts);
    if (artifacts && roll(5, 20) + 50 < fame && roll_below(3) == 0) quest->reward_level = REWARD_ARTIFACT;
    else quest->reward_level = roll(3, 20) + 20 < fame ? REWARD_BEST_OBJECT : REWARD_BETTER_OBJECT;
    // The artifact belongs to the quest: fail_guild_quest and the hand-in at the guild each wipe
    // its slot when the quest ends, but clear_guild_quest does not.
    make_quest_artifact(level);
    player->guild_quest_level = static_cast<std::int16_t>(level);
    quest->started = 0;
    return true;
}

// --- text ---

void compose_quest_text(char *buffer, std::size_t size, int level, int form)
{
    if (size == 0) return;
    // The kind is asked for first because find_quest_at_level returns 0 both for slot 0 and for no
    // match. A non-zero kind proves that the index used below is a real one.
    const int kind = get_quest_type_at_level(level);
    if (kind == 0 || !quest_info) {
        copy_string_bounded(buffer, "なし", size);
        return;
    }
    const quest_entry &quest = quest_info[find_quest_at_level(level)];
    char location[TEXT_SIZE];
    write_location(location, sizeof location, level);
    if (form == 2) {
        copy_string_bounded(buffer, location, size);
        return;
    }

    // The range test relies on the vault, nest, pit and fortress kinds having consecutive numbers.
    if (kind >= QUEST_KIND_VAULT && kind <= QUEST_KIND_FORTRESS) {
        char task[TEXT_SIZE * 2];
        write_other_task(quest, task, sizeof task);
        if (form == 3) format_bounded(buffer, size, "%s。", task);
        else if (form == 4) format_bounded(buffer, size, "%sの%s。", location, task);
        else copy_string_bounded(buffer, task, size);
        return;
    }
    char lead[TEXT_SIZE], target[TEXT_SIZE + 16], verb[TEXT_SIZE];
    // The size passed is that of lead, the smallest of the three buffers, so none of them can be
    // overrun.
    write_kill_task(quest, lead, target, verb, sizeof lead);
    if (form == 3) format_bounded(buffer, size, "%s%s%s。", lead, target, verb);
    else if (form == 4) format_bounded(buffer, size, "%s%sで%s%s。", lead, location, target, verb);
    else format_bounded(buffer, size, "%s %s %s", lead, target, verb);
}

void make_patron_address(char *buffer, std::size_t size)
{
    const int fame = player->fame;
    // Any index other than 1 gets the female forms.
    const bool male = player->sex_index == 1;
    if (fame <= 10) {
        copy_string_bounded(buffer, get_player_race_name(player->race_index), size);
    } else if (fame <= 25) {
        const char *name = player_settings.full_name;
        // A character without a name is addressed by class.
        copy_string_bounded(buffer, name[0] ? name : get_player_class_name(player->class_index), size);
    } else if (fame <= 50) {
        copy_string_bounded(buffer, male ? "サー" : "マダム", size);
    } else if (fame <= 80) {
        copy_string_bounded(buffer, male ? "マイロード" : "マイレディ", size);
    } else if (fame <= 110) {
        copy_string_bounded(buffer, "偉大なお方", size);
    } else {
        copy_string_bounded(buffer, "栄光あるお方", size);
    }
}

// --- failure and clearing ---

void fail_guild_quest()
{
    show_message("クエストに失敗した！");
    quest_entry *record = guild_record();
    if (!record) {
        player->guild_quest_level = 0;
        return;
    }
    // Works on a copy, so the text and the tests below do not depend on when the record is
    // cleared.
    const quest_entry quest = *record;
    const int kind = get_quest_type_at_level(quest.base_level);
    if (player->fame != 0) player->fame = static_cast<std::uint16_t>(fame_after_failure(kind, player->fame));
    // The note has to come before the wipe below, because it takes the lost artifact's name from
    // that slot.
    if (option_is_on(OPT_adult_take_notes)) note_failure(quest);
    // The artifact of a lost vault quest may never be found, noted or not.
    if (quest.quest_kind == QUEST_KIND_VAULT && game_limits) wipe_artifact_slot(game_limits->quest_artifact_index, true);
    clear_guild_quest();
    if (option_is_on(OPT_disturb_minor)) interrupt_player_action(0, 0);
}

void clear_guild_quest()
{
    // The record and the character's quest level go together: the lookups read the one,
    // take_guild_quest the other.
    if (quest_entry *record = guild_record()) *record = quest_entry{};
    player->guild_quest_level = 0;
}

// --- lookups ---

// Quests with an active level of 0 are done and never match.
int get_quest_type_at_level(int level)
{
    // Finished and empty records have an active level of 0, so asking for level 0 would match
    // them.
    if (level <= 0 || !quest_info || !game_limits) return 0;
    for (int i = 0; i < game_limits->quest_count; i++) {
        if (quest_info[i].active_level == level) return quest_info[i].quest_kind;
    }
    return 0;
}

int find_quest_at_level(int level)
{
    // Has the same guards and the same scan order as get_quest_type_at_level, so for one level
    // both speak of the same entry.
    if (level <= 0 || !quest_info || !game_limits) return 0;
    for (int i = 0; i < game_limits->quest_count; i++) {
        if (quest_info[i].active_level == level) return i;
    }
    return 0;
}

// Only the pack slots are searched, not the equipment. The kind test passes over empty slots
// before their flags are read.
int find_quest_item_in_pack()
{
    for (int slot = 0; slot < INVENTORY_PACK_SLOTS; slot++) {
        if (inventory[slot].kind != 0 && (inventory[slot].ident & IDENT_QUEST_ITEM)) return slot;
    }
    return -1;
}

const char *get_player_race_name(int race)
{
    if (!p_race_info || !game_limits || race < 0 || race >= game_limits->p_race_count) return "";
    return entry_name(p_race_names, p_race_info[race].name, p_race_info[race].japanese_name);
}

const char *get_player_class_name(int player_class)
{
    if (!p_class_info || !game_limits || player_class < 0 || player_class >= game_limits->p_class_count) return "";
    return entry_name(p_class_names, p_class_info[player_class].name, p_class_info[player_class].japanese_name);
}
