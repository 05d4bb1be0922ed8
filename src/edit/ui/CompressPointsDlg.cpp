/*
 * Asks for a start number and renumbers the selected points from it while the dialog is still
 * open. OnOK reads the field and calls CompressNumbering, and the dialog is accepted only when
 * that succeeds.
 */
#include "edit/ui/CompressPointsDlg.h"

#include "common/ui/DataExchange.h"
#include "common/ui/WalkOrder.h"
#include "edit/CompressNumbering.h"
#include "platform/UiServices.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

namespace {

constexpr char kTitle[] = "Compress Point Selection";

}  // namespace

CCompressPointsDlg::CCompressPointsDlg(CQm1Doc& document, QWidget* parent)
    : CFieldWalkingDialog(parent), document_(document)
{
    setWindowTitle(QLatin1String(kTitle));
    startEdit_ = new QLineEdit(this);
    startEdit_->setObjectName(QStringLiteral("start"));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Start point for compressed numbers"), this));
    row->addWidget(startEdit_);
    QHBoxLayout* buttons = MakeOkCancelRow();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    SetWalkOrder({startEdit_, OkButton(), CancelButton()});
    DataExchange dx(false);
    DDX_Int(dx, startEdit_, start_);
    startEdit_->setFocus(Qt::OtherFocusReason);
    startEdit_->selectAll();
}

void CCompressPointsDlg::OnOK()
{
    DataExchange dx(true);
    DDX_Int(dx, startEdit_, start_);
    // Text that cannot be read as a number ends here, before the document is touched.
    if (dx.Failed())
        return;
    // Renumbering here, and not after exec, lets the user correct a refused start in the same
    // dialog. The text is selected so that typing replaces it.
    if (!CompressNumbering(document_, start_)) {
        UiServices::Current().Message(kStartPointInvalidMessage, MessageIcon::Error);
        startEdit_->setFocus(Qt::OtherFocusReason);
        startEdit_->selectAll();
        return;
    }
    accept();
}

void CompressPointNumbering(CQm1Doc& document)
{
    CCompressPointsDlg dialog(document, QApplication::activeWindow());
    dialog.exec();
    // Runs after a Cancel as well, because the result of exec is not looked at.
    FollowHighestNumber(document);
}

}  // namespace qm
