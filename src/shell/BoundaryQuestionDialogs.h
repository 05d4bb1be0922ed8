#pragma once

#include "surface/BoundarySides.h"

class QWidget;

namespace qm {

// The boundary questions asked with the two warning dialogs: the open strings (COpenBoundariesDlg)
// and the sides (CBoundarySidesDlg), both modal over the parent.
class BoundaryQuestionDialogs final : public BoundaryQuestions {
public:
    explicit BoundaryQuestionDialogs(QWidget* parent) : parent_(parent) {}
    bool IgnoreOpenStrings(const CStringFolder& folder) override;
    bool DecideSides(const CStringFolder& folder, std::vector<int>& sides) override;

private:
    QWidget* parent_;
};

}  // namespace qm
