/*
 * Turns tablet packets into control points or stored job points. tabletEvent gives each event to
 * the tablet source and passes the resulting serial to OnDigitizerPacket, which reads the packet
 * through m_digitizer. While m_digitizerSetup is set, a first-button press goes to
 * TakeControlPoint until a calibration succeeds; after that, positions are converted to ground
 * coordinates and presses go to CapturePoint. m_digitizing must be non-zero and m_digitizer must
 * exist for packets to count, and the digitizer is suspended around dialogs and prompts so that
 * packets arriving meanwhile are dropped.
 */
#include "cogo/Digitizer.h"
#include "cogo/ui/DigitizerControlPointsDlg.h"
#include "cogo/ui/DigitizerToleranceDlg.h"
#include "common/CoordMsg.h"
#include "common/NumberText.h"
#include "document/Qm1Doc.h"
#include "jobdb/PointStore.h"
#include "platform/ProgramFolders.h"
#include "platform/UiServices.h"
#include "shell/Qm1View.h"
#include "shell/QtTabletSource.h"
#include "shell/ViewPointStoring.h"

#include <QCursor>
#include <QTabletEvent>

#include <cmath>
#include <vector>

namespace qm {

namespace {

constexpr int kFirstButton = 0;
constexpr int kSecondButton = 1;
constexpr double kPickRadius = 100.0;

// The ground position of the last captured point, shared by all plan views.
struct LastCapture {
    // Shared by the views so that the tolerance test in OnDigitizerPacket also holds after a
    // change of view.
    double easting = kNullValue;
    double northing = kNullValue;
};

LastCapture& SharedLastCapture()
{
    static LastCapture last;
    return last;
}

}  // namespace

// Creates the source on first use and keeps it; OnDigitizingEnd drops the digitizer but not this
// source.
TabletSource& CQm1View::Tablet()
{
    if (!m_tabletSource)
        m_tabletSource = std::make_unique<QtTabletSource>(*this);
    return *m_tabletSource;
}

void CQm1View::SuspendTablet()
{
    // Testing IsEnabled here and in ResumeTablet keeps a repeated call from suspending or resuming
    // twice.
    if (m_digitizing != 0 && m_digitizer && m_digitizer->IsEnabled())
        m_digitizer->Suspend();
}

void CQm1View::ResumeTablet()
{
    if (m_digitizing != 0 && m_digitizer && !m_digitizer->IsEnabled())
        m_digitizer->Resume();
}

void CQm1View::tabletEvent(QTabletEvent* event)
{
    // Called for its side effect: it makes sure m_tabletSource exists before the next line uses
    // it.
    Tablet();
    const unsigned serial = m_tabletSource->Take(*event);
    event->accept();
    if (serial != 0)
        OnDigitizerPacket(serial);
}

void CQm1View::StartDigitizer()
{
    // Any earlier digitizer is destroyed here, so pointers to it must not be kept across this
    // call.
    m_digitizer = std::make_unique<CDigitizer>(Tablet(), VariableFolder() + kDigitizerCalibrationFileName);
}

void CQm1View::OnConfigureDigitizing()
{
    UiServices::Current().Status("Click on first control point");
    StartDigitizer();
    // Without a tablet the mode flags and the cursor stay as they were, although a new digitizer
    // has been made.
    if (Tablet().IsPresent()) {
        m_digitizing = 1;
        m_digitizerSetup = 1;
        setCursor(Qt::CrossCursor);
    }
}

void CQm1View::OnUseExistingConfiguration()
{
    StartDigitizer();
    m_digitizing = 1;
    m_digitizer->Calibrate();
    ShowTabletArea();
    m_digitizerSetup = 0;
    setCursor(Qt::CrossCursor);
}

void CQm1View::OnChangeTolerance()
{
    if (!m_digitizer)
        return;
    CDigitizerToleranceDlg dialog(m_digitizer->GetTolerance(), this);
    if (dialog.exec() == QDialog::Accepted)
        m_digitizer->SetTolerance(dialog.Tolerance());
}

void CQm1View::OnDigitizingEnd()
{
    m_digitizing = 0;
    m_digitizerSetup = 0;
    m_digitizer.reset();
    unsetCursor();
}

void CQm1View::OnDigitizerInformation()
{
    ShowDigitizerInfo(Tablet());
}

void CQm1View::ShowTabletArea()
{
    double east0 = 0, north0 = 0, east1 = 0, north1 = 0;
    m_digitizer->GetGroundExtents(&east0, &north0, &east1, &north1);
    // The extents arrive as two corners, easting before northing, but the window takes both
    // eastings first and then both northings.
    m_transforms.SetWindow({east0, east1, north0, north1});
    FitWindowToClient();
    Redraw();
}

// Returns 0 when the digitizer is suspended, the packet cannot be read or the second button
// suspends it, and 1 otherwise, including when digitizing is off.
int CQm1View::OnDigitizerPacket(unsigned serial)
{
    if (m_digitizing == 0 || !m_digitizer)
        return 1;
    if (!m_digitizer->IsEnabled())
        return 0;
    int x = 0, y = 0, button = 0, down = 0;
    UiServices& ui = UiServices::Current();
    if (!m_digitizer->ReadPacket(serial, &x, &y, &button, &down)) {
        ui.StatusPane(3, "ret 0");
        return 0;
    }
    const bool pressed = down != 0;
    // The second button pauses digitizing: later packets stop at the IsEnabled test until
    // something such as ResumeTablet resumes it.
    if (pressed && button == kSecondButton) {
        m_digitizer->Suspend();
        m_digitizer->ClearButtonState();
        return 0;
    }
    if (m_digitizerSetup != 0) {
        if (pressed && button == kFirstButton)
            TakeControlPoint(x, y);
        else {
            // Before calibration there is no ground position to show, so the panes carry the raw
            // tablet coordinates.
            m_digitizer->ClearButtonState();
            ui.StatusPane(1, FormatC("%d", x));
            ui.StatusPane(2, FormatC("%d", y));
        }
        return 1;
    }
    double east = 0, north = 0;
    m_digitizer->TabletToGround(x, y, &east, &north);
    LastCapture& last = SharedLastCapture();
    // A press counts only when it lies farther than the tolerance from the last capture, which
    // keeps one spot from being stored repeatedly. With tolerance 5 and a last capture at (100,
    // 200), a press at (103, 204) is exactly 5 away and is ignored; one at (106, 208) is 10 away
    // and is stored.
    if (pressed && button == kFirstButton &&
        std::hypot(east - last.easting, north - last.northing) > m_digitizer->GetTolerance())
        CapturePoint(east, north);
    ui.StatusPane(1, FormatC("d%8.3f", east));
    ui.StatusPane(2, FormatC("d%8.3f", north));
    // Moves the mouse pointer to the digitised ground position, so the screen cursor follows the
    // tablet.
    QCursor::setPos(mapToGlobal(QPoint(m_transforms.WorldToPixelX(east), m_transforms.WorldToPixelY(north))));
    return 1;
}

void CQm1View::TakeControlPoint(int x, int y)
{
    m_digitizer->ClearButtonState();
    // The dialog runs its own event loop, so without this a further packet could open a second one
    // on top.
    m_digitizer->Suspend();
    const int held = m_digitizer->GetControlPointCount();
    CDigitizerControlPointsDlg dialog(m_digitizer->GetTolerance(), held, DistanceInputUnit().value_or(0),
                                      this);
    const int result = dialog.exec();
    // Any other result, such as closing the dialog, ends the set-up without adding the point.
    if (result != CDigitizerControlPointsDlg::kNext && result != CDigitizerControlPointsDlg::kFinish) {
        m_digitizerSetup = 0;
        m_digitizer->Resume();
        return;
    }
    m_digitizer->AddControlPoint(x, y, dialog.Easting(), dialog.Northing());
    m_digitizer->SetTolerance(dialog.Tolerance());
    m_digitizer->Resume();
    if (result == CDigitizerControlPointsDlg::kNext) {
        // held was read before this point was added: after the first point it is 0, one point is
        // now held, and the prompt asks for control point 2.
        UiServices::Current().Status(FormatC("Click on control point %1d", held + 2));
        return;
    }
    // A calibration refused (all control points at one place) keeps the set-up going.
    if (!m_digitizer->Calibrate())
        return;
    ShowTabletArea();
    m_digitizerSetup = 0;
}

void CQm1View::CapturePoint(double easting, double northing)
{
    CQm1Doc* document = GetDocument();
    const bool prompts = document != nullptr && document->AnyModePrompts() != 0;
    if (prompts) {
        m_digitizer->ClearButtonState();
        m_digitizer->Suspend();
    }
    // Remembered before storing, so the tolerance test applies to this position whatever becomes
    // of the point.
    SharedLastCapture() = {easting, northing};
    // A digitised point has no heights of its own: they stay missing.
    PointValues values;
    values.easting = easting;
    values.northing = northing;
    StorePointAtStatusNumber(*this, values, false);
    // Digitizing may have ended while the prompts ran, so the pointer is tested again before use.
    if (prompts && m_digitizer)
        m_digitizer->Resume();
}

void CQm1View::OnDigitizerKey()
{
    CPointStore* store = Store();
    auto* receiver = dynamic_cast<CoordMsgReceiver*>(m_stringDialog.data());
    // The string dialog must be a coordinate receiver, enabled and in focus; with no dialog the
    // cast gives null and the key does nothing.
    if (m_digitizing == 0 || !m_digitizer || store == nullptr || receiver == nullptr ||
        !m_stringDialog->isEnabled() || m_stringDialogHasFocus == 0)
        return;
    const double east = m_digitizer->LastEast();
    const double north = m_digitizer->LastNorth();
    if (IsNullValue(east) || IsNullValue(north))
        return;
    std::vector<int> near;
    store->FindWithinRadius(east, north, kPickRadius, near);
    if (!near.empty())
        receiver->OnCoordMsg(coord_msg::kPointNumber, store->GetNumber(near.front()));
    // The position follows even when a point number was sent. Its address is that of a local,
    // valid only during the call.
    const PickedPosition position{east, north, 0.0};
    receiver->OnCoordMsg(coord_msg::kPosition, &position);
}

}  // namespace qm
