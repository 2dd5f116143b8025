#pragma once
// Keeps a host sequence (a chain or a bridge) in cutting order when it absorbs a loop that had
// a sequence of its own: when the host is cut earlier than the loop's sequence, MoveHostSeq
// puts the host where that sequence stood (in front of its former successor, at the end when
// it had none) and RestoreHostSeq puts it back in front of its own former successor. Both
// successors are taken at construction, so a redo after an undo moves the same way.
//
// Nothing moves when the loop has no sequence, when the host already comes later, or when the
// host is not in the list.
#include "cutsequence/ConfigData.h"
#include "cutsequence/CutSequenceList.h"
#include "partlayout/model/LoopInstance.h"

namespace Quorvant {

class HostSeqMover {
public:
    HostSeqMover(CutSequenceListPtr list, ICutSequencePtr host, LoopInstancePtr loop, ConfigDataPtr config);

    void MoveHostSeq();
    void RestoreHostSeq();

    bool WillMove() const { return m_move != 0; }

private:
    void PutHostBefore(int64_t successorID);

    CutSequenceListPtr m_list;
    ICutSequencePtr m_host;
    LoopInstancePtr m_loop;
    ConfigDataPtr m_config;
    int m_move = 0;
    int64_t m_hostNextID = -1;
    int64_t m_loopSeqNextID = -1;
};

using HostSeqMoverPtr = boost::shared_ptr<HostSeqMover>;

} // namespace Quorvant
