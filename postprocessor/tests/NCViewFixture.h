#pragma once
// A hand-made NC program for the NC pane's tests: two header rows without items, a cut line
// with three rows, a cut arc with one row, a trace line with one row and a tail row.
//   row 0 "%"            id 1   no item
//   row 1 "(零件 A)"     id 2   no item
//   row 2..4 "G01 ..."   ids 10, 11, 12  the cut line
//   row 5 "G03 ..."      id 20  the arc
//   row 6 "G00 ..."      id 30  the trace line
//   row 7 "M30"          id 3   no item
// The line runs from (10, 20) to (40, 20), the arc on to (50, 30), the trace line to (60, 70).
#include "cutsequence/CutArcNode.h"
#include "cutsequence/CutLineNode.h"
#include "cutsequence/TraceLineNode.h"
#include "geometrybase/Line2D.h"
#include "postprocessor/NCCodeData.h"

#include <boost/make_shared.hpp>

#include <memory>

namespace Quorvant::Testing {

struct NCViewFixture {
    std::shared_ptr<NCCodeData> data = std::make_shared<NCCodeData>();
    ICutNodePtr line, arc, trace; // the items' clones

    NCViewFixture()
    {
        auto rows = std::make_shared<NCRowList>();
        const std::pair<int, const char*> texts[] = {{1, "%"}, {2, "(零件 A)"}, {10, "G01 X10 Y0"},
            {11, "G01 X20 Y0"}, {12, "G01 X30 Y0"}, {20, "G03 X40 Y10 I0 J10"}, {30, "G00 X50 Y50"}, {3, "M30"}};
        for (const auto& [id, text] : texts)
            rows->push_back(std::make_shared<NCRow>(id, text));
        data->SetNCRowList(rows);

        auto items = std::make_shared<NCSimItemList>();
        const CutLineNode lineNode(Point2D(10, 20), Point2D(40, 20), LINE_SIDE_ON, 0, 1, 1);
        const CutArcNode arcNode(Point2D(40, 30), 10.0, -1.5707963, 1.5707963, ARC_SIDE_ON, 0, 1, 1);
        const TraceLineNode traceNode(boost::make_shared<Line2D>(Point2D(50, 30), Vector2D(10, 40)));
        items->Add(std::make_shared<NCSimItem>(lineNode, Ids({10, 11, 12})));
        items->Add(std::make_shared<NCSimItem>(arcNode, Ids({20})));
        items->Add(std::make_shared<NCSimItem>(traceNode, Ids({30})));
        data->SetNCSimItemList(items);
        line = Node(0);
        arc = Node(1);
        trace = Node(2);
    }

    ICutNodePtr Node(size_t item) const
    {
        return boost::dynamic_pointer_cast<ICutNode>(data->GetNCSimItemList()->At(item)->GetCutNode());
    }

    static std::shared_ptr<const NCSimItem::RowIDs> Ids(NCSimItem::RowIDs ids)
    {
        return std::make_shared<const NCSimItem::RowIDs>(std::move(ids));
    }
};

} // namespace Quorvant::Testing
