/*
 * Holds the column layout of a point listing and converts it to and from the settings file, a flat
 * run of 32-bit integers. Tables of item and field pairs fix the file order, and reading and
 * writing walk the same tables, so a change to one changes the file format in both directions. The
 * table kItems gives titles and default settings by item number. Reading starts from zeroed
 * settings and fills in what the file provides; the full defaults stand in when the file cannot be
 * read. The listing order is not part of the file, so settings read from it come back as ByNumber.
 */
#include "edit/PointListSettings.h"

#include "platform/Archive.h"
#include "platform/FileReading.h"
#include "platform/ProgramFolders.h"

#include <set>
#include <span>

namespace qm {

namespace {

using Item = PointListItem;

// Also the threshold between the two layouts: a first integer of this value or more is taken as a
// marker, a smaller one as the attribute column.
constexpr std::int32_t kVersionMarker = 1001;
// A settings file is 180 bytes; a larger one is read for its first fields.
constexpr std::size_t kLargestSettingsFile = 1u << 16;

enum class Field { On, Column, Width, Accuracy };

struct StoredField {
    Item item;
    Field field;
};

// Fields 2 to 41 of the file, in their order (field 1 is the version marker).
constexpr StoredField kSharedFields[] = {
    {Item::Attribute, Field::Column},
    {Item::Attribute, Field::On},
    {Item::Attribute, Field::Width},
    {Item::Chainage, Field::On},
    {Item::Chainage, Field::Column},
    {Item::Chainage, Field::Width},
    {Item::Code, Field::On},
    {Item::Code, Field::Column},
    {Item::Code, Field::Width},
    {Item::Description, Field::On},
    {Item::Description, Field::Column},
    {Item::Description, Field::Width},
    {Item::DesignHeight, Field::Accuracy},
    {Item::DesignHeight, Field::On},
    {Item::DesignHeight, Field::Column},
    {Item::DesignHeight, Field::Width},
    {Item::Easting, Field::On},
    {Item::Easting, Field::Accuracy},
    {Item::Easting, Field::Column},
    {Item::Easting, Field::Width},
    {Item::Height, Field::On},
    {Item::Height, Field::Accuracy},
    {Item::Height, Field::Column},
    {Item::Height, Field::Width},
    {Item::Layer, Field::On},
    {Item::Layer, Field::Column},
    {Item::Layer, Field::Width},
    {Item::Northing, Field::On},
    {Item::Northing, Field::Accuracy},
    {Item::Northing, Field::Column},
    {Item::Northing, Field::Width},
    {Item::Offset, Field::On},
    {Item::Offset, Field::Column},
    {Item::Offset, Field::Width},
    {Item::Point, Field::Column},
    {Item::Point, Field::On},
    {Item::Point, Field::Width},
    {Item::Road, Field::On},
    {Item::Road, Field::Column},
    {Item::Road, Field::Width},
};
// Fields 42 to 45, which only a file with the marker holds.
constexpr StoredField kHeightDifferenceFields[] = {
    {Item::HeightDifference, Field::On},
    {Item::HeightDifference, Field::Accuracy},
    {Item::HeightDifference, Field::Column},
    {Item::HeightDifference, Field::Width},
};

// The setting's values are on, column, width and accuracy, so {true, 3, 12, 3} is an item that is
// on in column 3, 12 wide with 3 decimals. Rows are looked up by the PointListItem value, so the
// rows and the enumerators must be kept in step.
struct ItemDefaults {
    const char* title;
    bool hasAccuracy;
    PointListItemSetting setting;
};

// In the order of PointListItem; the two coordinates as they are with easting first.
constexpr ItemDefaults kItems[kPointListItemCount] = {
    {"Point", false, {true, 1, 8, 0}},          {"Layer", false, {false, 2, 8, 0}},
    {"Easting", true, {true, 3, 12, 3}},        {"Northing", true, {true, 4, 12, 3}},
    {"Height", true, {true, 5, 9, 3}},          {"Road #", false, {false, 6, 6, 0}},
    {"Chainage", false, {false, 7, 9, 0}},      {"Offset", false, {false, 8, 9, 0}},
    {"Dsn Height", true, {false, 9, 9, 3}},     {"Code", false, {true, 10, 10, 0}},
    {"Description", false, {false, 11, 20, 0}}, {"Attribute", false, {false, 12, 10, 0}},
    {"DeltaH", true, {false, 13, 9, 3}},
};

// The items whose width 0 read from a file is replaced by their default width.
constexpr Item kWidthsReplacedWhenZero[] = {Item::Attribute,    Item::Chainage, Item::Description,
                                            Item::DesignHeight, Item::Layer,    Item::Offset,
                                            Item::Road};

std::int32_t FieldValue(const PointListSettings& settings, const StoredField& stored)
{
    const PointListItemSetting& setting = settings[stored.item];
    switch (stored.field) {
    case Field::On: return setting.on ? 1 : 0;
    case Field::Column: return setting.column;
    case Field::Width: return setting.width;
    case Field::Accuracy: return setting.accuracy;
    }
    return 0;
}

// Values go in unchecked: any nonzero number switches an item on, and a column outside 1 to 13 is
// kept although PrintedItems passes over it.
void SetField(PointListSettings& settings, const StoredField& stored, std::int32_t value)
{
    PointListItemSetting& setting = settings[stored.item];
    switch (stored.field) {
    case Field::On: setting.on = value != 0; break;
    case Field::Column: setting.column = value; break;
    case Field::Width: setting.width = value; break;
    case Field::Accuracy: setting.accuracy = value; break;
    }
}

// Reads the fields in order into settings; false at the first that cannot be read.
bool ReadFields(Archive& archive, PointListSettings& settings, std::span<const StoredField> fields)
{
    for (const StoredField& stored : fields) {
        std::int32_t value = 0;
        archive >> value;
        // Tested before the value is stored, so the field that could not be read and those after
        // it keep what settings held on entry.
        if (archive.Failed())
            return false;
        SetField(settings, stored, value);
    }
    return true;
}

void WriteFields(Archive& archive, const PointListSettings& settings, std::span<const StoredField> fields)
{
    for (const StoredField& stored : fields)
        archive << FieldValue(settings, stored);
}

// The settings of a file as far as it could be read: an older file starts with the attribute column
// (always below the marker), a newer one with the marker.
PointListSettings ReadFromArchive(Archive& archive)
{
    PointListSettings settings;
    std::int32_t first = 0;
    archive >> first;
    if (archive.Failed())
        return settings;
    const bool hasMarker = first >= kVersionMarker;
    std::span<const StoredField> shared = kSharedFields;
    if (!hasMarker) {
        // Without the marker the integer already read is itself the attribute column. It is stored
        // here and the span moves on by one, so that the next 39 integers meet their own fields;
        // this is why the attribute column must stay first in kSharedFields.
        SetField(settings, shared.front(), first);
        shared = shared.subspan(1);
    }
    if (!ReadFields(archive, settings, shared))
        return settings;
    // Set before the last four fields are read: an older file leaves the item off in column 13,
    // and a marked file that ends early keeps these defaults for the fields it lacks.
    settings[Item::HeightDifference] = kItems[static_cast<int>(Item::HeightDifference)].setting;
    if (hasMarker)
        ReadFields(archive, settings, kHeightDifferenceFields);
    return settings;
}

// Stores 1 + 40 + 4 = 45 integers, 180 bytes. The marker goes in whatever file the settings came
// from, so saving settings read from an older file moves them to the newer layout.
Archive StoredArchive(const PointListSettings& settings)
{
    Archive archive = Archive::ForStoring();
    archive << kVersionMarker;
    WriteFields(archive, settings, kSharedFields);
    WriteFields(archive, settings, kHeightDifferenceFields);
    return archive;
}

}  // namespace

const char* PointListTitle(PointListItem item)
{
    return kItems[static_cast<int>(item)].title;
}

bool HasPointListAccuracy(PointListItem item)
{
    return kItems[static_cast<int>(item)].hasAccuracy;
}

PointListSettings PointListSettings::Defaults(int coordinateOrder)
{
    PointListSettings settings;
    for (int i = 0; i < kPointListItemCount; ++i)
        settings.items[static_cast<std::size_t>(i)] = kItems[i].setting;
    // Only the columns change places, northing to 3 and easting to 4; both have the same width and
    // decimals in kItems.
    if (coordinateOrder != 0)
        std::swap(settings[Item::Easting].column, settings[Item::Northing].column);
    return settings;
}

// An item that is on counts even in column 0, where PrintedItems leaves it out. The defaults give
// 8 + 12 + 12 + 9 + 10 = 51.
int PointListSettings::TotalWidth() const
{
    int total = 0;
    for (const PointListItemSetting& item : items) {
        if (item.on)
            total += item.width;
    }
    return total;
}

bool PointListSettings::CheckColumns() const
{
    std::set<int> columns;
    for (const PointListItemSetting& item : items) {
        // The second member of insert's result is false when the column is already in the set.
        // Items that are off may share a column freely, and 0 is compared like any other column.
        if (item.on && !columns.insert(item.column).second)
            return false;
    }
    return true;
}

std::vector<PointListItem> PointListSettings::PrintedItems() const
{
    std::vector<PointListItem> printed;
    // Going through the columns outside and the items inside gives column order without a sort;
    // items that share a column come out in PointListItem order.
    for (int column = 1; column <= kPointListLastColumn; ++column) {
        for (int i = 0; i < kPointListItemCount; ++i) {
            const PointListItemSetting& item = items[static_cast<std::size_t>(i)];
            if (item.on && item.column == column)
                printed.push_back(static_cast<PointListItem>(i));
        }
    }
    return printed;
}

std::string PointListSettingsPath()
{
    // The name is appended as it is, so the folder must come with its closing separator.
    return VariableFolder() + kPointListSettingsFileName;
}

PointListSettings PointListSettingsFromBytes(const std::vector<std::uint8_t>& bytes)
{
    Archive archive = Archive::ForLoading(bytes);
    PointListSettings settings = ReadFromArchive(archive);
    // Runs after the whole read, so it also fills these widths when a short file ended before
    // them. Empty bytes thus give items that are all off, not the result of Defaults.
    for (const Item item : kWidthsReplacedWhenZero) {
        if (settings[item].width == 0)
            settings[item].width = kItems[static_cast<int>(item)].setting.width;
    }
    return settings;
}

std::vector<std::uint8_t> PointListSettingsBytes(const PointListSettings& settings)
{
    return StoredArchive(settings).Bytes();
}

PointListSettings ReadPointListSettings(const std::string& path, int coordinateOrder)
{
    std::vector<std::uint8_t> bytes;
    std::uint64_t size = 0;
    // An empty result means the read succeeded. The coordinate order matters only for the
    // defaults; columns from a file are used as stored.
    if (!ReadFilePrefix(path, kLargestSettingsFile, bytes, size).empty())
        return PointListSettings::Defaults(coordinateOrder);
    return PointListSettingsFromBytes(bytes);
}

bool WritePointListSettings(const std::string& path, const PointListSettings& settings, std::string* error)
{
    return StoredArchive(settings).StoreToFile(path, error);
}

}  // namespace qm
