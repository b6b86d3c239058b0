// Haggling with a store's owner: the offers the player types and how they are read,
// the owner's counter-offers, bargains that end haggling for good, insults that close
// the store, and the owner's remarks. Owns offer_increment_allowed and
// last_offer_increment (objects_state.h).
#pragma once

#include <cstdint>

#include "objects/object_record.h"

// Longest reply to an offer prompt.
constexpr int OFFER_TEXT_SIZE = 80;

// The haggle over buying the object (its count) from the current store: *price is what
// was agreed. true when the haggle was cancelled (ESC, or the owner lost patience).
bool haggle_purchase(object_instance *object, std::int32_t *price);
// The same over selling it to the store.
bool haggle_sale(object_instance *object, std::int32_t *price);

// Reads offers until one does not go back on last (sign +1: not lower, -1: not higher);
// each that does is an insult. true when the haggle ends (ESC, or the store closed).
bool read_acceptable_offer(const char *prompt, std::int64_t *offer, std::int64_t last, int sign,
                           std::int64_t final_amount, bool is_final);
// Reads one offer: a sum, "+n" or "-n" to change the last offer once the owner has made
// a counter-offer, or nothing to accept a final price or repeat the last change.
// Anything else is refused with "値がおかしいです。" and asked again. false on ESC.
bool read_offer(const char *prompt, std::int64_t *offer, std::int64_t final_amount, bool is_final);
// Reads an offer from a typed reply: true with *offer set, false for a reply that is no
// offer (the prompt then asks again). The parse read_offer uses.
bool parse_offer_reply(const char *reply, std::int64_t *offer, std::int64_t final_amount, bool is_final);

// Whether the current owner no longer haggles over a final price of final.
bool test_haggling_skipped(std::int32_t final_price);
// Counts a completed haggle as a good bargain (it ended at the final price) or a bad one.
void record_bargain(std::int32_t price, std::int32_t final_price);

// One more insult: true when the owner lost patience and closed the store.
bool add_store_insult();
// An insult with its warning while the store stays open; true when it closed.
bool handle_store_insult();
// A completed trade forgives one insult.
void forgive_store_insult();

// The owner's remarks (the black market has its own).
void say_accept_comment();
void say_purchase_counter_comment(std::int64_t amount, int final_offers);
void say_sale_counter_comment(std::int64_t amount, int final_offers);
void say_angry_comment();
void say_insult_warning();
void say_what_comment();
void say_sale_result_comment(std::int64_t price, std::int64_t value_after, std::int64_t value_before);

// --- tables (objects/store_remark_tables.cpp) ---
// Each remark is its own text; "$%s" in a counter-offer takes the amount.
struct remark_table {
    const char *const *texts;
    int count;
};
// Index 0 the shops (and the home), 1 the black market.
extern const remark_table accept_remarks[2];
extern const remark_table purchase_final_remarks;
extern const remark_table purchase_counter_remarks[2];
extern const remark_table sale_final_remarks;
extern const remark_table sale_counter_remarks[2];
extern const remark_table angry_first_remarks[2];
extern const remark_table angry_second_remarks[2];
extern const remark_table insult_warning_remarks[2];
extern const remark_table what_remarks;
// The sale results by message type 17..20 (the type is the sound too).
constexpr int SALE_RESULT_FIRST_TYPE = 17;
constexpr int SALE_RESULT_TYPES = 4;
extern const remark_table sale_result_remarks[SALE_RESULT_TYPES];
