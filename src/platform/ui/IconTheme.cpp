/*
 * Sets the application's icon lookup in Qt: adds each data folder's icons folder to the search
 * paths, then settles the theme and the fallback theme.
 */
#include "platform/ui/IconTheme.h"

#include <QDir>
#include <QIcon>
#include <QStringList>

#include <cstdlib>

namespace qm {

namespace {

constexpr const char* kProgramIconTheme = "breeze";
constexpr const char* kDefaultDataFolders = "/usr/local/share:/usr/share";

}  // namespace

void UseIconTheme()
{
    // The icon folders of the XDG data folders, which Qt does not search without a desktop theme.
    const char* dataFolders = std::getenv("XDG_DATA_DIRS");
    // A variable that is set but empty counts as unset and gives the default folders.
    const QString folders = QString::fromLocal8Bit(
        dataFolders != nullptr && *dataFolders != '\0' ? dataFolders : kDefaultDataFolders);
    QStringList searchPaths = QIcon::themeSearchPaths();
    for (const QString& folder : folders.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QString icons = QDir(folder).filePath(QStringLiteral("icons"));
        // Folders Qt already searches keep their place; new ones go behind them.
        if (!searchPaths.contains(icons))
            searchPaths << icons;
    }
    QIcon::setThemeSearchPaths(searchPaths);
    if (QIcon::themeName().isEmpty())
        QIcon::setThemeName(QString::fromUtf8(kProgramIconTheme));
    QIcon::setFallbackThemeName(QString::fromUtf8(kProgramIconTheme));
}

}  // namespace qm
