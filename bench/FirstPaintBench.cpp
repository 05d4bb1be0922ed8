// The first picture of a job in a fresh program (bench/programs/FirstPaint.cpp, run anew for each
// iteration): the time from the job's opening to the first painted frame of its plan view, against
// the floor of the same view's repaint alone once warmed, measured in the same run of the program.
// The counters give the start of the program and the opening of the job as well.

#include "BenchJob.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using namespace qm::bench;

// The program beside this one's.
QString FirstPaintProgram()
{
    return QString::fromStdString(
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "qm_first_paint").string());
}

void FirstPaint(benchmark::State& state, const char* job)
{
    double starts = 0.0;
    double openings = 0.0;
    double drawings = 0.0;
    double warm = 0.0;
    for (auto _ : state) {
        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(FirstPaintProgram(), {QString::fromUtf8(job)});
        if (!program.waitForFinished(60000) || program.exitCode() != 0) {
            state.SkipWithError("the program showed no picture");
            return;
        }
        const QStringList figures = QString::fromUtf8(program.readAllStandardOutput()).split(u' ');
        if (figures.size() != 4) {
            state.SkipWithError("the program printed no figures");
            return;
        }
        starts += figures[0].toDouble();
        openings += figures[1].toDouble();
        drawings += figures[2].toDouble();
        warm += figures[3].toDouble();
        state.SetIterationTime(figures[2].toDouble() / 1000.0);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["start_ms"] = benchmark::Counter(starts / n);
    state.counters["open_ms"] = benchmark::Counter(openings / n);
    state.counters["floor_ms"] = benchmark::Counter(warm / n);
    state.counters["ratio"] = benchmark::Counter(warm > 0 ? drawings / warm : 0.0);
}

void BM_FirstPaintOfPoints(benchmark::State& state)
{
    FirstPaint(state, "points");
}
BENCHMARK(BM_FirstPaintOfPoints)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FirstPaintOfLots(benchmark::State& state)
{
    FirstPaint(state, "lots");
}
BENCHMARK(BM_FirstPaintOfLots)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
