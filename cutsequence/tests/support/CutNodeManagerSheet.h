#pragma once
// Sheets of the machine-path tests and benchmark:
//  - a common-cut pair: two 10 x 10 squares one tool width (0.2) apart, one group, one
//    common-cut sequence each (own start 0);
//  - the sheet of every kind: the plate P (a loop sequence per loop), the plate A (its array
//    loop in a grid-loop sequence), a 100 x 50 rectangle with an 80 x 50 one bridged to it
//    10 above, a chain from a point through a 40 x 30 rectangle to a point, a grid cut of two
//    40 x 20 rectangles one beam (0.2) apart, a fly cut of the 2 x 2 holes of a 60 x 60 plate,
//    a common-cut pair and a remnant line: every kind of sequence;
//  - OffsetSheetTest: a sequence sheet over an installation whose parts are stored, since the
//    software-offset copies load the parts from their files, with a description of the
//    placements' start cuts to show that the sheet is not changed.
#include "cutfeature/PatternLoopCutFeature.h"
#include "cutfeature/PatternLoopStartCut.h"
#include "cutfeature/tests/support/CutRules.h"
#include "cutsequence/BridgeSequenceManager.h"
#include "cutsequence/ChainCutSequence.h"
#include "cutsequence/ChainLoopNode.h"
#include "cutsequence/ChainPtNode.h"
#include "cutsequence/ComCutSequence.h"
#include "cutsequence/CutSequenceList.h"
#include "cutsequence/FlyCutSequence.h"
#include "cutsequence/GridCutSequence.h"
#include "cutsequence/tests/support/SequenceSheet.h"
#include "geometryfeature/IPattern.h"
#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/PatternLoopNode.h"
#include "part/tests/PartStoreFixture.h"
#include "partlayout/model/LoopInstManager.h"

#include <boost/make_shared.hpp>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace Quorvant::Testing {

struct CommonCutPair {
    ComCutGroupPtr group;
    ComCutSequencePtr first;
    ComCutSequencePtr second;
    CutSequenceListPtr Sequences() const
    {
        auto list = boost::make_shared<CutSequenceList>();
        list->push_back(first);
        list->push_back(second);
        return list;
    }
};

// The pair's instances are the last two of the sheet (instances rebuilt).
inline CommonCutPair PlaceCommonCutPair(SequenceSheet& sheet, const Point2D& at, double kerf = 0.2)
{
    PartPtr const square = SheetFixture::RectanglePart(10, 10);
    sheet.Layout().Place(square, at);
    sheet.Layout().Place(square, Point2D(at.X() + 10 + kerf, at.Y()));
    sheet.RebuildInstances();
    PartInstanceListPtr const all = sheet.Instances();
    auto members = boost::make_shared<PartInstanceList>();
    members->push_back(all->at(all->size() - 2));
    members->push_back(all->at(all->size() - 1));
    CommonCutPair pair;
    pair.group = boost::make_shared<ComCutGroup>(members, AvoidDataPtr(), DIRECTION_CCW, 0.0, kerf, false);
    pair.first = boost::make_shared<ComCutSequence>(pair.group, members->at(0)->GetID());
    pair.second = boost::make_shared<ComCutSequence>(pair.group, members->at(1)->GetID());
    return pair;
}

// Own start 1 between two pattern positions of the boundary of the sequence's instance.
inline void SetOwnStart(ComCutSequence& sequence, int startPattern, double startPercent, int endPattern,
                        double endPercent)
{
    PartInstancePtr const instance =
        sequence.GetComCutGroup()->GetPartInstances()->GetPartInstanceByID(sequence.GetPartInstID());
    IPatternLoopPtr const boundary = LoopInstManager::GetOuterLoopInst(instance)->CachedLoop();
    sequence.m_ownStart = 1;
    sequence.m_startPatID = boundary->GetLoopNodes()->at(startPattern)->GetPattern()->GetID();
    sequence.m_startPos = PatternPosition(0, startPercent);
    sequence.m_endPatID = boundary->GetLoopNodes()->at(endPattern)->GetPattern()->GetID();
    sequence.m_endPos = PatternPosition(0, endPercent);
}

// The bridge point of the loop nearest to the sheet point.
inline BridgePtPtr BridgePtOn(const LoopInstancePtr& loop, const Point2D& pt)
{
    Point2D closest;
    int node = -1;
    loop->CachedLoop()->GetClosestPt(pt, closest, node, loop->GetTransformMat());
    return BridgeSequenceManager::BuildBdgePt(loop, node, pt);
}

struct AllKindsSheet {
    CutSequenceListPtr sequences;
    // The kinds that the path cuts (the others contribute no nodes yet).
    std::vector<CutSequenceType> wired;
};

inline AllKindsSheet PlaceAllKinds(SequenceSheet& sheet)
{
    sheet.Layout().Place(SheetPart::P, Point2D(100, 100));
    sheet.Layout().Place(SheetPart::A, Point2D(400, 100), 0.3);
    sheet.Layout().Place(SheetFixture::RectanglePart(100, 50), Point2D(100, 250));
    sheet.Layout().Place(SheetFixture::RectanglePart(80, 50), Point2D(110, 310));
    sheet.Layout().Place(SheetFixture::RectanglePart(40, 30), Point2D(600, 140));
    sheet.Layout().PlaceBlock(SheetFixture::RectanglePart(40, 20), Point2D(750, 200), 1, 2, 0.2);
    HoleGrid holes;
    holes.rows = holes.columns = 2;
    sheet.Layout().Place(SheetFixture::HolePlatePart(60, 60, holes), Point2D(800, 50));
    CommonCutPair const pair = PlaceCommonCutPair(sheet, Point2D(600, 300));
    AllKindsSheet out{boost::make_shared<CutSequenceList>(),
                      {CUTSEQ_LOOP_SEQUENCE, CUTSEQ_GRID_LOOP_SEQUENCE, CUTSEQ_BRIDGE_SEQUENCE,
                       CUTSEQ_CHAIN_CUT_SEQUENCE, CUTSEQ_GRID_CUT_SEQUENCE, CUTSEQ_FLY_CUT_SEQUENCE,
                       CUTSEQ_COM_CUT_SEQUENCE, CUTSEQ_REMNANT_LINE_SEQUENCE}};
    int64_t id = 1;
    for (size_t i = 0; i < 2; ++i) {
        LoopInstanceListPtr const loops = SequenceSheet::LoopsOf(sheet.Instance(i));
        for (const LoopInstancePtr& loop : *loops)
            out.sequences->push_back(SequenceSheet::SequenceOf(loop, id++));
    }
    LoopInstancePtr const parent = SequenceSheet::LoopOf(sheet.Instance(2), 0);
    LoopInstancePtr const child = SequenceSheet::LoopOf(sheet.Instance(3), 0);
    BridgeSequencePtr const bridge = BridgeSequenceManager::BuildBdgeSeq(
        parent, BridgePtOn(parent, Point2D(150, 300)), child, BridgePtOn(child, Point2D(150, 310)), 2.0);
    bridge->SetID(id++);
    out.sequences->push_back(bridge);
    auto const chain = boost::make_shared<ChainCutSequence>(boost::make_shared<ChainNodeList>(
        std::initializer_list<IChainNodePtr>{boost::make_shared<ChainPtNode>(Point2D(590, 130)),
                                             boost::make_shared<ChainLoopNode>(SequenceSheet::LoopOf(sheet.Instance(4), 0)),
                                             boost::make_shared<ChainPtNode>(Point2D(660, 130))}));
    chain->SetID(id++);
    out.sequences->push_back(chain);
    auto const grid = boost::make_shared<GridCutSequence>();
    auto const block = boost::make_shared<PartInstanceList>();
    block->push_back(sheet.Instance(5));
    block->push_back(sheet.Instance(6));
    grid->SetPartInsts(block);
    grid->SetStartCorner(RECT_LEFT_BOTTOM);
    grid->IsVertical_4_inner(true);
    grid->IsCCW_4_outer(true);
    grid->SetBeamWidth(0.2);
    grid->SetID(id++);
    out.sequences->push_back(grid);
    LoopInstanceListPtr const plate = SequenceSheet::LoopsOf(sheet.Instance(7));
    auto const flyCut = boost::make_shared<FlyCutSequence>(
        boost::make_shared<LoopInstanceList>(plate->begin() + 1, plate->end()), RECT_LEFT_BOTTOM, false, 3.0);
    flyCut->SetID(id++);
    out.sequences->push_back(flyCut);
    pair.first->SetID(id++);
    pair.second->SetID(id++);
    out.sequences->push_back(pair.first);
    out.sequences->push_back(pair.second);
    out.sequences->push_back(SequenceSheet::RemnantSequence({Point2D(0, 480), Point2D(500, 480), Point2D(990, 470)}, id++));
    return out;
}

// The start cuts of the placements' CAM data sets: objects, leads, sides and points.
class SheetFeatures {
public:
    explicit SheetFeatures(const PartPlacementList& placements)
    {
        std::ostringstream out;
        for (const PartPlacementPtr& placement : placements) {
            for (const PatternLoopCutFeaturePtr& feature : *placement->GetCamData()->GetLoopFeatureList()) {
                PatternLoopStartCutPtr const s = feature->GetLoopStartCutData();
                double in = 0, outLength = 0;
                if (s->GetLeadIn())
                    s->GetLeadIn()->GetFirstGeomInfo(in);
                if (s->GetLeadOut())
                    s->GetLeadOut()->GetFirstGeomInfo(outLength);
                Point2D const end = s->CalculateEndCutPt(0);
                out << s.get() << ' ' << s->GetLeadIn().get() << ' ' << s->GetLeadOut().get() << ' ' << in << ' '
                    << outLength << ' ' << s->GetLoopCutSide() << ' ' << s->IsModified() << ' ' << end.X() << ','
                    << end.Y() << '\n';
            }
        }
        m_text = out.str();
    }
    const std::string& Describe() const { return m_text; }

private:
    std::string m_text;
};

class OffsetSheetTest : public PartStoreTest {
protected:
    void SetUp() override
    {
        PartStoreTest::SetUp();
        if (HasFatalFailure())
            return;
        for (SheetPart kind : {SheetPart::R, SheetPart::P, SheetPart::Ring, SheetPart::A})
            Store(m_sheet.Layout().GetPart(kind));
    }
    // Stores the part (once) and places it.
    PartPlacementPtr PlaceStored(const PartPtr& part, const Point2D& at, double angle = 0.0)
    {
        Store(part);
        PartPlacementPtr const placement = m_sheet.Layout().Place(part, at, angle);
        m_sheet.RebuildInstances();
        return placement;
    }
    void Store(const PartPtr& part)
    {
        if (m_stored.insert(part.get()).second) {
            ASSERT_TRUE(PartManager::SaveNewPart(part, Folder(), 0));
        }
    }
    PartPlacementListPtr Placements() { return m_sheet.Layout().Placements(); }
    PartInstanceListPtr Instances() { return m_sheet.Instances(); }

    SequenceSheet m_sheet;
    std::set<const Part*> m_stored;
};

} // namespace Quorvant::Testing
