#!/usr/bin/env bash
# Installs the Debian packages Lumo needs to build, run and test, and only those that are missing.
# Usage: scripts/install-deps.sh [gui|test]   (test also brings what the tests and benchmarks need)
set -euo pipefail
kind=${1:-test}

packages=(build-essential cmake ninja-build pkg-config
          libicu-dev libopencc-dev libopencc-data
          qt6-base-dev libgl-dev fonts-noto-cjk adwaita-icon-theme)
if [ "$kind" = test ]; then
    packages+=(libgtest-dev libgmock-dev libbenchmark-dev)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
    echo "These packages are missing: ${missing[*]}" >&2
    echo "Run this script as root (or with sudo) to install them." >&2
    exit 1
fi
echo "Installing: ${missing[*]}"
apt-get update -qq
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
