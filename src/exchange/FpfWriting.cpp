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

// A position in plot millimetres, and in whole steps of the sheet's axes.
struct PlotPosition {
    double x = 0;
    double y = 0;
};
struct SheetSteps {
    int x = 0;
    int y = 0;
};

// The position of a collected point on the sheet: plot millimetres through the plot transform, then
// whole steps of the sheet's axes.
class FpfSheetMapping {
public:
    FpfSheetMapping(const CDrawingExport& drawing, double sheetWidth, double sheetHeight)
        : drawing_(drawing), stepsPerMmX_(kFpfSheetSteps / (sheetWidth * 1000.0)),
          stepsPerMmY_(kFpfSheetSteps / (sheetHeight * 1000.0))
    {
    }

    PlotPosition Plot(double e, double n) const
    {
        PlotPosition plot;
        RotateScale(e, n, drawing_.OriginE(), drawing_.OriginN(), drawing_.ScaleFactor(), drawing_.Rotation(),
                    plot.x, plot.y);
        return plot;
    }
    SheetSteps Steps(PlotPosition plot) const
    {
        return {TruncateToDevice(plot.x * stepsPerMmX_), TruncateToDevice(plot.y * stepsPerMmY_)};
    }
    SheetSteps Steps(double e, double n) const { return Steps(Plot(e, n)); }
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
        PlotTo(sheet_.Steps(e1, n1), FpfPlot::Move);
        PlotTo(sheet_.Steps(e2, n2), FpfPlot::Draw);
    }

    void Arc(const ExportArc& arc)
    {
        LayerRecords(arc.layer);
        const SheetSteps start = sheet_.Steps(arc.startE, arc.startN);
        const SheetSteps centre = sheet_.Steps(arc.centreE, arc.centreN);
        const SheetSteps end = sheet_.Steps(arc.endE, arc.endN);
        const int values[6] = {start.x, start.y, centre.x, centre.y, end.x, end.y};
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
        SheetSteps at = sheet_.Steps(text.e, text.n);
        const int size = TruncateToDevice(text.height * kTextSizePerHeight);
        const int angle = TruncateToDevice(text.rotation * kTextAnglePerRotation);
        if (text.vJust == kTextTop || text.vJust == kTextMiddle) {
            // Down the text's own vertical by its size, or half of it, in steps of the sheet's height.
            const double steps = size * sheet_.StepsPerMmY() / 10.0;
            double dx = 0;
            double dy = 0;
            PolarOffset(TextBaselineBearing(text.rotation) + std::numbers::pi / 2,
                        text.vJust == kTextTop ? steps : steps / 2, dx, dy);
            at.x += TruncateToDevice(dx);
            at.y += TruncateToDevice(dy);
        }
        file_.WriteText(at.x, at.y, angle, size, WithDegreeMark(text.text));
    }

    // A symbol off the sheet is left out whole: its record would place it at the last position
    // written.
    void Symbol(const ExportSymbol& symbol)
    {
        const SheetSteps at = sheet_.Steps(symbol.e, symbol.n);
        if (at.x < 0 || at.x > kFpfSheetSteps - 1 || at.y < 0 || at.y > kFpfSheetSteps - 1)
            return;
        file_.WritePosition(at.x, at.y);
        file_.WriteSymbol(symbol.name, symbol.scale, symbol.rotation * kRadiansPerSymbolDegree);
    }

private:
    void PlotTo(SheetSteps at, FpfPlot operation) { file_.PlotTo(at.x, at.y, operation); }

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
        const PlotPosition centre = sheet_.Plot(arc.centreE, arc.centreN);
        const PlotPosition start = sheet_.Plot(arc.startE, arc.startN);
        const PlotPosition end = sheet_.Plot(arc.endE, arc.endN);
        const double radius = std::hypot(start.x - centre.x, start.y - centre.y);
        if (!std::isfinite(radius) || !std::isfinite(centre.x) || !std::isfinite(centre.y))
            return;
        const double startAngle = std::atan2(start.y - centre.y, start.x - centre.x);
        const double endAngle = std::atan2(end.y - centre.y, end.x - centre.x);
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
        PlotTo(sheet_.Steps(start), FpfPlot::Move);
        for (int chord = 1; chord < chords; ++chord) {
            const double angle = startAngle + turn * chord / chords;
            PlotTo(sheet_.Steps({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)}),
                   FpfPlot::Draw);
        }
        PlotTo(sheet_.Steps(fullCircle ? start : end), FpfPlot::Draw);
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
