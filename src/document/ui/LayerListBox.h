#pragma once

#include <QListWidget>

#include <functional>

namespace qm {

class CPointStore;

// The Layers page's list of the job's layers: one line a layer of the point store's table, in table
// order, several selectable at once. The Delete key deletes the selected layers from the top,
// asking first about each that holds points (No keeps it); their points go to layer 0. Layer 0
// itself is never deleted.
class CLayerListBox final : public QListWidget {
public:
    explicit CLayerListBox(CPointStore& store, QWidget* parent = nullptr);

    // The fixed-pitch font of the lines, in which the heading above them lines up with their fields.
    static QFont LayerListFont();

    // Fills the list from the layer table.
    void FillFromTable();
    // Rebuilds the line of one layer from its record; its selection stays.
    void RefreshLine(int layer);
    // Deletes the selected layers as the Delete key does.
    void DeleteSelectedLayers();
    // Called after the list changed the layer table.
    void SetOnTableChanged(std::function<void()> changed) { onTableChanged_ = std::move(changed); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    CPointStore& store_;
    std::function<void()> onTableChanged_;
};

}  // namespace qm
