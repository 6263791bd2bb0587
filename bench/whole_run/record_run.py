#!/usr/bin/env python3
"""Full recordings of the demo with mirravel-record, one per preset.

Records the whole demo at 60 fps with each preset into a temporary folder
and prints one JSON object: for each preset the wall-clock seconds, the
seconds of video, how many times faster than real time that is, the peak
resident memory and the file's size.

    record_run.py RECORDER DATA_DIR
"""

import json
import os
import subprocess
import sys
import tempfile
import time

PRESETS = (("lossless", "video.mkv"), ("upload", "video.mp4"))
FPS = 60


def record(recorder, data, preset, path):
    start = time.perf_counter()
    with tempfile.TemporaryFile("w+") as out, tempfile.TemporaryFile("w+") as err:
        child = subprocess.Popen([recorder, "--preset", preset, "--fps", str(FPS), path],
                                 cwd=data, stdout=out, stderr=err, text=True)
        # wait4: this child's own peak memory.
        _, status, usage = os.wait4(child.pid, 0)
        wall = time.perf_counter() - start
        out.seek(0)
        err.seek(0)
        code = os.waitstatus_to_exitcode(status)
        if code != 0:
            raise RuntimeError(f"{preset}: exit code {code}: {err.read().strip()[-300:]}")
        frames = int(out.read().split(" frames")[0].split()[-1])
    peak = usage.ru_maxrss
    return {"wall_seconds": wall, "video_seconds": frames / FPS,
            "times_real_time": frames / FPS / wall, "peak_resident_kib": peak,
            "bytes": os.path.getsize(path)}


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    recorder, data = (os.path.abspath(p) for p in sys.argv[1:3])
    result = {}
    with tempfile.TemporaryDirectory() as folder:
        try:
            for preset, name in PRESETS:
                result[preset] = record(recorder, data, preset, os.path.join(folder, name))
        except (RuntimeError, OSError, ValueError) as error:
            print(json.dumps({"error": str(error)}))
            return
    print(json.dumps(result))


if __name__ == "__main__":
    main()
