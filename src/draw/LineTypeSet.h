#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class CDoubleArray;
class DeviceContext;

// The kinds of a line-type element.
inline constexpr std::uint8_t kLineTypeDash = 0;
inline constexpr std::uint8_t kLineTypeText = 1;
inline constexpr std::uint8_t kLineTypeEnd = 3;

// One element line of the ltype file. Pattern coordinates are u along the segment drawn and v across
// it. A dash runs from (value[0], value[1]) to (value[2], value[3]); a text is anchored at (value[0],
// value[1]) with height value[3]; the end element holds the pattern length in value[0] and the
// sideways shift of the next repetition in value[1].
struct LineTypeElement {
    std::uint8_t kind = kLineTypeDash;
    std::array<double, 4> value{};
    std::string text;
};

// The slots of line types: 1 to 249 can be defined, slot 0 never is.
inline constexpr int kLineTypeSlots = 250;

// The line types of one ltype file: where each begins in the element list (-1 while undefined; a
// line type runs up to and including the next end element) and their names ("Continuous" until the
// file names them).
struct LineTypeTable {
    std::array<int, kLineTypeSlots> firstElement;
    std::array<std::string, kLineTypeSlots> names;
    std::vector<LineTypeElement> elements;

    LineTypeTable();
};

// Reads the text of an ltype file: header lines "*N) Name" or "*(N) Name", element lines of up to
// four comma-separated values with an optional text in double quotes as the third. Lines are read in
// pieces of at most 79 characters, as the program always has. A header with no element after it
// leaves its line type undefined.
LineTypeTable ParseLineTypeFile(std::string_view text);

// The line types of the Variable folder's ltype file, read once and shared; read again when the
// file changes. Without a file every line type is undefined and "No linetype file defined" is
// shown, once until the file has been seen again.
std::shared_ptr<const LineTypeTable> LoadLineTypeTable(const std::string& variableFolder);

// Draws with the numbered line types in device coordinates. One set belongs to one caller at a
// time: the pattern phase it carries from one DrawLine to the next makes a polyline drawn segment by
// segment keep its pattern across the vertices.
class CLineTypeSet {
public:
    // An empty set: every line type undefined and named "Continuous".
    CLineTypeSet();
    // Takes the line types of the Variable folder (VariableFolder()).
    void Load();
    // Takes a table already read (tests and the line-type dialog's samples).
    void Use(std::shared_ptr<const LineTypeTable> table);

    const std::string& GetName(int lineType) const;
    bool IsDefined(int lineType) const;

    // One segment in the line type's pattern, scale device units per pattern unit; returns 0.
    // Types outside 1..248, type 1, undefined types, patterns under 1 device unit and segments of
    // more than 256 repetitions are drawn solid; segments longer than 16383 units either way are
    // not drawn.
    int DrawLine(DeviceContext& dc, int lineType, int x1, int y1, int x2, int y2, double scale);
    // The curve through the device points, straight or (m_smooth) smoothed, with the level written
    // at each distance of labelAt along it; nothing when a point lies beyond ±32000.
    void DrawLabelledCurve(DeviceContext& dc, int lineType, const CDoubleArray& xs, const CDoubleArray& ys,
                           double level, const CDoubleArray& labelAt, int textHeight, int decimals);

    // How much of an unfinished repetition the last segment laid, in device units.
    double m_carry = 0.0;
    // The end of the last dash drawn; m_hasLast false while none was.
    double m_lastX = 0.0;
    double m_lastY = 0.0;
    bool m_hasLast = false;
    int m_smooth = 0;
    double m_tension = 0.4;

private:
    struct Point {
        double x = 0.0;
        double y = 0.0;
    };
    // Turns pattern offsets (u along, v across) into device offsets for one segment.
    struct PatternFrame;

    // The elements of a defined line type, up to and including its end element; empty otherwise.
    std::span<const LineTypeElement> PatternOf(int lineType) const;
    // Finishes the repetition the last segment left unfinished, moving start on to where the rest of
    // the segment begins (or to its end when the whole segment lies inside that repetition).
    void ContinuePattern(DeviceContext& dc, std::span<const LineTypeElement> pattern, Point& start, Point end,
                         double scale);
    // Lays whole repetitions from start and the partial one that reaches end.
    void LayPattern(DeviceContext& dc, std::span<const LineTypeElement> pattern, Point start, Point end,
                    double scale);
    // One dash, moving the pen first unless it still stands at the end of the last dash.
    void DrawDash(DeviceContext& dc, Point from, Point to);
    static void DrawPatternText(DeviceContext& dc, const LineTypeElement& element, Point anchor,
                                double mathAngle);

    // One span or smoothing step of a labelled curve: solid and clipped to the device for line type 1,
    // laid with the pattern at scale 10 otherwise.
    void DrawCurvePiece(DeviceContext& dc, int lineType, Point from, Point to);
    // The level text of a labelled curve and how it is placed.
    struct CurveLabel {
        std::string text;
        int height = 0;
        bool smooth = false;
    };
    // Writes the label at each distance of labelAt that falls on the piece from `from` to `to`, whose
    // start lies `along` from the curve's first point; returns the distance of its end.
    static double DrawLabels(DeviceContext& dc, Point from, Point to, double along,
                             const CDoubleArray& labelAt, const CurveLabel& label);
    // The tangents at p1 and p2 of the smoothed span from p1 to p2.
    void CurveTangents(Point p0, Point p1, Point p2, Point p3, Point& t1, Point& t2) const;
    // One component of a chord's unit direction.
    static double ChordComponent(double difference, double chord);

    std::shared_ptr<const LineTypeTable> table_;
};

}  // namespace qm
