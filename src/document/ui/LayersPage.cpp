/*
 * Builds a page with the layer list over its command buttons and three combos, and writes what the
 * user chooses straight into the store's layer records. The buttons and combos all go through
 * ChangeLayers, which applies a small function to the chosen records, rebuilds their lines and
 * marks the table as changed. There is no separate step that applies or undoes the changes.
 */
#include "document/ui/LayersPage.h"

#include "document/ui/LayerListBox.h"
#include "document/ui/SheetButtons.h"
#include "jobdb/PointStore.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

namespace {

// The presets of the combos: colour 5, label by point number, no symbol.
constexpr int kPresetColourItem = 4;
constexpr int kPresetLabelItem = 0;
constexpr int kPresetSymbolItem = 0;
// The heading starts where the text of the lines below it starts, inside the list's frame.
constexpr int kHeadingIndent = 2;

QComboBox* MakeCombo(const QString& name, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    return combo;
}

}  // namespace

CLayersPage::CLayersPage(CPointStore& store, QWidget* parent) : QWidget(parent), store_(store)
{
    setObjectName(QStringLiteral("layersPage"));
    auto* heading = new QLabel(QLatin1String(kLayerListHeading), this);
    heading->setObjectName(QStringLiteral("layerHeading"));
    heading->setFont(CLayerListBox::LayerListFont());
    heading->setIndent(kHeadingIndent);
    list_ = new CLayerListBox(store, this);
    // Deletions happen inside the list and bypass ChangeLayers, so this callback is what marks the
    // page as changed for them.
    list_->SetOnTableChanged([this] { tableChanged_ = true; });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(list_, 1);
    // MakeButtons also creates the three combos, so it has to run before the presets and
    // connections below use their pointers.
    layout->addWidget(MakeButtons());

    list_->FillFromTable();
    if (list_->count() > 0) {
        list_->item(0)->setSelected(true);
        // NoUpdate moves only the current line and leaves the selection made above alone.
        list_->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    }
    colour_->setCurrentIndex(kPresetColourItem);
    labelField_->setCurrentIndex(kPresetLabelItem);
    symbol_->setCurrentIndex(kPresetSymbolItem);

    // Connected once initialised, so that the presets change no layer.
    connect(colour_, &QComboBox::activated, this, [this](int item) {
        ChangeLayers(false, [item](CLayerRecord& layer) { SetLayerColour(layer, item); });
    });
    // The signal comes with each pick by the user, even of the item already shown, so the same
    // value can be given to another selection of layers.
    connect(labelField_, &QComboBox::activated, this, [this](int item) {
        ChangeLayers(false, [item](CLayerRecord& layer) { SetLayerLabelField(layer, item); });
    });
    connect(symbol_, &QComboBox::activated, this, [this](int item) {
        ChangeLayers(false, [item](CLayerRecord& layer) { SetLayerSymbol(layer, item); });
    });
}

QWidget* CLayersPage::MakeButtons()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);

    struct Command {
        const char* text;
        const char* name;
        bool all;
        LayerSwitch change;
    };
    const auto addGroup = [&](const char* title, std::initializer_list<Command> commands) {
        auto* box = new QGroupBox(QLatin1String(title), row);
        auto* grid = new QGridLayout(box);
        int position = 0;
        for (const Command& command : commands) {
            QPushButton* button = MakeButton(command.text, QLatin1String(command.name), box);
            // The click handler outlives this loop and the command list, so it captures copies of
            // the two values and not a reference to command.
            const bool all = command.all;
            const LayerSwitch change = command.change;
            connect(button, &QPushButton::clicked, this, [this, all, change] {
                ChangeLayers(all, [change](CLayerRecord& layer) { SetLayerSwitch(layer, change); });
            });
            // Two buttons a row: positions 0 to 3 go to (0,0), (0,1), (1,0) and (1,1), which puts
            // All On under On and None On under Off.
            grid->addWidget(button, position / 2, position % 2);
            ++position;
        }
        layout->addWidget(box);
    };
    // The third value true ignores the selection: None On gives DisplayOff to every layer, while
    // Off gives it to the selected ones.
    addGroup("Display", {{"On", "displayOn", false, LayerSwitch::DisplayOn},
                         {"Off", "displayOff", false, LayerSwitch::DisplayOff},
                         {"All On", "displayAllOn", true, LayerSwitch::DisplayOn},
                         {"None On", "displayNoneOn", true, LayerSwitch::DisplayOff}});
    addGroup("Locked", {{"Locked", "locked", false, LayerSwitch::Locked},
                        {"Active", "active", false, LayerSwitch::Active}});
    addGroup("Plot", {{"Yes", "plotYes", false, LayerSwitch::PlotYes},
                      {"No", "plotNo", false, LayerSwitch::PlotNo},
                      {"All On", "plotAllOn", true, LayerSwitch::PlotYes},
                      {"None On", "plotNoneOn", true, LayerSwitch::PlotNo}});

    auto* combos = new QGroupBox(QStringLiteral("Selected layers"), row);
    auto* grid = new QGridLayout(combos);
    colour_ = MakeCombo(QStringLiteral("layerColour"), combos);
    // Items count from 0 and colours from 1, so item 4 reads 5. The combo's handler passes on the
    // item index, not the colour number.
    for (int colour = 1; colour <= kLayerColourCount; ++colour)
        colour_->addItem(QString::number(colour));
    labelField_ = MakeCombo(QStringLiteral("layerLabelField"), combos);
    for (const LabelFieldItem& item : kLabelFieldItems)
        labelField_->addItem(QLatin1String(item.text));
    symbol_ = MakeCombo(QStringLiteral("layerSymbol"), combos);
    for (const char* symbol : kLayerSymbolItems)
        symbol_->addItem(QLatin1String(symbol));
    grid->addWidget(new QLabel(QStringLiteral("Colour"), combos), 0, 0);
    grid->addWidget(colour_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Attribute"), combos), 1, 0);
    grid->addWidget(labelField_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Mark"), combos), 2, 0);
    grid->addWidget(symbol_, 2, 1);
    layout->addWidget(combos);
    layout->addStretch();
    return row;
}

// Uses the line number as the layer number, so the list must hold the same layers in the same
// order as the store. The change works on the record in place, and the line is rebuilt after it to
// show the new values.
void CLayersPage::ChangeLayers(bool all, const std::function<void(CLayerRecord&)>& change)
{
    for (int line = 0; line < list_->count(); ++line) {
        CLayerRecord* layer = store_.GetLayerRecord(line);
        // A line without a record is passed over, even when all layers are meant.
        if (layer == nullptr || (!all && !list_->item(line)->isSelected()))
            continue;
        change(*layer);
        list_->RefreshLine(line);
        // Set for each layer the change ran on, even if the record already had that value.
        tableChanged_ = true;
    }
}

}  // namespace qm
