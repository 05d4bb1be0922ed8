#pragma once

#include "platform/RecordingDeviceContext.h"

namespace qm::fuzz {

// A device of the recording device's size and text measures that keeps nothing it is given, so that
// a drawing of any length costs no memory.
class QuietDevice : public RecordingDeviceContext {
public:
    using RecordingDeviceContext::RecordingDeviceContext;

    void Polyline(const std::vector<DcPoint>&) override {}
    void Polygon(const std::vector<DcPoint>&) override {}
    void Ellipse(const DcRect&) override {}
    void Arc(const DcRect&, DcPoint, DcPoint) override {}
    void FillRect(const DcRect&, Rgb) override {}
    void SetPixel(DcPoint, Rgb) override {}
    void TextOut(DcPoint, const std::string&) override {}

protected:
    void DrawLine(DcPoint, DcPoint) override {}
};

}  // namespace qm::fuzz
