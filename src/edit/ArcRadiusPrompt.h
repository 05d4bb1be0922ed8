#pragma once

#include "platform/ServiceSlot.h"

#include <optional>

namespace qm {

// "Enter radius of arc": the radius of the arc for one corner, shown with the largest radius the
// corner takes and a proposed radius; none on Cancel. The editing subsystem's dialogs install it;
// without one every corner is passed over.
class ArcRadiusPrompt : public ServiceSlot<ArcRadiusPrompt> {
public:
    virtual ~ArcRadiusPrompt() = default;
    virtual std::optional<double> Ask(double proposed, double maximum) = 0;

    static ArcRadiusPrompt& Fallback();
};

}  // namespace qm
