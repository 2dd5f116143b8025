/*
 * Resolves the one outer loop that a common-cut sequence cuts, and tells where that cut begins and
 * ends. The sequence keeps only its group and a part instance id; the loop is looked up again on
 * each call, from group to part instance to outer loop, so changes to the group's list take effect
 * at once. A missing link gives an empty pointer, which the callers turn into a default point, an
 * empty list or 0.
 */
#include "cutsequence/ComCutSequence.h"

#include "geometrybase/Matrix2D.h"
#include "geometryfeature/IPattern.h"
#include "geometryfeature/IPatternLoop.h"
#include "partlayout/model/LoopInstManager.h"
#include "geometryfeature/PartCadData.h"
#include "geometryfeature/PatternLoopList.h"
#include "partlayout/model/PartInstance.h"
#include "partlayout/model/PartPlacement.h"

#include <boost/make_shared.hpp>

#include <stdexcept>

namespace Quorvant {

ComCutSequence::ComCutSequence(ComCutGroupPtr group, int64_t partInstID)
    : m_group(std::move(group)), m_partInstID(partInstID)
{
}

IDataPtr ComCutSequence::Clone() const
{
    // The constructor takes over only the group and the part instance id. Everything else is
    // copied by hand below, and a field left out would keep its default value in the clone.
    auto copy = boost::make_shared<ComCutSequence>(m_group, m_partInstID);
    copy->CopyTracePtsFrom(*this);
    copy->SetTracePtState(GetTracePtState());
    copy->m_ownStart = m_ownStart;
    copy->m_startPatID = m_startPatID;
    copy->m_startPos = m_startPos;
    copy->m_endPatID = m_endPatID;
    copy->m_endPos = m_endPos;
    return copy;
}

PartInstancePtr ComCutSequence::GetPartInst() const
{
    PartInstanceListPtr const partInsts = m_group ? m_group->GetPartInstances() : PartInstanceListPtr();
    return partInsts ? partInsts->GetPartInstanceByID(m_partInstID) : PartInstancePtr();
}

LoopInstancePtr ComCutSequence::GetOuterLoopInst() const
{
    PartInstancePtr const partInst = GetPartInst();
    return partInst ? LoopInstManager::GetOuterLoopInst(partInst) : LoopInstancePtr();
}

Point2D ComCutSequence::PointOnBoundary(int64_t patternID, const PatternPosition& pos) const
{
    LoopInstancePtr const outer = GetOuterLoopInst();
    IPatternLoopPtr const loop = outer ? outer->CachedLoop() : IPatternLoopPtr();
    // A part edited after the sequence was saved may no longer hold the pattern.
    IPatternPtr const pattern = loop ? loop->GetPatByPatID(patternID) : IPatternPtr();
    if (!pattern)
        return Point2D();
    Point2D pt;
    try {
        pt = pattern->GetPointByPatPos(pos);
    } catch (const std::out_of_range&) {
        // A position outside the pattern is handled like a missing pattern; exceptions of other
        // types still reach the caller.
        return Point2D();
    }
    // The pattern gives the point in the part's own coordinates, and the transform moves it to
    // where this instance lies.
    pt *= outer->GetTransformMat();
    return pt;
}

Point2D ComCutSequence::GetFirstCutPt() const
{
    if (m_ownStart)
        return PointOnBoundary(m_startPatID, m_startPos);
    LoopInstancePtr const outer = GetOuterLoopInst();
    return outer ? LoopInstManager::GetPiercePt(outer.get()) : Point2D();
}

Point2D ComCutSequence::GetLastCutPt() const
{
    if (m_ownStart)
        return PointOnBoundary(m_endPatID, m_endPos);
    LoopInstancePtr const outer = GetOuterLoopInst();
    return outer ? LoopInstManager::GetUnPiercePt(outer.get(), 1) : Point2D();
}

int ComCutSequence::LoopHasBeenCut(const LoopInstance* l) const
{
    // Instances of the same part share its boundary loop's id, so the part instance has to match
    // before loop ids are compared.
    if (!l || l->GetPartInstanceID() != m_partInstID)
        return 0;
    PartInstancePtr const partInst = l->GetPartInstance();
    PartPlacementPtr const placement = partInst ? partInst->GetPartPlacement() : PartPlacementPtr();
    if (!placement || !placement->GetPart() || !placement->GetPart()->GetCadData())
        return 0;
    PatternLoopListPtr const loops = placement->GetPart()->GetCadData()->GetPatternLoopList();
    IPatternLoopPtr const boundary = loops ? loops->GetBoundaryLoopEx() : IPatternLoopPtr();
    return boundary && boundary->GetID() == l->GetLoopID() ? 1 : 0;
}

LoopInstanceListPtr ComCutSequence::GetLoopInstList() const
{
    auto list = boost::make_shared<LoopInstanceList>();
    if (LoopInstancePtr const outer = GetOuterLoopInst())
        list->push_back(outer);
    return list;
}

LoopInstancePtr ComCutSequence::GetLoopHasLead() const
{
    return m_ownStart ? LoopInstancePtr() : GetOuterLoopInst();
}

PartInstanceListPtr ComCutSequence::GetPartInsts() const
{
    auto list = boost::make_shared<PartInstanceList>();
    // The list is made for the caller: changing it leaves the group's own list alone, but the part
    // instance in it is shared.
    if (PartInstancePtr const partInst = GetPartInst())
        list->push_back(partInst);
    return list;
}

} // namespace Quorvant
