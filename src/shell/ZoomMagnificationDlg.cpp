/*
 * Asks for a zoom factor and gives it out only once it has passed two tests: the text as a whole
 * must be a number, and the number must lie within the limits. Until then the stored factor stays
 * as it was, so a cancelled dialog still returns the earlier one.
 */
#include "shell/ZoomMagnificationDlg.h"

#include "common/NumberText.h"
#include "platform/UiServices.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <optional>

namespace qm {

namespace {

constexpr char kTitle[] = "Zoom Magnification";
constexpr char kFieldLabel[] = "Magnification";
// The limits are written out in this text, so a change to kMinFactor or kMaxFactor must be made
// here too.
constexpr char kRangeMessage[] = "Enter a number between 1e-007 and 99999999999.";
// The factor is shown with every digit it holds, so that what is shown reads back as the same factor.
constexpr char kFactorFormat[] = "%.15g";
constexpr double kMinFactor = 1e-7;
constexpr double kMaxFactor = 99999999999.0;

// The number the whole text holds (blanks around it allowed), read in the C locale; none when the
// text is anything else.
std::optional<double> WholeNumber(const QString& text)
{
    // The pattern must match from end to end and wants at least one digit: "2.5", " .5 " and "1e3"
    // pass, while "1e", "." and "2x" do not.
    static const QRegularExpression number(
        QStringLiteral(R"(^\s*[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?\s*$)"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    return ReadLeadingDouble(text.trimmed().toStdString());
}

}  // namespace

CZoomMagnificationDlg::CZoomMagnificationDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8(kTitle));

    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("magnification"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    // OK leads to Take and not straight to accept, so that the dialog cannot close before the text
    // is checked.
    connect(buttons, &QDialogButtonBox::accepted, this, &CZoomMagnificationDlg::Take);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* fields = new QFormLayout;
    fields->addRow(QString::fromUtf8(kFieldLabel), field_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);

    // Must come after field_ is created, because SetFactor writes into it.
    SetFactor(factor_);
}

// The range is not checked here; a factor outside it is shown as given and refused when OK is
// pressed.
void CZoomMagnificationDlg::SetFactor(double factor)
{
    factor_ = factor;
    field_->setText(QString::fromStdString(FormatC(kFactorFormat, factor)));
}

void CZoomMagnificationDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FocusField();
}

void CZoomMagnificationDlg::Take()
{
    const std::optional<double> factor = WholeNumber(field_->text());
    // Both limits are themselves accepted. The test is put as "not within range" so that a value
    // that compares false with everything is refused as well.
    if (!factor || !(*factor >= kMinFactor && *factor <= kMaxFactor)) {
        UiServices::Current().Message(kRangeMessage, MessageIcon::Warning);
        FocusField();
        return;
    }
    factor_ = *factor;
    accept();
}

void CZoomMagnificationDlg::FocusField()
{
    field_->setFocus();
    field_->selectAll();
}

}  // namespace qm
