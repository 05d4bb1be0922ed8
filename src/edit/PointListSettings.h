#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qm {

// The items a point listing can print, each in a column of its own. Easting and northing are kept
// by coordinate; the dialog shows them in the application's coordinate order.
enum class PointListItem : int {
    Point,
    Layer,
    Easting,
    Northing,
    Height,
    Road,
    Chainage,
    Offset,
    DesignHeight,
    Code,
    Description,
    Attribute,
    HeightDifference,
};
inline constexpr int kPointListItemCount = 13;
// Columns 1 to 13 are printed; column 0 hides an item.
inline constexpr int kPointListLastColumn = 13;

// The report title of an item.
const char* PointListTitle(PointListItem item);
// Whether the item is printed with a number of decimals of its own.
bool HasPointListAccuracy(PointListItem item);

struct PointListItemSetting {
    bool on = false;
    int column = 0;
    int width = 0;
    int accuracy = 0;
    bool operator==(const PointListItemSetting&) const = default;
};

// How the listed points are ordered.
enum class PointListOrder { ByNumber, ByChainage };

// The columns of a point listing, as the Points Listing dialog sets them.
struct PointListSettings {
    std::array<PointListItemSetting, kPointListItemCount> items{};
    PointListOrder order = PointListOrder::ByNumber;

    PointListItemSetting& operator[](PointListItem item) { return items[static_cast<std::size_t>(item)]; }
    const PointListItemSetting& operator[](PointListItem item) const
    {
        return items[static_cast<std::size_t>(item)];
    }
    bool operator==(const PointListSettings&) const = default;

    // Point, the two coordinates (the first in column 3), height and code on; the rest off.
    static PointListSettings Defaults(int coordinateOrder);
    // The sum of the widths of the items that are on.
    int TotalWidth() const;
    // False when two items that are on share a column number.
    bool CheckColumns() const;
    // The items that are on in columns 1 to 13, in column order.
    std::vector<PointListItem> PrintedItems() const;
};

// The settings file pointlst.dat in the Variable folder.
inline constexpr const char* kPointListSettingsFileName = "pointlst.dat";
std::string PointListSettingsPath();

// The settings read from a file's bytes: 45 little-endian 32-bit integers starting with the marker
// 1001, or the 40 of an older file without the marker and the height difference item (which is
// then off, in column 13). A short file keeps what was read, the rest 0; zero widths of the layer,
// road, chainage, offset, design height, description and attribute items get their defaults.
PointListSettings PointListSettingsFromBytes(const std::vector<std::uint8_t>& bytes);
// The 45 integers of the current layout.
std::vector<std::uint8_t> PointListSettingsBytes(const PointListSettings& settings);

// Reads the file; the defaults when it cannot be opened.
PointListSettings ReadPointListSettings(const std::string& path, int coordinateOrder);
// Writes the file through a temporary file; false with *error naming the file when it cannot.
bool WritePointListSettings(const std::string& path, const PointListSettings& settings, std::string* error);

}  // namespace qm
