#include "shell/LayerCombo.h"

#include "document/Qm1Doc.h"
#include "jobdb/PointStoreLayout.h"
#include "platform/Cp1252.h"
#include "shell/MainFrame.h"

#include <algorithm>

namespace qm {

namespace {

constexpr int kComboWidth = 120;
constexpr int kDropRows = 6;

}  // namespace

CLayerCombo::CLayerCombo(CMainFrame& frame, QWidget* parent) : QComboBox(parent), frame_(frame)
{
    setObjectName(QStringLiteral("layerCombo"));
    setFixedWidth(kComboWidth);
    setMaxVisibleItems(kDropRows);
    connect(this, &QComboBox::activated, this, &CLayerCombo::OnLayerChosen);
}

void CLayerCombo::FillLayerNames()
{
    clear();
    QStringList names;
    for (std::string name = frame_.GetFirstLayerName(); !name.empty(); name = frame_.GetNextLayerName())
        names << QString::fromStdString(Cp1252ToUtf8(name));
    std::sort(names.begin(), names.end());
    addItems(names);
}

void CLayerCombo::showPopup()
{
    FillLayerNames();
    QComboBox::showPopup();
}

void CLayerCombo::OnLayerChosen(int index)
{
    CQm1Doc* document = frame_.ActiveDocument();
    if (document == nullptr || index < 0)
        return;
    const std::string name = Utf8ToCp1252(itemText(index).toStdString());
    CPointStore& store = document->m_pointStore;
    for (int layer = 0; layer < store.GetLayerCount(); ++layer) {
        const CLayerRecord* record = store.GetLayerRecord(layer);
        if (record != nullptr && LayerRecordName(*record) == name) {
            store.SetCurrentLayer(name, layer);
            return;
        }
    }
}

}  // namespace qm
