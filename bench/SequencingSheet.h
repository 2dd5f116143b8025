#pragma once
// A laid sheet ready for automatic sequencing, as the sequencing benchmarks run it: its part
// instances with their loop rectangles, the part topology and the outer loops, and a rule that
// orders the parts by the given policy and the loops by the shortest path from the lower left,
// on a rectangular sheet of the given size. Lay the parts on `sheet` (instances rebuilt), call
// Prepare, set what the case adds to the rule it returns, then Run.
#include "cutsequence/CutSequenceManager.h"
#include "cutsequence/tests/support/SequenceSheet.h"
#include "materiallib/RectMaterial.h"

#include <boost/make_shared.hpp>

namespace Quorvant::Bench {

struct SequencingSheet {
    CutSequenceGenerationRulePtr Prepare(tagSeqPolicyType partOrder, double width, double height)
    {
        insts = sheet.Instances();
        rects = insts->GetAllLoopInstanceRect();
        top = PartPmtManager::CalcPartTopStruct(insts, rects, items);
        outer = PartPmtManager::CalcOutLoopGeom(insts);
        auto rule = boost::make_shared<CutSequenceGenerationRule>();
        rule->SetPartSeqDir(partOrder);
        rule->SetLoopSeqDir(SEQ_POLICY_SHORTEST);
        rule->SetStartCorner(RECT_LEFT_BOTTOM);
        config = ConfigData(LeadAssignmentRulePtr(), rule,
                            boost::make_shared<RectMaterial>(1, 1, "sheet", 0, width, height, 1, 1, ""));
        return rule;
    }

    int Run()
    {
        return CutSequenceManager::AutoSequence(sheet.Layout().Placements(), insts, list, rects, top.get(), items, outer,
                                                &config);
    }

    Testing::SequenceSheet sheet;
    PartInstanceListPtr insts;
    PartInstanceRectMap rects;
    PartTopItemMap items;
    PartInstTopItemListPtr top;
    OuterLoopGeomMap outer;
    ConfigData config;
    CutSequenceListPtr list = boost::make_shared<CutSequenceList>();
};

} // namespace Quorvant::Bench
