/*
 * Edits a single number and accepts it only within its range. The constructor shows the value
 * passed in, and OnOk reads the field into a local that replaces the member after the checks.
 * Tolerance() thus gives the old value after Cancel.
 */
#include "cogo/ui/DigitizerToleranceDlg.h"

#include "common/ui/DataExchange.h"
#include "document/ui/CalculationLayout.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace qm {

namespace {

using namespace calculation_layout;

constexpr double kLargestTolerance = 100000.0;

}  // namespace

CDigitizerToleranceDlg::CDigitizerToleranceDlg(double tolerance, QWidget* parent)
    : QDialog(parent), tolerance_(tolerance)
{
    setWindowTitle(QStringLiteral("Change minimum distance between digitized points"));
    distance_ = Named<QLineEdit>(this, "minimumDistance");
    QPushButton* ok = DefaultButton(this, "OK", "ok");
    QPushButton* cancel = Button(this, "Cancel", "cancel");
    connect(ok, &QPushButton::clicked, this, &CDigitizerToleranceDlg::OnOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* fields = new QGridLayout;
    AddField(*fields, "Minimum Distance", distance_);
    LayOut(*this, fields, {ok, cancel});
    DataExchange load(false);
    DDX_Double(load, distance_, tolerance_);
    distance_->selectAll();
}

void CDigitizerToleranceDlg::OnOk()
{
    double tolerance = tolerance_;
    DataExchange dx(true);
    DDX_Double(dx, distance_, tolerance);
    // The range is tested on the local: 100001 fails here, the function returns with tolerance_
    // unchanged and the dialog stays open for another try.
    DDV_MinMaxDouble(dx, distance_, tolerance, 0.0, kLargestTolerance);
    if (dx.Failed())
        return;
    tolerance_ = tolerance;
    accept();
}

}  // namespace qm
