/*
 * Offers the active job's layers in a toolbar combo, rebuilding the list from the frame's layer
 * walk each time it drops down. The document's names are Windows-1252 and Qt's text is Unicode, so
 * names are converted on the way in and back again on the way out.
 */
#include "shell/LayerCombo.h"

#include "document/Qm1Doc.h"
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
    // QComboBox emits activated only for a user's choice, so refilling the list in code leaves the
    // document's current layer alone.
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

void CLayerCombo::ShowOnly(const std::string& layerName)
{
    clear();
    addItem(QString::fromStdString(Cp1252ToUtf8(layerName)));
    setCurrentIndex(0);
}

void CLayerCombo::OnLayerChosen(int index)
{
    CQm1Doc* document = frame_.ActiveDocument();
    if (document == nullptr || index < 0)
        return;
    document->m_pointStore.SetCurrentLayerByName(Utf8ToCp1252(itemText(index).toStdString()));
}

}  // namespace qm
