#pragma once

#include "platform/DeviceContext.h"

#include <string>
#include <vector>

namespace qm {

// The device a RecordingDeviceContext pretends to be. Capabilities are reported as they stand here;
// HorzSize and VertSize follow from the resolution (millimetres, rounded).
struct RecordingDeviceSetup {
    int horzRes = 800;
    int vertRes = 600;
    int logPixelsX = 96;
    int logPixelsY = 96;
    int physicalWidth = 800;
    int physicalHeight = 600;
    int physicalOffsetX = 0;
    int physicalOffsetY = 0;
    bool printing = false;
};

enum class DrawKind { Line, Polyline, Polygon, Ellipse, Arc, FillRect, Pixel, Text };

// One primitive as it was drawn, with the state in force at the time.
struct DrawRecord {
    DrawKind kind = DrawKind::Line;
    // Line: from and to; Polyline and Polygon: their points; Arc: start and end; Pixel and Text: the
    // position. Logical units, as given.
    std::vector<DcPoint> points;
    DcRect rect{};     // Ellipse and Arc: the bounds; FillRect: the rectangle
    Rgb colour{};      // Pixel and FillRect
    std::string text;  // Text
    DrawState state{};
};

// A device context for tests: it draws nothing and keeps every primitive, in order.
// Text measures follow a fixed metric of the selected font's height h (logical units, negative
// taken as 0): every character advances w = trunc(0.6 h) with ABC widths a = c = trunc(w / 10) and
// b = w - 2a; ascent trunc(0.8 h), descent h - ascent, text height h. The extent of a text of n
// characters is (n w, h).
class RecordingDeviceContext : public DeviceContext {
public:
    explicit RecordingDeviceContext(const RecordingDeviceSetup& setup = {});

    const std::vector<DrawRecord>& Records() const { return records_; }
    std::vector<DrawRecord> RecordsOfKind(DrawKind kind) const;

    int GetDeviceCaps(DeviceCap cap) const override;
    bool IsPrinting() const override { return setup_.printing; }

    void Polyline(const std::vector<DcPoint>& points) override;
    void Polygon(const std::vector<DcPoint>& points) override;
    void Ellipse(const DcRect& bounds) override;
    void Arc(const DcRect& bounds, DcPoint start, DcPoint end) override;
    void FillRect(const DcRect& rect, Rgb colour) override;
    void SetPixel(DcPoint point, Rgb colour) override;
    void TextOut(DcPoint point, const std::string& text) override;
    DcSize GetTextExtent(const std::string& text) const override;
    TextMetrics GetTextMetrics() const override;
    AbcWidths GetCharAbcWidths(char ch) const override;

protected:
    void DrawLine(DcPoint from, DcPoint to) override;

private:
    DrawRecord& Add(DrawKind kind, std::vector<DcPoint> points);
    int FontHeight() const;
    int CharAdvance() const;

    RecordingDeviceSetup setup_;
    std::vector<DrawRecord> records_;
};

}  // namespace qm
