#pragma once
// One step of the edge path of a common-cut sequence: an edge and what is cut of it, an
// over-cut stub into one of its ends or the whole edge.
#include "basedata/QvData.h"
#include "cutsequence/IEdge.h"

#include <vector>

namespace Quorvant {

enum EdgeCutType { EDGE_CUT_START = 0, EDGE_CUT_END = 1, EDGE_CUT_REGULAR = 2 };

class EdgeCutNode : public QvData {
public:
    EdgeCutNode() = default;
    EdgeCutNode(IEdgePtr edge, int cutType) : m_cutType(cutType), m_edge(std::move(edge)) {}
    ~EdgeCutNode() override = default;

    void SetEdge(IEdgePtr edge) { m_edge = std::move(edge); }
    const IEdgePtr& GetEdge() const { return m_edge; }

    // An EdgeCutType.
    int m_cutType = EDGE_CUT_REGULAR;

private:
    IEdgePtr m_edge;
};

using EdgeCutNodePtr = boost::shared_ptr<EdgeCutNode>;

// The ordered edge path of one sequence.
class EdgeCutNodeList : public std::vector<EdgeCutNodePtr> {
public:
    using std::vector<EdgeCutNodePtr>::vector;
};

using EdgeCutNodeListPtr = boost::shared_ptr<EdgeCutNodeList>;

} // namespace Quorvant
