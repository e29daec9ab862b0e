#!/usr/bin/env python3
"""A bounded load test of a running nimbora-server on loopback.

Records autopilot runs with the nimbora program (one distinct replay per client, recorded in
parallel), then lets CLIENTS simulated players each sign in, read both boards' tops, post their run
with its replay and read the board around themselves, CONCURRENCY at a time, within a time limit.
Prints requests a second, answer times (median and 99th percentile) by kind, replays verified a
second per worker, the workers' processor time per replay, and whether every accepted score is on
the boards afterwards. Exits non-zero when an accepted score is missing or a request failed.

  python3 scripts/server_load.py --server http://127.0.0.1:8471 [--clients 1000] [--run-seconds 3]

Start the server with limits that let one address send this much, for example
  bash scripts/server.sh --requests-per-minute 0 --queue 1000
"""
import argparse
import concurrent.futures as futures
import json
import os
import subprocess
import sys
import tempfile
import threading
import time
import urllib.error
import urllib.request


def request(base, method, path, body=None, token=None, timeout=300):
    data = json.dumps(body).encode() if body is not None else None
    req = urllib.request.Request(base + path, method=method, data=data)
    req.add_header("Content-Type", "application/json")
    if token:
        req.add_header("Authorization", "Bearer " + token)
    start = time.monotonic()
    try:
        with urllib.request.urlopen(req, timeout=timeout) as answer:
            status, text = answer.status, answer.read()
    except urllib.error.HTTPError as e:
        status, text = e.code, e.read()
    except (urllib.error.URLError, OSError) as e:
        return -1, {"error": str(e)}, time.monotonic() - start
    return status, json.loads(text or b"null"), time.monotonic() - start


def record(nimbora, folder, seed, run_seconds):
    data = os.path.join(folder, f"data-{seed}")
    os.makedirs(data, exist_ok=True)
    replay, report = os.path.join(folder, f"{seed}.replay"), os.path.join(folder, f"{seed}.json")
    subprocess.run([nimbora, "--headless", "--autopilot", "--runs", "1", "--seed", str(seed), "--run-seconds",
                    str(run_seconds), "--data-dir", data, "--record", replay, "--report", report],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    run = json.load(open(report))["runs"][-1]
    return {"score": run["score"], "distance": run["distance"], "replay": open(replay).read()}


def percentile(values, share):
    values = sorted(values)
    return values[min(len(values) - 1, int(share * len(values)))] if values else 0.0


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--server", default="http://127.0.0.1:8471")
    parser.add_argument("--nimbora", default=os.path.join(here, "..", "build", "release", "nimbora"))
    parser.add_argument("--clients", type=int, default=1000)
    parser.add_argument("--concurrency", type=int, default=64)
    parser.add_argument("--run-seconds", type=float, default=3.0)
    parser.add_argument("--time-limit", type=float, default=600.0, help="seconds the load may take at most")
    parser.add_argument("--recorders", type=int, default=max(1, (os.cpu_count() or 2) // 2))
    # A replay counts once: runs recorded for an earlier load on the same database would be turned away.
    parser.add_argument("--first-seed", type=int, default=int(time.time()) % 1000000 * 1000,
                        help="seed of the first client's run (default: from the clock)")
    args = parser.parse_args()
    base = args.server.rstrip("/")

    if request(base, "GET", "/v1/health")[0] != 200:
        sys.exit(f"server_load: no server answers at {base}")
    with tempfile.TemporaryDirectory(prefix="nimbora-load-") as folder:
        started = time.monotonic()
        with futures.ThreadPoolExecutor(args.recorders) as pool:
            runs = list(pool.map(lambda seed: record(args.nimbora, folder, seed, args.run_seconds),
                                 range(args.first_seed, args.first_seed + args.clients)))
        print(f"recorded {len(runs)} autopilot runs of {args.run_seconds:g} s in {time.monotonic() - started:.1f} s")

    health_before = request(base, "GET", "/v1/health")[1]
    times = {}
    lock = threading.Lock()
    accepted = {}
    failures = []
    deadline = time.monotonic() + args.time_limit

    def timed(kind, *call):
        status, body, seconds = request(base, *call)
        with lock:
            times.setdefault(kind, []).append(seconds)
        return status, body

    def client(i):
        if time.monotonic() > deadline:
            return
        status, player = timed("sign in", "POST", "/v1/players", {"name": f"Load {i}"})
        if status != 201:
            failures.append(("sign in", status, player))
            return
        token = player["token"]
        for board in ("score", "distance"):
            timed("top", "GET", f"/v1/boards/{board}/top?count=10")
        status, body = timed("post", "POST", "/v1/scores", runs[i], token)
        if status == 200:
            with lock:
                accepted[token] = runs[i]
        else:
            failures.append(("post", status, body))
        timed("around", "GET", "/v1/boards/score/around?count=5", None, token)

    started = time.monotonic()
    with futures.ThreadPoolExecutor(args.concurrency) as pool:
        list(pool.map(client, range(args.clients)))
    wall = time.monotonic() - started
    health = request(base, "GET", "/v1/health")[1]

    lost = 0
    for token, run in accepted.items():
        status, around, _ = request(base, "GET", "/v1/boards/score/around?count=0", None, token)
        entries = around.get("entries", []) if status == 200 else []
        if not entries or entries[0]["value"] < run["score"]:
            lost += 1
    total = sum(len(v) for v in times.values())
    verified = health["verified"] - health_before["verified"]
    cpu = health["verifyCpuSeconds"] - health_before["verifyCpuSeconds"]
    print(f"{args.clients} clients, {args.concurrency} at once: {total} requests in {wall:.1f} s, "
          f"{total / wall:.0f} requests a second")
    for kind, values in times.items():
        print(f"  {kind:8} {len(values):5} answers, median {1000 * percentile(values, 0.5):7.1f} ms, "
              f"99th percentile {1000 * percentile(values, 0.99):7.1f} ms")
    print(f"replays verified: {verified} ({verified / wall:.1f} a second on {health['workers']} workers, "
          f"{verified / wall / health['workers']:.2f} a second per worker); processor time "
          f"{cpu / max(verified, 1) * 1000:.0f} ms a replay of {args.run_seconds:g} s")
    print(f"accepted {len(accepted)}, refused or failed {len(failures)}, accepted but missing from the boards {lost}")
    for failure in failures[:5]:
        print("  ", failure)
    sys.exit(1 if lost or failures else 0)


if __name__ == "__main__":
    main()
