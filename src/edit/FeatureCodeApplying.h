#pragma once

#include "document/FeatureCodeLibrary.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

class CQm1Doc;

// How a library is applied to the job.
struct FeatureCodeApplyOptions {
    std::string tagCharacter = "+";
    std::string attributeCharacter = "-";
    // A Control row's string replaces the job's string of the same ID in the folder it merges into.
    bool overwriteStrings = true;
    // The rows match, and Replace rows replace, the points' descriptions instead of their codes.
    bool applyToDescriptions = false;
    // Only the job's selected points, else every point.
    bool selectedOnly = false;
};

enum class FeatureCodeApplyResult { Applied, Stopped };

// The pen colour word of a Control row's pen number.
std::uint32_t FeatureCodePenColour(long pen);

// Applies the table's rows in order (rows with an empty CODE are passed over) to the job's live
// points, each point once per part of its text that the row's CODE matches:
// - Point rows put the points on the row's LAYER (when given) and by the ACTION's first letter make
//   them not contourable (N), place a symbol (S=NAME, with -M<scale> and -R<rotation> after the
//   Attribute Character) or a pair of tree symbols (TREE=TRUNK+SPREAD, scaled by the digits of the
//   point's text, its spread added to the description);
// - Control rows build a string a matched part in a new folder (FOLDER, else LAYER, else "lots"),
//   with the line type and pen that follow the Attribute Character (OL-P2L3), closing every string of
//   more than two vertices when the ACTION starts with C, and merge the folder into the job's;
// - Description rows add their ACTION to the description once, Replace rows replace the code.
// A row whose folder or symbol name cannot name a file of its own is not applied: a message names
// it. The status bar shows "Doing line <row>"; Escape stops between rows. Every row empties the
// point selection. At the end "Code library has been applied" is shown.
FeatureCodeApplyResult ApplyFeatureCodeLibrary(CQm1Doc& document, const std::vector<FeatureCodeRecord>& rows,
                                               const FeatureCodeApplyOptions& options);

}  // namespace qm
