/*
 * Gathers the class names that a document's strings carry and completes a list of class
 * definitions from such names. The gathering reads the document and changes nothing in it; the
 * completion works on the caller's list in place and never touches the document.
 */
#include "plot/PlotClassSync.h"

#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"
#include "jobdb/StringFolderItem.h"

#include <algorithm>

namespace qm {

namespace {

constexpr const char* kDefaultClassName = "0";

CStringClassDef NewClass(const std::string& name)
{
    CStringClassDef def = DefaultStringClass();
    def.className = name;
    return def;
}

bool HasClass(const std::vector<CStringClassDef>& classes, const std::string& name)
{
    return std::any_of(classes.begin(), classes.end(),
                       [&](const CStringClassDef& def) { return def.className == name; });
}

}  // namespace

std::vector<std::string> ClassNamesInUse(const CQm1Doc& document)
{
    std::vector<std::string> names;
    for (const auto& item : document.GetStringFolders()) {
        const CStringFolder* folder = item->GetFolder();
        // A list item may have no folder behind it, so the pointer is tested before its store is
        // read.
        if (folder == nullptr)
            continue;
        for (int s = 0; s < folder->GetStore().GetStringCount(); ++s) {
            std::string name = folder->GetStringClass(s);
            if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(std::move(name));
        }
    }
    return names;
}

void SyncClassDefinitions(std::vector<CStringClassDef>& classes, const std::vector<std::string>& classesInUse)
{
    std::vector<std::string> missing;
    for (const std::string& name : classesInUse)
        if (!HasClass(classes, name))
            missing.push_back(name);
    // An empty list skips this step. Otherwise A, 0, B becomes 0, A, B, and the "0" at the front
    // has default settings, not those of the erased entry.
    if (!classes.empty() && classes.front().className != kDefaultClassName) {
        std::erase_if(classes, [](const CStringClassDef& def) { return def.className == kDefaultClassName; });
        classes.insert(classes.begin(), NewClass(kDefaultClassName));
    }
    for (const std::string& name : missing)
        classes.push_back(NewClass(name));
}

}  // namespace qm
