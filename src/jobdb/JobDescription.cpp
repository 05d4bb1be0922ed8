/*
 * Converts between a job's description file and its array of field texts, and decides which texts
 * a dialog shows for a job. DescribeJob tries the description file first, then the older record
 * read by CJobDescriptionRecord, then falls back on the job name and the point file's date. Reader
 * and writer both place a field at its index times the field size, so the order of the enumeration
 * is part of the file format.
 */
#include "jobdb/JobDescription.h"

#include "common/NumberText.h"
#include "jobdb/JobPath.h"
#include "platform/FileNames.h"
#include "platform/FileReading.h"
#include "platform/SafeFileWriter.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <vector>

#include <sys/stat.h>

namespace qm {

namespace {

constexpr char kCannotWriteDescription[] = "WARNING Data file could not be opened";
constexpr char kCannotReadOldDescription[] = "ERROR Data file could not be opened";
constexpr char kOldDescriptionPrefix[] = "QMDESC.";
constexpr char kDateFormat[] = "%02d/%02d/%d";

// The text of a fixed field: its bytes up to the first NUL, at most maxLength of them.
std::string FieldText(const std::vector<std::uint8_t>& bytes, std::size_t offset, std::size_t maxLength)
{
    // A short file ends before its later fields; this test also keeps the subtraction below from
    // wrapping around. With 120 bytes, the field at 100 gets the 20 bytes left and the one at 150
    // is empty.
    if (offset >= bytes.size())
        return {};
    const auto begin = bytes.begin() + static_cast<std::ptrdiff_t>(offset);
    const auto limit = begin + static_cast<std::ptrdiff_t>(std::min(maxLength, bytes.size() - offset));
    return std::string(begin, std::find(begin, limit, std::uint8_t{0}));
}

// The day of the file's last write in local time; empty when the file cannot be found.
std::string LastWriteDate(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return {};
    std::tm local{};
    if (!::localtime_r(&status.st_mtime, &local))
        return {};
    // tm_mon counts from 0 and tm_year from 1900, so 5, 2 and 124 give 05/03/2024.
    return FormatC(kDateFormat, local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
}

}  // namespace

std::optional<JobDescriptionFields> ReadJobDescriptionFile(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    std::uint64_t fileSize = 0;
    if (!ReadFilePrefix(path, kDescriptionFileSize, bytes, fileSize).empty())
        return std::nullopt;
    JobDescriptionFields fields;
    for (std::size_t field = 0; field < fields.size(); ++field)
        fields[field] = FieldText(bytes, field * kDescriptionFieldSize, kDescriptionFieldMaxLength);
    return fields;
}

bool WriteJobDescriptionFile(const std::string& path, const JobDescriptionFields& fields)
{
    // The zero fill supplies both the padding and the closing NUL: at most 49 bytes are copied, so
    // the last byte of each field stays 0. The field at 150 ends its text at 198 at the latest.
    std::vector<std::uint8_t> bytes(kDescriptionFileSize, 0);
    for (std::size_t field = 0; field < fields.size(); ++field) {
        const std::string& text = fields[field];
        std::copy_n(text.begin(), std::min(text.size(), kDescriptionFieldMaxLength),
                    bytes.begin() + static_cast<std::ptrdiff_t>(field * kDescriptionFieldSize));
    }
    if (WriteFileReplacing(path, bytes, nullptr))
        return true;
    UiServices::Current().Message(kCannotWriteDescription, MessageIcon::Warning);
    return false;
}

std::optional<JobDescriptionFields> DescribeJob(const std::string& jobPath)
{
    const std::optional<JobPathParts> parts = SplitJobPath(jobPath);
    if (!parts || !IsUsableJobName(parts->job))
        return std::nullopt;
    const std::string folder = parts->drive + parts->folder;

    // A description file that cannot be read counts as none, and the older sources are tried.
    if (std::optional<JobDescriptionFields> fields = ReadJobDescriptionFile(DescriptionPath(jobPath)))
        return fields;

    JobDescriptionFields fields;
    const std::string date = LastWriteDate(jobPath);
    if (!FindFileNoCase(folder, kOldDescriptionPrefix + parts->job).empty()) {
        const CJobDescriptionRecord record(parts->drive, parts->folder, parts->job);
        // After a failed read the record's texts are empty, but the job name and date below are
        // still filled in.
        if (!record.IsRead())
            UiServices::Current().Message(kCannotReadOldDescription, MessageIcon::Error);
        fields[kDescriptionField] = record.GetDescription();
        fields[kClientField] = record.GetClient();
        fields[kJobIdField] = parts->job;
        fields[kDateCreatedField] = date;
    } else if (!date.empty()) {
        // Without a date the point file could not be examined, and every field stays empty, the
        // job name included.
        fields[kJobIdField] = parts->job;
        fields[kDateCreatedField] = date;
    }
    return fields;
}

CJobDescriptionRecord::CJobDescriptionRecord(const std::string& drive, const std::string& folder,
                                             const std::string& job)
{
    const std::string path = FindFileNoCase(drive + folder, kOldDescriptionPrefix + job);
    std::vector<std::uint8_t> bytes;
    std::uint64_t fileSize = 0;
    // A prefix read may succeed on a shorter file, so the size is tested too; a partial record
    // leaves both texts empty.
    if (path.empty() || !ReadFilePrefix(path, kRecordSize, bytes, fileSize).empty() ||
        bytes.size() < kRecordSize)
        return;
    description_ = FieldText(bytes, 0, kTextSize - 1);
    client_ = FieldText(bytes, kTextSize, kTextSize - 1);
    read_ = true;
}

}  // namespace qm
