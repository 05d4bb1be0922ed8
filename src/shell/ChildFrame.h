#pragma once

#include <QMdiSubWindow>

namespace qm {

class CQm1App;
class CQmSuperView;

// The window of one view of a job inside the main frame. Closing the last view of a job closes the
// job (saving it); when the job cannot be closed the window stays open.
class CChildFrame final : public QMdiSubWindow {
    Q_OBJECT

public:
    CChildFrame(CQm1App& app, CQmSuperView* view);

    CQmSuperView* View() const { return view_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CQm1App& app_;
    CQmSuperView* view_;
};

}  // namespace qm
