#pragma once

#include "document/StringFoldersFile.h"
#include "platform/ServiceSlot.h"

#include <optional>
#include <string>

namespace qm {

// The "Change String Folder" dialog: the folder of this job that the pasted strings of a source
// folder go to. Paste asks once per source folder; OK answers its "To Folder" text, Cancel the source
// folder's own name, so the strings go to the folder of the same name. Names are Windows-1252 texts. The
// editing subsystem installs its dialog; until then the answer is the source folder's own name. The job's
// folders are those the dialog lists.
class ChangeStringFolderPrompt : public ServiceSlot<ChangeStringFolderPrompt> {
public:
    virtual ~ChangeStringFolderPrompt() = default;
    virtual std::string Ask(const StringFolderItems& folders, const std::string& fromFolder) = 0;

    static ChangeStringFolderPrompt& Fallback();
};

// The "Enter string file" dialog: the folder Tag Natural Points works on; none on Cancel. While none
// is installed the command is disabled.
class StringFilePrompt : public ServiceSlot<StringFilePrompt> {
public:
    virtual ~StringFilePrompt() = default;
    virtual std::optional<std::string> Ask(const StringFolderItems& folders) = 0;

    static StringFilePrompt& Fallback();
};

}  // namespace qm
