/*
 * Lets the user change the document's short-line mode through a replaceable prompt.
 */
#include "edit/ShortLineParameters.h"

#include "document/Qm1Doc.h"

namespace qm {

namespace {

class CancelledShortLineMode final : public ShortLineModePrompt {
public:
    std::optional<int> Ask(int) override { return std::nullopt; }
};

}  // namespace

ShortLineModePrompt& ShortLineModePrompt::Fallback()
{
    static CancelledShortLineMode cancelled;
    return cancelled;
}

void EditShortLineParameters(CQm1Doc& document)
{
    CShortLineTable& table = document.GetShortLineTable();
    // The table is held by reference, so the answer changes the document's own mode; Cancel leaves
    // it alone.
    if (const std::optional<int> mode = ShortLineModePrompt::Current().Ask(table.m_mode))
        table.m_mode = *mode;
}

}  // namespace qm
