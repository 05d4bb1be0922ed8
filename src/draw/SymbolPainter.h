#pragma once

namespace qm {

struct PlanPaintContext;
class SymbolLibrary;

// Draws the job's placed symbols in list order, each the picture of its name in the Variable folder,
// sized from the library entry of that name (without regard to case; 1 × 1 centred without one) times
// the symbol's scale, centred on its position less the entry's insertion offset, and turned by its
// rotation (degrees as a bearing; within a degree of 90 it is drawn upright).
//
// A name without ".WMF" or ".EMF" is completed with the first entry of the same name before its
// extension, else with ".wmf"; every name is kept upper-cased in the job, as it is drawn. A symbol on
// a point (number 1 or more) sits on the point, and is not drawn once the point is gone. On the screen
// a symbol outside the window, or more than 30000 pixels wide, is passed over before its picture is
// looked for, and one under 2 pixels is a dot. On paper an entry that is not scaled is drawn its width
// and height in sheet millimetres times the scale. A name that is not one plain file name, or whose
// picture does not load, is not drawn. Escape stops the drawing between symbols. Into a drawing-export
// collector each symbol goes by its completed name on the layer of the name before its first "."
// (a name without one gets ".wmf"), at its position with the point's height (0 for a symbol not on a
// point or a point without height), its library width times its scale as the scale, and its rotation.
void DrawSymbols(PlanPaintContext& context, const SymbolLibrary& library);
// The same with the program's library.
void DrawSymbols(PlanPaintContext& context);

}  // namespace qm
