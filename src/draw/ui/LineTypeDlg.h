#pragma once

#include <QDialog>

#include <cstdint>
#include <memory>

class QLineEdit;
class QPainter;
class QPushButton;
class QRect;
class QTableWidget;

namespace qm {

class CLineTypeSet;

// The choice of one of the 250 line-type slots, shown by name and drawn sample, with a line width.
// The caller presets the members (or sets them before exec), runs the dialog and reads m_lineType
// and m_width afterwards. m_lineType follows the row chosen, whether the dialog ends with OK or
// Cancel; m_width takes the typed width only with OK, which refuses a width outside 1 to 65535.
class CLineTypeDlg : public QDialog {
    Q_OBJECT

public:
    CLineTypeDlg(int width, int lineType, QWidget* parent = nullptr);
    explicit CLineTypeDlg(QWidget* parent = nullptr);
    ~CLineTypeDlg() override;

    // The line type chosen.
    std::int16_t m_lineType = 1;
    // The line width.
    int m_width = 0;
    // The grid row last chosen; -1 for none.
    int m_selected = -1;

protected:
    // Shows the members: the width in its field and the line type as the grid's current row.
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    // The grid's current row changed: the sample shows that line type.
    void OnGridRowChanged(int row);
    // Takes the width and closes the dialog when it is an integer from 1 to 65535.
    void OnOk();
    // Draws the line type across rect at its vertical middle, inset units inside its left and right
    // edges, with its pattern started afresh; fill: on the rect filled with the background first.
    void DrawSample(QPainter& painter, const QRect& rect, int lineType, int inset, bool fill);

    QPushButton* m_sample = nullptr;
    // Draws every sample.
    std::unique_ptr<CLineTypeSet> m_lineTypes;
    QTableWidget* grid_ = nullptr;
    QLineEdit* widthEdit_ = nullptr;
};

}  // namespace qm
