#!/usr/bin/env python3
"""Runs the benchmark programs and prints each figure beside its limit.

    tools/bench_report.py [BUILD_DIR]

Each program runs once with few repetitions (BENCH_REPS, default 3) on one thread; the medians
are compared. A ratio is figure / limit in time (lower is better); the target is the ratio the
figure must stay within. Where a program measures the figure and its limit in turns within one
run and reports their ratio as a counter, that counter is the ratio printed: two medians taken at
different moments also carry whatever changed in between (the disk's load, for the saves). The
figures are never a pass or fail: the machine may be loaded.
"""
import json
import os
import subprocess
import sys

# (program, figure, limit, target ratio, what it says); RUN_RATIOS names a figure's same-run counter.
PAIRS = [
    ("bench_amf3", "BM_Amf3DecodeSave", "BM_Amf3WalkSave", None, "decode / walk"),
    ("bench_amf3", "BM_Amf3DecodeSave", "BM_MemcpySave", None, "decode / copy"),
    ("bench_amf3", "BM_Amf3EncodeSave", "BM_MemcpySave", None, "encode / copy"),
    ("bench_storage", "BM_DurableSave", "BM_BareWriteFsyncRename", 1.5, "durable save / bare write"),
    ("bench_shot", "BM_ShotPng", "BM_ZlibLevel1Sub", 1.2, "shot / zlib level 1 + SUB"),
    ("bench_render", "BM_RenderPictureScene", "BM_FillFrame", None, "picture scene / one fill of the frame"),
    ("bench_driver", "BM_DriverLookupWildcard", "BM_DriverWalkScene", None, "`**` lookup / bare walk"),
    ("bench_driver", "BM_DriverLookupExact", "BM_DriverWalkScene", None, "exact lookup / bare walk"),
    ("bench_package", "BM_PackageRead", "BM_PackageWalk", None, "package document / walk"),
    ("bench_package", "BM_PackageParse", "BM_PackageWalk", None, "package with its library / walk"),
    ("bench_package", "BM_PackageRead", "BM_NlohmannRead", None, "package document / nlohmann's"),
]
# Throughput targets (MB/s) and counters worth printing.
RATES = {"BM_Amf3DecodeSave": 200, "BM_Amf3EncodeSave": 500, "BM_Amf3WalkSave": None, "BM_MemcpySave": None,
         "BM_PackageRead": None, "BM_PackageParse": None, "BM_PackageWalk": None}
COUNTERS = {"allocs_per_value": 0.3}
RUN_RATIOS = {"BM_DurableSave": "durable_over_bare"}


def run(build, program):
    path = os.path.join(build, program)
    if not os.path.exists(path):
        return {}
    reps = os.environ.get("BENCH_REPS", "3")
    out = subprocess.run([path, "--benchmark_format=json", f"--benchmark_repetitions={reps}",
                          "--benchmark_report_aggregates_only=true", "--benchmark_min_time=0.1"],
                         check=True, capture_output=True, text=True).stdout
    rows = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("aggregate_name") == "median":
            rows[b["run_name"]] = b
    return rows


def seconds(b):
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b["time_unit"]]
    return b["real_time"] * scale


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    results = {}
    for program in sorted({p[0] for p in PAIRS}):
        results[program] = run(build, program)
    print(f"{'figure':<26}{'time':>12}   {'limit':<26}{'time':>12}{'ratio':>9}{'target':>9}")
    for program, figure, limit, target, what in PAIRS:
        rows = results.get(program, {})
        if figure not in rows or limit not in rows:
            continue
        f, l = seconds(rows[figure]), seconds(rows[limit])
        t = f"<= {target}" if target else ""
        counter = RUN_RATIOS.get(figure)
        ratio = rows[figure][counter] if counter in rows[figure] else f / l
        note = " (the two in turns, one run)" if counter in rows[figure] else ""
        print(f"{figure:<26}{f * 1e3:>9.3f} ms   {limit:<26}{l * 1e3:>9.3f} ms{ratio:>9.2f}{t:>9}   {what}{note}")
    for program in results:
        for name, b in results[program].items():
            if name in RATES and "bytes_per_second" in b:
                target = RATES[name]
                t = f"(target >= {target} MB/s)" if target else ""
                print(f"{name:<26}{b['bytes_per_second'] / 1e6:>9.1f} MB/s {t}")
            for counter, target in COUNTERS.items():
                if counter in b:
                    print(f"{name + ' ' + counter:<40}{b[counter]:>7.2f} (target <= {target})")


if __name__ == "__main__":
    main()
