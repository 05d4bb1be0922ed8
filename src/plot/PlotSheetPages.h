#pragma once

#include "plot/PlotControlParams.h"

#include <array>
#include <cstdint>
#include <string>

namespace qm {

// The values of the plot sheet's Sheet Details page, in the record's units (origins in metres).
struct SheetDetailsValues {
    std::string plotFileName;
    int scale = 0;
    double originEast = 0.0;
    double originNorth = 0.0;
    double plotBearing = 0.0;
    double shiftX = 0.0;
    double shiftY = 0.0;
    double sheetX = 0.0;
    double sheetY = 0.0;
    int export3d = 0;
    int border = 0;
    std::string borderSymbol;
    int gridType = 0;
    double gridInterval = 0.0;
    int gridAnnotation = 0;
    double tickLength = 0.0;
    std::uint32_t gridPen = 0;
    int gridLineType = 1;
    int gridLineWidth = 1;
    std::string gridLayer;
    std::uint32_t annotationColour = 0;
    std::string annotationFont;
    int annotationHeight = 0;  // whole points
    std::string annotationLayer;
    int reserved = 0;  // carried unchanged
};

// The values of the Point Param page: the points, their symbol and the ten point-text rows.
struct PointParamValues {
    int points = 0;
    int symbol = 0;  // 0 "Bylayer", 1 "+", 2 "o", 3 ".", 4 "oo"
    std::uint32_t pen = 0;
    double symbolSize = 0.0;
    std::string layer;
    int usePointLayer = 0;
    std::array<PointTextStyle, kPointTextKindCount> texts;
};

// The values of the String Param page that belong to the record: the strings switch, the six label
// kinds, the accuracies and the positions of the short-line and short-arc tables (millimetres).
struct StringParamValues {
    int strings = 0;
    std::array<StringLabelStyle, kStringLabelKindCount> labels;
    std::array<double, kLabelAccuracyCount> accuracy{};
    double shortLineTableX = 0.0;
    double shortLineTableY = 0.0;
    double shortArcTableX = 0.0;
    double shortArcTableY = 0.0;
};

// The values of the Contours page: the switches, pens, line types, smoothing, label sizes and
// decimals, and the layers.
struct ContourValues {
    int contours = 0;
    int triangles = 0;
    int majorLabels = 0;
    int minorLabels = 0;
    std::array<std::uint32_t, kContourPenCount> pens{};
    std::array<ContourLineStyle, kContourLineStyleCount> lineStyles{};
    int smoothing = 0;
    double smoothingFactor = 0.0;
    double majorLabelSize = 0.0;
    double minorLabelSize = 0.0;
    int labelDecimals = 0;
    std::array<std::string, kContourPenCount> layers;
};

// The values of the Piling page. The page shows grid n (1 to 9) from grids[n - 1]; the tenth grid is
// never shown and passes through.
struct PilingValues {
    int gridNumber = 0;
    std::array<PilingGridTable, kPilingGridCount> grids;
    int pileSymbols = 0;
    int pileStyle = 0;  // 0 to 3, -1 none
    double distX = 0.0;
    double distY = 0.0;
    double offset = 0.0;
    double scale = 0.0;
    std::string designLocationFile;
    std::string surveyedLocationFile;
    int designPilesFrom = 0;
    int designPilesTo = 0;
    int surveyedPilesFrom = 0;
    int surveyedPilesTo = 0;
    int snapPointsFrom = 0;
};

// The values the sheet's pages show. The Point Selection page edits the record's lists in place;
// only its mode passes through here. The String Selection page sets the strings' visible flags,
// which are not part of the record.
struct PlotSheetPageValues {
    SheetDetailsValues sheet;
    PointParamValues point;
    int selectionMode = 1;  // 0 by layer, 1 by the lists
    StringParamValues string;
    ContourValues contour;
    PilingValues piling;
};

// The scale the sheet shows for a record without one.
inline constexpr int kSheetScaleForNone = 500;

// The record's values as the pages show them: a scale of 0 as 500, the annotation height in whole
// points.
PlotSheetPageValues CopyToPages(const CPlotControlParams& record);
// The pages' values back into the record, with the Plot# value as its set number. Members that no
// page shows are left as they are.
void CopyFromPages(const PlotSheetPageValues& pages, int plotNumber, CPlotControlParams& record);

}  // namespace qm
