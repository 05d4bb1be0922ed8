#include "common/DeviceMapping.h"
#include "common/PolarGeometry.h"
#include "exchange/DrawingExport.h"
#include "exchange/FpfFile.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qm {

namespace {

constexpr int kLayerFlag = 1;
constexpr int kLineTypeValue = 100;
// Text heights become text sizes, and rotations (tenths of a degree clockwise) the angle the file
// keeps.
constexpr double kTextSizePerHeight = 3.5277777777777777;
constexpr double kTextAnglePerRotation = -1.7453277777777776;
constexpr double kRadiansPerSymbolDegree = 0.017453292222222222;
// An arc written as chords keeps within this of the true arc, in sheet millimetres.
constexpr double kChordTolerance = 0.1;
constexpr int kMostChords = 3600;

// The position of a collected point on the sheet: plot millimetres through the plot transform, then
// whole steps of the sheet's axes.
class FpfSheetMapping {
public:
    FpfSheetMapping(const CDrawingExport& drawing, double sheetWidth, double sheetHeight)
        : drawing_(drawing), stepsPerMmX_(kFpfSheetSteps / (sheetWidth * 1000.0)),
          stepsPerMmY_(kFpfSheetSteps / (sheetHeight * 1000.0))
    {
    }

    double PlotX(double e, double n) const
    {
        return RotateScaleX(e, n, drawing_.OriginE(), drawing_.OriginN(), drawing_.ScaleFactor(),
                            drawing_.Rotation());
    }
    double PlotY(double e, double n) const
    {
        return RotateScaleY(e, n, drawing_.OriginE(), drawing_.OriginN(), drawing_.ScaleFactor(),
                            drawing_.Rotation());
    }
    int StepX(double plotX) const { return TruncateToDevice(plotX * stepsPerMmX_); }
    int StepY(double plotY) const { return TruncateToDevice(plotY * stepsPerMmY_); }
    int X(double e, double n) const { return StepX(PlotX(e, n)); }
    int Y(double e, double n) const { return StepY(PlotY(e, n)); }
    double StepsPerMmY() const { return stepsPerMmY_; }

private:
    const CDrawingExport& drawing_;
    double stepsPerMmX_;
    double stepsPerMmY_;
};

bool FitsWord(int value)
{
    return value >= 0 && value <= kFpfSheetSteps;
}

class FpfItemWriter {
public:
    FpfItemWriter(CFpfFile& file, const CDrawingExport& drawing, const FpfSheetMapping& sheet)
        : file_(file), drawing_(drawing), sheet_(sheet)
    {
    }

    // The layer's name, pen and line type, written before every entity.
    void LayerRecords(ExportLayerIndex index)
    {
        const ExportLayer& layer = drawing_.Layers()[index];
        file_.WriteLayerName(layer.name, kLayerFlag);
        file_.WriteColour(layer.colour);
        file_.WriteLineType(layer.lineType, kLineTypeValue);
    }

    void Segment(double e1, double n1, double e2, double n2)
    {
        file_.PlotTo(sheet_.X(e1, n1), sheet_.Y(e1, n1), FpfPlot::Move);
        file_.PlotTo(sheet_.X(e2, n2), sheet_.Y(e2, n2), FpfPlot::Draw);
    }

    void Arc(const ExportArc& arc)
    {
        LayerRecords(arc.layer);
        const int values[6] = {sheet_.X(arc.startE, arc.startN),   sheet_.Y(arc.startE, arc.startN),
                               sheet_.X(arc.centreE, arc.centreN), sheet_.Y(arc.centreE, arc.centreN),
                               sheet_.X(arc.endE, arc.endN),       sheet_.Y(arc.endE, arc.endN)};
        if (std::all_of(std::begin(values), std::end(values), FitsWord))
            file_.WriteArc(arc.direction, values[0], values[1], values[2], values[3], values[4], values[5]);
        else
            Chords(arc);
    }

    void Polyline(const ExportPolyline& polyline)
    {
        LayerRecords(polyline.layer);
        const std::vector<ExportVertex>& vertices = polyline.vertices;
        for (std::size_t i = 1; i < vertices.size(); ++i)
            Segment(vertices[i - 1].e, vertices[i - 1].n, vertices[i].e, vertices[i].n);
    }

    void Text(const ExportText& text)
    {
        LayerRecords(text.layer);
        file_.WriteColour(text.colour);
        int x = sheet_.X(text.e, text.n);
        int y = sheet_.Y(text.e, text.n);
        const int size = TruncateToDevice(text.height * kTextSizePerHeight);
        const int angle = TruncateToDevice(text.rotation * kTextAnglePerRotation);
        if (text.vJust == kTextTop || text.vJust == kTextMiddle) {
            // Down the text's own vertical by its size, or half of it, in steps of the sheet's height.
            const double steps = size * sheet_.StepsPerMmY() / 10.0;
            double dx = 0;
            double dy = 0;
            PolarOffset(TextBaselineBearing(text.rotation) + std::numbers::pi / 2,
                        text.vJust == kTextTop ? steps : steps / 2, dx, dy);
            x += TruncateToDevice(dx);
            y += TruncateToDevice(dy);
        }
        file_.WriteText(x, y, angle, size, WithDegreeMark(text.text));
    }

    // A symbol off the sheet is left out whole: its record would place it at the last position
    // written.
    void Symbol(const ExportSymbol& symbol)
    {
        const int x = sheet_.X(symbol.e, symbol.n);
        const int y = sheet_.Y(symbol.e, symbol.n);
        if (x < 0 || x > kFpfSheetSteps - 1 || y < 0 || y > kFpfSheetSteps - 1)
            return;
        file_.WritePosition(x, y);
        file_.WriteSymbol(symbol.name, symbol.scale, symbol.rotation * kRadiansPerSymbolDegree);
    }

private:
    // The first "%%d" of a text is the degree sign, which the plot file writes as '~'.
    static std::string WithDegreeMark(std::string text)
    {
        const std::size_t mark = text.find("%%d");
        if (mark != std::string::npos)
            text.replace(mark, 3, "~");
        return text;
    }

    // An arc beyond the range of the file's words, as chords in sheet millimetres; each chord is left
    // out where it leaves the sheet, as lines are.
    void Chords(const ExportArc& arc)
    {
        const double centreX = sheet_.PlotX(arc.centreE, arc.centreN);
        const double centreY = sheet_.PlotY(arc.centreE, arc.centreN);
        const double startX = sheet_.PlotX(arc.startE, arc.startN);
        const double startY = sheet_.PlotY(arc.startE, arc.startN);
        const double endX = sheet_.PlotX(arc.endE, arc.endN);
        const double endY = sheet_.PlotY(arc.endE, arc.endN);
        const double radius = std::hypot(startX - centreX, startY - centreY);
        if (!std::isfinite(radius) || !std::isfinite(centreX) || !std::isfinite(centreY))
            return;
        const double startAngle = std::atan2(startY - centreY, startX - centreX);
        const double endAngle = std::atan2(endY - centreY, endX - centreX);
        const bool fullCircle = arc.IsFullCircle();
        double sweep = 2 * std::numbers::pi;
        if (!fullCircle) {
            sweep = std::fmod(arc.IsClockwise() ? startAngle - endAngle : endAngle - startAngle,
                              2 * std::numbers::pi);
            if (sweep <= 0)
                sweep += 2 * std::numbers::pi;
        }
        const double turn = arc.IsClockwise() ? -sweep : sweep;
        const int chords = ChordCount(radius, sweep);
        file_.PlotTo(sheet_.StepX(startX), sheet_.StepY(startY), FpfPlot::Move);
        for (int chord = 1; chord <= chords; ++chord) {
            const double angle = startAngle + turn * chord / chords;
            const double x = chord == chords && !fullCircle ? endX : centreX + radius * std::cos(angle);
            const double y = chord == chords && !fullCircle ? endY : centreY + radius * std::sin(angle);
            file_.PlotTo(sheet_.StepX(x), sheet_.StepY(y), FpfPlot::Draw);
        }
    }

    // Enough chords for the arc to stay within the tolerance, at most kMostChords.
    static int ChordCount(double radius, double sweep)
    {
        if (radius <= kChordTolerance)
            return 1;
        const double chordAngle = 2 * std::acos(1 - kChordTolerance / radius);
        return static_cast<int>(
            std::clamp(std::ceil(sweep / chordAngle), 1.0, static_cast<double>(kMostChords)));
    }

    CFpfFile& file_;
    const CDrawingExport& drawing_;
    const FpfSheetMapping& sheet_;
};

}  // namespace

bool CDrawingExport::WriteFpf(const std::string& path, double sheetWidth, double sheetHeight) const
{
    CFpfFile file;
    if (!file.Create(path, 0, 0, kFpfSheetSteps, kFpfSheetSteps, sheetWidth, sheetHeight, 1.0)) {
        UiServices::Current().Message(file.Error(), MessageIcon::Warning);
        return false;
    }
    const FpfSheetMapping sheet(*this, sheetWidth, sheetHeight);
    FpfItemWriter items(file, *this, sheet);
    for (const ExportArc& arc : m_arcs)
        items.Arc(arc);
    for (const ExportLine& line : m_lines) {
        items.LayerRecords(line.layer);
        items.Segment(line.e1, line.n1, line.e2, line.n2);
    }
    for (const ExportPolyline& polyline : m_polylines)
        items.Polyline(polyline);
    for (const ExportText& text : m_texts)
        items.Text(text);
    for (const ExportSymbol& symbol : m_symbols)
        items.Symbol(symbol);
    if (!file.Close()) {
        UiServices::Current().Message(file.Error(), MessageIcon::Warning);
        return false;
    }
    return true;
}

}  // namespace qm
