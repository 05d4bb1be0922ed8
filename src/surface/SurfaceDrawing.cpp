// A surface's area drawn on the plan view.

#include "common/DeviceMapping.h"
#include "platform/DeviceContext.h"
#include "surface/Surface.h"

namespace qm {

// Maps world positions to device points and draws them as polylines. With polygons in use but none
// in the list, nothing is drawn.
int CSurface::DrawAreaPolygons(DeviceContext& dc, double originEasting, double originNorthing, double scale,
                               int clientHeight) const
{
    const auto toDevice = [&](double easting, double northing) {
        return DcPoint{TruncateToDevice((easting - originEasting) * scale),
                       TruncateToDevice(clientHeight - scale * (northing - originNorthing))};
    };
    const auto drawPolyline = [&dc](const std::vector<DcPoint>& points) {
        dc.Polyline(points);
        // The caller's pen therefore serves the first polyline, and later polygons are drawn with
        // this one.
        dc.SelectPen(Pen{});
    };
    if (m_useAreaPolygons != 0) {
        for (const CAreaPolygon& polygon : m_areaPolygons) {
            std::vector<DcPoint> points;
            for (std::size_t k = 0; k < polygon.Eastings().size(); ++k)
                points.push_back(toDevice(polygon.Eastings()[k], polygon.Northings()[k]));
            drawPolyline(points);
        }
        return 1;
    }
    // The first corner is repeated because a polyline does not close itself.
    drawPolyline({toDevice(m_minEasting, m_minNorthing), toDevice(m_maxEasting, m_minNorthing),
                  toDevice(m_maxEasting, m_maxNorthing), toDevice(m_minEasting, m_maxNorthing),
                  toDevice(m_minEasting, m_minNorthing)});
    return 1;
}

}  // namespace qm
