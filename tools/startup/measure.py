#!/usr/bin/env python3
"""Start-up of the game as a whole process, beside the least SDL program (build/startup_floor).

    tools/startup/measure.py [BUILD_DIR] [RUNS]

Prints the median CPU seconds (user + system), wall seconds and peak memory of RUNS runs (default
7) of: the floor program; a headless start that quits at once; a headless start that waits for the
title page ("title1") and quits. Every run uses SDL's dummy drivers and a fresh data folder. The
figures are for reading, never a pass or fail: the machine may be loaded.
"""
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def run_once(argv, env):
    start = time.monotonic()
    proc = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    _, _, usage = os.wait4(proc.pid, 0)
    wall = time.monotonic() - start
    return usage.ru_utime + usage.ru_stime, wall, usage.ru_maxrss / 1024.0


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    game, floor = os.path.join(build, "brindlecove"), os.path.join(build, "startup_floor")
    for f in (game, floor):
        if not os.access(f, os.X_OK):
            sys.exit(f"missing {f} (build it first)")
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    work = tempfile.mkdtemp()
    try:
        bare = os.path.join(work, "bare.txt")
        title = os.path.join(work, "title.txt")
        with open(bare, "w") as f:
            f.write("quit\n")
        with open(title, "w") as f:
            f.write("permission granted\nuntil root label title1 20000\nquit\n")
        data = os.path.join(work, "data")
        cases = [("floor", [floor]),
                 ("headless-quit", [game, "--headless", "--data", data, "--script", bare]),
                 ("headless-title1", [game, "--headless", "--data", data, "--script", title])]
        cpu = {}
        for name, argv in cases:
            rows = []
            for _ in range(runs):
                shutil.rmtree(data, ignore_errors=True)
                os.mkdir(data)
                rows.append(run_once(argv, env))
            c, w, m = (statistics.median(r[i] for r in rows) for i in range(3))
            cpu[name] = c
            print(f"{name:<18} cpu {c:.4f} s   wall {w:.4f} s   peak {m:.1f} MiB")
        print(f"headless-quit / floor (cpu): {cpu['headless-quit'] / cpu['floor']:.2f}   (target <= 3)")
        print("headless-title1 targets: cpu <= 0.050 s, peak <= 25 MiB")
        libs = subprocess.run(["ldd", game], capture_output=True, text=True).stdout.strip().splitlines()
        print(f"shared objects the game loads at start: {len(libs)}")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
