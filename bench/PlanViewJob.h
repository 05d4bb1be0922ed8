#pragma once

// A job on disk open in a document with a plan view of the benchmarks' size, zoomed to its
// extents, for the repaint benchmarks.

#include "BenchJob.h"
#include "document/Qm1Doc.h"
#include "shell/Qm1View.h"

#include <QImage>
#include <QPolygon>
#include <QString>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

class QPrinter;

namespace qm {
class CPlotControlParams;
class CStringFolder;
}  // namespace qm

namespace qm::bench {

inline constexpr int kViewWidth = 1600;
inline constexpr int kViewHeight = 1000;

// 6,500 (or that many) strings of ten points each, points 1 to 10, 11 to 20 and on: as the job's
// points lie at random over its square, each string zigzags across the whole job.
std::unique_ptr<CStringFolder> TenPointStrings(CPointStore& store, int strings = 6500);

// Draws the view's picture into the image as its paint does: OnPrepareDC and OnDraw.
void Repaint(CQm1View& view, QImage& image);

// The floor of a repaint: that many points at scattered positions over an image of the size given.
QPolygon BarePoints(long long count, int width = kViewWidth, int height = kViewHeight);

// Repaints the view onto an image of the view's size once an iteration of the state, beside drawing
// the bare points onto the same image (the floor), and reports the ratio.
void RepaintAgainstBarePoints(benchmark::State& state, CQm1View& view, const QPolygon& bare);

// The plot of the whole job: 1:40,000 from the square's south-west corner on an A3 landscape sheet.
void PlotWholeJobOnA3(CPlotControlParams& plot);

// An A3 landscape PDF printer writing to the file.
void SetUpA3Pdf(QPrinter& printer, const QString& file);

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
