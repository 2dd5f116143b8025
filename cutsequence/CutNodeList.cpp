/*
 * Implements searching, copying and erasing on the vector of shared nodes. Lookups and filters
 * return the stored nodes themselves, so editing a result edits the path; Clone is the way to get
 * separate nodes. The methods dereference each entry they visit, so a list must hold no empty
 * pointers.
 */
#include "cutsequence/CutNodeList.h"

#include "utility/DebugWarner.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

void CutNodeList::Append(const CutNodeListPtr& other)
{
    if (other)
        insert(end(), other->begin(), other->end());
}

CutNodeListPtr CutNodeList::Clone() const
{
    auto copy = boost::make_shared<CutNodeList>();
    copy->reserve(size());
    for (const auto& node : *this)
        copy->push_back(boost::dynamic_pointer_cast<ICutNode>(node->Clone()));
    return copy;
}

void CutNodeList::Transform(const Matrix2D& m)
{
    for (const auto& node : *this)
        node->Transform(m);
}

CutNodeListPtr CutNodeList::GetCutNodeByType(CUTNODE_TYPE type) const
{
    auto found = boost::make_shared<CutNodeList>();
    for (const auto& node : *this) {
        if (node->GetCutNodeType() == type)
            found->push_back(node);
    }
    return found;
}

int CutNodeList::GetOneCutNodeIndex_byType(CUTNODE_TYPE type) const
{
    int count = 0;
    int index = -1;
    for (size_t i = 0; i < size(); ++i) {
        if ((*this)[i]->GetCutNodeType() == type) {
            ++count;
            // Overwritten on each match, so the last one wins: for kinds A, B, A a search for A
            // gives 2 and warns.
            index = static_cast<int>(i);
        }
    }
    if (count > 1)
        DebugWarner::Warn("CutNodeList::GetOneCutNodeIndex_byType, why you find more than one node?");
    else if (count == 0)
        DebugWarner::Warn("CutNodeList::GetOneCutNodeIndex_byType, why you did not find the node?");
    // Still -1 when nothing matched, so callers must test it before indexing.
    return index;
}

ICutNodePtr CutNodeList::GetFirstCutNode(CUTNODE_TYPE type) const
{
    for (const auto& node : *this) {
        if (node->GetCutNodeType() == type)
            return node;
    }
    return {};
}

ICutNodePtr CutNodeList::GetLastCutNode(CUTNODE_TYPE type) const
{
    for (auto it = rbegin(); it != rend(); ++it) {
        if ((*it)->GetCutNodeType() == type)
            return *it;
    }
    return {};
}

ICutNodePtr CutNodeList::GetCutNodeByID(int64_t id) const
{
    for (const auto& node : *this) {
        if (node->GetID() == id)
            return node;
    }
    return {};
}

ICutNodePtr CutNodeList::DeleteOneCutNode_byType(CUTNODE_TYPE type)
{
    ICutNodePtr erased;
    int count = 0;
    // The index advances only when nothing was erased, since erasing moves the next node into slot
    // i. With A, A, B both A nodes go at i = 0, then B is stepped over.
    for (size_t i = 0; i < size();) {
        if ((*this)[i]->GetCutNodeType() == type) {
            // This copy of the shared pointer keeps the node alive once the list has dropped it.
            erased = (*this)[i];
            erase(begin() + static_cast<std::ptrdiff_t>(i));
            ++count;
        } else {
            ++i;
        }
    }
    if (count > 1)
        DebugWarner::Warn("CutNodeList::DeleteOneCutNode_byType, why you delete more than one node?");
    else if (count == 0)
        DebugWarner::Warn("CutNodeList::DeleteOneCutNode_byType, why you did not find the node?");
    return erased;
}

} // namespace Quorvant
