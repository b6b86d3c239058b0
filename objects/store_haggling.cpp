// Haggling: offers and counter-offers, the reading of typed offers, bargains,
// insults and the owner's remarks.
#include "objects/store_haggling.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "core/format.h"
#include "core/message_line.h"
#include "core/prompts.h"
#include "core/random.h"
#include "core/screen_text.h"
#include "data/data_records.h"
#include "objects/object_values.h"
#include "objects/objects_state.h"
#include "objects/stores.h"
#include "records/option_table.h"
#include "world/world_state.h"

// Settles the price of a purchase or a sale by offers and counter-offers. haggle_purchase and
// haggle_sale work out the opening price, the final price and the player's starting point, and
// bargain_over then reads offers and moves the asking price until the two sides meet or the haggle
// ends. A true result from these three means no deal, and the price is then left unwritten. Typed
// replies pass through read_acceptable_offer, read_offer and parse_offer_reply, which share the
// two variables here to repeat a signed step. Insults and bargain counts are kept in the current
// store's record and outlast a single haggle.
bool offer_increment_allowed = false;
// The signed step typed last, which an empty reply repeats; 0 means there is none to repeat.
std::int32_t last_offer_increment = 0;

namespace {

constexpr int FINAL_OFFERS_BEFORE_INSULT = 3;
constexpr int CLOSED_BASE = 25001;
constexpr int CLOSED_RANGE = 25000;
// The largest sum an offer may name: prices are signed 32-bit.
constexpr std::int64_t LARGEST_OFFER = INT32_MAX;
// INT32_MAX, 2147483647, has ten digits, so a longer number can be refused before its value is
// known.
constexpr int LARGEST_OFFER_DIGITS = 10;
constexpr int REMARK_SIZE = 256;

store_record &store() { return *get_store(current_store); }

// Picks the second set of remarks for the black market and the first for the other stores.
int market_column() { return current_store == BLACK_MARKET ? 1 : 0; }

const char *pick_remark(const remark_table &table) { return table.texts[roll_below(table.count)]; }

void say(const remark_table &table) { show_message(pick_remark(table)); }

// A remark with "$%s" taking the amount.
void say_with_amount(const remark_table &table, std::int64_t amount)
{
    char number[32];
    format_bounded(number, sizeof number, "%ld", static_cast<long>(amount));
    char text[REMARK_SIZE];
    // The remark itself is the format string, so each text in a table passed here must take
    // exactly one %s, and a literal percent sign must be doubled.
    format_bounded(text, sizeof text, pick_remark(table), number);
    show_message(text);
}

std::int32_t clamp_price(std::int64_t amount) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(amount, 0, LARGEST_OFFER)); }

// A decimal number of at most ten digits within the price range; false for anything
// else (other characters, more digits, a sum past the range).
bool parse_amount(const char *text, std::int64_t *amount)
{
    // Counting digits keeps the sum far below the 64-bit limit. Leading zeros count too, so eleven
    // digits are refused even when the value is small.
    int digits = 0;
    std::int64_t value = 0;
    const char *p = text;
    for (; std::isdigit(static_cast<unsigned char>(*p)); p++) {
        if (++digits > LARGEST_OFFER_DIGITS) return false;
        value = value * 10 + (*p - '0');
    }
    while (*p == ' ') p++;
    // Trailing spaces are allowed but nothing may follow them: "12 " is read as 12, while "12 3"
    // and an empty text are refused.
    if (digits == 0 || *p != '\0' || value > LARGEST_OFFER) return false;
    *amount = value;
    return true;
}

const char *haggle_caption(bool buying, bool is_final)
{
    if (buying) return is_final ? "最終提示価格" : "提示価格";
    return is_final ? "最終提示金額" : "提示金額";
}

void show_asking(const char *caption, std::int64_t asking)
{
    char line[160];
    format_bounded(line, sizeof line, "%s :  %ld", caption, static_cast<long>(asking));
    draw_text(line, 1, 0);
}

void show_last_offer(const char *label, std::int64_t last)
{
    // show_asking writes at the start of this same row, so the asking price has to be drawn again
    // after this; bargain_over does so at the top of its next round.
    draw_text_clear_rest("", 1, 0);
    char line[80];
    format_bounded(line, sizeof line, label, static_cast<long>(last));
    draw_text(line, 1, 39);
}

// The step of the owner's counter-offer, or -1 when an insult closed the store: p is
// how far the player moved towards the owner's price, in percent.
int weigh_offer_step(std::int64_t moved, std::int64_t room)
{
    const shop_own_entry *owner = current_owner;
    const int step_min = owner ? owner->haggle_percent : 0;
    const int step_max = 3 * step_min;
    // With a last offer of 80, an asking price of 120 and a new offer of 90, the player moved 10
    // of 40, so p is 25.
    std::int64_t p = room != 0 ? moved * 100 / room : 100;
    // A move below the owner's haggle_percent counts as an insult. If the store stays open, the
    // small p is still used and earns a small concession.
    if (p < step_min && handle_store_insult()) return -1;
    // A generous move is not matched in full. With haggle_percent 10 the threshold is 30: a p of
    // 80 becomes 60, and a p of 36 would become 27 but is held at 30.
    if (p > step_max) p = std::max<std::int64_t>(p * 3 / 4, step_max);
    return static_cast<int>(std::clamp<std::int64_t>(p, -1000, 1000));
}

// One haggle from both sides: sign is +1 when the player buys (offers rise towards the
// owner's price), -1 when the player sells (offers fall towards it).
struct haggle_terms {
    // Multiplying a difference by sign lets one test serve both sides, positive meaning further
    // towards the owner's price. For a sale, going from 80 to 75 gives -1 * (75 - 80) = 5.
    int sign;
    std::int64_t asking, final, last;
    bool is_final;
};

// The offers and counter-offers over count items until a price is agreed (*agreed) or
// the haggle is cancelled (true); the terms' prices are for one item, last for all.
bool bargain_over(haggle_terms &t, int count, std::int64_t *agreed)
{
    const bool buying = t.sign > 0;
    // Both prices become totals here, and since the terms are passed by reference the caller sees
    // the totals afterwards. The caller must have multiplied last by the count already.
    t.asking *= count;
    t.final *= count;
    offer_increment_allowed = false;
    int final_offers = 0;
    std::int64_t offer = 0;
    for (;;) {
        show_asking(haggle_caption(buying, t.is_final), t.asking);
        if (read_acceptable_offer(buying ? "提示する金額? " : "提示する価格? ", &offer, t.last, t.sign, t.asking,
                                  t.is_final))
            return true;
        // An offer beyond the asking price is taken as a slip, not a deal. Going back to the last
        // offer keeps a later "+" or "-" step counting from the right sum.
        if (t.sign * (offer - t.asking) > 0) {
            say_what_comment();
            offer = t.last;
            continue;
        }
        if (offer == t.asking) break;
        const int p = weigh_offer_step(t.sign * (offer - t.last), t.sign * (t.asking - t.last));
        if (p < 0) return true;
        // The owner gives way by p percent of the remaining gap, varied by up to 2 either way,
        // plus 1. With an asking price of 120, an offer of 90, p 25 and a roll of 2, the step is
        // 30 * 25 / 100 + 1 = 8, so 112 is asked next. The lower bound of 0 stops a negative
        // percentage from moving the asking price away from the player.
        const std::int64_t step = std::max<std::int64_t>(t.sign * (t.asking - offer) * (p - 2 + roll_below(5)) / 100 + 1, 0);
        t.asking -= t.sign * step;
        // The asking price never passes the final one, so a purchase is not agreed below it nor a
        // sale above it.
        if (t.sign * (t.asking - t.final) < 0) {
            t.asking = t.final;
            t.is_final = true;
            // Three rounds may end at the final price; the fourth adds an insult and ends the
            // haggle, whether or not that insult closes the store.
            if (++final_offers > FINAL_OFFERS_BEFORE_INSULT) {
                add_store_insult();
                return true;
            }
        } else if (t.sign * (offer - t.asking) >= 0) {
            break;
        }
        t.last = offer;
        offer_increment_allowed = true;
        show_last_offer(buying ? "前回の提示金額: $%ld" : "前回の提示価格 $%ld", t.last);
        if (buying) say_purchase_counter_comment(t.asking, final_offers);
        else say_sale_counter_comment(t.asking, final_offers);
    }
    *agreed = offer;
    return false;
}

}  // namespace

// --- the haggles ---

bool haggle_purchase(object_instance *object, std::int32_t *price)
{
    const shop_own_entry *owner = current_owner;
    if (!owner) return true;
    haggle_terms t{1, compute_store_price(object, owner->max_inflation, false),
                   compute_store_price(object, owner->min_inflation, false), 0, false};
    bool auto_settled = false;

    // The flag is set further down, when a haggle over this object was agreed at the full final
    // price.
    const bool fixed = object->ident & IDENT_FIXED_PRICE;
    const bool skipped = test_haggling_skipped(static_cast<std::int32_t>(t.final));
    if (option_is_on(OPT_auto_haggle) || skipped || fixed) {
        if (fixed) {
            show_message("即座にこの金額にまとまった。");
        } else if (skipped) {
            show_message("結局この金額にまとまった。");
        } else {
            show_message("すんなりとこの金額にまとまった。");
            // Automatic haggling costs the buyer a tenth: a final price of 200 becomes 220. Fixed
            // and skipped prices carry no such charge.
            t.final += t.final / 10;
            auto_settled = true;
        }
        settle_message_line();
        // The player is still asked, but the first asking price is now the final one and an empty
        // reply accepts it.
        t.asking = t.final;
        t.is_final = true;
    }

    const int count = object->number;
    // The lowest first offer that is no insult. For two items worth 100 each and max_inflation
    // 150, it is 200 * 50 / 100 = 100; the minimum of 1 covers worthless items.
    t.last = std::max<std::int64_t>(std::int64_t(compute_object_value(object)) * count * (200 - owner->max_inflation) / 100, 1);
    std::int64_t agreed = 0;
    if (bargain_over(t, count, &agreed)) return true;

    *price = clamp_price(agreed);
    // t.final is the total for the pile by now, so it compares directly with the agreed sum.
    if (!auto_settled && agreed == t.final) object->ident |= IDENT_FIXED_PRICE;
    if (!auto_settled) record_bargain(*price, clamp_price(t.final));
    return false;
}

bool haggle_sale(object_instance *object, std::int32_t *price)
{
    const shop_own_entry *owner = current_owner;
    if (!owner) return true;
    haggle_terms t{-1, compute_store_price(object, owner->max_inflation, true),
                   compute_store_price(object, owner->min_inflation, true), 0, false};
    bool auto_settled = false;

    const bool skipped = test_haggling_skipped(static_cast<std::int32_t>(t.final));
    const bool automatic = option_is_on(OPT_auto_haggle);
    if (skipped || automatic || t.final >= owner->max_cost) {
        // The tenth comes off before the test against max_cost, so with a limit of 1000 an
        // automatic sale at 1050 settles at 945, not at the limit.
        if (automatic && !skipped) t.final -= t.final / 10;
        if (t.final >= owner->max_cost) {
            show_message("即座にこの金額にまとまった。");
            t.final = owner->max_cost;
            auto_settled = true;
        } else if (skipped) {
            show_message("結局この金額にまとまった。");
        } else {
            show_message("すんなりとこの金額にまとまった。");
            auto_settled = true;
        }
        settle_message_line();
        t.asking = t.final;
        t.is_final = true;
    }

    // The starting point is a ceiling here, since a seller's offers have to fall: an item worth
    // 100 at max_inflation 150 starts from 150.
    t.last = std::int64_t(compute_object_value(object)) * object->number * owner->max_inflation / 100;
    std::int64_t agreed = 0;
    if (bargain_over(t, object->number, &agreed)) return true;

    *price = clamp_price(agreed);
    if (!auto_settled) record_bargain(*price, clamp_price(t.final));
    return false;
}

// --- reading offers ---

bool read_acceptable_offer(const char *prompt, std::int64_t *offer, std::int64_t last, int sign,
                           std::int64_t final_amount, bool is_final)
{
    for (;;) {
        // The result is turned round: read_offer gives false when the prompt is left, while this
        // method gives true for that and for a store closed by an insult.
        if (!read_offer(prompt, offer, final_amount, is_final)) return true;
        if (sign * *offer >= sign * last) return false;
        // Going back on an earlier offer is an insult.
        if (handle_store_insult()) return true;
        *offer = last;
    }
}

bool parse_offer_reply(const char *reply, std::int64_t *offer, std::int64_t final_amount, bool is_final)
{
    const char *p = reply;
    while (*p == ' ') p++;
    if (*p == '+' || *p == '-') {
        // Steps are refused until a first counter-offer has been made, because before that there
        // is no earlier offer to count from.
        if (!offer_increment_allowed) return false;
        std::int64_t n;
        if (!parse_amount(p + 1, &n)) return false;
        if (*p == '-') n = -n;
        const std::int64_t result = *offer + n;
        if (result < 0 || result > LARGEST_OFFER) return false;
        *offer = result;
        last_offer_increment = static_cast<std::int32_t>(n);
        return true;
    }
    if (*p == '\0') {
        // This comes before the repeated step, so on a final price an empty reply accepts even
        // when a step is remembered.
        if (is_final) {
            *offer = final_amount;
            return true;
        }
        if (offer_increment_allowed && last_offer_increment != 0) {
            const std::int64_t result = *offer + last_offer_increment;
            if (result < 0 || result > LARGEST_OFFER) return false;
            *offer = result;
            return true;
        }
        return false;
    }
    std::int64_t n;
    if (!parse_amount(p, &n)) return false;
    *offer = n;
    // A plain sum forgets the step, so an empty reply after it is refused unless the price is
    // final.
    last_offer_increment = 0;
    return true;
}

bool read_offer(const char *prompt, std::int64_t *offer, std::int64_t final_amount, bool is_final)
{
    // bargain_over clears the permission at its start, so a step left from an earlier haggle is
    // dropped here.
    if (!offer_increment_allowed) last_offer_increment = 0;
    char shown[160];
    // The brackets show what an empty reply will do, so these cases must keep the order used in
    // parse_offer_reply.
    if (is_final) format_bounded(shown, sizeof shown, "%s [承諾] ", prompt);
    else if (last_offer_increment < 0) format_bounded(shown, sizeof shown, "%s [-$%ld] ", prompt, -long(last_offer_increment));
    else if (last_offer_increment > 0) format_bounded(shown, sizeof shown, "%s [+$%ld] ", prompt, long(last_offer_increment));
    else format_bounded(shown, sizeof shown, "%s ", prompt);
    for (;;) {
        settle_message_line();
        char reply[OFFER_TEXT_SIZE + 1] = "";
        if (!prompt_for_text(shown, reply, sizeof reply)) return false;
        if (parse_offer_reply(reply, offer, final_amount, is_final)) return true;
        show_message("値がおかしいです。");
        settle_message_line();
    }
}

// --- bargains and insults ---

bool test_haggling_skipped(std::int32_t final_price)
{
    const store_record &s = store();
    if (final_price < 10) return true;
    if (s.good_bargains == BARGAIN_COUNT_LIMIT) return true;
    // For a price of 200 and one bad bargain the bound is 4 + 3 + 5 = 12, so 13 good bargains are
    // needed. A good count at its limit skips haggling whatever the bad count is.
    return s.good_bargains > final_price / 50 + 3 * s.bad_bargains + 5;
}

void record_bargain(std::int32_t price, std::int32_t final_price)
{
    // Prices below 10 are settled without haggling anyway, so they earn no credit towards skipping
    // dearer ones.
    if (option_is_on(OPT_auto_haggle) || final_price < 10) return;
    store_record &s = store();
    std::int16_t &count = price == final_price ? s.good_bargains : s.bad_bargains;
    if (count < BARGAIN_COUNT_LIMIT) count++;
}

bool add_store_insult()
{
    store_record &s = store();
    const int limit = current_owner ? current_owner->insult_max : 0;
    if (s.insult_count < BARGAIN_COUNT_LIMIT) s.insult_count++;
    // The owner bears insult_max insults and closes at the next one; with no owner the first is
    // enough.
    if (s.insult_count <= limit) return false;
    say_angry_comment();
    // The counts are cleared so that the store starts afresh when it reopens, 25001 to 50000 turns
    // from now.
    s.insult_count = 0;
    s.good_bargains = 0;
    s.bad_bargains = 0;
    s.closed_until = game_turn + CLOSED_BASE + roll_below(CLOSED_RANGE);
    return true;
}

bool handle_store_insult()
{
    if (add_store_insult()) return true;
    say_insult_warning();
    return false;
}

void forgive_store_insult()
{
    store_record &s = store();
    if (s.insult_count > 0) s.insult_count--;
}

// --- remarks ---

void say_accept_comment() { say(accept_remarks[market_column()]); }

void say_purchase_counter_comment(std::int64_t amount, int final_offers)
{
    say_with_amount(final_offers > 0 ? purchase_final_remarks : purchase_counter_remarks[market_column()], amount);
}

void say_sale_counter_comment(std::int64_t amount, int final_offers)
{
    say_with_amount(final_offers > 0 ? sale_final_remarks : sale_counter_remarks[market_column()], amount);
}

void say_angry_comment()
{
    say(angry_first_remarks[market_column()]);
    say(angry_second_remarks[market_column()]);
}

void say_insult_warning() { say(insult_warning_remarks[market_column()]); }

void say_what_comment() { say(what_remarks); }

void say_sale_result_comment(std::int64_t price, std::int64_t value_after, std::int64_t value_before)
{
    // The order of the tests matters, as the last case relies on the third having failed. With a
    // price of 100 and a value of 50 before, 150 after gives kind 2, but 250, being at least four
    // times 50, gives kind 3. If no case fits, nothing is said.
    int kind = -1;
    if (value_after <= 0 && value_after < price) kind = 0;
    else if (value_before > value_after && value_after < price) kind = 1;
    else if (value_before < value_after && value_after < 4 * value_before && value_after > price) kind = 2;
    else if (value_before < value_after && value_after > price) kind = 3;
    if (kind < 0) return;
    // The four message types must follow one another in the same order as the rows of
    // sale_result_remarks.
    show_message_of_type(SALE_RESULT_FIRST_TYPE + kind, 0, pick_remark(sale_result_remarks[kind]));
}
