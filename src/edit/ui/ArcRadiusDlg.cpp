/*
 * Asks for the radius of an arc and shows the largest one beside it. The caller sets the public
 * members after construction, showEvent copies them into the widgets, and OnOK reads the radius
 * back and accepts it only if it is a real value above zero.
 */
#include "edit/ui/ArcRadiusDlg.h"

#include "common/NullValue.h"
#include "common/ui/DataExchange.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

namespace {

constexpr int kRadiusPrecision = 3;
constexpr const char* kPositiveRadius = "Please enter a radius greater than zero.";

}  // namespace

CArcRadiusDlg::CArcRadiusDlg(QWidget* parent)
    : QDialog(parent), radius_(new QLineEdit(this)), maximum_(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Enter radius of arc"));
    radius_->setObjectName(QStringLiteral("radius"));
    maximum_->setObjectName(QStringLiteral("maximum"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CArcRadiusDlg::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(radius_);
    layout->addWidget(maximum_);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The fields are filled here and not in the constructor, because the caller sets m_radius and
// m_maximumRadius in between.
void CArcRadiusDlg::showEvent(QShowEvent* event)
{
    DataExchange dx(false);
    DDX_NullableDouble(dx, radius_, m_radius, kRadiusPrecision);
    // The maximum has the same fixed decimals as the radius: 12.5 appears as "Maximum radius =
    // 12.500".
    maximum_->setText(QStringLiteral("Maximum radius = %1").arg(m_maximumRadius, 0, 'f', kRadiusPrecision));
    radius_->setFocus(Qt::OtherFocusReason);
    radius_->selectAll();
    QDialog::showEvent(event);
}

void CArcRadiusDlg::OnOK()
{
    DataExchange dx(true);
    DDX_NullableDouble(dx, radius_, m_radius, kRadiusPrecision);
    // Text that cannot be read ends here, before the range test looks at m_radius.
    if (dx.Failed())
        return;
    // NULL or a radius of 0 or less puts no arc in the corner.
    if (!(m_radius > 0.0 && m_radius < kNullValue)) {
        // The test above is a negated range, so a NaN, for which both comparisons are false, is
        // refused here too.
        dx.Fail(radius_, kPositiveRadius);
        return;
    }
    accept();
}

// Both members must be set before exec, which shows the dialog and so triggers showEvent. Cancel
// gives nullopt, even if an earlier refused OK has changed m_radius.
std::optional<double> QtArcRadiusPrompt::Ask(double proposed, double maximum)
{
    CArcRadiusDlg dialog(QApplication::activeWindow());
    dialog.m_radius = proposed;
    dialog.m_maximumRadius = maximum;
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.m_radius;
}

}  // namespace qm
