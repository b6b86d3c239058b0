// The random artifact builder: the rebuild of the standard artifacts, artifacts made
// from objects, the guild's quest artifact and the freeing of player-made slots.
#include "objects/random_artifacts.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/core_state.h"
#include "core/exits.h"
#include "core/format.h"
#include "core/prompts.h"
#include "core/random.h"
#include "core/string_routines.h"
#include "data/data_lookups.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "objects/artifact_abilities.h"
#include "objects/object_creation.h"
#include "objects/object_kinds.h"
#include "objects/object_names.h"
#include "objects/power_ratings.h"
#include "objects/random_names.h"
#include "player/player_state.h"
#include "world/depth_allocation.h"
#include "world/generate.h"
#include "world/world_state.h"

namespace {

// Tries of the ability loops before the artifact is left as it stands.
constexpr int ABILITY_TRY_LIMIT = 200;
// Passes of the rebuild; a pass that leaves every class weight as it was ends it too.
constexpr int REBUILD_PASS_LIMIT = 100;
constexpr std::size_t NAME_WORD_SIZE = 30;

// The standard artifacts as the data file gave them, and each one's power.
std::vector<artifact_entry> data_file_artifacts;
struct standard_artifact_record {
    int power;
    int rarity;
};
std::vector<standard_artifact_record> standard_records;

// Artifacts 0 .. a + b - 1, within the table and what name1 can name.
int standard_artifact_end()
{
    if (!game_limits || !artifact_info) return 0;
    return std::min<int>({game_limits->quest_artifact_index, game_limits->artifact_count, 256});
}

bool is_empty_slot(const artifact_entry &a) { return a.tval == 0 && a.sval == 0; }

// Cuts a text to a name field on a character boundary.
void copy_name_field(char *field, const char *text)
{
    const std::size_t length = sjis_whole_prefix(text, ARTIFACT_NAME_SIZE - 1);
    std::memcpy(field, text, length);
    field[length] = '\0';
}

// A made-up name: 'Word' two times in three, else "of Word".
void give_random_artifact_name(artifact_entry &artifact)
{
    char word[NAME_WORD_SIZE];
    make_random_name(word, sizeof word);
    char english[64];
    format_bounded(english, sizeof english, roll_below(3) != 0 ? "'%^s'" : "of %^s", word);
    set_artifact_names(artifact, english);
}

// The first allocation row of the kind: its base probability, 0 without a row.
int first_row_probability(int kind)
{
    for (int i = 0; i < kind_allocation_count; i++) {
        if (kind_allocation_table[i].index == kind) return kind_allocation_table[i].base_probability;
    }
    return 0;
}

// Abilities until the rating is near the target: a try that overshoots target x
// high / 20 (+ high_extra) is taken back, one that reaches target x low / 20
// (+ low_extra) ends the loop.
void add_abilities_to_target(artifact_entry &artifact, int target, int high, int low, int extra)
{
    for (int tries = 0; tries < ABILITY_TRY_LIMIT; tries++) {
        const artifact_entry copy = artifact;
        add_random_artifact_ability(artifact);
        const int power = rate_artifact_record(artifact);
        if (power >= target * high / 20 + extra) {
            artifact = copy;
        } else if (power >= target * low / 20 + extra) {
            break;
        }
    }
}

// The major boost, taken back when it overshoots the target.
void add_boost_within_target(artifact_entry &artifact, int target)
{
    const artifact_entry copy = artifact;
    add_artifact_major_boost(artifact, target);
    if (rate_artifact_record(artifact) >= target * 21 / 20 + 1) artifact = copy;
}

void add_curses_within_limit(artifact_entry &artifact)
{
    const artifact_entry copy = artifact;
    for (int tries = 0; tries < ABILITY_TRY_LIMIT; tries++) {
        add_random_artifact_ability(artifact);
        add_random_artifact_ability(artifact);
        for (int c = 0; c < 3; c++) curse_artifact(artifact);
        remove_artifact_contradictions(artifact);
        if (rate_artifact_record(artifact) < ARTIFACT_POWER_TOO_STRONG) return;
        artifact = copy;
    }
}

void give_throwing_of_kind(artifact_entry &artifact, int kind)
{
    const object_entry *base = lookup_object_kind(kind);
    if (!base || !(base->flags[2] & TR3_THROWING)) return;
    artifact.flags[2] |= TR3_THROWING;
    if (roll_below(2) == 0) artifact.flags[2] |= TR3_PERFECT_BALANCE;
}

bool is_kept_whole(const artifact_entry &artifact)
{
    static const char *const kept[] = {"Ring of Dominion", "Earthsunder", "of Azhrakul"};
    for (const char *name : kept) {
        if (std::strstr(artifact.name, name)) return true;
    }
    return false;
}

// Every pass starts again from the data file's artifact, so a later pass still knows
// which artifacts are kept whole and which curses they came with.
void rebuild_standard_artifact(int index)
{
    artifact_entry &artifact = artifact_info[index];
    if (index >= static_cast<int>(data_file_artifacts.size())) return;
    const byte created = artifact.created;
    const byte saved = artifact.saved_byte;
    artifact = data_file_artifacts[index];
    artifact.created = created;
    artifact.saved_byte = saved;
    if (is_empty_slot(artifact) || is_kept_whole(artifact)) return;
    const bool activates = artifact.flags[2] & TR3_ACTIVATE;
    const std::uint32_t kept_curses = artifact.flags[2] & (TR3_LIGHT_CURSE | TR3_HEAVY_CURSE | TR3_PERMA_CURSE |
                                                           TR3_IMPACT | TR3_TELEPORT | TR3_AGGRAVATE | TR3_DRAIN_EXP);
    give_random_artifact_name(artifact);

    int target = standard_records[index].power;
    if (find_kind_silently(artifact.tval, artifact.sval) == 0 || target > ARTIFACT_POWER_TOO_STRONG) return;
    const bool cursed = target < 0;

    if (index < game_limits->first_normal_artifact) {
        artifact.pval = artifact.to_h = artifact.to_d = artifact.to_a = 0;
        artifact.flags[0] = artifact.flags[1] = 0;
        artifact.flags[2] = TR3_IGNORE_ALL;
        target = std::max(target, rate_artifact_record(artifact) * 10 / 9);
    } else {
        choose_artifact_base_kind(artifact);
        const int probability = first_row_probability(find_kind_silently(artifact.tval, artifact.sval));
        const int factor = probability > 0 ? std::max(100 / probability, 1) : 1;
        artifact.rarity = static_cast<byte>(std::min(255, standard_records[index].rarity / factor));
    }

    load_artifact_class_weights(artifact);
    give_throwing_of_kind(artifact, find_kind_silently(artifact.tval, artifact.sval));
    add_boost_within_target(artifact, target);

    if (cursed) {
        add_curses_within_limit(artifact);
        artifact.cost = 0;
    } else {
        add_abilities_to_target(artifact, target, 22, 19, 0);
        artifact.cost = std::max(0, 1000 * rate_artifact_record(artifact));
    }

    if (activates) artifact.flags[2] |= TR3_ACTIVATE;
    artifact.flags[2] |= TR3_INSTA_ART | kept_curses;
    if (artifact.pval != 0) artifact.flags[2] |= TR3_HIDE_TYPE;
}

// Passes over the standard artifacts while some class still has a quota to give out.
void rebuild_all_standard_artifacts()
{
    const byte saved_mode = object_generation_mode;
    object_generation_mode = OBJECT_MODE_RANDOM_ARTIFACT;
    for (int pass = 0; pass < REBUILD_PASS_LIMIT; pass++) {
        int before[ARTIFACT_ITEM_CLASS_COUNT];
        std::memcpy(before, artifact_class_weights, sizeof before);
        for (int a = 1; a < standard_artifact_end(); a++) rebuild_standard_artifact(a);
        bool spent = true;
        for (int c = 0; c < ARTIFACT_ITEM_CLASS_COUNT; c++) spent = spent && artifact_class_weights[c] < ARTIFACT_CLASS_STEP;
        if (spent || std::memcmp(before, artifact_class_weights, sizeof before) == 0) break;
    }
    object_generation_mode = saved_mode;
}

// The first free player-made slot that name1 can name, or 0.
int find_free_player_artifact_slot()
{
    if (!game_limits || !artifact_info) return 0;
    const int end = std::min<int>({game_limits->last_artifact_index + 1, game_limits->artifact_count, 256});
    for (int a = game_limits->quest_artifact_index + 1; a < end; a++) {
        if (is_empty_slot(artifact_info[a])) return a;
    }
    return 0;
}

// A kind-less object gets a kind of an artifact class for a little below the depth.
bool give_object_artifact_kind(object_instance *object)
{
    if (object->kind != 0) return true;
    const byte saved_mode = object_generation_mode;
    object_generation_mode = OBJECT_MODE_RANDOM_ARTIFACT;
    const int kind = pick_artifact_base_kind(std::min(object_level + 20, 127), false);
    object_generation_mode = saved_mode;
    if (kind == 0) return false;
    init_object_from_kind(object, kind);
    return true;
}

void ask_for_artifact_name(artifact_entry &artifact)
{
    char typed[ARTIFACT_TYPED_NAME_SIZE + 1] = "";
    if (ask_yes_no("アーティファクトに名前をつけますか? ") &&
        prompt_for_text("アーティファクトの名前を入力してください: ", typed, sizeof typed) && typed[0] != '\0') {
        char english[64];
        format_bounded(english, sizeof english, "'%^s'", typed);
        set_artifact_names(artifact, english);
        return;
    }
    give_random_artifact_name(artifact);
}

// What a player's class cannot do without: a blessed blade for a priest, gloves that do
// not hinder a caster.
void suit_artifact_to_class(artifact_entry &artifact)
{
    const p_class_entry *player_class =
        (p_class_info && player->class_index < game_limits->p_class_count) ? &p_class_info[player->class_index] : nullptr;
    if (!player_class) return;
    if ((artifact.tval == TVAL_SWORD || artifact.tval == TVAL_POLEARM) && (player_class->flags & CF_BLESS_WEAPON)) {
        artifact.flags[2] |= TR3_BLESSED;
    }
    if (artifact.tval == TVAL_GLOVES && (player_class->flags & CF_CUMBER_GLOVE) &&
        !(artifact.flags[2] & TR3_FREE_ACT) && !(artifact.flags[0] & TR1_DEX)) {
        artifact.flags[2] |= TR3_FREE_ACT;
    }
}

}  // namespace

void init_random_artifact_tables()
{
    if (!name_trigrams || !can_make_random_names(*name_trigrams)) terminate_program("ランダム名生成関連初期化不能");
    data_file_artifacts.assign(artifact_info, artifact_info + standard_artifact_end());
    standard_records.assign(data_file_artifacts.size(), standard_artifact_record{});
    build_monster_power_table();
    reset_artifact_class_weights();
}

void free_random_artifact_tables()
{
    data_file_artifacts.clear();
    data_file_artifacts.shrink_to_fit();
    standard_records.clear();
    standard_records.shrink_to_fit();
}

void generate_random_artifacts(std::uint32_t seed, bool rebuild)
{
    if (!rebuild || !artifact_info || !game_limits) return;
    const byte saved_quick_mode = random_state.quick_mode;
    const std::uint32_t saved_quick_value = random_state.quick_value;
    const std::int16_t saved_object_level = object_level;
    random_state.quick_mode = 1;
    random_state.quick_value = seed;
    // The same seed makes the same artifacts however the game got here: the rebuild
    // starts from the data file's artifacts, the starting class weights and depth 0.
    object_level = 0;
    reset_artifact_class_weights();
    const int end = std::min<int>(standard_artifact_end(), static_cast<int>(data_file_artifacts.size()));
    for (int a = 0; a < end; a++) {
        standard_records[a].power = a == 0 ? 0 : rate_artifact_record(data_file_artifacts[a]);
        standard_records[a].rarity = data_file_artifacts[a].rarity;
    }
    set_artifact_class_quotas(end - game_limits->first_normal_artifact);
    rebuild_all_standard_artifacts();

    object_level = saved_object_level;
    random_state.quick_mode = saved_quick_mode;
    random_state.quick_value = saved_quick_value;
}

bool create_artifact_from_object(object_instance *object, int power, bool ask_name)
{
    const int slot = find_free_player_artifact_slot();
    if (slot == 0) return false;
    if (!give_object_artifact_kind(object) || !test_artifact_base_tval(object)) return false;

    artifact_entry &artifact = artifact_info[slot];
    artifact = artifact_entry{};
    copy_kind_to_artifact(object->kind, artifact);
    int target = power;
    const int bare = rate_artifact_record(artifact);
    if (bare > target) target = bare * 6 / 5;
    object->name1 = static_cast<byte>(slot);
    give_throwing_of_kind(artifact, object->kind);

    if (ask_name) ask_for_artifact_name(artifact);
    else give_random_artifact_name(artifact);

    load_artifact_class_weights(artifact);
    artifact.rarity = static_cast<byte>(std::clamp(target, 0, 255));
    artifact.level = static_cast<byte>(std::clamp<int>(object_level, 0, 255));

    add_boost_within_target(artifact, target);
    const object_entry &kind = object_info[object->kind];
    for (int w = 0; w < 3; w++) artifact.flags[w] |= kind.flags[w];
    add_abilities_to_target(artifact, target, 21, 19, 1);
    if (ask_name) suit_artifact_to_class(artifact);

    artifact.cost = std::max(0, 1000 * rate_artifact_record(artifact));
    if (artifact.pval != 0) artifact.flags[2] |= TR3_HIDE_TYPE;
    artifact.created = 1;
    artifact.saved_byte = 1;
    init_object_from_artifact(object, slot);
    level_is_special = true;
    return true;
}

void make_quest_artifact(int level)
{
    if (!game_limits || !artifact_info) return;
    const int slot = game_limits->quest_artifact_index;
    if (slot <= 0 || slot >= game_limits->artifact_count || slot > 255) return;
    wipe_artifact_slot(slot, true);

    const byte saved_mode = object_generation_mode;
    object_generation_mode = OBJECT_MODE_RANDOM_ARTIFACT;
    const int kind = pick_artifact_base_kind(object_level >= 113 ? 127 : object_level + 15, false);
    object_generation_mode = saved_mode;
    if (kind == 0) return;

    artifact_entry &artifact = artifact_info[slot];
    artifact.rarity = 1;
    artifact.level = static_cast<byte>(std::clamp(level, 0, 255));
    artifact.cost = 0;
    artifact.created = 1;
    artifact.saved_byte = 1;
    copy_kind_to_artifact(kind, artifact);
    give_random_artifact_name(artifact);
}

bool apply_quest_artifact(object_instance *object)
{
    if (!artifact_info || !game_limits) return false;
    const int slot = game_limits->quest_artifact_index;
    // name1 is a byte: a quest slot beyond it could never be named by an object.
    if (slot <= 0 || slot >= game_limits->artifact_count || slot > 255) return false;
    artifact_entry &artifact = artifact_info[slot];
    if (is_empty_slot(artifact)) return false;
    const int kind = find_kind_by_tval_sval(artifact.tval, artifact.sval);
    if (kind == 0) return false;
    init_object_from_kind(object, kind);
    artifact.created = 1;
    object->name1 = static_cast<byte>(slot);
    init_object_from_artifact(object, slot);
    mark_kind_aware(object);
    mark_object_known(object);
    object->ident |= IDENT_FULLY_KNOWN | IDENT_QUEST_ITEM;
    level_is_special = true;
    return true;
}

void wipe_artifact_slot(int artifact, bool include_quest_slot)
{
    if (!artifact_info || !game_limits || artifact <= 0 || artifact >= game_limits->artifact_count) return;
    const int quest_slot = game_limits->quest_artifact_index;
    if (artifact > quest_slot || (artifact == quest_slot && include_quest_slot)) {
        artifact_info[artifact] = artifact_entry{};
    }
}

bool test_artifact_base_tval(const object_instance *object) { return is_artifact_tval(object->tval); }

void set_artifact_names(artifact_entry &artifact, const char *english)
{
    copy_name_field(artifact.name, english);
    copy_name_field(artifact.japanese_name, translate_random_artifact_name(artifact.name));
}
