/*
 * Stands in for a drawing device by appending a record for each primitive instead of drawing it.
 * The drawing methods go through Add, which stores the points and the state in force, and then
 * fill in whatever else their kind needs. Capabilities come from the setup given at construction,
 * and text measures are computed from the current font height alone, so results do not depend on
 * installed fonts.
 */
#include "platform/RecordingDeviceContext.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace qm {

namespace {

constexpr double kMillimetresPerInch = 25.4;

int Millimetres(int deviceUnits, int unitsPerInch)
{
    if (unitsPerInch <= 0)
        return 0;
    // The default 800 units at 96 per inch give 211.67, rounded to 212 mm.
    return static_cast<int>(std::lround(deviceUnits * kMillimetresPerInch / unitsPerInch));
}

}  // namespace

RecordingDeviceContext::RecordingDeviceContext(const RecordingDeviceSetup& setup) : setup_(setup) {}

std::vector<DrawRecord> RecordingDeviceContext::RecordsOfKind(DrawKind kind) const
{
    std::vector<DrawRecord> found;
    std::copy_if(records_.begin(), records_.end(), std::back_inserter(found),
                 [kind](const DrawRecord& record) { return record.kind == kind; });
    return found;
}

int RecordingDeviceContext::GetDeviceCaps(DeviceCap cap) const
{
    switch (cap) {
    case DeviceCap::HorzRes: return setup_.horzRes;
    case DeviceCap::VertRes: return setup_.vertRes;
    case DeviceCap::HorzSize: return Millimetres(setup_.horzRes, setup_.logPixelsX);
    case DeviceCap::VertSize: return Millimetres(setup_.vertRes, setup_.logPixelsY);
    case DeviceCap::LogPixelsX: return setup_.logPixelsX;
    case DeviceCap::LogPixelsY: return setup_.logPixelsY;
    case DeviceCap::PhysicalWidth: return setup_.physicalWidth;
    case DeviceCap::PhysicalHeight: return setup_.physicalHeight;
    case DeviceCap::PhysicalOffsetX: return setup_.physicalOffsetX;
    case DeviceCap::PhysicalOffsetY: return setup_.physicalOffsetY;
    }
    return 0;
}

// The reference points into records_ and may dangle after the next Add, so callers fill in the
// record at once and do not keep it.
DrawRecord& RecordingDeviceContext::Add(DrawKind kind, std::vector<DcPoint> points)
{
    DrawRecord& record = records_.emplace_back();
    record.kind = kind;
    record.points = std::move(points);
    // Stored by value, so later changes of pen, font or other state do not alter earlier records.
    record.state = State();
    return record;
}

void RecordingDeviceContext::DrawLine(DcPoint from, DcPoint to)
{
    Add(DrawKind::Line, {from, to});
}

void RecordingDeviceContext::Polyline(const std::vector<DcPoint>& points)
{
    Add(DrawKind::Polyline, points);
}

void RecordingDeviceContext::Polygon(const std::vector<DcPoint>& points)
{
    Add(DrawKind::Polygon, points);
}

void RecordingDeviceContext::Ellipse(const DcRect& bounds)
{
    Add(DrawKind::Ellipse, {}).rect = bounds;
}

void RecordingDeviceContext::Arc(const DcRect& bounds, DcPoint start, DcPoint end)
{
    Add(DrawKind::Arc, {start, end}).rect = bounds;
}

void RecordingDeviceContext::FillRect(const DcRect& rect, Rgb colour)
{
    DrawRecord& record = Add(DrawKind::FillRect, {});
    record.rect = rect;
    record.colour = colour;
}

void RecordingDeviceContext::SetPixel(DcPoint point, Rgb colour)
{
    Add(DrawKind::Pixel, {point}).colour = colour;
}

void RecordingDeviceContext::TextOut(DcPoint point, const std::string& text)
{
    Add(DrawKind::Text, {point}).text = text;
}

int RecordingDeviceContext::FontHeight() const
{
    return std::max(State().font.height, 0);
}

int RecordingDeviceContext::CharAdvance() const
{
    // Multiplied before dividing, as 3 / 5 alone is 0 in whole numbers; a height of 16 gives 48 /
    // 5 = 9.
    return FontHeight() * 3 / 5;
}

DcSize RecordingDeviceContext::GetTextExtent(const std::string& text) const
{
    // The size is in bytes, so a character stored as several bytes counts several times.
    return {static_cast<int>(text.size()) * CharAdvance(), FontHeight()};
}

TextMetrics RecordingDeviceContext::GetTextMetrics() const
{
    const int height = FontHeight();
    const int ascent = height * 4 / 5;
    // The descent is what the ascent leaves, so the two add up to the height despite truncation:
    // 16 gives 12 and 4.
    return {height, ascent, height - ascent, CharAdvance()};
}

AbcWidths RecordingDeviceContext::GetCharAbcWidths(char) const
{
    const int advance = CharAdvance();
    const int side = advance / 10;
    // The middle width takes up the rounding, so the three add up to the advance: a height of 40
    // advances 24, split into 2, 20 and 2.
    return {side, advance - 2 * side, side};
}

}  // namespace qm
