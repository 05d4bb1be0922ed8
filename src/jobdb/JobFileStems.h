#pragma once

#include <string_view>

namespace qm {

// Whether a name is the stem of one of the job's own files that are named stem + "." + job (db,
// LAYERS, symbols, QMDESC, template, the triangle and contour files and the like), compared without
// regard to case: a string folder of such a name would write its text file over that file.
bool IsJobFileStem(std::string_view stem);

}  // namespace qm
