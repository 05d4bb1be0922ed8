#pragma once

#include "platform/ServiceSlot.h"

#include <optional>

namespace qm {

class CQm1Doc;

// The "Short line parameters" dialog: how short lines are shown (a CShortLineTable mode) at OK,
// none on Cancel. The editing subsystem's window installs it; while none is installed the command
// is disabled.
class ShortLineModePrompt : public ServiceSlot<ShortLineModePrompt> {
public:
    virtual ~ShortLineModePrompt() = default;
    virtual std::optional<int> Ask(int mode) = 0;

    static ShortLineModePrompt& Fallback();
};

// Short Line Parameters: asks with the document's short-line mode and keeps the answer. The plan
// changes at the next drawing that measures the labels again (Recalc Short Lines).
void EditShortLineParameters(CQm1Doc& document);

}  // namespace qm
