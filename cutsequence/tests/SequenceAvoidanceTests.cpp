// The rapid-move avoidance of sequences over a copy of the default installation: the avoidance
// data from the libraries, the search into one sequence with the real finder around real cut
// loops, and the searches of a run's new sequences.
#include "cutsequence/SequenceAvoidance.h"
#include "cutsequence/CutLoopGrid.h"
#include "cutsequence/MachineParamScope.h"
#include "cutsequence/RapidMoveAvoidance.h"
#include "cutsequence/tests/support/SeqSheetFixture.h"
#include "cutsequence/tests/support/SequenceLibTest.h"
#include "cutsequence/tests/support/SequenceSheet.h"

#include "basedata/LogMgr.h"
#include "expertlib/CollisionAvoidParam.h"
#include "expertlib/CutSequenceGenerationRule.h"
#include "expertlib/DefaultParamConfig.h"
#include "expertlib/ExpLibItemLoader.h"
#include "expertlib/ParamConfigLoader.h"
#include "expertlib/tests/ExpLibFixture.h"
#include "machinelib/MacItemLoader.h"
#include "machinelib/MachineParam.h"
#include "machinelib/MachineTable.h"
#include "machinelib/OverTravel.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <thread>
#include <utility>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

class SequenceAvoidance : public SequenceLibTest {
protected:
    static size_t LogLines()
    {
        LogMessageListPtr const log = LogMgr::ReadAllLogMsg();
        return log ? log->size() : 0;
    }

    // A 60 x 40 rectangle cut without leads, placed at (x, y); its loop sequence.
    LoopSequencePtr PlateSequence(double x, double y)
    {
        CutSetup setup;
        setup.leadIn = setup.leadOut = false;
        m_sheet.Layout().Place(SheetFixture::RectanglePart(60, 40, setup), Point2D(x, y));
        m_sheet.RebuildInstances();
        return SequenceSheet::SequenceOf(SequenceSheet::LoopOf(m_sheet.Instances()->back(), 0));
    }
    // A plate with a round hole; the hole's loop sequence.
    LoopSequencePtr HoleSequence(double x, double y)
    {
        CutSetup setup;
        setup.leadIn = setup.leadOut = false;
        m_sheet.Layout().Place(SheetFixture::HolePlatePart(60, 40, HoleGrid(), setup), Point2D(x, y));
        m_sheet.RebuildInstances();
        return SequenceSheet::SequenceOf(SequenceSheet::LoopOf(m_sheet.Instances()->back(), 1));
    }

    // A part of two separate 60 x 40 rectangles 20 apart, placed at (x, y); the sequence of the
    // one that is not the part's boundary loop.
    LoopSequencePtr SecondOutlineSequence(double x, double y)
    {
        CutSetup setup;
        setup.leadIn = setup.leadOut = false;
        m_sheet.Layout().Place(SheetFixture::BuildPart("two outlines", {SheetFixture::RectangleLoop(0, 0, 60, 40),
                                                                        SheetFixture::RectangleLoop(80, 0, 140, 40)},
                                                       setup),
                               Point2D(x, y));
        m_sheet.RebuildInstances();
        for (int k : {0, 1})
            if (LoopSequencePtr const s = SequenceSheet::SequenceOf(SequenceSheet::LoopOf(m_sheet.Instances()->back(), k));
                !s->GetLoopInst()->CachedLoop()->IsBoundaryLoop())
                return s;
        return LoopSequencePtr();
    }

    RectMaterialPtr m_mat = SheetFixture::SheetSize();
    SequenceSheet m_sheet;
};

} // namespace

TEST_F(SequenceAvoidance, TheAvoidanceDataComesFromTheMachineOfTheConfiguration)
{
    int64_t const config = DefaultConfig();
    ASSERT_GE(config, 0);
    // The chain as the libraries hold it.
    int64_t const machine = ExpLibItemLoader::GetMacIDByExpLibItem(Exp(), ParamConfigLoader::GetExpLibItemID(Exp(), config));
    MachineParamPtr const param = MacItemLoader::LoadMacParam(Mac(), machine);
    ASSERT_TRUE(param && param->GetMacTable());
    Rect2D want = param->GetMacTable()->GetRect(), tmp = want;
    if (param->GetOverTravel() && param->GetOverTravel()->GetRect().Intersect(want, tmp))
        want = tmp;
    tmp = want;
    ASSERT_TRUE(m_mat->GetOuterRect().Intersect(want, tmp));
    want = tmp;

    size_t const lines = LogLines();
    AvoidDataPtr const data = BuildAvoidData(m_mat.get(), Rule(config).get());
    EXPECT_EQ(data->isGenerateAvoidPath, 1);
    EXPECT_EQ(data->cutOutAvoid, 3);
    EXPECT_EQ(data->avoidDis, 2);
    EXPECT_EQ(data->avoidRatio, 1.5);
    EXPECT_EQ(data->rect.GetXMin(), want.GetXMin());
    EXPECT_EQ(data->rect.GetXMax(), want.GetXMax());
    EXPECT_EQ(data->rect.GetYMin(), want.GetYMin());
    EXPECT_EQ(data->rect.GetYMax(), want.GetYMax());
    EXPECT_EQ(LogLines(), lines);

    CutSequenceGenerationRulePtr const off = Rule(config);
    off->GetCollisionAvoidParam()->SetIsGenerateAvoidPath(0);
    EXPECT_EQ(BuildAvoidData(m_mat.get(), off.get())->isGenerateAvoidPath, 0);
}

TEST_F(SequenceAvoidance, AConfigurationWithoutMachineUsesTheSheetAndWarnsOnce)
{
    struct Case {
        const char* what;
        bool deleteMachine; // else the rule names no configuration
    };
    for (Case const c : {Case{"parent -1", false}, Case{"the machine deleted from the copy", true}}) {
        SCOPED_TRACE(c.what);
        int64_t config = -1;
        if (c.deleteMachine) {
            config = DefaultConfig();
            DeleteMachineOf(config);
        }
        size_t const lines = LogLines();
        AvoidDataPtr const data = BuildAvoidData(m_mat.get(), Rule(config).get());
        Rect2D const sheet = m_mat->GetOuterRect();
        EXPECT_EQ(data->rect.GetXMin(), sheet.GetXMin());
        EXPECT_EQ(data->rect.GetXMax(), sheet.GetXMax());
        EXPECT_EQ(data->rect.GetYMin(), sheet.GetYMin());
        EXPECT_EQ(data->rect.GetYMax(), sheet.GetYMax());
        EXPECT_EQ(LogLines(), lines + 1);
    }
}

TEST_F(SequenceAvoidance, AMoveOffTheMachineTableIsNotSearched)
{
    // Two plates on the large sheet, the hole's plate at x 2000; a move from (1800, y) to the
    // hole crosses the first plate. On a table of the sheet's size it is searched; with a table of
    // 1000 x 800 (over-travel 10 around it) the end point, then the whole move, lies off the
    // table: state 0, no points, the lead-out back on.
    SeqSheetFixture sheet(SeqSheetFixture::Leads::None);
    RectMaterialPtr const mat = SeqSheetFixture::SheetSize();
    PartPlacementPtr const blocker = sheet.Place(SeqPart::Plate, Point2D(1850, 280));
    PartPlacementPtr const holder = sheet.Place(SeqPart::Ring, Point2D(2000, 285));
    LoopSequencePtr const hole = SequenceSheet::SequenceOf(sheet.LoopOf(holder, 1));
    LoopInstanceListPtr const cut = SequenceSheet::LoopsOf(sheet.InstanceOf(blocker));
    int64_t const config = DefaultConfig();
    CutSequenceGenerationRulePtr const rule = Rule(config);
    Point2D const start(1800, 305);

    struct Case {
        const char* what;
        Point2D from;
    };
    for (Case const& c : {Case{"the end point off the table", Point2D(990, 305)}, Case{"the whole move off the table", start}}) {
        SCOPED_TRACE(c.what);
        SetMachineArea(config, 3000, 1500, Rect2D(-10, 3010, -10, 1510));
        FindAvoidTrace_4_seq(cut, start, mat.get(), rule.get(), hole);
        ASSERT_EQ(hole->GetTracePtState(), 1);
        ASSERT_FALSE(hole->GetTracePts()->empty());
        ASSERT_EQ(hole->LeadOutOff(), 1);
        SetMachineArea(config, 1000, 800, Rect2D(-10, 1010, -10, 810));
        FindAvoidTrace_4_seq(cut, c.from, mat.get(), rule.get(), hole);
        EXPECT_EQ(hole->GetTracePtState(), 0);
        EXPECT_TRUE(hole->GetTracePts()->empty());
        EXPECT_EQ(hole->LeadOutOff(), 0);
    }
}

TEST_F(SequenceAvoidance, TheSearchIntoOneSequence)
{
    CutSequenceGenerationRulePtr const rule = Rule(DefaultConfig());
    LoopSequencePtr const blocker = PlateSequence(300, 100); // (300, 100)-(360, 140)
    LoopInstanceListPtr const cut = blocker->GetLoopInstList();
    LoopSequencePtr const hole = HoleSequence(300, 300);
    Point2D const holeStart = hole->GetFirstCutPt();

    // A free straight move: no points, state 1, the hole's lead-out off.
    FindAvoidTrace_4_seq(cut, Point2D(holeStart.X() - 100, holeStart.Y()), m_mat.get(), rule.get(), hole);
    EXPECT_EQ(hole->GetTracePtState(), 1);
    EXPECT_TRUE(hole->GetTracePts()->empty());
    EXPECT_EQ(hole->LeadOutOff(), 1);

    // Blocked by the cut plate: the bends in order, state 1.
    FindAvoidTrace_4_seq(cut, Point2D(330, 50), m_mat.get(), rule.get(), hole);
    EXPECT_EQ(hole->GetTracePtState(), 1);
    ASSERT_FALSE(hole->GetTracePts()->empty());
    for (Point2D const& p : *hole->GetTracePts())
        EXPECT_FALSE(p.X() > 300 && p.X() < 360 && p.Y() > 100 && p.Y() < 140) << p.X() << ", " << p.Y();

    // A start off the sheet: no search, state 0, no points, the lead-out back on.
    FindAvoidTrace_4_seq(cut, Point2D(-500, -500), m_mat.get(), rule.get(), hole);
    EXPECT_EQ(hole->GetTracePtState(), 0);
    EXPECT_TRUE(hole->GetTracePts()->empty());
    EXPECT_EQ(hole->LeadOutOff(), 0);

    // A boundary loop keeps its lead-out.
    LoopSequencePtr const plate = PlateSequence(600, 300);
    FindAvoidTrace_4_seq(cut, Point2D(plate->GetFirstCutPt().X() - 50, plate->GetFirstCutPt().Y()), m_mat.get(), rule.get(),
                         plate);
    EXPECT_EQ(plate->GetTracePtState(), 1);
    EXPECT_EQ(plate->LeadOutOff(), 0);

    // So does every other loop around material: the second outline of a part of two, which is
    // not its boundary loop (cut to its contour's end, the next move would leave from its edge).
    LoopSequencePtr const second = SecondOutlineSequence(600, 500);
    ASSERT_TRUE(second);
    ASSERT_TRUE(second->GetLoopInst()->CachedLoop()->IsMaterialInside());
    FindAvoidTrace_4_seq(cut, Point2D(second->GetFirstCutPt().X() + 50, second->GetFirstCutPt().Y()), m_mat.get(),
                         rule.get(), second);
    EXPECT_EQ(second->GetTracePtState(), 1);
    EXPECT_EQ(second->LeadOutOff(), 0);
}

TEST_F(SequenceAvoidance, EachNewSequenceAvoidsTheLoopsCutBeforeIt)
{
    // Three plates above each other; each move runs up through the plate cut just before.
    LoopSequencePtr const s1 = PlateSequence(300, 100), s2 = PlateSequence(300, 200), s3 = PlateSequence(300, 300);
    auto const seqs = boost::make_shared<CutSequenceList>();
    seqs->assign({s1, s2, s3});
    ConfigData const config(LeadAssignmentRulePtr(), Rule(DefaultConfig()), m_mat);
    CutSequenceList const none;
    GenerateAvoidPaths(&none, &config, seqs);
    EXPECT_EQ(s1->GetTracePtState(), 0); // the first of an empty sheet is not searched
    EXPECT_EQ(s1->LeadOutOff(), 0);
    EXPECT_EQ(s2->GetTracePtState(), 1);
    EXPECT_FALSE(s2->GetTracePts()->empty()); // around the first plate
    EXPECT_EQ(s3->GetTracePtState(), 1);
    EXPECT_FALSE(s3->GetTracePts()->empty()); // around the second, which is cut by then

    // Without the second in the cut loops the move into the third would be straight.
    FindAvoidTrace_4_seq(s1->GetLoopInstList(), s2->GetLastCutPt(), m_mat.get(), config.GetSeqConfigItem(), s3);
    EXPECT_TRUE(s3->GetTracePts()->empty());

    // With an existing list the first new sequence is searched from its last cut point around
    // its sequenced loops.
    auto const sheetList = boost::make_shared<CutSequenceList>();
    sheetList->push_back(s1);
    auto const fresh = boost::make_shared<CutSequenceList>();
    fresh->push_back(s2);
    GenerateAvoidPaths(sheetList.get(), &config, fresh);
    EXPECT_EQ(s2->GetTracePtState(), 1);
    EXPECT_FALSE(s2->GetTracePts()->empty());
}

// The moves as written checked again (as on a sheet's offset copy, whose ends moved after the
// moves were planned): three plates above each other, each move running up from the plate cut
// before. Only a move with the head down whose legs cross a plate cut before changes; a bend
// it had (one a user set) stays, and no leg of it then enters the plate.
TEST_F(SequenceAvoidance, TheMovesAsWrittenThatCrossALoopCutBeforeAreDetouredKeepingTheirBends)
{
    LoopSequencePtr const s1 = PlateSequence(300, 100), s2 = PlateSequence(300, 200), s3 = PlateSequence(300, 300);
    auto const seqs = boost::make_shared<CutSequenceList>();
    seqs->assign({s1, s2, s3});
    CutSequenceGenerationRulePtr const rule = Rule(DefaultConfig());
    // Whether a leg passes through the inside of the plate at y0 (sampled, 60 x 40 at x 300).
    auto const enters = [](Point2D const& a, Point2D const& b, double y0) {
        for (int i = 1; i < 200; ++i) {
            double const t = i / 200.0;
            double const x = a.X() + t * (b.X() - a.X()), y = a.Y() + t * (b.Y() - a.Y());
            if (x > 300 + 1e-6 && x < 360 - 1e-6 && y > y0 + 1e-6 && y < y0 + 40 - 1e-6)
                return true;
        }
        return false;
    };
    auto const legs = [](Point2D const& from, Point2DList const& bends, Point2D const& to) {
        std::vector<std::pair<Point2D, Point2D>> out;
        Point2D a = from;
        for (Point2D const& b : bends) {
            out.emplace_back(a, b);
            a = b;
        }
        out.emplace_back(a, to);
        return out;
    };
    struct Case {
        const char* what;
        int state;                  // of the move into s2
        std::vector<Point2D> bends; // its bends before
        bool avoid;                 // the rule asks for avoidance paths
    };
    Case const cases[] = {
        {"straight through the plate", 1, {}, true},
        {"a bend above the plate", 1, {Point2D(330, 170)}, true},
        {"a bend below the plate", 1, {Point2D(330, 60)}, true},
        {"a bend beside the plate", 1, {Point2D(250, 170)}, true},
        {"the head raised", 0, {}, true},
        {"no avoidance asked", 1, {}, false},
    };
    Point2D const from = s1->GetLastCutPt(), to = s2->GetFirstCutPt();
    ASSERT_TRUE(enters(from, to, 100)) << "the fixture's straight move crosses the first plate";
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        s2->SetTracePts(boost::make_shared<Point2DList>(c.bends.begin(), c.bends.end()));
        s2->SetTracePtState(c.state);
        s3->ClearTracePts();
        s3->SetTracePtState(0);
        rule->GetCollisionAvoidParam()->SetIsGenerateAvoidPath(c.avoid ? 1 : 0);
        bool crossed = false;
        for (auto const& [a, b] : legs(from, Point2DList(c.bends.begin(), c.bends.end()), to))
            crossed = crossed || enters(a, b, 100);
        bool const detoured = crossed && c.state == 1 && c.avoid;
        int const moved = DetourCrossingRapids(*seqs, Point2D(0, 0), m_mat.get(), rule.get());
        EXPECT_EQ(moved, detoured ? 1 : 0);
        EXPECT_EQ(s2->GetTracePtState(), c.state);
        Point2DList const after = *s2->GetTracePts();
        for (Point2D const& bend : c.bends)
            EXPECT_TRUE(std::find_if(after.begin(), after.end(), [&](Point2D const& p) { return p.DistanceTo(bend) < 1e-9; }) !=
                        after.end())
                << "the bend " << bend.X() << ", " << bend.Y() << " kept";
        if (!detoured) {
            EXPECT_EQ(after.size(), c.bends.size());
            continue;
        }
        EXPECT_GT(after.size(), c.bends.size());
        for (auto const& [a, b] : legs(from, after, to))
            EXPECT_FALSE(enters(a, b, 100)) << a.X() << ", " << a.Y() << " to " << b.X() << ", " << b.Y();
        // Planned again on what it wrote, nothing more changes.
        EXPECT_EQ(DetourCrossingRapids(*seqs, Point2D(0, 0), m_mat.get(), rule.get()), 0);
        EXPECT_EQ(*s2->GetTracePts(), after);
    }
    rule->GetCollisionAvoidParam()->SetIsGenerateAvoidPath(1);
}

// The grid of the cut loops gives a leg the contours that meet it, as the scan of every loop by
// its box does: seeded plates and holed plates, some overlapping, legs of every length and
// slope (axis-parallel and through corners too), cells from far smaller to far larger than a
// plate.
TEST_F(SequenceAvoidance, TheGridOfCutLoopsFindsTheContoursALegMeetsAsTheScanOfEveryLoop)
{
    std::mt19937 random(20261220);
    std::uniform_real_distribution<double> at(0.0, 1200.0);
    auto const loops = boost::make_shared<LoopInstanceList>();
    for (int i = 0; i < 30; ++i) {
        LoopSequencePtr const seq = i % 3 == 0 ? HoleSequence(at(random), at(random)) : PlateSequence(at(random), at(random));
        LoopInstanceListPtr const own = seq->GetLoopInstList();
        loops->insert(loops->end(), own->begin(), own->end());
    }
    // The contours the leg meets (a touch at an end not counted), by their boxes.
    auto const met = [](GeomLoopList const& near, Point2D const& a, Point2D const& b) {
        std::vector<std::vector<double>> boxes;
        boost::shared_ptr<Line2D> const leg(new Line2D(a, b));
        for (boost::shared_ptr<GeomLoop> const& loop : near)
            if (loop->IntersectWithLine(leg, 1, 1)) {
                Rect2D const r = loop->GetLineArc2Ds()->GetRectBox();
                boxes.push_back({r.GetXMin(), r.GetXMax(), r.GetYMin(), r.GetYMax()});
            }
        std::sort(boxes.begin(), boxes.end());
        return boxes;
    };
    std::vector<std::pair<Point2D, Point2D>> legs;
    for (int i = 0; i < 300; ++i) {
        Point2D const a(at(random), at(random));
        Point2D b(at(random), at(random));
        if (i % 5 == 1)
            b = Point2D(a.X(), b.Y());
        else if (i % 5 == 2)
            b = Point2D(b.X(), a.Y());
        else if (i % 5 == 3)
            b = Point2D(a.X() + 40 * (b.X() / 1200 - 0.5), a.Y() + 40 * (b.Y() / 1200 - 0.5));
        legs.emplace_back(a, b);
    }
    // Corner to corner of a plate, and along its edge.
    Rect2D const first = (*loops)[1]->GetCacheData()->GetOuterRect();
    legs.emplace_back(first.GetLeftBottomPt(), first.GetRightTopPt());
    legs.emplace_back(Point2D(first.GetXMin() - 50, first.GetYMin()), Point2D(first.GetXMax() + 50, first.GetYMin()));
    int meeting = 0;
    for (double cell : {1.0, CutLoopGrid::CellFor(*loops), 5000.0}) {
        CutLoopGrid grid(cell);
        grid.Add(*loops);
        ASSERT_EQ(grid.Size(), loops->size());
        for (auto const& [a, b] : legs) {
            Rect2D box(std::min(a.X(), b.X()), std::max(a.X(), b.X()), std::min(a.Y(), b.Y()), std::max(a.Y(), b.Y()));
            box.Expand(1e-3);
            auto const expected = met(*GetGeomLoops_inRect(loops, box), a, b);
            EXPECT_EQ(met(*grid.Near(a, b, 1e-3), a, b), expected)
                << "cell " << cell << ", " << a.X() << ", " << a.Y() << " to " << b.X() << ", " << b.Y();
            meeting += expected.empty() ? 0 : 1;
        }
    }
    EXPECT_GT(meeting, 0) << "some legs meet a loop";
}

TEST_F(SequenceAvoidance, ARunScopeReadsEachConfigurationOnceAndWarnsOnce)
{
    int64_t const config = DefaultConfig();
    std::optional<Rect2D> const outside = LoadMachineRect(Rule(config).get());
    ASSERT_TRUE(outside);
    {
        MachineParamScope scope;
        for (int i = 0; i < 3; ++i) {
            std::optional<Rect2D> const inside = LoadMachineRect(Rule(config).get());
            ASSERT_TRUE(inside);
            EXPECT_TRUE(inside->GetXMin() == outside->GetXMin() && inside->GetXMax() == outside->GetXMax() &&
                        inside->GetYMin() == outside->GetYMin() && inside->GetYMax() == outside->GetYMax());
        }
        EXPECT_EQ(scope.Loads(), 1);
    }
    EXPECT_EQ(MachineParamScope::Current(), nullptr);

    // A configuration that names no machine: sequenced with avoidance on, one warning a run.
    LoopSequencePtr const s1 = PlateSequence(300, 100), s2 = PlateSequence(300, 200), s3 = PlateSequence(300, 300);
    auto const seqs = boost::make_shared<CutSequenceList>();
    seqs->assign({s1, s2, s3});
    ConfigData const orphan(LeadAssignmentRulePtr(), Rule(-1), m_mat);
    CutSequenceList const none;
    size_t const lines = LogLines();
    {
        MachineParamScope scope;
        GenerateAvoidPaths(&none, &orphan, seqs);
    }
    EXPECT_EQ(LogLines(), lines + 1);
    EXPECT_EQ(s3->GetTracePtState(), 1); // searched within the sheet
    // Outside a scope each search warns.
    GenerateAvoidPaths(&none, &orphan, seqs);
    EXPECT_EQ(LogLines(), lines + 3);
}

TEST_F(SequenceAvoidance, ALookupOnASecondThreadReadsThroughItsOwnScope)
{
    int64_t const config = DefaultConfig();
    std::optional<Rect2D> theirs;
    std::thread worker([&] {
        MachineParamScope scope;
        for (int i = 0; i < 20 && !theirs; ++i)
            theirs = LoadMachineRect(Rule(config).get());
    });
    // Meanwhile the test thread reads through the database manager's connections.
    std::optional<Rect2D> ours;
    for (int i = 0; i < 20; ++i)
        ours = LoadMachineRect(Rule(config).get());
    worker.join();
    ASSERT_TRUE(ours && theirs);
    EXPECT_TRUE(ours->GetXMin() == theirs->GetXMin() && ours->GetXMax() == theirs->GetXMax() &&
                ours->GetYMin() == theirs->GetYMin() && ours->GetYMax() == theirs->GetYMax());
}
