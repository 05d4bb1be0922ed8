/*
 * Closes the selected strings from a constructor: the object holds no state, and creating it runs
 * the whole command, from the selection check and the question to clearing the selection.
 */
#include "edit/CloseStrings.h"

#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"
#include "platform/UiServices.h"

#include <cstdio>

namespace qm {

namespace {

constexpr const char* kNoStringSelected = "You need to select a string/strings first";

}  // namespace

CCloseStrings::CCloseStrings(CQm1Doc& document)
{
    UiServices& ui = UiServices::Current();
    const std::vector<SelectedString>& selection = document.GetSelectedStrings();
    if (selection.empty()) {
        ui.Message(kNoStringSelected);
        return;
    }
    char question[64];
    // At most 32 + 11 + 8 characters and the terminator, 52 in all, so the text fits the 64.
    std::snprintf(question, sizeof question, " Are you sure you wish to close %3d strings",
                  static_cast<int>(selection.size()));
    if (ui.Ask(question, AskButtons::OkCancel) == Answer::Ok) {
        for (const SelectedString& entry : selection) {
            CStringStore& strings = entry.folder->GetStore();
            const int count = strings.GetVertexCount(entry.stringIndex);
            if (count < 2)
                continue;
            const int first = strings.GetVertexPoint(entry.stringIndex, 0);
            // The ends are compared by point, not by position, so two different points at the same
            // coordinates still get a closing vertex.
            if (first != strings.GetVertexPoint(entry.stringIndex, count - 1))
                entry.folder->InsertVertex(entry.stringIndex, -1, first, 0);
        }
    }
    document.ClearStringSelection();
}

}  // namespace qm
