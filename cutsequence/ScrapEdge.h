#pragma once
// An edge neither shared with a neighbour nor on the group's outside: it borders scrap enclosed
// between part instances, or it is a short remainder.
#include "cutsequence/EdgeBase.h"

namespace Quorvant {

class ScrapEdge : public EdgeBase {
public:
    ScrapEdge() = default;
    explicit ScrapEdge(boost::shared_ptr<ILineArc2D> lineArc) : EdgeBase(std::move(lineArc)) {}

    int GetEdgeType() const override { return EDGE_SCRAP; }
};

} // namespace Quorvant
