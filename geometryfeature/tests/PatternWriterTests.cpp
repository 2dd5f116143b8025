// The statements of the pattern and loop writers, recorded by a connection that runs
// nothing: one row of each stored kind, the relation, loop and node rows, the refusal of a
// value that is not finite, and the transaction of the loop writer.
#include "support/ArrayDoubles.h"
#include "support/RecordingConnect.h"
#include "utility/MathEx.h"

#include "geometrybase/Matrix2D.h"
#include "geometryfeature/ArcArrayPattern.h"
#include "geometryfeature/ArcPattern.h"
#include "geometryfeature/CircleArrayPattern.h"
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/DoubleDPattern.h"
#include "geometryfeature/EllipsePattern.h"
#include "geometryfeature/GridArrayPattern.h"
#include "geometryfeature/LineArrayPattern.h"
#include "geometryfeature/LinePattern.h"
#include "geometryfeature/OBroundPattern.h"
#include "geometryfeature/PatternLoopWriter.h"
#include "geometryfeature/PatternWriter.h"
#include "geometryfeature/PolygonPattern.h"
#include "geometryfeature/PolygonPatternLoop.h"
#include "geometryfeature/RadSlotPattern.h"
#include "geometryfeature/RectPattern.h"
#include "geometryfeature/RoundCornerPattern.h"
#include "geometryfeature/SingleDPattern.h"
#include "geometryfeature/StdPatternLoop.h"
#include "geometryfeature/TrianglePattern.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// The expected pattern row: values given as short decimal texts, padded to sixteen decimals.
std::string PatternRow(int64_t id, int type, std::vector<std::string> reals, int i1 = 0, int i2 = 0)
{
    // Columns left out become "0", so {"1", "2", "5"} gives three values and five zeros. A row has
    // exactly eight real columns, and a longer list would be cut to eight.
    reals.resize(8, "0");
    std::string sql = "insert into geometry_patternData values (" + std::to_string(id) + ", " + std::to_string(type);
    for (std::string v : reals) {
        size_t const point = v.find('.');
        if (point == std::string::npos)
            v += ".";
        // Zeros fill the decimals up to sixteen: "0.5" has one and gets fifteen, "10" has become
        // "10." and gets sixteen, "-3.1415926535897931" has sixteen and gets none. The subtraction
        // is unsigned, so a text must not carry more than sixteen decimals.
        v.append(16 - (v.size() - v.find('.') - 1), '0');
        sql += ", " + v;
    }
    return sql + ", " + std::to_string(i1) + ", " + std::to_string(i2) + ");";
}

struct Golden {
    IPatternPtr pattern;
    std::string row;
};

// Builds new patterns on each call, so none that was written under one locale is reused under the
// next. The first row is spelled out in full to pin the format without the help of PatternRow.
std::vector<Golden> GoldenRows()
{
    Point2D const c(1, 2);
    return {
        {boost::make_shared<LinePattern>(42, Point2D(1, 2), Vector2D(3, 4)),
         "insert into geometry_patternData values (42, 200, 1.0000000000000000, 2.0000000000000000, "
         "3.0000000000000000, 4.0000000000000000, 0.0000000000000000, 0.0000000000000000, 0.0000000000000000, "
         "0.0000000000000000, 0, 0);"},
        {boost::make_shared<RectPattern>(2, Point2D(0.5, -1), Vector2D(10, 0), -0.5),
         PatternRow(2, 202, {"0.5", "-1", "10", "0", "-0.5"})},
        {boost::make_shared<ArcPattern>(3, c, 10, 0, -MathEx::PI), PatternRow(3, 203, {"1", "2", "10", "0", "-3.1415926535897931"})},
        {boost::make_shared<CirclePattern>(4, c, 5), PatternRow(4, 204, {"1", "2", "5"})},
        {boost::make_shared<SingleDPattern>(5, c, 10, 6, 0), PatternRow(5, 205, {"1", "2", "10", "6", "0"})},
        {boost::make_shared<RoundCornerPattern>(6, c, 20, 10, 2, 0),
         PatternRow(6, 206, {"1", "2", "20", "10", "2", "0"})},
        {boost::make_shared<LineArrayPattern>(7, c, 5, 0, 3), PatternRow(7, 207, {"1", "2", "5", "0"}, 3)},
        {boost::make_shared<TrianglePattern>(8, c, Vector2D(10, 0), 0.5),
         PatternRow(8, 208, {"1", "2", "10", "0", "0.5"})},
        {boost::make_shared<OBroundPattern>(9, c, Vector2D(20, 0), 0.25),
         PatternRow(9, 209, {"1", "2", "20", "0", "0.25"})},
        {boost::make_shared<EllipsePattern>(10, c, Vector2D(0, -20), 0.5, 36),
         PatternRow(10, 210, {"1", "2", "0", "-20", "0.5"}, 36)},
        {boost::make_shared<DoubleDPattern>(11, c, 10, 5, 0), PatternRow(11, 211, {"1", "2", "10", "5", "0"})},
        {boost::make_shared<RadSlotPattern>(12, c, 50, 0, MathEx::PI, 10),
         PatternRow(12, 300, {"1", "2", "50", "0", "3.1415926535897931", "10"})},
        {boost::make_shared<ArcArrayPattern>(13, c, 10, 0, 0.5, 4), PatternRow(13, 301, {"1", "2", "10", "0", "0.5"}, 4)},
        {boost::make_shared<CircleArrayPattern>(14, c, 10, 0, 6), PatternRow(14, 302, {"1", "2", "10", "0"}, 6)},
        {boost::make_shared<GridArrayPattern>(15, c, 5, 3, 7, 4), PatternRow(15, 303, {"1", "2", "5", "7"}, 3, 4)},
    };
}

// Sets LC_NUMERIC for the life of the scope.
class NumericLocale {
public:
    // A null name only queries the locale in force. The answer is copied at once, because the next
    // setlocale call, made in the body, may overwrite the buffer it points to.
    explicit NumericLocale(const char* name) : m_old(std::setlocale(LC_NUMERIC, nullptr))
    {
        // Null means the system lacks the locale and nothing was changed; Ok() passes that on to
        // the test.
        m_ok = std::setlocale(LC_NUMERIC, name) != nullptr;
    }
    // Runs also when an ASSERT leaves the test early, so later tests do not inherit a decimal
    // comma.
    ~NumericLocale() { std::setlocale(LC_NUMERIC, m_old.c_str()); }
    bool Ok() const { return m_ok; }

private:
    std::string m_old;
    bool m_ok = false;
};

} // namespace

// The German locale writes a decimal comma: a value formatted through it would come out as "0,5"
// and read as two columns in SQL. Comparing the whole log with the same texts under both locales
// shows this, as well as a missing, extra or misplaced row.
TEST(PatternWriter, OneRowPerStoredKindInAnyLocale)
{
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        SCOPED_TRACE(locale);
        NumericLocale numeric(locale);
        // Without the locale the loop would only repeat the "C" run, so the test fails here
        // instead.
        ASSERT_TRUE(numeric.Ok()) << "the locale " << locale << " is not installed";
        auto conn = boost::make_shared<RecordingConnect>();
        auto writer = boost::make_shared<PatternWriter>(conn);
        std::vector<Golden> const rows = GoldenRows();
        std::vector<std::string> expected;
        for (Golden const& g : rows) {
            EXPECT_EQ(g.pattern->Accept(writer), 1);
            EXPECT_EQ(g.pattern->IsModified(), 0);
            expected.push_back(g.row);
        }
        // The polygon pattern is accepted with 1 like the others, but nothing is added to
        // expected: the comparison below also proves that it leaves no row.
        auto polygon = boost::make_shared<PolygonPattern>();
        EXPECT_EQ(polygon->Accept(writer), 1);
        EXPECT_EQ(conn->log, expected);
    }
}

// A relation row holds the relation's id, its owner's id, the related pattern's id and the type,
// and follows the owner's own row. Relation 501 from array 7 to triangle 8 gives (501, 7, 8, 100).
TEST(PatternWriter, EveryKindWritesItsRelationsInListOrder)
{
    auto conn = boost::make_shared<RecordingConnect>();
    auto writer = boost::make_shared<PatternWriter>(conn);
    auto triangle = boost::make_shared<TrianglePattern>(8, Point2D(1, 2), Vector2D(10, 0), 0.5);
    auto array = boost::make_shared<LineArrayPattern>(7, Point2D(1, 2), 20, 0, 3);
    array->AddPatRelation(boost::make_shared<PatternRelation>(501, 7, triangle, PAT_RELATION_ARRAY_TO_CONTROL));
    triangle->AddPatRelation(boost::make_shared<PatternRelation>(502, 8, array, PAT_RELATION_CONTROL_TO_ARRAY));
    // With no pattern at the other end there is no id to write, so 503 is passed over and 504
    // follows 502 in the log.
    triangle->AddPatRelation(boost::make_shared<PatternRelation>(503, 8, IPatternPtr(), PAT_RELATION_CONTROL_TO_ARRAY));
    triangle->AddPatRelation(boost::make_shared<PatternRelation>(504, 8, triangle, PAT_RELATION_ARRAY_TO_CONTROL));
    // The triangle goes first, so row 502 names pattern 7 before that pattern has a row. The
    // writer follows the order of the Accept calls and does not write related patterns by itself.
    triangle->Accept(writer);
    array->Accept(writer);
    EXPECT_EQ(conn->log, (std::vector<std::string>{
                             PatternRow(8, 208, {"1", "2", "10", "0", "0.5"}),
                             "insert into geometry_patrelation values (502, 8, 7, 101);",
                             "insert into geometry_patrelation values (504, 8, 8, 100);",
                             PatternRow(7, 207, {"1", "2", "20", "0"}, 3),
                             "insert into geometry_patrelation values (501, 7, 8, 100);",
                         }));
    // The triangle controls itself (504): such a ring keeps itself alive, and no loader or
    // builder makes one, so only this test has one to break.
    triangle->SetPatRelationList(PatternRelationListPtr());
}

TEST(PatternWriter, AValueThatIsNotFiniteIsRefusedBeforeAnyRow)
{
    auto conn = boost::make_shared<RecordingConnect>();
    auto writer = boost::make_shared<PatternWriter>(conn);
    auto circle = boost::make_shared<CirclePattern>(77, Point2D(1e300, 2), 5);
    auto array = boost::make_shared<CircleArrayPattern>(Point2D(0, 0), 10, 0, 6);
    circle->SetBeControlPat(array);
    Matrix2D scale;
    // 1e300 times 1e300 exceeds the largest double, about 1.8e308, and X becomes infinite, while
    // Y, 2 times 1e300, stays finite.
    scale.SetScale(1e300);
    circle->Transform(scale);
    ASSERT_FALSE(std::isfinite(circle->GetBasePoint().X()));
    try {
        circle->Accept(writer);
        FAIL() << "the row was written";
    } catch (DBException const& e) {
        EXPECT_EQ(e.ErrorCode(), DBException::BadValueCode);
        EXPECT_NE(std::string(e.what()).find("pattern 77"), std::string::npos) << e.what();
        // Columns count from zero: the id is 0, the type 1 and the X of the base point 2.
        EXPECT_NE(std::string(e.what()).find("column 2"), std::string::npos) << e.what();
    }
    // The values are checked before the first statement goes out, so a refused pattern leaves
    // nothing half written and stays marked as modified.
    EXPECT_TRUE(conn->log.empty());
    EXPECT_EQ(circle->IsModified(), 1);
}

namespace {

// Two loops: a polygon loop of a line (forwards) and an arc (backwards), then a circle's loop.
PatternLoopListPtr TwoLoops(IPatternPtr const& line, IPatternPtr const& arc, IPatternPtr const& circle)
{
    auto polygon = boost::make_shared<PolygonPatternLoop>();
    polygon->SetID(900);
    // AppendPattern creates the nodes itself, so their ids are set afterwards through the node
    // list. They must be fixed because the expected rows spell them out.
    polygon->AppendPattern(line, 1);
    polygon->AppendPattern(arc, 0);
    (*polygon->GetLoopNodes())[0]->SetID(31);
    (*polygon->GetLoopNodes())[1]->SetID(32);
    auto node = boost::make_shared<PatternLoopNode>(circle, 1);
    node->SetID(33);
    auto std = boost::make_shared<StdPatternLoop>(node);
    std->SetID(800);
    auto loops = boost::make_shared<PatternLoopList>();
    loops->push_back(polygon);
    loops->push_back(std);
    return loops;
}

} // namespace

TEST(PatternLoopWriter, LoopAndNodeRowsInsideTheTransaction)
{
    auto line = boost::make_shared<LinePattern>(42, Point2D(1, 2), Vector2D(3, 4));
    auto arc = boost::make_shared<ArcPattern>(3, Point2D(1, 2), 10, 0, 1);
    auto circle = boost::make_shared<CirclePattern>(4, Point2D(1, 2), 5);
    // A loop's row comes before those of its nodes, and loops keep list order, 900 before 800. A
    // node row holds node id, pattern id, loop id, position from zero and direction flag: the arc,
    // pattern 3, is second in loop 900 and runs backwards, hence (32, 3, 900, 1, 0).
    std::vector<std::string> const rows{
        "insert into geometry_loopData values (900);",
        "insert into geometry_loopnodeData values (31, 42, 900, 0, 1);",
        "insert into geometry_loopnodeData values (32, 3, 900, 1, 0);",
        "insert into geometry_loopData values (800);",
        "insert into geometry_loopnodeData values (33, 4, 800, 0, 1);",
    };

    auto conn = boost::make_shared<RecordingConnect>();
    PatternLoopListPtr loops = TwoLoops(line, arc, circle);
    // A last argument of 0 sends no begin or commit, so the log holds the rows alone. The save
    // must leave the modified flag clear at every level: list, loop, node list and node.
    PatternLoopWriter::SavePatLoop(conn, loops, 0);
    EXPECT_EQ(conn->log, rows);
    EXPECT_EQ(loops->IsModified(), 0);
    for (IPatternLoopPtr const& loop : *loops) {
        EXPECT_EQ(loop->IsModified(), 0);
        EXPECT_EQ(loop->GetLoopNodes()->IsModified(), 0);
        for (PatternLoopNodePtr const& node : *loop->GetLoopNodes())
            EXPECT_EQ(node->IsModified(), 0);
    }

    auto wrapped = boost::make_shared<RecordingConnect>();
    PatternLoopWriter::SavePatLoop(wrapped, TwoLoops(line, arc, circle), 1);
    std::vector<std::string> expected{"begin"};
    expected.insert(expected.end(), rows.begin(), rows.end());
    expected.push_back("commit");
    EXPECT_EQ(wrapped->log, expected);

    // The first failure rolls everything back and reaches the caller.
    auto failing = boost::make_shared<RecordingConnect>();
    // The log keeps begin and three inserts, so the insert of loop 800 is the one that fails. It
    // is not recorded itself, and rollback takes the place of commit.
    failing->failAt = 4;
    EXPECT_THROW(PatternLoopWriter::SavePatLoop(failing, TwoLoops(line, arc, circle), 1), DBException);
    EXPECT_EQ(failing->log, (std::vector<std::string>{"begin", rows[0], rows[1], rows[2], "rollback"}));

    // A node without a pattern stops the save before its loop's rows.
    auto broken = boost::make_shared<RecordingConnect>();
    // The hole sits in the second loop. Loop 900 is already written when the null pattern is
    // found, so the check runs loop by loop and there are rows to roll back.
    PatternLoopListPtr withHole = TwoLoops(line, arc, circle);
    (*(*withHole)[1]->GetLoopNodes())[0]->SetPattern(IPatternPtr());
    EXPECT_THROW(PatternLoopWriter::SavePatLoop(broken, withHole, 1), DBException);
    EXPECT_EQ(broken->log, (std::vector<std::string>{"begin", rows[0], rows[1], rows[2], "rollback"}));
}
