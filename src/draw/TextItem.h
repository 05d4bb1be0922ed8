#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

// One free text of a job, placed on the plan at a position or on a point. Texts are Windows-1252
// bytes; a multi-line text separates its lines with a carriage return and a line feed.
struct CTextItem {
    std::string text;  // an item with an empty text is not stored
    double east = 0.0;
    double north = 0.0;
    std::int32_t point = -1;  // the point the text hangs on; below 1 (-1 as a rule): none
    double bearing = 0.0;     // decimal degrees, the direction of the baseline
    std::string layer;
    std::uint32_t colour = 0;  // Windows colour value 0x00BBGGRR
    std::string font;          // face name
    std::string style;         // style name, searched for "Bold" and "Italic"
    std::int32_t size = 0;     // points
    std::uint8_t underline = 0;
    std::uint8_t strikeout = 0;

    bool operator==(const CTextItem&) const = default;
};

// A text as the user adds it: empty, at 0,0, on no point, bearing 90, layer "0", black Arial of 12
// points, plain.
CTextItem NewTextItem();

// How reading <job>.txt went.
enum class TextFileRead {
    Missing,     // no such file: no texts
    Read,        // every stored text was appended
    Unreadable,  // the file exists but could not be opened, is of another version or is damaged:
                 // the texts before the damage were appended
};

// The path of the job's texts file: an existing <job>.txt in any case, else that name.
std::string TextFilePath(const std::string& drive, const std::string& folder, const std::string& jobName);

// Appends the texts stored in <job>.txt to items. A damaged file shows "Problem reading stored text.";
// a file of another version is passed over without a message.
TextFileRead ReadTextItems(std::vector<CTextItem>& items, const std::string& drive, const std::string& folder,
                           const std::string& jobName);

// Writes <job>.txt: version 1, the count of the items with a text, then those items in order. The
// file is replaced only after a complete write. False with *error (naming the file)
// set when it could not be written; the old file then stays.
bool WriteTextItems(const std::vector<CTextItem>& items, const std::string& drive, const std::string& folder,
                    const std::string& jobName, std::string* error);

// Deletes every item.
void ClearTextItems(std::vector<CTextItem>& items);

}  // namespace qm
