// The services of the stores: which store sells each, its base price and its name.
#include "objects/store_services.h"

#include "objects/stores.h"

// Each row is one service: the store selling it, the base price that compute_service_price scales,
// and the menu text. The SERVICE_ numbers index these rows directly, so row order must match them.
// Within a store, menu letters follow row order too, and a trailing "[v]" makes the list print its
// note about varying prices.
const store_service_entry store_service_table[STORE_SERVICE_COUNT] = {
    {STORE_ARMOURY, 125, "アーマーを強化する [v]"},
    {STORE_WEAPONSMITH, 125, "命中率を強化する [v]"},
    {STORE_WEAPONSMITH, 125, "ダメージボーナスを強化する [v]"},
    {STORE_WEAPONSMITH, 35000, "武器に元素属性を付与する [v]"},
    {STORE_WEAPONSMITH, 17500, "矢玉に元素属性を付与する [v]"},
    {STORE_MAGIC, 175, "アイテムの魔力を充填する [v]"},
    {STORE_MAGIC, 75, "アイテムを鑑定する"},
    {STORE_MAGIC, 4500, "アイテムを*鑑定*する"},
    {STORE_TEMPLE, 75, "致命傷を治癒する"},
    {STORE_TEMPLE, 1000, "生命力を復活させる"},
    {STORE_TEMPLE, 300, "呪いを除去する"},
    {STORE_TEMPLE, 15000, "*呪い*を除去する"},
    {STORE_ALCHEMIST, 700, "ステータスを復活させる"},
    {STORE_ALCHEMIST, 37500, "ステータスを上昇させる"},
    {GUILD_STORE, 750000, "アーティファクトを生成する [v]"},
    {STORE_TEMPLE, 25000, "ダンジョンの祈祷書を購入する [v]"},
    {STORE_MAGIC, 25000, "ダンジョンの呪文書を購入する [v]"},
    {GUILD_STORE, 150, "クエスト・モンスターを調査する [v]"},
    {STORE_TEMPLE, 20000, "体力回復の薬を購入する"},
    {STORE_TEMPLE, 125000, "生命の薬を購入する"},
    {GUILD_STORE, 0, "クエストを放棄する"},
    {STORE_TEMPLE, 100000, "祈祷書に耐火処理を施す [v]"},
    {STORE_MAGIC, 100000, "呪文書に耐火処理を施す [v]"},
};
