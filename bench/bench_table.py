#!/usr/bin/env python3
"""Runs every benchmark and prints one table: name, measure, baseline, ratio.

A ratio is the measure divided by its baseline, both taken in this run. In a
Google Benchmark program a benchmark names its baseline with the label
"vs NAME" (State::SetLabel), or the command line pairs them with
--pair NAME=BASELINE; any other label is shown after the name. The time of a
benchmark is its fastest repetition, so that a busy machine disturbs the
ratios as little as it can. Baselines that have none of their own are not
rows of their own.

    bench_table.py --frames EXE [--audio EXE] [--scaling EXE] [--pair NAME=BASELINE]...
                   --headless HOST --demo DEMO --minimal MINIMAL --data DIR [--recorder REC]
                   [--baseline-recorder OLD_REC]
                   [--seconds 20] [--windows BUILD_DIR]

--baseline-recorder names an older build of the recorder whose runs stand
beside the recorder's. With --windows, and once `make windows` has built it there, the Windows
program is measured under Wine too.
"""

import argparse
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPETITIONS = 5


def progress(text):
    print(text, file=sys.stderr, flush=True)


def duration(nanoseconds):
    for unit, size in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if nanoseconds >= size:
            return f"{nanoseconds / size:.3g} {unit}"
    return f"{nanoseconds:.3g} ns"


def ratio(value):
    return f"{value:.3g}"


NANOSECONDS_PER = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def google_benchmark_rows(executable, cwd, pairs):
    """Rows of one Google Benchmark program, or one row that says why not."""
    name = os.path.basename(executable)
    progress(f"running {name}")
    listed = subprocess.run([executable, "--benchmark_list_tests=true"], cwd=cwd,
                            capture_output=True, text=True)
    order = listed.stdout.split()
    done = subprocess.run(
        [executable, f"--benchmark_repetitions={REPETITIONS}",
         "--benchmark_enable_random_interleaving=true", "--benchmark_format=json"],
        cwd=cwd, capture_output=True, text=True)
    try:
        report = json.loads(done.stdout)
    except json.JSONDecodeError:
        report = None
    if done.returncode != 0 or report is None:
        return [(name, "not measured: " + (done.stderr.strip()[-300:] or "no report"), "", "")]
    fastest, baseline_of, shown_as = {}, dict(pairs), {}
    for run in report.get("benchmarks", []):
        if run.get("run_type", "iteration") != "iteration" or run.get("error_occurred"):
            continue
        key = run.get("run_name", run["name"])
        time = run["cpu_time"] * NANOSECONDS_PER[run.get("time_unit", "ns")]
        fastest[key] = min(fastest.get(key, time), time)
        label = run.get("label", "")
        if label.startswith("vs "):
            baseline_of.setdefault(key, label[3:])
        shown_as[key] = f"{key} ({label})" if label and not label.startswith("vs ") else key
    baselines = set(baseline_of.values())
    rows = []
    # In the order the program lists them; repetitions ran interleaved.
    for key in [k for k in order if k in fastest] + [k for k in fastest if k not in order]:
        baseline = baseline_of.get(key)
        if baseline in fastest:
            rows.append((shown_as[key], duration(fastest[key]),
                         f"{shown_as[baseline]}: {duration(fastest[baseline])}",
                         ratio(fastest[key] / fastest[baseline])))
        elif key not in baselines:
            rows.append((shown_as[key], duration(fastest[key]), "", ""))
    return rows


def script_result(script, *arguments):
    progress(f"running {script}")
    done = subprocess.run([sys.executable, os.path.join(HERE, "whole_run", script), *arguments],
                          capture_output=True, text=True)
    try:
        return json.loads(done.stdout)
    except json.JSONDecodeError:
        return {"error": done.stderr.strip()[-300:] or f"{script} printed no result"}


def headless_rows(host, data):
    name = "headless host, full run at 1/64 s"
    result = script_result("headless_run.py", host, data)
    if "error" in result:
        return [(name, "not measured: " + result["error"], "", "")]
    return [(name,
             f"{result['wall_seconds']:.3g} s, {result['frames_per_second']:.0f} frames/s",
             f"real time: {result['demo_seconds']:.1f} s",
             f"{1 / result['times_real_time']:.2g} ({result['times_real_time']:.0f}x faster)")]


# The recorder's full recordings at 60 fps, against the demo's real time and,
# given a baseline build, against its run of the same case.
RECORDER_ROWS = (
    ("lossless", "recorder, lossless 320x200, full run at 60 fps"),
    ("upload", "recorder, upload 1920x1080, full run at 60 fps"),
    ("lossless_scale_8", "recorder, lossless --scale 8 (2560x1600), full run at 60 fps, "
     "peak bound 1 GiB"),
    ("lossless_fit_4k", "recorder, lossless --fit 3840x2160, full run at 60 fps, "
     "peak bound 1 GiB"),
    ("lossless_scale_16", "recorder, lossless --scale 16 (5120x3200), full run at 60 fps, "
     "peak bound 2 GiB"),
    ("upload_fit_4k", "recorder, upload --fit 3840x2160, full run at 60 fps, peak bound 1 GiB"),
)


def recorder_measure(run):
    if "error" in run:
        return "failed: " + run["error"]
    return (f"{run['wall_seconds']:.3g} s, {run['peak_resident_kib'] / 1024:.0f} MiB peak, "
            f"{run['bytes'] / 1e6:.0f} MB")


def recorder_rows(recorder, data, baseline):
    result = script_result("record_run.py", recorder, data, *([baseline] if baseline else []))
    if "error" in result:
        return [("recorder", "not measured: " + result["error"], "", "")]
    rows = []
    for key, title in RECORDER_ROWS:
        run = result[key]
        if "error" in run:
            rows.append((title, recorder_measure(run), "", ""))
            continue
        old = run.get("baseline")
        if old is None:
            rows.append((title, recorder_measure(run), f"real time: {run['video_seconds']:.1f} s",
                         f"{1 / run['times_real_time']:.2g} "
                         f"({run['times_real_time']:.1f}x faster)"))
        elif "error" in old:
            rows.append((title, recorder_measure(run), "baseline build: " + recorder_measure(old),
                         f"{run['times_real_time']:.2g}x real time"))
        else:
            rows.append((title, recorder_measure(run), "baseline build: " + recorder_measure(old),
                         f"{run['wall_seconds'] / old['wall_seconds']:.3g} time, "
                         f"{run['peak_resident_kib'] / old['peak_resident_kib']:.3g} memory"))
    return rows


# The desktop programs, each against the floor: the minimal window-surface program.
DESKTOP_ROWS = (
    ("demo", "demo as chosen"),
    ("demo_renderer", "demo, renderer forced"),
    ("demo_surface", "demo, window surface forced"),
    ("demo_unmapped", "demo as chosen, window unmapped"),
    ("minimal_renderer", "minimal SDL renderer program"),
)


def desktop_rows(demo, minimal, data, seconds):
    result = script_result("desktop_run.py", demo, minimal, data, str(seconds))
    if "error" in result:
        return [("demo under Xvfb", "not measured: " + result["error"], "", "")]
    floor = result["minimal_surface"]

    def usage(run):
        return f"{run['cpu_per_second']:.1%} of a core, {run['peak_resident_kib'] / 1024:.1f} MiB"

    # The demo's scenes start with its first frame, its music with the process.
    rows = [("demo start-up to its first frame, under Xvfb (the live logo's lag behind the music)",
             f"{result['demo_first_frame_seconds'] * 1000:.0f} ms",
             f"minimal window surface: {result['minimal_first_frame_seconds'] * 1000:.0f} ms",
             ratio(result["demo_first_frame_seconds"] / result["minimal_first_frame_seconds"]))]
    for key, title in DESKTOP_ROWS:
        run = result[key]
        if "presenter" in run:
            title += f" ({run['presenter']}"
            if key == "demo_unmapped":
                title += f", frames shown {run.get('frames_presented', '?')}"
            title += ")"
        rows.append((f"{title}, under Xvfb ({result['seconds']:.0f} s)", usage(run),
                     f"minimal window surface: {usage(floor)}",
                     f"{ratio(run['cpu_per_second'] / floor['cpu_per_second'])} CPU, "
                     f"{ratio(run['peak_resident_kib'] / floor['peak_resident_kib'])} memory"))
    return rows


# The demo as chosen stands against the minimal program as SDL programs are
# usually written (its renderer); each forced path against the same path.
WINE_ROWS = (
    ("demo", "minimal_renderer", "Windows demo as chosen", "minimal program, renderer"),
    ("demo_renderer", "minimal_renderer", "Windows demo, renderer forced",
     "minimal program, same presenter"),
    ("demo_surface", "minimal_surface", "Windows demo, window surface forced",
     "minimal program, same presenter"),
)


def wine_rows(build, data, seconds):
    """The Windows program under Wine against the minimal program built and
    run the same way."""
    result = script_result("wine_run.py", build, data, str(seconds))
    if "error" in result:
        return [("Windows demo under Wine", "not measured: " + result["error"], "", "")]

    def usage(run):
        return f"{run['cpu_per_second']:.1%} of a core, {run['peak_resident_kib'] / 1024:.1f} MiB"

    rows = []
    for key, baseline, title, baseline_title in WINE_ROWS:
        run, base = result[key], result[baseline]
        rows.append((f"{title}, under Wine on Xvfb ({result['seconds']:.0f} s)", usage(run),
                     f"{baseline_title}: {usage(base)}",
                     f"{ratio(run['cpu_per_second'] / base['cpu_per_second'])} CPU, "
                     f"{ratio(run['peak_resident_kib'] / base['peak_resident_kib'])} memory"))
    return rows


def window_4k_rows(demo, minimal, data, seconds, windows):
    """The demo's window on a 3840x2160 screen (2880x1800) against the minimal
    window-surface program at the same size, on Linux and under Wine."""
    arguments = [demo, minimal, data, str(seconds)] + ([windows] if windows else [])
    result = script_result("window_4k.py", *arguments)
    if "error" in result:
        return [("demo at 2880x1800 on a 4K screen", "not measured: " + result["error"], "", "")]

    def usage(run):
        return f"{run['cpu_per_second']:.1%} of a core, {run['frames_per_second']:.1f} fps"

    rows = []
    for platform, where in (("linux", "under Xvfb"), ("wine", "Windows demo under Wine on Xvfb")):
        if platform not in result:
            continue
        runs = result[platform]
        title = f"demo as chosen at 2880x1800, {where} ({result['seconds']:.0f} s)"
        if "error" in runs:
            rows.append((title, "not measured: " + runs["error"], "", ""))
            continue
        run, floor = runs["demo"], runs["minimal_surface"]
        if "presenter" in run:
            title = title.replace("as chosen", f"as chosen ({run['presenter']})")
        rows.append((title, usage(run), f"minimal window surface: {usage(floor)}",
                     f"{ratio(run['cpu_per_second'] / floor['cpu_per_second'])} CPU"))
    return rows


def print_table(rows):
    header = ("name", "measure", "baseline", "ratio")
    widths = [max(len(row[column]) for row in [header, *rows]) for column in range(4)]
    line = "  ".join("-" * width for width in widths)
    print(line)
    for row in [header, None, *rows]:
        if row is None:
            print(line)
            continue
        print("  ".join(cell.ljust(width) for cell, width in zip(row, widths)).rstrip())
    print(line)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--frames", required=True)
    parser.add_argument("--audio")
    parser.add_argument("--scaling")
    parser.add_argument("--headless", required=True)
    parser.add_argument("--demo", required=True)
    parser.add_argument("--minimal", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--recorder")
    parser.add_argument("--baseline-recorder")
    parser.add_argument("--seconds", type=float, default=20.0)
    parser.add_argument("--windows", metavar="BUILD_DIR",
                        help="also the Windows programs of this build under Wine")
    parser.add_argument("--pair", action="append", default=[], metavar="NAME=BASELINE")
    options = parser.parse_args()
    pairs = [pair.split("=", 1) for pair in options.pair if "=" in pair]

    rows = google_benchmark_rows(options.frames, options.data, pairs)
    if options.audio:
        rows += google_benchmark_rows(options.audio, options.data, pairs)
    if options.scaling:
        rows += google_benchmark_rows(options.scaling, options.data, pairs)
    rows += headless_rows(options.headless, options.data)
    if options.recorder:
        rows += recorder_rows(options.recorder, options.data, options.baseline_recorder)
    rows += desktop_rows(options.demo, options.minimal, options.data, options.seconds)
    windows = None
    if options.windows and os.path.isfile(os.path.join(options.windows, "Mirravel.exe")):
        windows = options.windows
        rows += wine_rows(options.windows, options.data, options.seconds)
    rows += window_4k_rows(options.demo, options.minimal, options.data, options.seconds / 2,
                           windows)
    print_table(rows)


if __name__ == "__main__":
    main()
