#pragma once
// Test-only: pattern lists and pattern-loop lists from vectors, and what a loop's nodes hold.
#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopList.h"

#include <boost/make_shared.hpp>

#include <vector>

namespace Quorvant::Testing {

inline PatternListPtr ListOf(std::vector<IPatternPtr> const& patterns)
{
    PatternListPtr list = boost::make_shared<PatternList>();
    list->assign(patterns.begin(), patterns.end());
    return list;
}

// The nodes' patterns, in node order.
inline std::vector<IPattern*> PatternsOf(IPatternLoopPtr const& loop)
{
    std::vector<IPattern*> out;
    for (PatternLoopNodePtr const& n : *loop->GetLoopNodes())
        out.push_back(n->GetPattern().get());
    return out;
}

inline PatternLoopListPtr LoopListOf(std::vector<IPatternLoopPtr> const& loops)
{
    PatternLoopListPtr list = boost::make_shared<PatternLoopList>();
    list->assign(loops.begin(), loops.end());
    return list;
}

} // namespace Quorvant::Testing
