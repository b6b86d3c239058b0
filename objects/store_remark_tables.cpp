// What store owners say: acceptance, counter-offers, anger, warnings, puzzlement and
// their feelings about a sale, with the black market's own ruder words.
#include "objects/store_haggling.h"

namespace {

// Turns the shopkeepers' fixed lines into pointer-and-count tables that the haggling code reads.
// The string arrays stay private to this file, and the extern tables at its end are the only way
// in. table_of takes each array by reference, so the compiler deduces N and a line can be added or
// dropped without touching a count. The tables point into the arrays and own nothing, and since
// both are constant data they are ready before any code runs.
template <int N>
constexpr remark_table table_of(const char *const (&texts)[N])
{
    return remark_table{texts, N};
}

const char *const accept_shop[] = {
    "オーケーだ。", "結構だ。", "そうしよう！", "賛成だ！", "よし！", "わかった！",
};
const char *const accept_market[] = {
    "まあ、それでいいや。", "今日はそれで勘弁してやる。", "分かったよ。",
    "しょうがない。", "それで我慢するよ。", "こんなもんだろう。",
};

// Both purchase_final_remarks and sale_final_remarks point at this one array, so the wording has
// to suit an owner who is selling as well as one who is buying.
const char *const final_offer[] = {
    "私の忍耐力を試しているのかい？ $%s が最後だ。",
    "我慢にも限度があるぞ。 $%s が最後だ。",
};

// Each counter-offer holds exactly one %s, and a new line must do the same. With the amount "120"
// the third line reads "ハ！ $120 以下はないね。".
const char *const purchase_shop[] = {
    " $%s ぐらいは出さなきゃダメだよ。",
    " $%s なら受け取ってもいいが。",
    "ハ！ $%s 以下はないね。",
    "何て奴だ！ $%s 以下はあり得ないぞ。",
    "それじゃ少なすぎる！ $%s は欲しいところだ。",
    "バカにしている！ $%s はもらわないと。",
    "嘘だろう！ $%s でどうだい？",
    "おいおい！ $%s を考えてくれないか？",
    "千年の不運に見舞われるがいい！ $%s だ。",
    "お前の大切なものに災いあれ！ $%s でどうだ。",
    "アズラクルに賞味されるがいい！本当は $%s なんだろう？",
    "お前の母親はオーガか！ $%s は出すつもりなんだろ？",
};
const char *const purchase_market[] = {
    "いくら俺様がお人好しとはいえ $%s が限界だね。嫌なら帰りな。",
    "金がないのかい、あんた？まずは家に帰って $%s 揃えてきな。",
    "物の価値が分からん奴だな。これは $%s が普通なんだよ。",
    "俺の付けた値段に文句があるのか？ $%s が限界だ。",
    "ひょっとして新手の冗談かい？ $%s 持ってないなら帰りな。",
    "うちは他の店とは違うんだよ。$%s ぐらいは出しな。",
    "買う気がないなら帰りな。 $%s だと言っているんだ。",
    "話にならないね。 $%s くらい持っているんだろ？",
    "は？なんだそりゃ？ $%s の間違いか、ひょっとして？",
    "出口はあっちだよ。それとも $%s 出せるのかい、あんたに。",
    "命知らずな奴だな。 $%s 出せば今日の所は勘弁してやるよ。",
    "うちの店は貧乏人お断りだ。 $%s ぐらい出せないのかい？",
};

// Here the owner is the one paying, so these lines push the price down, where the purchase lines
// push it up.
const char *const sale_shop[] = {
    "本音を言うと $%s でいいんだろ？",
    " $%s でどうだい？",
    " $%s ぐらいなら出してもいいが。",
    " $%s 以上払うなんて考えられないね。",
    "まあ落ちついて。 $%s でどうだい？",
    "そのガラクタなら $%s で引き取るよ。",
    "それじゃ高すぎる！ $%s がいいとこだろ。",
    "どうせいらないんだろ！ $%s でいいだろ？",
    "だめだめ！ $%s がずっとお似合いだよ。",
    "バカにしている！ $%s がせいぜいだ。",
    " $%s なら嬉しいところだがなあ。",
    " $%s 、それ以上はビタ一文出さないよ！",
};
const char *const sale_market[] = {
    " $%s ってところだね。そのどうしようもないガラクタは。",
    "この俺が $%s って言っているんだから、その通りにした方が身のためだぞ。",
    "俺の優しさに甘えるのもいい加減にしておけ。 $%s だ。",
    "その品なら $%s で売ってくれているがね、常識ある紳士はみんな。",
    "こりゃまた、がめつい奴だな。いくら俺が温厚とはいえ $%s が限界だ。",
    " $%s だ。別に俺はそんなガラクタ欲しくはないんだから。",
    "俺の鑑定額が気に入らないのか？ $%s 、嫌なら帰りな。",
    " $%s で引き取ってやるよ。喜んで受け取りな、貧乏人。",
    "物の価値が分からん奴は始末におえんな。それは $%s なんだよ。",
    "そんなに金が欲しいのか、あんた？ $%s で満足できんのか？",
    "入る店間違えてんじゃないのか？ $%s で嫌なら他をあたってくれ。",
    "俺の言い値にケチをつける奴がいるとは！ その度胸に免じて $%s だ。",
};

// An outburst has two parts: a complaint from this group and an order to leave from the next. No
// line refers to another, so any complaint reads well before any order.
const char *const angry_first_shop[] = {
    "もうたくさんだ！何度も私をわずらわせないでくれ！",
    "うがー！一日の我慢の限度を超えている！",
    "もういい！時間の無駄以外のなにものでもない！",
    "もうやってられないよ！顔も見たくない！",
};
const char *const angry_first_market[] = {
    "なめやがって！温厚な俺様でも限界があるってことを知れ！",
    "俺をここまで怒らせて...命があるだけでもありがたいと思え！",
    "ふざけてるのか！冷やかしなら相手を見てからにしろ！",
    "いいかげんにしろ！今度こんなまねしたらただじゃおかねえぞ！",
};

const char *const angry_second_shop[] = {
    "店から出て行け！", "俺の前から消え失せろ！", "どっかに行っちまえ！", "出ろ、出ろ、出て行け！",
};
const char *const angry_second_market[] = {
    "二度とうちに来るんじゃねえ！！", "とっとと、どっかへ失せろ！！", "今すぐ消え失せろ！！", "出ていけ！出ていけ！！",
};

const char *const warning_shop[] = {
    "考え直してくれ。", "そりゃおかしい！", "もっと真面目に言ってくれ！", "交渉する気があるのかい？",
    "冷やかしに来たのか！", "悪い冗談だ！", "我慢くらべかい。", "ふーむ、良い天気だ。",
};
const char *const warning_market[] = {
    "時間の無駄だな、これは。", "厄介なお客様だな！", "話して分かる相手じゃなさそうだ。", "痛い目にあいたいらしいな！",
    "なんて強欲な奴だ！", "話にならん輩だ！", "どうしようもない貧乏人だ！", "喧嘩を売っているのか？",
};

const char *const what[] = {
    "どうやら聞き間違えたらしい。", "失礼、よく聞こえなかったよ。", "すまない、何だって？", "悪い、もう一度言ってくれる？",
};

// Some sale results are speech and others narrate what the owner does, so each must stand as a
// whole message with no speaker put in front.
const char *const sale_worthless[] = {
    "うわああぁぁ！", "なんてこった！", "誰かがむせび泣く声が聞こえる...。", "店主が悔しげにわめいている！",
};
const char *const sale_loss[] = {
    "くそう！", "この悪魔め！", "店主が恨めしそうに見ている。", "店主が睨んでいる。",
};
const char *const sale_gain[] = {
    "すばらしい！", "君が天使に見えるよ！", "店主がクスクス笑っている。", "店主が大声で笑っている。",
};
const char *const sale_great_gain[] = {
    "やっほぅ！", "こんなおいしい思いをしたら、真面目に働けなくなるなぁ。", "店主は嬉しくて跳ね回っている。",
    "店主は満面に笑みをたたえている。",
};

}  // namespace

// A const object at namespace scope is local to its file by default. The extern declarations in
// the included header are what make these tables visible to other files.
const remark_table accept_remarks[2] = {table_of(accept_shop), table_of(accept_market)};
const remark_table purchase_final_remarks = table_of(final_offer);
const remark_table purchase_counter_remarks[2] = {table_of(purchase_shop), table_of(purchase_market)};
const remark_table sale_final_remarks = table_of(final_offer);
const remark_table sale_counter_remarks[2] = {table_of(sale_shop), table_of(sale_market)};
const remark_table angry_first_remarks[2] = {table_of(angry_first_shop), table_of(angry_first_market)};
const remark_table angry_second_remarks[2] = {table_of(angry_second_shop), table_of(angry_second_market)};
const remark_table insult_warning_remarks[2] = {table_of(warning_shop), table_of(warning_market)};
const remark_table what_remarks = table_of(what);
// The order is fixed by the message type: index 0 answers type 17, 1 type 18, 2 type 19 and 3 type
// 20. Swapping two tables would play one result's sound with another's text.
const remark_table sale_result_remarks[SALE_RESULT_TYPES] = {table_of(sale_worthless), table_of(sale_loss),
                                                             table_of(sale_gain), table_of(sale_great_gain)};
