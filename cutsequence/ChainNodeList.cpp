/*
 * Edits and searches the nodes of a chain. Lookups by id share one linear scan from the front that
 * passes over empty entries, so of several nodes with the same id the first one wins, and -1
 * stands for not found.
 */
#include "cutsequence/ChainNodeList.h"

namespace Quorvant {

namespace {

int IndexOf(const ChainNodeList& list, int64_t id)
{
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] && list[i]->GetID() == id)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

bool ChainNodeList::IncludeNode(int64_t id) const
{
    return IndexOf(*this, id) != -1;
}

int ChainNodeList::GetNodeIndex(const IChainNode* node) const
{
    return node ? IndexOf(*this, node->GetID()) : -1;
}

void ChainNodeList::DeleteNodeByID(int64_t id)
{
    const int index = IndexOf(*this, id);
    if (index != -1)
        erase(begin() + index);
}

void ChainNodeList::InsertNode(int64_t beforeId, IChainNodePtr node)
{
    if (beforeId == -1) {
        push_back(std::move(node));
        return;
    }
    const int index = IndexOf(*this, beforeId);
    if (index != -1)
        insert(begin() + index, std::move(node));
}

void ChainNodeList::InsertNodes(const IChainNode* before, const ChainNodeListPtr& nodes)
{
    const int index = GetNodeIndex(before);
    // Inserting a vector's own range into itself is undefined, as the insertion may move the
    // elements the iterators point to.
    if (index == -1 || !nodes || nodes.get() == this)
        return;
    insert(begin() + index, nodes->begin(), nodes->end());
}

IChainNodePtr ChainNodeList::GetClosestNode(const Point2D& pt) const
{
    IChainNodePtr closest;
    double least = 4294967295.0;
    for (const IChainNodePtr& node : *this) {
        // An empty entry takes the least distance so far, which fails the strict test below and so
        // leaves the result alone.
        const double d = node ? node->DistanceTo(pt) : least;
        if (d < least) {
            least = d;
            closest = node;
        }
    }
    return closest;
}

int64_t ChainNodeList::GetNextNodeID(const IChainNode* node) const
{
    const int index = GetNodeIndex(node);
    // In a list of three, index 2 gives 3 >= 3, so the last node has no successor.
    if (index == -1 || index + 1 >= static_cast<int>(size()))
        return -1;
    return (*this)[index + 1]->GetID();
}

} // namespace Quorvant
