/*
 * Removes one point and restores it, with m_bErased recording whether Do really took it out, so
 * that UnDo cannot add a point twice.
 */
#include "cutsequence/editor/DeletePtCommandBase.h"

namespace Quorvant {

DeletePtCommandBase::DeletePtCommandBase(int nameTextID, EditorData editorData, CutSequenceListPtr cutSeqs,
                                         ConfigDataPtr configData, ICutSequencePtr owner, const Point2DList* points,
                                         const Point2D& pt, int index)
    : PtListCommandBase(nameTextID, std::move(editorData), std::move(cutSeqs), std::move(configData),
                        std::move(owner), pt, index)
{
    // A null owner or list gives -1, so Do changes nothing and UnDo has nothing to restore.
    m_iIndex = m_pOwner && points ? FindPt(*points) : -1;
}

DeletePtCommandBase::~DeletePtCommandBase() = default;

void DeletePtCommandBase::Do()
{
    if (m_iIndex >= 0 && TakeOutPt())
        m_bErased = true;
}

void DeletePtCommandBase::UnDo()
{
    if (m_bErased && PutInPt())
        m_bErased = false;
}

} // namespace Quorvant
