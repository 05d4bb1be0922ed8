/*
 * Collects four point numbers, turns each into coordinates from the point store, computes the
 * plane motion between the two pairs and passes it to the base dialog to move the selection.
 * Labels, messages, edit fields, numbers and positions share one index, 0 to 3, so their order has
 * to stay the same throughout. The constructor fills the fields from numbers_, OnOK reads them
 * back, and each failure on the way returns before the move is asked for.
 */
#include "edit/ui/SimilarityDlg.h"

#include "common/ui/DataExchange.h"
#include "document/ui/CalculationLayout.h"
#include "edit/PointTransforms.h"
#include "jobdb/PointStore.h"
#include "jobdb/PointStoreLayout.h"
#include "platform/UiServices.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace qm {

namespace {

using namespace calculation_layout;

// The point fields in pick order, with their active-field codes 1 to 4.
struct PointField {
    const char* name;
    const char* label;
    const char* missing;
};
constexpr std::array<PointField, 4> kPointFields{{
    {"oldPoint1", "Old Point1", "First point in OLD system not found"},
    {"oldPoint2", "Old Point2", "Second point in OLD system not found"},
    {"newPoint1", "New Point1", "First point in NEW system not found"},
    {"newPoint2", "New point2", "Second point in NEW system not found"},
}};

}  // namespace

CSimilarityDlg::CSimilarityDlg(const CalculationSetting& setting, QWidget* parent)
    : CMoveSelectionDlg(setting, EnterKey::RunsOk, parent)
{
    setWindowTitle(QStringLiteral("Similarity Transformation"));
    auto* fields = new QGridLayout;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        fields_[i] = Named<QLineEdit>(this, kPointFields[i].name);
        AddField(*fields, kPointFields[i].label, fields_[i]);
    }
    // A second loop, because each field is given its successor and so all four must exist first.
    // The remainder closes the ring: for i = 3, (3 + 1) % 4 is 0, which leads from New point2 back
    // to Old Point1.
    for (std::size_t i = 0; i < fields_.size(); ++i)
        WatchPointField(fields_[i], static_cast<int>(i) + 1, fields_[(i + 1) % fields_.size()], nullptr);
    ok_ = DefaultButton(this, "OK", "ok");
    cancel_ = Button(this, "Cancel", "cancel");
    connect(ok_, &QPushButton::clicked, this, &CSimilarityDlg::OnOK);
    connect(cancel_, &QPushButton::clicked, this, &CSimilarityDlg::OnCancel);
    LayOut(*this, fields, {ok_, cancel_});
    SetWalkOrder({fields_[0], fields_[1], fields_[2], fields_[3], ok_, cancel_});
    ExchangeData(false);
    SelectField(fields_[0]);
}

bool CSimilarityDlg::ExchangeData(bool saving)
{
    DataExchange dx(saving);
    for (std::size_t i = 0; i < fields_.size(); ++i)
        DDX_Int(dx, fields_[i], numbers_[i]);
    return !dx.Failed();
}

void CSimilarityDlg::OnOK()
{
    if (!ExchangeData(true))
        return;
    std::array<WorldPoint, 4> positions;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        // The result is compared with kNotFound before a coordinate is read with it. The first
        // missing number ends the search with its own message and its field selected.
        const std::uint16_t record = Store().FindByNumber(numbers_[i]);
        if (record == kNotFound) {
            UiServices::Current().Message(kPointFields[i].missing, MessageIcon::Warning);
            SelectField(fields_[i]);
            return;
        }
        positions[i] = {Store().GetEasting(record), Store().GetNorthing(record)};
    }
    const auto motion = SimilarityFrom({positions[0], positions[1], positions[2], positions[3]});
    // The variant holds either a refusal text or a motion. The text is tested first, since
    // std::get for the motion would throw on a refusal.
    if (const auto* refusal = std::get_if<std::string>(&motion)) {
        UiServices::Current().Message(*refusal, MessageIcon::Warning);
        return;
    }
    MoveSelectionAndClose(std::get<PlaneMotion>(motion));
}

}  // namespace qm
