#!/usr/bin/env bash
# Rewrites data/flag_bits.h from the flag-name table (data/flag_names_tables.cpp), after
# a row of the table was added, moved or renamed.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build/test --target make_flag_bits
build/test/make_flag_bits data/flag_bits.h
