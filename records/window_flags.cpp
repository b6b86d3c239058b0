// The names of the sub-window content flags.
#include "records/window_flags.h"

// Names each content bit by its position, entry 0 for bit 0, so the order is fixed and a null
// entry must keep its place for the bits after it.
const char *const window_flag_names[WINDOW_FLAG_COUNT] = {
    "持ち物/装備一覧",
    "装備/持ち物一覧",
    "キャラクタ情報(基本)",
    "キャラクタ情報(特別)",
    nullptr,
    nullptr,
    "メッセージ",
    "ダンジョン全体図",
    "モンスターの思い出",
    "アイテムの詳細",
    "モンスターの一覧",
    "記念撮影",
    "スクリプト変数",
    "スクリプト・ソース",
    "ヴァルム・メッセージ",
    "ヴァルム・ステータス",
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};
