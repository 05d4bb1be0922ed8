#include "shell/tools/RubberBand.h"

#include "shell/QmSuperView.h"

namespace qm {

void RubberBand::Begin(DcPoint anchor)
{
    anchor_ = anchor;
    end_.reset();
}

void RubberBand::Follow(DcPoint end)
{
    if (end_)
        Toggle(*end_);
    Toggle(end);
    end_ = end;
}

void RubberBand::Erase()
{
    if (end_)
        Toggle(*end_);
    end_.reset();
}

void RubberBand::Toggle(DcPoint end)
{
    const std::vector<DcPoint> figure = shape_(anchor_, end);
    if (!figure.empty())
        view_.DrawInvertedPolyline(figure);
}

}  // namespace qm
