/*
 * Builds the QAction for a command number from two sources: the text and rows of the command
 * table, and the table of pictures held here. MakeCommandAction takes the text apart first, then
 * looks for a row with a check mark, and last asks FindPicture and CommandIcon for the image. A
 * number without text leaves early, so it gets neither check mark nor picture.
 */
#include "shell/CommandActions.h"

#include "document/Commands.h"
#include "shell/commands/CommandTable.h"

#include <QAction>
#include <QFile>
#include <QIcon>
#include <QKeySequence>

#include <algorithm>

namespace qm {

namespace {

using namespace command;

// The picture of a command that menus and toolbars show: a desktop theme icon name, or a file of
// the program's own icons when it starts with ':'; and the toolbar's tip where the menu text alone
// would not tell two buttons apart.
struct CommandPicture {
    int id;
    const char* icon;
    // Left null, no tip is set and Qt derives one from the action's text.
    const char* toolTip = nullptr;
};

// Commands missing from this table are shown without a picture. The search takes the first match,
// so a second entry for the same id would have no effect.
constexpr CommandPicture kPictures[] = {
    {kFileNew, "document-new"},
    {kFileOpen, "document-open"},
    {kFileClose, "document-close"},
    {kFileSave, "document-save"},
    {kFileSaveAs, "document-save-as"},
    {kPrint, "document-print"},
    {kPrintPreview, "document-print-preview"},
    {kExit, "application-exit"},
    {kCut, "edit-cut"},
    {kCopy, "edit-copy"},
    {kPaste, "edit-paste"},
    {kPan, "transform-browse"},
    {kZoomOut, "zoom-out"},
    {kZoomIn, "zoom-in"},
    {kZoomWindow, "zoom-select"},
    {kModeSheet, ":/icons/mode-sheet.svg"},
    {kLayerSheet, ":/icons/layer-sheet.svg"},
    {kAddPoints, ":/icons/add-points.svg"},
    {kSingleSelection, ":/icons/select-point.svg"},
    {kSingleStringSelection, ":/icons/select-string.svg"},
    {kQuery, ":/icons/query.svg"},
    {kDisplayProfile, ":/icons/display-profile.svg"},
    {kDisplaySection, ":/icons/display-section.svg"},
    {kJoin, ":/icons/join.svg"},
    {kBearingDistance, ":/icons/bearing-distance.svg"},
    {kAngleDistance, ":/icons/angle-distance.svg"},
    {kRadiate, ":/icons/radiate.svg"},
    {kBearingIntersection, ":/icons/bearing-intersection.svg"},
    {kDistanceIntersection, ":/icons/distance-intersection.svg"},
    {kBearingDistanceIntersection, ":/icons/bearing-distance-intersection.svg"},
    {kFormModel, ":/icons/form-model.svg"},
    {kSelectTrianglesByLine, ":/icons/select-triangles-by-line.svg"},
    {kCalculateContours, ":/icons/contours.svg"},
    {kProfilesSections, ":/icons/profiles-sections.svg"},
    {kSurfaceToSurface, ":/icons/surface-to-surface.svg"},
    {kProfileParameters, ":/icons/profile-parameters.svg"},
    {kSectionParameters, ":/icons/section-parameters.svg"},
    {kPlotProfileParameters, ":/icons/plot-profile-parameters.svg", "Plot Profile Parameters"},
    {kPlotSectionParameters, ":/icons/plot-section-parameters.svg", "Plot Cross Section Parameters"},
    {kNaturalVolumeParameters, ":/icons/natural-volume-parameters.svg"},
    {kGpsStartStop, ":/icons/gps-start-stop.svg"},
    {kGpsOptions, ":/icons/gps-options.svg"},
    {kGpsResetLocal, ":/icons/gps-reset-local.svg"},
    {kHelpIndex, "help-contents"},
    {kContextHelp, "help-contextual"},
    {kAbout, "help-about"},
};

// The result points into the constant table, so it stays valid for the whole run; null means the
// command has no entry.
const CommandPicture* FindPicture(int id)
{
    const auto found = std::find_if(std::begin(kPictures), std::end(kPictures),
                                    [id](const CommandPicture& picture) { return picture.id == id; });
    return found == std::end(kPictures) ? nullptr : found;
}

QIcon CommandIcon(const char* name)
{
    const QString iconName = QString::fromUtf8(name);
    // The file is checked first because a QIcon made from a missing file name is not null, and a
    // toolbar would then show an empty picture instead of the text.
    if (iconName.startsWith(':'))
        return QFile::exists(iconName) ? QIcon(iconName) : QIcon();
    // An icon name the desktop theme lacks gives a null icon here.
    return QIcon::fromTheme(iconName);
}

}  // namespace

QAction* MakeCommandAction(int id, QObject* parent)
{
    auto* action = new QAction(parent);
    action->setObjectName(QStringLiteral("command%1").arg(id));
    const char* rowText = CommandText(id);
    if (rowText == nullptr) {
        action->setText(QString::number(id));
        return action;
    }
    // "prompt\nshort name": the menu and toolbar show the short name, the status bar the prompt.
    QString text = QString::fromUtf8(rowText);
    // For example, "Open a job\nOpen\tCtrl+O" breaks at 10: "Open a job" becomes the status tip
    // and "Open\tCtrl+O" goes on to the next step. Without a line break no status tip is set and
    // the whole text goes on.
    const qsizetype lineBreak = text.indexOf('\n');
    if (lineBreak >= 0) {
        action->setStatusTip(text.left(lineBreak).trimmed());
        text = text.mid(lineBreak + 1);
    }
    // The tab is looked for only in what the line break left over. In "Open\tCtrl+O" it stands at
    // 4, so "Ctrl+O" becomes the shortcut and "Open" the text.
    const qsizetype tab = text.indexOf('\t');
    if (tab >= 0) {
        action->setShortcut(QKeySequence(text.mid(tab + 1)));
        text = text.left(tab);
    }
    action->setText(text);
    // A command that shows a check mark: the menu shows the mark rather than its picture.
    for (const CommandRow* row : RowsOf(id)) {
        // One row with a check function is enough, whatever the command's other rows hold.
        if (row->checked != nullptr) {
            action->setCheckable(true);
            action->setIconVisibleInMenu(false);
        }
    }
    if (const CommandPicture* picture = FindPicture(id)) {
        action->setIcon(CommandIcon(picture->icon));
        if (picture->toolTip != nullptr)
            action->setToolTip(QString::fromUtf8(picture->toolTip));
    }
    return action;
}

}  // namespace qm
