#pragma once

#include <QDialog>

class QLineEdit;

namespace qm {

// The "Delete a Job" dialog: the source holds the job path (typed, or chosen with Browse...); OK
// deletes the job's files after the user confirms them (see DeleteJob) and closes the dialog.
class CDeleteJobDlg : public QDialog {
    Q_OBJECT

public:
    explicit CDeleteJobDlg(QWidget* parent = nullptr);

private:
    void Browse();
    void Delete();

    QLineEdit* source_ = nullptr;
};

}  // namespace qm
