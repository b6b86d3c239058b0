// The savefile reader's codec and its flow: whether there is a savefile at all, the
// version window, the blocks in their order with the checksums after them, and what a
// dead character becomes. Owns loaded_savefile_version and start_fiddle.
#include "records/savefile_reader.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "core/core_state.h"
#include "core/files.h"
#include "core/format.h"
#include "core/japanese_text.h"
#include "core/message_line.h"
#include "core/screen_text.h"
#include "core/string_routines.h"
#include "core/terminal.h"
#include "magic/player_effects.h"
#include "player/player_state.h"
#include "records/records_state.h"
#include "records/savefile_writer.h"
#include "records/shared_file_access.h"
#include "world/world_state.h"

byte loaded_savefile_version[4] = {SAVEFILE_VERSION[0], SAVEFILE_VERSION[1], SAVEFILE_VERSION[2],
                                   SAVEFILE_VERSION[3]};
byte start_fiddle = 0;

namespace {

// The reader's side of the codec over the file in memory: the previous stored byte and
// the two sums, as the writer kept them.
struct save_codec_state {
    const byte *data = nullptr;
    std::size_t size = 0;
    std::size_t position = 0;
    byte previous = 0;
    std::uint32_t plain_sum = 0;
    std::uint32_t stored_sum = 0;
    bool ran_out = false;
};
save_codec_state reader;

constexpr int LOAD_NOTE_FIRST_ROW = 2;
constexpr int LOAD_NOTE_LAST_ROW = 23;
int load_note_row = LOAD_NOTE_FIRST_ROW;

constexpr std::int16_t WIZARD_REVIVAL_HP = 2000;

// Failure codes of read_save_contents, one per step.
enum load_failure {
    LOAD_OK, LOAD_HEADER, LOAD_RANDOM, LOAD_OPTIONS, LOAD_MESSAGES, LOAD_LORE, LOAD_KINDS, LOAD_QUESTS,
    LOAD_ARTIFACTS, LOAD_PLAYER, LOAD_RANDOM_ARTIFACTS, LOAD_NOTES, LOAD_INVENTORY, LOAD_STORES, LOAD_DUNGEON,
    LOAD_PLAIN_SUM, LOAD_STORED_SUM, LOAD_FILE
};

// The whole file, or false with the reason.
bool read_whole_file(const char *path, std::vector<byte> *bytes, const char **reason)
{
    begin_shared_file_access();
    std::FILE *file = open_text_file(path, "rb");
    end_shared_file_access();
    if (!file) {
        *reason = "セーブ・ファイルをオープンできません";
        return false;
    }
    byte chunk[16384];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        if (bytes->size() + n > SAVEFILE_SIZE_LIMIT) break;
        bytes->insert(bytes->end(), chunk, chunk + n);
    }
    const bool failed = std::ferror(file) != 0 || bytes->size() + n > SAVEFILE_SIZE_LIMIT;
    close_text_file(file);
    if (bytes->size() < 4) {
        *reason = "セーブ・ファイルを読めません";
        return false;
    }
    if (failed) {
        *reason = "セーブ・ファイルを解析できません";
        return false;
    }
    return true;
}

// A save cut short between its two renames leaves no savefile but its ".old", whole:
// that one is put back. Then 1 for a savefile, 0 for none, -1 when that cannot be told.
int find_savefile()
{
    int present = probe_file(savefile_path);
    if (present != 0) return present;
    char old_path[SAVEFILE_PATH_SIZE];
    if (std::strlen(savefile_path) + 4 >= sizeof old_path) return 0;
    format_bounded(old_path, sizeof old_path, "%s.old", savefile_path);
    if (probe_file(old_path) != 1) return 0;
    begin_shared_file_access();
    rename_file(old_path, savefile_path);
    end_shared_file_access();
    return probe_file(savefile_path);
}

// Reads a block; false (with the failure) when it failed or the file ended inside it.
bool read_block(bool (*block)(), const char *loaded_note)
{
    if (!block() || reader.ran_out) return false;
    if (loaded_note) show_fiddle_note(loaded_note);
    return true;
}

}  // namespace

// ---------------------------------------------------------------- notes

void show_load_note(const char *text)
{
    draw_text_clear_rest(text, load_note_row, 0);
    refresh_terminal();
    if (++load_note_row > LOAD_NOTE_LAST_ROW) load_note_row = LOAD_NOTE_FIRST_ROW;
}

void show_fiddle_note(const char *text)
{
    if (start_fiddle) show_load_note(text);
}

// ---------------------------------------------------------------- the codec

byte decode_save_byte()
{
    if (reader.position >= reader.size) {
        reader.ran_out = true;
        return 0;
    }
    const byte stored = reader.data[reader.position++];
    const byte value = static_cast<byte>(stored ^ reader.previous);
    reader.previous = stored;
    reader.plain_sum += value;
    reader.stored_sum += stored;
    return value;
}

byte read_save_u8() { return decode_save_byte(); }

std::uint16_t read_save_u16()
{
    const std::uint16_t low = decode_save_byte();
    return static_cast<std::uint16_t>(low | (decode_save_byte() << 8));
}

std::int16_t read_save_s16() { return static_cast<std::int16_t>(read_save_u16()); }

std::uint32_t read_save_u32()
{
    std::uint32_t value = 0;
    for (int shift = 0; shift < 32; shift += 8) value |= static_cast<std::uint32_t>(decode_save_byte()) << shift;
    return value;
}

std::int32_t read_save_s32() { return static_cast<std::int32_t>(read_save_u32()); }

void read_save_string(char *buffer, int size)
{
    int kept = 0;
    for (;;) {
        const byte b = decode_save_byte();
        if (b == 0 || reader.ran_out) break;
        if (kept < size - 1) buffer[kept++] = static_cast<char>(b);
    }
    buffer[kept] = '\0';
    // A text cut at the limit must not end in half a character.
    buffer[sjis_cut_length(buffer, static_cast<std::size_t>(kept))] = '\0';
    normalize_text_to_sjis(buffer);
}

void skip_save_bytes(int count)
{
    for (int i = 0; i < count && !reader.ran_out; i++) decode_save_byte();
}

bool save_read_ran_out() { return reader.ran_out; }

bool is_savefile_before(int major, int minor, int patch)
{
    const int saved[3] = {loaded_savefile_version[0], loaded_savefile_version[1], loaded_savefile_version[2]};
    const int asked[3] = {major, minor, patch};
    for (int i = 0; i < 3; i++) {
        if (saved[i] != asked[i]) return saved[i] < asked[i];
    }
    return false;
}

// ---------------------------------------------------------------- the contents

int read_save_contents(const byte *data, std::size_t size)
{
    reader = save_codec_state{};
    reader.data = data;
    reader.size = size;
    load_note_row = LOAD_NOTE_FIRST_ROW;
    show_load_note(format_to_scratch("バージョン %d.%d.%d のセーブ・ファイルをロード中...", loaded_savefile_version[0],
                                     loaded_savefile_version[1], loaded_savefile_version[2]));
    if (size < 4) return LOAD_HEADER;
    reader.position = 4;
    reader.previous = data[3];

    read_save_u32();
    savefile_header.save_time = read_save_u32();
    savefile_header.lives = read_save_u16();
    savefile_header.save_count = read_save_u16();
    read_save_u32();
    read_save_u32();
    if (reader.ran_out) return LOAD_HEADER;

    if (!read_block(read_save_random_state, "乱数情報をロードしました")) return LOAD_RANDOM;
    if (!read_block(read_save_options, "オプションをロードしました")) return LOAD_OPTIONS;
    if (!read_block(read_save_messages, "メッセージをロードしました")) return LOAD_MESSAGES;
    if (!read_block(read_save_lore, "モンスターの思い出をロードしました")) return LOAD_LORE;
    if (!read_block(read_save_kind_memory, "アイテムの記録をロードしました")) return LOAD_KINDS;
    if (!read_block(read_save_quests, "クエスト情報をロードしました")) return LOAD_QUESTS;
    if (!read_block(read_save_artifacts, "アーティファクトをロードしました")) return LOAD_ARTIFACTS;
    if (!read_block(read_save_player, nullptr) || !read_block(read_save_hit_points, nullptr) ||
        !read_block(read_save_spells, "特別情報をロードしました")) {
        return LOAD_PLAYER;
    }
    if (!read_block(read_save_random_artifacts, "ランダムアーティファクトをロードしました。")) {
        return LOAD_RANDOM_ARTIFACTS;
    }
    if (!read_block(read_save_notes, "メモをロードしました")) return LOAD_NOTES;
    if (!read_block(read_save_inventory, nullptr)) {
        show_load_note("持ち物情報を読み込むことができません");
        return LOAD_INVENTORY;
    }
    if (!read_block(read_save_stores, nullptr)) return LOAD_STORES;
    if (!player->dead) {
        show_load_note("ダンジョン復元中...");
        if (!read_block(read_save_dungeon, nullptr)) {
            show_load_note("ダンジョンデータ読み込み失敗");
            return LOAD_DUNGEON;
        }
    }

    const std::uint32_t plain_sum = reader.plain_sum;
    const std::uint32_t saved_plain = read_save_u32();
    if (reader.ran_out || saved_plain != plain_sum) {
        show_load_note("チェックサムがおかしい");
        return LOAD_PLAIN_SUM;
    }
    const std::uint32_t stored_sum = reader.stored_sum;
    const std::uint32_t saved_stored = read_save_u32();
    if (reader.ran_out || saved_stored != stored_sum) {
        show_load_note("エンコードされたチェックサムがおかしい");
        return LOAD_STORED_SUM;
    }
    return LOAD_OK;
}

int load_savefile()
{
    std::vector<byte> bytes;
    const char *reason = nullptr;
    if (!read_whole_file(savefile_path, &bytes, &reason)) return LOAD_FILE;
    return read_save_contents(bytes.data(), bytes.size());
}

bool restore_saved_game()
{
    game_turn = 0;
    player->dead = 0;
    if (!savefile_path[0]) return true;

    // Only a savefile that is not there makes a new character under its name; one that
    // is there but cannot be read must not be replaced by the first save.
    const int present = find_savefile();
    if (present == 0) {
        show_message("セーブ・ファイルがありません。");
        settle_message_line();
        return true;
    }

    const char *reason = nullptr;
    std::vector<byte> bytes;
    if (present < 0) {
        reason = "セーブ・ファイルをオープンできません";
    } else if (read_whole_file(savefile_path, &bytes, &reason)) {
        std::memcpy(loaded_savefile_version, bytes.data(), sizeof loaded_savefile_version);
        blank_terminal();
        if (is_savefile_before(0, 3, 9)) {
            reason = "セーブ・ファイルが古すぎます";
        } else if (!is_savefile_before(0, 4, 2)) {
            reason = "未来のバージョンのセーブ・ファイルです";
        } else if (read_save_contents(bytes.data(), bytes.size()) != 0) {
            reason = "セーブ・ファイルを解析できません";
        } else if (game_turn == 0) {
            reason = "セーブ・ファイルが壊れています";
        }
    }
    if (reason) {
        show_message_format("%d.%d.%d 用のセーブ・ファイル読み込み中にエラー発生(%s)", loaded_savefile_version[0],
                            loaded_savefile_version[1], loaded_savefile_version[2], reason);
        settle_message_line();
        return false;
    }
    if (std::memcmp(loaded_savefile_version, SAVEFILE_VERSION, 3) != 0) {
        show_message_format("バージョン %d.%d.%d 用のセーブ・ファイルを変換しました。", loaded_savefile_version[0],
                            loaded_savefile_version[1], loaded_savefile_version[2]);
        settle_message_line();
    }

    if (!player->dead) {
        character_loaded = true;
        if (player->hp >= 0) copy_string_bounded(player->death_cause, "(元気に生きている)", sizeof player->death_cause);
    } else if (start_wizard) {
        restore_player_hp(WIZARD_REVIVAL_HP);
        player->dead = 0;
        // A character raised from the dead never scores, however the wizard question goes.
        player->score_exclusions |= EXCLUDED_REVIVED;
        character_loaded = true;
    } else {
        // A new character on the same savefile keeps the world the dead one knew.
        player->dead = 0;
        savefile_header.lives++;
        game_turn = 0;
    }
    return true;
}
