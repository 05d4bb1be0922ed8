/*
 * Turns a folder's visible strings into polyline and arc calls on the drawing state's collector.
 * ExportStringLines picks the strings and polls for an abort; the exporter then walks one string's
 * vertices, holding in from the last vertex the drawing has reached. A straight vertex extends the
 * polyline, while an arc centre is joined with the next vertex found to make a bulge or a circle.
 */
#include "draw/StringLineExport.h"

#include "common/PolarGeometry.h"
#include "draw/DrawingAbortCheck.h"
#include "draw/StringDrawingState.h"
#include "exchange/DrawingExport.h"
#include "jobdb/StringFolder.h"

#include <cstdint>
#include <string>

namespace qm {

namespace {

// A vertex whose point exists: its index, point number and position with height.
struct ExportVertex3 {
    int index = 0;
    int pointNumber = 0;
    double e = 0.0;
    double n = 0.0;
    double z = 0.0;
};

class StringLineExporter {
public:
    StringLineExporter(CStringFolder& folder, CDrawingExport& collector)
        : folder_(folder), strings_(folder.GetStore()), collector_(collector), layer_(folder.GetName())
    {
    }

    void Export(int s)
    {
        const Rgb colour = Rgb::FromColorRef(strings_.GetPenWord(s));
        const auto lineType = static_cast<std::int16_t>(strings_.GetLineType(s));
        bool begun = false;
        // Opening waits for the first segment, so a string with a single found point, or one that
        // is only a full circle, starts no polyline.
        const auto begin = [&](const ExportVertex3& at) {
            if (!begun)
                collector_.BeginPolyline(at.e, at.n, at.z, layer_, colour, lineType);
            begun = true;
        };
        ExportVertex3 from;
        if (!NextResolved(s, 0, from))
            return;
        const int count = strings_.GetVertexCount(s);
        ExportVertex3 current;
        for (int i = from.index + 1; i < count; ++i) {
            if (!Resolve(s, i, current))
                continue;
            if (!strings_.IsArcCentre(s, i)) {
                begin(from);
                collector_.AddPolylineVertex(current.e, current.n, current.z, 0.0);
                from = current;
                continue;
            }
            ExportVertex3 end;
            if (!NextResolved(s, i + 1, end))
                return;
            const bool clockwise = strings_.GetArcDirection(s, i) == kArcClockwise;
            // Point numbers decide, not coordinates: two different points at one position still
            // give a bulge. The circle leaves begun as it was, so a later segment does not open a
            // second polyline.
            if (from.pointNumber == end.pointNumber) {
                collector_.AddArc(layer_, clockwise ? kArcClockwise : kArcAnticlockwise, from.e, from.n,
                                  current.e, current.n, from.e, from.n, colour, lineType);
            } else {
                const double sweep =
                    AngleAtPoint(from.e, from.n, end.e, end.n, current.e, current.n, clockwise);
                begin(from);
                // The sweep belongs to the arc's start, so that vertex is given again to carry it,
                // negated when anticlockwise; the end vertex takes 0.0.
                collector_.AddPolylineVertex(from.e, from.n, from.z, clockwise ? sweep : -sweep);
                collector_.AddPolylineVertex(end.e, end.n, end.z, 0.0);
            }
            // With a start, a centre and an end at indices 0, 1 and 2, the loop goes on at 3 with
            // the end as the new start.
            from = end;
            i = end.index;
        }
    }

private:
    bool Resolve(int s, int i, ExportVertex3& vertex)
    {
        if (!folder_.GetVertexXYZ(s, i, vertex.e, vertex.n, vertex.z))
            return false;
        vertex.index = i;
        vertex.pointNumber = strings_.GetVertexPoint(s, i);
        return true;
    }

    // The first vertex at or after from whose point exists. A from beyond the last vertex gives
    // false, which Export relies on when a centre comes last.
    bool NextResolved(int s, int from, ExportVertex3& vertex)
    {
        const int count = strings_.GetVertexCount(s);
        for (int i = from; i < count; ++i) {
            if (Resolve(s, i, vertex))
                return true;
        }
        return false;
    }

    CStringFolder& folder_;
    CStringStore& strings_;
    CDrawingExport& collector_;
    const std::string layer_;
};

}  // namespace

bool ExportStringLines(CStringFolder& folder, const StringDrawingState& state)
{
    // No collector means nothing to do, which must not look like an abort, so the answer is true.
    if (state.m_export == nullptr)
        return true;
    StringLineExporter exporter(folder, *state.m_export);
    const CStringStore& strings = folder.GetStore();
    for (int s = 0; s < strings.GetStringCount(); ++s) {
        if (state.m_abort != nullptr && state.m_abort->Poll())
            return false;
        if (strings.IsStringVisible(s) && strings.GetVertexCount(s) > 0)
            exporter.Export(s);
    }
    return true;
}

}  // namespace qm
