/*
 * Holds what the re-chaining dialogs share: the form, the two buttons and the handling of OK. A
 * derived constructor adds its rows through Form() and then calls Finish once with the fields in
 * walking order; after that OnOK calls the derived Rechain.
 */
#include "edit/ui/RechainStringDlg.h"

#include "common/ui/WalkOrder.h"
#include "document/JobView.h"
#include "document/Qm1Doc.h"
#include "edit/ui/StringDialogControls.h"

#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

CRechainStringDlg::CRechainStringDlg(const CalculationSetting& setting, const char* title, QWidget* parent)
    : CCalculationDialog(setting, parent), form_(new QFormLayout),
      ok_(string_dialogs::NamedButton(this, "OK", "ok")),
      cancel_(string_dialogs::NamedButton(this, "Cancel", "cancel"))
{
    setWindowTitle(QLatin1String(title));
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &CRechainStringDlg::OnOK);
    connect(cancel_, &QPushButton::clicked, this, &CRechainStringDlg::OnCancel);
}

// Until this runs the form belongs to no layout and the dialog shows none of its rows in place.
void CRechainStringDlg::Finish(std::initializer_list<QWidget*> fields)
{
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form_);
    layout->addLayout(string_dialogs::ButtonRow({ok_, cancel_}));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    SetWalkOrder(fields);
    // An empty list has no first or last field to dereference, so then only OK and Cancel are put
    // in order.
    if (fields.size() > 0) {
        setTabOrder(*(fields.end() - 1), ok_);
        (*fields.begin())->setFocus(Qt::OtherFocusReason);
    }
    setTabOrder(ok_, cancel_);
}

void CRechainStringDlg::OnOK()
{
    if (!ApplyButtonHasFocus(ok_))
        return;
    if (Rechain())
        Document().UpdateAllViews(kHintJobData);
}

}  // namespace qm
