#pragma once

#include "edit/PointListing.h"
#include "edit/ShortLineParameters.h"
#include "edit/StringListing.h"

namespace qm {

// The listing dialogs as the user sees them, run modally over the active window. The program
// installs them at start-up.

class QtPointListingPrompt final : public PointListingPrompt {
public:
    std::optional<PointListSettings> Ask(const PointListSettings& settings, int coordinateOrder) override;
};

class QtStringListFormatPrompt final : public StringListFormatPrompt {
public:
    std::optional<StringListOptions> Ask() override;
};

class QtShortLineModePrompt final : public ShortLineModePrompt {
public:
    std::optional<int> Ask(int mode) override;
};

}  // namespace qm
