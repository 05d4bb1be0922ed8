#pragma once

#include "common/NullValue.h"
#include "jobdb/PointStoreLayout.h"
#include "plot/PlotControlParams.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace qm {

class CPointStore;
struct ViewDisplaySettings;

// The fields of a point that its labels and plotted texts are made of, in metres. Missing heights,
// design heights, chainages and offsets are as the store gives them (1e15 stored as a float).
struct PointLabelValues {
    std::int32_t number = 0;
    double easting = 0.0;
    double northing = 0.0;
    double height = kNullValue;
    std::string code;
    std::string description;
    std::string layerName;
    int road = 0;
    double chainage = kNullValue;
    double offset = kNullValue;
    double designHeight = kNullValue;
};

// The fields of PointLabelValues a label needs read, beyond the number, easting and northing that
// are always read.
enum PointLabelFields : unsigned {
    kNoLabelFields = 0,
    kHeightField = 1u << 0,
    kCodeField = 1u << 1,
    kDescriptionField = 1u << 2,
    kLayerNameField = 1u << 3,
    kRoadField = 1u << 4,
    kChainageField = 1u << 5,
    kOffsetField = 1u << 6,
    kDesignHeightField = 1u << 7,
    kAllLabelFields = (1u << 8) - 1,
};

// Reads the point at the record index into values: its number, easting, northing and the fields
// asked for (the others are left as they are).
void ReadPointLabelValues(CPointStore& store, int index, unsigned fields, PointLabelValues& values);
// A copy of the layer record of the point at the record index (an unknown layer reads layer 0; a
// store without layers gives an empty record, which is neither shown nor plotted).
CLayerRecord PointLayerRecord(CPointStore& store, int index);

// The label of a point on the screen by the Modes display settings: the first label kind that is
// on and has a value for the point, in the order numbers, heights, codes, descriptions, layer
// names, road numbers, chainages, offsets, design heights, cut/fill. That kind's range, when it is
// on and misses the point, leaves the point without a label. Lengths are given in the distance
// unit. Empty when there is no label.
std::string ModesLabel(const ViewDisplaySettings& display, const PointLabelValues& point, int distanceUnit);
// The fields ModesLabel reads under the settings.
unsigned ModesLabelFields(const ViewDisplaySettings& display);

// The values of a layer record's label field.
inline constexpr int kLayerLabelName = 1;
inline constexpr int kLayerLabelNumber = 32;
inline constexpr int kLayerLabelHeight = 256;
inline constexpr int kLayerLabelHeightAlso = -1;
inline constexpr int kLayerLabelCode = 512;
inline constexpr int kLayerLabelDescription = 1024;
inline constexpr int kLayerLabelRoad = 2048;
inline constexpr int kLayerLabelChainage = 4096;
inline constexpr int kLayerLabelOffset = 8192;
inline constexpr int kLayerLabelDesignHeight = 16384;

// The label a layer's label field gives a point on the screen, lengths in the distance unit with
// the decimals of the matching point-text blocks; empty for an unknown field or a missing value.
std::string LayerLabel(int labelField, const PointLabelValues& point,
                       const std::array<PointTextStyle, kPointTextKindCount>& texts, int distanceUnit);
// The fields LayerLabel reads for the label field.
unsigned LayerLabelFields(int labelField);

// One of the ten plotted point texts, lengths in the distance unit with the decimals given; none
// when the point has no value for it.
std::optional<std::string> PlotPointText(PointTextKind kind, const PointLabelValues& point, int decimals,
                                         int distanceUnit);
// Whether a plotted text is written with its first decimal point on its position: the numeric
// kinds of heights and coordinates when both of the block's offsets are zero.
bool IsDecimalAlignedText(PointTextKind kind, const PointTextStyle& style);

// The mark a plotted point gets.
enum class PlotSymbol { None, Cross, Circle, DoubleCircle, Dot };
// The mark of the point-symbol setting; the by-layer setting reads the layer's symbol text, whose
// start names the mark without regard to case: "None", "+", "oo", "o" or ".", tried in that order.
PlotSymbol PlotSymbolOf(int symbolSetting, const std::string& layerSymbolText);

}  // namespace qm
