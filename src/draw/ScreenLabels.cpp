#include "draw/ScreenLabels.h"

#include "common/DeviceMapping.h"
#include "document/ApplicationOptions.h"
#include "document/PlanViewTransforms.h"
#include "draw/PlanDrawState.h"
#include "draw/PlanPaintContext.h"
#include "platform/DeviceContext.h"

namespace qm {

namespace {

// The label's top left from the point, in pixels.
constexpr double kLabelOffsetX = 5.0;
constexpr double kLabelOffsetY = -3.0;
// The screen text's size factor in a metafile: the reference device's pixels in a point, times this.
constexpr double kMetafilePointFactor = 0.35277777777777775 * 0.05;

// The screen text's size factor: 1 on the screen.
int ScreenTextScale(const PlanPaintContext& context)
{
    const PlanDrawState& state = context.state;
    if (!context.IsRecordingMetafile() || state.m_emfRefHorzSize <= 0)
        return 1;
    return static_cast<int>(static_cast<double>(state.m_emfRefHorzRes) * kMetafilePointFactor /
                            state.m_emfRefHorzSize * context.transforms.m_emfScale);
}

}  // namespace

DcPoint ScreenLabelPosition(double x, double y)
{
    return {TruncateToDevice(x + kLabelOffsetX), TruncateToDevice(y + kLabelOffsetY)};
}

Font ScreenLabelFont(const PlanPaintContext& context)
{
    const ApplicationOptions& options = context.options;
    Font font;
    font.faceName = options.screenTextFont;
    font.height = ScreenTextScale(context) * options.screenTextHeight;
    font.weight = kFontWeightNormal;
    return font;
}

ScreenLabelScope::ScreenLabelScope(DeviceContext& dc, const Font& font, Rgb colour)
    : dc_(dc), font_(dc.SelectFont(font)), colour_(dc.SetTextColour(colour)),
      mode_(dc.SetBackgroundMode(BackgroundMode::Transparent)), align_(dc.SetTextAlign(TextAlign{}))
{
}

ScreenLabelScope::~ScreenLabelScope()
{
    dc_.SetTextAlign(align_);
    dc_.SetBackgroundMode(mode_);
    dc_.SetTextColour(colour_);
    dc_.SelectFont(font_);
}

}  // namespace qm
