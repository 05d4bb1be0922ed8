#pragma once

#include <QDialog>

class QRadioButton;

namespace qm {

// "Short line parameters": whether the labels of short string segments are left out, drawn anyway
// or replaced by tags listed in the short-line tables.
class CShortLineParamsDlg : public QDialog {
    Q_OBJECT

public:
    CShortLineParamsDlg(int mode, QWidget* parent = nullptr);

    int Mode() const;

private:
    QRadioButton* hide_ = nullptr;
    QRadioButton* show_ = nullptr;
    QRadioButton* tag_ = nullptr;
};

}  // namespace qm
