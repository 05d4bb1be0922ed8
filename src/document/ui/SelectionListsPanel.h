#pragma once

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QPushButton;
class QTreeWidget;

namespace qm {

// The three lists of a point selection page, point ranges, code ranges and layers, side by side
// with the row of buttons Add, Edit, Remove, Include, Exclude and Reset under them. A row shows the
// tab-separated fields of its entry in columns; several rows of a list can be selected. The list
// clicked or focused last is the active one, and the other two lose their selection then.
class SelectionListsPanel final : public QWidget {
public:
    enum List { kPoints, kCodes, kLayers };
    struct Actions {
        std::function<void()> add;
        std::function<void()> edit;
        std::function<void()> remove;
        std::function<void()> include;
        std::function<void()> exclude;
        std::function<void()> reset;
    };

    explicit SelectionListsPanel(const Actions& actions, QWidget* parent = nullptr);

    void Fill(List list, const std::vector<std::string>& rows);
    std::vector<int> SelectedRows(List list) const;
    void SelectRow(List list, int row);
    // Rewrites the status field of a row.
    void SetStatus(List list, int row, const char* status);
    List Current() const { return current_; }
    // The lists and the buttons together.
    void SetControlsEnabled(bool enabled);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    List current_ = kPoints;
    QTreeWidget* lists_[3] = {};
    std::vector<QPushButton*> buttons_;
};

}  // namespace qm
