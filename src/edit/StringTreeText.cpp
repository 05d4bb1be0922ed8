/*
 * Turns strings into the line shown for them in a tree, and typed ID selections into ranges that
 * IDs are tested against. The ranges from ParseStringIdRanges are meant to be passed on to
 * StringIdInRanges; nothing is kept between calls.
 */
#include "edit/StringTreeText.h"

#include "common/CompareNatural.h"
#include "common/TextBlanks.h"
#include "jobdb/PointStore.h"
#include "jobdb/StringFolder.h"

#include <algorithm>
#include <cctype>

namespace qm {

std::string StringTreeText(const CStringFolder& folder, int stringIndex)
{
    const CStringStore& strings = folder.GetStore();
    CPointStore* points = folder.GetPointStore();
    std::string id = strings.GetStringId(stringIndex);
    // The cast to unsigned char matters for accented letters, whose negative char values
    // std::tolower does not accept.
    std::transform(id.begin(), id.end(), id.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    std::string text = id + " {" + strings.GetStringClass(stringIndex) + " }   ";
    const int vertices = strings.GetVertexCount(stringIndex);
    bool warning = vertices <= 1;
    for (int i = 0; i < vertices; ++i) {
        if (i > 0)
            text += ',';
        const int number = strings.GetVertexPoint(stringIndex, i);
        // Without a point store every vertex counts as missing. The marks stack in a fixed order,
        // star before sign: ID AB12 of class ROAD with points 1, a missing 2 and a
        // clockwise-or-not centre 3 of positive direction reads "Warning ab12 {ROAD }   1,*2,+3".
        if (points == nullptr || points->FindByNumber(number) == kNotFound) {
            text += '*';
            warning = true;
        }
        const int direction = strings.GetArcDirection(stringIndex, i);
        if (direction < 0)
            text += '-';
        else if (direction > 0)
            text += '+';
        text += std::to_string(number);
    }
    return warning ? "Warning " + text : text;
}

std::vector<StringIdRange> ParseStringIdRanges(const std::string& text)
{
    std::vector<StringIdRange> ranges;
    std::size_t start = 0;
    while (start <= text.size()) {
        // With no comma left the item runs to the end of the text, and start then passes the size,
        // which ends the loop.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view item = std::string_view(text).substr(start, comma - start);
        const std::size_t tilde = item.find('~');
        const std::string from(TrimBlanks(item.substr(0, tilde)));
        const std::string to =
            tilde == std::string_view::npos ? from : std::string(TrimBlanks(item.substr(tilde + 1)));
        // Only an item blank at both ends is dropped: "A1, B2 ~ B9,," gives A1 to A1 and B2 to B9.
        if (!from.empty() || !to.empty())
            ranges.push_back({from, to});
        start = comma + 1;
    }
    return ranges;
}

bool StringIdInRanges(const std::string& id, const std::vector<StringIdRange>& ranges)
{
    // Both ends are included, and an empty list matches nothing. ID 10 lies in 9 to 12, which a
    // plain text comparison would deny.
    return std::any_of(ranges.begin(), ranges.end(), [&id](const StringIdRange& range) {
        return CompareNatural(false, id, range.from) >= 0 && CompareNatural(false, id, range.to) <= 0;
    });
}

}  // namespace qm
