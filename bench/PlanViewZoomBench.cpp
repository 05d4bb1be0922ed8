// A zoom step or a pan in the running program on the 65,001-point job, every point shown with its
// number, and on the same job with 6,500 strings of ten points: from the key press or the mouse
// release to the painted frame with the new picture, driven as a user does (Z and then I, O or E;
// a box dragged after Z; a line dragged after P). Each step's ratio is to the view's repaint alone
// at the window the step shows, measured in the same run.

#include "FloorRatio.h"
#include "PlanViewJob.h"
#include "RunningProgram.h"
#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"
#include "shell/Qm1View.h"

#include <QTest>

#include <benchmark/benchmark.h>

namespace {

using namespace qm::bench;

enum class Step { ZoomIn, ZoomOut, ZoomBox, Extents, Pan };

// Zooms in twice about the centre: the window the Extents step starts from.
void ZoomInTwice(qm::CQm1View& view)
{
    view.m_transforms.ZoomInAboutCentre();
    view.m_transforms.ZoomInAboutCentre();
}

// Puts the view at the window the step starts from and waits until it shows it.
bool StartStep(RunningProgram& program, Step step)
{
    qm::CQm1View& view = program.View();
    view.ZoomToExtents();
    if (step == Step::Extents)
        ZoomInTwice(view);
    program.Frames().Arm();
    view.Redraw();
    return program.Frames().WaitForFrame();
}

// Drags from one point to another with the left button, all but the release.
void DragTo(qm::CQm1View& view, QPoint from, QPoint to)
{
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(&view, (from + to) / 2);
    QTest::mouseMove(&view, to);
}

// Takes the step as the user does; the time runs from the key press or the mouse release to the
// painted frame.
double TakeStep(RunningProgram& program, Step step)
{
    qm::CQm1View& view = program.View();
    const QPoint centre(view.width() / 2, view.height() / 2);
    const QPoint quarter(view.width() / 4, view.height() / 4);
    Qt::Key key = Qt::Key_Z;
    switch (step) {
    case Step::ZoomIn: key = Qt::Key_I; break;
    case Step::ZoomOut: key = Qt::Key_O; break;
    case Step::Extents: key = Qt::Key_E; break;
    case Step::ZoomBox: break;
    case Step::Pan: key = Qt::Key_P; break;
    }
    // Z arms the zoom keys and the box; P with the zoom unarmed arms the pan.
    if (step != Step::Pan)
        QTest::keyClick(&view, Qt::Key_Z);
    QPoint releaseAt;
    if (step == Step::ZoomBox) {
        DragTo(view, quarter, centre + quarter);
        releaseAt = centre + quarter;
    } else if (step == Step::Pan) {
        QTest::keyClick(&view, key);
        DragTo(view, centre, centre + QPoint(150, 90));
        releaseAt = centre + QPoint(150, 90);
    }
    program.Frames().Arm();
    const Clock::time_point start = Clock::now();
    if (step == Step::ZoomBox || step == Step::Pan) {
        QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, releaseAt);
    } else {
        QTest::keyPress(&view, key);
        QTest::keyRelease(&view, key);
    }
    if (!program.Frames().WaitForFrame())
        return -1.0;
    return SecondsSince(start);
}

void ZoomStep(benchmark::State& state, Step step, bool withStrings)
{
    EnsureApplication();
    QuietUi();
    RunningProgram program;
    if (!program.OpenJob(PointFileBytes(qm::kMaxRecords))) {
        state.SkipWithError("cannot open the job");
        return;
    }
    if (withStrings)
        program.Document().FindOrCreateStringFolder(TenPointStrings(program.Document().m_pointStore), 0, 1);
    FloorRatio ratio("repaint_ms");
    for (auto _ : state) {
        if (!StartStep(program, step)) {
            state.SkipWithError("the view showed no first picture");
            return;
        }
        const double seconds = TakeStep(program, step);
        if (seconds < 0) {
            state.SkipWithError("the step showed no new picture");
            return;
        }
        ratio.Add(state, seconds, program.RepaintSeconds());
    }
    ratio.Report(state);
    state.SetLabel(std::to_string(program.View().width()) + "x" + std::to_string(program.View().height()));
}

void BM_ZoomInKey(benchmark::State& state)
{
    ZoomStep(state, Step::ZoomIn, state.range(0) != 0);
}
void BM_ZoomOutKey(benchmark::State& state)
{
    ZoomStep(state, Step::ZoomOut, state.range(0) != 0);
}
void BM_ZoomBox(benchmark::State& state)
{
    ZoomStep(state, Step::ZoomBox, state.range(0) != 0);
}
void BM_ZoomExtentsKey(benchmark::State& state)
{
    ZoomStep(state, Step::Extents, state.range(0) != 0);
}
void BM_PanLine(benchmark::State& state)
{
    ZoomStep(state, Step::Pan, state.range(0) != 0);
}

// Argument 0: the points alone; 1: with the strings.
BENCHMARK(BM_ZoomInKey)->ArgName("strings")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomOutKey)->ArgName("strings")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomBox)->ArgName("strings")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomExtentsKey)
    ->ArgName("strings")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanLine)->ArgName("strings")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
