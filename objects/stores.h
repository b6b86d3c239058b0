// The town's nine stores: their records and stock. Only the storage steps of start-up
// and shut-down are here so far. Not yet: the store record, pricing, stock and turnover.
#pragma once

constexpr int STORE_STOCK_CAPACITY = 24;
constexpr int HOME_STOCK_CAPACITY = 240;
constexpr int HOME_STORE = 7;

// Makes the nine stores with their stock arrays (start-up).
void allocate_stores();

// The store starts afresh: a new owner, nothing owed, no stock. Not yet: there is no
// store record to reset, so nothing changes.
void reset_store(int store);
// The store sells off some stock and buys in new (not the home or the guild). Not yet:
// there is no stock, so nothing changes.
void turn_over_store(int store);

// Frees every store's stock and the stores; nothing when they were never made.
void free_stores();
