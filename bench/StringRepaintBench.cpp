// The plan view's full repaint of a job of 5,000 closed lots of ten vertices each, a quarter of them
// with an arc, labelled with their IDs, areas, distances and bearings, at the job's extents; against
// the floor of the same lots unlabelled (what the line painters themselves cost), repainted in each
// iteration too.

#include "PlanViewJob.h"
#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"
#include "platform/ui/QtDeviceContext.h"
#include "shell/Qm1View.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace qm::bench;

// 100 columns by 50 rows of lots over the square, 2 m apart.
constexpr int kColumns = 100;
constexpr int kRows = 50;
constexpr double kLotWidth = kSide / kColumns - 2.0;
constexpr double kLotHeight = kSide / kRows - 2.0;
// Each lot's nine points, as parts of its width and height, run anticlockwise from its south-west
// corner; the seventh is the centre of the north side's arc in every fourth lot.
constexpr int kLotPoints = 9;
constexpr double kAcross[kLotPoints] = {0.0, 0.5, 1.0, 1.0, 1.0, 1.0, 0.5, 0.0, 0.0};
constexpr double kUp[kLotPoints] = {0.0, 0.0, 0.0, 1.0 / 3, 2.0 / 3, 1.0, 1.0, 1.0, 0.5};
constexpr int kArcVertex = 6;
constexpr int kArcEvery = 4;
constexpr const char* kLotClass = "LOT";

std::vector<std::uint8_t> LotPointBytes()
{
    std::vector<std::uint8_t> bytes;
    int number = 1;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const double west = kWest + column * kSide / kColumns;
            const double south = kSouth + row * kSide / kRows;
            for (int k = 0; k < kLotPoints; ++k) {
                qm::CPointRecord record{};
                record.number = number++;
                record.easting = west + kAcross[k] * kLotWidth;
                record.northing = south + kUp[k] * kLotHeight;
                record.height = 100.0f;
                std::snprintf(record.code, sizeof record.code, "LOT");
                record.chainage = record.offset = record.designHeight = 1e15f;
                const auto* raw = reinterpret_cast<const std::uint8_t*>(&record);
                bytes.insert(bytes.end(), raw, raw + qm::kDiskRecordSize);
            }
        }
    }
    return bytes;
}

// Every lot closed on its first point; in every fourth lot the north side is an arc through the
// lot (clockwise from its north-east corner about the side's middle).
std::unique_ptr<qm::CStringFolder> LotFolder(qm::CPointStore& store)
{
    auto folder = std::make_unique<qm::CStringFolder>();
    folder->SetName("parcels");
    folder->SetPointStore(&store);
    for (int lot = 0; lot < kRows * kColumns; ++lot) {
        const int s = folder->AddString("lot" + std::to_string(lot + 1), 0x000080, 1);
        folder->GetStore().SetStringClass(s, kLotClass);
        const int first = lot * kLotPoints + 1;
        for (int k = 0; k < kLotPoints; ++k) {
            const bool arc = k == kArcVertex && lot % kArcEvery == 0;
            folder->AppendVertex(first + k, arc ? qm::kVertexArcClockwise : 0);
        }
        folder->AppendVertex(first, 0);
    }
    return folder;
}

// The lots' class, with its IDs, areas, distances and bearings on or off.
qm::CStringClassDef LotClass(bool labelled)
{
    qm::CStringClassDef lot = qm::DefaultStringClass();
    lot.className = kLotClass;
    lot.displayOn = 1;
    for (const auto kind :
         {qm::kStringIdAnnotation, qm::kAreaAnnotation, qm::kDistanceAnnotation, qm::kBearingAnnotation})
        lot.annotationOn[kind] = labelled ? 1 : 0;
    return lot;
}

// The lots open in a document with a plan view zoomed to their extents, the points not shown.
struct LotJob : PlanViewJob {
    bool Open(bool labelled)
    {
        if (!PlanViewJob::Open(LotPointBytes()))
            return false;
        view->m_display.m_showPoints = 0;
        view->m_display.m_showNumbers = 0;
        document->FindOrCreateStringFolder(LotFolder(document->m_pointStore), 0, 1);
        document->GetStringClassDefs().EditClasses() = {LotClass(labelled)};
        return true;
    }
};

// One full repaint of the job's view into the image, in seconds.
double RepaintSeconds(LotJob& job, QImage& image)
{
    const Clock::time_point start = Clock::now();
    QPainter painter(&image);
    qm::QtDeviceContext dc(painter);
    job.view->OnPrepareDC(dc);
    job.view->OnDraw(dc);
    return SecondsSince(start);
}

// The labelled lots; each iteration also repaints the unlabelled ones, the floor.
void BM_StringRepaint(benchmark::State& state)
{
    QuietUi();
    LotJob labelled;
    LotJob unlabelled;
    if (!labelled.Open(true) || !unlabelled.Open(false)) {
        state.SkipWithError("cannot open the jobs");
        return;
    }
    QImage image(kViewWidth, kViewHeight, QImage::Format_RGB32);
    double repaints = 0.0;
    double floors = 0.0;
    for (auto _ : state) {
        const double repaint = RepaintSeconds(labelled, image);
        state.SetIterationTime(repaint);
        repaints += repaint;
        floors += RepaintSeconds(unlabelled, image);
    }
    state.counters["floor_ms"] = benchmark::Counter(1000.0 * floors / state.iterations());
    state.counters["ratio"] = benchmark::Counter(floors > 0 ? repaints / floors : 0.0);
    for (LotJob* job : {&labelled, &unlabelled}) {
        job->view.reset();
        job->document->OnCloseDocument();
    }
}
BENCHMARK(BM_StringRepaint)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
