#pragma once

#include "document/RelayMessage.h"

#include <ostream>

namespace qm {

// How test failures show a relay message.
inline void PrintTo(const RelayMessage& message, std::ostream* out)
{
    *out << "{kind " << static_cast<int>(message.kind) << ", " << message.first << ", " << message.second
         << ", \"" << message.text << "\"}";
}

}  // namespace qm
