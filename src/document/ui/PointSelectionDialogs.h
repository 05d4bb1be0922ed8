#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QBoxLayout;
class QButtonGroup;
class QComboBox;
class QLineEdit;

namespace qm {

class CPointStore;

// The small dialogs of the point selection lists (the plot sheet's and the surfaces'). Each is set
// up through its members before exec() and read back after OK. Enter in a field moves on to the
// next control; only the OK button takes it as OK. In the Include/Exclude pairs 0 is include.
class SelectionDialog : public QDialog {
    Q_OBJECT

public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Include (0) and Exclude (1) radio buttons in the layout, named "include" and "exclude".
    QButtonGroup* AddIncludeExclude(QBoxLayout& layout);
    // OK and Cancel at the bottom of the layout.
    void AddOkCancel(QBoxLayout& layout);
};

// "Add a Point Range" and its relatives: Min and Max as typed, and the Include/Exclude choice.
class CAddRangeDlg final : public SelectionDialog {
    Q_OBJECT

public:
    explicit CAddRangeDlg(QWidget* parent = nullptr);
    void SetTitle(const std::string& title);

    std::string m_min;
    std::string m_max;
    int m_choice = 0;

    int exec() override;
    void accept() override;

private:
    QLineEdit* min_ = nullptr;
    QLineEdit* max_ = nullptr;
    QButtonGroup* choice_ = nullptr;
};

// "Add a Layer Selection": a layer of the point store and the Include/Exclude choice.
class CAddLayerSelDlg final : public SelectionDialog {
    Q_OBJECT

public:
    explicit CAddLayerSelDlg(QWidget* parent = nullptr);
    void SetPointStore(CPointStore* store) { store_ = store; }

    std::string m_layer;
    int m_choice = 0;

    int exec() override;
    void accept() override;

private:
    CPointStore* store_ = nullptr;
    QComboBox* layer_ = nullptr;
    QButtonGroup* choice_ = nullptr;
};

// "Reset": which lists to reset, -1 for none chosen, 0 All, 1 Point Ranges, 2 Code Ranges, 3 Layers.
class CResetSelectionDlg final : public SelectionDialog {
    Q_OBJECT

public:
    explicit CResetSelectionDlg(QWidget* parent = nullptr);

    int m_choice = -1;

    void accept() override;

private:
    QButtonGroup* choice_ = nullptr;
};

// The distinct layer names of every record of the store, live and deleted, in record order.
std::vector<std::string> LayerNamesOfRecords(CPointStore& store);

}  // namespace qm
