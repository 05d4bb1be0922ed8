#pragma once

#include "document/ui/PlotSheetPage.h"

namespace qm {

class CQm1Doc;
class CStringTreeCtrl;

// The plot sheet's page "String Selection": the job's string folders and their strings as a tree
// whose checks are the strings' visible flags, with Select All and Reset. The tree writes its checks
// when it loses the focus, and the page writes them again when the sheet takes its pages' values
// (at OK). It lives beside the tree, which belongs to the string editing; the sheet is given it.
class CPCStringSelection final : public PlotSheetPage {
public:
    explicit CPCStringSelection(CQm1Doc& document, QWidget* parent = nullptr);

    // Saving writes the checks into the visible flags; loading changes nothing, since the flags are
    // not part of the plot parameters.
    void Exchange(DataExchange& dx) override;
    // The tree lets go of its items, so that losing the focus as the sheet closes writes nothing.
    void Cancel() override;

    CStringTreeCtrl& Tree() { return *tree_; }

private:
    CStringTreeCtrl* tree_;
};

}  // namespace qm
