#pragma once

namespace qm {

class CQm1Doc;

// Merge Surfaces: dialog 304 merges two surfaces' definitions and breaklines into a third, which
// becomes the plan view's surface and is formed there by Form Model; without a plan view shown the
// model is not formed, which is said.
void RunMergeSurfaces(CQm1Doc& document);

}  // namespace qm
