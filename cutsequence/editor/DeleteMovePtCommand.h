#pragma once
// Deletes one rapid-move point of a sequence's trace points ("Delete Movement Point", 15765)
// and puts it back at its index on undo.
#include "cutsequence/editor/DeletePtCommandBase.h"

namespace Quorvant {

class DeleteMovePtCommand : public DeletePtCommandBase {
public:
    static constexpr int NameText = 15765;

    // traceIndex: the point's index in the sequence's trace points, -1 to look it up.
    DeleteMovePtCommand(EditorData editorData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                        ICutSequencePtr seq, const Point2D& pt, int traceIndex = -1);
    ~DeleteMovePtCommand() override;

protected:
    boost::shared_ptr<Point2DList> GetPtList() const override { return m_pOwner->GetTracePts(); }
};

} // namespace Quorvant
