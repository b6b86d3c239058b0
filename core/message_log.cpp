// The message log: entries in a ring of MESSAGE_SLOTS slots, their texts in one text
// ring that is never compacted. Room for new text is made 8 KB at a time by dropping
// the oldest entries whose texts lie there; recent equal texts are shared.
#include <cstdio>
#include <cstring>

#include "core/core_state.h"
#include "core/memory.h"
#include "core/message_log.h"
#include "core/string_routines.h"

message_log_record message_log;

namespace {

constexpr byte WHITE = 1;
constexpr int REPEATED_TEXT_SIZE = 1024;
constexpr int SHARING_LOOKBACK = 32;   // entries examined at most for a text to share

int next_slot_after(int slot) { return (slot + 1) % MESSAGE_SLOTS; }

int newest_slot() { return (message_log.next_slot + MESSAGE_SLOTS - 1) % MESSAGE_SLOTS; }

const char *text_at(std::uint16_t offset) { return message_log.text_ring + offset; }

// Drops the entries from the oldest one up to and including the newest entry whose
// text starts in [from, to). Everything older goes too: the log keeps no holes.
void drop_entries_with_text_in(int from, int to)
{
    int keep_from = -1;
    for (int slot = message_log.oldest_slot; slot != message_log.next_slot; slot = next_slot_after(slot)) {
        int offset = message_log.text_offsets[slot];
        if (offset >= from && offset < to) keep_from = next_slot_after(slot);
    }
    if (keep_from >= 0) message_log.oldest_slot = static_cast<std::uint16_t>(keep_from);
}

// Takes the next slot for an entry whose text starts at offset.
void add_entry(std::uint16_t offset, int type)
{
    int slot = message_log.next_slot;
    message_log.text_offsets[slot] = offset;
    message_log.types[slot] = static_cast<std::uint16_t>(type);
    message_log.repeat_counts[slot] = 1;
    message_log.next_slot = static_cast<std::uint16_t>(next_slot_after(slot));
    if (message_log.next_slot == message_log.oldest_slot)
        message_log.oldest_slot = static_cast<std::uint16_t>(next_slot_after(message_log.oldest_slot));
}

// A recent entry with the same text, whose text lies within the last 8 KB written
// (so it cannot be reclaimed before the new entry would be); its offset, or -1.
int find_shareable_text(const char *text)
{
    int held = count_messages();
    int lookback = held / 4;
    if (lookback > SHARING_LOOKBACK) lookback = SHARING_LOOKBACK;
    for (int age = 0; age < lookback; age++) {
        std::uint16_t offset = message_log.text_offsets[find_message_slot(age)];
        int behind = (message_log.text_head - offset + MESSAGE_TEXT_RING_SIZE) % MESSAGE_TEXT_RING_SIZE;
        if (behind < MESSAGE_TEXT_CHUNK && std::strcmp(text_at(offset), text) == 0) return offset;
    }
    return -1;
}

// Writes the text at the head, first making room: the head goes back to the start of
// the ring when the text would reach its end, and the free zone grows by a chunk when
// it is too small.
std::uint16_t store_text(const char *text, int length)
{
    int head = message_log.text_head;
    if (head + length + 1 >= MESSAGE_TEXT_RING_SIZE) {
        drop_entries_with_text_in(head, MESSAGE_TEXT_RING_SIZE);
        if (message_log.text_tail >= head) message_log.text_tail = 0;
        head = 0;
    }
    if (message_log.text_tail < head + length + 1) {
        int tail = message_log.text_tail + MESSAGE_TEXT_CHUNK;
        drop_entries_with_text_in(head, tail);
        message_log.text_tail = static_cast<std::uint16_t>(tail);
    }
    std::memcpy(message_log.text_ring + head, text, length + 1);
    message_log.text_head = static_cast<std::uint16_t>(head + length + 1);
    return static_cast<std::uint16_t>(head);
}

}  // namespace

void allocate_message_log()
{
    release_message_log();
    message_log.text_offsets = static_cast<std::uint16_t *>(allocate_zeroed_memory(MESSAGE_SLOTS * sizeof(std::uint16_t)));
    message_log.types = static_cast<std::uint16_t *>(allocate_zeroed_memory(MESSAGE_SLOTS * sizeof(std::uint16_t)));
    message_log.repeat_counts = static_cast<std::uint16_t *>(allocate_zeroed_memory(MESSAGE_SLOTS * sizeof(std::uint16_t)));
    message_log.text_ring = static_cast<char *>(allocate_zeroed_memory(MESSAGE_TEXT_RING_SIZE));
    message_log.next_slot = 0;
    message_log.oldest_slot = 0;
    message_log.text_head = 0;
    message_log.text_tail = MESSAGE_TEXT_RING_SIZE;
    for (byte &color : message_log.type_colors) color = WHITE;
}

void release_message_log()
{
    message_log.text_offsets = static_cast<std::uint16_t *>(release_memory(message_log.text_offsets));
    message_log.types = static_cast<std::uint16_t *>(release_memory(message_log.types));
    message_log.repeat_counts = static_cast<std::uint16_t *>(release_memory(message_log.repeat_counts));
    message_log.text_ring = static_cast<char *>(release_memory(message_log.text_ring));
    message_log.next_slot = 0;
    message_log.oldest_slot = 0;
    message_log.text_head = 0;
    message_log.text_tail = MESSAGE_TEXT_RING_SIZE;
}

void log_message(const char *text, int type)
{
    if (text == nullptr || message_log.text_ring == nullptr) return;
    std::size_t length = std::strlen(text);
    if (length >= static_cast<std::size_t>(MESSAGE_TEXT_CHUNK)) return;

    if (count_messages() > 0) {
        int newest = newest_slot();
        if (std::strcmp(text_at(message_log.text_offsets[newest]), text) == 0) {
            // Saturates rather than wrapping to a count that reads as "never repeated".
            if (message_log.repeat_counts[newest] < UINT16_MAX) message_log.repeat_counts[newest]++;
            return;
        }
    }

    int shared = find_shareable_text(text);
    if (shared >= 0) {
        add_entry(static_cast<std::uint16_t>(shared), type);
        return;
    }
    add_entry(store_text(text, static_cast<int>(length)), type);
}

int count_messages()
{
    if (message_log.text_ring == nullptr) return 0;
    return (message_log.next_slot - message_log.oldest_slot + MESSAGE_SLOTS) % MESSAGE_SLOTS;
}

int find_message_slot(int age)
{
    return ((message_log.next_slot - 1 - age) % MESSAGE_SLOTS + MESSAGE_SLOTS) % MESSAGE_SLOTS;
}

const char *fetch_message_text(int age)
{
    static char repeated[REPEATED_TEXT_SIZE];
    if (age < 0 || age >= count_messages()) return "";
    int slot = find_message_slot(age);
    const char *text = text_at(message_log.text_offsets[slot]);
    int count = message_log.repeat_counts[slot];
    if (count <= 1) return text;

    // A text too long for the buffer loses its end, never half a character.
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, " <%dx>", count);
    std::size_t room = sizeof repeated - 1;
    std::size_t n = sjis_whole_prefix(text, room);
    std::memcpy(repeated, text, n);
    std::size_t suffix_length = std::strlen(suffix);
    if (n + suffix_length > room) suffix_length = room - n;
    std::memcpy(repeated + n, suffix, suffix_length);
    repeated[n + suffix_length] = '\0';
    return repeated;
}

int fetch_message_type(int age)
{
    if (age < 0 || age >= count_messages()) return 0;
    return message_log.types[find_message_slot(age)];
}

byte look_up_type_color(int type)
{
    if (type < 0 || type >= MESSAGE_TYPE_COUNT) return WHITE;
    byte color = message_log.type_colors[type];
    return color != 0 ? color : WHITE;
}

byte fetch_message_color(int age) { return look_up_type_color(fetch_message_type(age)); }

int set_message_type_color(int type, byte color)
{
    if (type < 0 || type >= MESSAGE_TYPE_COUNT) return 1;
    message_log.type_colors[type] = color;
    return 0;
}
