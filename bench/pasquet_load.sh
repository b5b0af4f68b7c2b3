#!/usr/bin/env bash
# Load benchmark of the Pasquet server on loopback: `zevrin-cli serve` on a fresh vault holding 100
# listed memos, measured with wrk (Debian package). Prints requests per second for /ping and for
# GET /api/entries, then the answer times of real requests while 500 idle connections are open.
# Usage: bash bench/pasquet_load.sh [build/bin/zevrin-cli]   (all traffic stays on 127.0.0.1)
set -euo pipefail
cli=${1:-build/bin/zevrin-cli}
master='Zevrin#2025pw'
origin=http://127.0.0.1:8787
work=$(mktemp -d)
runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
cleanup() {
    [ -n "${server:-}" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$work" "$runtime"
}
trap cleanup EXIT

printf '%s\n' "$master" | "$cli" --data-dir "$work/vault" init --hint favourite >/dev/null
"$cli" --data-dir "$work/vault" serve >"$work/serve.log" 2>&1 &
server=$!
for _ in $(seq 100); do grep -q Serving "$work/serve.log" 2>/dev/null && break; sleep 0.1; done

token=$(curl -s -H 'Host: 127.0.0.1:8787' "$origin/pasquet" | sed -n 's/.*name="pasquet-token" content="\([A-Za-z0-9]*\)".*/\1/p')
session=$(curl -s -X POST -H "x-pasquet-token: $token" --data "{\"password\":\"$master\"}" "$origin/api/unlock" |
          sed -n 's/.*"session":"\([A-Za-z0-9]*\)".*/\1/p')
for i in $(seq 100); do
    curl -s -o /dev/null -X POST -H "x-pasquet-token: $token" -H "x-pasquet-session: $session" \
         --data "{\"title\":\"Site $i\",\"url\":\"https://site$i.example.com\",\"userId\":\"user$i\",\"password\":\"pw-$i\",\"note\":\"memo number $i #bench\"}" \
         "$origin/api/entries"
done
listed=$(curl -s -H "x-pasquet-token: $token" -H "x-pasquet-session: $session" "$origin/api/entries" | grep -o '"id"' | wc -l)
echo "listed memos: $listed"

echo "== GET /ping (wrk -t2 -c50 -d10s)"
wrk -t2 -c50 -d10s "$origin/ping" | grep -E 'Requests/sec|Latency|requests in'
echo "== GET /api/entries, 100 memos (wrk -t2 -c50 -d10s)"
wrk -t2 -c50 -d10s -H "x-pasquet-token: $token" -H "x-pasquet-session: $session" "$origin/api/entries" |
    grep -E 'Requests/sec|Latency|requests in'

echo "== real requests while 500 idle connections are open"
python3 - "$token" "$session" <<'PY'
import socket, sys, time
token, session = sys.argv[1], sys.argv[2]
idle = []
for _ in range(500):
    s = socket.create_connection(("127.0.0.1", 8787))
    idle.append(s)
request = ("GET /api/entries HTTP/1.1\r\nHost: 127.0.0.1:8787\r\nx-pasquet-token: %s\r\n"
           "x-pasquet-session: %s\r\nConnection: close\r\n\r\n" % (token, session)).encode()
times = []
for _ in range(20):
    start = time.perf_counter()
    c = socket.create_connection(("127.0.0.1", 8787))
    c.sendall(request)
    data = b""
    while True:
        chunk = c.recv(65536)
        if not chunk:
            break
        data += chunk
    c.close()
    times.append((time.perf_counter() - start) * 1000)
    assert data.startswith(b"HTTP/1.1 200"), data[:40]
times.sort()
print("idle connections: %d; answer time median %.1f ms, max %.1f ms" % (len(idle), times[len(times) // 2], times[-1]))
for s in idle:
    s.close()
PY
