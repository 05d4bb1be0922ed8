/*
 * Carries the plot settings between the record and the values the sheet's pages edit. CopyToPages
 * and CopyFromPages both run one member list, TransferPageMembers, and pass it a callback that
 * assigns in their own direction. Scale and annotation height stay out of that list because they
 * are converted on the way to the pages; on the way back they are plain assignments.
 */
#include "plot/PlotSheetPages.h"

#include <cmath>

namespace qm {

namespace {

// Moves every member a page shows between the page values and the record, in one direction: the
// same list serves both copies, so a member cannot be copied one way only.
template <typename Sheet, typename Record>
void TransferPageMembers(Sheet& pages, Record& record, auto move)
{
    // One of the two arguments is const in each direction. auto& takes that over, so a callback
    // that assigned the wrong way would not compile. The callback gets the page value first and
    // the record member second, whichever of them is written.
    auto& s = pages.sheet;
    move(s.plotFileName, record.m_plotFileName);
    move(s.originEast, record.m_originEast);
    move(s.originNorth, record.m_originNorth);
    move(s.plotBearing, record.m_plotBearing);
    move(s.shiftX, record.m_shiftX);
    move(s.shiftY, record.m_shiftY);
    move(s.sheetX, record.m_sheetX);
    move(s.sheetY, record.m_sheetY);
    move(s.export3d, record.m_export3d);
    move(s.border, record.m_border);
    move(s.borderSymbol, record.m_borderSymbol);
    move(s.gridType, record.m_gridType);
    move(s.gridInterval, record.m_gridInterval);
    move(s.gridAnnotation, record.m_gridAnnotation);
    move(s.tickLength, record.m_tickLength);
    move(s.gridPen, record.m_gridPen);
    move(s.gridLineType, record.m_gridLineType);
    move(s.gridLineWidth, record.m_gridLineWidth);
    move(s.gridLayer, record.m_gridLayer);
    move(s.annotationColour, record.m_annotationColour);
    move(s.annotationFont, record.m_annotationFont);
    move(s.annotationLayer, record.m_annotationLayer);
    move(s.reserved, record.m_sheetReserved);

    auto& p = pages.point;
    move(p.points, record.m_points);
    move(p.symbol, record.m_pointSymbol);
    move(p.pen, record.m_pointPen);
    move(p.symbolSize, record.m_pointSymbolSize);
    move(p.layer, record.m_pointLayer);
    move(p.usePointLayer, record.m_usePointLayer);
    // Arrays such as this one are assigned whole, so page and record must declare them with the
    // same element type and size.
    move(p.texts, record.m_pointTexts);

    move(pages.selectionMode, record.m_selectionMode);

    auto& t = pages.string;
    move(t.strings, record.m_strings);
    move(t.labels, record.m_stringLabels);
    move(t.accuracy, record.m_labelAccuracy);
    move(t.shortLineTableX, record.m_shortLineTableX);
    move(t.shortLineTableY, record.m_shortLineTableY);
    move(t.shortArcTableX, record.m_shortArcTableX);
    move(t.shortArcTableY, record.m_shortArcTableY);

    auto& c = pages.contour;
    move(c.contours, record.m_contours);
    move(c.triangles, record.m_triangles);
    move(c.majorLabels, record.m_majorLabels);
    move(c.minorLabels, record.m_minorLabels);
    move(c.pens, record.m_contourPens);
    move(c.lineStyles, record.m_contourLineStyles);
    move(c.smoothing, record.m_smoothing);
    move(c.smoothingFactor, record.m_smoothingFactor);
    move(c.majorLabelSize, record.m_majorLabelSize);
    move(c.minorLabelSize, record.m_minorLabelSize);
    move(c.labelDecimals, record.m_contourLabelDecimals);
    move(c.layers, record.m_contourLayers);

    auto& g = pages.piling;
    move(g.gridNumber, record.m_pilingGridNumber);
    move(g.grids, record.m_pilingGrids);
    move(g.pileSymbols, record.m_pileSymbols);
    move(g.pileStyle, record.m_pileStyle);
    move(g.distX, record.m_pileDistX);
    move(g.distY, record.m_pileDistY);
    move(g.offset, record.m_pileOffset);
    move(g.scale, record.m_pileScale);
    move(g.designLocationFile, record.m_designLocationFile);
    move(g.surveyedLocationFile, record.m_surveyedLocationFile);
    move(g.designPilesFrom, record.m_designPilesFrom);
    move(g.designPilesTo, record.m_designPilesTo);
    move(g.surveyedPilesFrom, record.m_surveyedPilesFrom);
    move(g.surveyedPilesTo, record.m_surveyedPilesTo);
    move(g.snapPointsFrom, record.m_snapPointsFrom);
}

}  // namespace

PlotSheetPageValues CopyToPages(const CPlotControlParams& record)
{
    PlotSheetPageValues pages;
    TransferPageMembers(pages, record, [](auto& page, const auto& member) { page = member; });
    // A record scale of 0 becomes 500 here, and CopyFromPages writes back what the page holds, so
    // after a round trip the record holds 500 instead of 0.
    pages.sheet.scale = record.m_scale == 0 ? kSheetScaleForNone : record.m_scale;
    // Truncation drops the fraction toward zero: 2.9 shows as 2. The copy back stores that whole
    // number, so the fraction is not kept.
    pages.sheet.annotationHeight = static_cast<int>(std::trunc(record.m_annotationHeight));
    return pages;
}

void CopyFromPages(const PlotSheetPageValues& pages, int plotNumber, CPlotControlParams& record)
{
    // The pages hold no plot number, so the caller supplies it.
    record.m_plotSetNumber = plotNumber;
    // Same parameter order as in CopyToPages, opposite assignment.
    TransferPageMembers(pages, record, [](const auto& page, auto& member) { member = page; });
    record.m_scale = pages.sheet.scale;
    record.m_annotationHeight = pages.sheet.annotationHeight;
}

}  // namespace qm
