#!/usr/bin/env python3
"""The Windows program under Wine, against the minimal SDL program built the
same way.

Starts a Wine session of its own (tests/windows/wine_session.sh: an Xvfb, a
private prefix, one wineserver) and runs in it, side by side for the same
seconds: the demo with the presenter it chooses, the demo forced to each
presenter, and the minimal program presenting each way. Prints one JSON
object: for each, the process CPU time per second, measured after a few
seconds of settling in, and its peak resident memory.

    wine_run.py WINDOWS_BUILD_DIR DATA_DIR [SECONDS]
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

from desktop_run import DATA_FILES, cpu_seconds, peak_resident_kib

HERE = os.path.dirname(os.path.abspath(__file__))
SESSION = os.path.join(HERE, "..", "..", "tests", "windows", "wine_session.sh")
# Wine starts a program more slowly than Linux does.
SETTLE_SECONDS = 3.0


def session_environment(state):
    """The variables that wine_session.sh wrote for the programs to run in."""
    environment = {}
    with open(os.path.join(state, "env")) as env:
        for line in env:
            if line.startswith("export "):
                for assignment in line.split()[1:]:
                    name, value = assignment.split("=", 1)
                    environment[name] = value
    return environment


def measure(programs, environment, data, seconds):
    base = dict(os.environ, SDL_AUDIODRIVER="dummy", **environment)
    base.pop("MIRRAVEL_PRESENTER", None)
    processes = {}
    try:
        for name, (command, extra) in programs.items():
            processes[name] = subprocess.Popen(["wine", *command], cwd=data,
                                               env=dict(base, **extra), stdin=subprocess.DEVNULL,
                                               stdout=subprocess.DEVNULL,
                                               stderr=subprocess.DEVNULL)
        time.sleep(SETTLE_SECONDS)
        for name, process in processes.items():
            if process.poll() is not None:
                raise RuntimeError(f"{name} ended early with exit code {process.returncode}")
        wall_start = time.monotonic()
        cpu_start = {name: cpu_seconds(p.pid) for name, p in processes.items()}
        time.sleep(seconds)
        wall = time.monotonic() - wall_start
        return {name: {"cpu_per_second": (cpu_seconds(p.pid) - cpu_start[name]) / wall,
                       "peak_resident_kib": peak_resident_kib(p.pid)}
                for name, p in processes.items()}
    finally:
        for process in processes.values():
            if process.poll() is None:
                process.kill()
                process.wait()


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    build, data = (os.path.abspath(p) for p in sys.argv[1:3])
    seconds = float(sys.argv[3]) if len(sys.argv) == 4 else 20.0
    demo = os.path.join(build, "Mirravel.exe")
    minimal = os.path.join(build, "bench-minimal-sdl.exe")
    for program in (demo, minimal):
        if not os.path.isfile(program):
            print(json.dumps({"error": f"{program} is missing (make windows builds it)"}))
            return
    missing = [name for name in DATA_FILES if not os.path.isfile(os.path.join(data, name))]
    if missing or shutil.which("wine") is None:
        print(json.dumps({"error": "wine or data files missing: " + ", ".join(missing)}))
        return
    with tempfile.TemporaryDirectory(prefix="mirravel-wine-bench-") as state:
        started = subprocess.run([SESSION, "start", state], capture_output=True, text=True)
        try:
            if started.returncode != 0:
                raise RuntimeError("the Wine session did not start: " + started.stderr[-300:])
            programs = {
                "demo": ([demo], {}),
                "demo_renderer": ([demo], {"MIRRAVEL_PRESENTER": "renderer"}),
                "demo_surface": ([demo], {"MIRRAVEL_PRESENTER": "surface"}),
                "minimal_renderer": ([minimal, "renderer"], {}),
                "minimal_surface": ([minimal, "surface"], {}),
            }
            result = {"seconds": seconds,
                      **measure(programs, session_environment(state), data, seconds)}
        except (RuntimeError, OSError) as error:
            result = {"error": str(error)}
        finally:
            subprocess.run([SESSION, "stop", state], capture_output=True)
    print(json.dumps(result))


if __name__ == "__main__":
    main()
