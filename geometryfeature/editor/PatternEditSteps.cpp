#include "geometryfeature/editor/PatternEditSteps.h"

#include "geometryfeature/GeometryText.h"

#include <boost/make_shared.hpp>

#include <unordered_set>

namespace Quorvant {

PatternListPtr PatternEditSteps::OwnListOnce(PatternListPtr const& source)
{
    PatternListPtr own = boost::make_shared<PatternList>();
    if (!source)
        return own;
    std::unordered_set<int64_t> seen;
    for (IPatternPtr const& p : *source) {
        if (p && seen.insert(p->GetID()).second)
            own->push_back(p);
    }
    return own;
}

PatternListPtr PatternEditSteps::OwnList(PatternListPtr const& source)
{
    PatternListPtr own = boost::make_shared<PatternList>();
    if (source)
        own->assign(source->begin(), source->end());
    return own;
}

PatternListPtr PatternEditSteps::ListOf(IPatternPtr const& pattern)
{
    PatternListPtr list = boost::make_shared<PatternList>();
    list->push_back(pattern);
    return list;
}

IPatternPtr PatternEditSteps::ClonePattern(IPatternPtr const& pattern)
{
    return boost::dynamic_pointer_cast<IPattern>(pattern->Clone());
}

void PatternEditSteps::MarkModified(PatternListPtr const& patterns, PatternLoopListPtr const& loops)
{
    patterns->SetModified(1);
    loops->SetModified(1);
}

void PatternEditSteps::NotifyLists(PatternListPtr const& patterns, PatternLoopListPtr const& loops)
{
    patterns->NotifyAllObserver(-1);
    loops->NotifyAllObserver(-1);
}

std::string PatternEditSteps::EditorName()
{
    return GeometryText::TranslateString(GeometryText::EditorName);
}

} // namespace Quorvant
