#pragma once
// The nodes of one loop, in loop order; the loop classes use the vector's own operations.
// Copies keep the id and share the node objects.
#include "basedata/QvData.h"
#include "geometryfeature/PatternLoopNode.h"

#include <vector>

namespace Quorvant {

class PatternLoopNodeList;
using PatternLoopNodeListPtr = boost::shared_ptr<PatternLoopNodeList>;

class PatternLoopNodeList : public std::vector<PatternLoopNodePtr>, public QvData {
public:
    PatternLoopNodeList() = default;
    PatternLoopNodeList(const PatternLoopNodeList&) = default;
    PatternLoopNodeList& operator=(const PatternLoopNodeList&) = default;
    ~PatternLoopNodeList() override;

    // Its own flag or any node's own flag (the patterns' flags are not consulted).
    int IsModified() const override;
    // A new list (new id) of clones of every node, in order: new nodes on the same patterns.
    IDataPtr Clone() const override;
    // Removes the first node whose pattern has the id of pattern.
    void RemovePattern(IPatternPtr const& pattern);
};

} // namespace Quorvant
