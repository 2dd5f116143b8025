#pragma once
// The undoable removal of one point from a point list that belongs to a sequence (a rapid-move
// point of its trace points, a reset point of a chain): Do takes the point out, UnDo puts it
// back at the index it had when the command was built. Both mark the sequence modified; the
// list holds the same sequences, so its observers are not told.
//
// The point is found again within 1e-4 (|dx| + |dy|), at its recorded index first; a list that
// no longer holds it is left alone, and so is the undo of such a Do.
#include "cutsequence/editor/SequenceCommandBase.h"
#include "geometrybase/Point2DList.h"

namespace Quorvant {

class DeletePtCommandBase : public SequenceCommandBase {
public:
    ~DeletePtCommandBase() override;

    void Do() override;
    void UnDo() override;

    Point2D GetDeletedPt() const { return m_pt; }

protected:
    // points: the owner's list now; index: where the point stands in it, -1 to look it up.
    DeletePtCommandBase(int nameTextID, EditorData editorData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                        ICutSequencePtr owner, const Point2DList* points, const Point2D& pt, int index);

    // The owner's list as it is when Do or UnDo runs (the object may have been replaced).
    virtual boost::shared_ptr<Point2DList> GetPtList() const = 0;

    ICutSequencePtr m_pOwner;

private:
    int FindPt(const Point2DList& points) const;

    Point2D m_pt;
    int m_iIndex = -1;
    bool m_bErased = false;
};

} // namespace Quorvant
