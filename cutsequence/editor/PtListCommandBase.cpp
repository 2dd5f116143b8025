/*
 * Gives derived commands the two opposite halves of a point edit, TakeOutPt and PutInPt. Both
 * fetch the list anew through GetPtList, change it in place and then flag the owner. The recorded
 * point and index are never updated here, so the halves can alternate through repeated undo and
 * redo.
 */
#include "cutsequence/editor/PtListCommandBase.h"

#include <algorithm>
#include <cmath>

namespace Quorvant {

namespace {

bool SamePt(const Point2D& a, const Point2D& b)
{
    // The two distances are added: offsets of 0.00006 and 0.00003 match, while 0.00006 in both
    // directions gives 0.00012 and does not.
    return std::abs(a.X() - b.X()) + std::abs(a.Y() - b.Y()) < 1e-4;
}

} // namespace

PtListCommandBase::PtListCommandBase(int nameTextID, EditorData editorData, CutSequenceListPtr cutSeqs,
                                     ConfigDataPtr configData, ICutSequencePtr owner, const Point2D& pt, int index)
    : SequenceCommandBase(nameTextID, std::move(editorData), std::move(cutSeqs), std::move(configData)),
      m_pOwner(std::move(owner)), m_pt(pt), m_iIndex(index)
{
}

PtListCommandBase::~PtListCommandBase() = default;

int PtListCommandBase::FindPt(const Point2DList& points) const
{
    // Trying the recorded index first matters for duplicates: with equal points at 2 and 5 and
    // index 5, the one at 5 is taken. The range test must precede the access.
    if (m_iIndex >= 0 && m_iIndex < static_cast<int>(points.size()) &&
        SamePt(points.at_with_safe_index(m_iIndex), m_pt))
        return m_iIndex;
    return points.GetPtIndex(m_pt);
}

bool PtListCommandBase::TakeOutPt()
{
    boost::shared_ptr<Point2DList> const points = m_pOwner ? GetPtList() : boost::shared_ptr<Point2DList>();
    int const at = points ? FindPt(*points) : -1;
    // A missing owner or list ends here too, since both leave the position at -1.
    if (at < 0)
        return false;
    points->erase(points->begin() + at);
    m_pOwner->SetModified(1);
    return true;
}

bool PtListCommandBase::PutInPt()
{
    boost::shared_ptr<Point2DList> const points = m_pOwner ? GetPtList() : boost::shared_ptr<Point2DList>();
    if (!points)
        return false;
    // Index 7 in a list of 4 points becomes 4, the end; a negative index becomes 0, the front.
    ptrdiff_t const at = std::clamp<ptrdiff_t>(m_iIndex, 0, static_cast<ptrdiff_t>(points->size()));
    points->insert(points->begin() + at, m_pt);
    m_pOwner->SetModified(1);
    return true;
}

} // namespace Quorvant
