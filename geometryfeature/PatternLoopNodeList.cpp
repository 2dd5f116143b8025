/*
 * Answers whether a loop's node sequence has changed, clones it node by node and removes a node by
 * its pattern's id.
 */
#include "geometryfeature/PatternLoopNodeList.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

PatternLoopNodeList::~PatternLoopNodeList() = default;

int PatternLoopNodeList::IsModified() const
{
    if (QvData::IsModified())
        return 1;
    for (PatternLoopNodePtr const& n : *this) {
        // The qualified call reads the node's own flag without virtual dispatch.
        if (n->QvData::IsModified())
            return 1;
    }
    return 0;
}

IDataPtr PatternLoopNodeList::Clone() const
{
    PatternLoopNodeListPtr list = boost::make_shared<PatternLoopNodeList>();
    for (PatternLoopNodePtr const& n : *this)
        list->push_back(boost::dynamic_pointer_cast<PatternLoopNode>(n->Clone()));
    return list;
}

void PatternLoopNodeList::RemovePattern(IPatternPtr const& pattern)
{
    if (!pattern)
        return;
    int64_t const id = pattern->GetID();
    for (auto it = begin(); it != end(); ++it) {
        IPatternPtr p = (*it)->GetPattern();
        if (p && p->GetID() == id) {
            // erase invalidates the iterator, so the walk must end here.
            erase(it);
            return;
        }
    }
}

} // namespace Quorvant
