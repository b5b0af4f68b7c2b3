#!/usr/bin/env bash
# Installs what Zevrin needs, builds everything (warnings are errors) plus an ASan/UBSan build of
# the core, runs the whole test suite through CTest in a private D-Bus session with a keyring,
# and checks that every C++ source is formatted (scripts/check-format.sh) and that the includes
# follow the layers (scripts/check-layers.py). The two checks come first: they take seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/check-format.sh
python3 scripts/check-layers.py

# Optimised as users get it, without debug information: these builds only run the tests, and
# debug information is a third of the compile time. The sanitizer build keeps line tables so
# its reports name the lines. Both are one-off builds: the program's sources compile in batches
# and the tests share precompiled headers (docs/PERFORMANCE.md, "The test command").
# lld links the hundred test programs in a third of the time the default linker takes.
fast=(-DZEVRIN_UNITY_BUILD=ON -DZEVRIN_PRECOMPILED_HEADERS=ON
      -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld)
# The tests of the widget-free libraries and the fuzz targets' corpus replays run once, in the
# sanitizer build, where a bad read or undefined behaviour stops them; this build runs the widget
# tests, the browser page, the package and the tests of the C library's own allocator (which the
# sanitizer replaces) against the optimised program.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
      -DZEVRIN_WERROR=ON -DZEVRIN_CORE_TESTS=OFF -DZEVRIN_FUZZ_REPLAY=OFF "${fast[@]}"
cmake --build build
# The sanitizer build uses clang: it compiles the instrumented code in about half the time GCC
# takes, and a second compiler's warnings and checks come with it.
cmake -S . -B build-asan -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1" -DZEVRIN_SANITIZE=ON \
      -DZEVRIN_BUILD_UI=OFF -DZEVRIN_BENCH=OFF -DZEVRIN_WERROR=ON "${fast[@]}"
cmake --build build-asan

bash scripts/with-test-session.sh ctest --test-dir build --output-on-failure -j2
bash scripts/with-test-session.sh ctest --test-dir build-asan --output-on-failure -j2
