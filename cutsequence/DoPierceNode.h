#pragma once
// The beam is switched on at a point (kind 0).
//
// Fields, the contract of the NC post-processor's script interface:
//   pierce point     Point2D                 GetDoPiercePt / SetDoPiercePt  (origin)
//   cut side         tagLoopCutSide (int32)  GetCutSide / SetCutSide  (2, on the contour;
//                                            the creator sets the loop's side)
//   real pierce      int                     IsRealPierce / SetRealPierce   (1)
//   drop head        int                     IsDropHead / SetDropHead       (0)
//   start fly cut    int                     IsStartFlyCut / SetStartFlyCut (0, or the
//                                            constructor's int)
// Not drawn; Transform moves the point.
#include "cutfeature/LoopCutSide.h"
#include "cutsequence/CutNodeBase.h"
#include "geometrybase/Point2D.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

class DoPierceNode : public CutNodeBase {
public:
    DoPierceNode() = default;
    DoPierceNode(const Point2D& pt, int startFlyCut) : m_pt(pt), m_startFlyCut(startFlyCut) {}
    DoPierceNode(const DoPierceNode&) = default;
    DoPierceNode& operator=(const DoPierceNode&) = default;
    ~DoPierceNode() override = default;

    IDataPtr Clone() const override
    {
        auto node = boost::make_shared<DoPierceNode>(m_pt, m_startFlyCut);
        node->m_cutSide = m_cutSide;
        node->m_realPierce = m_realPierce;
        node->m_dropHead = m_dropHead;
        return node;
    }
    CUTNODE_TYPE GetCutNodeType() const override { return CUTNODE_DO_PIERCE; }
    int CanDraw() const override { return 0; }
    void Transform(const Matrix2D& m) override { m_pt *= m; }

    Point2D GetDoPiercePt() const { return m_pt; }
    void SetDoPiercePt(const Point2D& pt) { m_pt = pt; }
    tagLoopCutSide GetCutSide() const { return m_cutSide; }
    void SetCutSide(tagLoopCutSide side) { m_cutSide = side; }
    int IsRealPierce() const { return m_realPierce; }
    void SetRealPierce(int realPierce) { m_realPierce = realPierce; }
    int IsDropHead() const { return m_dropHead; }
    void SetDropHead(int dropHead) { m_dropHead = dropHead; }
    int IsStartFlyCut() const { return m_startFlyCut; }
    void SetStartFlyCut(int startFlyCut) { m_startFlyCut = startFlyCut; }

private:
    Point2D m_pt;
    tagLoopCutSide m_cutSide = LOOP_CUT_SIDE_ON;
    int m_realPierce = 1;
    int m_dropHead = 0;
    int m_startFlyCut = 0;
};

using DoPierceNodePtr = boost::shared_ptr<DoPierceNode>;

} // namespace Quorvant
