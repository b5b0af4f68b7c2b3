#!/usr/bin/env bash
# Connection flood against the Pasquet server: `zevrin-cli serve` on a fresh vault, started with the
# descriptor limit of a usual desktop session (ulimit -n 1024), while another local process attempts
# 5,000 connections and holds every one it gets. Meanwhile memos are saved through the API (each save
# writes the vault file, so it needs descriptors of its own). Prints how many saves succeeded, their
# answer times, the most descriptors the server held, and what the flooding connections got.
# Usage: bash bench/pasquet_flood.sh [build/bin/zevrin-cli]   (all traffic stays on 127.0.0.1)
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
(ulimit -n 1024 && exec "$cli" --data-dir "$work/vault" serve) >"$work/serve.log" 2>&1 &
server=$!
for _ in $(seq 100); do grep -q Serving "$work/serve.log" 2>/dev/null && break; sleep 0.1; done

token=$(curl -s -H 'Host: 127.0.0.1:8787' "$origin/pasquet" | sed -n 's/.*name="pasquet-token" content="\([A-Za-z0-9]*\)".*/\1/p')
session=$(curl -s -X POST -H "x-pasquet-token: $token" --data "{\"password\":\"$master\"}" "$origin/api/unlock" |
          sed -n 's/.*"session":"\([A-Za-z0-9]*\)".*/\1/p')

python3 - "$token" "$session" "$server" <<'PY'
import multiprocessing, os, socket, sys, threading, time
token, session, pid = sys.argv[1], sys.argv[2], int(sys.argv[3])
ATTEMPTS, HOLD_SECONDS = 5000, 12

def flood(report):
    # A process of its own, so the attempts come as fast as the machine allows.
    held, outcomes = [], {"connected": 0, "connect_failed": 0, "refused_503": 0, "closed_by_server": 0}
    for _ in range(ATTEMPTS):
        try:
            s = socket.create_connection(("127.0.0.1", 8787), timeout=5)
            s.setblocking(False)
            held.append(s)
            outcomes["connected"] += 1
        except OSError:
            outcomes["connect_failed"] += 1
    time.sleep(HOLD_SECONDS)
    for s in held:
        try:
            data = s.recv(64)
            if data.startswith(b"HTTP/1.1 503"):
                outcomes["refused_503"] += 1
            elif data == b"":
                outcomes["closed_by_server"] += 1
        except BlockingIOError:
            pass
        except OSError:
            outcomes["closed_by_server"] += 1
        s.close()
    report.put(outcomes)

most_fds = [0]
done = threading.Event()

def watch():
    while not done.is_set():
        try:
            most_fds[0] = max(most_fds[0], len(os.listdir("/proc/%d/fd" % pid)))
        except OSError:
            pass
        time.sleep(0.005)

def save(i):
    body = ('{"title":"Flood %d","url":"https://site%d.example.com","userId":"u%d","password":"p%d","note":""}'
            % (i, i, i, i)).encode()
    request = ("POST /api/entries HTTP/1.1\r\nHost: 127.0.0.1:8787\r\nx-pasquet-token: %s\r\n"
               "x-pasquet-session: %s\r\nContent-Length: %d\r\nConnection: close\r\n\r\n"
               % (token, session, len(body))).encode() + body
    start = time.perf_counter()
    try:
        c = socket.create_connection(("127.0.0.1", 8787), timeout=30)
        c.sendall(request)
        data = b""
        while True:
            chunk = c.recv(65536)
            if not chunk:
                break
            data += chunk
        c.close()
    except OSError as error:
        data = ("error: %s" % error).encode()
    return data[:12], (time.perf_counter() - start) * 1000

threading.Thread(target=watch, daemon=True).start()
report = multiprocessing.Queue()
flooder = multiprocessing.Process(target=flood, args=(report,))
flooder.start()
results = []
began = time.time()
while time.time() - began < HOLD_SECONDS:
    results.append(save(len(results)))
    time.sleep(0.05)
outcomes = report.get()
flooder.join()
done.set()
ok = [ms for status, ms in results if status.startswith(b"HTTP/1.1 200")]
times = sorted(ms for _, ms in results)
failed = {}
for status, _ in results:
    if not status.startswith(b"HTTP/1.1 200"):
        key = status.decode(errors="replace")
        failed[key] = failed.get(key, 0) + 1
print("connection attempts: %d; %s" % (ATTEMPTS, outcomes))
print("saves during the flood: %d of %d answered 200; answer time median %.1f ms, max %.1f ms"
      % (len(ok), len(results), times[len(times) // 2], times[-1]))
if failed:
    print("failed saves by answer: %s" % failed)
print("most descriptors the server held: %d (limit 1024)" % most_fds[0])
PY
listed=$(curl -s -H "x-pasquet-token: $token" -H "x-pasquet-session: $session" "$origin/api/entries" | grep -o '"id"' | wc -l)
echo "memos listed after the flood: $listed"
