#pragma once

#include "document/StringClassDef.h"

#include <string>
#include <vector>

namespace qm {

class CQm1Doc;

// The distinct non-empty class names of the strings of every folder of the job, in the order they
// first appear.
std::vector<std::string> ClassNamesInUse(const CQm1Doc& document);

// Gives every class in use a definition: a list that holds definitions but does not start with
// "0" loses every "0" and gets one new default "0" first; then each class in use without a
// definition gets a new default one at the end, in order of use.
void SyncClassDefinitions(std::vector<CStringClassDef>& classes,
                          const std::vector<std::string>& classesInUse);

}  // namespace qm
