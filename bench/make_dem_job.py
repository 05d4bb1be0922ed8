#!/usr/bin/python3
"""Writes the DEM job of the triangulation benchmarks: the point file db.<job> of 65,001 terrain
points in metres taken from the USGS sample DEM that python-matplotlib-data ships (344 by 403 cells
of about 74 by 93 m): the cells row by row from the DEM's first row, a point at each cell's centre,
or with --jitter moved by a seeded random amount of up to a quarter cell each way.

Usage: make_dem_job.py OUTPUT_FOLDER [--jitter] [--seed N] [--job NAME] [--points N]
"""

import argparse
import math
import os
import struct
import sys

import numpy as np

DEM = "/usr/share/matplotlib/mpl-data/sample_data/jacksboro_fault_dem.npz"
# A false origin, so that the coordinates look like a survey's.
WEST = 500000.0
SOUTH = 4000000.0
MAX_POINTS = 65001
# The 77 bytes of a point file's record: layer, the four order entries, number, easting, northing,
# height, code, description, road, chainage, offset, design height, attribute.
RECORD = struct.Struct("<HHHHHiddf8s20sHfffB")
NULL = 1e15


def dem_points(count=MAX_POINTS, jitter=False, seed=20261219):
    """The first count cells of the DEM row by row as points: eastings, northings and heights (numpy
    arrays, metres) and the DEM's cells a row."""
    dem = np.load(DEM)
    elevation = dem["elevation"]
    rows, columns = elevation.shape
    latitude = math.radians((float(dem["ymin"]) + float(dem["ymax"])) / 2.0)
    cell_x = float(dem["dx"]) * 111320.0 * math.cos(latitude)
    cell_y = float(dem["dy"]) * 110574.0
    if count > rows * columns:
        sys.exit("the DEM holds only %d cells" % (rows * columns))

    index = np.arange(count)
    row = index // columns
    column = index % columns
    eastings = WEST + (column + 0.5) * cell_x
    northings = SOUTH + (row + 0.5) * cell_y
    if jitter:
        random = np.random.default_rng(seed)
        eastings = eastings + random.uniform(-0.25, 0.25, count) * cell_x
        northings = northings + random.uniform(-0.25, 0.25, count) * cell_y
    heights = elevation[row, column].astype(np.float64)
    return eastings, northings, heights, columns


def write_job(folder, job, eastings, northings, heights):
    """Writes the points as the point file db.<job> in folder (made when missing), numbered from 1;
    returns its path."""
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, "db." + job)
    with open(path, "wb") as out:
        for i in range(len(heights)):
            out.write(RECORD.pack(0, 0, 0, 0, 0, i + 1, float(eastings[i]), float(northings[i]),
                                  float(heights[i]), b"TOPO", b"", 0, NULL, NULL, NULL, 0))
    return path


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("folder", help="the job folder to write db.<job> into (made when missing)")
    parser.add_argument("--jitter", action="store_true", help="move each point off its cell centre")
    parser.add_argument("--seed", type=int, default=20261219, help="the seed of the jitter")
    parser.add_argument("--job", default="dem", help="the job name (default dem)")
    parser.add_argument("--points", type=int, default=MAX_POINTS, help="how many points (at most 65001)")
    args = parser.parse_args()
    if not 3 <= args.points <= MAX_POINTS:
        sys.exit("--points must lie between 3 and %d" % MAX_POINTS)
    eastings, northings, heights, _ = dem_points(args.points, args.jitter, args.seed)
    print(write_job(args.folder, args.job, eastings, northings, heights))


if __name__ == "__main__":
    main()
