/*
 * Lets the user choose what a string listing contains and returns the choice as a
 * StringListOptions value. The constructor builds the controls in their starting state, and
 * Options reads them back on request, keeping no copy of its own. The dialog produces no listing
 * itself: its owner runs it, then calls Options.
 */
#include "edit/ui/StringListFormatDlg.h"

#include "common/ui/DataExchange.h"
#include "common/ui/DialogButtons.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qm {

namespace {

constexpr char kTitle[] = "Select String List Format";

template <class Button>
Button* Named(Button* button, const char* name)
{
    button->setObjectName(QLatin1String(name));
    return button;
}

}  // namespace

CStringListFormatDlg::CStringListFormatDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QLatin1String(kTitle));
    // Supplies the starting text of the Surface field only; the other controls get their starting
    // state here.
    const StringListOptions defaults;
    auto* formBox = new QGroupBox(this);
    full_ = Named(new QRadioButton(tr("Full Listing"), formBox), "full");
    pointsOnly_ = Named(new QRadioButton(tr("Points only"), formBox), "pointsOnly");
    idsOnly_ = Named(new QRadioButton(tr("ID's only"), formBox), "idsOnly");
    auto* formLayout = new QVBoxLayout(formBox);
    // The three radio buttons share formBox as parent, which makes them exclusive: checking one
    // clears the other two.
    for (QRadioButton* radio : {full_, pointsOnly_, idsOnly_})
        formLayout->addWidget(radio);
    full_->setChecked(true);

    surfaceArea_ = Named(new QCheckBox(tr("3D Surface Area"), this), "surfaceArea");
    surface_ = Named(new QLineEdit(this), "surface");
    SetEditText(surface_, defaults.surface);
    // The connection below acts only when the check box changes, so the field has to start
    // disabled to match the box, which starts clear.
    surface_->setEnabled(false);
    connect(surfaceArea_, &QCheckBox::toggled, surface_, &QLineEdit::setEnabled);
    auto* surfaceLayout = new QHBoxLayout;
    surfaceLayout->addWidget(surfaceArea_);
    surfaceLayout->addWidget(new QLabel(tr("Surface"), this));
    surfaceLayout->addWidget(surface_);
    misclose_ = Named(new QCheckBox(tr("Misclose Report"), this), "misclose");

    QDialogButtonBox* buttons = OkCancelButtons(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(formBox);
    layout->addLayout(surfaceLayout);
    layout->addWidget(misclose_);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Full is the fallback when neither of the other two buttons is checked. The surface text is
// returned even while its check box is clear, so a caller has to test surfaceArea before using it.
StringListOptions CStringListFormatDlg::Options() const
{
    StringListOptions options;
    options.form = idsOnly_->isChecked()      ? StringListForm::IdsOnly
                   : pointsOnly_->isChecked() ? StringListForm::PointsOnly
                                              : StringListForm::Full;
    options.surfaceArea = surfaceArea_->isChecked();
    options.surface = EditText(surface_);
    options.misclose = misclose_->isChecked();
    return options;
}

}  // namespace qm
