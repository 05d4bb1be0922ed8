/*
 * Saves pictures as PNG files below the build directory; a widget is first rendered to an image,
 * then takes the same path as a ready-made one.
 */
#include "testing/Screenshots.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace qm::test {

std::string SaveScreenshot(QWidget& widget, const std::string& name)
{
    return SaveScreenshotImage(widget.grab().toImage(), name);
}

std::string SaveScreenshotImage(const QImage& image, const std::string& name)
{
    const QString folder = QStringLiteral(QM_TEST_BUILD_DIR "/screenshots");
    // mkpath also succeeds when the folder already exists, so repeated runs get past this.
    if (!QDir().mkpath(folder))
        return {};
    const QString path = folder + QLatin1Char('/') + QString::fromStdString(name) + QStringLiteral(".png");
    return image.save(path, "PNG") ? path.toStdString() : std::string();
}

}  // namespace qm::test
