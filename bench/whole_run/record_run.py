#!/usr/bin/env python3
"""Full recordings of the demo with mirravel-record, at the sizes that cost.

Records the whole demo at 60 fps in each case below into a temporary folder
and prints one JSON object: for each case the wall-clock seconds, the seconds
of video, how many times faster than real time that is, the peak resident
memory and the file's size. With a baseline recorder (an older build), each
case runs with it too, under a cap on its address space so that a build
that needs tens of GiB stops instead of taking the machine.

    record_run.py RECORDER DATA_DIR [BASELINE_RECORDER]
"""

import json
import os
import resource
import subprocess
import sys
import tempfile
import time

FPS = 60
# name: (arguments, output file)
CASES = {
    "lossless": (["--preset", "lossless"], "video.mkv"),
    "upload": (["--preset", "upload"], "video.mp4"),
    # The largest frame FFV1 still takes, and the first lossless H.264 ones.
    "lossless_scale_8": (["--preset", "lossless", "--scale", "8"], "video.mkv"),
    "lossless_fit_4k": (["--preset", "lossless", "--fit", "3840x2160"], "video.mkv"),
    "lossless_scale_16": (["--preset", "lossless", "--scale", "16"], "video.mkv"),
    "upload_fit_4k": (["--preset", "upload", "--fit", "3840x2160"], "video.mp4"),
}
# Above what any case should need, far below what would take the machine.
ADDRESS_SPACE_CAP = 8 << 30


def cap_address_space():
    resource.setrlimit(resource.RLIMIT_AS, (ADDRESS_SPACE_CAP, ADDRESS_SPACE_CAP))


def record(recorder, data, arguments, path):
    start = time.perf_counter()
    with tempfile.TemporaryFile("w+") as out, tempfile.TemporaryFile("w+") as err:
        child = subprocess.Popen([recorder, *arguments, "--fps", str(FPS), path], cwd=data,
                                 stdout=out, stderr=err, text=True, preexec_fn=cap_address_space)
        # wait4: this child's own peak memory.
        _, status, usage = os.wait4(child.pid, 0)
        wall = time.perf_counter() - start
        out.seek(0)
        err.seek(0)
        code = os.waitstatus_to_exitcode(status)
        if code != 0:
            return {"error": f"exit code {code} after {wall:.0f} s, "
                             f"{usage.ru_maxrss / 1024:.0f} MiB: "
                             f"{' / '.join(err.read().strip().splitlines())[-200:]}"}
        frames = int(out.read().split(" frames")[0].split()[-1])
    size = os.path.getsize(path)
    os.remove(path)
    return {"wall_seconds": wall, "video_seconds": frames / FPS,
            "times_real_time": frames / FPS / wall, "peak_resident_kib": usage.ru_maxrss,
            "bytes": size}


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    recorder, data = (os.path.abspath(p) for p in sys.argv[1:3])
    baseline = os.path.abspath(sys.argv[3]) if len(sys.argv) == 4 else None
    result = {}
    with tempfile.TemporaryDirectory() as folder:
        try:
            for name, (arguments, file) in CASES.items():
                path = os.path.join(folder, file)
                result[name] = record(recorder, data, arguments, path)
                if baseline:
                    result[name]["baseline"] = record(baseline, data, arguments, path)
        except (OSError, ValueError) as error:
            print(json.dumps({"error": str(error)}))
            return
    print(json.dumps(result))


if __name__ == "__main__":
    main()
