#pragma once

// A job on disk open in a document with a plan view of the benchmarks' size, zoomed to its
// extents, for the repaint benchmarks.

#include "BenchJob.h"
#include "document/Qm1Doc.h"
#include "shell/Qm1View.h"

#include <QImage>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace qm {
class CStringFolder;
}

namespace qm::bench {

inline constexpr int kViewWidth = 1600;
inline constexpr int kViewHeight = 1000;

// 6,500 strings of ten points each, points 1 to 10, 11 to 20 and on: as the job's points lie at
// random over its square, each string zigzags across the whole job.
std::unique_ptr<CStringFolder> TenPointStrings(CPointStore& store);

// Draws the view's picture into the image as its paint does: OnPrepareDC and OnDraw.
void Repaint(CQm1View& view, QImage& image);

// The one application object of the benchmark run (the views need it).
void EnsureApplication();

struct PlanViewJob {
    JobFolder folder;
    std::unique_ptr<CQm1Doc> document;
    std::unique_ptr<CQm1View> view;

    // Writes the point file, opens it and makes the view, which shows no point numbers by layer.
    bool Open(const std::vector<std::uint8_t>& pointFileBytes);
    // A job of every point, the view showing each point with its number, as the Modes settings
    // show them.
    bool OpenEveryPoint();
    // Closes the view, then the job, as the program does.
    void Close();
};

// Repaints the job's plan view onto an image of the view's size once an iteration of the state,
// then closes the job.
void RepaintEachIteration(benchmark::State& state, PlanViewJob& job);

}  // namespace qm::bench
