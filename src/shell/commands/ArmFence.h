#pragma once

#include "shell/Qm1View.h"

namespace qm {

// A command that arms the plan view's fence for the action.
template <FenceAction action>
void ArmFence(CQm1View& view)
{
    view.m_fenceTool.Arm(action);
}

}  // namespace qm
