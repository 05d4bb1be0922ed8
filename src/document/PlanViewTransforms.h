#pragma once

#include "common/DeviceMapping.h"
#include "common/NullValue.h"
#include "common/SheetPlacement.h"
#include "common/WorldExtents.h"
#include "platform/DrawingTypes.h"

#include <cmath>

namespace qm {

// A plan view's world window and the transforms between world coordinates (metres) and screen
// pixels (y down from the top of the client area) that every painter and mouse handler uses, with
// the zoom operations that set the window. The transforms switch to the units of a symbol export
// (0.01 m per unit, y down from the export's top) while m_emfExport is 1.
class PlanViewTransforms {
public:
    // A window whose maximum easting is above this is unset.
    static constexpr double kUnsetLimit = WorldExtents::kNoneLimit;
    // What the screen-to-world transforms give when the scale is too small to invert.
    static constexpr double kNoPosition = kNullValue;

    double ScreenToWorldX(int x) const;
    double ScreenToWorldY(int y) const;
    double WorldToScreenX(double easting) const;
    double WorldToScreenY(double northing) const;
    // The screen values truncated toward zero, and held within ±kDeviceLimit.
    int WorldToPixelX(double easting) const;
    int WorldToPixelY(double northing) const;
    // Replaces a world position by its position on the plot sheet (paper millimetres). False, with the
    // position left alone, when the placement has no plot scale.
    bool WorldToSheet(double& easting, double& northing, const SheetPlacement& placement) const;

    bool IsWindowUnset() const { return m_maxE > kUnsetLimit; }
    WorldExtents Window() const { return {m_minE, m_maxE, m_minN, m_maxN}; }
    WorldExtents PreviousWindow() const { return {m_prevMinE, m_prevMaxE, m_prevMinN, m_prevMaxN}; }
    void SetWindow(const WorldExtents& window);
    // The previous window becomes the present one.
    void KeepPreviousWindow();
    // The present and previous windows change places (zoom previous).
    void SwapWithPreviousWindow();

    // The screen set-up: the client height, and the scale at which the whole window fits the client
    // area (one axis may show more than the window).
    void SetScaleForClient(int clientWidth, int clientHeight);
    // The window takes the client area's shape about its centre, with 5% added; nothing for a client
    // under 2 pixels either way.
    void FitWindowTo(int clientWidth, int clientHeight);
    // The window becomes the job's extents, a span under 0.001 widened by 500 on both sides; false,
    // with the window 0 to 1000 both ways, when the job has no points.
    bool SetWindowToExtents(const WorldExtents& extents);
    // The bounding box of two screen positions; nothing when they share an x or a y.
    void SetWindowToBox(int x1, int y1, int x2, int y2);
    // Both ranges doubled, or quartered, about the centre; the previous window keeps the present one.
    void ZoomOutAboutCentre();
    void ZoomInAboutCentre();
    // Zooms by the factor (above 1 in, below 1 out), the northing range following the new easting
    // range at 0.625 of it; nothing for a factor of 1 or not above 0.
    void Magnify(double factor);
    // The print and symbol-export extent: the export extent members take the job's extents, and the
    // rectangle is 100 · m_emfScale units per metre of them, at most kMaxPrintExtent each way; a side
    // of 0 takes the other's value, both 0 give 100.
    DcRect PrintExtentOf(const WorldExtents& extents);
    static constexpr int kMaxPrintExtent = 1'000'000'000;

    double m_scale = 1.0;
    double m_minE = kNullValue;
    double m_maxE = kNullValue;
    double m_minN = kNullValue;
    double m_maxN = kNullValue;
    double m_prevMinE = kNullValue;
    double m_prevMaxE = kNullValue;
    double m_prevMinN = kNullValue;
    double m_prevMaxN = kNullValue;
    int m_clientHeight = 600;

    double m_paperWidthMm = 210.0;
    double m_paperHeightMm = 297.0;
    // The plot rotation in degrees (the bearing of the sheet's x direction), set from the plot
    // parameters before every print; it starts as the plot parameters' own default (north up).
    double m_plotRotation = 90.0;
    int m_emfExport = 0;
    double m_emfMinE = 0.0;
    double m_emfMinN = 0.0;
    double m_emfMaxE = 0.0;
    double m_emfMaxN = 0.0;
    double m_emfScale = 1.0;

private:
    // The window about its centre, each half range the given part of the whole range.
    void ScaleAboutCentre(double halfRangeFactor);
};

}  // namespace qm
