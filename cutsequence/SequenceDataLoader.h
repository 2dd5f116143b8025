#pragma once
// Reads the cut sequences of a sheet from its database (the cutSeq_ tables), bound to the
// sheet's part instances.
//
// Not built yet: nothing is stored so far (see SequenceDataWriter.h), so LoadSeqData gives a
// new empty list that is not modified.
#include "cutsequence/CutSequenceList.h"
#include "dbwrapper/DBConnect.h"
#include "partlayout/model/PartInstanceList.h"
#include "partlayout/model/PartPlacementList.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class SequenceDataLoader {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;

    SequenceDataLoader() = delete;

    // A new list of the stored sequences, never empty; not modified unless a stored sequence
    // failed to load. The placements are not used.
    static CutSequenceListPtr LoadSeqData(const DBConnectPtr& conn, const PartPlacementListPtr& placements,
                                          const PartInstanceListPtr& partInsts);
};

} // namespace Quorvant
