/*
 * Computes the 256-entry colour table by rule and finds the entry closest to a given colour. The
 * table is built on the first call of AciPalette and shared from then on. Each matcher keeps its
 * own map of answers, so the linear search runs once for each distinct colour it is asked about.
 */
#include "exchange/AciColours.h"

#include <cmath>
#include <cstdlib>

namespace qm {

namespace {

// These constants depend on each other: 24 hues of 15 degrees close the circle, and ten entries
// for each hue fill 10 to 249, right up to the first grey at 250.
constexpr int kHues = 24;
constexpr double kHueStepDegrees = 15.0;
constexpr double kShadeLevels[] = {1.0, 0.65, 0.5, 0.3, 0.15};
constexpr std::size_t kFirstHueEntry = 10;
constexpr std::size_t kFirstGreyEntry = 250;
constexpr std::uint8_t kGreys[] = {84, 118, 152, 187, 221, 255};
// Colours whose channels are all below this are taken for black, which drawings show as white.
constexpr int kBlackBelow = 5;
constexpr std::uint16_t kWhiteEntry = 7;

// A channel value rounded to the nearest integer, halves to even.
std::uint8_t RoundChannel(double value)
{
    return static_cast<std::uint8_t>(std::nearbyint(value));
}

// The fraction of one channel on the piecewise-linear hue wheel: 1 over the 120 degrees centred on
// the channel's own hue, 0 over the opposite 120, and a linear ramp over the 60 on each side.
double ChannelFraction(double hueDegrees, double channelHueDegrees)
{
    // Adding 540 keeps the argument of fmod positive, and taking off 180 leaves the shorter way
    // round the wheel. Hue 30 against channel 120 gives 450, then 90, then -90, so it is 90 away
    // and the fraction is 0.5.
    double away = std::fabs(std::fmod(hueDegrees - channelHueDegrees + 540.0, 360.0) - 180.0);
    if (away <= 60.0)
        return 1.0;
    if (away >= 120.0)
        return 0.0;
    return (120.0 - away) / 60.0;
}

std::array<Rgb, 256> BuildPalette()
{
    std::array<Rgb, 256> palette{};
    palette[0] = {0, 0, 0};
    palette[1] = {255, 0, 0};
    palette[2] = {255, 255, 0};
    palette[3] = {0, 255, 0};
    palette[4] = {0, 255, 255};
    palette[5] = {0, 0, 255};
    palette[6] = {255, 0, 255};
    palette[7] = {255, 255, 255};
    palette[8] = {152, 152, 152};
    palette[9] = {192, 192, 192};
    for (int hue = 0; hue < kHues; ++hue) {
        const double degrees = hue * kHueStepDegrees;
        const double fractions[3] = {ChannelFraction(degrees, 0.0), ChannelFraction(degrees, 120.0),
                                     ChannelFraction(degrees, 240.0)};
        for (int shade = 0; shade < 5; ++shade) {
            const double level = 255.0 * kShadeLevels[shade];
            double full[3];
            double pale[3];
            for (int channel = 0; channel < 3; ++channel) {
                full[channel] = level * fractions[channel];
                // Halfway from the full colour to the grey of the same level: at level 255 a
                // channel of 0 becomes 127.5, stored as 128, while one of 255 stays.
                pale[channel] = full[channel] + (level - full[channel]) / 2.0;
            }
            // Even offsets hold the full colour and odd ones its pale form: hue 2 with shade 3
            // gives 10 + 20 + 6 = 36, its pale form 37.
            const std::size_t entry =
                kFirstHueEntry + 10 * static_cast<std::size_t>(hue) + 2 * static_cast<std::size_t>(shade);
            palette[entry] = {RoundChannel(full[0]), RoundChannel(full[1]), RoundChannel(full[2])};
            palette[entry + 1] = {RoundChannel(pale[0]), RoundChannel(pale[1]), RoundChannel(pale[2])};
        }
    }
    for (std::size_t grey = 0; grey < 6; ++grey)
        palette[kFirstGreyEntry + grey] = {kGreys[grey], kGreys[grey], kGreys[grey]};
    return palette;
}

std::uint16_t SearchPalette(Rgb colour)
{
    if (colour.red < kBlackBelow && colour.green < kBlackBelow && colour.blue < kBlackBelow)
        return kWhiteEntry;
    const std::array<Rgb, 256>& palette = AciPalette();
    // Above the largest possible sum, 3 * 255 = 765, so the first entry is always accepted.
    int best = 768;
    std::uint16_t nearest = 0;
    for (std::size_t entry = 0; entry < palette.size(); ++entry) {
        const Rgb& candidate = palette[entry];
        const int distance = std::abs(candidate.red - colour.red) + std::abs(candidate.green - colour.green) +
                             std::abs(candidate.blue - colour.blue);
        // The strict comparison keeps the lowest of equal entries: pure red stands at 1 and at 10,
        // and the answer is 1.
        if (distance < best) {
            best = distance;
            nearest = static_cast<std::uint16_t>(entry);
            if (distance == 0)
                break;
        }
    }
    return nearest;
}

}  // namespace

const std::array<Rgb, 256>& AciPalette()
{
    static const std::array<Rgb, 256> palette = BuildPalette();
    return palette;
}

std::uint16_t AciColourMatcher::Nearest(Rgb colour)
{
    // One lookup finds or reserves the slot; the 0 only holds the place until the search fills it.
    const auto [answer, isNew] = answers_.try_emplace(colour.ToColorRef(), 0);
    if (isNew)
        answer->second = SearchPalette(colour);
    return answer->second;
}

}  // namespace qm
