#pragma once
// Writes a part's loops into the part database: per loop, in list order, its
// geometry_loopData row, then one geometry_loopnodeData row per node (node id, pattern id,
// loop id, node index from 0, follow flag). Clears the modified flags of every loop, node,
// node list and of the list. The pattern rows are PatternWriter's.
#include "dbwrapper/DBConnect.h"
#include "geometryfeature/PatternLoopList.h"

namespace Quorvant {

class PatternLoopWriter {
public:
    // A non-zero transaction runs every row in one transaction of its own, rolled back (and
    // the failure rethrown) when a statement fails; with 0 the caller holds the transaction.
    // A node without a pattern has no row to name it: it raises a DBException (code 1002)
    // before its loop's rows are written.
    static void SavePatLoop(boost::shared_ptr<DBConnect> const& connection, PatternLoopListPtr const& loops,
                            int transaction);
};

} // namespace Quorvant
