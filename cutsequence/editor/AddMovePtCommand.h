#pragma once
// Inserts one rapid-move point into a sequence's trace points ("Insert Movement Point.",
// 16075): Do puts it at its index (appended when the trace points have become shorter since,
// e.g. re-planned by another edit); UnDo takes it out at that index when it is still there
// within 1e-4, else the first equal point, else nothing.
#include "cutsequence/editor/PtListCommandBase.h"

namespace Quorvant {

class AddMovePtCommand : public PtListCommandBase {
public:
    static constexpr int NameText = 16075;

    // traceIndex: where the point goes in the sequence's trace points.
    AddMovePtCommand(EditorData editorData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData, ICutSequencePtr seq,
                     const Point2D& pt, int traceIndex);
    ~AddMovePtCommand() override;

    void Do() override;
    void UnDo() override;

    Point2D GetAddedPt() const { return m_pt; }
    int GetTraceIndex() const { return m_iIndex; }

protected:
    boost::shared_ptr<Point2DList> GetPtList() const override { return m_pOwner->GetTracePts(); }
};

} // namespace Quorvant
