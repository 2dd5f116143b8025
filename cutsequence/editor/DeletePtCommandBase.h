#pragma once
// The undoable removal of one point from a point list that belongs to a sequence (a
// rapid-move point of its trace points, a reset point of a chain): Do takes the point out, UnDo
// puts it back at the index it had when the command was built. A list that no longer holds
// the point is left alone, and so is the undo of such a Do.
#include "cutsequence/editor/PtListCommandBase.h"

namespace Quorvant {

class DeletePtCommandBase : public PtListCommandBase {
public:
    ~DeletePtCommandBase() override;

    void Do() override;
    void UnDo() override;

    Point2D GetDeletedPt() const { return m_pt; }

protected:
    // points: the owner's list now; index: where the point stands in it, -1 to look it up.
    DeletePtCommandBase(int nameTextID, EditorData editorData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                        ICutSequencePtr owner, const Point2DList* points, const Point2D& pt, int index);

private:
    bool m_bErased = false;
};

} // namespace Quorvant
