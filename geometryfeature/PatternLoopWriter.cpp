/*
 * Turns a list of loops into insert statements run one after another, clearing the modified flag
 * of a loop or node once its own statement has returned and that of a list after its last member.
 */
#include "geometryfeature/PatternLoopWriter.h"

#include "dbwrapper/DBException.h"
#include "dbwrapper/DBTransaction.h"
#include "utility/NumberText.h"

#include <cinttypes>

namespace Quorvant {

namespace {

void SaveLoop(DBConnect& connection, IPatternLoop& loop)
{
    // All nodes are checked before the first insert, so a bad node at index 2 leaves no row of
    // this loop, though the rows of earlier loops have already been executed.
    int64_t const loopID = loop.GetID();
    PatternLoopNodeList& nodes = *loop.GetLoopNodes();
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (!nodes[i] || !nodes[i]->GetPattern())
            throw DBException::BadValue(NumberText::Format("loop %" PRId64 " is not saved: node %zu has no pattern",
                                                           loopID, i));
    }
    connection.ExecuteModify(NumberText::Format("insert into geometry_loopData values (%" PRId64 ");", loopID), 0);
    loop.SetModified(0);
    for (size_t i = 0; i < nodes.size(); ++i) {
        PatternLoopNode& node = *nodes[i];
        // The cast matches %d, which reads an int where i is a size_t.
        connection.ExecuteModify(
            NumberText::Format("insert into geometry_loopnodeData values (%" PRId64 ", %" PRId64 ", %" PRId64
                               ", %d, %d);",
                               node.GetID(), node.GetPattern()->GetID(), loopID, static_cast<int>(i),
                               node.GetIsFollowPatternLoopDirection()),
            0);
        node.SetModified(0);
    }
    nodes.SetModified(0);
}

} // namespace

void PatternLoopWriter::SavePatLoop(boost::shared_ptr<DBConnect> const& connection, PatternLoopListPtr const& loops,
                                    int transaction)
{
    DBTransaction::RunWrapped(*connection, transaction, [&] {
        for (IPatternLoopPtr const& loop : *loops)
            SaveLoop(*connection, *loop);
        // An exception from any loop skips this, leaving the list's flag as it was; an empty list
        // runs no insert but still gets here.
        loops->SetModified(0);
    });
}

} // namespace Quorvant
