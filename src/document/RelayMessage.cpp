/*
 * Converts between a line of text and a RelayMessage. Parsing splits the line at its first blank,
 * picks a branch by the name before it and checks the rest by that branch's rules. Formatting
 * builds a line and sends it back through the parser, so both directions obey the same rules.
 * Nothing is kept between calls.
 */
#include "document/RelayMessage.h"

#include "document/JobView.h"

#include <charconv>
#include <limits>

namespace qm {

namespace {

constexpr std::string_view kRoadName = "QMROAD";
constexpr std::string_view kImportName = "QMIMPORT";
constexpr std::string_view kFieldName = "QMFIELD";
constexpr std::string_view kGpsInputName = "gps_input";

// Ten digits are enough for 2147483647, the greatest 32-bit int. The limit also refuses long runs
// of leading zeros, which from_chars alone would accept.
constexpr std::size_t kMaxDigits = 10;
constexpr std::size_t kMaxGpsText = 255;

// The calculation-message opcodes a field message may carry, with the numbers each takes. The
// opcodes left out take an address or concern the view's own dialogs.
struct FieldOpcode {
    int opcode;
    int leastNumber;
    int greatestNumber;
};
constexpr int kAnyNumber = std::numeric_limits<int>::max();
constexpr FieldOpcode kFieldOpcodes[] = {
    {calc_msg::kSnapPointNumber, 1, kAnyNumber},
    {calc_msg::kHighlightTriangle, 0, kAnyNumber},
    {calc_msg::kTriangleOutline, 0, kAnyNumber},
    {calc_msg::kRefresh, 0, 0},
};

std::string_view NameOf(RelayKind kind)
{
    switch (kind) {
    case RelayKind::Road: return kRoadName;
    case RelayKind::Import: return kImportName;
    case RelayKind::Field: return kFieldName;
    case RelayKind::GpsInput: return kGpsInputName;
    }
    // Reached only by a value outside the enumeration; the empty name makes FormatRelayMessage
    // give an empty line.
    return {};
}

// An optional '-' and 1 to 10 digits, the whole field, within the range of int.
std::optional<int> ParseInteger(std::string_view field)
{
    const std::size_t digits = field.size() - (field.starts_with('-') ? 1 : 0);
    if (digits == 0 || digits > kMaxDigits)
        return std::nullopt;
    int value = 0;
    const char* end = field.data() + field.size();
    const auto [stop, error] = std::from_chars(field.data(), end, value);
    // from_chars stops at the first character it cannot use: "12a" gives 12 with stop at the 'a',
    // so stop must be compared with the end. 9999999999 passes the digit count but is refused here
    // as out of range.
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// Two integer fields separated by one blank.
std::optional<RelayMessage> ParseTwoIntegers(RelayKind kind, std::string_view fields)
{
    const std::size_t blank = fields.find(' ');
    if (blank == std::string_view::npos)
        return std::nullopt;
    const std::optional<int> first = ParseInteger(fields.substr(0, blank));
    // Takes all that follows the first blank, so in "1  2" or "1 2 3" this field still contains a
    // blank and ParseInteger refuses it.
    const std::optional<int> second = ParseInteger(fields.substr(blank + 1));
    if (!first || !second)
        return std::nullopt;
    return RelayMessage{kind, *first, *second, {}};
}

bool IsAllowedFieldMessage(int opcode, int number)
{
    for (const FieldOpcode& allowed : kFieldOpcodes) {
        // The first entry with the opcode decides, so an opcode must stand in the table only once.
        if (allowed.opcode == opcode)
            return number >= allowed.leastNumber && number <= allowed.greatestNumber;
    }
    return false;
}

bool IsGpsText(std::string_view text)
{
    if (text.empty() || text.size() > kMaxGpsText)
        return false;
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it
        // is unsigned, they fail the second.
        if (c < 0x20 || c > 0x7E)
            return false;
    }
    return true;
}

}  // namespace

std::optional<RelayMessage> ParseRelayMessage(std::string_view line)
{
    // The line comes without its '\n', and the 1 counts it: 511 characters pass, 512 do not.
    if (line.size() + 1 > kRelayLineLimit)
        return std::nullopt;
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos)
        return std::nullopt;
    const std::string_view name = line.substr(0, blank);
    const std::string_view fields = line.substr(blank + 1);

    if (name == kGpsInputName) {
        if (!IsGpsText(fields))
            return std::nullopt;
        // The text may contain blanks itself, since only the first blank of the line separates.
        return RelayMessage{RelayKind::GpsInput, 0, 0, std::string(fields)};
    }
    if (name == kRoadName)
        return ParseTwoIntegers(RelayKind::Road, fields);
    if (name == kImportName)
        return ParseTwoIntegers(RelayKind::Import, fields);
    if (name == kFieldName) {
        std::optional<RelayMessage> message = ParseTwoIntegers(RelayKind::Field, fields);
        if (message && !IsAllowedFieldMessage(message->first, message->second))
            return std::nullopt;
        return message;
    }
    return std::nullopt;
}

std::string FormatRelayMessage(const RelayMessage& message)
{
    std::string line(NameOf(message.kind));
    line += ' ';
    if (message.kind == RelayKind::GpsInput)
        line += message.text;
    else
        line += std::to_string(message.first) + ' ' + std::to_string(message.second);

    // The parser is the one statement of what a line may hold: a message it would not give back
    // unchanged is not written at all.
    const std::optional<RelayMessage> parsed = ParseRelayMessage(line);
    // A Road message with a text, for example, is written without it and parses back with an empty
    // one; the comparison catches the loss.
    if (!parsed || *parsed != message)
        return {};
    return line + '\n';
}

}  // namespace qm
