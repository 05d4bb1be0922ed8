#include "document/FeatureCodeMatching.h"

#include "platform/AsciiCase.h"

namespace qm {

namespace {

// Takes the text's first part off it: the text up to the tag, the tag dropped; the whole text when
// it holds no tag (or the tag is empty), which then stays as it is. found says whether a tag ended
// the part.
std::string_view TakePart(std::string_view& text, std::string_view tag, bool& found)
{
    const std::size_t end = tag.empty() ? std::string_view::npos : text.find(tag);
    found = end != std::string_view::npos;
    if (!found)
        return text;
    const std::string_view part = text.substr(0, end);
    text.remove_prefix(end + tag.size());
    return part;
}

}  // namespace

bool MatchCodePattern(std::string_view pattern, std::string_view code)
{
    std::size_t at = 0;
    for (; at < pattern.size(); ++at) {
        const char wanted = pattern[at];
        if (wanted == '*')
            return true;
        if (at >= code.size())
            return false;
        if (wanted != '?' && wanted != code[at])
            return false;
    }
    return at == code.size();
}

bool MatchUpperFeatureCode(std::string_view libraryCode, std::string_view pointText,
                           std::string_view tagCharacter, std::vector<std::string>& parts)
{
    if (libraryCode.empty() || pointText.empty())
        return false;
    const std::size_t before = parts.size();
    bool libraryGoesOn = true;
    while (libraryGoesOn && !libraryCode.empty()) {
        const std::string_view libraryPart = TakePart(libraryCode, tagCharacter, libraryGoesOn);
        bool pointGoesOn = true;
        while (pointGoesOn) {
            const std::string_view pointPart = TakePart(pointText, tagCharacter, pointGoesOn);
            if (MatchCodePattern(libraryPart, pointPart))
                parts.emplace_back(pointPart);
        }
    }
    return parts.size() > before;
}

bool MatchFeatureCode(std::string_view libraryCode, std::string_view pointText, std::string_view tagCharacter,
                      std::vector<std::string>& parts)
{
    return MatchUpperFeatureCode(UpperAscii(std::string(libraryCode)), UpperAscii(std::string(pointText)),
                                 UpperAscii(std::string(tagCharacter)), parts);
}

}  // namespace qm
