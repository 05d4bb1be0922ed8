#pragma once

#include "document/FirstRunPrompt.h"

#include <QDialog>

class QComboBox;
class QRadioButton;

namespace qm {

// The "First Time Initialization" dialog: the user checks the coordinate order and the units of
// input and output the program starts with. It opens with "E,N", metres and degrees.
class CFirstRunDlg : public QDialog {
    Q_OBJECT

public:
    explicit CFirstRunDlg(QWidget* parent = nullptr);

    // The order and the four unit codes the dialog shows.
    FirstRunChoice Choice() const;

private:
    QRadioButton* eastingFirst_ = nullptr;
    QRadioButton* northingFirst_ = nullptr;
    QComboBox* distanceInput_ = nullptr;
    QComboBox* distanceOutput_ = nullptr;
    QComboBox* bearingInput_ = nullptr;
    QComboBox* bearingOutput_ = nullptr;
};

// The first-run prompt of the program: runs the dialog modally over the active window.
class QtFirstRunPrompt final : public FirstRunPrompt {
public:
    bool Ask(FirstRunChoice& choice) override;
};

}  // namespace qm
