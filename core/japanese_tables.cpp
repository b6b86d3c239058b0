// The constant tables of the Japanese text routines: characters that may not begin a
// line, the verb endings with their three conjugated forms and the phrases used when
// no ending matches, and the full-width forms of the ASCII characters.
// The literals here become Shift-JIS pairs when compiled.

#include "core/japanese_text.h"

// Closing punctuation, iteration and long-vowel marks, and the small kana: each stays
// on the line of the character before it.
const char line_start_forbidden_list[LINE_START_FORBIDDEN_COUNT][3] = {
    "、", "。", "，", "．", "・", "？", "！", "ヽ", "ヾ", "ゝ",
    "ゞ", "々", "ー", "～", "）", "］", "｝", "」", "』", "ぁ",
    "ぃ", "ぅ", "ぇ", "ぉ", "っ", "ゃ", "ゅ", "ょ", "ァ", "ィ",
    "ゥ", "ェ", "ォ", "ッ", "ャ", "ュ", "ョ",
};

// Longer endings come first so that "できる" and "する" win over the bare "る".
// Forms: continuative stem, te-form, past. "てる" and "ぬ" conjugate as their stems
// say (捨て/捨てて/捨てた, 死に/死んで/死んだ).
const verb_ending_rule verb_ending_rules[VERB_ENDING_RULE_COUNT] = {
    {"できる", {"でき", "できて", "できた"}},
    {"する", {"し", "して", "した"}},
    {"いる", {"い", "いて", "いた"}},
    {"える", {"え", "えて", "えた"}},
    {"ける", {"け", "けて", "けた"}},
    {"げる", {"げ", "げて", "げた"}},
    {"せる", {"せ", "せて", "せた"}},
    {"ぜる", {"ぜ", "ぜて", "ぜた"}},
    {"てる", {"て", "てて", "てた"}},
    {"でる", {"で", "でて", "でた"}},
    {"ねる", {"ね", "ねて", "ねた"}},
    {"へる", {"へ", "へて", "へた"}},
    {"べる", {"べ", "べて", "べた"}},
    {"める", {"め", "めて", "めた"}},
    {"れる", {"れ", "れて", "れた"}},
    {"う", {"い", "って", "った"}},
    {"く", {"き", "いて", "いた"}},
    {"ぐ", {"ぎ", "いで", "いだ"}},
    {"す", {"し", "して", "した"}},
    {"ず", {"じ", "じて", "じた"}},
    {"つ", {"ち", "って", "った"}},
    {"づ", {"ぢ", "って", "った"}},
    {"ぬ", {"に", "んで", "んだ"}},
    {"ふ", {"ひ", "へて", "へた"}},
    {"ぶ", {"び", "んで", "んだ"}},
    {"む", {"み", "んで", "んだ"}},
    {"る", {"り", "って", "った"}},
};

// A phrase that is not a verb still joins the next one: "...そして", "...ことにより",
// "...ことや".
const char *const verb_fallback_texts[3] = {"そして", "ことにより", "ことや"};

// '"', '\'', '\\' and '`' take the quotation marks and backslash of the standard
// double-byte set; their own full-width code points exist only among vendor extensions.
const char full_width_table[FULL_WIDTH_TABLE_SIZE][3] = {
    "　", "！", "”", "＃", "＄", "％", "＆", "’", "（", "）", "＊", "＋", "，", "－", "．", "／",
    "０", "１", "２", "３", "４", "５", "６", "７", "８", "９", "：", "；", "＜", "＝", "＞", "？",
    "＠", "Ａ", "Ｂ", "Ｃ", "Ｄ", "Ｅ", "Ｆ", "Ｇ", "Ｈ", "Ｉ", "Ｊ", "Ｋ", "Ｌ", "Ｍ", "Ｎ", "Ｏ",
    "Ｐ", "Ｑ", "Ｒ", "Ｓ", "Ｔ", "Ｕ", "Ｖ", "Ｗ", "Ｘ", "Ｙ", "Ｚ", "［", "＼", "］", "＾", "＿",
    "‘", "ａ", "ｂ", "ｃ", "ｄ", "ｅ", "ｆ", "ｇ", "ｈ", "ｉ", "ｊ", "ｋ", "ｌ", "ｍ", "ｎ", "ｏ",
    "ｐ", "ｑ", "ｒ", "ｓ", "ｔ", "ｕ", "ｖ", "ｗ", "ｘ", "ｙ", "ｚ", "｛", "｜", "｝", "～", "■",
};
