#pragma once

#include <cstdint>
#include <string>

namespace qm::PointStoreMessages {

// The texts the point store shows, each kept in one place.
inline constexpr char kErrorOpeningPointFile[] = "error opening file in construct database";
inline constexpr char kPointZero[] = "point zero is not a valid point number";
inline constexpr char kProblemOpeningInAddpoints[] = "problem opening file in addpoints";
inline constexpr char kProblemAddingData[] = "problem adding data to file";
inline constexpr char kErrorOpeningLayerFile[] = "error opening layer file";

std::string CantOpenFile(const std::string& path);
std::string SaveFailed(const std::string& path, const std::string& reason);
std::string TooManyPoints(const std::string& path, std::uint64_t records);
std::string ReadOnlyNotSaved(const std::string& path);
std::string NotAPointFile(const std::string& path);
std::string JobNameUnusable(const std::string& job);
std::string SharedMemoryFailed(const std::string& job, const std::string& reason);
std::string SharedHeaderDamaged(const std::string& job, const std::string& fault);
// The live shared memory of a job the store holds was found damaged.
std::string SharedMemoryDamaged(const std::string& job, const std::string& fault);
// A change of the points that could not be made (the writer lock could not be had, the job is damaged).
std::string PointsNotChanged(const std::string& job, const std::string& reason);
std::string OpenWithFewerFields(const std::string& job);
std::string StoreFull(int number);
// A new point's number below 0 (number 0 has kPointZero).
std::string NegativeNumber(int number);
// Write-through appends refused for a point file that is not the one the store read.
std::string PointFileIsALink(const std::string& path);
std::string PointFileReplaced(const std::string& path);
std::string ErrorCreatingLayerFile(const std::string& path);
std::string LayerFileUnreadable(const std::string& path, const std::string& reason);
std::string LayerTableFull(const std::string& name);

}  // namespace qm::PointStoreMessages
