/*
 * Turns a layer record into a tab-separated list line, and turns combo and button choices back
 * into record fields. The setters take item positions and ignore those outside their table,
 * leaving the record as it was. Two further functions count the points on a layer and word the
 * question that quotes such a count.
 */
#include "document/LayerListLines.h"

#include "jobdb/PointStore.h"
#include "jobdb/PointStoreLayout.h"
#include "platform/AsciiCase.h"
#include "platform/Cp1252.h"

#include <cstdio>

namespace qm {

namespace {

constexpr std::int16_t kOn = -1;
constexpr std::int16_t kOff = 0;
constexpr std::size_t kShownNameLength = 6;
constexpr std::size_t kSymbolWidth = 8;

constexpr const char* kColourNames[kLayerColourCount] = {"Black", "Blue",    "Green",  "Cyan",
                                                         "Red",   "Magenta", "Yellow", "Brown"};

// The label field as the list shows it: five characters.
const char* LabelFieldText(std::int16_t field)
{
    // Every text is five characters wide, padded where needed, so the columns after it line up. A
    // field value without a case of its own shows as "none ", just as 0 does.
    switch (field) {
    case 1: return "layer";
    case 32: return "ptno ";
    case 256: return "hgt  ";
    case 512: return "code ";
    case 1024: return "desc ";
    case 2048: return "rdno ";
    case 4096: return "chain";
    case 8192: return "offs ";
    case 16384: return "d_hgt";
    case -1: return "dop  ";
    default: return "none ";
    }
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && EqualIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

// Stops at the first NUL or at the end of the field, so a text that fills its field without a
// terminator is still read within bounds.
std::string_view FixedText(const char* field, std::size_t size)
{
    std::size_t length = 0;
    while (length < size && field[length] != '\0')
        ++length;
    return {field, length};
}

std::string Padded(std::string text, std::size_t width)
{
    if (text.size() < width)
        text.append(width - text.size(), ' ');
    return text;
}

}  // namespace

const char* LayerColourName(int colour)
{
    // Colours count from 1 and the table from 0: colour 8 reads entry 7, "Brown", while 0 and 9
    // give an empty text.
    return colour >= 1 && colour <= kLayerColourCount ? kColourNames[colour - 1] : "";
}

int LayerSymbolItem(std::string_view symbol)
{
    if (StartsWithNoCase(symbol, "None"))
        return 0;
    if (StartsWithNoCase(symbol, "+"))
        return 1;
    // Must come before the test for "o": only beginnings are compared, so "oo" would otherwise
    // match there and be taken for item 2.
    if (StartsWithNoCase(symbol, "oo"))
        return 4;
    if (StartsWithNoCase(symbol, "o"))
        return 2;
    if (StartsWithNoCase(symbol, "."))
        return 3;
    return 0;
}

std::string LayerListLine(const CLayerRecord& layer)
{
    // A name of eight characters such as "Boundary" is cut to "Bounda"; a shorter one is filled
    // with spaces to six.
    std::string name(FixedText(layer.name, sizeof layer.name).substr(0, kShownNameLength));
    // The line shows the combo's own spelling, not the stored text: "OO" appears as "oo", and an
    // unknown symbol as "None".
    const std::string symbol = kLayerSymbolItems[static_cast<std::size_t>(
        LayerSymbolItem(FixedText(layer.symbol, sizeof layer.symbol)))];
    return Padded(std::move(name), kShownNameLength) + "\t" + (layer.display != 0 ? "On " : "Off") + "\t" +
           std::to_string(layer.colour) + " " + LayerColourName(layer.colour) + "\t\t" +
           LabelFieldText(layer.labelField) + "\t" + (layer.locked != 0 ? "Locked" : "Active") + "\t\t" +
           (layer.plot != 0 ? "Yes" : "No ") + "\t" + Padded(symbol, kSymbolWidth) + "\tN/A";
}

void SetLayerSwitch(CLayerRecord& layer, LayerSwitch change)
{
    switch (change) {
    case LayerSwitch::DisplayOn: layer.display = kOn; break;
    case LayerSwitch::DisplayOff: layer.display = kOff; break;
    case LayerSwitch::Locked: layer.locked = kOn; break;
    case LayerSwitch::Active: layer.locked = kOff; break;
    case LayerSwitch::PlotYes: layer.plot = kOn; break;
    case LayerSwitch::PlotNo: layer.plot = kOff; break;
    }
}

void SetLayerColour(CLayerRecord& layer, int colourItem)
{
    if (colourItem >= 0 && colourItem < kLayerColourCount)
        layer.colour = static_cast<std::int16_t>(colourItem + 1);
}

void SetLayerLabelField(CLayerRecord& layer, int labelItem)
{
    if (labelItem >= 0 && labelItem < static_cast<int>(kLabelFieldItems.size()))
        layer.labelField = kLabelFieldItems[static_cast<std::size_t>(labelItem)].field;
}

void SetLayerSymbol(CLayerRecord& layer, int symbolItem)
{
    if (symbolItem >= 0 && symbolItem < static_cast<int>(kLayerSymbolItems.size()))
        StoreFixedText(layer.symbol, sizeof layer.symbol,
                       kLayerSymbolItems[static_cast<std::size_t>(symbolItem)]);
}

int PointsOnLayer(CPointStore& store, int layer)
{
    int points = 0;
    const int count = store.GetCount();
    // Points numbered zero or below are passed over, so they do not add to the count.
    for (int index = 0; index < count; ++index)
        if (store.GetLayer(index) == layer && store.GetNumber(index) > 0)
            ++points;
    return points;
}

std::string DeleteLayerQuestion(int points, const std::string& layerName)
{
    char count[16];
    // The count is padded to three places, so 7 becomes "  7"; larger counts widen the text and
    // still fit the buffer.
    std::snprintf(count, sizeof count, "%3d", points);
    return std::string("There are ") + count + " points in database on layer " + Cp1252ToUtf8(layerName) +
           "\nDo you still want to delete\nAny points will be placed on layer 0";
}

}  // namespace qm
