/*
 * Selects points by typed ranges and produces the range texts that describe the store's points.
 * For a selection, each applied criterion is parsed once into items and each live record is then
 * tested against them: the items of one criterion are alternatives, while the criteria must all
 * hold. For the texts, one pass over the live records widens a span per field, and the spans are
 * formatted in the same "low ~ high" and "Null" forms that the parser reads. Lengths are compared
 * in metres, so the display unit matters only when a text is read or written.
 */
#include "edit/PointRangeFilter.h"

#include "common/CompareNatural.h"
#include "common/NullValue.h"
#include "common/NumberText.h"
#include "common/TextBlanks.h"
#include "common/Units.h"
#include "jobdb/PointStore.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

namespace qm {

namespace {

// Added on both sides of a length range so that a value rounded to three decimals still finds its
// point. In metres, 12.3456 is shown as 12.346, and the item 12.346 accepts 12.345 to 12.347.
constexpr double kTolerance = 0.001;
// Texts are cut to these lengths both for matching and for the range texts, so characters beyond
// the cut never decide a match.
constexpr std::size_t kCodeLength = 8;
constexpr std::size_t kLayerLength = 8;
constexpr std::size_t kDescriptionLength = 20;

// --- Parsing the range texts ----------------------------------------------------------------------

struct RangeItem {
    // Both bounds stay trimmed text here, because how they are read depends on the field.
    std::string low;
    std::string high;
};

// Walks from comma to comma, with the end of the text counting as a last comma, after which start
// is size + 1 and the loop stops. "1 ~ 5, 9" gives {1, 5} and {9, 9}. Empty parts are kept, so the
// result holds at least one item.
std::vector<RangeItem> SplitItems(std::string_view text)
{
    std::vector<RangeItem> items;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view item = text.substr(start, comma - start);
        const std::size_t tilde = item.find('~');
        if (tilde == std::string_view::npos) {
            const std::string value(TrimBlanks(item));
            items.push_back({value, value});
        } else {
            items.push_back({std::string(TrimBlanks(item.substr(0, tilde))),
                             std::string(TrimBlanks(item.substr(tilde + 1)))});
        }
        start = comma + 1;
    }
    return items;
}

// The sizes are compared first because std::equal takes only the start of kNull and would
// otherwise read past its end. Case is ignored, so the "Null" that WithNull writes is recognised.
bool IsNullItem(std::string_view low)
{
    constexpr std::string_view kNull = "null";
    return low.size() == kNull.size() &&
           std::equal(low.begin(), low.end(), kNull.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// The pattern must have at least length characters; callers pass the position of a wildcard found
// in that same pattern. A length of 0 accepts any value, which is how a lone "*" works.
bool SameBeginningIgnoringCase(std::string_view value, std::string_view pattern, std::size_t length)
{
    if (value.size() < length)
        return false;
    for (std::size_t k = 0; k < length; ++k)
        if (std::toupper(static_cast<unsigned char>(value[k])) !=
            std::toupper(static_cast<unsigned char>(pattern[k])))
            return false;
    return true;
}

// A numeric item in metres: either "null" or the bounds less and plus the tolerance.
struct NumericItem {
    // When set, the bounds are not looked at and only a missing value matches.
    bool null = false;
    double low = 0.0;
    double high = 0.0;
};

// A text item: "null", or the natural-order bounds with the wildcards of the low text.
struct TextItem {
    bool null = false;
    std::string low;
    std::string high;
    // Both positions stay npos for a description, where "*" and "?" are therefore ordinary
    // characters.
    std::size_t star = std::string::npos;
    std::size_t question = std::string::npos;
};

// Decides how a field's items are read: among the numeric kinds only NullableLength takes "null"
// as a missing value, and among the text kinds only Wildcard looks for "*" and "?".
enum class Kind { Integer, Length, NullableLength, Text, Wildcard };

Kind KindOf(RangeField field)
{
    switch (field) {
    case RangeField::PointNumber:
    case RangeField::RoadNumber: return Kind::Integer;
    case RangeField::Easting:
    case RangeField::Northing: return Kind::Length;
    case RangeField::Height:
    case RangeField::Chainage:
    case RangeField::Offset:
    case RangeField::DesignHeight: return Kind::NullableLength;
    case RangeField::Code:
    case RangeField::Layer: return Kind::Wildcard;
    case RangeField::Description: return Kind::Text;
    }
    // Reached only for a value outside the enumeration.
    return Kind::Text;
}

// atof reads a leading number and gives 0.0 for text without one, so no error is reported for such
// a bound. DisplayToMetres converts the value in place.
double BoundInMetres(const std::string& text, int distanceUnit)
{
    double value = std::atof(text.c_str());
    DisplayToMetres(distanceUnit, value);
    return value;
}

// One applied criterion, its items read once.
struct ParsedCriterion {
    RangeField field;
    // Parse fills just one of the two lists, and that one is never empty because SplitItems
    // returns at least one item. Matches relies on this: an empty texts list means a numeric
    // field.
    std::vector<NumericItem> numbers;
    std::vector<TextItem> texts;
};

ParsedCriterion Parse(RangeField field, const std::string& text, int distanceUnit)
{
    ParsedCriterion parsed{field, {}, {}};
    const Kind kind = KindOf(field);
    for (const RangeItem& item : SplitItems(text)) {
        if (kind == Kind::Text || kind == Kind::Wildcard) {
            TextItem textItem{IsNullItem(item.low), item.low, item.high};
            if (kind == Kind::Wildcard) {
                // Wildcards are looked for in the low text only; the high text serves purely as a
                // bound in natural order.
                textItem.star = item.low.find('*');
                textItem.question = item.low.find('?');
            }
            parsed.texts.push_back(std::move(textItem));
        } else if (kind == Kind::NullableLength && IsNullItem(item.low)) {
            // The bounds keep their defaults, since MatchesNumber tests null before it reads them.
            parsed.numbers.push_back({true});
        } else if (field == RangeField::PointNumber) {
            // Whole numbers compare exactly.
            parsed.numbers.push_back(
                {false, double(std::atoi(item.low.c_str())), double(std::atoi(item.high.c_str()))});
        } else if (kind == Kind::Integer) {
            // Point numbers were taken by the branch above, so only road numbers arrive here. The
            // tolerance does not change which whole numbers fit: 3 ~ 5 becomes 2.999 ~ 5.001,
            // which still holds just 3, 4 and 5.
            parsed.numbers.push_back(
                {false, std::atoi(item.low.c_str()) - kTolerance, std::atoi(item.high.c_str()) + kTolerance});
        } else {
            // The tolerance is applied after the conversion, so it is the same length on the
            // ground whatever unit the bounds were typed in.
            parsed.numbers.push_back({false, BoundInMetres(item.low, distanceUnit) - kTolerance,
                                      BoundInMetres(item.high, distanceUnit) + kTolerance});
        }
    }
    return parsed;
}

// One matching item is enough. Bounds are not swapped when the higher one comes first: "9 ~ 3"
// becomes 8.999 to 3.001, which no value meets.
bool MatchesNumber(const std::vector<NumericItem>& items, double value)
{
    return std::any_of(items.begin(), items.end(), [value](const NumericItem& item) {
        if (item.null)
            return IsNullValue(value);
        return item.low <= value && value <= item.high;
    });
}

bool MatchesText(const std::vector<TextItem>& items, std::string_view value)
{
    return std::any_of(items.begin(), items.end(), [value](const TextItem& item) {
        if (item.null)
            return value.empty();
        // The bounds are tried before the wildcards, so a text that lies within them is accepted
        // whatever wildcard the item contains.
        if (CompareNatural(false, value, item.low) >= 0 && CompareNatural(false, value, item.high) <= 0)
            return true;
        // Only what precedes the star is compared: "AB*" accepts "abc", and "A*Z" accepts "ABC" as
        // well. When an item has both wildcards, the star decides.
        if (item.star != std::string::npos)
            return SameBeginningIgnoringCase(value, item.low, item.star);
        // The question mark fixes the total length but not the characters from its position on:
        // "AB?" accepts "abc" and refuses "abcd", while "A?C" accepts "abx".
        if (item.question != std::string::npos)
            return value.size() == item.low.size() &&
                   SameBeginningIgnoringCase(value, item.low, item.question);
        return false;
    });
}

std::string Cut(std::string text, std::size_t length)
{
    if (text.size() > length)
        text.resize(length);
    return text;
}

// A double holds 32-bit and 16-bit whole numbers exactly, so point and road numbers can share the
// comparison used for lengths.
double NumericValue(CPointStore& store, int record, RangeField field)
{
    switch (field) {
    case RangeField::PointNumber: return store.GetNumber(record);
    case RangeField::Easting: return store.GetEasting(record);
    case RangeField::Northing: return store.GetNorthing(record);
    case RangeField::Height: return store.GetHeight(record);
    case RangeField::Chainage: return store.GetChainage(record);
    case RangeField::Offset: return store.GetOffset(record);
    case RangeField::DesignHeight: return store.GetDesignHeight(record);
    // Read as an unsigned 16-bit number, as in FullRangeTexts, so both agree on the large values:
    // -1 counts as 65535.
    case RangeField::RoadNumber: return static_cast<std::uint16_t>(store.GetRoadNumber(record));
    // The text fields end here; Matches sends those to TextValue instead.
    default: return 0.0;
    }
}

std::string TextValue(CPointStore& store, int record, RangeField field)
{
    switch (field) {
    case RangeField::Code: return Cut(store.GetCode(record), kCodeLength);
    case RangeField::Layer: return Cut(store.GetLayerName(record), kLayerLength);
    case RangeField::Description: return Cut(store.GetDescription(record), kDescriptionLength);
    default: return {};
    }
}

bool Matches(CPointStore& store, int record, const ParsedCriterion& criterion)
{
    if (criterion.texts.empty())
        return MatchesNumber(criterion.numbers, NumericValue(store, record, criterion.field));
    return MatchesText(criterion.texts, TextValue(store, record, criterion.field));
}

// --- The full ranges --------------------------------------------------------------------------------

struct NumericSpan {
    // The span starts inside out so that the first value added becomes both bounds. Until present
    // is set, the bounds have no meaning.
    double low = 1e20;
    double high = -1e20;
    bool present = false;
    bool someNull = false;

    void Add(double value)
    {
        // A missing value is only noted; letting it reach the bounds would stretch the range to
        // the number that stands for null.
        if (IsNullValue(value)) {
            someNull = true;
            return;
        }
        present = true;
        low = std::min(low, value);
        high = std::max(high, value);
    }
};

struct TextSpan {
    std::string low;
    std::string high;
    bool present = false;
    bool someEmpty = false;

    void Add(std::string value)
    {
        if (value.empty()) {
            someEmpty = true;
            return;
        }
        // There is no text to start inside out from, so the first one sets both ends.
        if (!present) {
            present = true;
            low = high = value;
            return;
        }
        // low never comes after high, so a text that sorts before low cannot also sort after high,
        // and one of the two tests is enough. A text that compares equal to an end leaves the
        // spelling found first.
        if (CompareNatural(false, value, low) < 0)
            low = value;
        else if (CompareNatural(false, value, high) > 0)
            high = std::move(value);
    }
};

// The suffix is written as one more list item, so the whole text can be typed back as a criterion
// that also accepts points without a value.
std::string WithNull(std::string text, bool someNull)
{
    return someNull ? text + ", Null" : text;
}

// The span is taken by value because the conversion overwrites its bounds.
std::string CoordinateRange(NumericSpan span, int distanceUnit)
{
    MetresToDisplay(distanceUnit, span.low);
    MetresToDisplay(distanceUnit, span.high);
    return FormatC("%.3f ~ %.3f", span.low, span.high);
}

// A length that points may lack: "Null" when none has one.
std::string LengthRange(const NumericSpan& span, int distanceUnit, const char* format)
{
    // This test has to come before the formatting: a span without values still holds its
    // inside-out starting bounds.
    if (!span.present)
        return "Null";
    double low = span.low;
    double high = span.high;
    MetresToDisplay(distanceUnit, low);
    MetresToDisplay(distanceUnit, high);
    return WithNull(FormatC(format, low, high), span.someNull);
}

std::string TextRange(const TextSpan& span, const char* format)
{
    if (!span.present)
        return "Null";
    return WithNull(FormatC(format, span.low.c_str(), span.high.c_str()), span.someEmpty);
}

}  // namespace

std::vector<std::int32_t> FindPointsInRanges(CPointStore& store, const PointRangeCriteria& criteria,
                                             int distanceUnit)
{
    std::vector<ParsedCriterion> applied;
    // The index doubles as the enumerator, so the array must keep one entry for each RangeField
    // value in the same order.
    for (std::size_t k = 0; k < kRangeFieldCount; ++k) {
        const RangeCriterion& criterion = criteria.fields[k];
        if (criterion.ticked && !criterion.text.empty())
            applied.push_back(Parse(static_cast<RangeField>(k), criterion.text, distanceUnit));
    }
    std::vector<std::int32_t> numbers;
    const int count = store.GetCount();
    for (int record = 0; record < count; ++record) {
        const std::int32_t number = store.GetNumber(record);
        // A record with a negative number does not count as a live point.
        if (number < 0)
            continue;
        // The test stops at the first criterion that fails, so the remaining fields of that record
        // are not read. With no criterion applied it is true, and every live point is returned.
        const bool kept = std::all_of(applied.begin(), applied.end(), [&](const ParsedCriterion& criterion) {
            return Matches(store, record, criterion);
        });
        if (kept)
            numbers.push_back(number);
    }
    return numbers;
}

RangeTexts FullRangeTexts(CPointStore& store, int distanceUnit)
{
    int lowNumber = 100000;
    int highNumber = -100000;
    int lowRoad = 100000;
    int highRoad = -100000;
    NumericSpan easting, northing, height, chainage, offset, designHeight;
    TextSpan code, layer, description;
    const int count = store.GetCount();
    for (int record = 0; record < count; ++record) {
        const std::int32_t number = store.GetNumber(record);
        if (number < 0)
            continue;
        lowNumber = std::min(lowNumber, number);
        highNumber = std::max(highNumber, number);
        const int road = static_cast<std::uint16_t>(store.GetRoadNumber(record));
        lowRoad = std::min(lowRoad, road);
        highRoad = std::max(highRoad, road);
        easting.Add(store.GetEasting(record));
        northing.Add(store.GetNorthing(record));
        height.Add(store.GetHeight(record));
        chainage.Add(store.GetChainage(record));
        offset.Add(store.GetOffset(record));
        designHeight.Add(store.GetDesignHeight(record));
        code.Add(TextValue(store, record, RangeField::Code));
        layer.Add(TextValue(store, record, RangeField::Layer));
        description.Add(TextValue(store, record, RangeField::Description));
    }
    // Each text is placed by its field's index, so the order of the calls below is free. A single
    // road or a single layer is shown as one value instead of a range between equal ends.
    RangeTexts texts;
    auto set = [&texts](RangeField field, std::string text) { texts[RangeIndex(field)] = std::move(text); };
    set(RangeField::PointNumber, FormatC("%d ~ %d", lowNumber, highNumber));
    set(RangeField::Easting, CoordinateRange(easting, distanceUnit));
    set(RangeField::Northing, CoordinateRange(northing, distanceUnit));
    set(RangeField::Height, LengthRange(height, distanceUnit, "%.3f ~ %.3f"));
    set(RangeField::RoadNumber,
        lowRoad == highRoad ? FormatC("%d", lowRoad) : FormatC("%d ~ %d", lowRoad, highRoad));
    set(RangeField::Chainage, LengthRange(chainage, distanceUnit, "%8.3f ~ %8.3f"));
    set(RangeField::Offset, LengthRange(offset, distanceUnit, "%.3f ~ %.3f"));
    set(RangeField::DesignHeight, LengthRange(designHeight, distanceUnit, "%8.3f ~ %8.3f"));
    set(RangeField::Code, TextRange(code, "%s ~ %s"));
    set(RangeField::Layer, layer.present && layer.low == layer.high ? WithNull(layer.low, layer.someEmpty)
                                                                    : TextRange(layer, "%s ~ %s"));
    set(RangeField::Description, TextRange(description, "%s ~ %s"));
    return texts;
}

}  // namespace qm
