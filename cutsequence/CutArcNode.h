#pragma once
// A cutting move along an arc, from its start point to its end point in the arc's own
// direction (kind 4).
//
// Fields, the contract of the NC post-processor's script interface:
//   arc         boost::shared_ptr<Arc2D>   GetArc / SetArc (shared, not copied)
//   arc side    tagArcSide (int32)         GetArcSide / SetArcSide
//   shut-down   int                        IsShutDown  1: the beam is off along the move
//   cut-lead    int                        IsCutLead   1: a lead-in, lead-out or joint lead
//   cut-part    int                        IsCutPart   1: the move cuts a part's contour
// Drawn (CanDraw 1); Transform moves the arc in place.
#include "cutsequence/CutNodeBase.h"
#include "geometrybase/Arc2D.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/make_shared.hpp>

namespace Quorvant {

class CutArcNode : public CutNodeBase, public boost::enable_shared_from_this<CutArcNode> {
public:
    CutArcNode(boost::shared_ptr<Arc2D> arc, tagArcSide side, int shutDown, int cutLead, int cutPart)
        : m_arc(std::move(arc)), m_side(side), m_shutDown(shutDown), m_cutLead(cutLead), m_cutPart(cutPart)
    {
    }
    // Builds its own arc: centre, radius, start angle, sweep, as Arc2D takes them.
    CutArcNode(const Point2D& centre, double radius, double startAngle, double sweep, tagArcSide side, int shutDown,
               int cutLead, int cutPart)
        : CutArcNode(boost::make_shared<Arc2D>(centre, radius, startAngle, sweep), side, shutDown, cutLead, cutPart)
    {
    }
    CutArcNode(const CutArcNode&) = default;
    CutArcNode& operator=(const CutArcNode&) = default;
    ~CutArcNode() override = default;

    IDataPtr Clone() const override
    {
        return boost::make_shared<CutArcNode>(boost::static_pointer_cast<Arc2D>(m_arc->Clone()), m_side, m_shutDown,
                                              m_cutLead, m_cutPart);
    }
    CUTNODE_TYPE GetCutNodeType() const override { return CUTNODE_CUT_ARC; }
    void Transform(const Matrix2D& m) override { m_arc->Transform(m); }

    const boost::shared_ptr<Arc2D>& GetArc() const { return m_arc; }
    void SetArc(boost::shared_ptr<Arc2D> arc) { m_arc = std::move(arc); }
    tagArcSide GetArcSide() const { return m_side; }
    void SetArcSide(tagArcSide side) { m_side = side; }
    int IsShutDown() const { return m_shutDown; }
    int IsCutLead() const { return m_cutLead; }
    int IsCutPart() const { return m_cutPart; }

private:
    boost::shared_ptr<Arc2D> m_arc;
    tagArcSide m_side;
    int m_shutDown, m_cutLead, m_cutPart;
};

using CutArcNodePtr = boost::shared_ptr<CutArcNode>;

} // namespace Quorvant
