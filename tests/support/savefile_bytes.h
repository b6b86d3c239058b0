// Savefile bytes for the savefile tests: a file decoded to its plain bytes, plain bytes
// encoded again with both checksums made anew (as the game's codec does), and the plain
// bytes of a file of an older version made from one of ours by taking out the fields
// that version did not write.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/types.h"
#include "records/savefile_writer.h"

namespace savefile_test {

// The plain bytes of a savefile (the version kept as it is).
inline std::string decode_savefile(const std::string &file)
{
    std::string plain = file.substr(0, 4);
    byte previous = static_cast<byte>(file[3]);
    for (std::size_t i = 4; i < file.size(); i++) {
        plain += static_cast<char>(static_cast<byte>(file[i]) ^ previous);
        previous = static_cast<byte>(file[i]);
    }
    return plain;
}

// The plain bytes encoded again, with both checksums made anew.
inline std::string encode_savefile(std::string plain)
{
    std::uint32_t plain_sum = 0;
    for (std::size_t i = 4; i + 8 < plain.size(); i++) plain_sum += static_cast<byte>(plain[i]);
    for (int k = 0; k < 4; k++) plain[plain.size() - 8 + k] = static_cast<char>((plain_sum >> (8 * k)) & 0xFF);
    std::string file = plain.substr(0, 4);
    byte state = static_cast<byte>(plain[3]);
    std::uint32_t stored_sum = 0;
    for (std::size_t i = 4; i < plain.size(); i++) {
        if (i == plain.size() - 4) {
            for (int k = 0; k < 4; k++) plain[i + k] = static_cast<char>((stored_sum >> (8 * k)) & 0xFF);
        }
        state = static_cast<byte>(state ^ static_cast<byte>(plain[i]));
        file += static_cast<char>(state);
        if (i < plain.size() - 4) stored_sum += state;
    }
    return file;
}

inline void put_u16(std::string &plain, std::size_t at, int value)
{
    plain[at] = static_cast<char>(value & 0xFF);
    plain[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

inline int u16_at(const std::string &plain, std::size_t at)
{
    return static_cast<byte>(plain[at]) | (static_cast<byte>(plain[at + 1]) << 8);
}

inline std::uint32_t u32_at(const std::string &plain, std::size_t at)
{
    return static_cast<std::uint32_t>(u16_at(plain, at)) | (static_cast<std::uint32_t>(u16_at(plain, at + 2)) << 16);
}

// Where the fields that older versions lack lie in the plain bytes of a file of ours.
struct savefile_version_fields {
    std::size_t autoinscriptions = 0;   // their count, then the entries
    std::size_t ghost = 0;              // the bone number, then (unless 0) name, sex, race, class
    std::size_t ghost_end = 0;          // the theft alarm that follows the ghost
    std::size_t random_artifacts = 0;   // first, end, then the first random index
};

// Walks the player block from its head (the name and the death cause, each with its
// terminator) to the random artifacts; false when the bytes do not follow the layout.
inline bool find_version_fields(const std::string &plain, const std::string &player_head,
                                savefile_version_fields *fields)
{
    auto after_string = [&plain](std::size_t at) {
        const std::size_t end = plain.find('\0', at);
        return end == std::string::npos ? plain.size() : end + 1;
    };
    // From the race byte to the last squelch level: the fixed fields of the block.
    constexpr std::size_t FIXED_PLAYER_FIELDS = 204;
    // From the theft alarm to the end of the game turn.
    constexpr std::size_t PLAYER_BLOCK_TAIL = 56;
    constexpr std::size_t TAIL_CONSTANT = 15;

    std::size_t at = plain.find(player_head);
    if (at == std::string::npos) return false;
    at = after_string(after_string(after_string(at)));   // name, death cause, history
    at = after_string(at + FIXED_PLAYER_FIELDS);         // the greater-vault name
    if (at + 2 > plain.size()) return false;
    at += 2 + static_cast<std::size_t>(u16_at(plain, at));   // ego memory
    if (at + 2 > plain.size()) return false;
    fields->autoinscriptions = at;
    const int entries = u16_at(plain, at);
    at += 2;
    for (int i = 0; i < entries && at < plain.size(); i++) at = after_string(at + 2);
    fields->ghost = at;
    at = at < plain.size() && plain[at] != 0 ? after_string(at + 1) + 3 : at + 1;
    fields->ghost_end = at;
    if (at + PLAYER_BLOCK_TAIL + 2 * (2 + SAVE_HP_TABLE_SIZE + SAVE_SPELL_COUNT) + 6 > plain.size()) return false;
    if (u32_at(plain, at + TAIL_CONSTANT) != SAVE_PLAYER_CONSTANT) return false;
    at += PLAYER_BLOCK_TAIL;
    if (u16_at(plain, at) != SAVE_HP_TABLE_SIZE) return false;
    at += 2 + 2 * SAVE_HP_TABLE_SIZE;
    if (u16_at(plain, at) != SAVE_SPELL_COUNT) return false;
    fields->random_artifacts = at + 2 + 2 * SAVE_SPELL_COUNT;
    return true;
}

// The plain bytes of one of our files made into a file of 0.minor.patch, an older
// version the game still reads: before 0.4.1 a file holds no first random-artifact index
// and no autoinscriptions, and before 0.4.0 nothing of the ghost but its bone number.
// older, when given, gets the places in the bytes made (autoinscriptions where they
// would be). False when the bytes do not follow the layout.
inline bool make_older_savefile(std::string *plain, const std::string &player_head, int minor, int patch,
                                savefile_version_fields *older = nullptr)
{
    savefile_version_fields fields;
    if (!find_version_fields(*plain, player_head, &fields)) return false;
    const int version = minor * 100 + patch;
    const std::size_t ghost_fields = version < 400 ? fields.ghost_end - fields.ghost - 1 : 0;
    const std::size_t autoinscriptions = version < 401 ? fields.ghost - fields.autoinscriptions : 0;
    // From the back, so that the places found stay true.
    if (version < 401) plain->erase(fields.random_artifacts + 4, 2);
    plain->erase(fields.ghost + 1, ghost_fields);
    plain->erase(fields.autoinscriptions, autoinscriptions);
    (*plain)[0] = 0;
    (*plain)[1] = static_cast<char>(minor);
    (*plain)[2] = static_cast<char>(patch);
    (*plain)[3] = 0;
    if (older) {
        older->autoinscriptions = fields.autoinscriptions;
        older->ghost = fields.ghost - autoinscriptions;
        older->ghost_end = fields.ghost_end - autoinscriptions - ghost_fields;
        older->random_artifacts = fields.random_artifacts - autoinscriptions - ghost_fields;
    }
    return true;
}

}  // namespace savefile_test
