// The "artifact" data file: one artifact_entry per artifact slot, with its names kept
// inline. Its line parser, activation lookup, cache layout, checks and loader.
#pragma once

#include "core/types.h"
#include "world/data_files.h"
#include "world/data_records.h"

constexpr int ARTIFACT_RECORD_SIZE = 108;

// The lines N, J:N, J:D, D (ignored), I, W, P, F and A; 0 or an error code.
int parse_artifact_line(char *line, data_file_header *head);

// Finds the activation by its exact name and stores its index in the artifact: 0.
// Otherwise shows "未知のアーティファクト始動 '%s'。" and returns 1.
int lookup_activation_name(artifact_entry *artifact, const char *name);

// Copies a name into an inline name field: at most ARTIFACT_NAME_SIZE - 1 bytes, cut
// where a character begins, always terminated.
void copy_artifact_name(char *field, const char *name);

// The cache layout of one artifact, little-endian, field by field.
void encode_artifact_record(const void *record, byte *out);
void decode_artifact_record(const byte *in, void *record);

// Every artifact: both names terminated whole characters inside their fields, its text
// inside the block, its level within 0..127 and its activation a known one; when the
// object kinds are loaded, a slot in use must name a kind that exists. 0, or error 8
// with data_file_error_record at the artifact.
int check_artifact_records(const data_file_header *head);

// A header for count slots with the parser, codec and check of this file.
void init_artifact_file_header(data_file_header *head, int count);

// Loads "artifact" (game_limits->artifact_count slots) into artifact_header and the
// artifact table pointers. 0; -1 when "limits" is not loaded yet.
int load_artifact_file();
