#pragma once

namespace qm {

class CQm1Doc;
class CQm1View;

// Store a structure and Define Pile Structure: the selected point is the insertion point and the
// selected strings the drawing; without exactly one selected point the user is told.
void StoreStructure(CQm1Doc& document);
void DefinePileStructure(CQm1Doc& document);

// Insert a Structure and Define Pile Location: the chosen structure becomes pending in the view,
// at rotation 90 and scale 1, or at the last pile's scale and rotation; after a pile is placed the
// next one is asked for.
void InsertStructureAtCursor(CQm1View& view);
void DefinePileLocation(CQm1View& view);

// Define Pile Location - Table: the Piling Snap Grid on the view's piling grids.
void RunPilingSnapTable(CQm1View& view);
// Piling Report: the tolerance asked (50 mm first), then lotlist.rtf in the job folder, opened.
void RunPilingReport(CQm1View& view);

}  // namespace qm
