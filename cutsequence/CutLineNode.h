#pragma once
// A cutting move along a line, from the line's start point to its end point (kind 3).
//
// Fields, the contract of the NC post-processor's script interface:
//   line        boost::shared_ptr<Line2D>  GetLine / SetLine (shared, not copied)
//   line side   tagLineSide (int32)        GetLineSide / SetLineSide
//   shut-down   int                        IsShutDown  1: the beam is off along the move
//   cut-lead    int                        IsCutLead   1: a lead-in, lead-out or joint lead
//   cut-part    int                        IsCutPart   1: the move cuts a part's contour
// Drawn (CanDraw 1); Transform moves the line in place.
#include "cutsequence/CutNodeBase.h"
#include "geometrybase/Line2D.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/make_shared.hpp>

namespace Quorvant {

class CutLineNode : public CutNodeBase, public boost::enable_shared_from_this<CutLineNode> {
public:
    CutLineNode(boost::shared_ptr<Line2D> line, tagLineSide side, int shutDown, int cutLead, int cutPart)
        : m_line(std::move(line)), m_side(side), m_shutDown(shutDown), m_cutLead(cutLead), m_cutPart(cutPart)
    {
    }
    // Builds its own line from start to end.
    CutLineNode(const Point2D& start, const Point2D& end, tagLineSide side, int shutDown, int cutLead, int cutPart)
        : CutLineNode(boost::make_shared<Line2D>(start, end), side, shutDown, cutLead, cutPart)
    {
    }
    CutLineNode(const CutLineNode&) = default;
    CutLineNode& operator=(const CutLineNode&) = default;
    ~CutLineNode() override = default;

    IDataPtr Clone() const override
    {
        return boost::make_shared<CutLineNode>(boost::static_pointer_cast<Line2D>(m_line->Clone()), m_side, m_shutDown,
                                               m_cutLead, m_cutPart);
    }
    CUTNODE_TYPE GetCutNodeType() const override { return CUTNODE_CUT_LINE; }
    void Transform(const Matrix2D& m) override { m_line->Transform(m); }

    const boost::shared_ptr<Line2D>& GetLine() const { return m_line; }
    void SetLine(boost::shared_ptr<Line2D> line) { m_line = std::move(line); }
    tagLineSide GetLineSide() const { return m_side; }
    void SetLineSide(tagLineSide side) { m_side = side; }
    int IsShutDown() const { return m_shutDown; }
    int IsCutLead() const { return m_cutLead; }
    int IsCutPart() const { return m_cutPart; }

private:
    boost::shared_ptr<Line2D> m_line;
    tagLineSide m_side;
    int m_shutDown, m_cutLead, m_cutPart;
};

using CutLineNodePtr = boost::shared_ptr<CutLineNode>;

} // namespace Quorvant
