#!/usr/bin/env bash
# Builds the libFuzzer targets with clang 14 under AddressSanitizer and UndefinedBehaviorSanitizer
# (build-fuzz/) and runs each for SECONDS (default 60), one after the other.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]      e.g. scripts/fuzz.sh 300 fuzz_keyfile
#
# Each target starts from its seed corpus in fuzz/corpus/<name> and writes the inputs it finds
# new coverage with to build-fuzz/corpus/<name>, outside the repository. Copy one into
# fuzz/corpus/<name> by hand only when it is small and worth replaying (a fixed finding always
# is). A crash, leak or undefined behaviour stops that target and leaves the input in
# build-fuzz/findings/; the script then ends with status 1. A summary line per target (name,
# seconds, executions, result) ends the output, ready for docs/SECURITY.md.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true

export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=true
if [[ ! -f build-fuzz/CMakeCache.txt ]]; then
    CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DZEVRIN_FUZZ=ON -DZEVRIN_SANITIZE=ON -DZEVRIN_BUILD_UI=OFF -DZEVRIN_BENCH=OFF >/dev/null
fi

# Every fuzz target is named in fuzz/<name>.cmake as "NAME fuzz_<x> ... CORPUS corpus/<x>".
mapfile -t all < <(grep -ho 'NAME fuzz_[A-Za-z0-9_]*' fuzz/*.cmake | awk '{print $2}' | sort)
if (($#)); then targets=("$@"); else targets=("${all[@]}"); fi
cmake --build build-fuzz -j"${ZEVRIN_JOBS:-2}" --target "${targets[@]}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp}
mkdir -p build-fuzz/findings build-fuzz/logs
summary=()
status=0
for target in "${targets[@]}"; do
    corpus=$(grep -h "NAME $target " -A1 fuzz/*.cmake | grep -o 'CORPUS [^ )]*' | awk '{print $2}')
    work=build-fuzz/corpus/${corpus#corpus/}
    mkdir -p "$work"
    log=build-fuzz/logs/$target.log
    echo "== $target: ${seconds}s from fuzz/$corpus (new entries go to $work)"
    result=ok
    if ! build-fuzz/bin/"$target" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix=build-fuzz/findings/"$target"- "$work" "fuzz/$corpus" >"$log" 2>&1; then
        result="FINDING (see $log and build-fuzz/findings/)"
        status=1
    fi
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | awk '{print $2}' | tail -1)
    summary+=("$target ${seconds}s ${runs:-?} executions: $result")
    tail -n 3 "$log"
done
echo "== summary"
printf '%s\n' "${summary[@]}"
exit $status
