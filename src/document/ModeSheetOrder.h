#pragma once

namespace qm {

// The page the Modes sheet ("Layers, Modes, Surface Parameters") opens at, with the order of its
// pages: Layer Sheet (Layers, Modes - Display, Modes - Input, then the surface pages), Mode Sheet (the
// two Modes pages, Layers, then the surface pages) and Surface Parameters (Surface Parameters, Surface
// Point Selection, the two Modes pages, Layers, Surface Colors).
enum class ModeSheetOrder { LayersFirst, ModesFirst, SurfacesFirst };

}  // namespace qm
