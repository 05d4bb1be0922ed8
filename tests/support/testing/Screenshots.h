#pragma once

#include <string>

class QImage;
class QWidget;

namespace qm::test {

// Writes what the widget shows to <build>/screenshots/<name>.png, for a reviewer to look at.
// Returns the file's path, or an empty text when it could not be written.
std::string SaveScreenshot(QWidget& widget, const std::string& name);
// The same for a picture made otherwise (a printed page rasterised).
std::string SaveScreenshotImage(const QImage& image, const std::string& name);

}  // namespace qm::test
