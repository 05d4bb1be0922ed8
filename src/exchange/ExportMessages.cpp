/*
 * Builds the two DWG messages that name the file, which is why they are functions and not
 * constants.
 */
#include "exchange/ExportMessages.h"

namespace qm::ExportMessages {

std::string DwgExists(const std::string& path)
{
    return "Drawing file " + path + " exists. Do you wish to overwrite";
}

std::string DwgWriteFailed(const std::string& path)
{
    return "Drawing file " + path + " could not be written";
}

}  // namespace qm::ExportMessages
