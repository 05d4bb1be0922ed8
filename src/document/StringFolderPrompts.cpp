/*
 * Answers the two folder prompts without showing a dialog: one hands back the source folder's
 * name, the other answers as Cancel does.
 */
#include "document/StringFolderPrompts.h"

namespace qm {

namespace {

class SameFolderPrompt final : public ChangeStringFolderPrompt {
public:
    std::string Ask(const StringFolderItems&, const std::string& fromFolder) override { return fromFolder; }
};

class CancellingStringFilePrompt final : public StringFilePrompt {
public:
    std::optional<std::string> Ask(const StringFolderItems&) override { return std::nullopt; }
};

}  // namespace

ChangeStringFolderPrompt& ChangeStringFolderPrompt::Fallback()
{
    // Built on the first call and kept until the program ends, so the reference stays valid.
    static SameFolderPrompt same;
    return same;
}

StringFilePrompt& StringFilePrompt::Fallback()
{
    static CancellingStringFilePrompt cancelling;
    return cancelling;
}

}  // namespace qm
