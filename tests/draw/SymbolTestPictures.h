#pragma once

#include "draw/SymbolLibrary.h"
#include "draw/SymbolLibraryFile.h"
#include "platform/DeviceContext.h"
#include "platform/EmfWriter.h"
#include "platform/RecordingDeviceContext.h"
#include "testing/FixtureBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qm::test {

// An enhanced metafile whose frame is width by height hundredths of a millimetre and whose one
// figure is a filled polygon over the whole frame, its corners in the order top left, top right,
// bottom right, bottom left: played into a rectangle it lands on the rectangle's corners in that
// order, so where it is drawn shows where the picture went and how it was turned.
inline std::vector<std::uint8_t> BoxPicture(int width, int height, const std::string& description = "test",
                                            Rgb fill = Rgb{0, 128, 0})
{
    RecordingDeviceContext reference;
    EmfWriter writer(reference, DcRect{0, 0, width, height}, description,
                     EmfPageUnits::HundredthsOfMillimetre);
    writer.SelectBrush(Brush{BrushStyle::Solid, fill});
    writer.Polygon({{0, 0}, {width, 0}, {width, height}, {0, height}});
    return writer.Finish();
}

inline void WriteBoxPicture(const std::filesystem::path& path, int width, int height,
                            const std::string& description = "test")
{
    WriteBytes(path, BoxPicture(width, height, description));
}

// The bounds of a list of points.
inline DcRect BoundsOf(const std::vector<DcPoint>& points)
{
    DcRect bounds{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const DcPoint& p : points) {
        bounds.left = std::min(bounds.left, p.x);
        bounds.top = std::min(bounds.top, p.y);
        bounds.right = std::max(bounds.right, p.x);
        bounds.bottom = std::max(bounds.bottom, p.y);
    }
    return bounds;
}

// The polygons a recording context was given, in order.
inline std::vector<std::vector<DcPoint>> PolygonsDrawn(const RecordingDeviceContext& dc)
{
    std::vector<std::vector<DcPoint>> polygons;
    for (const DrawRecord& record : dc.RecordsOfKind(DrawKind::Polygon))
        polygons.push_back(record.points);
    return polygons;
}

// A library.sym of the entries in the folder.
inline void WriteLibrary(const std::filesystem::path& folder, const std::vector<SymbolDef>& symbols)
{
    WriteBytes(folder / kSymbolLibraryFileName, SymbolLibraryBytes(symbols));
}

}  // namespace qm::test
