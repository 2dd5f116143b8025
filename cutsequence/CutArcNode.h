#pragma once
// A cutting move along an arc in the arc's own direction, with its kerf side and the
// shut-down, cut-lead and cut-part flags.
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
    CutArcNode(const Point2D& centre, double radius, double startAngle, double sweep, tagArcSide side, int shutDown,
               int cutLead, int cutPart)
        : CutArcNode(boost::make_shared<Arc2D>(centre, radius, startAngle, sweep), side, shutDown, cutLead, cutPart)
    {
    }

    IDataPtr Clone() const override
    {
        return boost::make_shared<CutArcNode>(boost::make_shared<Arc2D>(*m_arc), m_side, m_shutDown, m_cutLead, m_cutPart);
    }
    CUTNODE_TYPE GetCutNodeType() const override { return CUTNODE_CUT_ARC; }
    void Transform(const Matrix2D& m) override { m_arc->Transform(m); }

    boost::shared_ptr<Arc2D> GetArc() const { return m_arc; }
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
