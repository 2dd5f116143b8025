#pragma once
// Small machine paths and shape lists for the tests of the simulation, the drawer and the
// cut-node bar:
//  - OneLoopPath: select tool, loop information, pierce, the cut line (0, 0) - (10, 0) along
//    the part's loop, un-pierce;
//  - UnitShapes: count cut shapes, the unit lines (i, 0) - (i + 1, 0);
//  - PostsOf: the wParams of the posts of a message in a log of sheet messages.
#include "cutsequence/CutLineNode.h"
#include "cutsequence/CutSimulateShape.h"
#include "cutsequence/DoPierceNode.h"
#include "cutsequence/LoopInfo_of_seq.h"
#include "cutsequence/SelectToolNode.h"
#include "cutsequence/UnPierceNode.h"
#include "geometrybase/Line2D.h"

#include <boost/make_shared.hpp>

#include <cstdint>
#include <vector>

namespace Quorvant::Testing {

inline CutNodeListPtr OneLoopPath()
{
    auto path = boost::make_shared<CutNodeList>();
    path->push_back(boost::make_shared<SelectToolNode>("T1", 0.2, boost::make_shared<ConditionNodeList>()));
    path->push_back(boost::make_shared<LoopInfo_of_seq>(1, int64_t(5), 0, ""));
    path->push_back(boost::make_shared<DoPierceNode>(Point2D(0, 0), 0));
    path->push_back(boost::make_shared<CutLineNode>(Point2D(0, 0), Point2D(10, 0), LINE_SIDE_ON, 0, 0, 1));
    path->push_back(boost::make_shared<UnPierceNode>(Point2D(10, 0), 0));
    return path;
}

inline SequenceSimulateShapeListPtr UnitShapes(size_t count)
{
    auto shapes = boost::make_shared<SequenceSimulateShapeList>();
    for (size_t i = 0; i < count; ++i) {
        auto line = boost::make_shared<Line2D>(Point2D(double(i), 0), Point2D(double(i) + 1, 0));
        shapes->push_back(boost::make_shared<CutSimulateShape>(line, line->GetRectBox(), 0));
    }
    return shapes;
}

template <class Log>
std::vector<std::intptr_t> PostsOf(const Log& log, int message)
{
    std::vector<std::intptr_t> posts;
    for (const auto& m : log)
        if (m.message == message)
            posts.push_back(m.wParam);
    return posts;
}

} // namespace Quorvant::Testing
