// The plan view's full repaint of 5,000 placed symbols of 20 kinds, each an enhanced metafile of a
// filled outline and a cross, spread over the job at its extents; and, as the floor, as many
// rectangles of the symbols' size drawn straight with QPainter.

#include "PlanViewJob.h"
#include "document/Qm1Doc.h"
#include "draw/DrawingParts.h"
#include "draw/SymbolLibrary.h"
#include "platform/EmfWriter.h"
#include "platform/RecordingDeviceContext.h"
#include "shell/Qm1View.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace qm::bench;

constexpr int kSymbols = 5000;
constexpr int kKinds = 20;
// Each symbol covers 100 m of the 10 km square: 16 pixels of the view.
constexpr double kSymbolSize = 100.0;

std::string KindName(int kind)
{
    char name[16];
    std::snprintf(name, sizeof name, "sym%02d.emf", kind);
    return name;
}

// A picture of a kind: an outline of kind + 3 corners, filled, with a cross through it.
std::vector<std::uint8_t> KindPicture(int kind)
{
    qm::RecordingDeviceContext reference;
    qm::EmfWriter writer(reference, qm::DcRect{0, 0, 1000, 1000}, "bench",
                         qm::EmfPageUnits::HundredthsOfMillimetre);
    const auto shade = static_cast<std::uint8_t>(kind * 12);
    writer.SelectBrush(qm::Brush{qm::BrushStyle::Solid, qm::Rgb{shade, 128, 0}});
    std::vector<qm::DcPoint> outline;
    const int corners = kind + 3;
    for (int k = 0; k < corners; ++k) {
        const double angle = 2 * 3.141592653589793 * k / corners;
        outline.push_back(
            {500 + static_cast<int>(450 * std::cos(angle)), 500 + static_cast<int>(450 * std::sin(angle))});
    }
    writer.Polygon(outline);
    writer.MoveTo({0, 500});
    writer.LineTo({1000, 500});
    writer.MoveTo({500, 0});
    writer.LineTo({500, 1000});
    return writer.Finish();
}

struct SymbolJob : PlanViewJob {
    JobFolder variable;

    bool Open()
    {
        if (!variable.IsMade())
            return false;
        setenv("QM_VARIABLE_DIR", variable.Folder().c_str(), 1);
        std::vector<qm::SymbolDef> library;
        for (int kind = 0; kind < kKinds; ++kind) {
            if (!WriteFile(variable.File(KindName(kind)), KindPicture(kind)))
                return false;
            library.push_back({KindName(kind), 1, kSymbolSize, kSymbolSize, 0.0, 0.0});
        }
        if (!WriteFile(variable.File(qm::kSymbolLibraryFileName), qm::SymbolLibraryBytes(library)))
            return false;
        qm::RegisterDrawingParts();
        if (!PlanViewJob::Open(PointFileBytes(1000)))
            return false;
        view->m_display.m_showPoints = 0;
        view->m_display.m_showNumbers = 0;
        std::mt19937 random(7);
        std::uniform_real_distribution<double> across(kWest, kWest + kSide);
        std::uniform_real_distribution<double> up(kSouth, kSouth + kSide);
        std::vector<qm::SymbolUse>& symbols = document->GetSymbolsUsed();
        for (int i = 0; i < kSymbols; ++i)
            symbols.push_back(
                {KindName(i % kKinds), across(random), up(random), -1, 1.0, i % 3 == 0 ? 135.0 : 90.0});
        return true;
    }
};

void BM_SymbolRepaint(benchmark::State& state)
{
    QuietUi();
    SymbolJob job;
    if (!job.Open()) {
        state.SkipWithError("cannot open the job");
        return;
    }
    RepaintEachIteration(state, job);
    unsetenv("QM_VARIABLE_DIR");
}
BENCHMARK(BM_SymbolRepaint)->Unit(benchmark::kMillisecond);

// The floor: the same number of filled rectangles of the symbols' size in pixels.
void BM_SymbolRepaintFloor(benchmark::State& state)
{
    EnsureApplication();
    QImage image(kViewWidth, kViewHeight, QImage::Format_RGB32);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> across(0, kViewWidth - 16);
    std::uniform_int_distribution<int> down(0, kViewHeight - 16);
    std::vector<QRect> rects;
    for (int i = 0; i < kSymbols; ++i)
        rects.emplace_back(across(random), down(random), 16, 16);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setBrush(QColor(0, 128, 0));
        for (const QRect& rect : rects)
            painter.drawRect(rect);
    }
}
BENCHMARK(BM_SymbolRepaintFloor)->Unit(benchmark::kMillisecond);

}  // namespace
