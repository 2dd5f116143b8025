#pragma once
// A rapid move with the beam off, from the line's start point to its end point (kind 2).
//
// Fields, the contract of the NC post-processor's script interface:
//   line   boost::shared_ptr<Line2D>   GetLine / SetLine (shared, not copied; empty by default)
// Drawn (CanDraw 1); Transform moves the line in place.
#include "cutsequence/CutNodeBase.h"
#include "geometrybase/Line2D.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/make_shared.hpp>

namespace Quorvant {

class TraceLineNode : public CutNodeBase, public boost::enable_shared_from_this<TraceLineNode> {
public:
    TraceLineNode() = default;
    explicit TraceLineNode(boost::shared_ptr<Line2D> line) : m_line(std::move(line)) {}
    TraceLineNode(const TraceLineNode&) = default;
    TraceLineNode& operator=(const TraceLineNode&) = default;
    ~TraceLineNode() override = default;

    IDataPtr Clone() const override
    {
        return boost::make_shared<TraceLineNode>(m_line ? boost::static_pointer_cast<Line2D>(m_line->Clone())
                                                        : boost::shared_ptr<Line2D>());
    }
    CUTNODE_TYPE GetCutNodeType() const override { return CUTNODE_TRACE_LINE; }
    void Transform(const Matrix2D& m) override
    {
        if (m_line)
            m_line->Transform(m);
    }

    const boost::shared_ptr<Line2D>& GetLine() const { return m_line; }
    void SetLine(boost::shared_ptr<Line2D> line) { m_line = std::move(line); }

private:
    boost::shared_ptr<Line2D> m_line;
};

using TraceLineNodePtr = boost::shared_ptr<TraceLineNode>;

} // namespace Quorvant
