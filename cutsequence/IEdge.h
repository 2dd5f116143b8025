#pragma once
// One edge of the edge loop of a common-cut group: a line or arc in sheet coordinates, running
// along the loop, with its kind, its cut flag and the over-cut stubs cut into its ends.
#include "basedata/IData.h"
#include "geometrybase/ILineArc2D.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

// The kind of an edge: bordering scrap, shared with a neighbour, on the group's outside.
enum EdgeType { EDGE_SCRAP = 0, EDGE_COMMON = 1, EDGE_OUTER = 2 };

class IEdge : public virtual IData {
public:
    ~IEdge() override = default;

    virtual int GetEdgeType() const = 0;
    virtual void SetLineArc(boost::shared_ptr<ILineArc2D> lineArc) = 0;
    virtual boost::shared_ptr<ILineArc2D> GetLineArc() const = 0;
    // The line or arc as the edge was built, before a cut trimmed it in place by the stubs cut
    // into its ends (kept by KeepDrawnLineArc before the trim); else the edge's own.
    virtual boost::shared_ptr<ILineArc2D> GetDrawnLineArc() const = 0;
    virtual void KeepDrawnLineArc() = 0;
    virtual Rect2D GetRectBox() const = 0;
    virtual int IsCut() const = 0;
    virtual void IsCut(int cut) = 0;
    // Bit 1: an over-cut stub was cut into the start of the edge; bit 2: into its end.
    virtual int GetOverCutState() const = 0;
    virtual void SetOverCutState(int state) = 0;
};

using IEdgePtr = boost::shared_ptr<IEdge>;

} // namespace Quorvant
