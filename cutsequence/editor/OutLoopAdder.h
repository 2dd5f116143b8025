#pragma once
// When a part's boundary loop is absorbed into a chain or a bridge, the loop's own sequence
// leaves the list and sequences for the part's inner loops go in front of the host. A command
// calls DeleteOutLoopSeq and InsertInnerLoopSeqs in Do (its own change between the two), and
// DeleteInnerLoopSeqs and RestoreOutLoopSeq in UnDo.
//
// The loop's own sequence may be absent (the loop had none, or it is not in the list): then
// its two calls do nothing. It goes back in front of the sequence that followed it at
// construction, at the end when none did.
#include "cutsequence/ConfigData.h"
#include "cutsequence/CutSequenceList.h"

namespace Quorvant {

class OutLoopAdder {
public:
    OutLoopAdder(CutSequenceListPtr list, ICutPartSequencePtr outLoopSeq, CutSequenceListPtr innerLoopSeqs,
                 int64_t insertBeforeID, ConfigDataPtr config);

    void DeleteOutLoopSeq();
    // In their given order directly in front of the sequence with the insert id (its index
    // taken once, before the first); when no sequence has that id each is appended, last
    // first, so they stand at the end in reverse order.
    void InsertInnerLoopSeqs();
    void DeleteInnerLoopSeqs();
    void RestoreOutLoopSeq();

private:
    CutSequenceListPtr m_list;
    ICutPartSequencePtr m_outLoopSeq;
    int64_t m_outLoopSeqNextID = -1;
    CutSequenceListPtr m_innerLoopSeqs;
    int64_t m_insertBeforeID;
    ConfigDataPtr m_config;
};

using OutLoopAdderPtr = boost::shared_ptr<OutLoopAdder>;

} // namespace Quorvant
