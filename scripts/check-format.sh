#!/usr/bin/env bash
# Fails when a tracked C++ source differs from what clang-format makes of it (.clang-format at
# the root). Lists the files; `scripts/check-format.sh --fix` formats them in place instead.
# Uses Debian 12's clang-format 14, the version the sources are formatted with.
set -euo pipefail
cd "$(dirname "$0")/.."

formatter=$(command -v clang-format-14 || command -v clang-format || true)
if [[ -z "$formatter" ]]; then
    echo "check-format: clang-format is not installed (scripts/install-deps.sh installs it)" >&2
    exit 2
fi

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h' '*.cc' '*.hpp')
else
    mapfile -t files < <(find src tests fuzz bench tools -name '*.cpp' -o -name '*.h' | sort)
fi

if [[ "${1:-}" == "--fix" ]]; then
    "$formatter" -i "${files[@]}"
    exit 0
fi

# Many files per run of clang-format, on every core: one process per file costs most of a minute.
# Only when some file differs are they looked at one by one, to name them.
drifted=()
if ! printf '%s\0' "${files[@]}" |
        xargs -0 -n 64 -P "$(nproc)" "$formatter" --dry-run --Werror >/dev/null 2>&1; then
    for f in "${files[@]}"; do
        "$formatter" --dry-run --Werror "$f" >/dev/null 2>&1 || drifted+=("$f")
    done
fi
if ((${#drifted[@]})); then
    echo "check-format: ${#drifted[@]} file(s) differ from clang-format (fix: scripts/check-format.sh --fix):" >&2
    printf '  %s\n' "${drifted[@]}" >&2
    exit 1
fi
echo "check-format: ${#files[@]} files formatted"
