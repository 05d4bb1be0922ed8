#pragma once

#include "document/QaPrompts.h"
#include "edit/ui/QaDialog.h"

class QCheckBox;

namespace qm {

// "QA Check String Points": whether to remove the string points not in the job, to write a report
// and to list the single point strings; centred on the screen.
class CQaStringPointsDlg : public CQaDialog {
    Q_OBJECT

public:
    explicit CQaStringPointsDlg(QWidget* parent = nullptr);

    const StringPointsCheck& Check() const { return check_; }
    QCheckBox* RemoveCheck() const { return remove_; }
    QCheckBox* ReportCheck() const { return report_; }
    QCheckBox* ListSinglesCheck() const { return listSingles_; }

protected:
    bool Save() override;

private:
    StringPointsCheck check_;
    QCheckBox* remove_ = nullptr;
    QCheckBox* report_ = nullptr;
    QCheckBox* listSingles_ = nullptr;
};

}  // namespace qm
