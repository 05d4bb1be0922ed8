#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace qm {

// The job description file <job>.des: nine fields of 50 bytes each, NUL-padded, at most 49
// characters each, in the order of JobDescriptionField. Texts are Windows-1252 bytes.
enum JobDescriptionField {
    kJobIdField,
    kDateCreatedField,
    kDescriptionField,
    kClientField,
    kFileNoField,
    kLocationField,
    kAuthorityField,
    kDpField,
    kOperatorField,
    kJobDescriptionFieldCount
};

using JobDescriptionFields = std::array<std::string, kJobDescriptionFieldCount>;

// The fields' names, in the order of the file.
inline constexpr std::array<const char*, kJobDescriptionFieldCount> kJobDescriptionFieldNames = {
    "Job ID", "Date Created", "Description", "Client", "File No", "Location", "Authority", "DP", "Operator"};

inline constexpr std::size_t kDescriptionFieldSize = 50;
inline constexpr std::size_t kDescriptionFieldMaxLength = kDescriptionFieldSize - 1;
inline constexpr std::size_t kDescriptionFileSize = kDescriptionFieldSize * kJobDescriptionFieldCount;

// Reads a description file: each field up to its first NUL, at most 49 bytes; fields beyond the end
// of a short file are empty. Nothing when the file cannot be read.
std::optional<JobDescriptionFields> ReadJobDescriptionFile(const std::string& path);

// Writes the nine fields (each cut to 49 bytes) as a 450-byte description file, replacing the old
// one only after a complete write. On failure shows "WARNING Data file could not be opened" and
// returns false.
bool WriteJobDescriptionFile(const std::string& path, const JobDescriptionFields& fields);

// The fields a job file dialog shows for a job path: the job's description file when there is one;
// else, from the older QMDESC.<job>, its description and client with the job name and the point
// file's date ("ERROR Data file could not be opened" when it cannot be read); else the job name and
// the point file's date (both empty when the point file is missing). The date is the day of the
// point file's last write in local time, "%02d/%02d/%d" (day, month, year). Nothing when jobPath is
// no job path or its job name is not usable (a wildcard such as db.*).
std::optional<JobDescriptionFields> DescribeJob(const std::string& jobPath);

// The older job description file QMDESC.<job>, 62 bytes: description then client, 31 bytes each,
// each NUL-terminated text of at most 30 characters.
class CJobDescriptionRecord {
public:
    static constexpr std::size_t kTextSize = 31;
    static constexpr std::size_t kRecordSize = 2 * kTextSize;

    // Reads drive + folder + "QMDESC." + job (found in any case); when 62 bytes cannot be read both
    // texts are empty.
    CJobDescriptionRecord(const std::string& drive, const std::string& folder, const std::string& job);

    const std::string& GetDescription() const { return description_; }
    const std::string& GetClient() const { return client_; }
    // True when the 62 bytes were read.
    bool IsRead() const { return read_; }

private:
    std::string description_;
    std::string client_;
    bool read_ = false;
};

}  // namespace qm
