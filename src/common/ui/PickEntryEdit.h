#pragma once

#include "common/CoordMsg.h"
#include "common/ui/EntryEdit.h"

namespace qm {

// An entry edit that can be filled from the plan view: P asks for two picked points, D for a
// press and drag; picked point numbers are written as "12,15", picked positions give the value
// between the first and the latest position. A text holding a comma when the edit loses the focus
// is a point pair, which the view snaps.
class CPickEntryEdit : public CEntryEdit, public CoordMsgReceiver {
    Q_OBJECT

public:
    explicit CPickEntryEdit(QWidget* parent = nullptr);

    int OnCoordMsg(int code, const CoordMsgPayload& payload) override;

protected:
    // The value between the first and the second picked position, as the box shows it.
    virtual std::string ValueBetween(const PickedPosition& first, const PickedPosition& second) const = 0;
    // Whether the edit shows "Snap second point" after the first position.
    virtual bool PromptsSecondPoint() const { return true; }
    // Takes a command letter (upper case); false passes the key on to the box.
    virtual bool OnCommandLetter(char letter);
    // Sends the point pair typed or picked into the box to the view; false when the text holds none.
    bool SnapPointPair();

    void keyPressEvent(QKeyEvent* event) override;

private:
    bool firstPositionSet_ = false;
    PickedPosition first_;
    PickedPosition second_;
};

}  // namespace qm
