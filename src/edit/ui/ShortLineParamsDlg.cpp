/*
 * Translates between the short line mode and three radio buttons: the constructor checks the
 * button for the mode it is given, and Mode reads the choice back. The dialog does not apply the
 * mode; that is left to the caller.
 */
#include "edit/ui/ShortLineParamsDlg.h"

#include "common/ui/DialogButtons.h"
#include "jobdb/ShortLineTable.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qm {

namespace {

constexpr char kTitle[] = "Short line parameters";

QRadioButton* Radio(const char* text, const char* name, QWidget* parent)
{
    auto* radio = new QRadioButton(QLatin1String(text), parent);
    radio->setObjectName(QLatin1String(name));
    return radio;
}

}  // namespace

CShortLineParamsDlg::CShortLineParamsDlg(int mode, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QLatin1String(kTitle));
    auto* group = new QGroupBox(QStringLiteral("Short line display"), this);
    // The group box is the parent of all three, so they exclude one another.
    hide_ = Radio("Dont display short lines", "hide", group);
    show_ = Radio("Display short lines", "show", group);
    tag_ = Radio("Place short lines in table", "tag", group);
    auto* groupLayout = new QVBoxLayout(group);
    for (QRadioButton* radio : {hide_, show_, tag_})
        groupLayout->addWidget(radio);
    (mode == CShortLineTable::kHide ? hide_ : mode == CShortLineTable::kTag ? tag_ : show_)->setChecked(true);

    QDialogButtonBox* buttons = OkCancelButtons(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// kShowAll is the fallback, as in the constructor: a mode that is neither kHide nor kTag opens on
// "Display short lines" and comes back as kShowAll.
int CShortLineParamsDlg::Mode() const
{
    if (hide_->isChecked())
        return CShortLineTable::kHide;
    return tag_->isChecked() ? CShortLineTable::kTag : CShortLineTable::kShowAll;
}

}  // namespace qm
