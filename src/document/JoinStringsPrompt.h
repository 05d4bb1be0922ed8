#pragma once

#include "platform/ServiceSlot.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qm {

struct SelectedString;

// What the "Join Strings" dialog holds after OK: the new string's values and, per selected string in
// selection order, whether it is walked backwards.
struct JoinStringsAnswer {
    std::string id;  // Windows-1252
    int dpNumber = 0;
    std::string stringClass;  // Windows-1252; the joined string's class
    std::uint32_t penWord = 0;
    int lineType = 1;
    int lineGroup = 1;
    bool deleteOriginals = true;
    std::vector<std::uint8_t> reverse;
};

// The "Join Strings" dialog over the string selection; none on Cancel. The answer it starts from
// holds the first selected string's ID, pen, line type and line group and no string reversed. The
// editing subsystem installs its dialog; while none is installed Join is disabled.
class JoinStringsPrompt : public ServiceSlot<JoinStringsPrompt> {
public:
    virtual ~JoinStringsPrompt() = default;
    virtual std::optional<JoinStringsAnswer> Ask(const std::vector<SelectedString>& selection,
                                                 JoinStringsAnswer defaults) = 0;

    static JoinStringsPrompt& Fallback();
};

}  // namespace qm
