// The cache files "%s.raw": the 40-byte header, the info block with every record in
// its fixed little-endian layout, then the name and text blocks. Owns the byte helpers
// with which each file's codec writes its records field by field, and the cache reader
// and writer, which trust a cache only after checking it.
#pragma once

#include <cstdint>

#include "core/types.h"
#include "data/data_files.h"

// Little-endian fields of a record in the cache, at a byte offset.
inline void put_u8(byte *out, int at, std::uint32_t v) { out[at] = static_cast<byte>(v); }
inline void put_u16(byte *out, int at, std::uint32_t v)
{
    out[at] = static_cast<byte>(v);
    out[at + 1] = static_cast<byte>(v >> 8);
}
inline void put_u32(byte *out, int at, std::uint32_t v)
{
    for (int i = 0; i < 4; i++) out[at + i] = static_cast<byte>(v >> (8 * i));
}
inline void put_s16(byte *out, int at, std::int16_t v) { put_u16(out, at, static_cast<std::uint16_t>(v)); }
inline void put_s32(byte *out, int at, std::int32_t v) { put_u32(out, at, static_cast<std::uint32_t>(v)); }
inline void put_bytes(byte *out, int at, const void *from, int n)
{
    for (int i = 0; i < n; i++) out[at + i] = static_cast<const byte *>(from)[i];
}

inline byte get_u8(const byte *in, int at) { return in[at]; }
inline std::uint16_t get_u16(const byte *in, int at)
{
    return static_cast<std::uint16_t>(in[at] | (in[at + 1] << 8));
}
inline std::uint32_t get_u32(const byte *in, int at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; i--) v = (v << 8) | in[at + i];
    return v;
}
inline std::int16_t get_s16(const byte *in, int at) { return static_cast<std::int16_t>(get_u16(in, at)); }
inline std::int32_t get_s32(const byte *in, int at) { return static_cast<std::int32_t>(get_u32(in, at)); }
inline void get_bytes(const byte *in, int at, void *to, int n)
{
    for (int i = 0; i < n; i++) static_cast<byte *>(to)[i] = in[at + i];
}

// The header as the first 40 bytes of a cache; the pointer slots are zero.
void encode_data_file_header(const data_file_header *head, byte *out);

// Writes header, info block (through the header's encoder), name and text blocks to a
// new descriptor. 0, or 1 when a write failed.
int write_raw_data_file(int descriptor, const data_file_header *head);

// Reads a cache into the header: it must match the header's version, count and sizes,
// its blocks must fit the header's block limits (name_capacity, text_capacity) and the
// file length, and its records must pass the header's check. 0 with the blocks in place
// (a block absent from the file is an empty one-byte block), or -1 with nothing changed.
int read_raw_data_file(int descriptor, data_file_header *head);
