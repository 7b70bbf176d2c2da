#!/usr/bin/env bash
# Installs what is missing, builds Lumo and starts its window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh gui
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMO_BUILD_TESTS=OFF
cmake --build build/release
exec build/release/app/lumo "$@"
