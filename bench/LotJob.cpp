#include "LotJob.h"

#include "BenchJob.h"
#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"
#include "shell/Qm1View.h"

#include <cstdio>
#include <string>

namespace qm::bench {

namespace {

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

}  // namespace

std::vector<std::uint8_t> LotPointBytes()
{
    std::vector<std::uint8_t> bytes;
    int number = 1;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const double west = kWest + column * kSide / kColumns;
            const double south = kSouth + row * kSide / kRows;
            for (int k = 0; k < kLotPoints; ++k) {
                CPointRecord record{};
                record.number = number++;
                record.easting = west + kAcross[k] * kLotWidth;
                record.northing = south + kUp[k] * kLotHeight;
                record.height = 100.0f;
                std::snprintf(record.code, sizeof record.code, "LOT");
                record.chainage = record.offset = record.designHeight = 1e15f;
                const auto* raw = reinterpret_cast<const std::uint8_t*>(&record);
                bytes.insert(bytes.end(), raw, raw + kDiskRecordSize);
            }
        }
    }
    return bytes;
}

// Every lot closed on its first point; in every fourth lot the north side is an arc through the
// lot (clockwise from its north-east corner about the side's middle).
std::unique_ptr<CStringFolder> LotFolder(CPointStore& store)
{
    auto folder = std::make_unique<CStringFolder>();
    folder->SetName("parcels");
    folder->SetPointStore(&store);
    for (int lot = 0; lot < kRows * kColumns; ++lot) {
        const int s = folder->AddString("lot" + std::to_string(lot + 1), 0x000080, 1);
        folder->GetStore().SetStringClass(s, kLotClass);
        const int first = lot * kLotPoints + 1;
        for (int k = 0; k < kLotPoints; ++k) {
            const bool arc = k == kArcVertex && lot % kArcEvery == 0;
            folder->AppendVertex(first + k, arc ? kVertexArcClockwise : 0);
        }
        folder->AppendVertex(first, 0);
    }
    return folder;
}

CStringClassDef LotClass(bool labelled)
{
    CStringClassDef lot = DefaultStringClass();
    lot.className = kLotClass;
    lot.displayOn = 1;
    for (const auto kind : {kStringIdAnnotation, kAreaAnnotation, kDistanceAnnotation, kBearingAnnotation})
        lot.annotationOn[kind] = labelled ? 1 : 0;
    return lot;
}

void ShowLots(CQm1Doc& document, CQm1View& view, bool labelled)
{
    view.m_display.m_showPoints = 0;
    view.m_display.m_showNumbers = 0;
    document.FindOrCreateStringFolder(LotFolder(document.m_pointStore), 0, 1);
    document.GetStringClassDefs().EditClasses() = {LotClass(labelled)};
}

}  // namespace qm::bench
