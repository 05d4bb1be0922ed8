/*
 * Turns a point's stored values into label texts and picks its plot symbol. ModesLabel follows the
 * view's show switches, LayerLabel follows one layer field, and PlotPointText gives one kind of
 * text for plotting. ModesLabelFields and LayerLabelFields tell which values the first two need,
 * and ReadPointLabelValues reads just those from the store, together with the number and position.
 * Lengths stay in metres until LengthText, or ModesLabel for heights, converts them to the display
 * unit. Missing numeric values are recognised by their size.
 */
#include "draw/PointLabels.h"

#include "common/NumberText.h"
#include "common/Units.h"
#include "document/ViewDisplaySettings.h"
#include "jobdb/PointStore.h"
#include "platform/AsciiCase.h"

#include <cmath>
#include <string_view>
#include <utility>

namespace qm {

namespace {

// Screen labels show heights and design heights below this, and chainages and offsets (also in
// plotted texts) of a smaller magnitude.
constexpr double kLabelValueLimit = 1e14;
// Plotted heights of this or more are missing. Heights are stored as floats, and a missing one
// reads back as 1e15 rounded to a float, just under 1e15.
constexpr double kPlotNullLimit = static_cast<float>(kNullValue);

// These cuts apply to the labels of ModesLabel and LayerLabel; PlotPointText gives codes and
// descriptions in full.
constexpr std::size_t kCodeLabelLength = 8;
constexpr std::size_t kDescriptionLabelLength = 20;
constexpr std::size_t kLayerLabelLength = 32;

// The test is one-sided: a height of -5 is labelled, and the very large value of a missing one is
// not.
bool HasHeightLabel(double height)
{
    return height < kLabelValueLimit;
}

bool HasChainageOrOffset(double value)
{
    return std::fabs(value) < kLabelValueLimit;
}

// This limit is higher than the screen's: a height of 5e14 has no screen label but is plotted as a
// figure.
bool IsPlotNull(double value)
{
    return value >= kPlotNullLimit;
}

std::string Cut(const std::string& text, std::size_t length)
{
    return text.substr(0, length);
}

// "%ld" of the number, without the cost of a formatted write: the screen labels thousands of
// points on every repaint.
std::string NumberLabel(std::int32_t number)
{
    return std::to_string(number);
}

std::string LengthText(const char* format, double metres, int decimals, int distanceUnit)
{
    return FormatC(format, decimals, MetresToDisplayValue(distanceUnit, metres));
}

// Both ends count as inside: 5 lies within 5 to 10. If from is greater than to, every value is
// outside.
bool Outside(double value, double from, double to)
{
    return value < from || value > to;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && EqualIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

// The label of the kinds from road numbers on, when none of the kinds before them is on.
std::string LaterModesLabel(const ViewDisplaySettings& display, const PointLabelValues& point,
                            int distanceUnit)
{
    if (display.m_showRoadNumbers != 0) {
        if (display.m_roadNumbersInRange != 0 &&
            Outside(point.road, display.m_roadNumbersFrom, display.m_roadNumbersTo))
            return {};
        return FormatC("%d", point.road);
    }
    // A missing chainage falls through to the next kind, whereas one outside the range ends with
    // no label.
    if (display.m_showChainages != 0 && HasChainageOrOffset(point.chainage)) {
        if (display.m_chainagesInRange != 0 &&
            Outside(point.chainage, display.m_chainagesFrom, display.m_chainagesTo))
            return {};
        return LengthText("%.*f", point.chainage, 3, distanceUnit);
    }
    if (display.m_showOffsets != 0 && HasChainageOrOffset(point.offset))
        return LengthText("%.*f", point.offset, 3, distanceUnit);
    if (display.m_showDesignHeights != 0 && HasHeightLabel(point.designHeight))
        return LengthText("%.*f", point.designHeight, 3, distanceUnit);
    // Design minus actual height: 12.5 against 12.0 m gives 0.5 m, positive where the design is
    // higher. Both must be present, or the huge missing value would be printed as a difference.
    if (display.m_showCutFill != 0 && HasHeightLabel(point.designHeight) && HasHeightLabel(point.height))
        return LengthText("%.*f", point.designHeight - point.height, 3, distanceUnit);
    return {};
}

}  // namespace

// Fields not asked for keep what values held before, so a caller that reuses the object must ask
// for every field its label function reads. Number, easting and northing are read on each call and
// need no flag.
void ReadPointLabelValues(CPointStore& store, int index, unsigned fields, PointLabelValues& values)
{
    values.number = store.GetNumber(index);
    values.easting = store.GetEasting(index);
    values.northing = store.GetNorthing(index);
    if ((fields & kHeightField) != 0)
        values.height = store.GetHeight(index);
    if ((fields & kCodeField) != 0)
        values.code = store.GetCode(index);
    if ((fields & kDescriptionField) != 0)
        values.description = store.GetDescription(index);
    if ((fields & kLayerNameField) != 0)
        values.layerName = store.GetLayerName(index);
    if ((fields & kRoadField) != 0)
        values.road = store.GetRoadNumber(index);
    if ((fields & kChainageField) != 0)
        values.chainage = store.GetChainage(index);
    if ((fields & kOffsetField) != 0)
        values.offset = store.GetOffset(index);
    if ((fields & kDesignHeightField) != 0)
        values.designHeight = store.GetDesignHeight(index);
}

CLayerRecord PointLayerRecord(CPointStore& store, int index)
{
    // Callers get a copy, and a default-made record when the store has none for the point's layer,
    // so they need no null test.
    const CLayerRecord* record = store.GetLayerRecord(store.GetLayer(index));
    return record != nullptr ? *record : CLayerRecord{};
}

std::string ModesLabel(const ViewDisplaySettings& display, const PointLabelValues& point, int distanceUnit)
{
    // The kinds are tried in a fixed order. A number outside its range gives an empty label and
    // does not pass on to the kinds below.
    if (display.m_showNumbers != 0) {
        if (display.m_numbersInRange != 0 &&
            Outside(point.number, display.m_numbersFrom, display.m_numbersTo))
            return {};
        return NumberLabel(point.number);
    }
    // With heights and codes both on, a point without a height is labelled with its code. The
    // range is compared with the converted height, so its ends are in the display unit.
    if (display.m_showHeights != 0 && HasHeightLabel(point.height)) {
        const double height = MetresToDisplayValue(distanceUnit, point.height);
        if (display.m_heightsInRange != 0 && Outside(height, display.m_heightsFrom, display.m_heightsTo))
            return {};
        return FormatC("%.2f", height);
    }
    if (display.m_showCodes != 0) {
        // Codes compare as text, character by character, so "10" comes before "2". The whole code
        // is compared, not the cut one.
        if (display.m_codesInRange != 0 &&
            (point.code < display.m_codesFrom || point.code > display.m_codesTo))
            return {};
        return Cut(point.code, kCodeLabelLength);
    }
    if (display.m_showDescriptions != 0)
        return Cut(point.description, kDescriptionLabelLength);
    if (display.m_showLayerNames != 0)
        return Cut(point.layerName, kLayerLabelLength);
    return LaterModesLabel(display, point, distanceUnit);
}

unsigned ModesLabelFields(const ViewDisplaySettings& display)
{
    // Every switch that is on adds its fields, not just the first, because ModesLabel moves on to
    // later kinds when a height or chainage is missing. Heights and codes on give kHeightField |
    // kCodeField. Numbers are not listed, since ReadPointLabelValues reads them without a flag.
    const std::pair<int, unsigned> kinds[] = {
        {display.m_showHeights, kHeightField},
        {display.m_showCodes, kCodeField},
        {display.m_showDescriptions, kDescriptionField},
        {display.m_showLayerNames, kLayerNameField},
        {display.m_showRoadNumbers, kRoadField},
        {display.m_showChainages, kChainageField},
        {display.m_showOffsets, kOffsetField},
        {display.m_showDesignHeights, kDesignHeightField},
        {display.m_showCutFill, kDesignHeightField | kHeightField},
    };
    unsigned fields = kNoLabelFields;
    for (const auto& [on, kindFields] : kinds) {
        if (on != 0)
            fields |= kindFields;
    }
    return fields;
}

std::string LayerLabel(int labelField, const PointLabelValues& point,
                       const std::array<PointTextStyle, kPointTextKindCount>& texts, int distanceUnit)
{
    // Here labelField picks one kind and nothing falls through to another: a missing height,
    // chainage or offset leaves the label empty.
    switch (labelField) {
    case kLayerLabelName: return Cut(point.layerName, kLayerLabelLength);
    case kLayerLabelNumber: return NumberLabel(point.number);
    case kLayerLabelHeight:
    case kLayerLabelHeightAlso:
        if (point.height > kLabelValueLimit)
            return {};
        return LengthText("%.*f", point.height, texts[kHeightText].decimals, distanceUnit);
    case kLayerLabelCode: return Cut(point.code, kCodeLabelLength);
    case kLayerLabelDescription: return Cut(point.description, kDescriptionLabelLength);
    case kLayerLabelRoad: return FormatC("%d", point.road);
    case kLayerLabelChainage:
        if (!HasChainageOrOffset(point.chainage))
            return {};
        return LengthText("%.*f", point.chainage, texts[kChainageText].decimals, distanceUnit);
    case kLayerLabelOffset:
        if (!HasChainageOrOffset(point.offset))
            return {};
        return LengthText("%.*f", point.offset, texts[kOffsetText].decimals, distanceUnit);
    case kLayerLabelDesignHeight:
        if (point.designHeight > kLabelValueLimit)
            return {};
        return LengthText("%.*f", point.designHeight, texts[kDesignHeightText].decimals, distanceUnit);
    default: return {};
    }
}

unsigned LayerLabelFields(int labelField)
{
    // Must match the cases of LayerLabel: a field left out here would be labelled from a value
    // that was not read. The number has no case because it needs no flag.
    switch (labelField) {
    case kLayerLabelName: return kLayerNameField;
    case kLayerLabelHeight:
    case kLayerLabelHeightAlso: return kHeightField;
    case kLayerLabelCode: return kCodeField;
    case kLayerLabelDescription: return kDescriptionField;
    case kLayerLabelRoad: return kRoadField;
    case kLayerLabelChainage: return kChainageField;
    case kLayerLabelOffset: return kOffsetField;
    case kLayerLabelDesignHeight: return kDesignHeightField;
    default: return kNoLabelFields;
    }
}

std::optional<std::string> PlotPointText(PointTextKind kind, const PointLabelValues& point, int decimals,
                                         int distanceUnit)
{
    // An empty optional means there is nothing to plot, while a missing height or design height is
    // plotted as the word NULL.
    switch (kind) {
    case kPointNumberText: return FormatC("%1d", point.number);
    case kHeightText:
        if (IsPlotNull(point.height))
            return "NULL";
        return LengthText("%.*f", point.height, decimals, distanceUnit);
    case kCodeText: return point.code;
    case kChainageText:
        if (!HasChainageOrOffset(point.chainage))
            return std::nullopt;
        // The width of 8 pads short figures with leading blanks: 12.5 in the display unit with 2
        // decimals becomes three blanks and 12.50.
        return LengthText("%8.*f", point.chainage, decimals, distanceUnit);
    case kOffsetText:
        if (!HasChainageOrOffset(point.offset))
            return std::nullopt;
        return LengthText("%8.*f", point.offset, decimals, distanceUnit);
    case kDescriptionText:
        if (point.description.empty())
            return std::nullopt;
        return point.description;
    case kDesignHeightText:
        if (IsPlotNull(point.designHeight))
            return "NULL";
        return LengthText("%.*f", point.designHeight, decimals, distanceUnit);
    case kCutFillText:
        if (IsPlotNull(point.designHeight) || IsPlotNull(point.height))
            return std::nullopt;
        return LengthText("%.*f", point.designHeight - point.height, decimals, distanceUnit);
    case kEastingText: return LengthText("%.*f", point.easting, decimals, distanceUnit);
    case kNorthingText: return LengthText("%.*f", point.northing, decimals, distanceUnit);
    }
    return std::nullopt;
}

bool IsDecimalAlignedText(PointTextKind kind, const PointTextStyle& style)
{
    constexpr double kZeroOffset = 0.001;
    switch (kind) {
    case kHeightText:
    case kDesignHeightText:
    case kCutFillText:
    case kEastingText:
    case kNorthingText:
        // An offset of 0.0005 still counts as zero; 0.001 in either direction does not, and turns
        // the alignment off.
        return std::fabs(style.xOffset) < kZeroOffset && std::fabs(style.yOffset) < kZeroOffset;
    default: return false;
    }
}

PlotSymbol PlotSymbolOf(int symbolSetting, const std::string& layerSymbolText)
{
    switch (symbolSetting) {
    case kSymbolCross: return PlotSymbol::Cross;
    case kSymbolCircle: return PlotSymbol::Circle;
    case kSymbolDot: return PlotSymbol::Dot;
    case kSymbolDoubleCircle: return PlotSymbol::DoubleCircle;
    // Only this setting goes on to the layer's symbol text below.
    case kSymbolByLayer: break;
    default: return PlotSymbol::None;
    }
    if (StartsWithNoCase(layerSymbolText, "None"))
        return PlotSymbol::None;
    if (StartsWithNoCase(layerSymbolText, "+"))
        return PlotSymbol::Cross;
    // Tested before "o", which is also a prefix of "oo" and would turn a double circle into a
    // circle.
    if (StartsWithNoCase(layerSymbolText, "oo"))
        return PlotSymbol::DoubleCircle;
    if (StartsWithNoCase(layerSymbolText, "o"))
        return PlotSymbol::Circle;
    if (StartsWithNoCase(layerSymbolText, "."))
        return PlotSymbol::Dot;
    return PlotSymbol::None;
}

}  // namespace qm
