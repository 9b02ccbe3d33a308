#!/usr/bin/env python3
"""Runs every benchmark program and prints each comparison as a ratio to its baseline.

A comparison is a pair of benchmarks named "<Name>/Subject" and "<Name>/Baseline" in one program; its
target, the highest acceptable ratio, is given by a counter "target" on the subject. Lower is better.
The list of results goes to <build>/bench.json.
"""
import json
import pathlib
import subprocess
import sys
import threading

build = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build/release")
programs = sorted((build / "bench").glob("hull_*_bench"))
results = []

# A second busy thread, so that figures are taken on a machine that is doing something else too.
stop = threading.Event()
def spin():
    x = 0
    while not stop.is_set():
        x += 1
threading.Thread(target=spin, daemon=True).start()

try:
    for program in programs:
        out = subprocess.run([str(program), "--benchmark_format=json", "--benchmark_repetitions=3",
                              "--benchmark_report_aggregates_only=true"],
                             check=True, capture_output=True, text=True).stdout
        runs = {}
        targets = {}
        for bench in json.loads(out)["benchmarks"]:
            if bench.get("aggregate_name") != "median":
                continue
            name = bench["run_name"]
            runs[name] = bench["real_time"]
            if "target" in bench:
                targets[name] = bench["target"]
        for name, time in runs.items():
            if not name.endswith("/Subject"):
                continue
            base = name[: -len("/Subject")]
            baseline = runs.get(base + "/Baseline")
            if not baseline:
                continue
            ratio = time / baseline
            target = targets.get(name)
            results.append({"name": base, "ratio": round(ratio, 3), "target": target})
            verdict = "" if target is None else ("ok" if ratio <= target else "MISSED")
            print(f"{base:60} {ratio:8.3f}  target {target}  {verdict}")
finally:
    stop.set()

(build / "bench.json").write_text(json.dumps(results, indent=2) + "\n")
print(f"wrote {build / 'bench.json'}")
