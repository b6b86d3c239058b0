// The option table data, fixed at build time; unused numbers have no name and default off.
#include "records/option_table.h"

#include <cstring>

#include "player/player_state.h"
#include "records/window_flags.h"

// Holds the fixed description of the options and moves their current values between
// player_settings and packed words. An option's number is its position here, and also its index in
// option_bytes and its bit in the words, so an entry cannot be moved without changing what stored
// words mean. The functions below treat an entry without a name as no option. Numbers run in
// blocks: ordinary options below 128, birth_ from 128, cheat_ from 160, adult_ from 192 and score_
// from 224. Each adult_ or score_ entry lies 64 after its birth_ or cheat_ partner.
const option_entry option_table[OPTION_COUNT] = {
    /*   0 */ {"rogue_like_commands", "ローグ風キー配置を使用する", false, '1', 1},
    /*   1 */ {"quick_messages", "クイック・メッセージを使用する", true, '1', 2},
    /*   2 */ {"floor_query_flag", "床上のアイテム選択時に確認する", false, '1', 3},
    /*   3 */ {"carry_query_flag", "アイテムを拾う前に確認する", true, '1', 4},
    /*   4 */ {"use_old_target", "常に以前のターゲットを指定する", false, '1', 5},
    /*   5 */ {"always_pickup", "常にアイテムを拾う", false, '1', 6},
    /*   6 */ {"always_repeat", "コマンド自動繰り返し", false, '1', 7},
    /*   7 */ {"depth_in_feet", "ダンジョンの深さをフィートで表示する", false, '5', 1},
    /*   8 */ {"stack_force_notes", "異なる銘のアイテムをまとめる", false, '1', 8},
    /*   9 */ {"stack_force_costs", "異なる割引表示のアイテムをまとめる", false, '1', 9},
    /*  10 */ {"show_labels", "装備一覧で装備場所を表示する", true, '5', 2},
    /*  11 */ {"show_weights", "アイテム一覧で重量を表示する", true, '5', 3},
    /*  12 */ {"show_choices", "持ち物/装備ウィンドウに選択アイテム表示", true, '5', 4},
    /*  13 */ {"show_details", "モンスターの思い出を詳しく表示する", true, '5', 5},
    /*  14 */ {"ring_bell", "ビープ音を鳴らす(エラー時など)", true, '1', 10},
    /*  15 */ {"show_flavors", "アイテムの外見も表示する", false, '5', 6},
    /*  16 */ {"run_ignore_stairs", "階段を無視して走る", true, '2', 1},
    /*  17 */ {"run_ignore_doors", "ドアを無視して走る", true, '2', 2},
    /*  18 */ {"run_cut_corners", "角は斜めに走る", true, '2', 3},
    /*  19 */ {"run_use_corners", "角を走っていく", true, '2', 4},
    /*  20 */ {"disturb_move", "どこのモンスターが動いても行動を中止する", true, '2', 5},
    /*  21 */ {"disturb_near", "視界内モンスターが動いたら行動を中止する", true, '2', 6},
    /*  22 */ {"disturb_panel", "画面スクロール時に行動を中止する", true, '2', 7},
    /*  23 */ {"disturb_state", "自分のステータス変化時に行動を中止する", true, '2', 8},
    /*  24 */ {"disturb_minor", "些細なことが起きても行動を中止する", true, '2', 9},
    /*  25 */ {"disturb_wakeup", "視界内モンスターが目を覚ましたら行動を中止する", true, '2', 10},
    /*  26 */ {nullptr, nullptr, false, 0, 0},
    /*  27 */ {nullptr, nullptr, false, 0, 0},
    /*  28 */ {"verify_destroy", "アイテムを破壊するときに確認する", true, '2', 11},
    /*  29 */ {"verify_special", "特別なコマンドを使うときに確認する", true, '2', 12},
    /*  30 */ {"allow_quantity", "数量を選べるようにする", true, '2', 13},
    /*  31 */ {nullptr, nullptr, false, 0, 0},
    /*  32 */ {"auto_haggle", "店で値切り交渉をしない", true, '3', 1},
    /*  33 */ {"auto_scum", "階の雰囲気自動選り好み", false, '3', 2},
    /*  34 */ {"allow_themed_levels", "テーマを持つ階を生成する", true, '3', 3},
    /*  35 */ {nullptr, nullptr, false, 0, 0},
    /*  36 */ {"expand_look", "「回りを調べる」コマンドを拡張する", true, '3', 4},
    /*  37 */ {"expand_list", "「一覧」コマンドを拡張する", true, '3', 5},
    /*  38 */ {"view_perma_grids", "明るい場所はそのままにする", true, '3', 6},
    /*  39 */ {"view_torch_grids", "明かりで照らした場所はそのままにする", false, '3', 7},
    /*  40 */ {"dungeon_align", "ダンジョン生成時に部屋をそろえる", true, '3', 8},
    /*  41 */ {"dungeon_stair", "階段をつなげてダンジョンを生成する", true, '3', 9},
    /*  42 */ {nullptr, nullptr, false, 0, 0},
    /*  43 */ {nullptr, nullptr, false, 0, 0},
    /*  44 */ {nullptr, nullptr, false, 0, 0},
    /*  45 */ {nullptr, nullptr, false, 0, 0},
    /*  46 */ {nullptr, nullptr, false, 0, 0},
    /*  47 */ {"smart_cheat", "モンスターはプレイヤーの弱みを突く", false, '3', 10},
    /*  48 */ {"view_reduce_lite", "走っているときは明かりの半径を減少する", false, '4', 1},
    /*  49 */ {"hidden_player", "走っているときはプレイヤーを隠す", false, '4', 2},
    /*  50 */ {"avoid_abort", "連続コマンドはキー入力で中断しない", false, '4', 3},
    /*  51 */ {"avoid_other", "モンスターの特別な色を使用しない", false, '4', 4},
    /*  52 */ {"flush_failure", "様々なミス発生時に入力をクリアする", true, '4', 5},
    /*  53 */ {"flush_disturb", "行動中止時に入力をクリアする", false, '4', 6},
    /*  54 */ {nullptr, nullptr, false, 0, 0},
    /*  55 */ {"fresh_before", "コマンド前に常に入力をクリアする", true, '4', 7},
    /*  56 */ {"fresh_after", "様々なことの後に画面を再描画する", false, '4', 8},
    /*  57 */ {nullptr, nullptr, false, 0, 0},
    /*  58 */ {"compress_savefile", "セーブ・ファイル中のメッセージを圧縮する", true, '4', 9},
    /*  59 */ {"hilite_player", "プレイヤーにカーソルを合わせる", false, '5', 7},
    /*  60 */ {"view_yellow_lite", "明かりの範囲を特別な色で表示する", true, '5', 8},
    /*  61 */ {"view_bright_lite", "視界の範囲を特別な色で表示する", true, '5', 9},
    /*  62 */ {"view_granite_lite", "壁を特別な色で表示する", true, '5', 10},
    /*  63 */ {"view_special_lite", "床を特別な色で表示する", true, '5', 11},
    /*  64 */ {"easy_open", "方向の入力なしにドアの開閉/罠の解除を行う", false, '1', 11},
    /*  65 */ {"easy_alter", "移動時にドアの開閉/罠の解除を行う", false, '1', 12},
    /*  66 */ {"easy_floor", "床上で重なったアイテムをリストする", false, '1', 13},
    /*  67 */ {"show_piles", "重なったアイテム別の文字・色で表示する", false, '5', 14},
    /*  68 */ {"center_player", "常にプレイヤーを中心に置く(超重い)", false, '5', 12},
    /*  69 */ {"run_avoid_center", "走っている時は中心に置かない", false, '5', 13},
    /*  70 */ {"scroll_target", "目標を選択するときにスクロールする", false, '1', 14},
    /*  71 */ {"auto_more", "自動的に '-続く-' を飛ばす", false, '2', 14},
    /*  72 */ {"toggle_xp", "経験値表示を逆にする", false, '5', 18},
    /*  73 */ {"always_show_list", "自動的に一覧を表示する", false, '5', 19},
    /*  74 */ {"hp_changes_color", "プレイヤーの色でHPを示す", true, '5', 15},
    /*  75 */ {"verify_leave_quests", "クエストの階から別の階に行く時確認する", false, '5', 16},
    /*  76 */ {"mark_squelch_items", "自動破壊対象のアイテムをドットで表示する", false, '5', 17},
    /*  77 */ {nullptr, nullptr, false, 0, 0},
    /*  78 */ {nullptr, nullptr, false, 0, 0},
    /*  79 */ {nullptr, nullptr, false, 0, 0},
    /*  80 */ {nullptr, nullptr, false, 0, 0},
    /*  81 */ {nullptr, nullptr, false, 0, 0},
    /*  82 */ {nullptr, nullptr, false, 0, 0},
    /*  83 */ {nullptr, nullptr, false, 0, 0},
    /*  84 */ {nullptr, nullptr, false, 0, 0},
    /*  85 */ {nullptr, nullptr, false, 0, 0},
    /*  86 */ {nullptr, nullptr, false, 0, 0},
    /*  87 */ {nullptr, nullptr, false, 0, 0},
    /*  88 */ {nullptr, nullptr, false, 0, 0},
    /*  89 */ {nullptr, nullptr, false, 0, 0},
    /*  90 */ {nullptr, nullptr, false, 0, 0},
    /*  91 */ {nullptr, nullptr, false, 0, 0},
    /*  92 */ {nullptr, nullptr, false, 0, 0},
    /*  93 */ {nullptr, nullptr, false, 0, 0},
    /*  94 */ {nullptr, nullptr, false, 0, 0},
    /*  95 */ {nullptr, nullptr, false, 0, 0},
    /*  96 */ {nullptr, nullptr, false, 0, 0},
    /*  97 */ {nullptr, nullptr, false, 0, 0},
    /*  98 */ {nullptr, nullptr, false, 0, 0},
    /*  99 */ {nullptr, nullptr, false, 0, 0},
    /* 100 */ {nullptr, nullptr, false, 0, 0},
    /* 101 */ {nullptr, nullptr, false, 0, 0},
    /* 102 */ {nullptr, nullptr, false, 0, 0},
    /* 103 */ {nullptr, nullptr, false, 0, 0},
    /* 104 */ {nullptr, nullptr, false, 0, 0},
    /* 105 */ {nullptr, nullptr, false, 0, 0},
    /* 106 */ {nullptr, nullptr, false, 0, 0},
    /* 107 */ {nullptr, nullptr, false, 0, 0},
    /* 108 */ {nullptr, nullptr, false, 0, 0},
    /* 109 */ {nullptr, nullptr, false, 0, 0},
    /* 110 */ {nullptr, nullptr, false, 0, 0},
    /* 111 */ {nullptr, nullptr, false, 0, 0},
    /* 112 */ {nullptr, nullptr, false, 0, 0},
    /* 113 */ {nullptr, nullptr, false, 0, 0},
    /* 114 */ {nullptr, nullptr, false, 0, 0},
    /* 115 */ {nullptr, nullptr, false, 0, 0},
    /* 116 */ {nullptr, nullptr, false, 0, 0},
    /* 117 */ {nullptr, nullptr, false, 0, 0},
    /* 118 */ {nullptr, nullptr, false, 0, 0},
    /* 119 */ {nullptr, nullptr, false, 0, 0},
    /* 120 */ {nullptr, nullptr, false, 0, 0},
    /* 121 */ {"use_command_menu", "メニューによるコマンド選択を有効にする", true, 'J', 6},
    /* 122 */ {"old_way_of_counting", "複数アイテムの表示を従来の形式にする", false, 'J', 5},
    /* 123 */ {"english_others", "種族/職業/称号を英語で表示する", false, 'J', 4},
    /* 124 */ {"powerup_home", "我が家を20ページに拡張する", true, 'J', 3},
    /* 125 */ {"english_monster", "モンスター名を英語で表示する", false, 'J', 2},
    /* 126 */ {"english_object", "アイテム名を英語で表示する", false, 'J', 1},
    /* 127 */ {nullptr, nullptr, false, 0, 0},
    /* 128 */ {"birth_point_based", "初期: ポイントによるステータス設定を行う", false, '6', 1},
    /* 129 */ {"birth_auto_roller", "初期: ステータスの最小値を設定可能にする", false, '6', 2},
    /* 130 */ {"birth_maximize", "初期: 種族/職業ボーナスの効果を最大化する", true, '6', 3},
    /* 131 */ {"birth_preserve", "初期: レベル移動時にアーティファクトを保存する", true, '6', 4},
    /* 132 */ {"birth_ironman", "初期: [鉄人]帰還と上り階段なし", false, '6', 5},
    /* 133 */ {"birth_no_stores", "初期: [鉄人]店/自宅を使用しない", false, '6', 6},
    /* 134 */ {"birth_no_artifacts", "初期: [鉄人]アーティファクトを生成しない", false, '6', 7},
    /* 135 */ {"birth_rand_artifacts", "初期: アーティファクトの能力を乱数で決める(beta)", false, '6', 8},
    /* 136 */ {"birth_no_stacking", "初期: 床に複数のアイテムをおけないようにする", false, '6', 9},
    /* 137 */ {"birth_take_notes", "初期: メモをファイルに書き出す", true, '6', 10},
    /* 138 */ {"birth_force_small_lev", "初期: 常に小さいフロアを生成する", false, '6', 11},
    /* 139 */ {"birth_retain_squelch", "初期: 自動破壊設定を保持する", false, '6', 12},
    /* 140 */ {"birth_no_quests", "初期: クエストを無効にする", false, '6', 13},
    /* 141 */ {"birth_no_player ghosts", "初期: プレイヤーの幽霊を無効にする", false, '6', 14},
    /* 142 */ {"birth_no_store_services", "初期: 店のサービスを無効にする", false, '6', 15},
    /* 143 */ {"birth_no_xtra_artifacts", "初期: 追加アーティファクトを無効にする", false, '6', 16},
    /* 144 */ {nullptr, nullptr, false, 0, 0},
    /* 145 */ {nullptr, nullptr, false, 0, 0},
    /* 146 */ {nullptr, nullptr, false, 0, 0},
    /* 147 */ {nullptr, nullptr, false, 0, 0},
    /* 148 */ {nullptr, nullptr, false, 0, 0},
    /* 149 */ {nullptr, nullptr, false, 0, 0},
    /* 150 */ {nullptr, nullptr, false, 0, 0},
    /* 151 */ {nullptr, nullptr, false, 0, 0},
    /* 152 */ {nullptr, nullptr, false, 0, 0},
    /* 153 */ {nullptr, nullptr, false, 0, 0},
    /* 154 */ {nullptr, nullptr, false, 0, 0},
    /* 155 */ {nullptr, nullptr, false, 0, 0},
    /* 156 */ {nullptr, nullptr, false, 0, 0},
    /* 157 */ {nullptr, nullptr, false, 0, 0},
    /* 158 */ {nullptr, nullptr, false, 0, 0},
    /* 159 */ {nullptr, nullptr, false, 0, 0},
    /* 160 */ {"cheat_peek", "詐欺: アイテムの生成をのぞき見る", false, '7', 1},
    /* 161 */ {"cheat_hear", "詐欺: モンスターの生成をのぞき見る", false, '7', 2},
    /* 162 */ {"cheat_room", "詐欺: ダンジョンの生成をのぞき見る", false, '7', 3},
    /* 163 */ {"cheat_xtra", "詐欺: その他の事をのぞき見る", false, '7', 4},
    /* 164 */ {"cheat_know", "詐欺: 完全なモンスターの思い出を知る", false, '7', 5},
    /* 165 */ {"cheat_live", "詐欺: 死を回避することを可能にする", false, '7', 6},
    /* 166 */ {nullptr, nullptr, false, 0, 0},
    /* 167 */ {nullptr, nullptr, false, 0, 0},
    /* 168 */ {nullptr, nullptr, false, 0, 0},
    /* 169 */ {nullptr, nullptr, false, 0, 0},
    /* 170 */ {nullptr, nullptr, false, 0, 0},
    /* 171 */ {nullptr, nullptr, false, 0, 0},
    /* 172 */ {nullptr, nullptr, false, 0, 0},
    /* 173 */ {nullptr, nullptr, false, 0, 0},
    /* 174 */ {nullptr, nullptr, false, 0, 0},
    /* 175 */ {nullptr, nullptr, false, 0, 0},
    /* 176 */ {nullptr, nullptr, false, 0, 0},
    /* 177 */ {nullptr, nullptr, false, 0, 0},
    /* 178 */ {nullptr, nullptr, false, 0, 0},
    /* 179 */ {nullptr, nullptr, false, 0, 0},
    /* 180 */ {nullptr, nullptr, false, 0, 0},
    /* 181 */ {nullptr, nullptr, false, 0, 0},
    /* 182 */ {nullptr, nullptr, false, 0, 0},
    /* 183 */ {nullptr, nullptr, false, 0, 0},
    /* 184 */ {nullptr, nullptr, false, 0, 0},
    /* 185 */ {nullptr, nullptr, false, 0, 0},
    /* 186 */ {nullptr, nullptr, false, 0, 0},
    /* 187 */ {nullptr, nullptr, false, 0, 0},
    /* 188 */ {nullptr, nullptr, false, 0, 0},
    /* 189 */ {nullptr, nullptr, false, 0, 0},
    /* 190 */ {nullptr, nullptr, false, 0, 0},
    /* 191 */ {nullptr, nullptr, false, 0, 0},
    /* 192 */ {"adult_point_based", "Adult: ポイントによるステータス設定を行う", false, 0, 0},
    /* 193 */ {"adult_auto_roller", "Adult: ステータスの最小値を設定可能にする", false, 0, 0},
    /* 194 */ {"adult_maximize", "Adult: 種族/職業ボーナスの効果を最大化する", true, 0, 0},
    /* 195 */ {"adult_preserve", "Adult: レベル移動時にアーティファクトを保存する", true, 0, 0},
    /* 196 */ {"adult_ironman", "Adult: [鉄人]帰還と上り階段なし", false, 0, 0},
    /* 197 */ {"adult_no_stores", "Adult: [鉄人]店/自宅を使用しない", false, 0, 0},
    /* 198 */ {"adult_no_artifacts", "Adult: [鉄人]アーティファクトを生成しない", false, 0, 0},
    /* 199 */ {"adult_rand_artifacts", "Adult: アーティファクトの能力を乱数で決める(beta)", false, 0, 0},
    /* 200 */ {"adult_no_stacking", "Adult: 床に複数のアイテムをおけないようにする", false, 0, 0},
    /* 201 */ {"adult_take_notes", "Adult: メモをファイルに書き出す", true, 0, 0},
    /* 202 */ {"adult_force_small_lev", "Adult: 常に小さいフロアを生成する", false, 0, 0},
    /* 203 */ {"adult_retain_squelch", "Adult: 自動破壊設定を保持する", false, 0, 0},
    /* 204 */ {"adult_no_quests", "Adult: クエストを無効にする", false, 0, 0},
    /* 205 */ {"adult_no_player ghosts", "Adult: プレイヤーの幽霊を無効にする", false, 0, 0},
    /* 206 */ {"adult_no_store_services", "Adult: 店のサービスを無効にする", false, 0, 0},
    /* 207 */ {"adult_no_xtra_artifacts", "Adult: 追加アーティファクトを無効にする", false, 0, 0},
    /* 208 */ {nullptr, nullptr, false, 0, 0},
    /* 209 */ {nullptr, nullptr, false, 0, 0},
    /* 210 */ {nullptr, nullptr, false, 0, 0},
    /* 211 */ {nullptr, nullptr, false, 0, 0},
    /* 212 */ {nullptr, nullptr, false, 0, 0},
    /* 213 */ {nullptr, nullptr, false, 0, 0},
    /* 214 */ {nullptr, nullptr, false, 0, 0},
    /* 215 */ {nullptr, nullptr, false, 0, 0},
    /* 216 */ {nullptr, nullptr, false, 0, 0},
    /* 217 */ {nullptr, nullptr, false, 0, 0},
    /* 218 */ {nullptr, nullptr, false, 0, 0},
    /* 219 */ {nullptr, nullptr, false, 0, 0},
    /* 220 */ {nullptr, nullptr, false, 0, 0},
    /* 221 */ {nullptr, nullptr, false, 0, 0},
    /* 222 */ {nullptr, nullptr, false, 0, 0},
    /* 223 */ {nullptr, nullptr, false, 0, 0},
    /* 224 */ {"score_peek", "得点: アイテムの生成をのぞき見る", false, 0, 0},
    /* 225 */ {"score_hear", "得点: モンスターの生成をのぞき見る", false, 0, 0},
    /* 226 */ {"score_room", "得点: ダンジョンの生成をのぞき見る", false, 0, 0},
    /* 227 */ {"score_xtra", "得点: その他の事をのぞき見る", false, 0, 0},
    /* 228 */ {"score_know", "得点: 完全なモンスターの思い出を知る", false, 0, 0},
    /* 229 */ {"score_live", "得点: 死を回避することを可能にする", false, 0, 0},
    /* 230 */ {nullptr, nullptr, false, 0, 0},
    /* 231 */ {nullptr, nullptr, false, 0, 0},
    /* 232 */ {nullptr, nullptr, false, 0, 0},
    /* 233 */ {nullptr, nullptr, false, 0, 0},
    /* 234 */ {nullptr, nullptr, false, 0, 0},
    /* 235 */ {nullptr, nullptr, false, 0, 0},
    /* 236 */ {nullptr, nullptr, false, 0, 0},
    /* 237 */ {nullptr, nullptr, false, 0, 0},
    /* 238 */ {nullptr, nullptr, false, 0, 0},
    /* 239 */ {nullptr, nullptr, false, 0, 0},
    /* 240 */ {nullptr, nullptr, false, 0, 0},
    /* 241 */ {nullptr, nullptr, false, 0, 0},
    /* 242 */ {nullptr, nullptr, false, 0, 0},
    /* 243 */ {nullptr, nullptr, false, 0, 0},
    /* 244 */ {nullptr, nullptr, false, 0, 0},
    /* 245 */ {nullptr, nullptr, false, 0, 0},
    /* 246 */ {nullptr, nullptr, false, 0, 0},
    /* 247 */ {nullptr, nullptr, false, 0, 0},
    /* 248 */ {nullptr, nullptr, false, 0, 0},
    /* 249 */ {nullptr, nullptr, false, 0, 0},
    /* 250 */ {nullptr, nullptr, false, 0, 0},
    /* 251 */ {nullptr, nullptr, false, 0, 0},
    /* 252 */ {nullptr, nullptr, false, 0, 0},
    /* 253 */ {nullptr, nullptr, false, 0, 0},
    /* 254 */ {nullptr, nullptr, false, 0, 0},
    /* 255 */ {nullptr, nullptr, false, 0, 0},
};

// Compares the whole name, case included, and returns the first match: "depth_in_feet" gives 7 and
// "adult_take_notes" gives 201. The text shown to the player is not searched.
int find_option_by_name(const char *name)
{
    // The name must be tested first, because strcmp cannot take the null name of an unused entry.
    for (int n = 0; n < OPTION_COUNT; n++)
        if (option_table[n].name && std::strcmp(option_table[n].name, name) == 0) return n;
    // option_is_on treats -1 as an option that is off, so a result may be passed to it unchecked;
    // as an index into option_table or option_bytes it would fall outside the array.
    return -1;
}

// The range is tested before the byte is read, so a number below 0 or past the end gives false
// instead of reading outside option_bytes. Any nonzero byte counts as on.
bool option_is_on(int n)
{
    return n >= 0 && n < OPTION_COUNT && player_settings.option_bytes[n] != 0;
}

// Overwrites every option byte, not only those shown on a page. The cheat_ and score_ entries
// default to off, so their current values are cleared too, and the adult_ entries go back to their
// own defaults. Unused numbers become 0.
void reset_options_to_defaults()
{
    for (int n = 0; n < OPTION_COUNT; n++) player_settings.option_bytes[n] = option_table[n].default_on ? 1 : 0;
}

namespace {

// The range 160 to 191 is exactly one packed word, number 5. Of it the table names only 160 to
// 165; the other bytes are checked as well, so a cheat option added in this block is marked
// without further change.
constexpr int FIRST_CHEAT_OPTION = 160;
constexpr int LAST_CHEAT_OPTION = 191;

// The position within a word; callers choose the word itself with n / 32. Option 137 is bit 9 of
// word 4, since 137 = 4 * 32 + 9. The shifted value is unsigned so that bit 31 can be used like
// the others.
std::uint32_t bit_of(int n) { return std::uint32_t(1) << (n % 32); }

// Collects the bits of the flags that have a name, one mask that serves for all windows. If only
// flags 0 and 3 had names, it would be 1 + 8 = 9. Packing sends it along as the mask, and
// unpacking uses it to drop bits that have no name now.
std::uint32_t named_window_flags()
{
    std::uint32_t mask = 0;
    for (int j = 0; j < WINDOW_FLAG_COUNT; j++)
        if (window_flag_names[j]) mask |= bit_of(j);
    return mask;
}

}  // namespace

// Fills two parallel sets of words: masks says which options exist, bits says which of them are
// on. Both are needed because a 0 in bits alone could mean either an option that is off or a
// number without an option. unpack_option_words reads the pair back.
void pack_option_words(std::uint32_t bits[OPTION_WORD_COUNT], std::uint32_t masks[OPTION_WORD_COUNT])
{
    // The loop below only adds bits, so whatever the caller's arrays held has to be cleared first.
    for (int w = 0; w < OPTION_WORD_COUNT; w++) bits[w] = masks[w] = 0;
    for (int n = 0; n < OPTION_COUNT; n++) {
        // An unused number gets neither a mask bit nor a value bit, even if its byte happens to be
        // nonzero.
        if (!option_table[n].name) continue;
        // Option 71, for example, goes to word 71 / 32 = 2 and bit 71 % 32 = 7, which is the value
        // 128.
        masks[n / 32] |= bit_of(n);
        // Any nonzero byte becomes a single bit, so an option comes back from the words as exactly
        // 0 or 1.
        if (player_settings.option_bytes[n]) bits[n / 32] |= bit_of(n);
    }
}

// Sets an option only when it has a name in the table and its mask bit is set. The others keep the
// value they had before the call, so a caller who wants defaults for options absent from the words
// must run reset_options_to_defaults first.
void unpack_option_words(const std::uint32_t bits[OPTION_WORD_COUNT], const std::uint32_t masks[OPTION_WORD_COUNT])
{
    for (int n = 0; n < OPTION_COUNT; n++) {
        // The mask bit covers options that the writer of the words did not know, and the name
        // covers numbers that are unused in this table; either one missing leaves the byte alone.
        if (!option_table[n].name || !(masks[n / 32] & bit_of(n))) continue;
        // With the mask bit set, a clear value bit really switches the option off. The window
        // flags further down are treated differently, as there bits are only added.
        player_settings.option_bytes[n] = (bits[n / 32] & bit_of(n)) ? 1 : 0;
    }
}

// Here one word belongs to one window, and the bits in it are that window's flags; the words are
// not a run of option numbers as in pack_option_words. OPTION_WORD_COUNT serves as the number of
// windows, so window_content_flags must have at least that many entries.
void pack_window_flag_words(std::uint32_t flags[OPTION_WORD_COUNT], std::uint32_t masks[OPTION_WORD_COUNT])
{
    const std::uint32_t named = named_window_flags();
    for (int t = 0; t < OPTION_WORD_COUNT; t++) {
        // The word is copied whole, with any bits that have no name; the mask beside it tells the
        // reader which bits count.
        flags[t] = player_settings.window_content_flags[t];
        masks[t] = named;
    }
}

// Takes a flag from the words only if its mask bit is set and it still has a name. As in the
// packing function, t is a window number, and window 0 is included.
void unpack_window_flag_words(const std::uint32_t flags[OPTION_WORD_COUNT],
                              const std::uint32_t masks[OPTION_WORD_COUNT])
{
    const std::uint32_t named = named_window_flags();
    // The flags are added to those already set, and none is cleared: with 1 set before, flags 6,
    // mask 3 and named flags 7, 6 & 3 & 7 = 2 is added and the result is 3. A caller who wants
    // just the stored flags must therefore zero window_content_flags beforehand.
    for (int t = 0; t < OPTION_WORD_COUNT; t++) player_settings.window_content_flags[t] |= flags[t] & masks[t] & named;
}

// Copies each cheat option that is on into its score_ partner: cheat_know at 164 marks score_know
// at 228. Marks are only set here, never cleared, so switching the cheat off later does not remove
// its mark, and calling this again changes nothing more. edit_option_page calls it on ESC from
// whichever page is shown.
void mark_score_for_cheat_options()
{
    // SCORE_MARK_OFFSET has to match the distance between the two blocks in option_table, and the
    // last index, 191 plus the offset, must still lie inside option_bytes.
    for (int n = FIRST_CHEAT_OPTION; n <= LAST_CHEAT_OPTION; n++)
        if (player_settings.option_bytes[n]) player_settings.option_bytes[n + SCORE_MARK_OFFSET] = 1;
}
