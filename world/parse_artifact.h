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

// Puts the file's parser, record codec and checks into a header (as its loader does).
void install_artifact_hooks(data_file_header *head);

// Loads "artifact" (game_limits->artifact_count slots) into artifact_header and the
// artifact table pointers. 0; -1 when "limits" is not loaded yet.
int load_artifact_file();
