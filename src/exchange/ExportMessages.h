#pragma once

#include <string>

namespace qm::ExportMessages {

// The texts the drawing exports show, each kept in one place.
inline constexpr char kDxfExists[] = "drawing exchange file exists. Do you want to overwrite ? ";
inline constexpr char kDxfWriteFailed[] = " problem in process";
inline constexpr char kNoPaperSize[] = "Problem getting Papersize -using A4";

std::string DwgExists(const std::string& path);
std::string DwgWriteFailed(const std::string& path);

}  // namespace qm::ExportMessages
