/*
 * Collects two database paths and a table of point ranges, and turns them into a report of how the
 * points moved. Both paths start as the open job's file, and Browse replaces either one. OnOk
 * reads the table, opens both databases and builds the report, and the dialog closes only once
 * both could be opened.
 */
#include "cogo/ui/PointMonitoringDlg.h"

#include "cogo/PointMonitoring.h"
#include "cogo/ui/CalculationTableGrid.h"
#include "common/RtfReport.h"
#include "common/TodayText.h"
#include "document/Qm1Doc.h"
#include "document/ui/CalculationLayout.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

namespace qm {

namespace {

using namespace calculation_layout;

constexpr int kColumnWidth = 70;
constexpr char kReportName[] = "monitor.rtf";
constexpr char kFilter[] = "Databases (db.*)";

}  // namespace

CPointMonitoringDlg::CPointMonitoringDlg(CQm1Doc& document, QWidget* parent)
    : QDialog(parent), document_(document)
{
    setWindowTitle(QStringLiteral("Point Monitoring"));
    oldDatabase_ = Named<QLineEdit>(this, "oldDatabase");
    newDatabase_ = Named<QLineEdit>(this, "newDatabase");
    QPushButton* browseOld = Button(this, "Browse", "browseOld");
    QPushButton* browseNew = Button(this, "Browse", "browseNew");
    table_ = new CCalculationTableGrid(
        {{"Old start pt", kColumnWidth}, {"New start pt", kColumnWidth}, {"Points in range", kColumnWidth}},
        {}, this);
    table_->setObjectName(QStringLiteral("table"));
    QPushButton* cancel = Button(this, "Cancel", "cancel");
    QPushButton* ok = DefaultButton(this, "OK+Display", "ok");
    connect(browseOld, &QPushButton::clicked, this, [this] { Browse(oldDatabase_); });
    connect(browseNew, &QPushButton::clicked, this, [this] { Browse(newDatabase_); });
    connect(cancel, &QPushButton::clicked, this, &CPointMonitoringDlg::reject);
    connect(ok, &QPushButton::clicked, this, &CPointMonitoringDlg::OnOk);

    auto* fields = new QGridLayout;
    AddField(*fields, "Old Database", oldDatabase_);
    // AddField has just appended a row, so rowCount() - 1 is that same row and the button lands
    // beside its field, in the third column.
    fields->addWidget(browseOld, fields->rowCount() - 1, 2);
    AddField(*fields, "New Database", newDatabase_);
    fields->addWidget(browseNew, fields->rowCount() - 1, 2);
    fields->addWidget(table_, fields->rowCount(), 0, 1, 3);
    LayOut(*this, fields, {ok, cancel});

    const QString jobFile = QString::fromStdString(JobPointFile());
    oldDatabase_->setText(jobFile);
    newDatabase_->setText(jobFile);
}

// The parts are joined with no separators added, so drive and folder must bring their own. The job
// name serves as the extension: a job named "abc" gives the file "db.abc".
std::string CPointMonitoringDlg::JobPointFile() const
{
    return document_.GetJobDrive() + document_.GetJobFolder() + "db." + document_.GetJobName();
}

std::string CPointMonitoringDlg::ReportPath() const
{
    return document_.GetJobDrive() + document_.GetJobFolder() + kReportName;
}

// Works on whichever field it is handed, so both buttons share it; a cancelled dialog leaves the
// field's text alone.
void CPointMonitoringDlg::Browse(QLineEdit* field)
{
    // The dialog starts on the field's file with its job name left open.
    const QString path = field->text();
    QFileDialog files(this, QString(), QString(), QString::fromLatin1(kFilter));
    files.setObjectName(QStringLiteral("databaseFileDialog"));
    // Qt's own dialog is used in place of the platform's, so the object name and the preset file
    // pattern apply to a Qt widget.
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setFileMode(QFileDialog::ExistingFile);
    files.setAcceptMode(QFileDialog::AcceptOpen);
    const QFileInfo info(path);
    files.setDirectory(info.absolutePath());
    // The last three characters, the length of a job name, give way to "*": "C:/jobs/db.abc"
    // becomes "C:/jobs/db.*", of which "db.*" is preset. A path of three characters or fewer has
    // nothing to keep and gives a plain "*".
    files.selectFile(path.size() > 3 ? QFileInfo(path.left(path.size() - 3) + "*").fileName()
                                     : QStringLiteral("*"));
    if (files.exec() != QDialog::Accepted || files.selectedFiles().isEmpty())
        return;
    field->setText(files.selectedFiles().front());
}

void CPointMonitoringDlg::OnOk()
{
    // Brings the text of a cell still being edited into the table before the rows are copied.
    table_->EndEditing();
    // Every table row goes in, blank ones included, so that positions in the list match the table;
    // picking out the usable rows is left to MonitoringLines.
    std::vector<MonitorRow> rows;
    rows.reserve(CCalculationTableGrid::kRows);
    for (int row = 0; row < CCalculationTableGrid::kRows; ++row)
        rows.push_back({table_->Cell(kOldStartColumn, row), table_->Cell(kNewStartColumn, row),
                        table_->Cell(kCountColumn, row)});
    // The stores are locals and last until OnOk returns, which covers the whole of the report's
    // calculation. If the old database fails to open, the new one is not tried, and the return
    // leaves the dialog up with its entries.
    MonitoredStore oldStore;
    MonitoredStore newStore;
    if (!oldStore.Open(oldDatabase_->text().toStdString(), document_.m_pointStore) ||
        !newStore.Open(newDatabase_->text().toStdString(), document_.m_pointStore))
        return;
    // The date and the output units are gathered here so that the report's calculation needs no
    // access to the document.
    const MonitorJob job{FormatToday('/'), document_.m_modes.distanceOutputUnit,
                         document_.m_modes.bearingOutputUnit};
    OpenRtfReport(MonitoringLines(oldStore.Store(), newStore.Store(), rows, job), ReportPath(), false);
    accept();
}

void RunPointMonitoring(CQm1Doc& document)
{
    CPointMonitoringDlg dialog(document, QApplication::activeWindow());
    dialog.exec();
}

}  // namespace qm
