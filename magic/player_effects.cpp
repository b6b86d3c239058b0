// Effects on the player: healing, the glyph of warding, statistic messages, knowing and
// uncursing what is carried, the self-knowledge screen, forgetting and recall.
#include "magic/player_effects.h"

#include <cstdint>
#include <vector>

#include "core/key_reader.h"
#include "core/message_line.h"
#include "core/prompts.h"
#include "core/random.h"
#include "core/screen_text.h"
#include "core/terminal.h"
#include "data/flag_bits.h"
#include "magic/player_damage.h"
#include "objects/inventory.h"
#include "objects/object_flags.h"
#include "objects/object_kinds.h"
#include "player/player_state.h"
#include "player/timed_effects.h"
#include "records/option_table.h"
#include "world/view.h"
#include "world/world_state.h"

namespace {

// Changes the player's state and carried objects and reports it in messages: hit points,
// conditions, statistics, curses, knowledge and the recall timer. Most derived state is not
// recomputed on the spot; the functions set bits in pending_update, pending_notice, pending_redraw
// and pending_window for later work. The statistic functions build on the primitives of
// player_damage.h and add the wording. The self-knowledge screen has two steps: a list of texts is
// gathered from the tables and the player's fields, then it is shown page by page.
constexpr std::uint32_t CHARACTER_WINDOWS = WINDOW_CHARACTER | WINDOW_CHARACTER_FLAGS;
constexpr std::uint32_t CARRIED_WINDOWS = WINDOW_PACK | WINDOW_EQUIPMENT | CHARACTER_WINDOWS;

// Guards the table lookups and the sum ABILITY_SUST_STR + stat below, which have no range check of
// their own.
bool is_stat(int stat) { return stat >= 0 && stat < STAT_COUNT; }

bool has_ability(int ability) { return player->ability_flags[ability] != 0; }

bool has_timed(int counter) { return player->timed_effects[counter] != 0; }

// --- self-knowledge ---

constexpr int POWERS_FIRST_ROW = 2;
// Rows 2 to 21 hold twenty lines a page; row 22 stays free for the prompt.
constexpr int POWERS_LAST_ROW = 21;
constexpr const char *POWERS_HEADING = "      あなたの状態:";

void add_timed_lines(std::vector<const char *> &lines, const power_line *table, int count)
{
    for (int i = 0; i < count; i++) {
        if (has_timed(table[i].index)) lines.push_back(table[i].text);
    }
}

void add_ability_lines(std::vector<const char *> &lines, const power_line *table, int count)
{
    for (int i = 0; i < count; i++) {
        if (has_ability(table[i].index)) lines.push_back(table[i].text);
    }
}

// The row's index picks the flag word and its mask the bit in that word, so one table can mix TR1
// and TR3 rows.
void add_flag_lines(std::vector<const char *> &lines, const power_line *table, int count, const std::uint32_t *words)
{
    for (int i = 0; i < count; i++) {
        if (words[table[i].index] & table[i].mask) lines.push_back(table[i].text);
    }
}

// What the character is and has, in the order the screen shows it.
std::vector<const char *> collect_power_lines()
{
    // The order of the calls below is the order on the screen.
    std::vector<const char *> lines;
    add_timed_lines(lines, condition_lines, CONDITION_LINE_COUNT);
    add_ability_lines(lines, danger_lines, DANGER_LINE_COUNT);
    add_timed_lines(lines, blessing_lines, BLESSING_LINE_COUNT);

    if (player->confusing_touch) lines.push_back("あなたの手は赤く輝いている。");
    if (player->search_mode) lines.push_back("あなたはひじょうに注意深く周囲を見渡している。");
    if (player->learnable_spells > 0) lines.push_back("あなたは呪文や祈りを学ぶことができる。");
    if (player->recall_timer) lines.push_back("あなたはすぐに帰還するだろう。");
    if (player->infravision > 0) lines.push_back("あなたの瞳は赤外線に敏感である。");

    add_ability_lines(lines, talent_lines, TALENT_LINE_COUNT);
    // Immunity outranks the rest, and permanent and temporary resistance together earn the strong
    // line. An element with none of the three gets no line.
    for (const element_power_line &e : element_lines) {
        const bool resist = has_ability(e.resistance), timed = has_timed(e.timed);
        if (has_ability(e.immunity)) {
            lines.push_back(e.immune_text);
        } else if (resist && timed) {
            lines.push_back(e.strong_text);
        } else if (resist || timed) {
            lines.push_back(e.resist_text);
        }
    }
    add_ability_lines(lines, resistance_lines, RESISTANCE_LINE_COUNT);
    // Confusion is kept off by either resistance; the line tells of the one alone.
    if (has_ability(ABILITY_RES_CONFU) != has_ability(ABILITY_RES_CHAOS)) {
        // With chaos resistance alone this is the one line that mentions confusion; with confusion
        // resistance alone it follows that ability's own line from resistance_lines.
        lines.push_back("あなたは混乱への耐性を持っている。");
    }
    if (has_ability(ABILITY_RES_DISEN)) lines.push_back("あなたは劣化への耐性を持っている。");
    add_ability_lines(lines, sustain_lines, SUSTAIN_LINE_COUNT);

    // Flags are merged over the worn slots first, so two objects with the same flag still give one
    // line.
    std::uint32_t worn[3] = {0, 0, 0};
    for (int slot = INVENTORY_FIRST_EQUIPMENT; slot < INVENTORY_SLOTS; slot++) {
        if (!inventory[slot].kind) continue;
        std::uint32_t f[3];
        get_full_object_flags(&inventory[slot], &f[0], &f[1], &f[2]);
        for (int w = 0; w < 3; w++) worn[w] |= f[w];
    }
    add_flag_lines(lines, equipment_lines, EQUIPMENT_LINE_COUNT, worn);
    // The weapon slot decides whether this section appears, but the flags tested are the merged
    // ones of everything worn.
    if (inventory[INVENTORY_WEAPON].kind) add_flag_lines(lines, weapon_lines, WEAPON_LINE_COUNT, worn);
    return lines;
}

void start_powers_page()
{
    blank_terminal();
    draw_text_clear_rest(POWERS_HEADING, 1, 0);
}

}  // namespace

bool restore_player_hp(int amount)
{
    if (player->hp >= player->max_hp) return false;
    // The sum is made in int and cast to 16 bits only when it is below max_hp, so a huge amount
    // cannot wrap around.
    const int hp = player->hp + amount;
    if (hp >= player->max_hp) {
        player->hp = player->max_hp;
        // A leftover fraction on top of the maximum would put the player above full.
        player->hp_frac = 0;
    } else {
        player->hp = static_cast<std::int16_t>(hp);
    }
    player->pending_redraw |= REDRAW_HP;
    player->pending_window |= CHARACTER_WINDOWS;
    // The wording follows the amount asked for, not the points gained: healing 40 with one point
    // missing still gives the strongest message.
    if (amount < 5) {
        show_message("少し気分が良くなった。");
    } else if (amount < 15) {
        show_message("気分が良くなった。");
    } else if (amount < 35) {
        show_message("とても気分が良くなった。");
    } else {
        show_message("ひじょうに気分が良くなった。");
    }
    return true;
}

void restore_player_wholly()
{
    player->hp = player->max_hp;
    player->hp_frac = 0;
    player->mana = player->max_mana;
    player->mana_frac = 0;
    change_blindness_timer(0);
    change_confusion_timer(0);
    change_poison_timer(0);
    change_fear_timer(0);
    change_paralysis_timer(0);
    change_hallucination_timer(0);
    change_stun_level(0);
    change_cut_level(0);
}

void create_glyph_here()
{
    const int y = player->grid_y, x = player->grid_x;
    // Needs plain floor without an object. The same message is given when the feature is what
    // refuses the glyph.
    if (level_map.feature[y][x] != FEAT_FLOOR || level_map.object_index[y][x] != 0) {
        show_message("床上のアイテムが呪文を跳ね返した。");
        return;
    }
    set_grid_feature(y, x, FEAT_GLYPH);
}

bool drain_stat_with_message(int stat)
{
    if (!is_stat(stat)) return false;
    // Relies on the sustain abilities being numbered in statistic order. A sustained statistic
    // counts as an effect, so the result is true although nothing was lost.
    if (has_ability(ABILITY_SUST_STR + stat)) {
        show_message_format("一瞬とても%sなった気がしたが、気のせいだったようだ。", stat_loss_adjective_table[stat]);
        return true;
    }
    if (!lower_stat(stat, 10, false)) return false;
    show_message_format("ひどく%sなった気がする。", stat_loss_adjective_table[stat]);
    return true;
}

bool restore_stat_with_message(int stat)
{
    if (!is_stat(stat) || !reset_stat_to_max(stat)) return false;
    show_message_format("元通りに%sなった気がする。", stat_gain_adjective_table[stat]);
    return true;
}

bool gain_stat_with_message(int stat)
{
    if (!is_stat(stat)) return false;
    // Restoring comes first so that the raise starts from the full value. If both happen, only the
    // gain is announced; if the raise fails, the restoring is.
    const bool restored = reset_stat_to_max(stat);
    if (raise_stat(stat)) {
        show_message_format("君はとても%sなった！", stat_gain_adjective_table[stat]);
        return true;
    }
    if (!restored) return false;
    show_message_format("元通りに%sなった気がする。", stat_gain_adjective_table[stat]);
    return true;
}

void identify_all_carried()
{
    for (object_instance &object : inventory) {
        if (!object.kind) continue;
        mark_kind_aware(&object);
        mark_object_known(&object);
    }
    player->pending_update |= UPDATE_BONUSES;
    // Newly known objects may now stack or belong elsewhere in the pack.
    player->pending_notice |= NOTICE_COMBINE_PACK | NOTICE_SORT_PACK;
    player->pending_window |= CARRIED_WINDOWS;
}

void lift_object_curse(object_instance *object)
{
    if (!object) return;
    object->ident &= ~IDENT_CURSED;
    // The discount field also stores the feeling about an object, from OBJECT_FEELING_FIRST
    // upwards. An old feeling gives way to the uncursed one, while a real price discount is kept
    // and then no feeling is written.
    if (object->discount >= OBJECT_FEELING_FIRST) object->discount = 0;
    if (object->discount == 0) object->discount = OBJECT_FEELING_UNCURSED;
    object->ident |= IDENT_SENSED;
}

int lift_curses_worn(bool heavy_too)
{
    int count = 0;
    for (int slot = INVENTORY_FIRST_EQUIPMENT; slot < INVENTORY_SLOTS; slot++) {
        object_instance &object = inventory[slot];
        if (!object.kind || !(object.ident & IDENT_CURSED)) continue;
        std::uint32_t f1, f2, f3;
        get_full_object_flags(&object, &f1, &f2, &f3);
        // Tested before the heavy curse, so heavy_too cannot free a permanently cursed object.
        if (f3 & TR3_PERMA_CURSE) continue;
        if ((f3 & TR3_HEAVY_CURSE) && !heavy_too) continue;
        lift_object_curse(&object);
        player->pending_update |= UPDATE_BONUSES;
        player->pending_window |= WINDOW_EQUIPMENT;
        count++;
    }
    return count;
}

int lift_equipment_curses(bool heavy_too) { return lift_curses_worn(heavy_too); }

void list_player_powers()
{
    const std::vector<const char *> lines = collect_power_lines();
    push_screen();
    start_powers_page();
    int row = POWERS_FIRST_ROW;
    for (std::size_t i = 0; i < lines.size(); i++) {
        draw_text_clear_rest(lines[i], row, 0);
        // Twenty lines fill rows 2 to 21 without a second page, and the closing prompt lands on
        // row 22. With twenty-one, the last line opens a new page on row 2 and the prompt follows
        // on row 3.
        if (row == POWERS_LAST_ROW && i + 1 < lines.size()) {
            draw_text_clear_rest("-- 続く --", POWERS_LAST_ROW + 1, 0);
            read_key();
            start_powers_page();
            row = POWERS_FIRST_ROW;
        } else {
            row++;
        }
    }
    draw_text_clear_rest("[何かキーを押すとゲームに戻ります]", row, 0);
    read_key();
    pop_screen();
}

bool forget_knowledge()
{
    for (object_instance &object : inventory) {
        // Fully known objects keep what is known of them.
        if (!object.kind || (object.ident & IDENT_FULLY_KNOWN)) continue;
        if (object.discount >= OBJECT_FEELING_FIRST) object.discount = 0;
        object.ident &= ~(IDENT_SENSED | IDENT_KNOWN_EMPTY | IDENT_KNOWN);
    }
    player->pending_update |= UPDATE_BONUSES;
    player->pending_notice |= NOTICE_COMBINE_PACK | NOTICE_SORT_PACK;
    player->pending_window |= CARRIED_WINDOWS;
    forget_whole_level();
    return true;
}

void toggle_recall()
{
    if (option_is_on(OPT_adult_ironman) && !player->has_won) {
        show_message("何もおきなかった。");
        return;
    }
    // A running timer means that this use cancels the recall.
    if (player->recall_timer) {
        player->recall_timer = 0;
        show_message("張りつめた大気が流れ去った...");
        return;
    }
    // Declining leaves recall_level as it was, and the recall starts either way.
    if (player->dungeon_level > 0 && player->dungeon_level != player->recall_level) {
        if (ask_yes_no("ここは最深到達階より浅い階です。この階に戻って来ますか？ ")) {
            player->recall_level = player->dungeon_level;
        }
    }
    // Zero means no recall, so the random part is added to a base of 15.
    player->recall_timer = static_cast<std::int16_t>(15 + pick_random_below(20));
    show_message("回りの大気が張りつめてきた...");
}
