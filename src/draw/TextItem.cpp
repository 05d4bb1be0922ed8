/*
 * Stores a job's texts as a binary archive of version, count and items, and loads them back.
 * Reading appends to the caller's list item by item and stops at the first failure, so what was
 * appended before stays. Writing builds all the bytes in memory before the file is replaced.
 */
#include "draw/TextItem.h"

#include "platform/Archive.h"
#include "platform/FileNames.h"
#include "platform/SafeFileWriter.h"
#include "platform/UiServices.h"

namespace qm {

namespace {

constexpr std::int32_t kTextFileVersion = 1;
// A placed text takes some 60 bytes and its characters: 64 MB holds a million of them, more than
// any plan shows.
constexpr std::size_t kLargestTextFile = 64u << 20;
constexpr const char* kReadProblemMessage = "Problem reading stored text.";

// The order and types of these fields are the file format: LoadItem must match them one for one,
// and a change here needs a new kTextFileVersion.
void StoreItem(Archive& archive, const CTextItem& item)
{
    archive << item.text << item.east << item.north << item.point << item.bearing << item.layer << item.colour
            << item.font << item.style << item.size << item.underline << item.strikeout;
}

void LoadItem(Archive& archive, CTextItem& item)
{
    archive >> item.text >> item.east >> item.north >> item.point >> item.bearing >> item.layer >>
        item.colour >> item.font >> item.style >> item.size >> item.underline >> item.strikeout;
}

std::vector<std::uint8_t> TextFileBytes(const std::vector<CTextItem>& items)
{
    // The count must equal the number of items stored below, since the reader loops exactly that
    // often. Three items of which the second is empty give a count of 2 and two stored items.
    std::int32_t count = 0;
    for (const CTextItem& item : items)
        count += item.text.empty() ? 0 : 1;
    Archive archive = Archive::ForStoring();
    archive << kTextFileVersion << count;
    for (const CTextItem& item : items) {
        if (!item.text.empty())
            StoreItem(archive, item);
    }
    return archive.Bytes();
}

TextFileRead ReportDamage()
{
    UiServices::Current().Message(kReadProblemMessage, MessageIcon::Warning);
    return TextFileRead::Unreadable;
}

}  // namespace

CTextItem NewTextItem()
{
    CTextItem item;
    item.bearing = 90.0;
    item.layer = "0";
    item.font = "Arial";
    item.size = 12;
    return item;
}

std::string TextFilePath(const std::string& drive, const std::string& folder, const std::string& jobName)
{
    return JobFileFoundOrNamed(drive + folder, jobName + ".txt");
}

TextFileRead ReadTextItems(std::vector<CTextItem>& items, const std::string& drive, const std::string& folder,
                           const std::string& jobName)
{
    const std::string path = TextFilePath(drive, folder, jobName);
    if (FileIsMissing(path))
        return TextFileRead::Missing;
    Archive archive = Archive::LoadFile(path, kLargestTextFile, nullptr);
    // A file that cannot be opened is reported by the result alone; the message is kept for
    // damaged contents.
    if (archive.Failed())
        return TextFileRead::Unreadable;
    std::int32_t version = 0;
    archive >> version;
    if (archive.Failed())
        return ReportDamage();
    if (version != kTextFileVersion)
        return TextFileRead::Unreadable;
    std::int32_t count = 0;
    archive >> count;
    if (archive.Failed() || count < 0)
        return ReportDamage();
    // The count is not used to reserve memory, so one that is too large ends at the first item
    // that fails: a count of 5 with bytes for 3 appends three and reports damage.
    for (std::int32_t k = 0; k < count; ++k) {
        CTextItem item;
        LoadItem(archive, item);
        // Checked before the append, so a half-read item does not enter the list.
        if (archive.Failed())
            return ReportDamage();
        items.push_back(std::move(item));
    }
    return TextFileRead::Read;
}

bool WriteTextItems(const std::vector<CTextItem>& items, const std::string& drive, const std::string& folder,
                    const std::string& jobName, std::string* error)
{
    return WriteFileReplacing(TextFilePath(drive, folder, jobName), TextFileBytes(items), error);
}

void ClearTextItems(std::vector<CTextItem>& items)
{
    items.clear();
}

}  // namespace qm
