/*
 * Offers three switches for the check of string points and carries them in check_. The constructor
 * sets the boxes from check_ and Save copies the ticks back, so Check() follows the boxes only
 * once Save has run.
 */
#include "edit/ui/QaStringPointsDlg.h"

#include "common/ui/WalkOrder.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

CQaStringPointsDlg::CQaStringPointsDlg(QWidget* parent) : CQaDialog("QA Check String Points", true, parent)
{
    remove_ = new QCheckBox(QStringLiteral("Remove points not in job from strings."), this);
    report_ = new QCheckBox(QStringLiteral("Create a Report"), this);
    listSingles_ = new QCheckBox(QStringLiteral("List Single Point Strings"), this);
    auto* body = new QVBoxLayout;
    for (QCheckBox* check : {remove_, report_, listSingles_})
        body->addWidget(check);
    SetBody(body);
    SetWalkOrder({remove_, report_, listSingles_, OkButton(), CancelButton()});
    remove_->setChecked(check_.removeMissing);
    report_->setChecked(check_.report);
    listSingles_->setChecked(check_.listSingles);
}

// Tick boxes cannot hold an entry that fails to read, so there is no path that returns false.
bool CQaStringPointsDlg::Save()
{
    check_.removeMissing = remove_->isChecked();
    check_.report = report_->isChecked();
    check_.listSingles = listSingles_->isChecked();
    return true;
}

}  // namespace qm
