#!/usr/bin/env bash
# Installs what Zevrin needs, builds everything (warnings are errors) plus an ASan/UBSan build of
# the core, runs the whole test suite through CTest in a private D-Bus session with a keyring,
# and checks that every C++ source is formatted (scripts/check-format.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEVRIN_WERROR=ON
cmake --build build
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZEVRIN_SANITIZE=ON \
      -DZEVRIN_BUILD_UI=OFF -DZEVRIN_BENCH=OFF -DZEVRIN_WERROR=ON
cmake --build build-asan

bash scripts/with-test-session.sh ctest --test-dir build --output-on-failure -j2
bash scripts/with-test-session.sh ctest --test-dir build-asan --output-on-failure -j2
bash scripts/check-format.sh
