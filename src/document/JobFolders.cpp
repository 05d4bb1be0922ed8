/*
 * Looks up a job's string folders by name, ignoring ASCII case, and adds an empty folder when a
 * valid name is not found.
 */
#include "document/JobFolders.h"

#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"
#include "jobdb/StringFolderItem.h"
#include "platform/AsciiCase.h"

#include <memory>

namespace qm {

CStringFolder* FindJobFolder(CQm1Doc& document, const std::string& name)
{
    const std::string wanted = LowerAscii(name);
    for (const auto& item : document.GetStringFolders()) {
        if (LowerAscii(item->GetName()) == wanted)
            return item->GetFolder();
    }
    return nullptr;
}

CStringFolder* FindOrAddJobFolder(CQm1Doc& document, const std::string& name)
{
    if (!CStringFolder::IsValidName(name))
        return nullptr;
    if (CStringFolder* existing = FindJobFolder(document, name))
        return existing;
    auto folder = std::make_unique<CStringFolder>();
    folder->SetName(name);
    // Ownership moves into the job here, so the local pointer is spent; the second lookup returns
    // the folder that the job itself now holds under that name.
    document.FindOrCreateStringFolder(std::move(folder), 0, 1);
    return FindJobFolder(document, name);
}

}  // namespace qm
