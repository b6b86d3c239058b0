// The services stores sell besides their stock: enchanting, branding, recharging,
// identifying, healing, restoring and raising statistics, books and potions that are
// not in stock, fireproofing books, making an artifact, and the guild's quest
// services; their list, prices and the service itself.
#pragma once

#include <cstdint>

#include "objects/object_record.h"

constexpr int STORE_SERVICE_COUNT = 23;

// The services by row of store_service_table.
enum store_service_number {
    SERVICE_ENCHANT_ARMOUR, SERVICE_ENCHANT_TO_HIT, SERVICE_ENCHANT_TO_DAM, SERVICE_BRAND_WEAPON,
    SERVICE_BRAND_AMMO, SERVICE_RECHARGE, SERVICE_IDENTIFY, SERVICE_FULLY_IDENTIFY, SERVICE_CURE,
    SERVICE_RESTORE_LIFE, SERVICE_UNCURSE, SERVICE_HEAVY_UNCURSE, SERVICE_RESTORE_STAT, SERVICE_RAISE_STAT,
    SERVICE_MAKE_ARTIFACT, SERVICE_PRAYER_BOOK, SERVICE_MAGIC_BOOK, SERVICE_PROBE_QUEST_MONSTER,
    SERVICE_HEALING_POTION, SERVICE_LIFE_POTION, SERVICE_ABANDON_QUEST, SERVICE_FIREPROOF_PRAYER_BOOK,
    SERVICE_FIREPROOF_MAGIC_BOOK,
};

// One row: the store that offers it, its base price and its name (a name ending in
// " [v]" costs by the object chosen).
struct store_service_entry {
    int store;
    std::int32_t base_price;
    const char *name;
};
// --- table (objects/store_service_tables.cpp) ---
extern const store_service_entry store_service_table[STORE_SERVICE_COUNT];

// Whether any service belongs to the store.
bool store_offers_services(int store);

// The current store's service list.
void draw_service_list();
// Asks for one of the current store's services and performs it.
void choose_store_service();
// Performs service n of the table at the current store.
void perform_store_service(int n);
// The price of service n at the current store (before what the object chosen adds).
std::int32_t compute_service_price(int n);
// true, with "$%d 必要です。所持金が足りません。", when the player cannot pay price.
bool check_service_gold(std::int64_t price);

// Item testers: a plain known weapon or armour piece that may become an artifact; a
// book that fire can still burn.
bool can_become_artifact(const object_instance *object);
bool can_be_fireproofed(const object_instance *object);
