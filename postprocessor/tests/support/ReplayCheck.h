#pragma once
// Checks of an NC program for the tests: its row texts, and its replay against the cut-node
// path it was made from (the simulation items, and the sample dialect's NC checker).
#include "cutsequence/CutArcNode.h"
#include "cutsequence/CutLineNode.h"
#include "cutsequence/CutNodeList.h"
#include "cutsequence/DoPierceNode.h"
#include "cutsequence/TraceLineNode.h"
#include "postprocessor/NCCodeData.h"
#include "postprocessor/tests/support/GCodeReader.h"
#include "postprocessor/tests/support/NCCheck.h"

#include <gtest/gtest.h>

#include <map>

namespace Quorvant::Testing {

inline std::vector<std::string> Texts(const NCCodeData& data)
{
    std::vector<std::string> texts;
    for (const NCRowPtr& r : *data.GetNCRowList())
        texts.emplace_back(r->GetNCRow());
    return texts;
}

// The rows replayed follow the path: every drawn node's end point is met by its motion row
// with the right G word (and centre for arcs); tools are counted; the NC checker passes the
// program against the path (beam, head, compensation, beam-off moves).
inline void ExpectReplayFollows(const CutNodeList& nodes, const NCCodeData& data)
{
    std::vector<std::string> texts = Texts(data);
    const Testing::GCodeReader reader(texts);
    std::map<int, const Testing::GCodeReader::Move*> byRowId;
    for (const auto& m : reader.Moves())
        byRowId[data.GetNCRowList()->at(m.row)->GetRowID()] = &m;
    int realPierces = 0, unPierces = 0, tools = 0;
    size_t item = 0;
    for (const ICutNodePtr& node : nodes) {
        switch (node->GetCutNodeType()) {
        case CUTNODE_DO_PIERCE: realPierces += boost::dynamic_pointer_cast<DoPierceNode>(node)->IsRealPierce(); continue;
        case CUTNODE_UN_PIERCE: ++unPierces; continue;
        case CUTNODE_SELECT_TOOL: ++tools; continue;
        case CUTNODE_TRACE_LINE: case CUTNODE_CUT_LINE: case CUTNODE_CUT_ARC: break;
        default: continue;
        }
        ASSERT_LT(item, data.GetNCSimItemList()->Size());
        const NCSimItemPtr& sim = data.GetNCSimItemList()->At(item++);
        const Testing::GCodeReader::Move* move = nullptr;
        for (int id : sim->GetRowIDs())
            if (byRowId.count(id))
                move = byRowId[id];
        ASSERT_TRUE(move) << "node " << item;
        Point2D end, centre;
        int g = 0;
        if (auto t = boost::dynamic_pointer_cast<TraceLineNode>(node)) {
            end = t->GetLine()->GetEndPoint();
        } else if (auto l = boost::dynamic_pointer_cast<CutLineNode>(node)) {
            end = l->GetLine()->GetEndPoint();
            g = 1;
        } else {
            auto a = boost::dynamic_pointer_cast<CutArcNode>(node)->GetArc();
            end = a->GetEndPoint();
            centre = a->GetCenterPoint();
            g = a->GetSweepAngle() > 0 ? 3 : 2;
            // The start and I, J are each rounded to three decimals.
            EXPECT_NEAR(move->centreX, centre.X(), 0.0011);
            EXPECT_NEAR(move->centreY, centre.Y(), 0.0011);
        }
        EXPECT_EQ(move->g, g) << texts[move->row];
        EXPECT_NEAR(move->x, end.X(), 0.0005) << texts[move->row];
        EXPECT_NEAR(move->y, end.Y(), 0.0005) << texts[move->row];
    }
    EXPECT_EQ(item, data.GetNCSimItemList()->Size());
    EXPECT_GE(reader.Count("M07"), realPierces);
    EXPECT_GE(reader.Count("M08"), unPierces);
    EXPECT_EQ(reader.Count("T"), tools);
    const NCCheckResult checked = RunNCChecker(texts, nodes);
    EXPECT_EQ(checked.status, 0) << checked.output;
}

} // namespace Quorvant::Testing
