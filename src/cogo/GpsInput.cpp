/*
 * Parses position texts and decides what becomes of each fix. The parser fills a fix in stages, so
 * its extent tells how much of it can be used. The session then keeps the state between fixes: the
 * origin offsets, the last stored time and position, and the last decided serial number.
 * ShouldStore only judges; a later Stored call is what moves the reference time and position on.
 * The window functions work out where a view must move to keep the position in sight.
 */
#include "cogo/GpsInput.h"

#include "common/NullValue.h"

#include <charconv>
#include <cmath>

namespace qm {

namespace {

// Reads the fields of a text in turn, each up to its comma.
class FieldReader {
public:
    explicit FieldReader(std::string_view text) : rest_(text) {}

    // The text of the next field; false when no comma follows it (the field is then the rest).
    bool Next(std::string_view* field)
    {
        const std::size_t comma = rest_.find(',');
        *field = rest_.substr(0, comma);
        if (comma == std::string_view::npos) {
            rest_ = {};
            return false;
        }
        rest_.remove_prefix(comma + 1);
        return true;
    }
    bool AtEnd() const { return rest_.empty(); }

private:
    // The unread remainder, a view into the caller's characters, which must outlive the reader and
    // the fields it hands out.
    std::string_view rest_;
};

std::string_view WithoutLeadingBlanks(std::string_view field)
{
    while (!field.empty() && (field.front() == ' ' || field.front() == '\t'))
        field.remove_prefix(1);
    // from_chars accepts a minus but no plus, so a leading plus has to go first or "+12.5" would
    // be refused.
    if (!field.empty() && field.front() == '+')
        field.remove_prefix(1);
    return field;
}

// The number at the start of a field, when it is a finite one below 1e10 in magnitude.
std::optional<double> Number(std::string_view field)
{
    field = WithoutLeadingBlanks(field);
    double value = 0;
    // The end position is not looked at, so text after the number is accepted: "12.5m" reads as
    // 12.5.
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || IsNullValue(value))
        return std::nullopt;
    return value;
}

std::optional<int> WholeNumber(std::string_view field)
{
    field = WithoutLeadingBlanks(field);
    int value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc())
        return std::nullopt;
    return value;
}

}  // namespace

GpsFix ParseGpsInput(std::string_view text)
{
    GpsFix fix;
    FieldReader fields(text.substr(0, kGpsTextLimit));
    std::string_view field;
    const bool afterEasting = fields.Next(&field);
    const std::optional<double> easting = Number(field);
    if (!afterEasting || !easting)
        return fix;
    const bool afterNorthing = fields.Next(&field);
    const std::optional<double> northing = Number(field);
    if (!afterNorthing || !northing)
        return fix;
    const bool afterHeight = fields.Next(&field);
    const std::optional<double> height = Number(field);
    // Unlike the two fields before it, the height may be the last field, so a missing comma is no
    // failure here.
    if (!height)
        return fix;
    // Nothing is written to the fix until all three coordinates have been read, so an extent of
    // None goes with untouched defaults.
    fix.easting = *easting;
    fix.northing = *northing;
    fix.height = *height;
    fix.extent = GpsFixExtent::Position;
    if (!afterHeight) {
        fix.extent = GpsFixExtent::Whole;
        return fix;
    }
    // The optional part: every field must be followed by its comma.
    std::optional<double> deviation1, deviation2;
    // The optional values wait in locals until the last comma is found. A text such as
    // "1,2,3,0.01," therefore ends as Position, with both deviations still at 1e15.
    std::optional<int> quality;
    if (!fields.Next(&field) || !(deviation1 = Number(field)))
        return fix;
    if (!fields.Next(&field) || !(deviation2 = Number(field)))
        return fix;
    if (!fields.Next(&field) || !(quality = WholeNumber(field)))
        return fix;
    std::string_view text1, text2;
    if (!fields.Next(&text1) || !fields.Next(&text2))
        return fix;
    fix.deviation1 = *deviation1;
    fix.deviation2 = *deviation2;
    fix.quality = *quality;
    fix.text1 = text1;
    fix.text2 = text2;
    fix.extent = GpsFixExtent::Whole;
    return fix;
}

GpsClock SystemGpsClock()
{
    return [] { return std::chrono::steady_clock::now(); };
}

void GpsSession::TakeOrigin(const GpsFix& fix)
{
    constexpr double kUnset = 0.001;
    // Offsets near zero on all three axes stand for "not set yet". A first fix of (5200, 8300, 42)
    // gives offsets 4200, 7300 and 32; later fixes leave them alone.
    if (std::fabs(originEasting) < kUnset && std::fabs(originNorthing) < kUnset &&
        std::fabs(originHeight) < kUnset) {
        originEasting = fix.easting - 1000.0;
        originNorthing = fix.northing - 1000.0;
        originHeight = fix.height - 10.0;
    }
}

bool GpsSession::TakeDecision(std::uint64_t fix)
{
    // Serial number 0 is exempt from the check, so a fix without a number is decided on at every
    // call. Only the latest number is remembered.
    if (fix != 0 && fix == decidedFix)
        return false;
    decidedFix = fix;
    return true;
}

bool GpsSession::ShouldStore(const GpsStoreOptions& options, const GpsFix& fix,
                             std::chrono::steady_clock::time_point now)
{
    // The first call starts the clock: with an interval of 20 the first fix sees 0 seconds and is
    // not stored by time.
    if (!lastStoredTime)
        lastStoredTime = now;
    if (options.byTime) {
        // The cast drops fractions, so 19.9 seconds count as 19 and still fall short of 20.
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now - *lastStoredTime).count();
        if (seconds < options.interval)
            return false;
    }
    // Before anything is stored the last position is 1e15 on both axes, so a first fix passes at
    // ordinary distances.
    if (options.byDistance &&
        std::hypot(fix.easting - lastStoredEasting, fix.northing - lastStoredNorthing) < options.distance)
        return false;
    return true;
}

void GpsSession::Stored(const GpsFix& fix, std::chrono::steady_clock::time_point when)
{
    lastStoredTime = when;
    lastStoredEasting = fix.easting;
    lastStoredNorthing = fix.northing;
}

bool IsOutsideWindow(const WorldExtents& window, double easting, double northing)
{
    return easting < window.minE || easting > window.maxE || northing < window.minN || northing > window.maxN;
}

WorldExtents PanWindowTo(const WorldExtents& window, double easting, double northing)
{
    // Both edges move together, which keeps the size and so the scale. With a window from 0 to 300
    // and an easting of 330, the new window runs from 130 to 430, leaving the position 100 inside
    // the right edge.
    WorldExtents moved = window;
    const double width = window.maxE - window.minE;
    const double height = window.maxN - window.minN;
    if (easting < window.minE) {
        moved.minE = easting - width / 3.0;
        moved.maxE = easting + 2.0 * width / 3.0;
    } else if (easting > window.maxE) {
        moved.minE = easting - 2.0 * width / 3.0;
        moved.maxE = easting + width / 3.0;
    }
    if (northing < window.minN) {
        moved.minN = northing - height / 3.0;
        moved.maxN = northing + 2.0 * height / 3.0;
    } else if (northing > window.maxN) {
        moved.minN = northing - 2.0 * height / 3.0;
        moved.maxN = northing + height / 3.0;
    }
    return moved;
}

GpsSession& SharedGpsSession()
{
    // Built at the first call and handed out by reference, so a change made through one view is
    // seen by the others.
    static GpsSession session;
    return session;
}

}  // namespace qm
