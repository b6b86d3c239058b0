// The "artifact" data file: one artifact_entry per artifact slot, its names kept in the
// record. Its line parser, the activation lookup, the name cut, and the hooks (record
// codec and checks) through which the framework reads it.
#pragma once

#include "data/data_files.h"
#include "data/data_records.h"

constexpr int ARTIFACT_RECORD_SIZE = 108;

// The lines N, J:N, J:D, D (ignored), I, W, P, F and A; 0 or an error code. A level
// outside 0..127 is error 8, and so is a tval and sval that no object kind has when the
// object kinds are loaded (an empty slot, 0 and 0, excepted).
int parse_artifact_line(char *line, data_file_header *head);

// Finds the activation by its exact name and stores its index in the artifact: 0.
// Otherwise shows "未知のアーティファクト始動 '%s'。" and returns 1.
int lookup_activation_name(artifact_entry *artifact, const char *name);

// Copies a name into an inline name field: at most ARTIFACT_NAME_SIZE - 1 bytes, cut
// where a character begins, the rest of the field zeroed.
void copy_artifact_name(char *field, const char *name);

// Puts the file's parser, record codec and checks into a header (data_file_list does).
// The check holds every artifact, parsed or cached, to the rules above, its names to
// terminated whole characters, its activation to a known one and its text to its block.
void install_artifact_hooks(data_file_header *head);
