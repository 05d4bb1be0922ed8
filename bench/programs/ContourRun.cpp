// Calculate Contours and Save Contours on a grid model, for the comparison with another contour
// generator (bench/contours_vs_matplotlib.py): opens the job "dem" of the folder, whose point file
// bench/make_dem_job.py wrote (points numbered row by row of a grid of `columns` a row), makes its
// model of two triangles a grid cell, times both stages at the interval given and prints, as JSON,
// the two times (on the clock and of the processors) and, per level of the contour file, its lines,
// closed lines and total length.
//
// Usage: qm_contour_run JOB_FOLDER COLUMNS INTERVAL MAJOR_INTERVAL

#include "common/DoubleArray.h"
#include "jobdb/PointStore.h"
#include "platform/ServiceSlot.h"
#include "surface/ContourSet.h"
#include "surface/SaveContours.h"
#include "surface/SurfaceList.h"
#include "surface/TriangleSetEx.h"
#include "testing/ScriptedUiServices.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>

namespace {

using namespace qm;

const std::string kJob = "dem";

// The processor time of all the process's threads, in seconds.
double ProcessorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The time a piece of work takes, in seconds: on the clock and of the processors (summed over the
// threads; on a busy machine the clock time depends on what else runs, the processor time less).
struct Timing {
    double seconds = 0.0;
    double processorSeconds = 0.0;
};

template <typename Work>
Timing Timed(const Work& work)
{
    const auto start = std::chrono::steady_clock::now();
    const double processorStart = ProcessorSeconds();
    work();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            ProcessorSeconds() - processorStart};
}

struct LevelLines {
    int lines = 0;
    int closed = 0;
    double length = 0.0;
};

// The range of the store's heights.
void HeightRange(CPointStore& store, float& low, float& high)
{
    low = 1e30f;
    high = -1e30f;
    for (int i = 0; i < store.GetCount(); ++i) {
        const auto height = static_cast<float>(store.GetHeight(i));
        low = std::min(low, height);
        high = std::max(high, height);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s JOB_FOLDER COLUMNS INTERVAL MAJOR_INTERVAL\n", argv[0]);
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    const int columns = std::atoi(argv[2]);
    const double interval = std::atof(argv[3]);
    const double majorInterval = std::atof(argv[4]);

    // Messages go nowhere.
    ScriptedUiServices quiet;
    ScopedInstall<UiServices> installed(quiet);
    CPointStore store;
    if (!store.Open("", folder, kJob, kAllFields, 0, 0)) {
        std::fprintf(stderr, "cannot open the job\n");
        return 1;
    }
    const int points = store.GetCount();
    float low = 0.0f, high = 0.0f;
    HeightRange(store, low, high);
    CTriangleSetEx model;
    model.SetPointStore(&store);
    model.SetJobPath("", folder, kJob);
    model.SetSurfaceNumber(1);
    model.SetSurfaceType(0);
    for (int number = 1; number <= points; ++number) {
        const int above = number + columns;
        if ((number - 1) % columns + 1 == columns || above + 1 > points)
            continue;
        const auto record = [](int n) { return static_cast<std::uint32_t>(n - 1); };
        model.AddTriangle(number, number + 1, above + 1, record(number), record(number + 1),
                          record(above + 1));
        model.AddTriangle(number, above + 1, above, record(number), record(above + 1), record(above));
    }
    CSurfaceList surfaces("", folder, kJob, "bench", store, 0);
    CSurface* surface = surfaces.FindByNumber(1);
    if (surface == nullptr) {
        std::fprintf(stderr, "no surface\n");
        return 1;
    }
    surface->RemoveAllContourIntervals();
    surface->AddContourInterval(interval, "minor", low, high, false);
    surface->AddContourInterval(majorInterval, "major", low, high, false);
    CContourSet contours;
    contours.m_surfaceNumber = 1;
    contours.SetTriangleSet(&model);
    contours.SetDocument(nullptr, &store);
    contours.SetJobPath("", folder, kJob, &surfaces);

    const Timing calculate = Timed([&] { contours.Calculate(nullptr); });
    const Timing save = Timed([&] { SaveContours({}, "", folder, kJob, surfaces, 1, 1); });

    std::map<double, LevelLines> levels;
    ContourFileReader file;
    long position = 0;
    if (contours.OpenContourFile(1, file, position) == 1) {
        CDoubleArray eastings, northings;
        int major = 0, count = 0;
        double level = 0.0;
        while (ReadContourLine(file, position, major, level, count, eastings, northings) == 1) {
            LevelLines& lines = levels[level];
            ++lines.lines;
            const int n = eastings.GetSize();
            if (n > 1 && eastings[0] == eastings[n - 1] && northings[0] == northings[n - 1])
                ++lines.closed;
            for (int i = 1; i < n; ++i)
                lines.length += std::hypot(eastings[i] - eastings[i - 1], northings[i] - northings[i - 1]);
            eastings.SetSize(0);
            northings.SetSize(0);
        }
    }
    std::printf("{\"triangles\": %d, \"calculate_ms\": %.3f, \"save_ms\": %.3f, \"calculate_cpu_ms\": %.3f, "
                "\"save_cpu_ms\": %.3f, \"levels\": [",
                model.GetCount(), calculate.seconds * 1000.0, save.seconds * 1000.0,
                calculate.processorSeconds * 1000.0, save.processorSeconds * 1000.0);
    bool first = true;
    for (const auto& [level, lines] : levels) {
        std::printf("%s[%.6f, %d, %d, %.6f]", first ? "" : ", ", level, lines.lines, lines.closed,
                    lines.length);
        first = false;
    }
    std::printf("]}\n");
    store.Release();
    return 0;
}
