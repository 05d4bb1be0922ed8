/*
 * Collects the settings for filtering duplicate coordinates: the tolerances, what else to compare
 * and how to pick the point to delete. Exchange serves both directions, loading the defaults of
 * settings_ in the constructor and storing the controls on OK. The tick boxes drive
 * EnableTolerances, so a tolerance can be edited only while its comparison is on.
 */
#include "edit/ui/QaDuplicatesDlg.h"

#include "common/ui/DataExchange.h"
#include "common/ui/WalkOrder.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qm {

CQaDuplicatesDlg::CQaDuplicatesDlg(QWidget* parent)
    : CQaDialog("QA Filter Duplicate Coordinates", true, parent)
{
    coordinateTolerance_ = new QLineEdit(this);
    heightTolerance_ = new QLineEdit(this);
    designHeightTolerance_ = new QLineEdit(this);
    chainageTolerance_ = new QLineEdit(this);
    heights_ = new QCheckBox(QStringLiteral("Consider Natural Heights"), this);
    designHeights_ = new QCheckBox(QStringLiteral("Consider Design Heights"), this);
    codes_ = new QCheckBox(QStringLiteral("Consider Codes"), this);
    chainages_ = new QCheckBox(QStringLiteral("Consider Chainages"), this);
    keepStringPoints_ = new QCheckBox(QStringLiteral("Keep points used in strings"), this);

    auto* values = new QGridLayout;
    values->addWidget(new QLabel(QStringLiteral("Coordinate Tolerance"), this), 0, 0);
    values->addWidget(coordinateTolerance_, 0, 2);
    // Lays out tick box, caption and edit in columns 0 to 2, so the edits line up under the
    // coordinate tolerance. A null tolerance leaves the last two columns empty, as for the codes,
    // which have none.
    const auto addConsideration = [&](int row, QCheckBox* check, QLineEdit* tolerance) {
        values->addWidget(check, row, 0);
        if (tolerance == nullptr)
            return;
        values->addWidget(new QLabel(QStringLiteral("Tolerance"), this), row, 1);
        values->addWidget(tolerance, row, 2);
    };
    addConsideration(1, heights_, heightTolerance_);
    addConsideration(2, designHeights_, designHeightTolerance_);
    addConsideration(3, codes_, nullptr);
    addConsideration(4, chainages_, chainageTolerance_);
    values->addWidget(keepStringPoints_, 5, 0, 1, 3);

    auto* group = new QGroupBox(QStringLiteral("Methods for choosing point to delete"), this);
    auto* groupLayout = new QVBoxLayout(group);
    // The position in this list is the value of DuplicateMethod that Exchange compares and stores,
    // so the texts must follow its order.
    const char* methodTexts[] = {"Random", "User Selection", "Delete higher numbered one",
                                 "Delete lower numbered one"};
    for (std::size_t k = 0; k < methods_.size(); ++k) {
        methods_[k] = new QRadioButton(QString::fromLatin1(methodTexts[k]), group);
        groupLayout->addWidget(methods_[k]);
    }
    auto* body = new QVBoxLayout;
    body->addLayout(values);
    body->addWidget(group);
    SetBody(body);
    SetWalkOrder({coordinateTolerance_, heights_, heightTolerance_, designHeights_, designHeightTolerance_,
                  codes_, chainages_, chainageTolerance_, keepStringPoints_, methods_[0], methods_[1],
                  methods_[2], methods_[3], OkButton(), CancelButton()});
    for (QCheckBox* check : {heights_, designHeights_, chainages_})
        connect(check, &QCheckBox::toggled, this, &CQaDuplicatesDlg::EnableTolerances);

    DataExchange load(false);
    Exchange(load);
    // toggled is sent only when a box changes. One that loads as off was off already and sends
    // nothing, so its tolerance is disabled by this call.
    EnableTolerances();
    coordinateTolerance_->setFocus();
    // With the text selected, the first key typed replaces the default.
    coordinateTolerance_->selectAll();
}

void CQaDuplicatesDlg::EnableTolerances()
{
    heightTolerance_->setEnabled(heights_->isChecked());
    designHeightTolerance_->setEnabled(designHeights_->isChecked());
    chainageTolerance_->setEnabled(chainages_->isChecked());
}

// The direction comes from dx. Tolerances are exchanged even when disabled, so their texts pass
// through the same reading as the rest. Nothing returns early: the boxes and the method are stored
// even if a tolerance has failed.
void CQaDuplicatesDlg::Exchange(DataExchange& dx)
{
    DDX_Double(dx, coordinateTolerance_, settings_.coordinateTolerance);
    DDX_Double(dx, heightTolerance_, settings_.heightTolerance);
    DDX_Double(dx, designHeightTolerance_, settings_.designHeightTolerance);
    DDX_Double(dx, chainageTolerance_, settings_.chainageTolerance);
    // Pairs each box with the setting it stands for, so one loop serves both directions; a new
    // switch needs its line here and its place in the walk order.
    const std::pair<QCheckBox*, bool*> switches[] = {{heights_, &settings_.considerHeights},
                                                     {designHeights_, &settings_.considerDesignHeights},
                                                     {codes_, &settings_.considerCodes},
                                                     {chainages_, &settings_.considerChainages},
                                                     {keepStringPoints_, &settings_.keepStringPoints}};
    for (const auto& [check, value] : switches) {
        if (dx.IsSaving())
            *value = check->isChecked();
        else
            check->setChecked(*value);
    }
    // Loading checks the button whose position equals the method's value: 2 checks "Delete higher
    // numbered one". Saving goes the other way, and if no button is checked the method stays as it
    // was.
    for (std::size_t k = 0; k < methods_.size(); ++k) {
        if (!dx.IsSaving())
            methods_[k]->setChecked(static_cast<int>(settings_.method) == static_cast<int>(k));
        else if (methods_[k]->isChecked())
            settings_.method = static_cast<DuplicateMethod>(k);
    }
}

// A failed pass keeps the dialog open. settings_ may then hold some of the new values, but the
// next OK runs the whole exchange again with a fresh DataExchange, so an earlier failure does not
// linger.
bool CQaDuplicatesDlg::Save()
{
    DataExchange save(true);
    Exchange(save);
    return !save.Failed();
}

}  // namespace qm
