#!/usr/bin/env python3
"""The real demo in a real X window, against the minimal SDL program.

Starts an Xvfb display of its own, runs both programs on it side by side for
the same seconds (the demo from the data folder, so it plays scene 1 with its
music), and prints one JSON object: the process CPU time per second of each,
measured after a second of settling in, and its peak resident memory.

    desktop_run.py DEMO MINIMAL DATA_DIR [SECONDS]
"""

import json
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

DATA_FILES = ("Tempel.raw", "Quorvane.raw", "Dividivor.raw", "Mirravel.xm")
SCREEN = "1280x1024x24"
SETTLE_SECONDS = 1.0


def cpu_seconds(pid):
    """User and system time of the whole process, all its threads."""
    with open(f"/proc/{pid}/stat") as stat:
        # The command name may hold spaces; the fields after it are fixed.
        fields = stat.read().rsplit(")", 1)[1].split()
    ticks = int(fields[11]) + int(fields[12])
    return ticks / os.sysconf("SC_CLK_TCK")


def peak_resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise RuntimeError("no VmHWM in /proc/PID/status")


def start_xvfb(log):
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", SCREEN, "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=log, stderr=log)
    os.close(write_end)
    # Xvfb writes the number of the display it found free, once it is ready.
    number = b""
    deadline = time.monotonic() + 10
    while not number.endswith(b"\n"):
        remaining = deadline - time.monotonic()
        if remaining <= 0 or not select.select([read_end], [], [], remaining)[0]:
            break
        chunk = os.read(read_end, 16)
        if not chunk:
            break
        number += chunk
    os.close(read_end)
    if not number.strip():
        xvfb.kill()
        raise RuntimeError("Xvfb did not start")
    return xvfb, ":" + number.decode().strip()


def measure(programs, display, seconds, log):
    """Runs the programs side by side, so that whatever else the machine does
    weighs on each alike, and measures each over the same stretch of time."""
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
    env.pop("SDL_VIDEODRIVER", None)
    processes = {}
    try:
        for name, (command, folder) in programs.items():
            processes[name] = subprocess.Popen(command, cwd=folder, env=env,
                                               stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        time.sleep(SETTLE_SECONDS)

        def check_running():
            for name, process in processes.items():
                if process.poll() is not None:
                    raise RuntimeError(f"{name} ended early with exit code {process.returncode}")

        check_running()
        wall_start = time.monotonic()
        cpu_start = {name: cpu_seconds(p.pid) for name, p in processes.items()}
        time.sleep(seconds)
        check_running()
        wall = time.monotonic() - wall_start
        result = {name: {"cpu_per_second": (cpu_seconds(p.pid) - cpu_start[name]) / wall,
                         "peak_resident_kib": peak_resident_kib(p.pid)}
                  for name, p in processes.items()}
        # Both programs end cleanly on a close request, which SDL makes of SIGTERM.
        for process in processes.values():
            process.send_signal(signal.SIGTERM)
        for name, process in processes.items():
            code = process.wait(timeout=10)
            if code != 0:
                raise RuntimeError(f"{name} ended with exit code {code} when asked to close")
    finally:
        for process in processes.values():
            if process.poll() is None:
                process.kill()
                process.wait()
    return result


def main():
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__)
    demo, minimal, data = (os.path.abspath(p) for p in sys.argv[1:4])
    seconds = float(sys.argv[4]) if len(sys.argv) == 5 else 20.0
    missing = [name for name in DATA_FILES if not os.path.isfile(os.path.join(data, name))]
    if missing:
        print(json.dumps({"error": "missing data files in " + data + ": " + ", ".join(missing)}))
        return
    if shutil.which("Xvfb") is None:
        print(json.dumps({"error": "Xvfb is not installed (Debian package xvfb)"}))
        return
    with tempfile.TemporaryDirectory(prefix="mirravel-bench-") as work, \
            open(os.path.join(work, "log"), "w+") as log:
        xvfb = None
        try:
            xvfb, display = start_xvfb(log)
            result = {"seconds": seconds,
                      **measure({"demo": ([demo], data), "minimal": ([minimal], work)},
                                display, seconds, log)}
        except (RuntimeError, OSError, subprocess.TimeoutExpired) as error:
            log.seek(0)
            result = {"error": f"{error}; output: {log.read()[-500:].strip()}"}
        finally:
            if xvfb is not None:
                xvfb.terminate()
                xvfb.wait()
    print(json.dumps(result))


if __name__ == "__main__":
    main()
