/*
 * Makes the other views follow a pick or the cursor in one view. A plan position is turned into a
 * chainage along the reference line that is on, and the sender's kind decides which views respond.
 * A pick moves the section views to the nearest section; cursor tracking draws crosses and
 * chainage cursors, and moves sections only for the 3D view.
 */
#include "document/JobView.h"
#include "document/Qm1Doc.h"
#include "document/RoadServices.h"

#include <cmath>

namespace qm {

namespace {

// The chainage of a position when no reference line is on; positions and chainages farther out
// than kFarValue track nothing.
constexpr double kNoRoadChainage = 1e20;
constexpr double kFarValue = 1e10;

bool IsFar(double value)
{
    // Written as a negated comparison so that NaN, for which every comparison is false, also
    // counts as far.
    return !(std::abs(value) <= kFarValue);
}

bool IsVisibleOfKind(const JobView& view, ViewKind kind)
{
    return view.GetViewKind() == kind && view.IsViewVisible();
}

}  // namespace

// Uses the first line that is on. If that line yields no chainage, later lines are not tried. The
// 1e20 returned then lies beyond kFarValue, so the callers' IsFar test catches it.
double CQm1Doc::NearestReferenceChainage(double easting, double northing)
{
    const RoadParameterSwitches* parameters = GetRoadParameters();
    RoadObjects* roads = GetRoadObjects();
    if (parameters == nullptr || roads == nullptr)
        return kNoRoadChainage;
    for (int line = 0; line < kRoadLineCount; ++line) {
        if (!parameters->IsRefLineOn(line))
            continue;
        double chainage = kNoRoadChainage;
        return roads->DesignLines().NearestChainage(line, easting, northing, chainage) ? chainage
                                                                                       : kNoRoadChainage;
    }
    return kNoRoadChainage;
}

void CQm1Doc::MoveSectionViews(double chainage)
{
    // A job without sections shows section 0.
    RoadObjects* roads = GetRoadObjects();
    RoadSectionSet* sections = roads != nullptr ? &roads->Sections() : nullptr;
    if (sections != nullptr && sections->GetSectionCount() <= 0)
        sections = nullptr;
    for (JobView* view : m_views) {
        SectionViewPlace* place =
            IsVisibleOfKind(*view, ViewKind::Section) ? view->GetSectionPlace() : nullptr;
        if (place == nullptr)
            continue;
        *place = SectionViewPlace{};
        // The place was reset just above, so any other setting of the view returns to its default
        // along with the new section.
        place->currentSection = sections != nullptr ? sections->FindNearestSection(chainage) : 0;
        view->InvalidateView();
    }
}

// A pick in a plan view ignores the chainage passed in and derives its own; a pick in a profile
// view uses it and ignores the position. Picks in other kinds of view move nothing.
void CQm1Doc::SyncViewsToPick(JobView* sender, double easting, double northing, double chainage)
{
    if (sender == nullptr)
        return;
    const std::optional<ViewKind> kind = sender->GetViewKind();
    if (kind == ViewKind::Plan) {
        chainage = NearestReferenceChainage(easting, northing);
        if (IsFar(chainage))
            return;
    } else if (kind != ViewKind::Profile) {
        return;
    }
    MoveSectionViews(chainage);
}

void CQm1Doc::TrackCursorInViews(JobView* sender, double easting, double northing, double chainage)
{
    // A far position ends tracking for every kind of sender, even where only the chainage would be
    // used.
    if (sender == nullptr || IsFar(easting) || IsFar(northing))
        return;
    const std::optional<ViewKind> kind = sender->GetViewKind();
    if (!kind)
        return;
    const auto planCross = [&] {
        for (JobView* view : m_views)
            if (IsVisibleOfKind(*view, ViewKind::Plan))
                view->DrawTrackingCross(easting, northing);
    };
    // Takes the chainage as an argument because some cases pass the sender's and others one worked
    // out from the position.
    const auto profileCursor = [&](double at) {
        for (JobView* view : m_views)
            if (IsVisibleOfKind(*view, ViewKind::Profile))
                view->TrackChainage(at);
    };
    switch (*kind) {
    case ViewKind::Plan:
        chainage = NearestReferenceChainage(easting, northing);
        if (IsFar(chainage))
            return;
        profileCursor(chainage);
        // Section views only mark the point here; they keep the section they show.
        for (JobView* view : m_views)
            if (IsVisibleOfKind(*view, ViewKind::Section))
                view->TrackPoint(chainage, easting, northing);
        return;
    case ViewKind::Profile: planCross(); return;
    // The sender's chainage is used as it comes, with no reference line looked up.
    case ViewKind::Section:
        planCross();
        profileCursor(chainage);
        return;
    case ViewKind::ThreeD:
        // Drawn before the chainage is looked up, so plan views follow even when no reference line
        // is on.
        planCross();
        chainage = NearestReferenceChainage(easting, northing);
        if (IsFar(chainage))
            return;
        profileCursor(chainage);
        MoveSectionViews(chainage);
        return;
    }
}

}  // namespace qm
