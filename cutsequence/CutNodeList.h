#pragma once
// The machine path of a sheet in cutting order. It is the vector of its nodes (size,
// indexing, insertion and erasure are the vector's), has no id, and shares its nodes: a node
// may stand in several lists, and a change to it shows in all of them.
#include "cutsequence/ICutNode.h"

#include <vector>

namespace Quorvant {

class CutNodeList;
using CutNodeListPtr = boost::shared_ptr<CutNodeList>;

class CutNodeList : public std::vector<ICutNodePtr> {
public:
    using std::vector<ICutNodePtr>::vector;

    // Appends the other list's nodes (the same objects); an empty pointer appends nothing.
    void Append(const CutNodeListPtr& other);
    // A new list of the clones of every node, in order.
    CutNodeListPtr Clone() const;
    // Transforms every node in order (a node held twice moves twice).
    void Transform(const Matrix2D& m);

    // A new list sharing the nodes of the kind, in order.
    CutNodeListPtr GetCutNodeByType(CUTNODE_TYPE type) const;
    // The index of the one node of the kind: several warn and give the last, none warns and
    // gives -1.
    int GetOneCutNodeIndex_byType(CUTNODE_TYPE type) const;
    // The first, the last node of the kind, or empty.
    ICutNodePtr GetFirstCutNode(CUTNODE_TYPE type) const;
    ICutNodePtr GetLastCutNode(CUTNODE_TYPE type) const;
    // The first node with the id, or empty.
    ICutNodePtr GetCutNodeByID(int64_t id) const;
    // Erases every node of the kind and gives the last erased: several warn, none warns and
    // gives empty.
    ICutNodePtr DeleteOneCutNode_byType(CUTNODE_TYPE type);
};

} // namespace Quorvant
