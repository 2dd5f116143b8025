#pragma once
// An edge on the outside boundary of the whole common-cut group.
#include "cutsequence/EdgeBase.h"

namespace Quorvant {

class OuterEdge : public EdgeBase {
public:
    OuterEdge() = default;
    explicit OuterEdge(boost::shared_ptr<ILineArc2D> lineArc) : EdgeBase(std::move(lineArc)) {}

    int GetEdgeType() const override { return EDGE_OUTER; }
};

} // namespace Quorvant
