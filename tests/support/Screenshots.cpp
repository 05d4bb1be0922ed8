/*
 * Grabs a widget's picture into a PNG under the build folder; an empty result means the folder or
 * the file could not be written.
 */
#include "Screenshots.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace qm::test {

std::string SaveScreenshot(QWidget& widget, const std::string& name)
{
    const QString folder = QStringLiteral(QM_TEST_BUILD_DIR "/screenshots");
    if (!QDir().mkpath(folder))
        return {};
    const QString path = folder + QLatin1Char('/') + QString::fromStdString(name) + QStringLiteral(".png");
    return widget.grab().save(path, "PNG") ? path.toStdString() : std::string();
}

}  // namespace qm::test
