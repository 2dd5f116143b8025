// A part's geometry through the four tables of a real keyed part file (a copy of the part
// template of a private installation): saved the way the part saves it, replaced the way the
// part replaces it, and loaded back with the pattern and loop loaders.
#include "support/ArrayDoubles.h"
#include "support/PartFactory.h"
#include "support/PartSnapshot.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/LogMgr.h"
#include "basedata/QvFileHelper.h"
#include "basedata/QvFolderHelper.h"
#include "basedata/testing/FakeTranslator.h"
#include "dbwrapper/DBException.h"
#include "dbwrapper/DBTransaction.h"
#include "geometrybase/Matrix2D.h"
#include "geometryfeature/ArcArrayPattern.h"
#include "geometryfeature/ArcPattern.h"
#include "geometryfeature/ArrayPatternLoop.h"
#include "geometryfeature/CircleArrayPattern.h"
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/DoubleDPattern.h"
#include "geometryfeature/EllipsePattern.h"
#include "geometryfeature/GridArrayPattern.h"
#include "geometryfeature/LineArrayPattern.h"
#include "geometryfeature/LinePattern.h"
#include "geometryfeature/OBroundPattern.h"
#include "geometryfeature/PartCadData.h"
#include "geometryfeature/PatternLoader.h"
#include "geometryfeature/PatternLoopLoader.h"
#include "geometryfeature/PatternLoopWriter.h"
#include "geometryfeature/PatternWriter.h"
#include "geometryfeature/PolygonPatternLoop.h"
#include "geometryfeature/RadSlotPattern.h"
#include "geometryfeature/RectPattern.h"
#include "geometryfeature/RoundCornerPattern.h"
#include "geometryfeature/SingleDPattern.h"
#include "geometryfeature/StdPatternLoop.h"
#include "geometryfeature/TrianglePattern.h"
#include "geometryfeature/editor/CopyPatternCommand.h"
#include "geometryfeature/editor/DeletePatternCommand.h"
#include "geometryfeature/editor/PatternEditSteps.h"
#include "testsupport/TempInstallation.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// The part as the tests build it: every stored kind, arrays whose control patterns are a
// triangle, an obround, a radius slot and a rectangle, and seven loops saved with descending
// ids: the boundary rectangle, a closed polygon loop with mixed flags, a circle, a grid array,
// an open arc, an open two-line loop and a reversed line array.
struct Part {
    // Shared with the tests: Patterns() and Loops() hand out this object's own lists, so clearing
    // or saving through them changes the part itself.
    boost::shared_ptr<PartCadData> cad = boost::make_shared<PartCadData>();
    // The same object as entry 5 of the pattern list. It is kept by its own type so that a test
    // can give it a layer or transform it after MakePart returns.
    boost::shared_ptr<CirclePattern> circle;

    PatternListPtr Patterns() const { return cad->GetPatternList(); }
    PatternLoopListPtr Loops() const { return cad->GetPatternLoopList(); }
};

// Links both directions, because the array must find its pattern and the pattern must know which
// array repeats it. Each pair accounts for two relation rows, so the four pairs in MakePart give
// the 8 rows the tests expect in geometry_patrelation.
template <class Array>
void Control(boost::shared_ptr<Array> const& array, IPatternPtr const& control)
{
    array->SetControlPat(control);
    control->SetBeControlPat(array);
}

// Tests index into the result and count its rows, so an added pattern, pair, loop or node changes
// the expected counts {20, 8, 7, 10} and perhaps the fixed positions 5, 8 and 9.
Part MakePart()
{
    Part part;
    auto boundary = boost::make_shared<RectPattern>(Point2D(-100, -100), Vector2D(400, 0), 0.75);
    auto l1 = boost::make_shared<LinePattern>(Point2D(0, 0), Point2D(10, 0));
    // Runs against the loop on purpose: l1 ends at (10, 0), where l2 also ends. Followed
    // backwards, l2 goes from (10, 0) to (10, 10), where l3 starts, which is why its node below
    // carries the flag 0.
    auto l2 = boost::make_shared<LinePattern>(Point2D(10, 10), Point2D(10, 0));
    auto l3 = boost::make_shared<LinePattern>(Point2D(10, 10), Point2D(0, 0));
    auto arc = boost::make_shared<ArcPattern>(Point2D(50, 50), 10, 0.25, 1.0);
    part.circle = boost::make_shared<CirclePattern>(Point2D(100, 100), 5);
    auto singleD = boost::make_shared<SingleDPattern>(Point2D(120, 20), 8, 5, 0.3);
    auto rounded = boost::make_shared<RoundCornerPattern>(Point2D(150, 20), 20, 10, 2, -0.4);
    auto triangle = boost::make_shared<TrianglePattern>(Point2D(0, 150), 0.2, 10, 5);
    auto lineArray = boost::make_shared<LineArrayPattern>(Point2D(0, 150), 20, 0.1, 3);
    auto obround = boost::make_shared<OBroundPattern>(Point2D(50, -30), 0.5, 6, 3);
    auto arcArray = boost::make_shared<ArcArrayPattern>(Point2D(50, -50), 20, 1.5, 0.4, 5);
    auto ellipse = boost::make_shared<EllipsePattern>(Point2D(-50, 50), 0.7, 20, 10);
    auto doubleD = boost::make_shared<DoubleDPattern>(Point2D(-50, -50), 10, 6, 0.7);
    auto slot = boost::make_shared<RadSlotPattern>(Point2D(250, -50), 10, 0.3, 1.0, 2);
    auto circleArray = boost::make_shared<CircleArrayPattern>(Point2D(250, -50), 30, 0.3, 6);
    auto rect = boost::make_shared<RectPattern>(Point2D(200, 100), Vector2D(2, 0), 0.5);
    auto grid = boost::make_shared<GridArrayPattern>(Point2D(200, 100), 5, 3, 7, 4);
    auto l4 = boost::make_shared<LinePattern>(Point2D(-80, 0), Point2D(-70, 0));
    // Also drawn backwards: l4 ends at (-70, 0) and so does l5, so l5 gets the flag 0. The path
    // then stops at (-60, 5) without returning to (-80, 0), which leaves the loop open.
    auto l5 = boost::make_shared<LinePattern>(Point2D(-60, 5), Point2D(-70, 0));
    Control(lineArray, triangle);
    Control(arcArray, obround);
    Control(circleArray, slot);
    Control(grid, rect);
    ellipse->SetSegCount(24);
    // The order matters: the round trip test reads the circle at index 5, the triangle at 8 and
    // the line array that repeats it at 9.
    for (IPatternPtr p : std::vector<IPatternPtr>{boundary, l1, l2, l3, arc, part.circle, singleD, rounded, triangle,
                                                  lineArray, obround, arcArray, ellipse, doubleD, slot, circleArray,
                                                  rect, grid, l4, l5})
        part.Patterns()->push_back(p);

    auto std = [](IPatternPtr const& p) { return boost::make_shared<StdPatternLoop>(boost::make_shared<PatternLoopNode>(p, 1)); };
    // Appends the nodes in the order given; the number with each pattern is 1 when the loop runs
    // along the pattern's own direction and 0 when it runs against it.
    auto polygon = [](std::vector<std::pair<IPatternPtr, int>> const& nodes) {
        auto loop = boost::make_shared<PolygonPatternLoop>();
        for (auto const& [p, follow] : nodes)
            loop->AppendPattern(p, follow);
        return loop;
    };
    // Seven loops with 1 + 3 + 1 + 1 + 1 + 2 + 1 = 10 nodes, which is the node row count the tests
    // expect.
    std::vector<IPatternLoopPtr> const loops{
        std(boundary),
        polygon({{l1, 1}, {l2, 0}, {l3, 1}}),
        std(part.circle),
        boost::make_shared<ArrayPatternLoop>(boost::make_shared<PatternLoopNode>(grid, 1)),
        polygon({{arc, 1}}),
        polygon({{l4, 1}, {l5, 0}}),
        boost::make_shared<ArrayPatternLoop>(boost::make_shared<PatternLoopNode>(lineArray, 0)),
    };
    // The ids run 990, 980, down to 930 while the list runs forward. A load that sorted loops by
    // id would return them reversed, and the comparisons by position would fail.
    int64_t id = 990;
    for (IPatternLoopPtr const& loop : loops) {
        loop->SetID(id);
        id -= 10;
        part.Loops()->push_back(loop);
    }
    // A boundary flag is not stored: the loader decides it again.
    loops[2]->IsBoundaryLoop(1);
    part.Patterns()->UpdateCache();
    return part;
}

// What a loaded pattern must keep: kind, id, expansion, and its relations by kind, holder
// and target.
using RelationKey = std::tuple<int, int64_t, int64_t>;

// Leaves out the relation's own id, since a load gives relations new ones. The result is a vector,
// so comparing two of them also compares the order of the relations.
std::vector<RelationKey> Relations(IPattern const& p)
{
    std::vector<RelationKey> keys;
    PatternRelationListPtr const list = p.GetPatRelationList();
    for (int i = 0; i < list->GetCount(); ++i) {
        PatternRelationPtr const r = list->GetPatRelationByIndex(i);
        keys.emplace_back(r->GetRelationType(), r->GetParentID(), r->GetTargetPat()->GetID());
    }
    return keys;
}

// A set merges equal ids, so its size equals the number of relations only when no two of them
// share an id.
std::set<int64_t> RelationIds(PatternList const& patterns)
{
    std::set<int64_t> ids;
    for (IPatternPtr const& p : patterns)
        for (int i = 0; i < p->GetPatRelationList()->GetCount(); ++i)
            ids.insert(p->GetPatRelationList()->GetPatRelationByIndex(i)->GetID());
    return ids;
}

void ExpectSameExpansion(IPattern const& saved, IPattern const& loaded)
{
    // The saved side is calculated afresh while the loaded side is read from its cache, so a
    // loader that left the cache unfilled or stale would fail here.
    LineArc2DListPtr const a = saved.Calculate2DLineArcs();
    LineArc2DList const& b = *loaded.GetCacheData()->GetLineArc2DList();
    // Stops this helper on a size mismatch, before a->at(i) could run past the end. The caller's
    // loop still goes on to its next pattern.
    ASSERT_EQ(a->size(), b.size());
    for (size_t i = 0; i < b.size(); ++i) {
        EXPECT_EQ(a->at(i)->GetType(), b[i]->GetType());
        // Checks the start point on the first pass and the end point on the second, with a small
        // tolerance for rounding.
        for (auto [p, q] : {std::pair{a->at(i)->GetStartPoint(), b[i]->GetStartPoint()},
                            std::pair{a->at(i)->GetEndPoint(), b[i]->GetEndPoint()}}) {
            EXPECT_NEAR(p.X(), q.X(), 1e-12) << "element " << i;
            EXPECT_NEAR(p.Y(), q.Y(), 1e-12) << "element " << i;
        }
    }
}

// The pattern ids and flags of a loop's nodes, in order.
std::vector<std::pair<int64_t, int>> Nodes(IPatternLoop const& loop)
{
    std::vector<std::pair<int64_t, int>> nodes;
    for (PatternLoopNodePtr const& n : *loop.GetLoopNodes())
        nodes.emplace_back(n->GetPattern()->GetID(), n->GetIsFollowPatternLoopDirection());
    return nodes;
}

class PartGeometryTableTest : public ::testing::Test {
protected:
    PartGeometryTableTest()
    {
        // The product path has to point into the temporary installation before the part file is
        // created and connected to.
        QvFolderHelper::SetProductPath(m_install.Root());
        // EXPECT is used because a fatal ASSERT returns from its function, which a constructor
        // does not allow.
        EXPECT_TRUE(QvFileHelper::CreateEmptyPrtDB(kPartId));
        m_conn = DataBaseMgr::ConnectPartDB(kPartId);
        EXPECT_TRUE(m_conn);
    }
    ~PartGeometryTableTest() override
    {
        // The connection is null when the constructor could not connect. It is closed before the
        // manager is released, and both happen before m_install is destroyed, since members
        // outlive the destructor body.
        if (m_conn)
            m_conn->CloseConnection();
        DataBaseMgr::ReleaseInstance();
        QvFolderHelper::SetProductPath({});
    }

    // Saving as the part does it, in a transaction of its own.
    void Save(PartCadData& cad, int transaction = 1)
    {
        // With 1 the save has a transaction of its own; Replace passes 0 because it has already
        // opened one that must also cover its deletes.
        DBTransaction::RunWrapped(*m_conn, transaction, [&] {
            // Patterns are written before loops because the node rows refer to patterns by id, and
            // the file enforces foreign keys unless they are switched off.
            cad.GetPatternList()->Accept(boost::make_shared<PatternWriter>(m_conn));
            // After this the round trip test expects every pattern in the list to report itself
            // unmodified.
            cad.GetPatternList()->SetModified(0);
            PatternLoopWriter::SavePatLoop(m_conn, cad.GetPatternLoopList(), 0);
            cad.SetModified(0);
        });
    }
    // Replacing a saved part's geometry as the part does it: its three deletes, then a save,
    // in one transaction.
    void Replace(PartCadData& cad)
    {
        // Nothing is kept until Commit at the end. If Save throws, Commit is never reached and the
        // deletes are undone along with the partial save, which the failed save test relies on.
        DBTransaction transaction(m_conn);
        m_conn->ExecuteModify("delete from geometry_patternData;", 0);
        m_conn->ExecuteModify("delete from geometry_patrelation;", 0);
        // The node table has no delete here: its rows have to go with their loops. The replace
        // test checks this by finding 10 node rows after a save and two replaces, instead of an
        // accumulation.
        m_conn->ExecuteModify("delete from geometry_loopData;", 0);
        Save(cad, 0);
        transaction.Commit();
    }
    boost::shared_ptr<PartCadData> Load()
    {
        auto cad = boost::make_shared<PartCadData>();
        // Patterns come first because the loop loader looks up each node's pattern in this list
        // and skips nodes whose pattern is not there.
        PatternLoader::LoadPatternList(m_conn, cad->GetPatternList());
        PatternLoopLoader::LoadPatLoops(m_conn, cad->GetPatternList(), cad->GetPatternLoopList());
        cad->SetModified(0);
        return cad;
    }
    int64_t Count(const char* table)
    {
        // The table name is joined into the text because SQL cannot bind a table name as a
        // parameter; the callers pass literals.
        int const h = m_conn->ExecuteQuery(std::string("select count(*) from ") + table + ";");
        int64_t const n = m_conn->GetNextRecord(h)->GetDBFieldList()->at(0)->GetFieldVal().ToInt64();
        // Reads on until no record comes back, so the query has run to its end before the next
        // statement uses the connection.
        while (m_conn->GetNextRecord(h)) {
        }
        return n;
    }
    std::vector<int64_t> RowCounts()
    {
        // The expected vectors in the tests follow this order: patterns, relations, loops, loop
        // nodes.
        return {Count("geometry_patternData"), Count("geometry_patrelation"), Count("geometry_loopData"),
                Count("geometry_loopnodeData")};
    }
    static std::vector<std::string> Warnings()
    {
        std::vector<std::string> lines;
        // The log is shared with other tasks, so the messages are filtered by the loop loader's
        // task name. They keep the log's order, which lets a test compare the whole sequence.
        LogMessageListPtr const all = LogMgr::ReadAllLogMsg();
        for (LogMessagePtr const& m : *all) {
            if (m->GetTaskName() == PatternLoopLoader::LogTaskName)
                lines.push_back(m->GetMsgContent());
        }
        return lines;
    }

    static constexpr int64_t kPartId = 4712;
    // Declared before m_conn, so it is destroyed after it: the folder outlasts the last use of the
    // connection to the file inside it.
    TempInstallation m_install;
    FakeTranslator m_translator;
    boost::shared_ptr<DBConnect> m_conn;
};

} // namespace

TEST_F(PartGeometryTableTest, EveryStoredKindRoundTripsWithItsRelationsAndLoops)
{
    Part part = MakePart();
    // Layer and colour have no column: they are not stored.
    part.circle->SetLayerName("CUT");
    part.circle->SetColorIndex(3);
    Save(*part.cad);
    // 20 patterns; 4 control pairs with 2 relations each, making 8; 7 loops; 10 nodes.
    EXPECT_EQ(RowCounts(), (std::vector<int64_t>{20, 8, 7, 10}));
    for (IPatternPtr const& p : *part.Patterns())
        EXPECT_EQ(p->IsModified(), 0);

    boost::shared_ptr<PartCadData> loaded = Load();
    PatternList const& saved = *part.Patterns();
    PatternList const& back = *loaded->GetPatternList();
    // Fatal, because the checks below index both lists by position, including the fixed entries 5,
    // 8 and 9.
    ASSERT_EQ(back.size(), saved.size());
    std::set<int> kinds;
    for (size_t i = 0; i < back.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "pattern " << i << " of type " << saved[i]->GetPatternType());
        EXPECT_EQ(back[i]->GetPatternType(), saved[i]->GetPatternType());
        EXPECT_EQ(back[i]->GetID(), saved[i]->GetID());
        EXPECT_EQ(Relations(*back[i]), Relations(*saved[i]));
        EXPECT_EQ(back[i]->IsModified(), 0);
        ExpectSameExpansion(*saved[i], *back[i]);
        kinds.insert(back[i]->GetPatternType());
    }
    // Of the 20 patterns, five are lines and two are rectangles, so 20 - 4 - 1 = 15 distinct
    // kinds.
    EXPECT_EQ(kinds.size(), 15u);
    EXPECT_EQ(back[5]->GetLayerName(), "");
    EXPECT_EQ(back[5]->GetColorIndex(), -1);
    // The triangle still knows the array that repeats it.
    EXPECT_EQ(back[8]->IsControlPat(), back[9]);
    // Relations get new ids on loading: eight distinct ones afterwards, none of them among the ids
    // that were saved.
    std::set<int64_t> const before = RelationIds(saved), after = RelationIds(back);
    EXPECT_EQ(after.size(), 8u);
    for (int64_t id : after)
        EXPECT_EQ(before.count(id), 0u) << "relation id " << id << " survived the load";

    PatternLoopList const& loops = *loaded->GetPatternLoopList();
    ASSERT_EQ(loops.size(), 7u);
    // The type follows from the nodes: a lone closed shape is LOOP_STD and a lone array
    // LOOP_ARRAY, while the lone open arc at index 4 is LOOP_POLYGON although it has one node.
    std::vector<tagLoopType> const types{LOOP_STD,     LOOP_POLYGON, LOOP_STD,  LOOP_ARRAY,
                                         LOOP_POLYGON, LOOP_POLYGON, LOOP_ARRAY};
    for (size_t i = 0; i < loops.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "loop " << i);
        IPatternLoop const& original = *(*part.Loops())[i];
        EXPECT_EQ(loops[i]->GetID(), original.GetID());
        EXPECT_EQ(loops[i]->GetLoopType(), types[i]);
        EXPECT_EQ(Nodes(*loops[i]), Nodes(original));
        for (size_t n = 0; n < loops[i]->GetLoopNodes()->size(); ++n) {
            // Nodes are renumbered on loading like relations, while loops and patterns keep their
            // ids.
            EXPECT_NE((*loops[i]->GetLoopNodes())[n]->GetID(), (*original.GetLoopNodes())[n]->GetID());
            // Compares pointers, not ids: the node must hold the very object in the loaded list,
            // so that a later edit of the pattern reaches the loop too.
            EXPECT_EQ((*loops[i]->GetLoopNodes())[n]->GetPattern(), back.GetPatternFromID(original.GetPatByNodeIdx(static_cast<int>(n))->GetID()));
            EXPECT_EQ((*loops[i]->GetLoopNodes())[n]->IsModified(), 0);
        }
        EXPECT_EQ(loops[i]->IsModified(), 0);
        // Loop 2 was flagged as boundary before the save and loop 0 was not; after the load it is
        // the other way round, because the loader decides from the geometry.
        EXPECT_EQ(loops[i]->IsBoundaryLoop(), i == 0 ? 1 : 0);
        // A rectangle with positive width shows that the loop's cache was filled during the load.
        EXPECT_TRUE(loops[i]->GetCacheData()->GetLoopRect().GetXMax() > loops[i]->GetCacheData()->GetLoopRect().GetXMin());
    }
    EXPECT_EQ(loops.IsModified(), 0);
    EXPECT_EQ(back.IsModified(), 0);
    EXPECT_EQ(loaded->IsModified(), 0);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(PartGeometryTableTest, ACopiedArrayIsStoredWithTheControlPatternItSharesWithItsOriginal)
{
    // Runs once with both arrays on the shared control pattern and once with the copy as its sole
    // remaining user.
    for (bool const deleteOriginal : {false, true}) {
        SCOPED_TRACE(deleteOriginal ? "the original deleted" : "both arrays");
        FactoryPart part = MakeFactoryPart();
        // A copy of the array, 25 units up, over the same control pattern.
        IPatternPtr const copy = PatternEditSteps::ClonePattern(part.array);
        ASSERT_TRUE(copy);
        Matrix2D up;
        up.SetTransfer(Vector2D(0, 25));
        copy->Transform(up);
        CopyPatternCommand(EditorData(), part.patterns, part.loops, PatternEditSteps::ListOf(copy)).Do();
        if (deleteOriginal) {
            // The control pattern must not be deleted with the original here, because the copy
            // still repeats it. WithUnsharedControls gets the full pattern list to find that out.
            DeletePatternCommand(EditorData(), part.patterns, part.loops,
                PatternEditSteps::WithUnsharedControls(*PatternEditSteps::ListOf(part.array), *part.patterns))
                .Do();
        }
        PartCadData cad(part.patterns, part.loops);
        // Replacing also works as a first save: the file is still empty, so the deletes match no
        // rows.
        Replace(cad);

        auto const loaded = Load();
        PatternListPtr const patterns = loaded->GetPatternList();
        EXPECT_EQ(patterns->size(), part.patterns->size());
        // The copy is expected in both passes, the original only when it was not deleted.
        std::vector<IPatternPtr> arrays{copy};
        if (!deleteOriginal)
            arrays.push_back(part.array);
        for (IPatternPtr const& stored : arrays) {
            auto const array = boost::dynamic_pointer_cast<IArrayPattern>(patterns->GetPatternFromID(stored->GetID()));
            ASSERT_TRUE(array);
            ASSERT_TRUE(array->GetControlPat()) << "array " << stored->GetID() << " read back without its control";
            EXPECT_EQ(array->GetControlPat()->GetID(), part.control->GetID());
            EXPECT_EQ(array->GetPatRelationList()->GetCount(), 1);
        }
        IPatternPtr const control = patterns->GetPatternFromID(part.control->GetID());
        ASSERT_TRUE(control);
        ASSERT_TRUE(control->IsControlPat()) << "read back as a control pattern, not as a hole";
        // A control pattern names one array even when two share it: the original while it exists,
        // and the copy once the original is gone.
        EXPECT_EQ(control->IsControlPat()->GetID(), (deleteOriginal ? copy : IPatternPtr(part.array))->GetID());
        EXPECT_TRUE(PartInvariantsHold(*patterns, *loaded->GetPatternLoopList()));
    }
}

TEST_F(PartGeometryTableTest, APartWithoutLoopsLoadsAnEmptyLoopList)
{
    Part part = MakePart();
    // Empties the loop list alone, so the patterns and their relations must still be stored in
    // full.
    part.Loops()->clear();
    Save(*part.cad);
    EXPECT_EQ(RowCounts(), (std::vector<int64_t>{20, 8, 0, 0}));
    boost::shared_ptr<PartCadData> loaded = Load();
    EXPECT_EQ(loaded->GetPatternList()->size(), 20u);
    EXPECT_TRUE(loaded->GetPatternLoopList()->empty());
    EXPECT_EQ(loaded->GetPatternLoopList()->IsModified(), 0);
}

TEST_F(PartGeometryTableTest, ReplacingTheGeometryLeavesOneNodeRowPerNode)
{
    Part part = MakePart();
    Save(*part.cad);
    Replace(*part.cad);
    Replace(*part.cad);
    // Three saves in a row leave the counts of one.
    EXPECT_EQ(RowCounts(), (std::vector<int64_t>{20, 8, 7, 10}));
    boost::shared_ptr<PartCadData> loaded = Load();
    ASSERT_EQ(loaded->GetPatternLoopList()->size(), 7u);
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(Nodes(*(*loaded->GetPatternLoopList())[i]), Nodes(*(*part.Loops())[i]));

    // A loaded part saves again the same way.
    Replace(*loaded);
    // The loaded part has new node and relation ids, yet it must replace the old rows one for one.
    EXPECT_EQ(RowCounts(), (std::vector<int64_t>{20, 8, 7, 10}));
}

TEST_F(PartGeometryTableTest, AFailedSaveLeavesThePreviousRows)
{
    Part part = MakePart();
    Save(*part.cad);
    // A transform that overflows leaves the circle with an infinite centre, which the setters
    // would refuse.
    Matrix2D far;
    // The circle's centre is at 100, and 100 * 1e308 = 1e310 is beyond the largest double, about
    // 1.8e308, so the coordinate becomes infinite.
    far.SetScale(1e308);
    part.circle->Transform(far);
    // Confirms the precondition; with a finite centre the save below would have no reason to
    // throw.
    ASSERT_FALSE(std::isfinite(part.circle->GetBasePoint().X()));
    // The old rows are already deleted inside the transaction when the writer reaches the circle,
    // so the checks below show that they come back.
    EXPECT_THROW(Replace(*part.cad), DBException);

    EXPECT_EQ(RowCounts(), (std::vector<int64_t>{20, 8, 7, 10}));
    boost::shared_ptr<PartCadData> loaded = Load();
    auto circle = boost::dynamic_pointer_cast<CirclePattern>(loaded->GetPatternList()->GetPatternFromID(part.circle->GetID()));
    ASSERT_TRUE(circle);
    // The in-memory circle is still infinite; 100 is the value from the first save, read from the
    // file.
    EXPECT_EQ(circle->GetBasePoint().X(), 100);
    EXPECT_EQ(loaded->GetPatternLoopList()->size(), 7u);
}

TEST_F(PartGeometryTableTest, BrokenLoopRowsAreSkippedWithAWarning)
{
    // Fixed ids 1 and 2, because the raw node rows below name their patterns by number.
    auto circle = boost::make_shared<CirclePattern>(1, Point2D(0, 0), 5);
    auto line = boost::make_shared<LinePattern>(2, Point2D(0, 0), Vector2D(10, 0));
    auto writer = boost::make_shared<PatternWriter>(m_conn);
    circle->Accept(writer);
    line->Accept(writer);
    // Foreign keys would reject the rows that name pattern 99, pattern 'x' or loop 12, so they are
    // off for the inserts and on again before loading.
    m_conn->EnableFKConstraint(0);
    // A node row holds its id, pattern, loop, index and direction flag. Loop 10 has a node with an
    // unknown pattern between two good ones, loop 11 has no nodes, loop 12 has a node but no loop
    // row, and loop 13 has one unreadable node and one good one.
    m_conn->ExecuteModify("insert into geometry_loopData values (10);"
                          "insert into geometry_loopData values (11);"
                          "insert into geometry_loopData values (13);"
                          "insert into geometry_loopnodeData values (100, 1, 10, 0, 1);"
                          "insert into geometry_loopnodeData values (101, 99, 10, 1, 1);"
                          "insert into geometry_loopnodeData values (102, 2, 10, 2, 0);"
                          "insert into geometry_loopnodeData values (103, 2, 12, 0, 1);"
                          "insert into geometry_loopnodeData values (104, 'x', 13, 7, 1);"
                          "insert into geometry_loopnodeData values (105, 1, 13, 1, 1);",
                          1);
    m_conn->EnableFKConstraint(1);
    boost::shared_ptr<PartCadData> loaded = Load();

    PatternLoopList const& loops = *loaded->GetPatternLoopList();
    // Loops 10 and 13 survive because each keeps at least one usable node.
    ASSERT_EQ(loops.size(), 2u);
    EXPECT_EQ(loops[0]->GetID(), 10);
    EXPECT_EQ(loops[0]->GetLoopType(), LOOP_POLYGON);
    // Node 101 is dropped, and the nodes at index 0 and 2 close up in order with their flags
    // unchanged.
    EXPECT_EQ(Nodes(*loops[0]), (std::vector<std::pair<int64_t, int>>{{1, 1}, {2, 0}}));
    EXPECT_EQ(loops[1]->GetID(), 13);
    // One node on a circle is left, which makes a standard loop.
    EXPECT_EQ(loops[1]->GetLoopType(), LOOP_STD);
    // The bad row is number 6 because the node rows are read by index: 0, 0, 1, 1, 2, then 7 for
    // node 104. Column 1, counted from zero, is its pattern 'x'. The list is compared whole, so
    // the wording and order of the warnings are both fixed.
    EXPECT_EQ(Warnings(), (std::vector<std::string>{
                              "geometry_loopnodeData row 6 in index order skipped: column 1 is not an integer.",
                              "A node of loop 10 skipped: its pattern 99 is not loaded.",
                              "Loop 11 skipped: it has no node of a loaded pattern.",
                              "The node rows of loop 12 skipped (1): the loop is not stored.",
                          }));
}
