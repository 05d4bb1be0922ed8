#pragma once

#include "jobdb/DeletedPointList.h"

#include <QDialog>

class QListWidget;
class QShowEvent;

namespace qm {

class CPointStore;

// The "Oops" dialog: lists the job's deleted points, and UnDelete restores the selected ones.
class COopsDlg : public QDialog {
    Q_OBJECT

public:
    explicit COopsDlg(CPointStore& store, QWidget* parent = nullptr);

    // Runs the dialog; with no deleted point it tells the user and ends as cancelled at once.
    int exec() override;

protected:
    // Centres the dialog on its screen.
    void showEvent(QShowEvent* event) override;

private:
    void UnDelete();

    DeletedPointList deleted_;
    QListWidget* list_ = nullptr;
};

}  // namespace qm
