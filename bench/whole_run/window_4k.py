#!/usr/bin/env python3
"""The demo's window on a 3840x2160 screen, where it opens at 2880x1800,
against the floor: the minimal SDL program presenting through the window
surface at the same size. On Linux under an Xvfb of its own, and, given the
Windows build, the Windows programs under Wine on one (a Wine session of its
own, tests/windows/wine_session.sh). Side by side for the same seconds; each
is closed by a key to its window at the end. Prints one JSON object: for each
platform and program, the process CPU time per second, measured after a
second of settling in, and the frames shown per second from the window's
appearing to its close.

    window_4k.py DEMO MINIMAL DATA_DIR [SECONDS [WINDOWS_BUILD_DIR]]
"""

import json
import os
import re
import subprocess
import sys
import tempfile
import time

from desktop_run import DATA_FILES, cpu_seconds, side_by_side, start_xvfb
from wine_run import SESSION, session_environment

SCREEN = "3840x2160"
SETTLE_SECONDS = 1.0
# Window titles: the demo's, and the minimal program's.
TITLES = {"demo": "^Mirravel$", "minimal_surface": "^Mirravel minimal$"}


def find_window(title, env):
    found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", title],
                           env=env, capture_output=True, text=True, timeout=30)
    windows = found.stdout.split()
    if not windows:
        raise RuntimeError(f"no window named {title}")
    return windows[0]


def frames_shown(text):
    demo = re.search(r"^presented: (\d+) frames", text, re.MULTILINE)
    minimal = re.search(r"^frames: (\d+)$", text, re.MULTILINE)
    found = demo or minimal
    return int(found.group(1)) if found else None


def measure(commands, env, folder, seconds, work):
    """commands: name -> command line. The programs run at once from folder."""
    shown, windows = {}, {}
    with side_by_side({name: (command, folder, env) for name, command in commands.items()},
                      work) as (processes, logs):
        for name in commands:
            windows[name] = find_window(TITLES[name], env)
            shown[name] = time.monotonic()
        time.sleep(SETTLE_SECONDS)
        wall_start = time.monotonic()
        cpu_start = {name: cpu_seconds(p.pid) for name, p in processes.items()}
        time.sleep(seconds)
        wall = time.monotonic() - wall_start
        result = {name: {"cpu_per_second": (cpu_seconds(p.pid) - cpu_start[name]) / wall}
                  for name, p in processes.items()}
        # The minimal program ends by itself (Wine hands it no key sent to its window).
        for name, window in windows.items():
            if name == "minimal_surface":
                continue
            subprocess.run(["xdotool", "key", "--window", window, "space"], env=env,
                           capture_output=True, timeout=10)
        for name, process in processes.items():
            process.wait(timeout=20)
            with open(logs[name]) as log:
                text = log.read()
            frames = frames_shown(text)
            if frames is None:
                raise RuntimeError(f"{name} did not say how many frames it showed")
            result[name]["frames_per_second"] = frames / (time.monotonic() - shown[name])
            chosen = re.search(r"^presenter: (\w+)", text, re.MULTILINE)
            if chosen:
                result[name]["presenter"] = chosen.group(1)
        return result


def minimal_command(program, seconds):
    """The minimal program on the window surface, running out the measured
    stretch and a little more."""
    return [*program, "surface", str(SETTLE_SECONDS + seconds + 1.0)]


def linux(demo, minimal, data, seconds, work):
    with open(os.path.join(work, "xvfb.log"), "w") as log:
        xvfb, display = start_xvfb(log, SCREEN + "x24")
        try:
            env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy",
                       MIRRAVEL_PRESENTER_REPORT="1")
            env.pop("MIRRAVEL_PRESENTER", None)
            return measure({"demo": [demo], "minimal_surface": minimal_command([minimal], seconds)},
                           env, data, seconds, work)
        finally:
            xvfb.terminate()
            xvfb.wait()


def wine(build, data, seconds, work):
    state = os.path.join(work, "wine")
    started = subprocess.run([SESSION, "start", state], capture_output=True, text=True,
                             env=dict(os.environ, XVFB_SCREEN=SCREEN))
    try:
        if started.returncode != 0:
            raise RuntimeError("the Wine session did not start: " + started.stderr[-300:])
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", MIRRAVEL_PRESENTER_REPORT="1",
                   **session_environment(state))
        env.pop("MIRRAVEL_PRESENTER", None)
        return measure({"demo": ["wine", os.path.join(build, "Mirravel.exe")],
                        "minimal_surface": minimal_command(
                            ["wine", os.path.join(build, "bench-minimal-sdl.exe")], seconds)},
                       env, data, seconds, work)
    finally:
        subprocess.run([SESSION, "stop", state], capture_output=True)


def main():
    if len(sys.argv) not in (4, 5, 6):
        sys.exit(__doc__)
    demo, minimal, data = (os.path.abspath(p) for p in sys.argv[1:4])
    seconds = float(sys.argv[4]) if len(sys.argv) > 4 else 10.0
    build = os.path.abspath(sys.argv[5]) if len(sys.argv) > 5 else None
    missing = [name for name in DATA_FILES if not os.path.isfile(os.path.join(data, name))]
    if missing:
        print(json.dumps({"error": "missing data files in " + data + ": " + ", ".join(missing)}))
        return
    result = {"seconds": seconds}
    with tempfile.TemporaryDirectory(prefix="mirravel-bench-4k-") as work:
        try:
            result["linux"] = linux(demo, minimal, data, seconds, work)
        except (RuntimeError, OSError) as error:
            result["linux"] = {"error": str(error)}
        if build and os.path.isfile(os.path.join(build, "Mirravel.exe")):
            try:
                result["wine"] = wine(build, data, seconds, work)
            except (RuntimeError, OSError) as error:
                result["wine"] = {"error": str(error)}
    print(json.dumps(result))


if __name__ == "__main__":
    main()
