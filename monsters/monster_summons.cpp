// The summoning spells of monsters (RF7): each makes its tries at a kind of monster
// near the caster, a level shallower than the caster (deeper for "Q"), and tells what
// was seen, or heard by a blind player when anything came.
#include "core/message_line.h"
#include "data/data_records.h"
#include "data/flag_bits.h"
#include "monsters/monster_spell_blind_messages.h"
#include "monsters/monster_spell_cast.h"
#include "monsters/summoning.h"

namespace {

constexpr int KIN_TRIES_DEEP = 4;         // for casters above level 40
constexpr int KIN_DEEP_LEVEL = 40;
constexpr int TROLL_KIN_DEPTH = 5;        // the brothers answer from deeper down
constexpr int WRAITH_COMPANY = 6;         // greater undead join the wraiths up to this many in all

const summon_spell_row *find_summon_row(int spell)
{
    for (const summon_spell_row &row : summon_spell_rows) {
        if (row.spell == spell) return &row;
    }
    return nullptr;
}

int summon_level(const spell_cast &c, const summon_spell_row &row)
{
    if (row.race_level) return c.level;
    int level = c.race->symbol == 'Q' ? c.level + 3 : c.level - 1;
    if (row.rule == SUMMON_RULE_TROLL) level += TROLL_KIN_DEPTH;
    return level;
}

int make_tries(const spell_cast &c, int tries, int level, int type)
{
    int came = 0;
    for (int i = 0; i < tries; i++) {
        if (summon_monster_near(c.m->y, c.m->x, level, type)) came++;
    }
    return came;
}

void tell_blind_arrivals(const spell_cast &c, int came)
{
    if (c.blind && came > 0) show_message(monster_spell_blind_message(c.spell));
}

}  // namespace

void cast_summons(spell_cast &c)
{
    const summon_spell_row *row = find_summon_row(c.spell);
    if (!row) return;
    const int level = summon_level(c, *row);
    int tries = row->tries;
    int came = 0;

    switch (row->rule) {
    case SUMMON_RULE_KIN:
        summon_kin_symbol = c.race->symbol;
        if (c.level > KIN_DEEP_LEVEL) tries = KIN_TRIES_DEEP;
        if (!c.blind) show_message_format(row->seen_text, c.name, (c.race->flags[0] & RF1_UNIQUE) ? "下僕" : "仲間");
        came = make_tries(c, tries, level, row->type);
        tell_blind_arrivals(c, came);
        break;
    case SUMMON_RULE_THIEF:
        show_message_format(c.seen ? row->seen_text : row->other_text, c.name);
        came = make_tries(c, tries, level, row->type);
        tell_blind_arrivals(c, came);
        break;
    case SUMMON_RULE_TROLL:
        came = make_tries(c, tries, level, row->type);
        if (came > 0) tell_spell(c, row->seen_text, monster_spell_blind_message(c.spell));
        break;
    case SUMMON_RULE_UNIQUE:
        came = make_tries(c, tries, level, row->type);
        if (came > 0) {
            tell_spell(c, row->seen_text, monster_spell_blind_message(c.spell));
        } else {
            tell_if_seen(c, row->other_text);
        }
        break;
    case SUMMON_RULE_WRAITH:
        tell_spell(c, row->seen_text, nullptr);
        came = make_tries(c, tries, level, row->type);
        for (int i = 0; i < tries && came < WRAITH_COMPANY; i++) came += make_tries(c, 1, level, SUMMON_HIGH_UNDEAD);
        tell_blind_arrivals(c, came);
        break;
    default:
        tell_spell(c, row->seen_text, nullptr);
        came = make_tries(c, tries, level, row->type);
        tell_blind_arrivals(c, came);
        break;
    }
}
