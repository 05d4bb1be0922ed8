#pragma once

#include "draw/TextItem.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

class CPointStore;

// What the Insert Text dialog collects: the text, its position, its bearing as typed (d.mmss), its
// layer, colour and font, and the size as the dialog shows it (" 12").
struct InsertTextDlgValues {
    std::string text;
    double easting = 0.0;
    double northing = 0.0;
    double bearingDms = 0.0;
    std::string layer;
    std::uint32_t colour = 0;
    std::string fontFace;
    std::string styleText;
    std::string sizeText;
};

// The free text the values make: on no point, the bearing in decimal degrees (as the texts are
// stored and drawn), the size the whole number the size text begins with, neither struck out nor
// underlined.
CTextItem TextItemFromInsertValues(const InsertTextDlgValues& values);

// The layers the job's point records are on, live or deleted, each once in the order they first
// appear.
std::vector<std::string> LayersOfPoints(CPointStore& store);

}  // namespace qm
