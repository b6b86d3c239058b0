// The savefile writer's codec, its header and the order of its blocks, and the save
// itself: the new file is written whole beside the savefile, then renamed into its place.
// Owns savefile_header and save_step_hook.
#include "records/savefile_writer.h"

#include <cstring>
#include <vector>

#include "core/clock.h"
#include "core/core_state.h"
#include "core/files.h"
#include "core/format.h"
#include "data/data_state.h"
#include "objects/stores.h"
#include "player/player_state.h"
#include "records/records_state.h"
#include "records/shared_file_access.h"
#include "world/world_state.h"

savefile_header_record savefile_header;
bool (*save_step_hook)() = nullptr;

namespace {

// The writer's side of the codec: the file as it is encoded, the XOR state (the last
// stored byte) and the sums of the plain and of the stored bytes.
struct save_codec_state {
    std::vector<byte> bytes;
    byte state = 0;
    std::uint32_t plain_sum = 0;
    std::uint32_t stored_sum = 0;
};
save_codec_state writer;

// The new file goes to the disk in pieces of this size.
constexpr std::size_t SAVE_WRITE_CHUNK = 4096;

bool take_save_step() { return !save_step_hook || save_step_hook(); }

// Each file operation of a save is one step, bracketed by the shared-file hooks.
bool delete_in_save(const char *path)
{
    if (!take_save_step()) return false;
    begin_shared_file_access();
    const bool done = delete_file(path) == 0;
    end_shared_file_access();
    return done;
}

bool rename_in_save(const char *from, const char *to)
{
    if (!take_save_step()) return false;
    begin_shared_file_access();
    const bool done = rename_file(from, to) == 0;
    end_shared_file_access();
    return done;
}

bool make_side_path(char *buffer, std::size_t size, const char *suffix)
{
    if (std::strlen(savefile_path) + std::strlen(suffix) >= size) return false;
    format_bounded(buffer, size, "%s%s", savefile_path, suffix);
    return true;
}

void write_save_header()
{
    write_save_u32(0);
    write_save_u32(savefile_header.save_time);
    write_save_u16(savefile_header.lives);
    write_save_u16(savefile_header.save_count);
    write_save_u32(0);
    write_save_u32(0);
}

}  // namespace

// ---------------------------------------------------------------- the codec

void encode_save_byte(byte value)
{
    writer.state = static_cast<byte>(writer.state ^ value);
    writer.bytes.push_back(writer.state);
    writer.plain_sum += value;
    writer.stored_sum += writer.state;
}

void write_save_u8(byte value) { encode_save_byte(value); }

void write_save_u16(std::uint16_t value)
{
    encode_save_byte(static_cast<byte>(value & 0xFF));
    encode_save_byte(static_cast<byte>(value >> 8));
}

void write_save_s16(std::int16_t value) { write_save_u16(static_cast<std::uint16_t>(value)); }

void write_save_u32(std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) encode_save_byte(static_cast<byte>((value >> shift) & 0xFF));
}

void write_save_s32(std::int32_t value) { write_save_u32(static_cast<std::uint32_t>(value)); }

void write_save_string(const char *text)
{
    if (text) {
        for (const char *p = text; *p; p++) encode_save_byte(static_cast<byte>(*p));
    }
    encode_save_byte(0);
}

void write_save_zeros(int count)
{
    for (int i = 0; i < count; i++) encode_save_byte(0);
}

// ---------------------------------------------------------------- the contents

bool write_save_contents()
{
    writer.bytes.clear();
    writer.bytes.reserve(1 << 16);
    savefile_header.save_time = static_cast<std::uint32_t>(read_clock_seconds());
    savefile_header.save_count++;

    // The version is stored plain: the state starts afresh before each of its bytes.
    for (byte b : SAVEFILE_VERSION) {
        writer.state = 0;
        encode_save_byte(b);
    }
    writer.plain_sum = writer.stored_sum = 0;

    write_save_header();
    write_save_random_state();
    write_save_options();
    write_save_messages();
    const int races = game_limits ? game_limits->monster_count : 0;
    write_save_u16(static_cast<std::uint16_t>(races));
    for (int race = 0; race < races; race++) write_save_lore(race);
    const int kinds = game_limits ? game_limits->object_count : 0;
    write_save_u16(static_cast<std::uint16_t>(kinds));
    for (int kind = 0; kind < kinds; kind++) write_save_kind_memory(kind);
    write_save_quests();
    write_save_artifacts();
    write_save_player();
    write_save_hit_points_and_spells();
    write_save_random_artifacts();
    write_save_notes();
    write_save_inventory();
    write_save_u16(STORE_COUNT);
    for (int store = 0; store < STORE_COUNT; store++) write_save_store(store);
    if (!player->dead) write_save_dungeon();

    // The first sum is taken before it is written; the second includes the first.
    write_save_u32(writer.plain_sum);
    write_save_u32(writer.stored_sum);
    return true;
}

const byte *get_save_contents(std::size_t *size)
{
    if (size) *size = writer.bytes.size();
    return writer.bytes.data();
}

// ---------------------------------------------------------------- the file

bool write_savefile(const char *path)
{
    if (!take_save_step()) return false;
    begin_shared_file_access();
    const int descriptor = create_file_descriptor(path, FILE_MODE_SHARED);
    end_shared_file_access();
    if (descriptor < 0) return false;

    // Written straight through the descriptor that made the file: nobody can have put
    // anything else under its name in between.
    bool written = write_save_contents();
    const std::size_t total = writer.bytes.size();
    for (std::size_t done = 0; written && done < total; done += SAVE_WRITE_CHUNK) {
        const std::size_t n = total - done < SAVE_WRITE_CHUNK ? total - done : SAVE_WRITE_CHUNK;
        written = take_save_step() && write_file_descriptor(descriptor, writer.bytes.data() + done, n) == 0;
    }
    if (written) written = take_save_step();
    close_file_descriptor(descriptor);
    if (!written) {
        delete_in_save(path);
        return false;
    }
    character_saved = true;
    return true;
}

bool save_character()
{
    char new_path[SAVEFILE_PATH_SIZE], old_path[SAVEFILE_PATH_SIZE];
    if (!savefile_path[0] || !make_side_path(new_path, sizeof new_path, ".new") ||
        !make_side_path(old_path, sizeof old_path, ".old")) {
        return false;
    }
    // A ".new" left by an earlier save that did not finish; missing is no failure.
    delete_in_save(new_path);
    if (!write_savefile(new_path)) return false;

    // The old savefile stays as ".old" until the new one is in its place: a save cut
    // short between the two renames leaves both whole, and the reader takes ".old".
    delete_in_save(old_path);
    const bool had_savefile = probe_file(savefile_path) == 1;
    if (had_savefile && !rename_in_save(savefile_path, old_path)) {
        delete_in_save(new_path);
        return false;
    }
    if (!rename_in_save(new_path, savefile_path)) {
        if (had_savefile) rename_in_save(old_path, savefile_path);
        delete_in_save(new_path);
        return false;
    }
    if (had_savefile) delete_in_save(old_path);
    character_loaded = true;
    return true;
}
