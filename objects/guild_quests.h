// The Adventurer's Guild's quests: the quest record in slot 0 of the quest table, the
// offers and the making of each kind of quest, its text and the form of address the
// guild uses, failure, and the lookups by depth that level generation, the level loop
// and monster deaths read. The guild screen with its hand-in and rewards is
// objects/guild_screen.h.
#pragma once

#include <cstddef>

// Kinds of quest_entry::quest_kind (1 and 2 are the fixed quests of the data file).
constexpr int QUEST_KIND_KILL_RACE = 3;
constexpr int QUEST_KIND_KILL_UNIQUE = 4;
constexpr int QUEST_KIND_VAULT = 5;
constexpr int QUEST_KIND_NEST = 6;
constexpr int QUEST_KIND_PIT = 7;
constexpr int QUEST_KIND_FORTRESS = 8;

// Rewards of quest_entry::reward_level.
constexpr int REWARD_GOLD = 1;
constexpr int REWARD_OBJECT = 2;
constexpr int REWARD_BETTER_OBJECT = 3;
constexpr int REWARD_BEST_OBJECT = 4;
constexpr int REWARD_ARTIFACT = 5;

// The offers of the guild: a monster, a nest or pit, a fortress level, a vault.
constexpr int QUEST_OFFER_COUNT = 4;
constexpr int OFFER_MONSTER = 0;
constexpr int OFFER_NEST = 1;
constexpr int OFFER_LEVEL = 2;
constexpr int OFFER_VAULT = 3;

// The theme the guild never sets a quest in.
constexpr int QUEST_SKIPPED_THEME = 16;
// Levels that quest races and themes are measured against stop here.
constexpr int QUEST_HIGHEST_LEVEL = 113;
constexpr int QUEST_DEEPEST_LEVEL = 128;

// The "g" command of the guild's quest view: the player picks an offer and the guild
// makes the quest.
void take_guild_quest();
// Whether the guild offers this kind of quest to the character now.
bool is_quest_kind_available(int offer);

// Each fills the guild's record for a quest at level and says whether one was made.
bool make_kill_quest(int level);
bool make_nest_quest(int level);
bool make_level_quest(int level);
bool make_vault_quest(int level);
// Whether the theme can fill a nest or pit quest, or a fortress, at level.
bool check_nest_theme(int level, int theme);
bool check_level_theme(int level, int theme);

// The text of the quest at level in form 1 (the task), 2 (where), 3 (the task as a
// sentence) or 4 (where and the task as a sentence); "なし" without a quest.
void compose_quest_text(char *buffer, std::size_t size, int level, int form);

// How the guild addresses the character, by fame.
void make_patron_address(char *buffer, std::size_t size);

// The guild quest in progress fails: the character's fame falls, the journal says so
// and the record is cleared.
void fail_guild_quest();
// No guild quest: the guild's record (slot 0 of the quest table) is zeroed and the
// character has no quest level.
void clear_guild_quest();

// The kind of the first quest (from slot 0) whose active level is this non-zero level, or 0.
int get_quest_type_at_level(int level);
// The index of that quest, or 0 when there is none. Slot 0 is the guild's own quest, so
// a caller tells "none" apart by get_quest_type_at_level being 0.
int find_quest_at_level(int level);
// The first pack slot holding the guild's quest item, or -1.
int find_quest_item_in_pack();

// The race's name as the game shows it (English with "english_others"), "" outside the
// table; the same for a class.
const char *get_player_race_name(int race);
const char *get_player_class_name(int player_class);
