// The parsing of the relay socket's lines: the input is what a sender writes, cut into lines at each
// '\n' as the relay server cuts it; what follows the last '\n' waits for more and is not read. A
// line that parses is formatted, parsed back and formatted again: the message and the line must
// stay the same.

#include "support/FuzzSupport.h"

#include "document/RelayMessage.h"

#include <string_view>

using namespace qm;
using namespace qm::fuzz;

namespace {

void CheckLine(std::string_view line)
{
    const std::optional<RelayMessage> message = ParseRelayMessage(line);
    if (!message)
        return;
    const std::string formatted = FormatRelayMessage(*message);
    Require(!formatted.empty() && formatted.back() == '\n', "a message that was read cannot be written");
    const std::optional<RelayMessage> again =
        ParseRelayMessage(std::string_view(formatted).substr(0, formatted.size() - 1));
    Require(again == message, "a written message does not read back as itself");
    Require(FormatRelayMessage(*again) == formatted, "a message read back is written otherwise");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (std::size_t end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
        CheckLine(rest.substr(0, end));
        rest.remove_prefix(end + 1);
    }
    return 0;
}
