#pragma once
// The beam is switched off at a point (kind 1).
//
// Fields, the contract of the NC post-processor's script interface:
//   un-pierce point  Point2D  GetUnPiercePt / SetUnPiercePt  (origin)
//   raise head       int      IsRaiseHead / SetRaiseHead     (0)
//   end fly cut      int      IsEndFlyCut / SetEndFlyCut     (0, or the constructor's int)
// Not drawn; Transform moves the point.
#include "cutsequence/CutNodeBase.h"
#include "geometrybase/Point2D.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

class UnPierceNode : public CutNodeBase {
public:
    UnPierceNode() = default;
    UnPierceNode(const Point2D& pt, int endFlyCut) : m_pt(pt), m_endFlyCut(endFlyCut) {}
    UnPierceNode(const UnPierceNode&) = default;
    UnPierceNode& operator=(const UnPierceNode&) = default;
    ~UnPierceNode() override = default;

    IDataPtr Clone() const override
    {
        auto node = boost::make_shared<UnPierceNode>(m_pt, m_endFlyCut);
        node->m_raiseHead = m_raiseHead;
        return node;
    }
    CUTNODE_TYPE GetCutNodeType() const override { return CUTNODE_UN_PIERCE; }
    int CanDraw() const override { return 0; }
    void Transform(const Matrix2D& m) override { m_pt *= m; }

    Point2D GetUnPiercePt() const { return m_pt; }
    void SetUnPiercePt(const Point2D& pt) { m_pt = pt; }
    int IsRaiseHead() const { return m_raiseHead; }
    void SetRaiseHead(int raiseHead) { m_raiseHead = raiseHead; }
    int IsEndFlyCut() const { return m_endFlyCut; }
    void SetEndFlyCut(int endFlyCut) { m_endFlyCut = endFlyCut; }

private:
    Point2D m_pt;
    int m_raiseHead = 0;
    int m_endFlyCut = 0;
};

using UnPierceNodePtr = boost::shared_ptr<UnPierceNode>;

} // namespace Quorvant
