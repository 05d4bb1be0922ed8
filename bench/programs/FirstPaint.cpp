// A fresh program's first picture of a job: started as a user starts it, with the job of the
// argument (points: 65,001 points shown with their numbers; lots: the 5,000 labelled lots) opened in
// its plan view. Prints, in milliseconds, the start (from main to the main window shown), the job's
// opening (to its view made), the first drawing (from there to the first painted frame with the
// job's picture) and then the same view's repaint alone, warmed.

#include "LotJob.h"
#include "PlanViewJob.h"
#include "RunningProgram.h"
#include "platform/ui/IconTheme.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

using namespace qm::bench;

namespace {

double Milliseconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

}  // namespace

int main(int argc, char* argv[])
{
    const bool lots = argc > 1 && std::strcmp(argv[1], "lots") == 0;
    QuietUi();
    const std::vector<std::uint8_t> bytes = lots ? LotPointBytes() : PointFileBytes(qm::kMaxRecords);

    const Clock::time_point start = Clock::now();
    QApplication application(argc, argv);
    qm::UseIconTheme();
    RunningProgram program;
    const Clock::time_point started = program.ShowMainWindow() ? Clock::now() : start;
    if (!program.OpenJob(bytes))
        return 1;
    if (lots)
        ShowLots(program.Document(), program.View(), true);
    const Clock::time_point opened = Clock::now();
    program.Frames().Arm();
    if (!program.Frames().WaitForFrame())
        return 2;
    const Clock::time_point painted = Clock::now();
    const double warm = 1000.0 * program.RepaintSeconds();
    std::printf("%.3f %.3f %.3f %.3f\n", Milliseconds(start, started), Milliseconds(started, opened),
                Milliseconds(opened, painted), warm);
    return 0;
}
