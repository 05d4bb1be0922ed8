/*
 * Takes the inputs for storage capacity volumes, moving them between the controls and the public
 * members through Exchange, which works in both directions. The caller sets the members before
 * exec, which loads them and fills the surface combo. On OK, accept saves the fields, then takes
 * the surface, and closes only when both succeed.
 */
#include "surface/ui/StorageCapacityDlg.h"

#include "common/ui/DataExchange.h"
#include "document/ui/CalculationLayout.h"
#include "surface/ui/SurfaceCombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace qm {

using namespace calculation_layout;

CStorageCapacityDlg::CStorageCapacityDlg(QWidget* parent)
    : QDialog(parent), volumeType_(Named<QComboBox>(this, "1023")), east_(Named<QLineEdit>(this, "1024")),
      north_(Named<QLineEdit>(this, "1025")), limit_(Named<QLineEdit>(this, "1027")),
      interval_(Named<QLineEdit>(this, "1026")), surface_(Named<SurfaceCombo>(this, "1008")),
      screen_(Captioned<QCheckBox>(this, "Screen", "1006")),
      file_(Captioned<QCheckBox>(this, "File", "1007")), fileName_(Named<QLineEdit>(this, "1005"))
{
    setWindowTitle(QStringLiteral("Storage Capacity Volumes"));
    volumeType_->addItems({QStringLiteral("Dam Volume"), QStringLiteral("Stockpile Volume")});
    auto* grid = new QGridLayout;
    AddField(*grid, "Volume Type", volumeType_);
    AddField(*grid, "Start Point East", east_);
    AddField(*grid, "Start Point North", north_);
    AddField(*grid, "Limit Value", limit_);
    AddField(*grid, "Interval", interval_);
    AddField(*grid, "Surface", surface_);
    AddField(*grid, "Output", screen_);
    // The empty caption puts this box under "Screen" as a second line of "Output".
    AddField(*grid, "", file_);
    AddField(*grid, "File Name", fileName_);
    QPushButton* ok = DefaultButton(this, "OK", "ok");
    QPushButton* cancel = Button(this, "Cancel", "cancel");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    LayOut(*this, grid, {ok, cancel});
}

bool CStorageCapacityDlg::Exchange(bool saving)
{
    DataExchange dx(saving);
    // The combo and check boxes have no text that could fail to parse, so they are copied
    // directly. Their members are already updated when a number further down is refused.
    if (saving) {
        m_volumeType = volumeType_->currentIndex();
        m_screen = screen_->isChecked() ? 1 : 0;
        m_file = file_->isChecked() ? 1 : 0;
    } else {
        volumeType_->setCurrentIndex(m_volumeType);
        screen_->setChecked(m_screen != 0);
        file_->setChecked(m_file != 0);
    }
    DDX_Double(dx, east_, m_east);
    DDX_Double(dx, north_, m_north);
    DDX_Double(dx, limit_, m_limit);
    DDX_Double(dx, interval_, m_interval);
    // The range check follows the exchange of the same field because it tests the value just read:
    // 12000 is refused on saving.
    DDV_MinMaxDouble(dx, interval_, m_interval, 0.0, 10000.0);
    DDX_Text(dx, fileName_, m_fileName);
    return !dx.Failed();
}

int CStorageCapacityDlg::exec()
{
    Exchange(false);
    Fill(*surface_);
    limit_->setFocus(Qt::OtherFocusReason);
    limit_->selectAll();
    return QDialog::exec();
}

void CStorageCapacityDlg::accept()
{
    // The surface is taken only once the fields have been read; if either step fails, the dialog
    // stays open.
    if (!Exchange(true) || !Take(*surface_))
        return;
    QDialog::accept();
}

}  // namespace qm
