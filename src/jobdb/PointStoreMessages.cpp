/*
 * Builds the point store's messages that carry a path, job name, number or reason. Each function
 * only joins its arguments into a new string and returns it; showing it is left to the caller.
 * Paths, job names and reasons go in as given, while a layer name is converted to UTF-8 first. The
 * limits quoted come from the layout constants, so the texts follow when those change.
 */
#include "jobdb/PointStoreMessages.h"

#include "common/NumberText.h"
#include "jobdb/PointStoreLayout.h"
#include "platform/Cp1252.h"

namespace qm::PointStoreMessages {

std::string CantOpenFile(const std::string& path)
{
    return "Cant open file '" + path + "'";
}

std::string SaveFailed(const std::string& path, const std::string& reason)
{
    // The reason gets a line to itself with no punctuation added, so it has to read as a complete
    // sentence.
    return "The points could not be saved to '" + path + "'.\n" + reason +
           "\nThe file keeps the points it held before; the job's changes are still open.";
}

std::string TooManyPoints(const std::string& path, std::uint64_t records)
{
    // The cast makes the argument match %llu on platforms where the 64-bit type is unsigned long.
    // With 70000 records the text gives 70000 as the file's total and 65001 as the limit.
    return "'" + path + "' holds " + FormatC("%llu", static_cast<unsigned long long>(records)) +
           " points, more than the " + FormatC("%d", kMaxRecords) + " a job can hold.\nOnly the first " +
           FormatC("%d", kMaxRecords) +
           " are shown, and the job is read-only so that saving cannot lose the others.";
}

std::string ReadOnlyNotSaved(const std::string& path)
{
    return "The points were not saved: '" + path +
           "' holds more points than a job can hold, so the job is "
           "read-only.";
}

std::string NotAPointFile(const std::string& path)
{
    return "'" + path + "' is not a point file of a job (db.<job>).";
}

std::string JobNameUnusable(const std::string& job)
{
    return "The job '" + job + "' cannot be opened: its name or folder path is not usable.";
}

std::string SharedMemoryFailed(const std::string& job, const std::string& reason)
{
    // No full stop follows the reason here, unlike in PointsNotChanged, so the caller's text must
    // bring its own.
    return "The points of job '" + job + "' cannot be opened: " + reason;
}

std::string SharedHeaderDamaged(const std::string& job, const std::string& fault)
{
    // The fault is a clause without a full stop, in the form HeaderLayoutFault returns, such as
    // "its capacity is out of range".
    return "The points of job '" + job + "' that another window holds cannot be used: " + fault +
           ".\nClose the job everywhere and open it again.";
}

std::string SharedMemoryDamaged(const std::string& job, const std::string& fault)
{
    return "The points of job '" + job + "' in shared memory are damaged: " + fault +
           ".\nThe job shows no points and saves nothing; its files keep what was last written to them. "
           "Close the job everywhere and open it again.";
}

std::string PointsNotChanged(const std::string& job, const std::string& reason)
{
    // The full stop is added here, so a reason that ends with one would show two.
    return "The points of job '" + job + "' were not changed: " + reason + ".";
}

std::string OpenWithFewerFields(const std::string& job)
{
    return "Job '" + job +
           "' is open elsewhere with only some of its point fields.\n"
           "Close it there and open it again.";
}

std::string StoreFull(int number)
{
    return "The job holds " + FormatC("%d", kMaxRecords) + " points, the most a job can hold: point " +
           FormatC("%d", number) + " was not added.";
}

std::string NegativeNumber(int number)
{
    // The number is printed with its minus sign, as it was passed in.
    return "Point " + FormatC("%d", number) +
           " was not stored: point numbers start at 1 (a negative number marks a deleted point).";
}

std::string PointFileIsALink(const std::string& path)
{
    return "'" + path +
           "' is a symbolic link: points are not written through it.\nThe points added are kept and "
           "written at the next save.";
}

std::string PointFileReplaced(const std::string& path)
{
    return "'" + path +
           "' is not the point file that was read: it was replaced or removed since, and points are not "
           "added to it.\nThe points added are kept and written at the next save.";
}

std::string ErrorCreatingLayerFile(const std::string& path)
{
    return "Error creating layer file " + path;
}

std::string LayerFileUnreadable(const std::string& path, const std::string& reason)
{
    return "The layers of the job cannot be read from '" + path + "':\n" + reason +
           "\nThe file is left as it is and the layers are not saved.";
}

std::string LayerTableFull(const std::string& name)
{
    // The name is taken as Windows-1252 bytes; a name already in UTF-8 would have its accented
    // letters garbled by a second conversion.
    return "The job already has " + FormatC("%d", kMaxLayers) + " layers: layer '" + Cp1252ToUtf8(name) +
           "' was not added.";
}

}  // namespace qm::PointStoreMessages
