#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

// The messages other processes send to the main frame over its local socket: the tools report that
// they finished, the GPS program sends positions. A message carries only a name and numbers or a text,
// never an address, so nothing a sender writes can point into this program.
enum class RelayKind { Road, Import, Field, GpsInput };

struct RelayMessage {
    RelayKind kind = RelayKind::Road;
    int first = 0;
    int second = 0;
    std::string text;  // the position text of GpsInput; empty for the others

    bool operator==(const RelayMessage&) const = default;
};

// The environment variable that tells the tools the program starts where its socket is.
inline constexpr const char* kRelaySocketVariable = "QM_RELAY_SOCKET";

// The longest line of the wire format, its '\n' included.
inline constexpr std::size_t kRelayLineLimit = 512;

// One line of the wire format without its '\n':
//   QMROAD <int> <int>, QMIMPORT <int> <int>, QMFIELD <opcode> <number>, gps_input <text>
// Names are exact, fields are separated by one blank, integers are an optional '-' and 1 to 10
// digits within the range of int. QMFIELD takes only the opcodes whose parameter is a plain number:
// 15 (a point number, at least 1), 17 and 19 (a triangle index, at least 0) and 25 (refresh, 0).
// The gps_input text is 1 to 255 bytes of printable ASCII. Anything else, a trailing '\r' included,
// gives nullopt.
std::optional<RelayMessage> ParseRelayMessage(std::string_view line);

// The message as one line of the wire format with its '\n'; empty when ParseRelayMessage would not
// give the same message back from it (a refused opcode, a text with a line end, numbers with a
// GpsInput or a text with the others), so a sender never writes a line the receiver refuses nor a
// text that reads as two lines.
std::string FormatRelayMessage(const RelayMessage& message);

}  // namespace qm
