#!/usr/bin/env bash
# make-deb.sh BUILD_DIR OUT_DIR: packs what BUILD_DIR has built into zevrin_<version>_<arch>.deb in
# OUT_DIR and prints the package's path. It never builds: the package holds the programs exactly as
# they were built (and tested). Used by scripts/package.sh and by the package's test.
set -euo pipefail
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# CPack's own staging and dpkg-shlibdeps's working files go to the throw-away folder.
if ! cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    exit 1
fi
shopt -s nullglob
debs=("$work"/zevrin_*.deb)
if ((${#debs[@]} != 1)); then
    cat "$work/cpack.log" >&2
    echo "make-deb.sh: CPack made no package" >&2
    exit 1
fi
mv -f "${debs[0]}" "$out/"
echo "$out/$(basename "${debs[0]}")"
