#pragma once

#include "platform/ServiceSlot.h"

#include <string>

namespace qm {

// What the user chose in the "Delete Points as well" prompt for one string.
struct DeletePointsChoice {
    bool centrePoints = false;
    bool endPoints = false;
    bool otherPoints = false;
    // The same switches for this and every following string, without asking again.
    bool repeatAll = false;
};

// The "Delete Points as well" prompt of Delete: false on Cancel. The folder name and string ID are
// the job file's Windows-1252 texts. The string editing subsystem installs its dialog; until then,
// and in tests without one, every answer is Cancel.
class DeletePointsPrompt : public ServiceSlot<DeletePointsPrompt> {
public:
    virtual ~DeletePointsPrompt() = default;
    virtual bool Ask(const std::string& folderName, const std::string& stringId,
                     DeletePointsChoice& choice) = 0;

    // The implementation used while none is installed: one that answers Cancel.
    static DeletePointsPrompt& Fallback();
};

}  // namespace qm
