#!/usr/bin/env bash
# Installs what the build needs (Debian packages; run as root, EXTRA_PACKAGES
# naming more), then configures and builds into ${BUILD_DIR:-build}. Extra CMake
# options may follow.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(cmake make gcc g++ libgtest-dev libbenchmark-dev pkg-config libicu-dev nlohmann-json3-dev python3 ccache lld libxml2-dev libxml2-utils libgeos-dev python3-pyflakes pyflakes3 libclang-dev mono-mcs tidy chromium python3-dev strace)
read -r -a extra <<<"${EXTRA_PACKAGES:-}"
PACKAGES+=(${extra[@]+"${extra[@]}"})
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

BUILD_DIR=${BUILD_DIR:-build}
# The compiler cache is set up by CMakeLists.txt (QX_CCACHE), so that a clone in
# another folder hits what this one stored. TARGETS names what to build (all when empty).
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
read -r -a targets <<<"${TARGETS:-}"
cmake --build "$BUILD_DIR" -j "${JOBS:-$(nproc)}" ${targets[@]+--target "${targets[@]}"}
