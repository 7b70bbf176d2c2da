#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
#  1. the whole program with the tests, under AddressSanitizer and UndefinedBehaviorSanitizer;
#  2. the core and lumoconv with the window switched off, which proves the core needs no Qt.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test
jobs=$(nproc)

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLUMO_SANITIZE=ON -DLUMO_BUILD_TESTS=ON
cmake --build build/asan -j "$jobs"
ctest --test-dir build/asan --output-on-failure -j "$jobs"

cmake -S . -B build/nogui -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMO_BUILD_GUI=OFF -DLUMO_BUILD_TESTS=ON
cmake --build build/nogui -j "$jobs"
ctest --test-dir build/nogui --output-on-failure -j "$jobs"
