#!/usr/bin/env python3
"""The real demo in real X windows, against the minimal SDL programs.

Starts an Xvfb display of its own and runs on it, side by side for the same
seconds: the demo with the presenter it chooses, the demo forced to each
presenter, the demo with its window unmapped, and the minimal program presenting
each way (the demo from the data folder, so it
plays scene 1 with its music). Prints one JSON object: for each, the process
CPU time per second, measured after a second of settling in, and its peak
resident memory; for the demo, the presenter it reported and its frames.
Before that, each of the demo and the minimal program alone: the seconds from
its start to the first frame it shows (the median of three runs). The demo's
scenes start then, while its music started with the process: in a live run
the logo comes that much later against the music than in a recording.

    desktop_run.py DEMO MINIMAL DATA_DIR [SECONDS]
"""

import contextlib
import ctypes
import ctypes.util
import json
import os
import re
import select
import shutil
import signal
import statistics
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


def start_xvfb(log, screen=SCREEN):
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen, "-nolisten", "tcp"],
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


def unmap_window(pid, env):
    """Unmaps the program's window, as a window manager does on minimising."""
    found = subprocess.run(["xdotool", "search", "--sync", "--all", "--onlyvisible", "--pid",
                            str(pid), "--name", "^Mirravel$"], env=env, capture_output=True,
                           text=True, timeout=10)
    windows = found.stdout.split()
    if not windows:
        raise RuntimeError(f"no window of process {pid} to unmap")
    subprocess.run(["xdotool", "windowunmap", windows[0]], env=env, check=True, timeout=10)


def first_frame_seconds(command, folder, env, runs=3):
    """The median over `runs` starts of the seconds from starting the program
    to the first moment the middle of the (black) screen, where its window
    opens centred, is not black."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
    x11.XOpenDisplay.restype = x11.XGetImage.restype = ctypes.c_void_p
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 4 + [
        ctypes.c_ulong, ctypes.c_int]
    x11.XDefaultRootWindow.argtypes = x11.XFree.argtypes = [ctypes.c_void_p]
    display = ctypes.c_void_p(x11.XOpenDisplay(env["DISPLAY"].encode()))
    width, height = (int(n) for n in SCREEN.split("x")[:2])

    def middle_lit():  # 64 pixels of a line, a ZPixmap image: its data follow four ints
        image = x11.XGetImage(display, x11.XDefaultRootWindow(display), width // 2 - 32,
                              height // 2, 64, 1, 0xffffffff, 2)
        data = ctypes.cast(image, ctypes.POINTER(ctypes.c_void_p))[2]
        pixels = ctypes.string_at(data, 64 * 4)  # 32 bits a pixel at depth 24
        x11.XFree(data), x11.XFree(image)
        return any(pixels)

    seconds = []
    for _ in range(runs):
        started = time.monotonic()
        process = subprocess.Popen(command, cwd=folder, env=env, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        while not middle_lit():
            if process.poll() is not None or time.monotonic() > started + 10:
                process.kill()
                process.wait()
                raise RuntimeError(f"{command[0]} showed no frame")
        seconds.append(time.monotonic() - started)
        process.send_signal(signal.SIGTERM)
        if process.wait(timeout=10) != 0:
            raise RuntimeError(f"{command[0]} did not close cleanly")
        while middle_lit():  # until its window has gone
            time.sleep(0.01)
    x11.XCloseDisplay(display)
    return statistics.median(seconds)


def demo_report(log_path):
    """The presenter the demo reported, and its frames presented and unseen."""
    with open(log_path) as log:
        text = log.read()
    report = {}
    chosen = re.search(r"^presenter: (\w+)", text, re.MULTILINE)
    if chosen:
        report["presenter"] = chosen.group(1)
    frames = re.search(r"^presented: (\d+) frames, not presented while unseen: (\d+)$", text,
                       re.MULTILINE)
    if frames:
        report["frames_presented"] = int(frames.group(1))
        report["frames_unseen"] = int(frames.group(2))
    return report


@contextlib.contextmanager
def side_by_side(programs, work):
    """Starts the programs at once, each writing to WORK/NAME.log, and yields
    (processes, logs). An error in the block names each program's last
    output; whatever still runs when it ends is killed. programs: name ->
    (command, folder, environment)."""
    processes, logs = {}, {}
    try:
        for name, (command, folder, env) in programs.items():
            logs[name] = os.path.join(work, name + ".log")
            with open(logs[name], "w") as log:
                processes[name] = subprocess.Popen(command, cwd=folder, env=env,
                                                   stdin=subprocess.DEVNULL, stdout=log,
                                                   stderr=log)
        yield processes, logs
    except (RuntimeError, subprocess.TimeoutExpired) as error:
        tails = {name: open(path).read()[-300:].strip() for name, path in logs.items()}
        raise RuntimeError(f"{error}; output: {tails}") from error
    finally:
        for process in processes.values():
            if process.poll() is None:
                process.kill()
                process.wait()


def measure(programs, display, seconds, work):
    """Runs the programs side by side, so that whatever else the machine does
    weighs on each alike, and measures each over the same stretch of time.
    A program is (command, folder, extra environment, unmapped)."""
    base = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", MIRRAVEL_PRESENTER_REPORT="1")
    for name in ("SDL_VIDEODRIVER", "MIRRAVEL_PRESENTER"):
        base.pop(name, None)
    started = {name: (command, folder, dict(base, **extra))
               for name, (command, folder, extra, _) in programs.items()}
    with side_by_side(started, work) as (processes, logs):
        for name, (_, _, _, unmapped) in programs.items():
            if unmapped:
                unmap_window(processes[name].pid, base)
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
        # Every program ends cleanly on a close request, which SDL makes of SIGTERM.
        for process in processes.values():
            process.send_signal(signal.SIGTERM)
        for name, process in processes.items():
            code = process.wait(timeout=10)
            if code != 0:
                raise RuntimeError(f"{name} ended with exit code {code} when asked to close")
            result[name].update(demo_report(logs[name]))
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
    for tool, package in (("Xvfb", "xvfb"), ("xdotool", "xdotool")):
        if shutil.which(tool) is None:
            print(json.dumps({"error": f"{tool} is not installed (Debian package {package})"}))
            return
    with tempfile.TemporaryDirectory(prefix="mirravel-bench-") as work, \
            open(os.path.join(work, "log"), "w+") as log:
        xvfb = None
        try:
            xvfb, display = start_xvfb(log)
            alone = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
            alone.pop("SDL_VIDEODRIVER", None)
            first_frames = {"demo_first_frame_seconds": first_frame_seconds([demo], data, alone),
                            "minimal_first_frame_seconds":
                                first_frame_seconds([minimal, "surface"], work, alone)}
            programs = {
                "demo": ([demo], data, {}, False),
                "demo_renderer": ([demo], data, {"MIRRAVEL_PRESENTER": "renderer"}, False),
                "demo_surface": ([demo], data, {"MIRRAVEL_PRESENTER": "surface"}, False),
                "demo_unmapped": ([demo], data, {}, True),
                "minimal_renderer": ([minimal, "renderer"], work, {}, False),
                "minimal_surface": ([minimal, "surface"], work, {}, False),
            }
            result = {"seconds": seconds, **first_frames,
                      **measure(programs, display, seconds, work)}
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
