// The store screens: entering and leaving, the command loop, the stock view and its
// pages, buying, selling, examining and pack overflow.
#include "objects/store_screens.h"

#include <algorithm>
#include <cctype>

#include "core/core_state.h"
#include "core/format.h"
#include "core/key_reader.h"
#include "core/message_line.h"
#include "core/prompts.h"
#include "core/random.h"
#include "core/repeat_queue.h"
#include "core/screen_text.h"
#include "core/string_routines.h"
#include "core/terminal.h"
#include "data/data_state.h"
#include "magic/spell_casting.h"
#include "objects/guild_quests.h"
#include "objects/guild_screen.h"
#include "objects/inventory.h"
#include "objects/item_selector.h"
#include "objects/object_info.h"
#include "objects/object_kinds.h"
#include "objects/object_names.h"
#include "objects/object_values.h"
#include "objects/objects_state.h"
#include "objects/squelch.h"
#include "objects/store_haggling.h"
#include "objects/store_services.h"
#include "objects/stores.h"
#include "player/command_reader.h"
#include "player/map_locator.h"
#include "player/pack_commands.h"
#include "player/pending_work.h"
#include "player/player_state.h"
#include "records/editor_menus.h"
#include "records/help_viewer.h"
#include "records/knowledge_menus.h"
#include "records/message_history.h"
#include "records/notes_journal.h"
#include "records/option_menus.h"
#include "records/option_table.h"
#include "records/pref_files.h"
#include "records/screen_dumps.h"
#include "records/small_commands.h"
#include "world/level_map.h"
#include "world/view.h"
#include "world/world_state.h"

// Runs a visit to a shop, the home or the guild. enter_store selects the store, resets these four
// variables and loops: draw hints, read a key, pass it to handle_store_command, settle pending
// work and pack overflow. Commands end the visit by setting leave_store_flag, after which
// leave_store hands the screen back to the map. In a shop, buying and selling haggle over a copy,
// and goods and gold move only once a price is agreed. store_page_top stays a multiple of
// STOCK_PAGE_LINES, which the rows and letters of stock lines rely on.
int store_page_top = 0;
bool services_view = false;
bool services_offered = false;
bool leave_store_flag = false;

namespace {

constexpr int NAME_SIZE = 160;
constexpr int FIRST_STOCK_ROW = 6;
constexpr int PURSE_ROW = 19;
constexpr int RESTOCK_TURNOVERS = 10;
// One chance in this many that the owner retires when the stock is sold out.
constexpr int RETIREMENT_CHANCE = 25;

bool in_home() { return current_store == HOME_STORE; }
bool in_guild() { return current_store == GUILD_STORE; }
// get_store can return null, so this dereference holds only for a current_store that enter_store
// has already checked.
store_record &store() { return *get_store(current_store); }

// The two numbers are offsets into one block of names, and the language option picks between them.
// A null block gives an empty string, so callers can draw the result as it is.
const char *text_of(const char *names, std::uint32_t english, std::uint32_t japanese)
{
    if (!names) return "";
    return names + (option_is_on(OPT_english_others) ? english : japanese);
}

// The stock view is what the screen shows (not the services, not the guild's quests).
bool stock_shown() { return !services_view && !in_guild(); }

// The modulo keeps the index inside the table whatever the tval, and a zero entry falls back to
// white.
byte tval_color(const object_instance &object)
{
    const byte color = tval_color_table[object.tval % TVAL_COLOR_COUNT];
    return color ? color : TEXT_ATTR_WHITE;
}

// The share of a device stack's charges that count of its items carry.
void take_charge_share(object_instance *copy, const object_instance &entry, int count)
{
    copy->number = static_cast<byte>(count);
    if (is_device_tval(entry.tval) && entry.number > 0) {
        copy->pval = static_cast<std::int16_t>(entry.pval * count / entry.number);
        if (entry.tval == TVAL_ROD) copy->timeout = static_cast<std::int16_t>(std::min(entry.timeout, copy->pval));
    }
}

// The hints follow the same state that handle_store_command tests, so a change to either needs the
// other. In a shop with services the line for examining gives way to the one for services, though
// the key still works.
void draw_hints()
{
    const bool roguelike = option_is_on(OPT_rogue_like_commands);
    const char *examine = roguelike ? " x) アイテムを調べる" : " l) アイテムを調べる";
    if (in_guild()) {
        if (services_view) {
            draw_text(" g) サービスを利用する", 22, 27);
            draw_text(" v) クエストを確認する", 22, 56);
        } else {
            draw_text(" g) クエストを受ける(get)", 22, 29);
            if (services_offered) draw_text(" v) サービスを表示する", 22, 56);
        }
    } else if (services_view) {
        draw_text(" g) サービスを利用する", 22, 27);
        draw_text(" v) アイテムを表示する", 22, 56);
    } else if (in_home()) {
        draw_text(" g) アイテムを取る(get)", 22, 29);
        draw_text(" d) アイテムを置く(drop)", 23, 29);
        draw_text(examine, 22, 56);
    } else {
        draw_text(" p) 買う(purchase)", 22, 29);
        draw_text(" s) 売る(sell)", 23, 29);
        draw_text(services_offered ? " v) サービスを表示する" : examine, 22, 56);
    }
}

// The price column of a stock line.
void format_stock_price(char *out, std::size_t size, const object_instance &entry)
{
    const shop_own_entry *owner = current_owner;
    const int asking_markup = owner ? owner->max_inflation : 100;
    const int final_markup = owner ? owner->min_inflation : 100;
    if (entry.ident & IDENT_FIXED_PRICE) {
        // The mark 固 takes two columns, the same as the two blanks after an ordinary price, so the
        // figures stay aligned.
        format_bounded(out, size, "%9ld固", static_cast<long>(compute_store_price(&entry, final_markup, false)));
        return;
    }
    if (option_is_on(OPT_auto_haggle)) {
        std::int64_t price = compute_store_price(&entry, final_markup, false);
        // While the owner would still haggle, the automatic price is a tenth above the final one:
        // 500 is listed as 550. Once haggling is skipped it is listed as 500.
        if (!test_haggling_skipped(static_cast<std::int32_t>(price))) price += price / 10;
        // Wands and staffs in a stack share one pool of charges, so the figure is marked as an
        // average.
        const bool average = entry.number > 1 && (entry.tval == TVAL_WAND || entry.tval == TVAL_STAFF);
        format_bounded(out, size, average ? "%9ld avg" : "%9ld  ", static_cast<long>(price));
        return;
    }
    format_bounded(out, size, "%9ld  ", static_cast<long>(compute_store_price(&entry, asking_markup, false)));
}

// Called when a purchase takes the last item of a shop. The index is kept in a local, and the
// store is selected again after the turnovers, before the view is drawn from the first page.
void restock_emptied_store()
{
    if (pick_random_below(RETIREMENT_CHANCE) == 0) {
        show_message("店主は引退した。");
        replace_store_owner(current_store);
    } else {
        show_message("店主は新たな在庫を取り出した。");
    }
    const int store_index = current_store;
    for (int i = 0; i < RESTOCK_TURNOVERS; i++) turn_over_store(store_index);
    select_store(store_index);
    store_page_top = 0;
    redraw_store_view();
}

// After a purchase or a take: what of the stock is shown again.
void show_stock_after_removal(int slot, bool vanished)
{
    if (store().stock_count == 0 && !in_home()) {
        restock_emptied_store();
        return;
    }
    if (vanished) {
        if (store().stock_count <= STOCK_PAGE_LINES || store_page_top >= store().stock_count) store_page_top = 0;
        draw_stock_page();
    } else {
        draw_stock_line(slot);
    }
}

// The pack's overflow slot is emptied: into the home when it has room, else the player
// hurries out of the building.
void handle_pack_overflow()
{
    object_instance &extra = inventory[INVENTORY_OVERFLOW_SLOT];
    // A zero kind means the overflow slot is empty, which is the usual case after a command.
    if (extra.kind == 0) return;
    if (!in_home()) {
        show_message("ザックからアイテムがあふれそうなので、あわてて店から出た...");
        // The item stays in the overflow slot; only the flag is set, and the visit ends when the
        // loop tests it.
        leave_store_flag = true;
        return;
    }
    if (!has_room_in_store(&extra)) {
        show_message("ザックからアイテムがあふれそうなので、あわてて家から出た...");
        leave_store_flag = true;
        return;
    }
    show_message("ザックからアイテムがあふれてしまった！");
    char name[NAME_SIZE];
    format_object_name(name, sizeof name, &extra, true, 3);
    show_message_format("%sが落ちた。(%c)", name, get_slot_label(INVENTORY_OVERFLOW_SLOT));
    // extra refers to the slot itself, which the next two calls empty, so the item has to be
    // copied first to have something left to put in the home.
    const object_instance dropped = extra;
    change_pack_item_count(INVENTORY_OVERFLOW_SLOT, -extra.number);
    remove_empty_pack_item(INVENTORY_OVERFLOW_SLOT);
    insert_into_home(&dropped);
    draw_stock_page();
}

void turn_page(int step)
{
    if (!stock_shown()) return;
    const int count = store().stock_count;
    if (count <= STOCK_PAGE_LINES) {
        show_message("これで全部です。");
        return;
    }
    // Pages wrap both ways. With 30 entries and 12 lines a page, going forward from 24 gives 36,
    // which becomes 0; going back from 0 gives -12, which becomes 29 / 12 * 12 = 24, the start of
    // the last page.
    store_page_top += step;
    if (store_page_top >= count) store_page_top = 0;
    if (store_page_top < 0) store_page_top = (count - 1) / STOCK_PAGE_LINES * STOCK_PAGE_LINES;
    draw_stock_page();
}

void toggle_services_view()
{
    // Where no services are offered the flag is forced to false, so the key merely redraws the
    // stock.
    services_view = services_offered ? !services_view : false;
    redraw_whole_screen();
    redraw_store_view();
}

void leave_store()
{
    player->energy_used = 100;
    player->next_command_key = 0;
    player->item_list_shown = 0;
    settle_message_line();
    // Undoes the increment made in enter_store. The two must stay paired, or the screen would
    // still count as busy once the player is back on the map.
    if (screen_busy_count > 0) screen_busy_count--;
    blank_terminal();
    player->pending_update |= UPDATE_VIEW | UPDATE_MONSTERS;
    player->pending_redraw |= REDRAW_MAP | REDRAW_SIDE_PANEL | REDRAW_STATUS_LINE;
    player->pending_window |= WINDOW_OVERVIEW;
}

}  // namespace

// --- entering and the loop ---

void enter_store()
{
    const int feature = level_map.feature[player->grid_y][player->grid_x];
    // The range test comes first, so the subtraction yields a store index only for a shop
    // entrance; an entrance without a store record is turned away as well.
    if (!is_shop_entrance_feature(feature) || !get_store(feature - FEAT_SHOP_FIRST)) {
        show_message("ここには店がありません。");
        return;
    }
    const int store_index = feature - FEAT_SHOP_FIRST;
    // The door is still locked on the very turn stored in closed_until: with 1000 stored, the
    // player gets in from turn 1001. The loop below uses the same comparison to throw the player
    // out.
    if (option_is_on(OPT_adult_no_stores) || get_store(store_index)->closed_until >= game_turn) {
        show_message("ドアに鍵がかかっている。");
        return;
    }

    select_store(store_index);
    clear_view_marks();
    screen_busy_count++;
    player->command_argument = 0;
    player->command_repeat = 0;
    player->next_command_key = 0;
    services_view = false;
    services_offered = !option_is_on(OPT_adult_no_store_services) && store_offers_services(store_index);
    store_page_top = 0;
    // Cleared before the loop, since the last visit ended with this flag set and would otherwise
    // end this one at once.
    leave_store_flag = false;
    redraw_store_view();

    while (!leave_store_flag) {
        draw_text_clear_rest("", 1, 0);
        // Remembered before the command so that a change made by it, such as putting on or taking
        // off equipment, can be noticed afterwards and the view redrawn.
        const int charisma = player->stat_in_use[STAT_CHR];
        erase_rows_from(21);
        draw_text(" ESC) 建物から出る", 22, 0);
        if (stock_shown() && store().stock_count > STOCK_PAGE_LINES) draw_text(" スペース) 次ページ.", 23, 0);
        draw_hints();
        draw_text("コマンド: ", 21, 0);
        read_command(true);
        handle_store_command(in_guild());
        process_pending_notices();
        process_all_pending_flags();
        // Runs after pending notices, so a pack that was just combined is judged by what is left
        // in the overflow slot.
        handle_pack_overflow();
        if (player->stat_in_use[STAT_CHR] != charisma && !leave_store_flag) redraw_store_view();
        // Catches a store that closed during the command, whichever command that was.
        if (store().closed_until >= game_turn) leave_store_flag = true;
    }
    leave_store();
}

void handle_store_command(bool guild)
{
    const int key = player->command_key;
    // The guild has no stock to page through, add to or examine, so these keys skip the switch and
    // reach the refusal at the end.
    const bool refused_in_guild = guild && (key == ' ' || key == '-' || key == 'd' || key == 'l');
    if (!refused_in_guild) {
        switch (key) {
        case KEY_ESCAPE: leave_store_flag = true; return;
        case 10: case 13: return;
        // Masking a letter with 0x1F gives its control code: 'E' is 0x45, so this case is 5,
        // Ctrl-E.
        case 'E' & 0x1F: swap_pack_equipment_windows(); return;
        case 'O' & 0x1F: show_last_message(); return;
        case 'P' & 0x1F: browse_message_history(); return;
        case 'R' & 0x1F: redraw_whole_screen(); redraw_store_view(); return;
        case ' ': turn_page(STOCK_PAGE_LINES); return;
        case '-': turn_page(-STOCK_PAGE_LINES); return;
        case '!': invoke_user_hook(0); return;
        case '"': enter_pref_line(); return;
        case '%': run_visuals_menu(); return;
        case '&': run_colors_menu(); return;
        case '(': show_saved_screen_dump(); return;
        case ')': ask_and_save_html_dump(); return;
        case '/': identify_symbol_command(); return;
        case ':': write_note_entry("", player->dungeon_level); return;
        case '=': run_options_menu(); redraw_whole_screen(); redraw_store_view(); return;
        case '?': show_help_index(); return;
        case '@': run_macro_menu(); return;
        case 'C': browse_character_sheet(); return;
        case 'I': examine_item_command(); return;
        case 'V': case 'v': toggle_services_view(); return;
        case 'b': view_spellbook_command(); return;
        // With the services shown, the key is swallowed without a message, as there is no stock on
        // screen to act on. The same goes for 'l'.
        case 'd': if (!services_view) store_sale_command(); return;
        case 'e': show_equipment_command(); return;
        case 'g':
            // The services view is tested before the guild, so in the guild this key takes a quest
            // only while the quests are showing.
            if (services_view) choose_store_service();
            else if (guild) take_guild_quest();
            else store_purchase_command();
            return;
        case 'i': show_inventory_command(); return;
        case 'k': destroy_item_command(); return;
        case 'l': if (!services_view) store_examine_command(); return;
        case 't': take_off_command(); return;
        case 'w': wield_command(); return;
        case '{': inscribe_command(); return;
        case '}': uninscribe_command(); return;
        case '|': case '~': run_knowledge_menu(); return;
        default: break;
        }
    }
    show_message(guild ? "そのコマンドは冒険者ギルドの中では使えません。" : "そのコマンドは店の中では使えません。");
}

// --- views ---

void redraw_store_view()
{
    blank_terminal();
    // The home shows its stock even if services_view is set.
    if (services_view && !in_home()) draw_service_list();
    else if (in_guild()) show_guild_screen();
    else draw_store_stock_view();
}

void draw_store_stock_view()
{
    const bool weights = option_is_on(OPT_show_weights);
    if (in_home()) {
        draw_text("我が家", 3, 30);
        draw_text("アイテムの一覧", 5, 3);
        if (weights) draw_text("重さ", 5, 70);
    } else {
        char line[NAME_SIZE * 2];
        // The heading is left out when the store has no owner. The terrain index is checked
        // against the loaded table before its name is used, and the owner's max_cost follows the
        // store name in brackets.
        if (const shop_own_entry *owner = current_owner) {
            format_bounded(line, sizeof line, "%s (%s)", text_of(shop_own_names, owner->name, owner->japanese_name),
                           get_player_race_name(owner->owner_race));
            draw_text(line, 3, 10);
            const int feature = FEAT_SHOP_FIRST + current_store;
            const char *store_name = (terrain_info && feature < game_limits->terrain_count)
                                         ? text_of(terrain_names, terrain_info[feature].name,
                                                   terrain_info[feature].japanese_name)
                                         : "";
            format_bounded(line, sizeof line, "%s (%ld)", store_name, static_cast<long>(owner->max_cost));
            draw_text(line, 3, 50);
        }
        draw_text("商品の一覧", 5, 7);
        if (weights) draw_text("重さ", 5, 62);
        draw_text("価格", 5, 72);
    }
    draw_store_purse();
    draw_stock_page();
}

void draw_stock_page()
{
    const int count = store().stock_count;
    int k = 0;
    for (; k < STOCK_PAGE_LINES && store_page_top + k < count; k++) draw_stock_line(store_page_top + k);
    // The loop clears one row more than a page holds, because on a full page the continuation mark
    // sits on the row below the last line.
    for (int row = FIRST_STOCK_ROW + k; row <= FIRST_STOCK_ROW + STOCK_PAGE_LINES; row++) draw_text_clear_rest("", row, 0);
    draw_text("        ", 5, 20);
    if (count > STOCK_PAGE_LINES) {
        draw_text("-続く-", FIRST_STOCK_ROW + k, 3);
        char page[32];
        format_bounded(page, sizeof page, "(%dページ)", store_page_top / STOCK_PAGE_LINES + 1);
        draw_text(page, 5, 20);
    }
}

void draw_stock_line(int slot)
{
    // A slot outside the stock draws nothing. The row comes from the slot's place within its page,
    // so the caller must pass a slot on the page being shown.
    if (slot < 0 || slot >= store().stock_count) return;
    const object_instance &entry = store().stock[slot];
    const int row = FIRST_STOCK_ROW + slot % STOCK_PAGE_LINES;
    const bool weights = option_is_on(OPT_show_weights);
    char text[NAME_SIZE];
    format_bounded(text, sizeof text, "%c) ", get_stock_slot_letter(slot % STOCK_PAGE_LINES));
    draw_text_clear_rest(text, row, 0);

    char name[NAME_SIZE];
    format_object_name(name, sizeof name, &entry, true, 3);
    const std::size_t limit = in_home() ? (weights ? 65 : 75) : (weights ? 58 : 65);
    // The name is cut to make room for the weight and price columns, and only at a whole
    // character, since half of a two-byte character would garble the line.
    name[sjis_whole_prefix(name, limit)] = '\0';
    draw_colored_text(tval_color(entry), name, row, 3);

    if (weights) {
        // Five times the weight gives hundredths of a kilogram: a weight of 25 becomes 125 and is
        // printed as 1.25.
        const int value = entry.weight * 5;
        format_bounded(text, sizeof text, in_home() ? "%3d.%02d kg" : "%3d.%02d", value / 100, value % 100);
        draw_text(text, row, in_home() ? 67 : 60);
    }
    if (!in_home()) {
        format_stock_price(text, sizeof text, entry);
        draw_text(text, row, 67);
    }
}

void draw_store_purse()
{
    draw_text("手持ちのお金: ", PURSE_ROW, 53);
    char gold[32];
    format_bounded(gold, sizeof gold, "%9ld", static_cast<long>(player->gold));
    draw_text(gold, PURSE_ROW, 68);
}

// --- choosing ---

char get_stock_slot_letter(int n) { return static_cast<char>('a' + n); }

// Both cases of a letter give the same index, which leaves the upper case free to mean "ask me
// first" in choose_stock_slot. Any other key gives -1.
int stock_letter_to_index(int key)
{
    const int lower = std::tolower(static_cast<unsigned char>(key));
    if (lower < 'a' || lower >= 'a' + STOCK_PAGE_LINES) return -1;
    return lower - 'a';
}

// On success *slot counts from the top of the page, not of the stock, so callers add
// store_page_top. False means that nothing was chosen, and *slot is then left alone.
bool choose_stock_slot(int *slot, const char *prompt)
{
    // Only the lines of the page shown can be chosen.
    const int shown = std::min(STOCK_PAGE_LINES, store().stock_count - store_page_top);
    if (shown <= 0) return false;
    int replayed = 0;
    if (replay_repeat_value(&replayed)) {
        if (replayed >= 0 && replayed < shown) {
            *slot = replayed;
            return true;
        }
        // A replayed choice that is not on this page makes the rest of the recorded command
        // meaningless, so the queue is cut and the player is asked.
        truncate_repeat_queue();
    }
    char question[NAME_SIZE * 2];
    format_bounded(question, sizeof question, "(%s:%c-%c, ESCで中断) %s", in_home() ? "アイテム" : "商品",
                   get_stock_slot_letter(0), get_stock_slot_letter(shown - 1), prompt);
    for (;;) {
        char key = 0;
        if (!prompt_for_key(question, &key)) return false;
        const int index = stock_letter_to_index(key);
        if (index < 0 || index >= shown) {
            signal_error_bell("無効なコマンドです！");
            continue;
        }
        if (std::isupper(static_cast<unsigned char>(key))) {
            char name[NAME_SIZE];
            format_object_name(name, sizeof name, &store().stock[store_page_top + index], true, 3);
            char confirm[NAME_SIZE + 32];
            format_bounded(confirm, sizeof confirm, "本当に %s ですか？", name);
            // Saying no gives up the whole choice rather than asking for another letter.
            if (!ask_yes_no(confirm)) return false;
        }
        record_repeat_value(index);
        *slot = index;
        return true;
    }
}

// --- buying, selling, examining ---

void store_purchase_command()
{
    if (store().stock_count == 0) {
        show_message(in_home() ? "我が家には何も置いてありません。" : "現在商品の在庫を切らしています。");
        return;
    }
    const char *prompt = in_home() ? "どのアイテムを取りますか? "
                                   : current_store == BLACK_MARKET ? "どれ? " : "どの品物が欲しいんだい? ";
    int index = 0;
    if (!choose_stock_slot(&index, prompt)) return;
    const int slot = store_page_top + index;
    object_instance &entry = store().stock[slot];

    const int quantity = prompt_for_quantity(nullptr, entry.number);
    if (quantity <= 0) return;
    object_instance copy = entry;
    take_charge_share(&copy, entry, quantity);
    // Room is tested with the quantity and charges already set on the copy, and before haggling,
    // so no bargain is struck for something the pack cannot take.
    if (!test_pack_has_room(&copy)) {
        show_message("ザックにそのアイテムを入れる隙間がない。");
        return;
    }

    char name[NAME_SIZE];
    if (in_home()) {
        if (is_device_tval(entry.tval)) {
            // The entry gives up exactly the charges the copy took, so the rounding loss of the
            // share stays in the home.
            entry.pval = static_cast<std::int16_t>(entry.pval - copy.pval);
            if (entry.tval == TVAL_ROD) entry.timeout = static_cast<std::int16_t>(std::max(entry.timeout - copy.timeout, 0));
        }
        const int pack_slot = add_object_to_pack(&copy);
        if (pack_slot >= 0) {
            format_object_name(name, sizeof name, &inventory[pack_slot], true, 3);
            show_message_format("%s(%c)を取った。", name, get_slot_label(pack_slot));
        }
    } else {
        format_object_name(name, sizeof name, &copy, true, 3);
        show_message_format("%s(%c)を購入する。", name, get_stock_slot_letter(index));
        settle_message_line();
        std::int32_t price = 0;
        const bool cancelled = haggle_purchase(&copy, &price);
        // Tested before cancelled, because an owner who lost patience also reports a cancelled
        // haggle, and the player must then be put out of the store.
        if (store().closed_until >= game_turn) {
            leave_store_flag = true;
            return;
        }
        // Haggling may fix the price on the copy. That is carried back to the stock even if the
        // player cancels, so the list shows it from then on.
        if (copy.ident & IDENT_FIXED_PRICE) entry.ident |= IDENT_FIXED_PRICE;
        if (cancelled) return;
        // Agreeing on a price does not check the purse. Nothing has been paid or moved yet, so
        // returning here leaves both sides as they were.
        if (player->gold < price) {
            show_message("お金が足りません。");
            return;
        }
        say_accept_comment();
        forgive_store_insult();
        player->gold -= price;
        draw_store_purse();
        mark_kind_aware(&copy);
        player->pending_notice |= NOTICE_COMBINE_PACK | NOTICE_SORT_PACK;
        // The store's own marks and the inscription belong to the shelf and must not follow the
        // item into the pack.
        copy.ident &= ~(IDENT_STORE_KNOWN | IDENT_FIXED_PRICE);
        copy.inscription = 0;
        format_object_name(name, sizeof name, &copy, true, 3);
        show_message_format("%s(%c)を $%ld で買った。", name, get_stock_slot_letter(index), static_cast<long>(price));
        const int pack_slot = add_object_to_pack(&copy);
        if (pack_slot >= 0) {
            format_object_name(name, sizeof name, &inventory[pack_slot], true, 3);
            show_message_format("%s(%c)を持っている。", name, get_slot_label(pack_slot));
        }
        if (is_device_tval(entry.tval)) entry.pval = static_cast<std::int16_t>(entry.pval - copy.pval);
        player->pending_redraw |= REDRAW_GOLD;
    }

    change_stock_count(slot, -quantity);
    // Counted after the quantity is taken off but before the empty slot is removed, so a lower
    // count afterwards means that the entry itself is gone.
    const int before = store().stock_count;
    remove_empty_stock_slot(slot);
    show_stock_after_removal(slot, store().stock_count < before);
}

void store_sale_command()
{
    const bool home = in_home();
    // The tester is shared state, so it is reset first. The home then takes anything, while a shop
    // limits the list to what it buys.
    item_tester = item_tester_record{};
    if (!home) item_tester.test = current_store_will_buy;
    int slot = 0;
    if (!select_item(&slot, home ? "どのアイテムを置きますか? " : "どのアイテムを売りますか? ",
                     home ? "置けるアイテムを持っていません。" : "欲しい物がないですねえ。",
                     SELECT_EQUIPMENT | SELECT_PACK)) {
        return;
    }
    if (slot < 0 || slot >= INVENTORY_SLOTS) return;
    object_instance &stack = inventory[slot];
    // A cursed item is refused only while it is worn; from the pack it can be sold or stored.
    if (slot >= INVENTORY_FIRST_EQUIPMENT && (stack.ident & IDENT_CURSED)) {
        show_message("ふーむ、どうやらそれは呪われているようだね。");
        return;
    }
    const int quantity = prompt_for_quantity(nullptr, stack.number);
    if (quantity <= 0) return;
    object_instance copy = stack;
    take_charge_share(&copy, stack, quantity);
    if (!has_room_in_store(&copy)) {
        show_message(home ? "我が家にはもう置く場所がない。" : "すいませんが、店にはもう置く場所がありません。");
        return;
    }

    char name[NAME_SIZE];
    if (home) {
        // Charges are divided while the stack still has its full count. After the removal below,
        // the slot may hold something else, so only the copy is used to fill the home.
        split_stack_charges(&stack, &copy, quantity);
        format_object_name(name, sizeof name, &copy, true, 3);
        show_message_format("%sを置いた。(%c)", name, get_slot_label(slot));
        change_pack_item_count(slot, -quantity);
        show_pack_item_count(slot);
        remove_empty_pack_item(slot);
        insert_into_home(&copy);
        draw_stock_page();
        return;
    }

    format_object_name(name, sizeof name, &copy, true, 3);
    show_message_format("%s(%c)を売却する。", name, get_slot_label(slot));
    settle_message_line();
    std::int32_t price = 0;
    const bool cancelled = haggle_sale(&copy, &price);
    if (store().closed_until >= game_turn) {
        leave_store_flag = true;
        return;
    }
    if (cancelled) return;

    say_accept_comment();
    forgive_store_insult();
    // The sum is made in 64 bits and capped: 2147483000 plus 1000 stops at 2147483647 instead of
    // wrapping to a negative purse.
    player->gold = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t(player->gold) + price, INT32_MAX));
    draw_store_purse();
    // This value must be taken before the stack is identified. The owner's remark compares it with
    // value_after, the worth once the item is known.
    const std::int64_t value_before = std::int64_t(compute_object_value(&copy)) * copy.number;

    // Sold, the object is known for what it is, and so is the rest of its stack.
    if (stack.discount >= OBJECT_FEELING_FIRST) stack.discount = 0;
    mark_kind_aware(&stack);
    mark_object_known(&stack);
    // Only a remainder is tested for squelching, and only after it has become known. When the
    // whole stack is sold the result is to keep, and the ordinary removal runs.
    const int squelch = quantity < stack.number ? test_squelch_by_quality(&stack, 0, true) : SQUELCH_KEEP;
    player->pending_update |= UPDATE_BONUSES;
    player->pending_redraw |= REDRAW_GOLD | REDRAW_TIMED_RESISTS;
    player->pending_window |= WINDOW_PACK | WINDOW_EQUIPMENT;

    // Copied again from the stack, because the earlier copy was made before identification and
    // lacks what is now known. It is also independent of the pack, so destroying the stack below
    // leaves the store's goods intact.
    object_instance sold = stack;
    take_charge_share(&sold, stack, quantity);
    sold.ident |= IDENT_STORE_KNOWN;
    const std::int64_t value_after = std::int64_t(compute_object_value(&sold)) * sold.number;
    format_object_name(name, sizeof name, &sold, true, 3);
    show_message_format("%s(%c)を $%ld で売った。", name, get_slot_label(slot), static_cast<long>(price));
    say_sale_result_comment(price, value_after, value_before);

    if (squelch == SQUELCH_DESTROY_IT) {
        format_object_name(name, sizeof name, &stack, true, 3);
        show_message_format("ザック中: %s(%c)。 %s", name, get_slot_label(slot), describe_squelch_result(squelch));
        destroy_if_squelched(squelch, slot, &stack);
    } else {
        shrink_stack_charges(&stack, quantity);
        change_pack_item_count(slot, -quantity);
        remove_empty_pack_item(slot);
    }
    insert_into_store(&sold);
    draw_stock_page();
}

void store_examine_command()
{
    if (store().stock_count == 0) {
        show_message(in_home() ? "我が家には何も置いてありません。" : "現在商品の在庫を切らしています。");
        return;
    }
    int index = 0;
    if (!choose_stock_slot(&index, "どのアイテムを調べますか? ")) return;
    // The object is passed straight from the stock, with the page offset added to the chosen line.
    show_object_info_screen(&store().stock[store_page_top + index]);
}
