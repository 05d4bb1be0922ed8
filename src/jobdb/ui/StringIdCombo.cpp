/*
 * Fills a combo with the string IDs of one folder and reads a string's index back out of an entry.
 * Fill and StringIndexOfEntry are a pair: the marker and the number after it must be written and
 * parsed alike. The folder list is borrowed and must outlive the binding.
 */
#include "jobdb/ui/StringIdCombo.h"

#include "common/NumberText.h"
#include "jobdb/StringFolderItem.h"
#include "platform/AsciiCase.h"
#include "platform/Cp1252.h"

namespace qm {

namespace {

// The blanks between an ID and the index marker, which keep the marker out of the visible text.
constexpr const char* kIndexGap = "                                ";

}  // namespace

CStringIdCombo::CStringIdCombo(QWidget* parent) : QComboBox(parent) {}

void CStringIdCombo::SetDocument(const Folders* folders)
{
    folders_ = folders;
}

void CStringIdCombo::Fill(const std::string& folderName, bool withIndex)
{
    clear();
    if (folders_ == nullptr)
        return;
    for (const std::unique_ptr<CStringFolderItem>& item : *folders_) {
        if (!EqualIgnoringAsciiCase(item->GetName(), folderName))
            continue;
        const CStringFolder* folder = item->GetFolder();
        // The first folder of that name decides: without content the list stays empty, and later
        // folders of the same name are not tried.
        if (folder == nullptr)
            return;
        for (int s = 0; s < folder->GetStore().GetStringCount(); ++s) {
            const std::string id = folder->GetStringId(s);
            // The string at index 7 with the ID "abc" becomes "abc", the blanks and "#@#@7".
            const std::string entry =
                withIndex ? FormatC("%s%s%s%d", id.c_str(), kIndexGap, kIndexMarker, s) : id;
            addItem(QString::fromStdString(Cp1252ToUtf8(entry)));
        }
        return;
    }
}

std::optional<int> CStringIdCombo::StringIndexOfEntry(const QString& entry)
{
    const qsizetype marker = entry.indexOf(QLatin1String(kIndexMarker));
    if (marker < 0)
        return std::nullopt;
    // Skips the marker's four characters, so an entry ending in "#@#@12" leaves "12" and gives 12.
    const QString number = entry.mid(marker + qsizetype(std::char_traits<char>::length(kIndexMarker)));
    return static_cast<int>(ReadLeadingLong(number.toStdString()));
}

}  // namespace qm
