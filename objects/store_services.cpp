// Store services: the list, the prices and each service, paid only when it did
// something.
#include "objects/store_services.h"

#include <algorithm>
#include <cstring>

#include "core/format.h"
#include "core/key_reader.h"
#include "core/message_line.h"
#include "core/prompts.h"
#include "core/random.h"
#include "core/screen_text.h"
#include "core/string_routines.h"
#include "core/terminal.h"
#include "data/data_lookups.h"
#include "data/data_state.h"
#include "data/flag_bits.h"
#include "magic/item_spells.h"
#include "magic/player_effects.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_names.h"
#include "monsters/monster_recall.h"
#include "objects/floor_piles.h"
#include "objects/guild_quests.h"
#include "objects/inventory.h"
#include "objects/item_selector.h"
#include "objects/object_flags.h"
#include "objects/object_info.h"
#include "objects/object_kinds.h"
#include "objects/object_list.h"
#include "objects/object_names.h"
#include "objects/objects_state.h"
#include "objects/random_artifacts.h"
#include "objects/store_screens.h"
#include "objects/stores.h"
#include "player/experience.h"
#include "player/pending_work.h"
#include "player/player_state.h"
#include "player/stat_tables.h"
#include "player/timed_effects.h"
#include "records/character_sheet.h"
#include "records/option_table.h"
#include "world/world_state.h"

namespace {

// Lists a store's services, prices them and carries them out. A service is known by its row number
// n in store_service_table: choose_store_service turns a menu letter into n, and
// perform_store_service computes a starting price and hands it to the matching routine. That
// routine usually picks an object, refines the price, checks the gold, asks, acts and pays, and
// leaves early without charge when there is nothing to do. current_store must be set beforehand,
// since the list, the letters and the prices all depend on it. Afterwards choose_store_service
// runs the pending updates and redraws the view.
constexpr int NAME_SIZE = 160;
// A bonus already at this value is refused, so the service can bring a bonus to 15 but not past
// it.
constexpr int ENCHANT_LIMIT = 15;
// Ammunition is priced per piece and then multiplied by the pile, so the per-piece price is cut to
// a twentieth first.
constexpr int AMMO_PRICE_DIVISOR = 20;
// Fame at which the guild stops adding a surcharge; below it, each missing point adds one percent
// of the base price.
constexpr int GUILD_FULL_PRICE_FAME = 100;
constexpr int STAT_MAXIMUM = 118;
// Together with CLOSED_RANGE this gives a closure of 10001 to 20000 game turns.
constexpr int CLOSED_BASE = 10001;
constexpr int CLOSED_RANGE = 10000;
// The book service offers svals 4 to 8, both ends included; the size of its kinds array is derived
// from these two limits.
constexpr int BOOK_FIRST_DUNGEON_SVAL = 4;
constexpr int BOOK_LAST_SVAL = 8;
constexpr int HEALING_POTION_SVAL = 37;
constexpr int LIFE_POTION_SVAL = 39;
// Gold is a 32-bit number and prices are printed with %d, so a price must fit an int even though
// the arithmetic runs in 64 bits.
constexpr std::int64_t LARGEST_PRICE = INT32_MAX;
// Indexed by stat number, so the order must agree with stat_maximum, stat_current and the letters
// drawn by stat_service.
const char *const stat_names[STAT_COUNT] = {"腕力", "知能", "賢さ", "器用", "耐久", "魅力"};

// Applied after each multiplying step, so the next product starts from at most INT32_MAX and stays
// well inside 64 bits. A negative result becomes 0.
std::int64_t clamp_price(std::int64_t price) { return std::clamp<std::int64_t>(price, 0, LARGEST_PRICE); }

// Asks for an object through the selector with the tester; null when none was chosen.
object_instance *choose_object(bool (*test)(const object_instance *), int tval, const char *prompt,
                               const char *failure, int mode)
{
    // The tester is a shared global, so it is reset whole before the two fields are set; otherwise
    // a filter left by an earlier selection could still apply. Services that filter by the test
    // function alone pass a tval of 0.
    item_tester = item_tester_record{};
    item_tester.test = test;
    item_tester.tval = static_cast<byte>(tval);
    int slot = 0;
    if (!select_item(&slot, prompt, failure, mode)) return nullptr;
    return get_selected_object(slot);
}

void name_of(char *buffer, const object_instance *object) { format_object_name(buffer, NAME_SIZE, object, false, 0); }

// Asks before paying; the price and, where given, the object's name fill the question.
bool confirm_price(const char *question, std::int64_t price, const char *name = nullptr)
{
    char text[NAME_SIZE * 2];
    // The question must hold %d first and, when a name is passed, %s second. The cast to int
    // relies on the caller having clamped the price.
    if (name) format_bounded(text, sizeof text, question, static_cast<int>(price), name);
    else format_bounded(text, sizeof text, question, static_cast<int>(price));
    return ask_yes_no(text);
}

// Takes the price and shows the new purse at once. Callers run check_service_gold on the same
// price first, so the floor at 0 is a second guard against negative gold.
void pay(std::int64_t price)
{
    player->gold = static_cast<std::int32_t>(std::max<std::int64_t>(player->gold - price, 0));
    player->pending_redraw |= REDRAW_GOLD;
    draw_store_purse();
}

const object_entry *kind_of(const object_instance *object) { return lookup_object_kind(object->kind); }

// The character's spell books, or 0.
int realm_book_tval()
{
    // The class tables are loaded data, so a missing table or a class index out of range yields 0,
    // which matches neither book tval and makes the book services refuse.
    if (!p_class_info || !game_limits || player->class_index >= game_limits->p_class_count) return 0;
    return p_class_info[player->class_index].spell_book;
}

// An object made of the kind goes into the pack, or beside the player when it is full.
void hand_over(object_instance *object, const char *taken_format, const char *waiting)
{
    // Callers have already taken the payment, so both paths must end with the item delivered. This
    // first name serves the messages for a full pack; the pack path formats its own.
    char name[NAME_SIZE];
    format_object_name(name, sizeof name, object, true, 3);
    if (test_pack_has_room(object)) {
        const int slot = add_object_to_pack(object);
        // A negative slot means the pack did not take the object after all, and control falls
        // through to the floor path.
        if (slot >= 0) {
            // The name is taken from the pack entry itself, so the message describes what now lies
            // in that slot. taken_format receives the name and then the slot's letter.
            format_object_name(name, sizeof name, &inventory[slot], true, 3);
            show_message_format(taken_format, name, get_slot_label(slot));
            return;
        }
    }
    show_message_format("ザックには%sを入れる隙間がない。", name);
    scatter_object_near(object, 0, player->grid_y, player->grid_x);
    show_message_format(waiting, name);
}

// --- the services ---

void enchant_service(int n, std::int64_t price)
{
    object_instance *object = choose_object(n == SERVICE_ENCHANT_ARMOUR ? is_known_armour : is_known_weapon_or_ammo, 0,
                                            "どのアイテムを強化しますか? ", "強化できるアイテムがない。",
                                            SELECT_EQUIPMENT | SELECT_PACK);
    if (!object) return;
    // One pointer to the chosen bonus lets the limit, the price and the increase share the same
    // code for armour, to-hit and damage.
    std::int16_t *bonus = n == SERVICE_ENCHANT_ARMOUR ? &object->to_a
                          : n == SERVICE_ENCHANT_TO_HIT ? &object->to_h : &object->to_d;
    char name[NAME_SIZE];
    name_of(name, object);
    // Refusing here also bounds the price loop below to 14 rounds.
    if (*bonus >= ENCHANT_LIMIT) {
        show_message_format("%sはこれ以上強化できません。", name);
        return;
    }
    if (is_ammunition_tval(object->tval)) price /= AMMO_PRICE_DIVISOR;
    // Each point already present raises the price by 80 percent, rounded down. From 100, a +2 item
    // costs 100, 180, then 324. For ammunition the division comes first: 100 becomes 5, then 9,
    // then 16, and 40 pieces cost 640. A zero or negative bonus skips the loop and pays the
    // starting price.
    for (int k = 1; k <= *bonus; k++) price = clamp_price(price + price * 8 / 10);
    price = clamp_price(price * object->number);
    if (object->name1) price = clamp_price(price * 2);
    if (check_service_gold(price)) return;
    if (!confirm_price("$%d を支払って%sを強化しますか? ", price, name)) return;
    pay(price);
    show_message_format("%sが明るく輝いた！", name);
    // The bonus before the increase decides whether the curse may break, so raising -1 to 0 gives
    // no chance but raising 0 to 1 does.
    const int old_bonus = *bonus;
    (*bonus)++;
    const object_entry *kind = kind_of(object);
    // A kind flagged TR3_PERMA_CURSE keeps its curse, as does an object whose kind lookup gives
    // null. The roll comes last, so it is made only when the curse could be lifted.
    if ((object->ident & IDENT_CURSED) && kind && !(kind->flags[2] & TR3_PERMA_CURSE) && old_bonus >= 0 && roll_below(100) < 25) {
        show_message("かけられていた呪いが打ち破られた！");
        lift_object_curse(object);
    }
}

void brand_service(int n, std::int64_t price)
{
    const bool weapon = n == SERVICE_BRAND_WEAPON;
    object_instance *object = choose_object(weapon ? is_known_melee_weapon : is_known_ammo, 0,
                                            "どのアイテムに属性を付与しますか? ", "属性を付与できるアイテムがない。",
                                            SELECT_EQUIPMENT | SELECT_PACK);
    if (!object) return;
    char name[NAME_SIZE];
    name_of(name, object);
    // Objects with name1 or name2 set are turned away before any price is worked out.
    if (object->name1 || object->name2) {
        show_message_format("%^sには属性を付与できない！", name);
        return;
    }
    if (!weapon) price /= AMMO_PRICE_DIVISOR;
    // The whole pile is branded and paid for. With a starting price of 3500, ammunition costs 175
    // a piece, so 40 pieces cost 7000.
    price = clamp_price(price * object->number);
    if (check_service_gold(price)) return;
    if (!confirm_price("$%d を支払って%sに属性を付与しますか? ", price, name)) return;
    // Brands: 2 fire and 3 cold for weapons; 99 fire, 97 poison and 100 cold for ammunition.
    int brand;
    if (weapon) brand = roll_below(2) == 0 ? 3 : 2;
    else brand = roll_below(3) == 0 ? 99 : (roll_below(2) == 0 ? 97 : 100);
    // The gold is taken only if set_object_brand reports success, so a failed attempt is free.
    if (set_object_brand(object, brand, false)) pay(price);
}

void recharge_service(std::int64_t price)
{
    object_instance *object = choose_object(is_rechargeable, 0, "どのアイテムに魔力を充填しますか? ",
                                            "魔力を充填すべきアイテムがない。", SELECT_EQUIPMENT | SELECT_PACK);
    if (!object) return;
    const object_entry *kind = kind_of(object);
    const int level = kind ? kind->level : 0;
    // Halving is in whole numbers, so levels 0 and 1 add nothing. At level 20 a price of 10
    // becomes 10 + 10 * 10 = 110.
    price = clamp_price(price + price * (level / 2));
    char name[NAME_SIZE];
    name_of(name, object);
    if (object->tval == TVAL_ROD) {
        // A rod is recharged by clearing its timeout, so one at 0 has nothing to gain and is
        // refused before the price is asked.
        if (object->timeout == 0) {
            show_message_format("%sには魔力の充填は必要ありません！", name);
            return;
        }
        // Every 20 points of timeout add the price once more: 110 with a timeout of 50 becomes 110
        // + 275 = 385. The number of rods is not counted.
        price = clamp_price(price + price * object->timeout / 20);
    } else {
        // Other items pay once plus once per point of pval, then for the whole pile: 110 with a
        // pval of 3 becomes 440, and two such items cost 880.
        price = clamp_price(price + price * object->pval);
        price = clamp_price(price * object->number);
    }
    if (check_service_gold(price)) return;
    if (!confirm_price("$%d を支払って%sに魔力を充填しますか? ", price, name)) return;
    if (object->tval == TVAL_ROD) object->timeout = 0;
    else add_charges(object, level, 100);
    pay(price);
}

void cure_service(std::int64_t price)
{
    if (check_service_gold(price)) return;
    if (!confirm_price("$%d を支払って致命傷を治療しますか? ", price)) return;
    bool noticed = restore_player_hp(roll_dice(8, 10));
    // The call stands left of || so that it runs even when something was already noticed; with the
    // operands swapped, the first success would skip the remaining cures. Payment follows if at
    // least one of the six effects was noticed.
    noticed = change_blindness_timer(0) || noticed;
    noticed = change_confusion_timer(0) || noticed;
    noticed = change_poison_timer(0) || noticed;
    noticed = change_stun_level(0) || noticed;
    noticed = change_cut_level(0) || noticed;
    if (noticed) pay(price);
    else show_message("あなたは回復のサービスを必要としていません。");
}

void stat_service(int n, std::int64_t price)
{
    if (check_service_gold(price)) return;
    // The letters share rows with the stat table drawn next, starting at row 10, so the two row
    // numbers must stay equal.
    for (int s = 0; s < STAT_COUNT; s++) {
        char letter[8];
        format_bounded(letter, sizeof letter, "%c) ", 'a' + s);
        draw_colored_text(TEXT_ATTR_WHITE, letter, 10 + s, 30);
    }
    draw_stat_table(10, 33);
    const bool raise = n == SERVICE_RAISE_STAT;
    bool any = false;
    for (int s = 0; s < STAT_COUNT; s++) {
        // Raising needs a maximum below STAT_MAXIMUM; restoring needs a current value below its
        // own maximum. If no stat qualifies, the service ends before asking.
        if (raise ? player->stat_maximum[s] < STAT_MAXIMUM : player->stat_current[s] < player->stat_maximum[s]) any = true;
    }
    if (!any) {
        show_message(raise ? "どのステータスもこれ以上上昇させることはできません。" : "どのステータスも回復の必要はありません。");
        return;
    }
    const int s = choose_menu_letter(STAT_COUNT, raise ? "どのステータスを上昇させますか? (ESCでキャンセル):"
                                                       : "どのステータスを回復させますか? (ESCでキャンセル):");
    if (s < 0 || s >= STAT_COUNT) return;
    // The chosen stat may be one that cannot benefit even though another could, so the call's
    // result decides. There is no separate price question here: picking a letter accepts the
    // price, and ESC cancels.
    if (raise ? !gain_stat_with_message(s) : !restore_stat_with_message(s)) {
        show_message_format(raise ? "%sはこれ以上上昇させることはできません。" : "%sは回復の必要はありません。", stat_names[s]);
        return;
    }
    pay(price);
}

void artifact_service(std::int64_t price)
{
    // Either option turns the service off before an object is picked, at no charge.
    if (option_is_on(OPT_adult_no_artifacts) || option_is_on(OPT_adult_no_xtra_artifacts)) {
        show_message("何も起きなかった。");
        return;
    }
    object_instance *object = choose_object(can_become_artifact, 0, "どのアイテムをアーティファクトにしますか。",
                                            "アーティファクトにできるアイテムがない。", SELECT_EQUIPMENT | SELECT_PACK);
    if (!object) return;
    const object_entry *kind = kind_of(object);
    const std::int64_t kind_cost = kind ? std::max(kind->cost, 0) : 0;
    // Fifty times the kind's cost is added to the service price; a missing kind or a negative cost
    // counts as 0.
    price = clamp_price(price + kind_cost * 50);
    char name[NAME_SIZE];
    name_of(name, object);
    if (check_service_gold(price)) return;
    if (!confirm_price("$%d を支払って%sをアーティファクトにしますか? ", price, name)) return;
    draw_text_clear_rest("", 0, 0);
    const int fame = player->fame;
    // Power takes the larger of the cost and fame shares, then adds half the fame and the object's
    // own bonuses. With cost 10000, fame 40, to_h 5, to_d 6 and to_a 0 it is max(5, 8) + 20 + 11 =
    // 39.
    const int power = static_cast<int>(std::max<std::int64_t>(kind_cost / 2000, fame / 5)) + fame / 2 + object->to_h +
                      object->to_d + object->to_a / 2;
    if (!create_artifact_from_object(object, power, true)) {
        show_message("アーティファクト生成の試みに失敗しました。");
        return;
    }
    pay(price);
    // The object is marked aware, known and fully known before its information screen opens, so
    // the buyer sees what was made.
    mark_kind_aware(object);
    mark_object_known(object);
    object->ident |= IDENT_FULLY_KNOWN;
    show_object_info_screen(object);
}

void book_service(int n, std::int64_t price)
{
    // An early refusal on the service price alone, since the book's own cost is still to be added;
    // the full price is checked again after the choice.
    if (check_service_gold(price)) return;
    const int tval = n == SERVICE_PRAYER_BOOK ? TVAL_PRAYER_BOOK : TVAL_MAGIC_BOOK;
    if (realm_book_tval() != tval) {
        show_message("あなたは魔法書が読めない！");
        return;
    }
    int kinds[BOOK_LAST_SVAL - BOOK_FIRST_DUNGEON_SVAL + 1];
    int count = 0;
    const byte color = tval == TVAL_PRAYER_BOOK ? 13 : 12;
    for (int sval = BOOK_FIRST_DUNGEON_SVAL; sval <= BOOK_LAST_SVAL; sval++) {
        const int kind = find_kind_silently(tval, sval);
        const object_entry *k = lookup_object_kind(kind);
        // Skipped kinds do not advance count, so letters and rows stay without gaps and a letter
        // maps straight to an index in kinds.
        if (!k || (k->flags[2] & TR3_IRONMAN_ONLY)) continue;
        char name[NAME_SIZE], line[NAME_SIZE + 16];
        copy_plain_kind_name(name, sizeof name, kind);
        format_bounded(line, sizeof line, " %c) %s ", 'a' + count, name);
        draw_colored_text(color, line, 7 + count, 20);
        // This shown price and the one charged after the choice use the same formula and must be
        // changed together. With a service price of 5000 and a kind cost of 1000, both give 13000.
        format_bounded(line, sizeof line, "%10d", static_cast<int>(clamp_price(price + std::int64_t(k->cost) * 8)));
        draw_colored_text(color, line, 7 + count, 60);
        kinds[count++] = kind;
    }
    if (count == 0) return;
    const int choice = choose_menu_letter(count, "どの魔法書を購入しますか?");
    if (choice < 0 || choice >= count) return;
    const object_entry &kind = object_info[kinds[choice]];
    price = clamp_price(price + std::int64_t(kind.cost) * 8);
    if (check_service_gold(price)) return;
    char name[NAME_SIZE];
    copy_plain_kind_name(name, sizeof name, kinds[choice]);
    if (!confirm_price("$%d を支払って%sを購入しますか? ", price, name)) return;
    pay(price);
    object_instance book;
    init_object_from_kind(&book, kinds[choice]);
    hand_over(&book, "%s(%c)を購入した。", "魔法書が外で待っています！");
}

void probe_service(std::int64_t price)
{
    // The guild's quest is read from entry 0 of quest_info. A missing table or an empty one leaves
    // quest null, and then race is null too, so the test below stops before it touches quest.
    const quest_entry *quest = (quest_info && game_limits && game_limits->quest_count) ? &quest_info[0] : nullptr;
    const monster_entry *race = quest ? lookup_monster_race(quest->race) : nullptr;
    if (!race || (quest->quest_kind != QUEST_KIND_KILL_RACE && quest->quest_kind != QUEST_KIND_KILL_UNIQUE)) {
        show_message("特定のモンスターを倒すクエストを引き受けていない。");
        return;
    }
    // Each monster level adds 100: at fame 60 the guild price is 210, and a level 30 monster
    // brings it to 3210.
    price = clamp_price(price + std::int64_t(race->level) * 100);
    if (check_service_gold(price)) return;
    char name[MONSTER_NAME_SIZE];
    copy_race_name(name, sizeof name, quest->race);
    if (!confirm_price("$%d を支払って%sを調査しますか? ", price, name)) return;
    pay(price);
    learn_random_monster_facts(quest->race);
    // The random facts come first; then the counters are set high and some facts are added
    // outright. If the race has no memory record, this step is skipped.
    if (monster_memory *memory = find_monster_memory(quest->race)) {
        memory->sightings = MONSTER_MEMORY_COUNT_LIMIT;
        memory->casts_seen = 255;
        // Masking with the race's own flags records just the traits it really has.
        memory->learned[0] |= race->flags[0] & (RF1_FORCE_DEPTH | RF1_FORCE_MAXHP);
        memory->learned[2] |= race->flags[2] & (RF3_ORC | RF3_TROLL | RF3_GIANT | RF3_DRAGON | RF3_DEMON |
                                                RF3_UNDEAD | RF3_EVIL | RF3_ANIMAL);
    }
    // The saved screen is put back after the key press, so the recall text does not stay over the
    // store view.
    push_screen();
    show_monster_recall(quest->race);
    draw_text("何かキーを押して下さい。  ", 0, 40);
    read_key();
    pop_screen();
}

void potion_service(int n, std::int64_t price)
{
    if (check_service_gold(price)) return;
    const int kind = find_kind_silently(TVAL_POTION, n == SERVICE_HEALING_POTION ? HEALING_POTION_SVAL : LIFE_POTION_SVAL);
    // Kind 0 means the potion was not found in the object data; the service then ends before any
    // question or payment.
    if (kind == 0) return;
    char name[NAME_SIZE];
    copy_plain_kind_name(name, sizeof name, kind);
    if (!confirm_price("$%d を支払って%sを購入しますか? ", price, name)) return;
    pay(price);
    object_instance potion;
    init_object_from_kind(&potion, kind);
    // The kind is made known before hand_over formats the name, so the messages can name the
    // potion.
    mark_kind_aware(&potion);
    hand_over(&potion, "%s(%c)を持っている。", "%sが外で待っています！");
}

// Takes no price, so giving up a quest costs fame rather than gold. A guild_quest_level of 0 means
// there is no quest to give up.
void abandon_quest_service()
{
    char address[NAME_SIZE];
    make_patron_address(address, sizeof address);
    if (player->guild_quest_level == 0) {
        show_message_format("クエストを引き受けていません、%s。", address);
        return;
    }
    char question[NAME_SIZE + 48];
    format_bounded(question, sizeof question, "クエストを放棄するのですか、%s?", address);
    if (!ask_yes_no(question)) return;
    fail_guild_quest();
    // The address is built again because fail_guild_quest has changed the player's standing since
    // the first one was made.
    make_patron_address(address, sizeof address);
    show_message_format("ギルドはあなたに失望しています、%s。", address);
    // The fame the failure left decides whether the guild shuts its doors.
    if (player->fame <= 4) {
        if (store_record *guild = get_store(GUILD_STORE)) guild->closed_until = game_turn + CLOSED_BASE + roll_below(CLOSED_RANGE);
    }
}

// Finds the first ego entry whose name contains "Fireproof" and that covers the given tval; entry
// 0 is skipped because 0 is the answer for none. The match is on the text in the name table, so
// renaming the entry there would stop the service from finding it.
int find_fireproof_ego(int tval)
{
    if (!ego_item_info || !game_limits) return 0;
    for (int e = 1; e < game_limits->ego_item_count; e++) {
        const ego_item_entry &ego = ego_item_info[e];
        if (!ego_item_names || !std::strstr(ego_item_names + ego.name, "Fireproof")) continue;
        for (int k = 0; k < EGO_ITEM_RANGE_COUNT; k++) {
            if (ego.tval[k] == tval) return e;
        }
    }
    return 0;
}

void fireproof_service(int n, std::int64_t price)
{
    if (check_service_gold(price)) return;
    const int tval = n == SERVICE_FIREPROOF_PRAYER_BOOK ? TVAL_PRAYER_BOOK : TVAL_MAGIC_BOOK;
    if (realm_book_tval() != tval) {
        show_message("あなたは魔法書が読めない！");
        return;
    }
    // The tester gets the tval as well as the function, so a caster is offered books of the
    // matching realm only.
    object_instance *book = choose_object(can_be_fireproofed, tval, "どの呪文書に耐火処理を施しますか? ",
                                          "耐火処理の必要な呪文書がない。", SELECT_PACK | SELECT_FLOOR);
    if (!book) return;
    const object_entry *kind = kind_of(book);
    // The cost is added per book before multiplying by the pile: (20000 + 500 * 10) * 3 = 75000.
    price = clamp_price((price + std::int64_t(kind ? kind->cost : 0) * 10) * book->number);
    if (check_service_gold(price)) return;
    char name[NAME_SIZE];
    name_of(name, book);
    if (!confirm_price("$%d を支払って%sに耐火処理を施しますか? ", price, name)) return;
    // Looked up before payment, so a missing ego entry ends the service without taking gold.
    const int ego = find_fireproof_ego(tval);
    if (ego == 0) return;
    pay(price);
    // name2 holds the ego entry's index as a byte, so the index has to fit in 8 bits. The whole
    // pile is changed at once, which is why the whole pile was priced.
    book->name2 = static_cast<byte>(ego);
    format_object_name(name, sizeof name, book, true, 3);
    show_message_format("%sを持っている。", name);
}

}  // namespace

bool store_offers_services(int store)
{
    for (const store_service_entry &service : store_service_table) {
        if (service.store == store) return true;
    }
    return false;
}

// Gives the starting price that both the list and the services use, so the two agree;
// object-dependent additions come later in the routines. It reads current_store rather than the
// row's store, so n should belong to the store being visited. An n outside the table gives 0.
std::int32_t compute_service_price(int n)
{
    if (n < 0 || n >= STORE_SERVICE_COUNT) return 0;
    const std::int64_t base = store_service_table[n].base_price;
    if (current_store == GUILD_STORE) {
        if (player->fame >= GUILD_FULL_PRICE_FAME) return static_cast<std::int32_t>(base);
        // Fame 0 doubles the base, and negative fame costs even more. At fame 40 the artifact
        // service costs 750000 + 750000 * 60 / 100 = 1200000.
        return static_cast<std::int32_t>(clamp_price(base + base * (GUILD_FULL_PRICE_FAME - player->fame) / 100));
    }
    // Only the part of the rate above 100 percent is charged: a base of 125 at a rate of 140 gives
    // 125 * 40 / 100 = 50.
    const int adjust = get_store_price_adjustment();
    // Computed signed: a rate at or below 100 percent costs nothing rather than wrapping.
    return static_cast<std::int32_t>(clamp_price(base * (adjust - 100) / 100));
}

// Returns true when the gold is too little, after saying so, and callers leave on true. Gold
// exactly equal to the price is enough.
bool check_service_gold(std::int64_t price)
{
    if (player->gold >= price) return false;
    show_message_format("$%d 必要です。所持金が足りません。", static_cast<int>(clamp_price(price)));
    return true;
}

bool can_become_artifact(const object_instance *object)
{
    if (object->ident & (IDENT_CURSED | IDENT_BROKEN)) return false;
    if (!test_object_known(object) || !is_artifact_tval(object->tval)) return false;
    // Only a single object qualifies, and one with name1 or name2 set does not.
    return !object->name1 && !object->name2 && object->number < 2;
}

bool can_be_fireproofed(const object_instance *object)
{
    if (object->tval != TVAL_MAGIC_BOOK && object->tval != TVAL_PRAYER_BOOK) return false;
    std::uint32_t f1, f2, f3;
    get_full_object_flags(object, &f1, &f2, &f3);
    // The object's full flags are read, not just the kind's, so protection from another source
    // also rules the book out.
    return !(f3 & TR3_IGNORE_FIRE);
}

void draw_service_list()
{
    blank_terminal();
    const bool guild = current_store == GUILD_STORE;
    if (!guild && current_owner) {
        const char *names = shop_own_names ? shop_own_names : "";
        const bool english = option_is_on(OPT_english_others);
        char line[NAME_SIZE * 2];
        format_bounded(line, sizeof line, "%s (%s)", names + (english ? current_owner->name : current_owner->japanese_name),
                       get_player_race_name(current_owner->owner_race));
        draw_text(line, 3, 10);
        // Store numbers and shop entrances run in the same order, so the store's title is the name
        // of its entrance terrain.
        const int feature = FEAT_SHOP_FIRST + current_store;
        if (terrain_info && terrain_names && feature < game_limits->terrain_count) {
            draw_text(terrain_names + (english ? terrain_info[feature].name : terrain_info[feature].japanese_name), 3, 50);
        }
    }
    draw_text("サービス", 5, 3);
    draw_text("価格", 5, 72);
    draw_store_purse();
    int shown = 0;
    bool varies = false;
    for (int n = 0; n < STORE_SERVICE_COUNT; n++) {
        const store_service_entry &service = store_service_table[n];
        if (service.store != current_store) continue;
        char line[NAME_SIZE];
        // Letters count only the rows of this store, in table order; choose_store_service filters
        // the same way, and the two must stay in step.
        format_bounded(line, sizeof line, "%c) %s", 'a' + shown, service.name);
        draw_text(line, 7 + shown, 3);
        format_bounded(line, sizeof line, "%11ld ", static_cast<long>(compute_service_price(n)));
        draw_text(line, 7 + shown, 65);
        if (has_suffix(service.name, "[v]")) varies = true;
        shown++;
    }
    if (varies) draw_text("[v] - 価格は選択するアイテムなどによって変化します。", shown + 8, 3);
}

void choose_store_service()
{
    int services[STORE_SERVICE_COUNT];
    int count = 0;
    for (int n = 0; n < STORE_SERVICE_COUNT; n++) {
        // Records which table row each letter stands for. In the guild, a, b and c lead to rows
        // 14, 17 and 20.
        if (store_service_table[n].store == current_store) services[count++] = n;
    }
    if (count == 0) return;
    const int choice = choose_menu_letter(count, "どのサービスを利用しますか (ESCでキャンセル):");
    if (choice < 0 || choice >= count) return;
    perform_store_service(services[choice]);
    settle_message_line();
    // These flags are set even if the service was cancelled. They cover changed bonuses and added
    // pack items, so the individual services need not request this work themselves.
    player->pending_update |= UPDATE_BONUSES;
    player->pending_notice |= NOTICE_COMBINE_PACK | NOTICE_SORT_PACK;
    player->pending_window |= WINDOW_PACK | WINDOW_EQUIPMENT | WINDOW_CHARACTER;
    process_pending_notices();
    process_all_pending_flags();
    // Comes last because services draw their own menus and tables over the list, and prices may
    // have changed with fame.
    redraw_store_view();
}

void perform_store_service(int n)
{
    if (n < 0 || n >= STORE_SERVICE_COUNT) return;
    const std::int64_t price = compute_service_price(n);
    switch (n) {
    case SERVICE_ENCHANT_ARMOUR: case SERVICE_ENCHANT_TO_HIT: case SERVICE_ENCHANT_TO_DAM:
        enchant_service(n, price);
        break;
    case SERVICE_BRAND_WEAPON: case SERVICE_BRAND_AMMO:
        brand_service(n, price);
        break;
    case SERVICE_RECHARGE:
        recharge_service(price);
        break;
    case SERVICE_IDENTIFY: case SERVICE_FULLY_IDENTIFY:
        if (check_service_gold(price)) break;
        // There is no price question here; backing out of the item prompt is the way to cancel,
        // and a result of 0 costs nothing.
        if ((n == SERVICE_IDENTIFY ? identify_item_prompt() : fully_identify_item_prompt()) != 0) pay(price);
        break;
    case SERVICE_CURE:
        cure_service(price);
        break;
    case SERVICE_RESTORE_LIFE:
        if (check_service_gold(price)) break;
        if (!confirm_price("$%d を支払って生命力レベルを回復しますか? ", price)) break;
        // The question comes before the attempt, so a player who needs no restoring learns it
        // after agreeing but is not charged.
        if (restore_experience()) pay(price);
        else show_message("あなたの生命力レベルは回復の必要がありません。");
        break;
    case SERVICE_UNCURSE: case SERVICE_HEAVY_UNCURSE:
        if (check_service_gold(price)) break;
        // The result counts the items freed from a curse, and the price is the same however many
        // there were.
        if (lift_equipment_curses(n == SERVICE_HEAVY_UNCURSE) > 0) pay(price);
        else show_message("呪いが除去されたアイテムはありませんでした。");
        break;
    case SERVICE_RESTORE_STAT: case SERVICE_RAISE_STAT:
        stat_service(n, price);
        break;
    case SERVICE_MAKE_ARTIFACT:
        artifact_service(price);
        break;
    case SERVICE_PRAYER_BOOK: case SERVICE_MAGIC_BOOK:
        book_service(n, price);
        break;
    case SERVICE_PROBE_QUEST_MONSTER:
        probe_service(price);
        break;
    case SERVICE_HEALING_POTION: case SERVICE_LIFE_POTION:
        potion_service(n, price);
        break;
    case SERVICE_ABANDON_QUEST:
        abandon_quest_service();
        break;
    case SERVICE_FIREPROOF_PRAYER_BOOK: case SERVICE_FIREPROOF_MAGIC_BOOK:
        fireproof_service(n, price);
        break;
    default:
        break;
    }
}
