#pragma once
// The base of the undoable edits of one point in a point list that belongs to a sequence (a
// rapid-move point of its trace points, a reset point of a chain): the owner, the point and
// its index in the list. Taking the point out and putting it in both mark the owner modified;
// the list holds the same sequences, so its observers are not told.
//
// The point is found again within 1e-4 (|dx| + |dy|), at its recorded index first, else as
// the first equal point of the list.
#include "cutsequence/editor/SequenceCommandBase.h"
#include "geometrybase/Point2DList.h"

namespace Quorvant {

class PtListCommandBase : public SequenceCommandBase {
public:
    ~PtListCommandBase() override;

protected:
    PtListCommandBase(int nameTextID, EditorData editorData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                      ICutSequencePtr owner, const Point2D& pt, int index);

    // The owner's list as it is when Do or UnDo runs (the object may have been replaced).
    virtual boost::shared_ptr<Point2DList> GetPtList() const = 0;

    // Where the point stands in the list (see above); -1 when the list does not hold it.
    int FindPt(const Point2DList& points) const;
    // Takes the point out where FindPt finds it; false, changing nothing, when it is not there.
    bool TakeOutPt();
    // Puts the point at the recorded index (appended when the list has become shorter); false
    // without a list.
    bool PutInPt();

    ICutSequencePtr m_pOwner;
    Point2D m_pt;
    int m_iIndex = -1;
};

} // namespace Quorvant
