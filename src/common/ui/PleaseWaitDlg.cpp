/*
 * Shows progress text in a modeless window and records a wish to cancel. The Cancel button and
 * Escape both end in reject, which only sets a flag that the running operation has to poll. An
 * operation on the GUI thread must let Qt process events meanwhile, or a press of Cancel is not
 * noticed.
 */
#include "common/ui/PleaseWaitDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qm {

namespace {

// The text line is wide enough for this many characters before it wraps.
constexpr int kShownCharacters = 40;

}  // namespace

CPleaseWaitDlg::CPleaseWaitDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Please Wait"));
    setModal(false);

    shortText_ = new QLineEdit(this);
    shortText_->setObjectName(QStringLiteral("shortText"));
    shortText_->setReadOnly(true);
    shortText_->setFocusPolicy(Qt::NoFocus);

    longText_ = new QLabel(this);
    longText_->setObjectName(QStringLiteral("longText"));
    longText_->setWordWrap(true);
    longText_->setMinimumWidth(longText_->fontMetrics().horizontalAdvance(QLatin1Char('0')) *
                               kShownCharacters);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &CPleaseWaitDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shortText_);
    layout->addWidget(longText_);
    layout->addWidget(buttons);
}

void CPleaseWaitDlg::Create()
{
    show();
}

void CPleaseWaitDlg::SetText(const std::string& text)
{
    const QString shown = QString::fromStdString(text);
    // The length is counted after decoding, so a single "é", two bytes in UTF-8, still goes to the
    // edit box. The other widget keeps its text.
    if (shown.size() > 1)
        longText_->setText(shown);
    else
        shortText_->setText(shown);
}

void CPleaseWaitDlg::reject()
{
    cancelRequested_ = true;
}

}  // namespace qm
