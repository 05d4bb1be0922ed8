#include "draw/ScreenLabels.h"

#include "common/DeviceMapping.h"
#include "document/ApplicationOptions.h"
#include "platform/DeviceContext.h"

namespace qm {

namespace {

// The label's top left from the point, in pixels.
constexpr double kLabelOffsetX = 5.0;
constexpr double kLabelOffsetY = -3.0;
// The screen text's size factor: 1 on the screen. A metafile recording scales the screen text by
// its reference device here.
constexpr int kScreenTextScale = 1;

}  // namespace

DcPoint ScreenLabelPosition(double x, double y)
{
    return {TruncateToDevice(x + kLabelOffsetX), TruncateToDevice(y + kLabelOffsetY)};
}

Font ScreenLabelFont(const ApplicationOptions& options)
{
    Font font;
    font.faceName = options.screenTextFont;
    font.height = kScreenTextScale * options.screenTextHeight;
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
