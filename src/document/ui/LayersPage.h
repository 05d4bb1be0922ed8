#pragma once

#include "document/LayerListLines.h"

#include <QWidget>

#include <functional>

class QComboBox;

namespace qm {

class CLayerListBox;
class CPointStore;

// The Modes sheet's "Layers" page: the job's layer table, one line a layer, changed directly as the
// user works (the table lives in the point store's shared header and goes to LAYERS.<job> when the
// store is saved or closed). The buttons set display, lock and plot on the selected layers or on all
// of them, the colour, label and symbol combos set theirs on the selected layers, and Delete deletes
// the selected layers; every line keeps its selection.
class CLayersPage final : public QWidget {
public:
    explicit CLayersPage(CPointStore& store, QWidget* parent = nullptr);

    CLayerListBox& List() const { return *list_; }
    // Whether the page changed the layer table.
    bool TableChanged() const { return tableChanged_; }

private:
    QWidget* MakeButtons();
    // Changes the selected layers, or every layer, and rebuilds their lines.
    void ChangeLayers(bool all, const std::function<void(CLayerRecord&)>& change);

    CPointStore& store_;
    CLayerListBox* list_ = nullptr;
    QComboBox* colour_ = nullptr;
    QComboBox* labelField_ = nullptr;
    QComboBox* symbol_ = nullptr;
    bool tableChanged_ = false;
};

}  // namespace qm
