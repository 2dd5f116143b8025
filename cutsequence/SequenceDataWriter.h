#pragma once
// Writes the cut sequences of a sheet into its database (the cutSeq_ tables), in the
// caller's transaction.
//
// Not built yet: the sequence tables are not in the sheet template so far, so both
// operations store and delete nothing; SaveSeqData only clears the flags, as a save does.
#include "cutsequence/CutSequenceList.h"
#include "dbwrapper/DBConnect.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace Quorvant {

class SequenceDataWriter {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;

    SequenceDataWriter() = delete;

    // Every sequence, then the modified flags of the sequences and of the list cleared; the
    // sheet id is not used. False at the first failing statement.
    static bool SaveSeqData(const DBConnectPtr& conn, int64_t sheetID, const CutSequenceListPtr& sequences);
    // Empties the sequence frame and the common-cut groups; with trans in a transaction of its
    // own. False at the first failing statement.
    static bool DeleteSheetSeq(const DBConnectPtr& conn, int trans);
};

} // namespace Quorvant
