#pragma once

#include <QDialog>
#include <QPageLayout>

class QComboBox;
class QRadioButton;

namespace qm {

// "Page Setup": the paper and its orientation, for Print Setup where there is no printer and
// printing writes PDF files. The margins stay as the layout had them.
class CPageSetupDlg final : public QDialog {
    Q_OBJECT

public:
    CPageSetupDlg(const QPageLayout& layout, QWidget* parent = nullptr);

    // The layout with the chosen paper and orientation.
    QPageLayout Layout() const;

private:
    QPageLayout layout_;
    QComboBox* paper_ = nullptr;
    QRadioButton* portrait_ = nullptr;
    QRadioButton* landscape_ = nullptr;
};

}  // namespace qm
