/*
 * Turns a feature-code library into upper-case patterns and tests point codes against them. The
 * codes are split once, on construction, so each match only has to upper-case the point code and
 * walk the list.
 */
#include "edit/CodeLibraryCodes.h"

#include "document/FeatureCodeLibrary.h"
#include "document/FeatureCodeMatching.h"
#include "platform/AsciiCase.h"

#include <algorithm>

namespace qm {

CodeLibraryCodes LoadCodeLibraryCodes(const std::string& variableFolder, const std::string& name)
{
    CodeLibraryCodes library;
    const std::vector<std::string> listed = ListFeatureCodeLibraries(variableFolder);
    if (!IsPlainFileName(name) || std::find(listed.begin(), listed.end(), name) == listed.end())
        return library;
    FeatureCodeLibrary file;
    if (!ReadFeatureCodeLibraryFile(FeatureCodeLibraryPath(variableFolder, name), file))
        return library;
    library.tagCharacter = file.header.tagCharacter;
    for (const FeatureCodeRecord& record : file.records)
        if (!record.code.empty())
            library.codes.push_back(record.code);
    return library;
}

CodeLibraryPatterns::CodeLibraryPatterns(const CodeLibraryCodes& library)
{
    const std::string_view tag = library.tagCharacter;
    for (const std::string& code : library.codes) {
        std::string_view rest = code;
        while (true) {
            // An empty tag would be found at position 0 without end, so it is never searched for
            // and the code stays whole. With the tag "/" the code "ab/cd" gives "AB" and "CD".
            const std::size_t end = tag.empty() ? std::string_view::npos : rest.find(tag);
            alternatives_.push_back(UpperAscii(std::string(rest.substr(0, end))));
            if (end == std::string_view::npos)
                break;
            rest.remove_prefix(end + tag.size());
        }
    }
}

bool CodeLibraryPatterns::Matches(std::string_view code) const
{
    const std::string upper = UpperAscii(std::string(code));
    // A library that gave no codes has no alternatives, so nothing matches it.
    return std::any_of(alternatives_.begin(), alternatives_.end(),
                       [&](const std::string& alternative) { return MatchCodePattern(alternative, upper); });
}

}  // namespace qm
