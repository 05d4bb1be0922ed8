#pragma once

#include "shell/QmSuperView.h"

#include <QString>

namespace qm {

// A view of a job whose drawing this program does not have yet: it shows the job it belongs to and
// says that the view is not available, so that a job can be opened and its views arranged.
class CPlaceholderView final : public CQmSuperView {
    Q_OBJECT

public:
    CPlaceholderView(CQm1Doc& document, const char* className, QString title, QWidget* parent = nullptr);

    const QString& Title() const { return title_; }
    // The lines the view shows.
    QStringList Lines() const;

    // Refresh (25) repaints; every calculation message is taken.
    int OnCalcMsg(int opcode, int number) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
};

}  // namespace qm
