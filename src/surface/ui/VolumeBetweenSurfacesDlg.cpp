/*
 * Collects a request for the volume between two surfaces and hands it to RunVolumeBetweenSurfaces.
 * Each side of the dialog pairs a job path with the surface list loaded from it; LoadSurfaces
 * refills list and combo together, whether the path came from the constructor, the keyboard or the
 * file dialog. OnOk reads the fields into values_ and looks the chosen surfaces up in those lists,
 * so a side without a loaded list stops the run. A picked string arrives through OnCoordMsg and
 * only fills the bounding fields.
 */
#include "surface/ui/VolumeBetweenSurfacesDlg.h"

#include "common/ui/DataExchange.h"
#include "document/Qm1Doc.h"
#include "document/ui/CalculationLayout.h"
#include "jobdb/JobPath.h"
#include "jobdb/ui/FolderCombo.h"
#include "jobdb/ui/StringIdCombo.h"
#include "platform/Cp1252.h"
#include "platform/FileNames.h"
#include "platform/UiServices.h"
#include "surface/JobSurfaces.h"
#include "surface/Surface.h"
#include "surface/SurfaceList.h"
#include "surface/ui/SurfaceCombo.h"

#include <filesystem>

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace qm {

namespace {

using namespace calculation_layout;

// Program strings are in code page 1252 and Qt's are Unicode; text going to a control passes
// through here, and Typed takes it back the other way.
QString Shown(const std::string& text)
{
    return QString::fromStdString(Cp1252ToUtf8(text));
}

std::string Typed(const QString& text)
{
    return Utf8ToCp1252(text.toStdString());
}

}  // namespace

CVolumeBetweenSurfacesDlg::CVolumeBetweenSurfacesDlg(const CalculationSetting& setting, QWidget* parent)
    : CCalculationDialog(setting, parent), fileName_(Named<QLineEdit>(this, "1018")),
      major_(Named<QLineEdit>(this, "1020")), minor_(Named<QLineEdit>(this, "1021")),
      isopachs_(Captioned<QCheckBox>(this, "Isopacs", "1022")), folder_(Named<CFolderCombo>(this, "963")),
      stringId_(Named<CStringIdCombo>(this, "964")), ok_(DefaultButton(this, "OK", "ok")),
      cancel_(Button(this, "Cancel", "cancel"))
{
    setWindowTitle(QStringLiteral("Volume Between Surfaces"));
    base_.path = Named<QLineEdit>(this, "1010");
    base_.surfaces = Named<SurfaceCombo>(this, "1012");
    overlay_.path = Named<QLineEdit>(this, "1014");
    overlay_.surfaces = Named<SurfaceCombo>(this, "1015");
    QPushButton* changeBase = Button(this, "Change...", "1009");
    QPushButton* changeOverlay = Button(this, "Change...", "1013");
    // Room for a whole job path.
    for (QLineEdit* path : {base_.path, overlay_.path})
        path->setMinimumWidth(path->fontMetrics().averageCharWidth() * 48);
    // Editable, so that a folder or ID missing from the rows can be typed, and OnCoordMsg can set
    // such a text.
    folder_->setEditable(true);
    stringId_->setEditable(true);
    folder_->SetDocument(&Document().GetStringFolders());
    stringId_->SetDocument(&Document().GetStringFolders());

    auto* grid = new QGridLayout;
    AddField(*grid, "Base Job", base_.path);
    AddField(*grid, "", changeBase);
    AddField(*grid, "Base Surface", base_.surfaces);
    AddField(*grid, "Overlay Job", overlay_.path);
    AddField(*grid, "", changeOverlay);
    AddField(*grid, "Overlay Surface", overlay_.surfaces);
    AddField(*grid, "File Name", fileName_);
    AddField(*grid, "Major", major_);
    AddField(*grid, "Minor", minor_);
    AddField(*grid, "", isopachs_);
    AddField(*grid, "Bounding String", folder_);
    AddField(*grid, "String ID", stringId_);
    LayOut(*this, grid, {ok_, cancel_});
    connect(changeBase, &QPushButton::clicked, this, [this] { OnChange(base_); });
    connect(changeOverlay, &QPushButton::clicked, this, [this] { OnChange(overlay_); });
    // A path typed by hand lists its job's surfaces too.
    connect(base_.path, &QLineEdit::editingFinished, this, [this] { LoadSurfaces(base_); });
    connect(overlay_.path, &QLineEdit::editingFinished, this, [this] { LoadSurfaces(overlay_); });
    connect(ok_, &QPushButton::clicked, this, &CVolumeBetweenSurfacesDlg::OnOk);
    connect(cancel_, &QPushButton::clicked, this, &CVolumeBetweenSurfacesDlg::OnCancel);

    // No separator is put in, so the folder has to end with one: drive "C:", folder "/jobs/" and
    // job "site" give C:/jobs/db.site.
    const std::string ownJob =
        Document().GetJobDrive() + Document().GetJobFolder() + "db." + Document().GetJobName();
    base_.path->setText(Shown(ownJob));
    overlay_.path->setText(Shown(ownJob));
    DataExchange load(false);
    DDX_Text(load, fileName_, values_.fileName);
    DDX_Double(load, major_, values_.major);
    DDX_Double(load, minor_, values_.minor);
    // setText does not send editingFinished, so the lists are loaded by hand, once the paths are
    // in place.
    LoadSurfaces(base_);
    LoadSurfaces(overlay_);
}

// Defined here because the unique_ptr in JobSide needs the whole JobSurfaceList type to delete it,
// and the header only declares that class.
CVolumeBetweenSurfacesDlg::~CVolumeBetweenSurfacesDlg() = default;

void CVolumeBetweenSurfacesDlg::LoadSurfaces(JobSide& side)
{
    // The old list and rows go first, so a path that fails the tests below leaves an empty side,
    // which TakeSide refuses, rather than the surfaces of the former job.
    side.list.reset();
    side.surfaces->clear();
    const std::string path = Typed(side.path->text());
    std::error_code error;
    if (!IsPointFilePath(path) || !std::filesystem::is_regular_file(path, error))
        return;
    const FolderAndName parts = SplitFolderAndName(path);
    // substr(3) drops the "db." prefix, so db.site opens job site. The path test above has to come
    // first, as substr throws on a name shorter than three characters.
    side.list = std::make_unique<JobSurfaceList>("", parts.folder, parts.name.substr(3), Store(),
                                                 Document().m_modes.distanceOutputUnit);
    side.surfaces->FillSurfaces(**side.list);
    if (side.surfaces->count() > 0)
        side.surfaces->setCurrentIndex(0);
}

void CVolumeBetweenSurfacesDlg::OnChange(JobSide& side)
{
    QFileDialog files(this, QStringLiteral("Open"),
                      Shown(Document().GetJobDrive() + Document().GetJobFolder()),
                      QStringLiteral("Databases (db.*)"));
    files.setObjectName(QStringLiteral("jobFileDialog"));
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setFileMode(QFileDialog::ExistingFile);
    files.setAcceptMode(QFileDialog::AcceptOpen);
    if (files.exec() != QDialog::Accepted || files.selectedFiles().isEmpty())
        return;
    const std::string chosen = Typed(files.selectedFiles().front());
    // The name filter only narrows what is listed, so the chosen file is checked before the side
    // is touched; a refusal keeps the former path and surfaces.
    if (!IsPointFilePath(chosen)) {
        UiServices::Current().Message(NotAJobPathMessage(chosen), MessageIcon::Warning);
        return;
    }
    side.path->setText(Shown(chosen));
    LoadSurfaces(side);
}

int CVolumeBetweenSurfacesDlg::OnCoordMsg(int code, const CoordMsgPayload& payload)
{
    // The payload is a variant holding a pointer: get_if gives null for another kind of payload,
    // and the pointer inside may be null as well.
    const auto* picked = std::get_if<const PickedString*>(&payload);
    if (code != coord_msg::kPickedString || picked == nullptr || *picked == nullptr ||
        (*picked)->stringIndex == -1)
        return 1;
    const PickedString& string = **picked;
    folder_->setEditText(Shown(string.folderName));
    // The ID combo is filled for the picked folder before it is searched. MatchFixedString ignores
    // case, and an ID not found is entered as text.
    stringId_->Fill(string.folderName, false);
    const int entry = stringId_->findText(Shown(string.stringId), Qt::MatchFixedString);
    if (entry >= 0)
        stringId_->setCurrentIndex(entry);
    else
        stringId_->setEditText(Shown(string.stringId));
    SelectField(stringId_);
    return 1;
}

bool CVolumeBetweenSurfacesDlg::TakeSide(const JobSide& side, std::string& job, int& number, int& type,
                                         std::string& name)
{
    job = Typed(side.path->text());
    CSurface* surface =
        side.list ? (*side.list)->FindByNumber(side.surfaces->SelectedSurfaceNumber()) : nullptr;
    if (surface == nullptr)
        return false;
    number = surface->m_number;
    type = surface->m_type;
    name = surface->m_name;
    return true;
}

void CVolumeBetweenSurfacesDlg::OnOk()
{
    if (!ApplyButtonHasFocus(ok_))
        return;
    DataExchange save(true);
    DDX_Text(save, fileName_, values_.fileName);
    DDX_Double(save, major_, values_.major);
    DDX_Double(save, minor_, values_.minor);
    // One check covers the three fields; on failure nothing more is read and the dialog stays
    // open.
    if (save.Failed())
        return;
    values_.isopachs = isopachs_->isChecked() ? 1 : 0;
    values_.boundingFolder = Typed(folder_->currentText());
    values_.boundingId = Typed(stringId_->currentText());
    if (!TakeSide(base_, values_.baseJob, values_.baseSurface, values_.baseType, values_.baseName) ||
        !TakeSide(overlay_, values_.overlayJob, values_.overlaySurface, values_.overlayType,
                  values_.overlayName)) {
        UiServices::Current().Message(NotAJobPathMessage(Typed(base_.path->text())), MessageIcon::Warning);
        return;
    }
    if (RunVolumeBetweenSurfaces(Document(), values_))
        OnCancel();  // the run is done: the dialog closes as Cancel closes it
}

}  // namespace qm
