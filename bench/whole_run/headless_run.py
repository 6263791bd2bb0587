#!/usr/bin/env python3
"""The headless host's full run, as fast as it goes.

Runs mirravel-headless from the data folder with its default step of 1/64 s
a few times and prints one JSON object for the fastest run: frames shown,
seconds of demo time they cover, wall-clock seconds, frames per second and
how many times faster than real time that is.

    headless_run.py HOST DATA_DIR [RUNS]
"""

import json
import os
import subprocess
import sys
import time

DATA_FILES = ("Tempel.raw", "Quorvane.raw", "Dividivor.raw", "Mirravel.xm")
STEP = 1.0 / 64.0


def run_once(host, data):
    start = time.perf_counter()
    done = subprocess.run([host, "--step", repr(STEP)], cwd=data, capture_output=True,
                          text=True, timeout=600, env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
    wall = time.perf_counter() - start
    if done.returncode != 0:
        raise RuntimeError(f"exit code {done.returncode}: {done.stderr.strip()[-300:]}")
    for line in done.stdout.splitlines():
        if line.startswith("frames: "):
            return int(line.split()[1]), wall
    raise RuntimeError("no 'frames: N' line in the host's output")


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    host, data = (os.path.abspath(p) for p in sys.argv[1:3])
    runs = int(sys.argv[3]) if len(sys.argv) == 4 else 3
    missing = [name for name in DATA_FILES if not os.path.isfile(os.path.join(data, name))]
    if missing:
        print(json.dumps({"error": "missing data files in " + data + ": " + ", ".join(missing)}))
        return
    try:
        frames, wall = min((run_once(host, data) for _ in range(runs)), key=lambda r: r[1])
    except (RuntimeError, OSError, subprocess.TimeoutExpired) as error:
        print(json.dumps({"error": str(error)}))
        return
    demo_seconds = frames * STEP
    print(json.dumps({"frames": frames, "demo_seconds": demo_seconds, "wall_seconds": wall,
                      "frames_per_second": frames / wall,
                      "times_real_time": demo_seconds / wall}))


if __name__ == "__main__":
    main()
