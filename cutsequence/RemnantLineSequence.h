#pragma once
// The lines that split the remnant off the sheet, cut in list order from start to end. It
// cuts no part. Copies keep the id and share the trace and line lists; Clone copies the
// points and every line and starts with state 0. Without lines both cut points are (0, 0).
#include "cutsequence/CutSequenceBase.h"
#include "geometrybase/Line2DList.h"

namespace Quorvant {

class RemnantLineSequence : public CutSequenceBase {
public:
    // A new empty line list.
    RemnantLineSequence();
    RemnantLineSequence(const RemnantLineSequence& other) = default;
    RemnantLineSequence& operator=(const RemnantLineSequence& other) = default;
    ~RemnantLineSequence() override = default;

    IDataPtr Clone() const override;

    CutSequenceType GetCutSequenceType() const override { return CUTSEQ_REMNANT_LINE_SEQUENCE; }
    int IsCutPart() const override { return 0; }
    // The start of the first line.
    Point2D GetFirstCutPt() const override;
    // The end of the last line.
    Point2D GetLastCutPt() const override;

    boost::shared_ptr<Line2DList> GetCutLines() const { return m_cutLines; }
    void SetCutLines(boost::shared_ptr<Line2DList> lines) { m_cutLines = std::move(lines); }

private:
    boost::shared_ptr<Line2DList> m_cutLines;
};

using RemnantLineSequencePtr = boost::shared_ptr<RemnantLineSequence>;

} // namespace Quorvant
