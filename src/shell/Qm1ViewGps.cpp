/*
 * Takes GPS text from the relay through to a stored point, and keeps the plan window and the GPS
 * options in step with it. OnGpsInput parses a fix, reduces it by the shared session's origin into
 * m_gpsFix and draws the cross; whole fixes go on to the readouts and perhaps to the point store.
 * FollowGpsPosition then works from m_gpsFix, so it has to run after that reduction. The
 * thresholds live in the session and in the tool bar, and the two command handlers copy them
 * across.
 */
#include "cogo/GpsInput.h"
#include "cogo/ui/GpsOptionsDlg.h"
#include "common/NumberText.h"
#include "document/MessageRelays.h"
#include "document/SiblingTools.h"
#include "jobdb/PointStore.h"
#include "platform/UiServices.h"
#include "shell/GpsToolBar.h"
#include "shell/MainFrame.h"
#include "shell/MainStatusBar.h"
#include "shell/Qm1View.h"
#include "shell/ViewPointStoring.h"

namespace qm {

int CQm1View::OnGpsInput(const std::string& text)
{
    const GpsFix fix = ParseGpsInput(text);
    if (fix.extent == GpsFixExtent::None)
        return 1;
    GpsSession& session = SharedGpsSession();
    // The session sees the fix before its origin is subtracted below. With an origin easting of
    // 300000, a fix at 300012.5 leaves 12.5 in m_gpsFix.
    session.TakeOrigin(fix);
    m_gpsFix = fix;
    m_gpsFix.easting = fix.easting - session.originEasting;
    m_gpsFix.northing = fix.northing - session.originNorthing;
    DrawTrackingCross(m_gpsFix.easting, m_gpsFix.northing);
    if (fix.extent != GpsFixExtent::Whole)
        return 1;
    CMainFrame* frame = Frame();
    if (frame != nullptr)
        frame->UpdateGpsReadouts(m_gpsFix.easting, m_gpsFix.northing, fix.height, fix.deviation1,
                                 fix.deviation2, fix.quality, fix.text1, fix.text2);
    // Each fix is stored at most once for the job: the first plan view to get it decides, the
    // others only show it.
    if (!session.TakeDecision(RelayedGpsFix()))
        return 1;
    const auto now = m_gpsClock();
    if (!session.ShouldStore(m_gpsOptions, fix, now))
        return 1;
    PointValues values;
    values.easting = m_gpsFix.easting;
    values.northing = m_gpsFix.northing;
    values.height = fix.height;
    // The session is told of the fix only when the point went in, so a failed storing is not
    // recorded as a stored one.
    if (StorePointAtStatusNumber(*this, values, false))
        session.Stored(fix, now);
    UiServices& ui = UiServices::Current();
    ui.StatusPane(1, FormatC("d%8.3f", fix.easting));
    ui.StatusPane(2, FormatC("d%8.3f", fix.northing));
    ui.StatusPane(3, FormatC("d%8.3f", fix.height));
    // Reached even when the storing failed, but not for a fix the session turned away above: those
    // move the cross and leave the window alone.
    FollowGpsPosition();
    return 1;
}

void CQm1View::FollowGpsPosition()
{
    const WorldExtents window = m_transforms.Window();
    if (!IsOutsideWindow(window, m_gpsFix.easting, m_gpsFix.northing))
        return;
    // With any other viewFollow value the window stays where it is, though the position is outside
    // it.
    if (m_gpsOptions.viewFollow == kGpsAutoZoom) {
        ZoomToExtents();
        Redraw();
    } else if (m_gpsOptions.viewFollow == kGpsAutoPan) {
        m_transforms.SetWindow(PanWindowTo(window, m_gpsFix.easting, m_gpsFix.northing));
        Redraw();
    }
}

void CQm1View::OnGpsOptions()
{
    CMainFrame* frame = Frame();
    GpsSession& session = SharedGpsSession();
    // The tool bar's thresholds replace the session's first, so that the dialog opens with what
    // the bar shows now.
    if (frame != nullptr && frame->GpsToolBar() != nullptr)
        session.thresholds = frame->GpsToolBar()->Thresholds();
    const int nextNumber = frame != nullptr ? frame->StatusBar()->GetPointNumber() : 0;
    CGpsOptionsDlg dialog(GpsOptionsForDialog(m_gpsOptions, session.thresholds, nextNumber), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    TakeGpsOptions(dialog.Values(), m_gpsOptions, session.thresholds);
    if (frame != nullptr && frame->GpsToolBar() != nullptr) {
        frame->GpsToolBar()->SetThresholds(session.thresholds);
        frame->update();
    }
}

void CQm1View::OnGpsPickup()
{
    // The options may have been set while there was no bar, so a new one starts from the session's
    // thresholds; OnGpsOptions would otherwise read the bar's own values back over them.
    if (CMainFrame* frame = Frame(); frame != nullptr && frame->GpsToolBar() == nullptr) {
        frame->CreateGpsToolBar();
        frame->GpsToolBar()->SetThresholds(SharedGpsSession().thresholds);
    }
    RunGpsProgram();
}

}  // namespace qm
