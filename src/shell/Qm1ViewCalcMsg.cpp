/*
 * Answers the calculation messages with which dialogs ask the view to draw figures, mark points,
 * extend the surface model or change who takes the picks. The scalar OnCalcMsg turns its number
 * into a payload and calls the payload form, whose switch unpacks the record and passes it to a
 * helper. Rays, lines, circles, arcs and highlights are inverted, so sending the same message
 * again removes them while the window is unchanged; point labels and triangle outlines are drawn
 * plainly and stay. Which dialog takes the picks rests on the kept dialog pointers together with
 * m_stringDialogHasFocus, which DialogClosing brings back into agreement.
 */
#include "common/AngleConversions.h"
#include "common/NullValue.h"
#include "common/NumberText.h"
#include "common/PolarGeometry.h"
#include "document/Qm1Doc.h"
#include "document/WorkingSurfaceModel.h"
#include "draw/ScreenLabels.h"
#include "draw/SelectedStringPainter.h"
#include "jobdb/StringFolder.h"
#include "platform/DeviceContext.h"
#include "platform/UiServices.h"
#include "shell/CoordMsgSending.h"
#include "shell/MainFrame.h"
#include "shell/Qm1View.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

namespace qm {

namespace {

// The label of a stored point: its number in black bold type beside the point, which is marked by
// a red pixel.
constexpr int kLabelHeight = 12;
constexpr const char* kLabelFace = "Modern";
constexpr Rgb kPointMarkColour{255, 0, 0};
// A triangle's edges in the order 1-2, 1-3, 2-3.
constexpr int kTriangleEdges[3][2] = {{0, 1}, {0, 2}, {1, 2}};
constexpr const char* kMissingCornerMessage = "The triangle was not added: point %d is not in this job.";

// Gives null when the payload holds another type, and the type must match exactly, const included.
// The result points into the payload and is valid only as long as that is.
template <typename Record>
const Record* PayloadAs(const CalcMsgPayload& payload)
{
    return std::get_if<Record>(&payload);
}

// A stored point's number and how it goes on to the string dialog: a plain number as "CoordMsg" 0,
// an arc point pair as "CoordMsg" 1.
int PointNumberOf(int number)
{
    return number;
}
int PointNumberOf(const ArcPointPair& pair)
{
    return pair.pointNumber;
}
// The argument only selects the overload; its value is not used. This lets MarkStoredPoints handle
// both kinds of list with one body.
int ForwardingCodeOf(int)
{
    return coord_msg::kPointNumber;
}
int ForwardingCodeOf(const ArcPointPair&)
{
    return coord_msg::kArcPointPair;
}

}  // namespace

int CQm1View::OnCalcMsg(int opcode, int number)
{
    switch (opcode) {
    // These four opcodes carry no number, so it is dropped and an empty payload goes on. With any
    // other opcode, a number such as 17 arrives as an int payload.
    case calc_msg::kDialogClosing:
    case calc_msg::kStringDialogPicks:
    case calc_msg::kCalculationDialogPicks:
    case calc_msg::kRefresh: return OnCalcMsg(opcode, CalcMsgPayload{});
    default: return OnCalcMsg(opcode, CalcMsgPayload{number});
    }
}

int CQm1View::OnCalcMsg(int opcode, const CalcMsgPayload& payload)
{
    using namespace calc_msg;
    switch (opcode) {
    case kPointsStored:
        if (const auto* numbers = PayloadAs<std::span<const int>>(payload))
            MarkStoredPoints(*numbers);
        break;
    case kArcPointsStored:
        if (const auto* pairs = PayloadAs<std::span<const ArcPointPair>>(payload))
            MarkStoredPoints(*pairs);
        break;
    case kDialogClosing: {
        const auto* closing = PayloadAs<const CoordMsgReceiver*>(payload);
        // With no receiver named, no dialog is forgotten, but the focus flag and the command
        // states are still brought up to date.
        DialogClosing(closing != nullptr ? *closing : nullptr);
        break;
    }
    case kRay:
        // The bearing comes in degrees, minutes and seconds, so it is made decimal before the
        // change to radians.
        if (const auto* ray = PayloadAs<CalcRay>(payload))
            DrawInvertedRay(ray->easting, ray->northing, DmsToDegrees(ray->bearingDms) * M_PI / 180.0);
        break;
    case kTwoCircles:
        if (const auto* circles = PayloadAs<CalcTwoCircles>(payload)) {
            DrawInvertedCircle(circles->first);
            DrawInvertedCircle(circles->second);
        }
        break;
    case kRayAndCircle:
        if (const auto* figure = PayloadAs<CalcRayAndCircle>(payload)) {
            // Here the bearing is already in decimal degrees and must not go through DmsToDegrees:
            // 90 becomes about 1.5708 radians.
            DrawInvertedRay(figure->easting, figure->northing, figure->bearingDegrees * M_PI / 180.0);
            DrawInvertedCircle(figure->circle);
        }
        break;
    case kAddFolder:
        // The message hands over ownership: the unique_ptr takes the folder for the document, so
        // the sender must neither delete it nor rely on it afterwards.
        if (const auto* folder = PayloadAs<CStringFolder*>(payload); folder != nullptr && *folder != nullptr)
            if (CQm1Doc* document = GetDocument())
                document->FindOrCreateStringFolder(std::unique_ptr<CStringFolder>(*folder), 0, 0);
        break;
    case kLine:
        if (const auto* line = PayloadAs<CalcLine>(payload))
            DrawInvertedLine(line->easting1, line->northing1, line->easting2, line->northing2);
        break;
    case kCircle:
        if (const auto* circle = PayloadAs<CalcCircle>(payload))
            DrawInvertedCircle(*circle);
        break;
    case kArc:
        if (const auto* arc = PayloadAs<CalcArc>(payload))
            DrawInvertedArc(*arc);
        break;
    case kSnapPointNumber:
        if (const auto* number = PayloadAs<int>(payload)) {
            // If the number is not found or there is no store, the tool still advances, with null
            // coordinates and a height of 0.
            PickedPosition position{kNullValue, kNullValue, 0.0};
            if (CPointStore* store = Store(); store != nullptr) {
                // FindByNumber answers 0xFFFF when no record has the number, so that value must
                // never be used as an index.
                if (const std::uint16_t index = store->FindByNumber(*number); index != 0xFFFF)
                    position = {store->GetEasting(index), store->GetNorthing(index), store->GetHeight(index)};
            }
            m_bearingSnapTool.Advance(position);
        }
        break;
    case kHighlightString:
        if (const auto* folder = PayloadAs<CStringFolder*>(payload); folder != nullptr && *folder != nullptr)
            HighlightString(*folder);
        break;
    case kHighlightTriangle:
        if (const auto* triangle = PayloadAs<int>(payload))
            HighlightTriangle(*triangle);
        break;
    case kAddTriangle:
        if (const auto* corners = PayloadAs<CalcTrianglePoints>(payload))
            AddTriangle(*corners);
        break;
    case kTriangleOutline:
        if (const auto* triangle = PayloadAs<int>(payload))
            DrawTriangleOutline(*triangle);
        break;
    case kLeaderLine:
        // The line runs from the marker to the window's corner of least easting and northing.
        // After a zoom that corner differs, and repeating the message no longer erases the first
        // line.
        if (const auto* marker = PayloadAs<CalcMarker>(payload))
            DrawInvertedLine(marker->easting, marker->northing, m_transforms.m_minE, m_transforms.m_minN);
        break;
    case kStringDialogPicks: m_stringDialogHasFocus = 1; break;
    case kCalculationDialogPicks:
        // The flag is cleared even when the sender names no receiver; only the swap below needs
        // one.
        m_stringDialogHasFocus = 0;
        // The dialog beneath, made active by the user, takes the picks while it is.
        if (const auto* activated = PayloadAs<const CoordMsgReceiver*>(payload);
            activated != nullptr && m_dialogBeneath != nullptr &&
            dynamic_cast<CoordMsgReceiver*>(m_dialogBeneath.data()) == *activated)
            std::swap(m_currentDialog, m_dialogBeneath);
        break;
    case kRefresh:
        // The user's zoom is given up here: the window goes back to the job's extents before the
        // redraw.
        ZoomToExtents();
        Redraw();
        break;
    default: break;
    }
    // Unknown opcodes and unsuitable payloads also end here, so the result does not tell whether
    // anything was done.
    return 1;
}

template <typename Entry>
void CQm1View::MarkStoredPoints(std::span<const Entry> entries)
{
    for (const Entry& entry : entries) {
        const int number = PointNumberOf(entry);
        // Entries after the end mark are not read, while a list without one ends with its span.
        // Thus 12, a skipped entry, 15, the end mark and 99 mark points 12 and 15.
        if (number == kPointListEnd)
            return;
        if (number == kSkippedPointEntry)
            continue;
        // The dialog is looked up again for every entry, because handling a message may close or
        // disable it. Marking below goes on without it.
        if (QWidget* strings = m_stringDialog.data(); strings != nullptr && strings->isEnabled())
            SendCoordMsg(strings, ForwardingCodeOf(entry), entry);
        MarkPoint(number);
    }
}

void CQm1View::MarkPoint(int number)
{
    CPointStore* store = Store();
    if (store == nullptr)
        return;
    const std::uint16_t index = store->FindByNumber(number);
    if (index == 0xFFFF)
        return;
    const int x = m_transforms.WorldToPixelX(store->GetEasting(index));
    const int y = m_transforms.WorldToPixelY(store->GetNorthing(index));
    DrawOnClient([&](DeviceContext& dc) {
        Font font;
        font.height = kLabelHeight;
        font.weight = kFontWeightBold;
        font.faceName = kLabelFace;
        dc.SelectFont(font);
        dc.SetTextColour({0, 0, 0});
        // A transparent background keeps the plan visible around the digits.
        dc.SetBackgroundMode(BackgroundMode::Transparent);
        dc.TextOut(ScreenLabelPosition(x, y), std::to_string(number));
        // Set after the text, so the label cannot cover the mark.
        dc.SetPixel({x, y}, kPointMarkColour);
    });
}

void CQm1View::DialogClosing(const CoordMsgReceiver* closing)
{
    // The closing dialog names itself; a dialog that went away is forgotten by its guarded pointer.
    const auto isClosing = [closing](const QPointer<QWidget>& kept) {
        // A dialog's QWidget part and its CoordMsgReceiver part can have different addresses, so
        // the kept widget is cast to the receiver type before comparing.
        return kept != nullptr && closing != nullptr &&
               dynamic_cast<CoordMsgReceiver*>(kept.data()) == closing;
    };
    // Records that the waiting dialog moved up, which decides further down whether it is given the
    // focus.
    bool dialogRestored = false;
    if (isClosing(m_stringDialog)) {
        m_stringDialog = nullptr;
    } else if (isClosing(m_currentDialog)) {
        // The dialog waiting beneath takes the picks again.
        m_currentDialog = std::exchange(m_dialogBeneath, nullptr);
        dialogRestored = m_currentDialog != nullptr;
    } else if (isClosing(m_dialogBeneath)) {
        m_dialogBeneath = nullptr;
    }
    if (CMainFrame* frame = Frame())
        frame->ScheduleCommandStateUpdate();

    // Read after the pointers were updated, so both values describe what is left once the closing
    // dialog is gone.
    const bool calculationRemains = m_currentDialog != nullptr;
    const bool stringRemains = m_stringDialog != nullptr;
    // The picks move over only if the side that held them has no dialog left. If the last
    // calculation dialog closes while a string dialog is open and the flag is 0, the flag becomes
    // 1 and the string dialog gets the focus.
    if (!calculationRemains && stringRemains && m_stringDialogHasFocus == 0) {
        m_stringDialogHasFocus = 1;
        FocusPickTarget(m_stringDialog.data());
    } else if (calculationRemains && !stringRemains && m_stringDialogHasFocus == 1) {
        m_stringDialogHasFocus = 0;
        FocusPickTarget(m_currentDialog.data());
    }
    // A dialog that moved up takes the focus only while the picks belong to the calculation side;
    // a string dialog holding them is not disturbed.
    if (dialogRestored && m_stringDialogHasFocus == 0)
        FocusPickTarget(m_currentDialog.data());
    // The flag may not stay set without a string dialog, or picks would be meant for a window that
    // is gone.
    if (!stringRemains)
        m_stringDialogHasFocus = 0;
    if (!calculationRemains) {
        if (CMainFrame* frame = Frame()) {
            // Both snaps are switched off once no calculation dialog is left, also when the
            // closing one was the string dialog.
            frame->m_bearingSnap = 0;
            frame->m_distanceSnap = 0;
        }
    }
}

void CQm1View::DrawInvertedLine(double e1, double n1, double e2, double n2)
{
    DrawInvertedPolyline({{m_transforms.WorldToPixelX(e1), m_transforms.WorldToPixelY(n1)},
                          {m_transforms.WorldToPixelX(e2), m_transforms.WorldToPixelY(n2)}});
}

void CQm1View::DrawInvertedRay(double easting, double northing, double bearingRadians)
{
    // The length is the window's diagonal, so a ray starting inside the window reaches its edge at
    // any bearing. A window of 300 by 400 gives 500.
    const double length =
        std::hypot(m_transforms.m_maxE - m_transforms.m_minE, m_transforms.m_maxN - m_transforms.m_minN);
    double dE = 0.0;
    double dN = 0.0;
    PolarOffset(bearingRadians, length, dE, dN);
    DrawInvertedLine(easting, northing, easting + dE, northing + dN);
}

DcRect CQm1View::CircleBounds(double centreEasting, double centreNorthing, double radius) const
{
    // Northings grow upwards and pixel rows downwards, so the top edge takes centre plus radius.
    // Centre (100, 200) with radius 10 gives eastings 90 to 110, top at northing 210 and bottom at
    // 190.
    return {m_transforms.WorldToPixelX(centreEasting - radius),
            m_transforms.WorldToPixelY(centreNorthing + radius),
            m_transforms.WorldToPixelX(centreEasting + radius),
            m_transforms.WorldToPixelY(centreNorthing - radius)};
}

void CQm1View::DrawInvertedCircle(const CalcCircle& circle)
{
    const DcRect bounds = CircleBounds(circle.centreEasting, circle.centreNorthing, circle.radius);
    const DcPoint start{bounds.right, m_transforms.WorldToPixelY(circle.centreNorthing)};
    DrawOnClient([&](DeviceContext& dc) {
        dc.SetRasterOp(RasterOp::Not);
        // Equal start and end points make Arc go all the way round, which gives the full circle
        // without filling it.
        dc.Arc(bounds, start, start);
    });
}

void CQm1View::DrawInvertedArc(const CalcArc& arc)
{
    // The radius is taken from the start point alone; the end point serves to say where the arc
    // stops.
    const double radius =
        DistanceBetween(arc.centreEasting, arc.centreNorthing, arc.startEasting, arc.startNorthing);
    const DcRect bounds = CircleBounds(arc.centreEasting, arc.centreNorthing, radius);
    const DcPoint start{m_transforms.WorldToPixelX(arc.startEasting),
                        m_transforms.WorldToPixelY(arc.startNorthing)};
    const DcPoint end{m_transforms.WorldToPixelX(arc.endEasting),
                      m_transforms.WorldToPixelY(arc.endNorthing)};
    // Arcs turn anticlockwise on the screen: a clockwise arc is drawn from its end to its start.
    const bool clockwise = arc.direction == 1;
    // With direction 1 from A to B, Arc receives B as its start and A as its end, which covers the
    // same stretch anticlockwise.
    DrawOnClient([&](DeviceContext& dc) {
        dc.SetRasterOp(RasterOp::Not);
        dc.Arc(bounds, clockwise ? end : start, clockwise ? start : end);
    });
}

// The selected string's drawing, arcs included, inverted so that the same request again removes it.
void CQm1View::HighlightString(CStringFolder* folder)
{
    DrawOnClient([&](DeviceContext& dc) {
        dc.SetRasterOp(RasterOp::Not);
        DrawSelectedString(dc, m_transforms, *folder);
    });
}

// Callers must not use the arrays after a false result, since corners found before the missing one
// have already been written.
bool CQm1View::TriangleCorners(int triangle, double (&eastings)[3], double (&northings)[3])
{
    CQm1Doc* document = GetDocument();
    CPointStore* store = Store();
    WorkingSurfaceModel* model = document == nullptr ? nullptr : document->GetSurfaceModel();
    std::array<int, 3> numbers{};
    if (model == nullptr || store == nullptr || !model->GetTrianglePoints(triangle, numbers))
        return false;
    // The model gives point numbers, not record indices, so each corner is looked up in the store
    // before its coordinates are read.
    for (std::size_t k = 0; k < 3; ++k) {
        const std::uint16_t index = store->FindByNumber(numbers[k]);
        if (index == 0xFFFF)
            return false;
        eastings[k] = store->GetEasting(index);
        northings[k] = store->GetNorthing(index);
    }
    return true;
}

void CQm1View::HighlightTriangle(int triangle)
{
    double eastings[3];
    double northings[3];
    if (!TriangleCorners(triangle, eastings, northings))
        return;
    // Each edge is inverted exactly once, as a second pass would erase it. For the same reason,
    // highlighting two neighbouring triangles makes their common edge disappear.
    for (const auto& edge : kTriangleEdges)
        DrawInvertedLine(eastings[edge[0]], northings[edge[0]], eastings[edge[1]], northings[edge[1]]);
}

void CQm1View::DrawTriangleOutline(int triangle)
{
    double eastings[3];
    double northings[3];
    if (!TriangleCorners(triangle, eastings, northings))
        return;
    // No inversion here, unlike HighlightTriangle: drawing the outline again leaves it in place.
    DrawOnClient([&](DeviceContext& dc) {
        for (const auto& edge : kTriangleEdges) {
            dc.MoveTo({m_transforms.WorldToPixelX(eastings[edge[0]]),
                       m_transforms.WorldToPixelY(northings[edge[0]])});
            dc.LineTo({m_transforms.WorldToPixelX(eastings[edge[1]]),
                       m_transforms.WorldToPixelY(northings[edge[1]])});
        }
    });
}

// A corner that is not a point of the job would put a triangle without a position into the model:
// it is refused.
void CQm1View::AddTriangle(const CalcTrianglePoints& corners)
{
    CQm1Doc* document = GetDocument();
    CPointStore* store = Store();
    WorkingSurfaceModel* model = document == nullptr ? nullptr : document->GetSurfaceModel();
    if (model == nullptr || store == nullptr)
        return;
    std::array<int, 3> numbers{};
    std::array<std::uint16_t, 3> records{};
    // All three corners are resolved before the model is touched, so a refused triangle leaves it
    // unchanged. numbers and records run in parallel: entry k of both describes the same corner.
    for (std::size_t k = 0; k < 3; ++k) {
        numbers[k] = corners.pointNumbers[k];
        records[k] = store->FindByNumber(numbers[k]);
        if (records[k] == 0xFFFF) {
            // Only the first missing corner is named, because the method returns right after the
            // message.
            UiServices::Current().Message(FormatC(kMissingCornerMessage, numbers[k]), MessageIcon::Warning);
            return;
        }
    }
    // The outline is drawn by the index the model returns, so its corners are read back from the
    // model and not taken from the message.
    DrawTriangleOutline(model->AddTriangle(numbers, records));
}

}  // namespace qm
