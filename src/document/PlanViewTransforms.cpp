/*
 * Maps world positions to screen, export and sheet positions, and moves the window of the world
 * that the view shows. The screen mapping rests on the window's lower left corner, m_scale and
 * m_clientHeight. The methods that change the window leave the scale alone, so SetScaleForClient
 * has to follow them before positions are converted again. While m_emfExport is 1, the
 * world-to-screen methods use the extents stored by PrintExtentOf instead, but the screen-to-world
 * methods still use the window.
 */
#include "document/PlanViewTransforms.h"

#include "common/DeviceMapping.h"
#include "common/PolarGeometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qm {

namespace {

// The scale below which screen positions have no world position.
constexpr double kLeastScale = 1e-10;
// Export units per metre.
constexpr double kExportUnitsPerMetre = 100.0;
// The margin the fitted window adds to the wider side: half of 1.05.
constexpr double kFitHalfFactor = 0.525;
// Spans narrower than this are widened by kNarrowSpanWidening on both sides.
constexpr double kNarrowSpan = 0.001;
constexpr double kNarrowSpanWidening = 500.0;
// The window of a job without points.
constexpr WorldExtents kEmptyJobWindow{0.0, 1000.0, 0.0, 1000.0};
// The northing range a magnified window takes, as a part of its easting range.
constexpr double kMagnifiedAspect = 0.625;

// Drops the fraction and keeps the result from 0 to kMaxPrintExtent, because converting a double
// that an int cannot hold is undefined behaviour.
int ClampedExtent(double value)
{
    if (!(value >= 0.0))  // negative, or not a number
        return 0;
    return static_cast<int>(std::min(value, static_cast<double>(PlanViewTransforms::kMaxPrintExtent)));
}

}  // namespace

double PlanViewTransforms::ScreenToWorldX(int x) const
{
    if (m_scale < kLeastScale)
        return kNoPosition;
    return x / m_scale + m_minE;
}

double PlanViewTransforms::ScreenToWorldY(int y) const
{
    if (m_scale < kLeastScale)
        return kNoPosition;
    // Screen y grows downwards and northing upwards, hence the flip. With a height of 600, a scale
    // of 2 and m_minN 100, y 600 gives 100 and y 0 gives 400.
    return (m_clientHeight - y) / m_scale + m_minN;
}

double PlanViewTransforms::WorldToScreenX(double easting) const
{
    if (m_emfExport == 1)
        return (easting - m_emfMinE) * kExportUnitsPerMetre;
    return (easting - m_minE) * m_scale;
}

double PlanViewTransforms::WorldToScreenY(double northing) const
{
    if (m_emfExport == 1)
        return (m_emfMaxN - m_emfMinN) * kExportUnitsPerMetre - (northing - m_emfMinN) * kExportUnitsPerMetre;
    return m_clientHeight - (northing - m_minN) * m_scale;
}

int PlanViewTransforms::WorldToPixelX(double easting) const
{
    return TruncateToDevice(WorldToScreenX(easting));
}

int PlanViewTransforms::WorldToPixelY(double northing) const
{
    // Both terms are truncated before the subtraction, so the pixel can differ by one from a
    // truncated WorldToScreenY. For m_emfMinN 0, m_emfMaxN 10.002 and northing 5.008 this gives
    // 500, where 1000.2 - 500.8 = 499.4 would give 499.
    if (m_emfExport == 1)
        return TruncateToDevice((northing - m_emfMinN) * -kExportUnitsPerMetre) -
               TruncateToDevice((m_emfMaxN - m_emfMinN) * -kExportUnitsPerMetre);
    return TruncateToDevice(m_clientHeight - (northing - m_minN) * m_scale);
}

// Replaces the position passed in with its place on the sheet by way of a bearing and distance
// from the placement's origin. When it returns false the position is unchanged.
bool PlanViewTransforms::WorldToSheet(double& easting, double& northing,
                                      const SheetPlacement& placement) const
{
    if (placement.scaleDenominator <= 0)
        return false;
    const WorldPoint position{easting, northing};
    const double bearing = BearingBetween(placement.origin, position);
    const double distance = DistanceBetween(placement.origin, position);
    // The factor 1000 turns metres into millimetres on paper: 50 m at a denominator of 500 becomes
    // 100.
    const double paperDistance = distance * 1000.0 / placement.scaleDenominator;
    // Coincident points have no bearing; their step is 0 whatever the angle.
    const double angle = M_PI / 2 - m_plotRotation * M_PI / 180.0 + std::max(bearing, 0.0);
    double dx = 0.0;
    double dy = 0.0;
    PolarOffset(angle, paperDistance, dx, dy);
    easting = dx + placement.shiftX;
    northing = dy + placement.shiftY;
    return true;
}

void PlanViewTransforms::SetWindow(const WorldExtents& window)
{
    m_minE = window.minE;
    m_maxE = window.maxE;
    m_minN = window.minN;
    m_maxN = window.maxN;
}

// One window is remembered, so this has to run before the window changes, and each call discards
// the one kept earlier.
void PlanViewTransforms::KeepPreviousWindow()
{
    m_prevMinE = m_minE;
    m_prevMaxE = m_maxE;
    m_prevMinN = m_minN;
    m_prevMaxN = m_maxN;
}

// Because the two windows trade places, a second call brings back the first.
void PlanViewTransforms::SwapWithPreviousWindow()
{
    std::swap(m_minE, m_prevMinE);
    std::swap(m_maxE, m_prevMaxE);
    std::swap(m_minN, m_prevMinN);
    std::swap(m_maxN, m_prevMaxN);
}

void PlanViewTransforms::SetScaleForClient(int clientWidth, int clientHeight)
{
    m_clientHeight = clientHeight;
    // The smaller scale lets the whole window fit both ways. A window of 1000 by 500 in a client
    // of 800 by 600 gets min(0.8, 1.2) = 0.8; it fills 400 pixels of the height, and the 200 above
    // show ground beyond m_maxN.
    m_scale = std::min(clientWidth / (m_maxE - m_minE), clientHeight / (m_maxN - m_minN));
}

// Gives the window the client's proportions about the same centre, with a margin. Each call adds
// the 5 percent again, so repeated calls keep enlarging the window.
void PlanViewTransforms::FitWindowTo(int clientWidth, int clientHeight)
{
    if (clientWidth < 2 || clientHeight < 2)
        return;
    const double dx = m_maxE - m_minE;
    const double dy = m_maxN - m_minN;
    const double clientRatio = static_cast<double>(clientHeight) / clientWidth;
    const double centreE = (m_minE + m_maxE) / 2;
    const double centreN = (m_minN + m_maxN) / 2;
    double halfWidth = dx * kFitHalfFactor;
    double halfHeight = dx * clientRatio * kFitHalfFactor;
    // The window is taller in proportion than the client, so its height decides. For a window of
    // 100 by 80 in a client of 1000 by 500, 0.8 exceeds 0.5 and the result is 168 by 84.
    if (dy / dx > clientRatio) {
        halfWidth = dy * (static_cast<double>(clientWidth) / clientHeight) * kFitHalfFactor;
        halfHeight = dy * kFitHalfFactor;
    }
    SetWindow({centreE - halfWidth, centreE + halfWidth, centreN - halfHeight, centreN + halfHeight});
}

bool PlanViewTransforms::SetWindowToExtents(const WorldExtents& extents)
{
    SetWindow(extents);
    // A lone point or a line due north has no width, which would make the scale a division by
    // zero. An easting of 200 becomes the range -300 to 700.
    if (m_maxE - m_minE < kNarrowSpan) {
        m_minE -= kNarrowSpanWidening;
        m_maxE += kNarrowSpanWidening;
    }
    if (m_maxN - m_minN < kNarrowSpan) {
        m_minN -= kNarrowSpanWidening;
        m_maxN += kNarrowSpanWidening;
    }
    if (Window().IsEmpty()) {
        SetWindow(kEmptyJobWindow);
        return false;
    }
    return true;
}

void PlanViewTransforms::SetWindowToBox(int x1, int y1, int x2, int y2)
{
    if (x1 == x2 || y1 == y2)
        return;
    // All four edges are converted before SetWindow, since the conversion depends on the window
    // being replaced. The minima and maxima below let the box be dragged in any direction.
    const double e1 = ScreenToWorldX(x1);
    const double e2 = ScreenToWorldX(x2);
    const double n1 = ScreenToWorldY(y1);
    const double n2 = ScreenToWorldY(y2);
    SetWindow({std::min(e1, e2), std::max(e1, e2), std::min(n1, n2), std::max(n1, n2)});
}

void PlanViewTransforms::ScaleAboutCentre(double halfRangeFactor)
{
    KeepPreviousWindow();
    const double centreE = (m_minE + m_maxE) / 2;
    const double centreN = (m_minN + m_maxN) / 2;
    const double halfWidth = (m_maxE - m_minE) * halfRangeFactor;
    const double halfHeight = (m_maxN - m_minN) * halfRangeFactor;
    SetWindow({centreE - halfWidth, centreE + halfWidth, centreN - halfHeight, centreN + halfHeight});
}

void PlanViewTransforms::ZoomOutAboutCentre()
{
    ScaleAboutCentre(1.0);
}

void PlanViewTransforms::ZoomInAboutCentre()
{
    ScaleAboutCentre(0.25);
}

void PlanViewTransforms::Magnify(double factor)
{
    // Written so that a factor that is not a number is turned away too, along with zero and
    // negative ones.
    if (!(factor > 0.0) || factor == 1.0)
        return;
    const double dx = m_maxE - m_minE;
    const double dy = m_maxN - m_minN;
    // Half of the easting range to be lost, taken off each side: a range of 100 at factor 2 gives
    // 25, leaving 50.
    const double d = (dx - dx / factor) / 2;
    m_minE += d;
    m_maxE -= d;
    m_minN += (dy - dy / factor) / 2;
    // The top edge follows from the new easting range, not from the old northing range. A window
    // of 0 to 100 both ways at factor 2 ends with northings 25 to 56.25.
    m_maxN = m_minN + kMagnifiedAspect * (m_maxE - m_minE);
}

// Besides returning the size, this stores the extents that the export mapping measures from, so it
// has to run before positions are converted for an export. m_emfScale affects only the rectangle:
// 30 by 20 metres at 0.5 gives 1500 by 1000.
DcRect PlanViewTransforms::PrintExtentOf(const WorldExtents& extents)
{
    m_emfMinE = extents.minE;
    m_emfMinN = extents.minN;
    m_emfMaxE = extents.maxE;
    m_emfMaxN = extents.maxN;
    DcRect rect{};
    // A job without points has extents of 1e15, which no integer holds: the clamp keeps it in range.
    rect.right = ClampedExtent(kExportUnitsPerMetre * m_emfScale * (extents.maxE - extents.minE));
    rect.bottom = ClampedExtent(kExportUnitsPerMetre * m_emfScale * (extents.maxN - extents.minN));
    // Points on one line leave one side at 0, and the other side's length is used for both. If
    // both are 0, the rectangle becomes 100 by 100, so it never comes back empty.
    if (rect.right == 0)
        rect.right = rect.bottom;
    if (rect.bottom == 0)
        rect.bottom = rect.right;
    if (rect.right == 0) {
        rect.right = 100;
        rect.bottom = 100;
    }
    return rect;
}

}  // namespace qm
