// The menu of the advanced monster traps: its heading and one line per kind.
#include "player/stealing_and_traps.h"

const char advanced_trap_menu_heading[] = "        高度なトラップを選んでください (ESCでキャンセル):";

const char *const advanced_trap_menu_lines[ADVANCED_TRAP_COUNT] = {
    "    a) 頑丈なトラップ           - (壊れにくい)",
    "    b) 減速のトラップ           - (モンスターを遅くする)",
    "    c) 混乱のトラップ           - (モンスターを混乱させる)",
    "    d) 毒ガスのトラップ         - (毒の雲を作り出す)",
    "    e) 生命力吸収のトラップ     - (命あるモンスターを傷つける)",
    "    f) 稲妻のトラップ           - (サンダー・ボルトを放つ)",
    "    g) 爆発のトラップ           - (一定範囲にダメージを与える)",
    "    h) ポータルのトラップ       - (モンスターをテレポートさせる)",
    "    i) モンスター退散のトラップ - (範囲内のすべてのモンスターを傷つける)",
};
