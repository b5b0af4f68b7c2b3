#!/usr/bin/env bash
# Installs what is needed, builds the optimised program (the build of scripts/test.sh, so a tested
# tree is packed as it is) and writes zevrin_<version>_<arch>.deb into this folder (or the folder
# given), then checks it with lintian: no error and no warning may remain (mend it, or explain it in
# one line of an overrides file installed as usr/share/lintian/overrides/zevrin). Install the package
# with `apt install ./zevrin_*.deb`.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-$PWD}
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
      -DZEVRIN_WERROR=ON
cmake --build build --target zevrin zevrin-cli zevrin-reminders zevrin_package_files
deb=$(bash scripts/make-deb.sh build "$out")
lintian --fail-on error,warning --display-info "$deb"
echo "$deb"
