#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qm {

class CPointStore;
struct CLayerRecord;

// What the Modes sheet's Layers page shows of the layer table and what its buttons and combos do to
// a layer record. Texts are Windows-1252, as the table holds them.

// The heading above the list of layers.
inline constexpr char kLayerListHeading[] =
    "Layer        Display     Colour                     Attribute   Locked                   Plot         "
    "Mark          String";

// One line of the list: the first six characters of the name, On or Off, the colour number and its
// name, the label field, Locked or Active, plot Yes or No, the symbol padded to eight, tab-separated.
std::string LayerListLine(const CLayerRecord& layer);

// The colour combo: colour numbers 1 to 8, item i giving colour i + 1.
inline constexpr int kLayerColourCount = 8;
// The colour's name (1 "Black" to 8 "Brown"); empty for other numbers.
const char* LayerColourName(int colour);

// The label field combo's items and the label field each gives.
struct LabelFieldItem {
    const char* text;
    std::int16_t field;
};
inline constexpr std::array<LabelFieldItem, 11> kLabelFieldItems{{
    {"ptno", 32},
    {"hgt", 256},
    {"dop", -1},
    {"code", 512},
    {"desc", 1024},
    {"rdno", 2048},
    {"chain", 4096},
    {"offs", 8192},
    {"d_hgt", 16384},
    {"layer", 1},
    {"none", 0},
}};

// The symbol combo's items, and the item a layer's symbol text shows as: one beginning "None"
// (without regard to case) or no known symbol is item 0.
inline constexpr std::array<const char*, 5> kLayerSymbolItems{{"None", "+", "o", ".", "oo"}};
int LayerSymbolItem(std::string_view symbol);

// What the page's buttons and combos set on a layer.
enum class LayerSwitch { DisplayOn, DisplayOff, Locked, Active, PlotYes, PlotNo };
void SetLayerSwitch(CLayerRecord& layer, LayerSwitch change);
void SetLayerColour(CLayerRecord& layer, int colourItem);
void SetLayerLabelField(CLayerRecord& layer, int labelItem);
void SetLayerSymbol(CLayerRecord& layer, int symbolItem);

// The live points on a layer (its table index).
int PointsOnLayer(CPointStore& store, int layer);
// The question asked before a layer holding points is deleted, in UTF-8 for the message box.
std::string DeleteLayerQuestion(int points, const std::string& layerName);

}  // namespace qm
