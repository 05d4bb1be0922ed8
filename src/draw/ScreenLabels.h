#pragma once

#include "platform/DrawingTypes.h"

namespace qm {

class DeviceContext;
struct PlanPaintContext;

// Where the plan view writes a point's label on the screen: right of and above the point at the
// screen position (x, y).
DcPoint ScreenLabelPosition(double x, double y);

// The screen-text font of the program's settings, at the screen's size; in a metafile its height
// scaled by trunc(HorzRes · 0.35277777777777775 / HorzSize · m_emfScale · 0.05) of the metafile's
// reference device.
Font ScreenLabelFont(const PlanPaintContext& context);

// A font and text colour for labels on a transparent background, left-top aligned, for the length
// of a drawing; what the context had is put back afterwards.
class ScreenLabelScope {
public:
    ScreenLabelScope(DeviceContext& dc, const Font& font, Rgb colour);
    ~ScreenLabelScope();
    ScreenLabelScope(const ScreenLabelScope&) = delete;
    ScreenLabelScope& operator=(const ScreenLabelScope&) = delete;

private:
    DeviceContext& dc_;
    Font font_;
    Rgb colour_;
    BackgroundMode mode_;
    TextAlign align_;
};

}  // namespace qm
