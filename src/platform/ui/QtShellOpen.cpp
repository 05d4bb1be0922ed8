/*
 * Turns a path into a file URL for the desktop and warns the user on failure.
 */
#include "platform/ui/QtShellOpen.h"

#include "platform/UiServices.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>

namespace qm {

namespace {

QString LocalName(const std::string& path)
{
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

}  // namespace

QUrl FileUrlOf(const std::string& path)
{
    // Made absolute first, since fromLocalFile would leave a relative path relative.
    return QUrl::fromLocalFile(QFileInfo(LocalName(path)).absoluteFilePath());
}

bool QtShellOpen::Open(const std::string& path)
{
    // Short-circuits, so an empty or missing path never reaches the desktop.
    if (path.empty() || !QFileInfo::exists(LocalName(path)) || !QDesktopServices::openUrl(FileUrlOf(path))) {
        UiServices::Current().Message(UnableToOpenText(path), MessageIcon::Warning);
        return false;
    }
    return true;
}

}  // namespace qm
