/*
 * Walks the records once, setting each one's whole state before the drawing calls its kind needs,
 * which take their arguments from the record's points, rect, colour or text.
 */
#include "platform/DrawingReplay.h"

namespace qm {

void ReplayRecords(const std::vector<DrawRecord>& records, DeviceContext& dc)
{
    for (const DrawRecord& record : records) {
        dc.SetState(record.state);
        switch (record.kind) {
        case DrawKind::Line:
            // at() throws std::out_of_range when a record has too few points, here fewer than two,
            // instead of reading past them.
            dc.MoveTo(record.points.at(0));
            dc.LineTo(record.points.at(1));
            break;
        case DrawKind::Polyline: dc.Polyline(record.points); break;
        case DrawKind::Polygon: dc.Polygon(record.points); break;
        case DrawKind::Ellipse: dc.Ellipse(record.rect); break;
        case DrawKind::Arc: dc.Arc(record.rect, record.points.at(0), record.points.at(1)); break;
        case DrawKind::FillRect: dc.FillRect(record.rect, record.colour); break;
        case DrawKind::Pixel: dc.SetPixel(record.points.at(0), record.colour); break;
        case DrawKind::Text: dc.TextOut(record.points.at(0), record.text); break;
        }
    }
}

}  // namespace qm
