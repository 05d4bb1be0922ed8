#pragma once

namespace qm {

class CQm1View;

// Remove Contours Inside/Outside Boundaries of the view's surface, with the Please Wait window
// showing each line's level; when the contour file was rewritten, the view shows the contours.
void RunContourClipping(CQm1View& view);

// Simple and Multi Profile: after the working model's check (none when the view interpolates from
// contours) an open fence is armed, finished by its second vertex or by Enter.
void ArmSimpleProfile(CQm1View& view);
void ArmMultiProfile(CQm1View& view);

}  // namespace qm
