/*
 * Shows the height range of the point store, reads a datum and runs the conversion inside OnOK
 * while the dialog is still open. The conversion calls back with its progress, and the callback
 * lets pending events run so that the bar can repaint. ConvertSoundings opens the dialog and
 * refreshes the views only when it was accepted, so cancelling leaves them alone.
 */
#include "edit/ui/SoundingsDlg.h"

#include "common/ui/DataExchange.h"
#include "common/ui/WalkOrder.h"
#include "document/JobView.h"
#include "document/Qm1Doc.h"
#include "edit/DataUtilities.h"
#include "platform/UiServices.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace qm {

namespace {

constexpr char kTitle[] = "Convert Soundings To Levels";

QLineEdit* ReadOnlyText(const std::string& text, const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(QString::fromStdString(text), parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    // Without a focus policy the height texts can be neither tabbed nor clicked into, which keeps
    // the keyboard on the datum and the buttons.
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

}  // namespace

CSoundingsDlg::CSoundingsDlg(CQm1Doc& document, QWidget* parent)
    : CFieldWalkingDialog(parent), document_(document)
{
    setWindowTitle(QLatin1String(kTitle));
    const std::array<std::string, 2> range = HeightRangeTexts(document.m_pointStore);
    minimum_ = ReadOnlyText(range[0], "minimumHeight", this);
    maximum_ = ReadOnlyText(range[1], "maximumHeight", this);
    datum_ = new QLineEdit(this);
    datum_->setObjectName(QStringLiteral("datum"));
    double datum = 0.0;
    DataExchange dx(false);
    DDX_Double(dx, datum_, datum);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("progress"));
    progress_->hide();

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Minimum Height:"), this), 0, 0);
    grid->addWidget(minimum_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Maximum Height:"), this), 1, 0);
    grid->addWidget(maximum_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Datum Level:"), this), 2, 0);
    grid->addWidget(datum_, 2, 1);
    QHBoxLayout* buttons = MakeOkCancelRow();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(progress_);
    layout->addLayout(buttons);
    SetWalkOrder({datum_, OkButton(), CancelButton()});
    datum_->setFocus(Qt::OtherFocusReason);
    datum_->selectAll();
}

// Subtracting the dialog's own centre from the screen's centre gives its top left corner. A 400 by
// 200 dialog has its centre at (199, 99), so on a screen centred at (960, 540) it moves to (761,
// 441).
void CSoundingsDlg::showEvent(QShowEvent* event)
{
    CFieldWalkingDialog::showEvent(event);
    // Centred on the desktop.
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void CSoundingsDlg::OnOK()
{
    double datum = 0.0;
    DataExchange dx(true);
    DDX_Double(dx, datum_, datum);
    if (dx.Failed())
        return;
    // The controls are disabled before the conversion starts because its callback processes
    // events: a second click on OK would otherwise start another conversion inside the running
    // one.
    for (QWidget* control :
         std::initializer_list<QWidget*>{minimum_, maximum_, datum_, OkButton(), CancelButton()})
        control->setEnabled(false);
    progress_->show();
    WaitCursorScope wait;
    ConvertSoundingsToLevels(document_.m_pointStore, static_cast<float>(datum), [this](int done, int total) {
        progress_->setMaximum(total);
        progress_->setValue(done);
        UiServices::Current().ProcessPendingEvents();
    });
    accept();
}

void ConvertSoundings(CQm1Doc& document)
{
    CSoundingsDlg dialog(document, QApplication::activeWindow());
    if (dialog.exec() == QDialog::Accepted)
        document.UpdateAllViews(kHintJobData);
}

}  // namespace qm
