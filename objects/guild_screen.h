// The Adventurer's Guild's screen: handing in a finished quest for fame and its
// reward (gold, an object chosen against what the character owns, or an artifact made
// for the character), the welcome, the fame word and the offers or the quest in hand.
#pragma once

#include "objects/object_record.h"

// Reward slot classes of get_reward_slot_class: 0 melee weapons .. 10 boots; 12 none.
constexpr int REWARD_SLOT_CLASS_COUNT = 11;
constexpr int REWARD_SLOT_NONE = 12;

// Hands in a finished quest, then draws the guild screen.
void show_guild_screen();

// The gold reward: four handfuls of gold, or a quarter of the fame's worth.
void give_gold_reward();
// An object reward of reward level 2..5 (5: an artifact made for the character).
void give_item_reward(int reward_level);
// One of the drop types of the guild's object rewards.
int pick_reward_drop_type();
// The class of equipment slot the object would fill, REWARD_SLOT_NONE for none.
int get_reward_slot_class(const object_instance *object);
