/*
 * Cuts point codes into pieces and writes each piece to an attribute of its point. SplitCodes
 * works in two passes: the first reads and cuts all the selected codes and collects the new point
 * numbers, the second writes. The number check stands between them, so a refusal comes before
 * anything has been changed. Records are looked up by the old numbers, and renumbering comes last.
 */
#include "edit/CodeSplitting.h"

#include "document/Qm1Doc.h"
#include "edit/PointRenumbering.h"
#include "platform/AsciiCase.h"
#include "platform/UiServices.h"

#include <cstdlib>
#include <optional>
#include <unordered_set>

namespace qm {

namespace {

std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    // Only spaces are cut, and those inside stay: "  A B " has its first other character at 2 and
    // its last at 4, which gives the 3 characters "A B".
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// An empty piece leaves these as they were: a number read from nothing would be a false 0, and a
// layer needs a name.
bool KeptWhenEmpty(SplitAttribute attribute)
{
    switch (attribute) {
    case SplitAttribute::Layer:
    case SplitAttribute::Number:
    case SplitAttribute::Height:
    case SplitAttribute::Road:
    case SplitAttribute::Chainage:
    case SplitAttribute::Offset:
    case SplitAttribute::DesignHeight: return true;
    // Code and description are plain texts, so an empty piece clears them.
    default: return false;
    }
}

// A point's pieces, read before anything is written.
struct SplitPoint {
    std::uint16_t record = 0;
    std::vector<std::pair<SplitAttribute, std::string>> pieces;
    // Held in 64 bits so that a number too large for 32 bits reaches the check as it is instead of
    // wrapping into a valid one.
    std::optional<std::int64_t> newNumber;
};

// Writes a piece that is not a point number; true when it wrote a chainage or offset, whose order
// then needs rebuilding.
bool WritePiece(CPointStore& store, int record, SplitAttribute attribute, const std::string& piece)
{
    // The number readers stop at the first character that does not fit: "12.5m" gives 12.5, and a
    // text without a leading number gives 0.
    const char* text = piece.c_str();
    switch (attribute) {
    case SplitAttribute::Code: store.SetCode(record, piece); break;
    case SplitAttribute::Description: store.SetDescription(record, piece); break;
    case SplitAttribute::Layer: store.SetLayerByName(record, piece); break;
    case SplitAttribute::Height: store.SetHeight(record, std::atof(text)); break;
    case SplitAttribute::Road: store.SetRoadNumber(record, std::atoi(text)); break;
    case SplitAttribute::Chainage: store.SetChainage(record, std::atof(text), false); return true;
    case SplitAttribute::Offset: store.SetOffset(record, std::atof(text), false); return true;
    case SplitAttribute::DesignHeight: store.SetDesignHeight(record, std::atof(text)); break;
    default: break;
    }
    return false;
}

}  // namespace

SplitAttribute SplitAttributeOf(const std::string& name)
{
    // The position of the name is cast to the enum, so the array and the enum must keep the same
    // order: "RL" is found at 4, which is Height.
    for (std::size_t k = 0; k < kSplitAttributeNames.size(); ++k)
        if (!name.empty() && EqualIgnoringAsciiCase(name, kSplitAttributeNames[k]))
            return static_cast<SplitAttribute>(k);
    return SplitAttribute::None;
}

SplitAttribute SplitAttributeAt(int position)
{
    return position >= 0 && position < static_cast<int>(kSplitAttributeNames.size())
               ? static_cast<SplitAttribute>(position)
               : SplitAttribute::None;
}

CodeBlock CodeBlock::FromTexts(const std::string& blockType, const std::string& length,
                               const std::string& attribute)
{
    CodeBlock block;
    block.variable = !blockType.empty() && blockType.front() == 'V';
    // A negative length becomes 0 here, because SplitCode casts it to an unsigned size, where -1
    // would turn into a huge count.
    block.length = std::max(0, std::atoi(length.c_str()));
    block.attribute = SplitAttributeOf(attribute);
    return block;
}

std::vector<std::pair<SplitAttribute, std::string>> SplitCode(const std::string& code,
                                                              const CodeSplitting& splitting)
{
    std::vector<std::pair<SplitAttribute, std::string>> pieces;
    std::string rest = Trimmed(code);
    if (splitting.mode == CodeSplitting::Mode::SplitCharacter) {
        const std::size_t at =
            splitting.splitCharacter == '\0' ? std::string::npos : rest.find(splitting.splitCharacter);
        if (at == std::string::npos)
            return pieces;
        pieces.emplace_back(splitting.prefix, rest.substr(0, at));
        // Only the first split character counts: "A-B-C" split at "-" gives "A" and "B-C".
        pieces.emplace_back(splitting.suffix, rest.substr(at + 1));
        return pieces;
    }
    const std::vector<CodeBlock>& blocks = splitting.blocks;
    std::size_t k = 0;
    for (; k < blocks.size() && !blocks[k].variable; ++k) {
        // A block longer than the remaining text takes what there is, and the fixed blocks after
        // it get empty pieces.
        const std::size_t length = std::min(rest.size(), static_cast<std::size_t>(blocks[k].length));
        pieces.emplace_back(blocks[k].attribute, rest.substr(0, length));
        rest.erase(0, length);
    }
    // With fixed blocks alone the work ends here, and text beyond their total length goes to no
    // attribute.
    if (k == blocks.size())
        return pieces;
    // Blocks of fixed 2, variable and fixed 3 cut "AB1234XYZ" into "AB" from the front, "XYZ" from
    // the back and "1234" for the variable one. The index is compared before it is lowered, so it
    // runs from the last block down to k without passing below 0, and block k is variable, so the
    // break is always reached.
    for (std::size_t back = blocks.size(); back-- > k;) {
        if (blocks[back].variable) {
            pieces.emplace_back(blocks[back].attribute, rest);
            break;
        }
        const std::size_t length = std::min(rest.size(), static_cast<std::size_t>(blocks[back].length));
        pieces.emplace_back(blocks[back].attribute, rest.substr(rest.size() - length));
        rest.erase(rest.size() - length);
    }
    return pieces;
}

bool SplitCodes(CQm1Doc& document, const CodeSplitting& splitting)
{
    WaitCursorScope wait;
    CPointStore& store = document.m_pointStore;
    const LivePointNumbers live(store);
    std::vector<SplitPoint> points;
    // The two lists run in parallel, entry by entry; a point without a number piece is in neither
    // and keeps its number.
    std::vector<std::int32_t> oldNumbers;
    std::vector<std::int64_t> newNumbers;
    std::unordered_set<std::int32_t> seen;
    for (const std::int32_t number : document.GetSelectedPoints()) {
        const std::uint16_t record = live.RecordOf(number);
        if (record == kNotFound || !seen.insert(number).second)
            continue;
        SplitPoint point{record, SplitCode(store.GetCode(record), splitting), std::nullopt};
        // When two pieces go to the point number, the last one that is not empty wins.
        for (const auto& [attribute, piece] : point.pieces)
            if (attribute == SplitAttribute::Number && !piece.empty())
                point.newNumber = std::strtoll(piece.c_str(), nullptr, 10);
        if (point.newNumber) {
            oldNumbers.push_back(number);
            newNumbers.push_back(*point.newNumber);
        }
        points.push_back(std::move(point));
    }
    if (!CanRenumber(live, oldNumbers, newNumbers)) {
        UiServices::Current().Message(kSplitNumbersRefusedMessage, MessageIcon::Warning);
        return false;
    }
    bool reorder = false;
    // WritePiece stands before the "|| reorder": the other way round, the first chainage or offset
    // written would short-circuit the test and the later pieces would not be written.
    for (const SplitPoint& point : points)
        for (const auto& [attribute, piece] : point.pieces)
            if (attribute != SplitAttribute::Number && !(piece.empty() && KeptWhenEmpty(attribute)))
                reorder = WritePiece(store, point.record, attribute, piece) || reorder;
    // The order is rebuilt separately only when no point gets a new number, and then once for all
    // points.
    if (!oldNumbers.empty())
        RenumberPoints(document, live, oldNumbers, NarrowNumbers(newNumbers));
    else if (reorder)
        store.ReindexPointStore();
    return true;
}

}  // namespace qm
