#include "cutsequence/SequenceDataWriter.h"

namespace Quorvant {

bool SequenceDataWriter::SaveSeqData(const DBConnectPtr& conn, int64_t, const CutSequenceListPtr& sequences)
{
    if (!conn)
        return false;
    // Nothing is stored yet.
    if (sequences) {
        for (const ICutSequencePtr& sequence : *sequences)
            if (sequence)
                sequence->SetModified(0);
        sequences->SetModified(0);
    }
    return true;
}

bool SequenceDataWriter::DeleteSheetSeq(const DBConnectPtr& conn, int)
{
    // Nothing is stored yet, so nothing is deleted.
    return static_cast<bool>(conn);
}

} // namespace Quorvant
