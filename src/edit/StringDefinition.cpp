/*
 * Converts between the typed form of a string, such as 1,+2,5.8, and its vertices.
 * ParseStringDefinition fills a ParsedDefinition, which FindUnknownPoint checks against the store
 * and AppendDefinition puts into a folder; neither looks at its error, so that has to be tested
 * first. The formatters write each vertex singly, so a range does not come back as a range. The
 * last functions edit definition text as points are picked, and their tokens follow the same
 * syntax.
 */
#include "edit/StringDefinition.h"

#include "jobdb/PointStore.h"
#include "jobdb/PointStoreLayout.h"
#include "jobdb/StringFolder.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace qm {

namespace {

// A vertex's number after the "+" or "-" of an arc centre's direction.
void AppendVertexToken(std::string& text, int pointNumber, int arcDirection)
{
    if (arcDirection != kArcNone)
        text += arcDirection == kArcClockwise ? '+' : '-';
    text += std::to_string(pointNumber);
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view TrimBlanks(std::string_view text)
{
    // Only the view shrinks; the result still points into the caller's text and must not outlive
    // it.
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// One number of a token: an optional sign (the arc direction) and a point number from 1 up.
struct TokenNumber {
    int pointNumber = 0;
    int arcDirection = kArcNone;
};

// Reads a number at the start of text and moves past it; false when there is none, or it is 0 or
// too large.
bool ReadTokenNumber(std::string_view& text, TokenNumber& number)
{
    // Reset on each call, because ReadToken uses one TokenNumber for all numbers of a range and a
    // sign must not carry over to the next.
    number.arcDirection = kArcNone;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        number.arcDirection = text.front() == '+' ? kArcClockwise : kArcAnticlockwise;
        text.remove_prefix(1);
    }
    long long value = 0;
    std::size_t digits = 0;
    while (digits < text.size() && IsDigit(text[digits])) {
        value = value * 10 + (text[digits] - '0');
        // Tested after each digit, so value is at most INT_MAX before the next multiplication and
        // a long run of digits cannot overflow it. 2147483647 is accepted, 2147483648 refused.
        if (value > INT_MAX)
            return false;
        ++digits;
    }
    text.remove_prefix(digits);
    number.pointNumber = static_cast<int>(value);
    return digits > 0 && value > 0;
}

std::string NotANumberMessage(std::string_view token)
{
    return "The definition holds \"" + std::string(token) + "\", which is not a point number.";
}

std::string TooManyVerticesMessage()
{
    return "The definition gives more than " + std::to_string(kMaxFolderVertices) + " vertices.";
}

// Appends the vertices of one token (trimmed, not empty); empty, or why it cannot be read.
std::string ReadToken(std::string_view token, std::vector<DefinitionVertex>& vertices)
{
    std::string_view rest = token;
    // The star is read only at the start of a token and applies to its first number: *5.7 marks 5
    // as missing, but not 6 or 7. A star later in the token makes it unreadable.
    const bool missing = rest.front() == '*';
    if (missing)
        rest.remove_prefix(1);
    TokenNumber number;
    if (!ReadTokenNumber(rest, number))
        return NotANumberMessage(token);
    vertices.push_back({number.pointNumber, number.arcDirection, true, missing});
    while (!rest.empty()) {
        if (rest.front() != '.')
            return NotANumberMessage(token);
        rest.remove_prefix(1);
        const int from = number.pointNumber;
        if (!ReadTokenNumber(rest, number))
            return NotANumberMessage(token);
        // The count of numbers strictly between the two ends. 5.8 gives 2 and adds 6, 7 and then
        // 8; 8.5 counts down through 7 and 6 to 5. 5.5 gives -1, so nothing is filled in and 5
        // appears twice. The subtraction is done in long long.
        const long long between = std::llabs(static_cast<long long>(number.pointNumber) - from) - 1;
        // Checked before filling, so a range such as 1.2000000000 is refused without building its
        // vertices. The comparison is >= because the range's end takes one more place.
        if (between > 0 && static_cast<long long>(vertices.size()) + between >= kMaxFolderVertices)
            return TooManyVerticesMessage();
        const int step = number.pointNumber > from ? 1 : -1;
        // Filled-in numbers are not marked as written, so FindUnknownPoint does not ask for them:
        // a range may run over numbers the store lacks, while its ends must exist.
        for (long long k = 1; k <= between; ++k)
            vertices.push_back({from + static_cast<int>(k) * step, kArcNone, false, false});
        vertices.push_back({number.pointNumber, number.arcDirection, true, false});
    }
    return {};
}

// From this many numbers to check on, the store's live numbers are read once and sorted: a search of
// the store for each number costs several times more.
constexpr std::size_t kBulkCheckCount = 64;

// The numbers of the store's live points, ascending.
std::vector<int> LiveNumbers(CPointStore& store)
{
    std::vector<int> live;
    const int count = store.GetCount();
    live.reserve(static_cast<std::size_t>(count));
    // Records are read in storage order, so the sort below is what makes the list fit for binary
    // search.
    for (int record = 0; record < count; ++record) {
        if (const std::int32_t number = store.GetNumber(record); number > 0)
            live.push_back(number);
    }
    std::sort(live.begin(), live.end());
    return live;
}

// The vertex flags of an arc direction: the byte +1 or -1, as the folder text reader gives them.
std::uint8_t ArcFlags(int arcDirection)
{
    // The cast turns -1 into the byte 255.
    return static_cast<std::uint8_t>(arcDirection);
}

}  // namespace

ParsedDefinition ParseStringDefinition(std::string_view text)
{
    ParsedDefinition parsed;
    std::size_t start = 0;
    // Equality is allowed so that empty text, or text ending in a comma, still gets a last, empty
    // token. Empty tokens are skipped: 1,,2, gives just 1 and 2.
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view token = TrimBlanks(text.substr(start, end - start));
        if (!token.empty()) {
            parsed.error = ReadToken(token, parsed.vertices);
            if (!parsed.error.empty()) {
                // A failed parse hands back no vertices, so a caller cannot use half a definition.
                parsed.vertices.clear();
                return parsed;
            }
            // Needed besides the check in ReadToken, which covers only ranges with numbers to fill
            // in; single numbers and neighbouring ends are counted here.
            if (static_cast<long long>(parsed.vertices.size()) > kMaxFolderVertices) {
                parsed.vertices.clear();
                parsed.error = TooManyVerticesMessage();
                return parsed;
            }
        }
        start = end + 1;
    }
    return parsed;
}

std::string FindUnknownPoint(const ParsedDefinition& definition, CPointStore& store)
{
    std::vector<int> numbers;
    for (const DefinitionVertex& vertex : definition.vertices) {
        // Starred numbers are left out, since the definition itself says their points are missing.
        // The rest keep their order, so the message names the first unknown point as typed.
        if (vertex.written && !vertex.missing)
            numbers.push_back(vertex.pointNumber);
    }
    const bool bulk = numbers.size() >= kBulkCheckCount;
    const std::vector<int> live = bulk ? LiveNumbers(store) : std::vector<int>{};
    const auto exists = [&](int number) {
        return bulk ? std::binary_search(live.begin(), live.end(), number)
                    : store.FindByNumber(number) != kNotFound;
    };
    for (const int number : numbers) {
        if (exists(number))
            continue;
        char message[64];
        // The number is padded to three places, so 7 is preceded by two extra blanks. The buffer
        // has room for the longest int.
        std::snprintf(message, sizeof message, "Point %3d not found in database", number);
        return message;
    }
    return {};
}

void AppendDefinition(const ParsedDefinition& definition, CStringFolder& folder)
{
    // Only number and direction reach the folder; written and missing serve the checks before this
    // step.
    for (const DefinitionVertex& vertex : definition.vertices)
        folder.AppendVertex(vertex.pointNumber, ArcFlags(vertex.arcDirection));
}

std::string FormatStringDefinition(CStringFolder& folder, int s)
{
    const CStringStore& store = folder.GetStore();
    std::string text;
    const int count = store.GetVertexCount(s);
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += ',';
        // The star goes ahead of the sign, as in *+12, because ReadToken looks for it first.
        if (folder.IsVertexMissing(s, i))
            text += '*';
        AppendVertexToken(text, store.GetVertexPoint(s, i), store.GetArcDirection(s, i));
    }
    return text;
}

std::string FormatPlainDefinition(const CStringStore& strings, int s, bool reversed)
{
    std::string text;
    const int count = strings.GetVertexCount(s);
    for (int m = 0; m < count; ++m) {
        const int i = reversed ? count - 1 - m : m;
        if (m > 0)
            text += ',';
        const int direction = strings.GetArcDirection(s, i);
        // An arc followed backwards turns the other way, so 1,+2,3 reversed becomes 3,-2,1. The
        // negation relies on the two directions being opposite values and on kArcNone being zero.
        AppendVertexToken(text, strings.GetVertexPoint(s, i), reversed ? -direction : direction);
    }
    return text;
}

PickInsertion InsertPickedToken(std::string_view text, int slot, std::string_view token)
{
    PickInsertion result;
    if (slot == 0) {
        result.text = std::string(token) + "," + std::string(text);
        result.cursor = token.size() + 1;
        return result;
    }
    if (slot > 0) {
        std::size_t comma = std::string_view::npos;
        // Looks for comma number slot + 1 and puts the token in front of it: slot 1 in 1,2,3 with
        // token 9 gives 1,2,9,3. The cursor lands just after the 9, from where InsertionSlotAt
        // gives 2, so the next pick follows this one.
        for (int found = 0; found <= slot; ++found) {
            comma = text.find(',', comma == std::string_view::npos ? 0 : comma + 1);
            if (comma == std::string_view::npos)
                break;
        }
        if (comma != std::string_view::npos) {
            result.text = std::string(text.substr(0, comma)) + "," + std::string(token) +
                          std::string(text.substr(comma));
            result.cursor = comma + 1 + token.size();
            return result;
        }
    }
    // Reached for a negative slot or when the text has too few commas. The comma left at the end
    // makes InsertionSlotAt count past it, so further picks are appended too.
    result.text = std::string(text);
    if (!result.text.empty() && result.text.back() != ',')
        result.text += ',';
    result.text += std::string(token) + ",";
    result.cursor = result.text.size();
    return result;
}

int InsertionSlotAt(std::string_view text, std::size_t cursor)
{
    // Counts the commas before the cursor, without one directly before it: in 1,2,3 a cursor just
    // after the first comma gives 0, and one after the 2 gives 1.
    int slot = 0;
    for (std::size_t c = text.find(','); c != std::string_view::npos; c = text.find(',', c + 1)) {
        // Nothing follows a comma that ends the text, so the cursor is always past it: the picks
        // after the last one go on being appended.
        if (c + 1 >= cursor && c + 1 != text.size())
            break;
        ++slot;
    }
    return slot;
}

std::string PickedPointToken(int pointNumber)
{
    return std::to_string(pointNumber);
}

std::string PickedArcToken(int pointNumber, int sense)
{
    const std::string number = std::to_string(pointNumber);
    // Sense 1 gives the sign that ReadTokenNumber takes as anticlockwise and sense 2 the clockwise
    // one; other values give a plain point.
    if (sense == 1)
        return "-" + number;
    return sense == 2 ? "+" + number : number;
}

}  // namespace qm
