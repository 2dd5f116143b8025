#include "cutsequence/editor/DeletePtCommandBase.h"

#include <algorithm>

namespace Quorvant {

namespace {

bool SamePt(const Point2D& a, const Point2D& b)
{
    return std::abs(a.X() - b.X()) + std::abs(a.Y() - b.Y()) < 1e-4;
}

} // namespace

DeletePtCommandBase::DeletePtCommandBase(int nameTextID, EditorData editorData, CutSequenceListPtr cutSeqs,
                                         ConfigDataPtr configData, ICutSequencePtr owner, const Point2DList* points,
                                         const Point2D& pt, int index)
    : SequenceCommandBase(nameTextID, std::move(editorData), std::move(cutSeqs), std::move(configData)),
      m_pOwner(std::move(owner)), m_pt(pt), m_iIndex(index)
{
    m_iIndex = m_pOwner && points ? FindPt(*points) : -1;
}

DeletePtCommandBase::~DeletePtCommandBase() = default;

int DeletePtCommandBase::FindPt(const Point2DList& points) const
{
    if (m_iIndex >= 0 && m_iIndex < static_cast<int>(points.size()) &&
        SamePt(points.at_with_safe_index(m_iIndex), m_pt))
        return m_iIndex;
    return points.GetPtIndex(m_pt);
}

void DeletePtCommandBase::Do()
{
    if (m_iIndex < 0)
        return;
    boost::shared_ptr<Point2DList> const points = GetPtList();
    int const at = points ? FindPt(*points) : -1;
    if (at < 0)
        return;
    points->erase(points->begin() + at);
    m_bErased = true;
    m_pOwner->SetModified(1);
}

void DeletePtCommandBase::UnDo()
{
    boost::shared_ptr<Point2DList> const points = GetPtList();
    if (!m_bErased || !points)
        return;
    m_bErased = false;
    points->insert(points->begin() + std::min<ptrdiff_t>(m_iIndex, static_cast<ptrdiff_t>(points->size())), m_pt);
    m_pOwner->SetModified(1);
}

} // namespace Quorvant
