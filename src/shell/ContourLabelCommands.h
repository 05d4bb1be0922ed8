#pragma once

namespace qm {

class CQm1Doc;

// Auto contour labels: asks for the spacing (dialog 333) and, on OK, labels every line of the
// document's contour set at it.
void RunAutoContourLabels(CQm1Doc& document);

}  // namespace qm
