#!/usr/bin/python3
"""Times Calculate Contours plus Save Contours on the model of a DEM against matplotlib's contour
generator for triangles (TriContourGenerator, level by level on the same triangles), at 1 m and at
10 m, and checks that both give the same lines at the levels k + 0.5 m, where no height of the DEM
(whole metres) lies on a level: the same number of lines and of closed lines at each level, and
total lengths within 0.01 %.

The points are those of the DEM job (make_dem_job.py: the sample DEM's first 65,001 cells row by
row, a point at each cell's centre), two triangles a grid cell.

Usage: contours_vs_matplotlib.py PATH_TO_qm_contour_run
"""

import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
import time

import numpy as np
from matplotlib import _tri
from matplotlib.tri import Triangulation

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_dem_job  # noqa: E402

JOB = "dem"
GOAL_RATIO = 0.2


def grid_triangles(count, columns):
    triangles = []
    for number in range(1, count + 1):
        above = number + columns
        if (number - 1) % columns + 1 == columns or above + 1 > count:
            continue
        triangles.append((number - 1, number, above))
        triangles.append((number - 1, above, above - 1))
    return np.array(triangles, dtype=np.int32)


def ours(program, point_file, columns, interval, major):
    """Our run on a copy of the DEM job's point file in a job folder of its own."""
    with tempfile.TemporaryDirectory() as folder:
        shutil.copyfile(point_file, os.path.join(folder, "db." + JOB))
        out = subprocess.run([program, folder, str(columns), repr(interval), repr(major)],
                             check=True, capture_output=True, text=True).stdout
    return json.loads(out)


def theirs(generator, levels):
    start = time.perf_counter()
    results = [generator.create_contour(level) for level in levels]
    return (time.perf_counter() - start) * 1000.0, results


def lines_of(result):
    """Lines, closed lines and total length of one level's result."""
    vertices, codes = result
    lines = closed = 0
    length = 0.0
    for points, kinds in zip(vertices, codes):
        # A path may hold several lines, each starting with a move (code 1).
        starts = list(np.flatnonzero(kinds == 1)) + [len(kinds)]
        for a, b in zip(starts[:-1], starts[1:]):
            line = points[a:b]
            lines += 1
            is_closed = kinds[b - 1] == 79 or (len(line) > 1 and np.array_equal(line[0], line[-1]))
            if kinds[b - 1] == 79:
                line = np.vstack([line, line[:1]])
            closed += 1 if is_closed else 0
            length += float(np.sum(np.hypot(*np.diff(line, axis=0).T)))
    return lines, closed, length


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    program = sys.argv[1]
    eastings, northings, heights, columns = make_dem_job.dem_points()
    triangles = grid_triangles(len(heights), columns)
    generator = _tri.TriContourGenerator(
        Triangulation(eastings, northings, triangles).get_cpp_triangulation(), heights)
    low, high = float(heights.min()), float(heights.max())
    failed = False
    print("load average %.2f %.2f %.2f" % os.getloadavg())
    with tempfile.TemporaryDirectory() as job_folder:
        point_file = make_dem_job.write_job(job_folder, JOB, eastings, northings, heights)
        for interval in (1.0, 10.0):
            levels = [k * interval for k in range(math.floor(low / interval), math.ceil(high / interval))
                      if low < k * interval < high]
            result = ours(program, point_file, columns, interval, 5 * interval)
            our_ms = result["calculate_ms"] + result["save_ms"]
            their_ms, _ = theirs(generator, levels)
            ratio = our_ms / their_ms
            print("contours at %g m (%d levels, %d triangles): calculate %.0f ms + save %.0f ms = %.0f ms; "
                  "matplotlib %.0f ms; ratio %.3f (goal at most %.2f); processor time of all threads: "
                  "calculate %.0f ms + save %.0f ms"
                  % (interval, len(levels), result["triangles"], result["calculate_ms"], result["save_ms"],
                     our_ms, their_ms, ratio, GOAL_RATIO, result["calculate_cpu_ms"], result["save_cpu_ms"]))

        # The check: levels k + 0.5, from a run at 0.5 m.
        result = ours(program, point_file, columns, 0.5, 2.5)
        mine = {round(level, 3): (lines, closed, length) for level, lines, closed, length in result["levels"]}
        checked = 0
        for k in range(math.floor(low), math.ceil(high)):
            level = k + 0.5
            if not low < level < high:
                continue
            want = lines_of(generator.create_contour(level))
            got = mine.get(round(level, 3), (0, 0, 0.0))
            same = got[0] == want[0] and got[1] == want[1] and \
                abs(got[2] - want[2]) <= 1e-4 * max(want[2], 1e-9)
            checked += 1
            if not same:
                failed = True
                print("level %.1f: ours %d lines, %d closed, %.3f m; matplotlib %d lines, %d closed, %.3f m"
                      % (level, got[0], got[1], got[2], want[0], want[1], want[2]))
        print("contour check at %d levels k + 0.5 m: %s" % (checked, "differences above" if failed else "same"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
