// The sequences of a sheet in its database file: round trips of every stored kind, the
// rewrite of an existing sheet, sequences that no longer bind, numbers and locales, remnant
// lines with breaks, failed writes rolled back, and the schema of the sequence tables.
#include "cutsequence/ChainArcNode.h"
#include "cutsequence/ChainLoopNode.h"
#include "cutsequence/ChainPtNode.h"
#include "cutsequence/GridCutSequence.h"
#include "cutsequence/ComCutSequence.h"
#include "cutsequence/SequenceDataLoader.h"
#include "cutsequence/SequenceDataWriter.h"
#include "cutsequence/tests/support/SequenceSheet.h"
#include "cutsequence/tests/support/SequenceTables.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/DataCenterStore.h"
#include "basedata/QvFileHelper.h"
#include "basedata/QvFolderHelper.h"
#include "dbwrapper/DBException.h"
#include "dbwrapper/DBTransaction.h"
#include "dbwrapper/SQLiteConnect.h"
#include "partlayout/model/LoopInstManager.h"
#include "testsupport/FailingConnect.h"
#include "testsupport/GermanLocale.h"
#include "testsupport/TempInstallation.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

using Writer = SequenceDataWriter;
using Loader = SequenceDataLoader;

// Saves lists of cut sequences into a new sheet database, loads them again and compares them field
// by field. A bench owns the temporary installation, the sheet and the connection; sequences are
// built on the sheet's instances, written by the writer and bound by the loader to those same
// instances. Changing the rows with SQL, or removing instances between save and load, produces
// sequences that no longer bind. Saving alone only adds rows, so storing a sheet again means
// delete and save inside one transaction.
constexpr int64_t kSheetID = 31;
// Equals 1099511627783, more than 32 bits can hold, so an id cut down to an int on its way through
// the file is noticed. The brace form makes the shift a 64-bit one; shifting a plain int by 40
// would be undefined.
constexpr int64_t kBigID = (int64_t{1} << 40) + 7;

// An empty vector gives an empty list and not a null pointer, which the comparisons rely on when
// they dereference the trace points.
boost::shared_ptr<Point2DList> Points(std::vector<Point2D> const& points)
{
    return boost::make_shared<Point2DList>(points.begin(), points.end());
}

// A sheet file made from the template in an installation of its own, and the sheet of the
// sequences: the plate with its holes (instance 1) and two rectangles (instances 2, 3).
class StoreBench {
public:
    // The product path has to point at the temporary installation before the file is created and
    // connected by its id. The checks are EXPECT ones because ASSERT returns from the function,
    // which a constructor does not allow.
    StoreBench()
    {
        QvFolderHelper::SetProductPath(m_install.Root());
        EXPECT_TRUE(QvFileHelper::CreateEmptyShtDB(kSheetID));
        m_conn = DataBaseMgr::ConnectSheetDB(kSheetID);
        EXPECT_TRUE(m_conn);
        SheetFixture& layout = m_sheet.Layout();
        // The order of placing fixes the indexes used throughout: 0 is the plate, 1 and 2 are the
        // rectangles.
        layout.Place(layout.GetPart(SheetPart::P), Point2D(10, 10));
        layout.PlaceRow(SheetFixture::RectanglePart(100, 40), Point2D(250, 10), 2, 10);
    }
    // Closes the connection first, then releases the manager and resets the path. The members go
    // after this body in reverse order, so the temporary installation outlives the sheet and the
    // connection.
    ~StoreBench()
    {
        if (m_conn)
            m_conn->CloseConnection();
        DataBaseMgr::ReleaseInstance();
        QvFolderHelper::SetProductPath({});
    }

    const boost::shared_ptr<DBConnect>& Conn() const { return m_conn; }
    PartInstanceListPtr Instances() { return m_sheet.Instances(); }

    // Instance and loop are indexes into the sheet, while the id is the stored one. The defaults
    // describe a sequence without trace points, with state 0 and the lead-out kept.
    LoopSequencePtr Loop(size_t instance, size_t loop, int64_t id, std::vector<Point2D> const& trace = {},
                         int state = 0, int leadOutOff = 0)
    {
        auto sequence = boost::make_shared<LoopSequence>(SequenceSheet::LoopOf(m_sheet.Instance(instance), loop));
        Shape(*sequence, id, trace, state);
        sequence->LeadOutOff(leadOutOff);
        return sequence;
    }
    // The avoidance data may be null; the loaded sequence is then expected to have the values of a
    // new AvoidData.
    GridLoopSequencePtr GridLoop(size_t instance, size_t loop, int64_t id, std::vector<Point2D> const& trace,
                                 int state, int leadOutOff, AvoidDataPtr avoid)
    {
        auto sequence = boost::make_shared<GridLoopSequence>(SequenceSheet::LoopOf(m_sheet.Instance(instance), loop));
        Shape(*sequence, id, trace, state);
        sequence->LeadOutOff(leadOutOff);
        sequence->SetAvoidData(std::move(avoid));
        return sequence;
    }
    // Consecutive points become connected lines, so n points give n - 1 lines. It needs no
    // instance of the sheet and is therefore static.
    static RemnantLineSequencePtr Remnant(std::vector<Point2D> const& points, int64_t id,
                                          std::vector<Point2D> const& trace = {}, int state = 0)
    {
        RemnantLineSequencePtr sequence = SequenceSheet::RemnantSequence(points, id);
        Shape(*sequence, id, trace, state);
        return sequence;
    }

    // The sequences in order, marked modified as an edited list is.
    static CutSequenceListPtr List(std::vector<ICutSequencePtr> const& sequences)
    {
        auto list = boost::make_shared<CutSequenceList>();
        for (const ICutSequencePtr& s : sequences) {
            s->SetModified(1);
            list->push_back(s);
        }
        list->SetModified(1);
        return list;
    }

    // Opens no transaction and deletes nothing. Saving a list whose rows are already in the file
    // needs Rewrite.
    bool Save(const CutSequenceListPtr& list) { return Writer::SaveSeqData(m_conn, kSheetID, list); }
    // As the sheet saves an existing file: delete and write in one transaction.
    bool Rewrite(const CutSequenceListPtr& list)
    {
        DBTransaction transaction(m_conn);
        if (!Writer::DeleteSheetSeq(m_conn, 0) || !Save(list))
            return false;
        transaction.Commit();
        return true;
    }
    // Binds to the sheet's live instance list. A test that erases an instance from that list
    // before the call gets the effect of a part deleted from the sheet.
    CutSequenceListPtr Load() { return Loader::LoadSeqData(m_conn, PartPlacementListPtr(), Instances()); }

    std::vector<boost::shared_ptr<DBFieldList>> Query(std::string const& sql) const
    {
        return DataCenterStore::Query(*m_conn, sql);
    }
    // The argument is pasted in behind "from", so a where clause may follow the table name, as in
    // the count of one remnant's points.
    int64_t Count(std::string const& table) const
    {
        return DataCenterStore::IntAt(*Query("select count(*) from " + table + ";").at(0), 0);
    }
    // Row counts of every sequence table by name; comparing two such maps shows rows left behind
    // or lost in any of them.
    std::map<std::string, int64_t> Counts() const
    {
        std::map<std::string, int64_t> counts;
        for (const char* table : kSequenceTables)
            counts[table] = Count(table);
        return counts;
    }
    void Run(std::string const& sql) const { m_conn->ExecuteModify(sql, 1); }

private:
    // Sets the fields that all kinds have in common, so that the builders above add just what
    // their own kind needs.
    static void Shape(CutSequenceBase& sequence, int64_t id, std::vector<Point2D> const& trace, int state)
    {
        sequence.SetID(id);
        sequence.SetTracePts(Points(trace));
        sequence.SetTracePtState(state);
    }

    // Declared first so that it is destroyed last, after the sheet and the connection.
    TempInstallation m_install;
    SequenceSheet m_sheet;
    boost::shared_ptr<DBConnect> m_conn;
};

// The ids of a list of sequences or part instances in order, but those left out.
template <class List>
std::vector<int64_t> IdsOf(const List& list, const std::set<int64_t>& leftOut = {})
{
    std::vector<int64_t> ids;
    for (const auto& item : list)
        if (!leftOut.count(item->GetID()))
            ids.push_back(item->GetID());
    return ids;
}

// Loaded avoidance data is always rebuilt; without stored data it holds a new one's values.
void ExpectSameAvoid(const AvoidDataPtr& stored, const AvoidDataPtr& back)
{
    ASSERT_TRUE(back) << "always rebuilt";
    // Stands in for a null pointer, so both cases run through the same comparisons. They are
    // exact, which works because the avoidance values used here are binary fractions such as
    // 0.375.
    const AvoidData none;
    const AvoidData& a = stored ? *stored : none;
    EXPECT_EQ(back->isGenerateAvoidPath, a.isGenerateAvoidPath);
    EXPECT_EQ(back->GetRect().GetXMin(), a.GetRect().GetXMin());
    EXPECT_EQ(back->GetRect().GetXMax(), a.GetRect().GetXMax());
    EXPECT_EQ(back->GetRect().GetYMin(), a.GetRect().GetYMin());
    EXPECT_EQ(back->GetRect().GetYMax(), a.GetRect().GetYMax());
    EXPECT_EQ(back->cutOutAvoid, a.cutOutAvoid);
    EXPECT_EQ(back->avoidDis, a.avoidDis);
    EXPECT_EQ(back->avoidRatio, a.avoidRatio);
}

// No read of a load holds the file: another connection writes at once.
void ExpectNoReadLock()
{
    // The cast is needed for the busy timeout, which is set on the SQLite connection.
    const auto other = boost::dynamic_pointer_cast<SQLiteConnect>(DataBaseMgr::ConnectSheetDB(kSheetID));
    ASSERT_TRUE(other);
    // With no waiting time a lock still held fails the update immediately, where a longer timeout
    // could hide a short one.
    other->SetBusyTimeout(0);
    // Sets a column to its own value: the statement needs the write lock but leaves the content as
    // it was.
    EXPECT_NO_THROW(other->ExecuteModify("update cutSeq_sheetSeqData set seqIndex = seqIndex;", 1));
    other->CloseConnection();
}

// Compares without a tolerance, so the points passed in must survive being written with sixteen
// decimals. 1e-20, for example, would not.
void ExpectSamePoints(const Point2DList& a, const Point2DList& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].X(), b[i].X()) << i;
        EXPECT_EQ(a[i].Y(), b[i].Y()) << i;
    }
}

// First compares what every kind has, then the fields of the kinds recognised by a cast. Kinds
// with nodes or members get their further checks from ExpectSameMultiLoop, which calls this
// function first.
void ExpectSameSequence(const ICutSequencePtr& stored, const ICutSequencePtr& loaded)
{
    ASSERT_TRUE(loaded);
    SCOPED_TRACE("sequence " + std::to_string(stored->GetID()));
    EXPECT_EQ(loaded->GetID(), stored->GetID());
    // Fatal, because the casts further down are partly used without a null check and depend on
    // equal types.
    ASSERT_EQ(loaded->GetCutSequenceType(), stored->GetCutSequenceType());
    EXPECT_EQ(loaded->GetTracePtState(), stored->GetTracePtState());
    ASSERT_TRUE(loaded->GetTracePts()) << "an empty list, not none";
    ExpectSamePoints(*stored->GetTracePts(), *loaded->GetTracePts());
    EXPECT_FALSE(loaded->IsModified());
    if (const auto loop = boost::dynamic_pointer_cast<LoopSequence>(stored)) {
        const auto back = boost::dynamic_pointer_cast<LoopSequence>(loaded);
        ASSERT_TRUE(back && back->GetLoopInst());
        // The loop is compared by identity of its meaning, the part instance below by pointer: a
        // load must not make a second instance of a part.
        EXPECT_TRUE(back->GetLoopInst()->SameLoopAs(*loop->GetLoopInst()));
        EXPECT_EQ(back->GetLoopInst()->GetPartInstance(), loop->GetLoopInst()->GetPartInstance())
            << "bound to the sheet's instance";
        EXPECT_TRUE(back->GetLoopInst()->CachedLoop()) << "the cache is filled";
        EXPECT_EQ(back->LeadOutOff(), loop->LeadOutOff());
    }
    if (const auto grid = boost::dynamic_pointer_cast<GridLoopSequence>(stored)) {
        ExpectSameAvoid(grid->GetAvoidData(), boost::dynamic_pointer_cast<GridLoopSequence>(loaded)->GetAvoidData());
    }
    if (const auto remnant = boost::dynamic_pointer_cast<RemnantLineSequence>(stored)) {
        const auto back = boost::dynamic_pointer_cast<RemnantLineSequence>(loaded);
        ASSERT_EQ(back->GetCutLines()->size(), remnant->GetCutLines()->size());
        for (size_t i = 0; i < remnant->GetCutLines()->size(); ++i) {
            // The ends of remnant lines get a tolerance of 1e-12, unlike the trace points, which
            // must match exactly.
            EXPECT_TRUE(back->GetCutLines()->at(i)->GetStartPoint().IsEqual(remnant->GetCutLines()->at(i)->GetStartPoint(), 1e-12));
            EXPECT_TRUE(back->GetCutLines()->at(i)->GetEndPoint().IsEqual(remnant->GetCutLines()->at(i)->GetEndPoint(), 1e-12));
        }
    }
}

// Compares by position, so a changed order fails even if every sequence is present. A fatal
// failure inside one sequence leaves just that call, and the remaining ones are still compared.
void ExpectSameList(const CutSequenceList& stored, const CutSequenceList& loaded)
{
    ASSERT_EQ(loaded.size(), stored.size());
    for (size_t i = 0; i < stored.size(); ++i)
        ExpectSameSequence(stored[i], loaded[i]);
}

// Every stored kind in a mixed order: loops and grid loops with 0, 1 and 3 trace points,
// states 0 and 1, the lead-out on and off; remnant lines of one and of three lines.
CutSequenceListPtr MixedList(StoreBench& bench)
{
    auto avoid = boost::make_shared<AvoidData>();
    avoid->isGenerateAvoidPath = 1;
    avoid->rect = Rect2D(-5.5, 120.25, 3.125, 77.75);
    avoid->cutOutAvoid = 0.5;
    avoid->avoidDis = 2.75;
    avoid->avoidRatio = 0.375;
    // The ids are neither rising nor all positive (11, a large one, -3, 12 and so on), so a load
    // that sorted by id instead of by the stored index would come back in another order.
    return StoreBench::List({
        bench.Loop(1, 0, 11),
        bench.GridLoop(0, 1, kBigID, {Point2D(5.0, -7.0)}, 1, 1, avoid),
        StoreBench::Remnant({Point2D(0, 0), Point2D(1000, 0)}, -3),
        bench.Loop(0, 0, 12, {Point2D(1.5, 2.5), Point2D(1234.5, 0.25), Point2D(-8, 9)}, 1, 1),
        bench.GridLoop(2, 0, 13, {}, 0, 0, AvoidDataPtr()),
        StoreBench::Remnant({Point2D(0, 500), Point2D(0, 250), Point2D(10.5, 250), Point2D(10.5, 0)}, 14,
                            {Point2D(3, 3), Point2D(4, 4)}, 1),
        bench.Loop(0, 2, 15, {}, 0, 1),
    });
}

// Shared by the two fixtures, so that the run under the German locale makes exactly the same
// checks as the plain one.
void ExpectRoundTrip(StoreBench& bench)
{
    const CutSequenceListPtr list = MixedList(bench);
    ASSERT_TRUE(bench.Save(list));
    EXPECT_FALSE(list->IsModified()) << "the save clears every flag";
    for (const ICutSequencePtr& s : *list)
        EXPECT_FALSE(s->IsModified());
    const CutSequenceListPtr loaded = bench.Load();
    ASSERT_TRUE(loaded);
    ExpectSameList(*list, *loaded);
    EXPECT_FALSE(loaded->IsModified());
    // The large id belongs to the second sequence, and the lookup has to return that very object.
    EXPECT_EQ(loaded->GetCutSequenceByID(kBigID), loaded->at(1));
}

// The bench is a member, so every test starts with a new file and a new sheet.
class SequenceStorage : public ::testing::Test {
protected:
    StoreBench m_bench;
};

// Holds the bench by pointer so that its life can lie inside the time in which the locale is set.
class SequenceStorageGerman : public GermanLocale {
protected:
    void SetUp() override
    {
        // The locale comes first; creating the file and opening the connection then run under it
        // too.
        GermanLocale::SetUp();
        m_bench = std::make_unique<StoreBench>();
    }
    void TearDown() override
    {
        // The bench closes its file while the locale is still set, the reverse of the order in
        // SetUp.
        m_bench.reset();
        GermanLocale::TearDown();
    }
    std::unique_ptr<StoreBench> m_bench;
};

TEST_F(SequenceStorage, EveryStoredKindComesBackInOrderWithItsFields)
{
    ExpectRoundTrip(m_bench);
    // One table per kind, each value in the type of its column.
    EXPECT_EQ(m_bench.Count("cutSeq_sheetSeqData"), 7);
    EXPECT_EQ(m_bench.Count("cutSeq_loopSeqData"), 3);
    EXPECT_EQ(m_bench.Count("cutSeq_loopGridSeqData"), 2);
    EXPECT_EQ(m_bench.Count("cutSeq_remnantLine"), 2 + 4);
    EXPECT_EQ(m_bench.Count("cutSeq_traceData"), 1 + 3 + 2);
    // SQLite keeps a type with each value, whatever the column declares, so the check looks at the
    // stored values. The whole numbers 5.0 and -7.0 are the ones that could slip in as integers.
    for (const auto& row : m_bench.Query("select typeof(ptX), typeof(ptY), typeof(ptIndex), typeof(seqUnitID) from "
                                         "cutSeq_traceData;")) {
        EXPECT_EQ(row->at(0)->AsText(), "real");
        EXPECT_EQ(row->at(1)->AsText(), "real") << "5.0 stays a real";
        EXPECT_EQ(row->at(2)->AsText(), "integer");
        EXPECT_EQ(row->at(3)->AsText(), "integer");
    }
}

TEST_F(SequenceStorageGerman, TheRoundTripDoesNotDependOnTheLocale)
{
    ExpectRoundTrip(*m_bench);
}

TEST_F(SequenceStorage, RealsComeBackAsSixteenDecimalsGiveThem)
{
    const CutSequenceListPtr list =
        StoreBench::List({m_bench.Loop(1, 0, 1, {Point2D(1e-20, 1234.5), Point2D(0.1, -0.1)})});
    ASSERT_TRUE(m_bench.Save(list));
    const CutSequenceListPtr loaded = m_bench.Load();
    const Point2DList& back = *loaded->at(0)->GetTracePts();
    EXPECT_EQ(back[0].X(), 0.0);
    EXPECT_EQ(back[0].Y(), 1234.5);
    EXPECT_NEAR(back[1].X(), 0.1, 1e-16);
    EXPECT_NEAR(back[1].Y(), -0.1, 1e-16);
}

TEST_F(SequenceStorage, AnEmptyListWritesNothingAndEmptyTablesLoadAnEmptyList)
{
    // The list is empty but marked modified, so the cleared flag shows that a save with nothing to
    // write still counts as done.
    const CutSequenceListPtr list = StoreBench::List({});
    ASSERT_TRUE(m_bench.Save(list));
    EXPECT_FALSE(list->IsModified());
    for (const auto& [table, rows] : m_bench.Counts())
        EXPECT_EQ(rows, 0) << table;
    const CutSequenceListPtr loaded = m_bench.Load();
    // The loader answers empty tables with an empty list, so callers can tell it from a failure
    // without a null check of another meaning.
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->empty());
    EXPECT_FALSE(loaded->IsModified());
}

// After the first save no flag is set any more, yet each rewrite has to produce the full set of
// rows: the delete has removed them, and a save that skipped unmodified sequences would lose them.
TEST_F(SequenceStorage, ARewriteLeavesOneRowSetPerSequence)
{
    const CutSequenceListPtr list = MixedList(m_bench);
    ASSERT_TRUE(m_bench.Save(list));
    const std::map<std::string, int64_t> first = m_bench.Counts();
    // Two rounds, so that rows piling up with each rewrite would be seen as well as rows left over
    // once.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(m_bench.Rewrite(list)) << round;
        EXPECT_EQ(m_bench.Counts(), first) << "round " << round << ": the frame's rows took theirs with them";
    }
    EXPECT_TRUE(m_bench.Query("PRAGMA foreign_key_check;").empty());
    const CutSequenceListPtr loaded = m_bench.Load();
    ExpectSameList(*list, *loaded) ;
    EXPECT_FALSE(loaded->IsModified());
}

// The second argument chooses the transaction: 0 runs in the one the caller holds, 1 begins and
// commits its own.
TEST_F(SequenceStorage, TheDeleteRunsInTheCallersTransactionOrInItsOwn)
{
    ASSERT_TRUE(m_bench.Save(MixedList(m_bench)));
    const std::map<std::string, int64_t> saved = m_bench.Counts();
    {
        DBTransaction transaction(m_bench.Conn());
        ASSERT_TRUE(Writer::DeleteSheetSeq(m_bench.Conn(), 0));
        // Read on the same connection, which sees its own delete before any commit.
        EXPECT_EQ(m_bench.Count("cutSeq_traceData"), 0);
        // Rolled back at the end of the scope.
    }
    EXPECT_EQ(m_bench.Counts(), saved) << "the caller's rollback undid the delete";
    {
        DBTransaction transaction(m_bench.Conn());
        // SQLite does not nest transactions begun with BEGIN, so the call reports failure and the
        // rows stay, as the next comparison shows.
        EXPECT_FALSE(Writer::DeleteSheetSeq(m_bench.Conn(), 1)) << "its own transaction cannot begin inside one";
    }
    EXPECT_EQ(m_bench.Counts(), saved);
    // With no transaction open the same call succeeds and needs no commit from here.
    ASSERT_TRUE(Writer::DeleteSheetSeq(m_bench.Conn(), 1));
    for (const auto& [table, rows] : m_bench.Counts())
        EXPECT_EQ(rows, 0) << table;
}

// A sheet whose stored sequences do not all bind any more: the plate's loops (ids 1, 2), a
// rectangle's loop (3), a grid loop (4) and a remnant (5) in the file, then one damage.
TEST_F(SequenceStorage, ASequenceThatNoLongerBindsIsLeftOutAndTheNextSaveDropsIt)
{
    using Change = std::function<void(StoreBench&, CutSequenceList&)>;
    const Change none = [](StoreBench&, CutSequenceList&) {};
    // Turns a statement into a change. The inner lambda keeps just the pointer, which is fine for
    // string literals because they live as long as the program.
    auto run = [](const char* sql) { return [sql](StoreBench& b, CutSequenceList&) { b.Run(sql); }; };
    // leftOut is the id that the load must skip. It is 0 for the row with a text id: that row is
    // an extra one, so the five saved sequences are all expected back.
    struct Case {
        const char* name;
        int64_t leftOut;
        Change beforeSave, afterSave;
    } const cases[] = {
        {"a missing part instance", 3, none,
         [](StoreBench& b, CutSequenceList&) { b.Instances()->erase(b.Instances()->begin() + 1); }},
        {"a loop that the instance's own part lacks while the plate has it", 6,
         [](StoreBench& b, CutSequenceList& list) {
             // Starts as a valid sequence on the first rectangle; the next line gives it the id of
             // a hole in the plate.
             const LoopSequencePtr loop = b.Loop(1, 0, 6);
             // The id does exist on the sheet, but in another part. A loader that searched all
             // parts would bind it wrongly; it has to look in the part of the stored instance
             // alone.
             loop->GetLoopInst()->SetLoopID(SequenceSheet::LoopOf(b.Instances()->at(0), 1)->GetLoopID());
             // Inserted in the middle, so the sequences behind it must close the gap in their
             // order.
             list.insert(list.begin() + 2, loop);
         },
         none},
        {"a common-cut frame row without its sequence row", 2, none,
         run("update cutSeq_sheetSeqData set seqType = 1 where id = 2;")},
        {"a missing grid-loop row", 4, none, run("delete from cutSeq_loopGridSeqData;")},
        {"a remnant with one point row", 5, none, run("delete from cutSeq_remnantLine where ptIndex = 1;")},
        {"a frame row of kind 9", 2, none, run("update cutSeq_sheetSeqData set seqType = 9 where id = 2;")},
        {"a loop row with NULL for its loop", 1, none,
         run("update cutSeq_loopSeqData set patternLoopID = NULL where id = 1;")},
        {"a damaged trace row", 1, none, run("update cutSeq_traceData set ptY = 'x' where seqUnitID = 1;")},
        {"a frame row whose id is text", 0, none,
         run("insert into cutSeq_sheetSeqData values ('seven', 0, 9, 0);")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A bench for each case, because the damage stays in its file and in its list of
        // instances.
        StoreBench bench;
        CutSequenceListPtr list = StoreBench::List({
            bench.Loop(0, 0, 1, {Point2D(1, 1)}), bench.Loop(0, 1, 2), bench.Loop(1, 0, 3),
            bench.GridLoop(2, 0, 4, {}, 0, 0, AvoidDataPtr()), StoreBench::Remnant({Point2D(0, 0), Point2D(9, 9)}, 5),
        });
        c.beforeSave(bench, *list);
        ASSERT_TRUE(bench.Save(list));
        c.afterSave(bench, *list);
        // Taken after the change before the save, which may have added a sequence to the list.
        const std::vector<int64_t> expected = IdsOf(*list, {c.leftOut});
        const CutSequenceListPtr loaded = bench.Load();
        EXPECT_EQ(IdsOf(*loaded), expected);
        // The list is marked modified although its sequences are not. That is how a caller learns
        // that the file holds more than was loaded and needs a new save.
        EXPECT_TRUE(loaded->IsModified());
        for (const ICutSequencePtr& s : *loaded)
            EXPECT_FALSE(s->IsModified());

        // The lock of the load's reads is gone: another connection writes at once.
        ExpectNoReadLock();

        // Writes back just what was loaded, so the row that did not bind disappears, and the next
        // load reports an unmodified list.
        ASSERT_TRUE(bench.Rewrite(loaded));
        EXPECT_EQ(bench.Count("cutSeq_sheetSeqData"), static_cast<int64_t>(expected.size()));
        const CutSequenceListPtr again = bench.Load();
        EXPECT_EQ(again->size(), expected.size());
        EXPECT_FALSE(again->IsModified()) << "the next save no longer wrote it";
    }
}

// A failed save returns false and does not clean up after itself. Restoring the file is left to
// the transaction of the caller.
TEST_F(SequenceStorage, AFailedSaveWritesNothingMoreAndTheRollbackRestoresTheFile)
{
    ASSERT_TRUE(m_bench.Save(MixedList(m_bench)));
    const std::map<std::string, int64_t> saved = m_bench.Counts();

    // The loop in front can be stored; the NaN sits in the second sequence, so the list is not bad
    // from its first element on.
    const CutSequenceListPtr nan = StoreBench::List(
        {m_bench.Loop(1, 0, 21), StoreBench::Remnant({Point2D(0, 0), Point2D(std::nan(""), 1)}, 22)});
    // A newly made list has its modified flags set, so finding the flag afterwards means that the
    // failed save did not clear it.
    const CutSequenceListPtr third = MixedList(m_bench);
    struct Case {
        const char* name;
        boost::shared_ptr<DBConnect> conn;
        CutSequenceListPtr list;
    } const cases[] = {
        {"a NaN remnant point", m_bench.Conn(), nan},
        // After the two deletes.
        {"the third insert fails", FailingConnect::AtStatement(m_bench.Conn(), 2 + 3), third},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // Opened on the real connection. The failing one is made from it, so its statements
            // fall into this transaction and are undone with it.
            DBTransaction transaction(m_bench.Conn());
            // Takes statements one and two, which is why the third insert is number five for the
            // failing connection.
            ASSERT_TRUE(Writer::DeleteSheetSeq(c.conn, 0));
            EXPECT_FALSE(Writer::SaveSeqData(c.conn, kSheetID, c.list));
            // The caller rolls back.
        }
        // The flags may be cleared only when everything is written; otherwise the list would look
        // saved while the file has the old rows.
        EXPECT_TRUE(c.list->IsModified()) << "still unsaved";
        EXPECT_EQ(m_bench.Counts(), saved);
    }
    // The failing connection stopped at its fault: the third statement was the last one.
    EXPECT_EQ(boost::static_pointer_cast<FailingConnect>(cases[1].conn)->Statements(), 2 + 3);
}

// Lines are stored as points with an index. Neighbouring indexes belong to one polyline, and a
// skipped index marks a gap between two lines.
TEST_F(SequenceStorage, RemnantLinesKeepTheirBreaksAndPolylinesLoadAsBefore)
{
    // Built by hand, since Remnant makes connected lines and this one has to jump from (100, 0) to
    // (100, 50).
    auto broken = boost::make_shared<RemnantLineSequence>();
    broken->SetID(7);
    const Point2D a(0, 0), b(100, 0), c(100, 50), d(0, 50);
    broken->GetCutLines()->push_back(boost::make_shared<Line2D>(a, b));
    broken->GetCutLines()->push_back(boost::make_shared<Line2D>(c, d));
    // Within the tolerance of the previous end: one polyline.
    const RemnantLineSequencePtr joined = StoreBench::Remnant({a, b, c}, 8);
    // Moves the start of the second line by 0.00001 from the end of the first, a gap small enough
    // to be treated as none.
    joined->GetCutLines()->at(1) = boost::make_shared<Line2D>(Point2D(100.00001, 0), c);
    const CutSequenceListPtr list = StoreBench::List({broken, joined});
    ASSERT_TRUE(m_bench.Save(list));

    std::vector<int64_t> indexes;
    for (const auto& row : m_bench.Query("select ptIndex from cutSeq_remnantLine where seqID = 7 order by 1;"))
        indexes.push_back(row->at(0)->AsInt64());
    // The first line takes 0 and 1. Index 2 is skipped for the break, and the second line takes 3
    // and 4.
    EXPECT_EQ(indexes, (std::vector<int64_t>{0, 1, 3, 4}));
    // Two joined lines share their middle point and need three rows, where two separate ones need
    // four.
    EXPECT_EQ(m_bench.Count("cutSeq_remnantLine where seqID = 8"), 3);
    const CutSequenceListPtr loaded = m_bench.Load();
    ASSERT_EQ(loaded->size(), 2u);
    ExpectSameSequence(broken, loaded->at(0));
    const auto joinedBack = boost::dynamic_pointer_cast<RemnantLineSequence>(loaded->at(1));
    ASSERT_EQ(joinedBack->GetCutLines()->size(), 2u);
    // The shared point is the start of the second line, not the end of the first: 100.00001 comes
    // back and not 100.
    EXPECT_TRUE(joinedBack->GetCutLines()->at(1)->GetStartPoint().IsEqual(Point2D(100.00001, 0), 1e-12));

    // Rows of the plain polyline form, without the frame's state column's value.
    m_bench.Run("insert into cutSeq_sheetSeqData (id, seqType, seqIndex) values (9, 7, 2);"
                "insert into cutSeq_remnantLine values (9, 0.0, 0.0, 0);"
                "insert into cutSeq_remnantLine values (9, 10.0, 0.0, 1);"
                "insert into cutSeq_remnantLine values (9, 10.0, 10.0, 2);"
                "insert into cutSeq_remnantLine values (9, 0.0, 10.0, 3);");
    const CutSequenceListPtr withPolyline = m_bench.Load();
    ASSERT_EQ(withPolyline->size(), 3u);
    ExpectSameSequence(StoreBench::Remnant({Point2D(0, 0), Point2D(10, 0), Point2D(10, 10), Point2D(0, 10)}, 9),
                       withPolyline->at(2));
}

// A part file has no sequence tables. The loader lets the exception through, while the delete
// turns the same condition into a false result, so callers have to handle the two in different
// ways.
TEST_F(SequenceStorage, AFileWithoutTheSequenceTablesRaises)
{
    ASSERT_TRUE(QvFileHelper::CreateEmptyPrtDB(kSheetID + 1));
    const boost::shared_ptr<DBConnect> part = DataBaseMgr::ConnectPartDB(kSheetID + 1);
    ASSERT_TRUE(part);
    EXPECT_THROW(Loader::LoadSeqData(part, PartPlacementListPtr(), m_bench.Instances()), DBException);
    EXPECT_FALSE(Writer::DeleteSheetSeq(part, 1));
    part->CloseConnection();
}

// The schema of the template: every table, the cascades of the rows that depend on others,
// an index on every column that such a row is found by.
TEST_F(SequenceStorage, TheTemplateHoldsEveryTableWithItsCascadesAndIndexes)
{
    std::set<std::string> tables;
    for (const auto& row : m_bench.Query("select name from sqlite_master where type = 'table' and name like 'cutSeq_%';"))
        tables.insert(row->at(0)->AsText());
    // Compares whole sets, so an unexpected extra table fails just like a missing one.
    EXPECT_EQ(tables, std::set<std::string>(std::begin(kSequenceTables), std::end(kSequenceTables)));

    // One foreign key: the column of the table refers to the id of the parent, with a cascading
    // delete.
    struct Link {
        const char* table;
        const char* column;
        const char* parent;
    };
    const Link links[] = {
        {"cutSeq_traceData", "seqUnitID", "cutSeq_sheetSeqData"},
        {"cutSeq_loopSeqData", "id", "cutSeq_sheetSeqData"},
        {"cutSeq_loopGridSeqData", "id", "cutSeq_sheetSeqData"},
        {"cutSeq_comcutSeqData", "id", "cutSeq_sheetSeqData"},
        {"cutSeq_bdgeSeqData", "id", "cutSeq_sheetSeqData"},
        {"cutSeq_chainSeqData", "id", "cutSeq_sheetSeqData"},
        {"cutSeq_gridSeqData", "id", "cutSeq_sheetSeqData"},
        {"cutSeq_flyCutSeqData", "id", "cutSeq_sheetSeqData"},
        {"cutSeq_remnantLine", "seqID", "cutSeq_sheetSeqData"},
        {"cutSeq_bdgeSubNode", "seqID", "cutSeq_sheetSeqData"},
        {"cutSeq_chainNode", "seqID", "cutSeq_sheetSeqData"},
        {"cutSeq_chain_resetInstruction", "seqID", "cutSeq_sheetSeqData"},
        {"cutSeq_gridSeqNode", "seqID", "cutSeq_sheetSeqData"},
        {"cutSeq_flyCutSeqNode", "seqID", "cutSeq_sheetSeqData"},
        {"cutSeq_chainPtNode", "id", "cutSeq_chainNode"},
        {"cutSeq_chainLoopNode", "id", "cutSeq_chainNode"},
        {"cutSeq_chainArcNode", "id", "cutSeq_chainNode"},
        {"cutSeq_comcutPartInst", "comcutGroupID", "cutSeq_comcutGroup"},
    };
    // The first column of some index of the table.
    auto indexed = [&](const std::string& table, const std::string& column) {
        for (const auto& index : m_bench.Query("PRAGMA index_list(" + table + ");"))
            for (const auto& info : m_bench.Query("PRAGMA index_info(" + index->at(1)->AsText() + ");"))
                if (info->at(0)->AsInt64() == 0 && info->at(2)->AsText() == column)
                    return true;
        return false;
    };
    size_t withKeys = 0;
    for (const char* table : kSequenceTables) {
        SCOPED_TRACE(table);
        std::vector<std::string> keys;
        for (const auto& fk : m_bench.Query(std::string("PRAGMA foreign_key_list(") + table + ");"))
            keys.push_back(fk->at(3)->AsText() + ">" + fk->at(2)->AsText() + "." + fk->at(4)->AsText() + " " +
                           fk->at(6)->AsText());
        std::vector<std::string> expected;
        for (const Link& link : links)
            if (std::string(link.table) == table)
                expected.push_back(std::string(link.column) + ">" + link.parent + ".id CASCADE");
        // A table without a link must have no foreign key at all, since its expected list is
        // empty.
        EXPECT_EQ(keys, expected);
        for (const Link& link : links)
            if (std::string(link.table) == table) {
                // Without this index each deleted parent row would make SQLite scan the whole
                // dependent table for rows to cascade to.
                EXPECT_TRUE(indexed(table, link.column)) << link.column;
            }
        withKeys += expected.size();
        // Column 5 of table_info is the place in the primary key. An INTEGER PRIMARY KEY would be
        // another name for the rowid, and the rowids would then follow the ids instead of the
        // order of writing, which the loader depends on for nodes and members.
        for (const auto& column : m_bench.Query(std::string("PRAGMA table_info(") + table + ");"))
            EXPECT_EQ(column->at(5)->AsInt64(), 0) << "no rowid alias: " << column->at(1)->AsText();
    }
    // Catches a link whose table name matches none of the tables; its expectations would otherwise
    // never be looked at.
    EXPECT_EQ(withKeys, std::size(links));
    // Checked on its own because the column has an index but no foreign key: a parent may be the
    // root, which has no row in this table.
    EXPECT_TRUE(indexed("cutSeq_bdgeSubNode", "parentID"));
}

} // namespace

// ---- The multi-loop kinds: bridge, chain, grid and fly cut ----

namespace {

// A bridge point on the first pattern of the loop, at the element index.
BridgePtPtr PointOn(const LoopInstancePtr& loop, int index, double ratio)
{
    const IPatternPtr pattern = loop->CachedLoop()->GetPatternList()->front();
    return boost::make_shared<BridgePt>(pattern->GetID(), PatternPosition(index, ratio));
}

// Without a parent the node is a root and the width is ignored. With one, the link leaves the
// parent's loop at ratio 0.25 and enters this loop at 0.75; the unequal ratios reveal ends that
// were swapped. Children are appended, so the order of calls is the order of siblings.
BridgeNodePtr Node(const LoopInstancePtr& loop, int64_t id, const BridgeNodePtr& parent, double width)
{
    auto node = boost::make_shared<BridgeNode>(loop);
    node->SetID(id);
    if (parent) {
        node->SetParentBdgeNode(parent);
        node->SetBridgeLink(
            boost::make_shared<BridgeLink>(PointOn(parent->GetLoopInst(), 0, 0.25), PointOn(loop, 0, 0.75), width));
        parent->GetSubBridgeNodes()->push_back(node);
    }
    return node;
}

// A tree on the rectangles' outer loops (they share a cut direction): the first at the root;
// under it the second with the first again below it, then the second again as second child.
BridgeSequencePtr Bridge(StoreBench& bench, int64_t id, bool withChildren, int64_t rootID = kBigID)
{
    const PartInstanceListPtr insts = bench.Instances();
    auto sequence = boost::make_shared<BridgeSequence>();
    sequence->SetID(id);
    const BridgeNodePtr root = Node(SequenceSheet::LoopOf(insts->at(1), 0), rootID, nullptr, 0);
    sequence->SetRootBdgeNode(root);
    if (withChildren) {
        const BridgeNodePtr first = Node(SequenceSheet::LoopOf(insts->at(2), 0), 21, root, 2.5);
        Node(SequenceSheet::LoopOf(insts->at(1), 0), -3, first, -1.5);
        Node(SequenceSheet::LoopOf(insts->at(2), 0), 23, root, 3.0);
    }
    return sequence;
}

// Node ids are unique across the file: the second chain of a list takes other ones.
ChainCutSequencePtr Chain(StoreBench& bench, int64_t id, bool withResets, int64_t loopNodeID = kBigID,
                          int64_t arcNodeID = -3, int64_t firstID = 31)
{
    auto nodes = boost::make_shared<ChainNodeList>();
    auto add = [&](IChainNodePtr node, int64_t nodeID) {
        node->SetID(nodeID);
        nodes->push_back(node);
    };
    add(boost::make_shared<ChainPtNode>(Point2D(-4.5, 7.125)), firstID);
    add(boost::make_shared<ChainLoopNode>(SequenceSheet::LoopOf(bench.Instances()->at(1), 0)), loopNodeID);
    // A negative sweep, so that the direction of the arc has to survive along with its size.
    add(boost::make_shared<ChainArcNode>(Arc2D(Point2D(20, 30), 5.5, 0.3, -1.25)), arcNodeID);
    add(boost::make_shared<ChainPtNode>(Point2D(1e-3, 999.875)), firstID + 3);
    auto chain = boost::make_shared<ChainCutSequence>(nodes);
    chain->SetID(id);
    if (withResets)
        chain->SetResetPtList(Points({Point2D(9, 8), Point2D(1, 2), Point2D(5, 5)}));
    return chain;
}

// The members are in the reverse of the sheet's order and the two flags have opposite values. A
// load that sorted the members or mixed up the flags would therefore fail.
GridCutSequencePtr Grid(StoreBench& bench, int64_t id)
{
    auto grid = boost::make_shared<GridCutSequence>();
    grid->SetID(id);
    auto members = boost::make_shared<PartInstanceList>();
    members->push_back(bench.Instances()->at(2));
    members->push_back(bench.Instances()->at(1));
    grid->SetPartInsts(members);
    grid->SetStartCorner(static_cast<tagRectCorner>(2));
    grid->IsVertical_4_inner(true);
    grid->IsCCW_4_outer(false);
    grid->SetBeamWidth(0.375);
    return grid;
}

FlyCutSequencePtr FlyCut(StoreBench& bench, int64_t id)
{
    const PartInstancePtr plate = bench.Instances()->at(0);
    auto holes = boost::make_shared<LoopInstanceList>();
    // Hole 2 comes before hole 1, so the stored order of the holes differs from that in the part.
    holes->push_back(SequenceSheet::LoopOf(plate, 2));
    holes->push_back(SequenceSheet::LoopOf(plate, 1));
    auto fly = boost::make_shared<FlyCutSequence>(holes, static_cast<tagRectCorner>(3), true, 12.5);
    fly->SetID(id);
    return fly;
}

// A group of the sheet's instances (by index), with or without avoidance data.
ComCutGroupPtr Group(StoreBench& bench, std::vector<size_t> const& members, int64_t id, bool withAvoid)
{
    auto list = boost::make_shared<PartInstanceList>();
    for (size_t m : members)
        list->push_back(bench.Instances()->at(m));
    AvoidDataPtr avoid;
    if (withAvoid) {
        avoid = boost::make_shared<AvoidData>();
        avoid->isGenerateAvoidPath = 1;
        avoid->rect = Rect2D(-1.5, 300.25, 2.125, 90.75);
        avoid->cutOutAvoid = 0.625;
        avoid->avoidDis = 4.5;
        avoid->avoidRatio = 0.125;
    }
    auto group = boost::make_shared<ComCutGroup>(list, avoid, 1, 0.375, 0.2, withAvoid);
    group->SetID(id);
    return group;
}

// With own start 1 between the first and the last pattern of the instance's boundary loop;
// with 0 the start and end fields hold other values, written all the same.
ComCutSequencePtr ComCut(const ComCutGroupPtr& group, const PartInstancePtr& partInst, int64_t id, bool ownStart)
{
    auto sequence = boost::make_shared<ComCutSequence>(group, partInst->GetID());
    sequence->SetID(id);
    sequence->m_ownStart = ownStart ? 1 : 0;
    if (ownStart) {
        const auto patterns = LoopInstManager::GetOuterLoopInst(partInst)->CachedLoop()->GetPatternList();
        sequence->m_startPatID = patterns->front()->GetID();
        sequence->m_startPos = PatternPosition(0, 0.125);
        sequence->m_endPatID = patterns->back()->GetID();
        sequence->m_endPos = PatternPosition(0, 0.875);
    } else {
        // Ids that stand for no pattern of the part. With own start 0 they must neither be checked
        // nor dropped, but come back unchanged.
        sequence->m_startPatID = kBigID;
        sequence->m_startPos = PatternPosition(2, 0.5);
        sequence->m_endPatID = -3;
        sequence->m_endPos = PatternPosition(3, 0.25);
    }
    return sequence;
}

// Adds trace points to a finished sequence, for the kinds whose builders take none.
template <class T>
void WithTrace(const boost::shared_ptr<T>& sequence, std::vector<Point2D> const& trace, int state)
{
    sequence->SetTracePts(Points(trace));
    sequence->SetTracePtState(state);
}

// The tree in pre-order: (node id, part instance id, loop id, link values).
std::vector<std::string> TreeOf(const BridgeNodePtr& node)
{
    std::vector<std::string> out;
    // A std::function, because the lambda calls itself and needs a name that it can capture by
    // reference.
    std::function<void(const BridgeNodePtr&)> walk = [&](const BridgeNodePtr& n) {
        std::string line = std::to_string(n->GetID()) + " " +
                           std::to_string(n->GetLoopInst()->GetPartInstance()->GetID()) + " " +
                           std::to_string(n->GetLoopInst()->GetLoopID());
        // A root has no link, so its line ends after the loop id.
        if (const BridgeLinkPtr link = n->GetBridgeLink())
            line += " " + std::to_string(link->GetOutBdgePt()->m_iPatternID) + "/" +
                    std::to_string(link->GetOutBdgePt()->GetPatternPosition().GetIndex()) + "/" +
                    std::to_string(link->GetOutBdgePt()->GetPatternPosition().GetPercent()) + " " +
                    std::to_string(link->GetInBdgePt()->m_iPatternID) + "/" +
                    std::to_string(link->GetInBdgePt()->GetPatternPosition().GetIndex()) + "/" +
                    std::to_string(link->GetInBdgePt()->GetPatternPosition().GetPercent()) + " " +
                    std::to_string(link->GetBdgeWidth());
        if (const BridgeNodePtr parent = n->GetParentBdgeNode())
            line += " under " + std::to_string(parent->GetID());
        out.push_back(line);
        for (const BridgeNodePtr& sub : *n->GetSubBridgeNodes())
            walk(sub);
    };
    walk(node);
    return out;
}

// Names each loop as instance and loop id, like "1/5", which makes two lists comparable in content
// and order.
std::vector<std::string> LoopsOf(const LoopInstanceListPtr& loops)
{
    std::vector<std::string> out;
    for (const LoopInstancePtr& l : *loops)
        out.push_back(std::to_string(l->GetPartInstance()->GetID()) + "/" + std::to_string(l->GetLoopID()));
    return out;
}

// Runs the common checks and then those of the kind that the stored sequence turns out to be.
// Plain loops and remnants match none of the branches and get the common checks alone.
void ExpectSameMultiLoop(const ICutSequencePtr& stored, const ICutSequencePtr& loaded)
{
    ExpectSameSequence(stored, loaded);
    if (const auto comCut = boost::dynamic_pointer_cast<ComCutSequence>(stored)) {
        const auto back = boost::dynamic_pointer_cast<ComCutSequence>(loaded);
        EXPECT_EQ(back->GetPartInstID(), comCut->GetPartInstID());
        EXPECT_EQ(back->m_ownStart, comCut->m_ownStart);
        EXPECT_EQ(back->m_startPatID, comCut->m_startPatID);
        EXPECT_EQ(back->m_startPos.GetIndex(), comCut->m_startPos.GetIndex());
        EXPECT_EQ(back->m_startPos.GetPercent(), comCut->m_startPos.GetPercent());
        EXPECT_EQ(back->m_endPatID, comCut->m_endPatID);
        EXPECT_EQ(back->m_endPos.GetIndex(), comCut->m_endPos.GetIndex());
        EXPECT_EQ(back->m_endPos.GetPercent(), comCut->m_endPos.GetPercent());
        // The group is compared by its values here; whether several sequences share one object is
        // a separate check in the common-cut test.
        const ComCutGroupPtr g = comCut->GetComCutGroup(), h = back->GetComCutGroup();
        ASSERT_TRUE(h);
        EXPECT_EQ(h->GetID(), g->GetID());
        EXPECT_EQ(IdsOf(*h->GetPartInstances()), IdsOf(*g->GetPartInstances()));
        EXPECT_EQ(h->m_cutDir, g->m_cutDir);
        EXPECT_EQ(h->m_overCut, g->m_overCut);
        EXPECT_EQ(h->m_toolWidth, g->m_toolWidth);
        EXPECT_EQ(h->m_cStyleCut, g->m_cStyleCut);
        ExpectSameAvoid(g->GetAvoidData(), h->GetAvoidData());
    }
    if (const auto bridge = boost::dynamic_pointer_cast<BridgeSequence>(stored)) {
        const auto back = boost::dynamic_pointer_cast<BridgeSequence>(loaded);
        // Compares the trees as text, so a failure prints both trees line by line.
        EXPECT_EQ(TreeOf(back->GetRootBdgeNode()), TreeOf(bridge->GetRootBdgeNode()));
        const LoopInstanceListPtr loops = back->GetLoopInstList();
        // Every loop of the tree needs its cached geometry, not just the root's.
        for (const LoopInstancePtr& l : *loops)
            EXPECT_TRUE(l->CachedLoop());
    }
    if (const auto chain = boost::dynamic_pointer_cast<ChainCutSequence>(stored)) {
        const auto back = boost::dynamic_pointer_cast<ChainCutSequence>(loaded);
        ASSERT_EQ(back->GetChainNodes()->size(), chain->GetChainNodes()->size());
        for (size_t i = 0; i < chain->GetChainNodes()->size(); ++i) {
            const IChainNodePtr& a = chain->GetChainNodes()->at(i);
            const IChainNodePtr& b = back->GetChainNodes()->at(i);
            EXPECT_EQ(b->GetID(), a->GetID());
            // Fatal, because the casts of the loaded node below are used without a null check.
            ASSERT_EQ(b->GetChainNodeType(), a->GetChainNodeType());
            if (const auto pt = boost::dynamic_pointer_cast<ChainPtNode>(a)) {
                EXPECT_EQ(boost::dynamic_pointer_cast<ChainPtNode>(b)->GetPt().X(), pt->GetPt().X());
                EXPECT_EQ(boost::dynamic_pointer_cast<ChainPtNode>(b)->GetPt().Y(), pt->GetPt().Y());
            } else if (const auto arc = boost::dynamic_pointer_cast<ChainArcNode>(a)) {
                const Arc2D x = arc->GetArc(), y = boost::dynamic_pointer_cast<ChainArcNode>(b)->GetArc();
                // The arc is compared through centre, radius and angles with a tolerance, while
                // the coordinates of a point node have to match exactly.
                EXPECT_TRUE(y.GetCenterPoint().IsEqual(x.GetCenterPoint(), 1e-12));
                EXPECT_NEAR(y.GetRadius(), x.GetRadius(), 1e-12);
                EXPECT_NEAR(y.GetStartAngle(), x.GetStartAngle(), 1e-12);
                EXPECT_NEAR(y.GetSweepAngle(), x.GetSweepAngle(), 1e-12);
            } else {
                // Neither a point nor an arc, so it is a loop node.
                const LoopInstancePtr l = boost::dynamic_pointer_cast<ChainLoopNode>(b)->GetLoopInst();
                EXPECT_TRUE(l->SameLoopAs(*boost::dynamic_pointer_cast<ChainLoopNode>(a)->GetLoopInst()));
                EXPECT_TRUE(l->CachedLoop());
            }
        }
        ExpectSamePoints(*chain->GetResetPtList(), *back->GetResetPtList());
    }
    if (const auto grid = boost::dynamic_pointer_cast<GridCutSequence>(stored)) {
        const auto back = boost::dynamic_pointer_cast<GridCutSequence>(loaded);
        ASSERT_EQ(back->GetPartInsts()->size(), grid->GetPartInsts()->size());
        // Pointers are compared: the grid has to refer to the sheet's own instances and not to
        // copies with equal ids.
        for (size_t i = 0; i < grid->GetPartInsts()->size(); ++i)
            EXPECT_EQ(back->GetPartInsts()->at(i), grid->GetPartInsts()->at(i)) << "the sheet's own, in order";
        EXPECT_EQ(back->GetStartCorner(), grid->GetStartCorner());
        EXPECT_EQ(back->IsVertical_4_inner(), grid->IsVertical_4_inner());
        EXPECT_EQ(back->IsCCW_4_outer(), grid->IsCCW_4_outer());
        EXPECT_EQ(back->GetBeamWidth(), grid->GetBeamWidth());
    }
    if (const auto fly = boost::dynamic_pointer_cast<FlyCutSequence>(stored)) {
        const auto back = boost::dynamic_pointer_cast<FlyCutSequence>(loaded);
        EXPECT_EQ(LoopsOf(back->GetLoopInstList()), LoopsOf(fly->GetLoopInstList()));
        EXPECT_EQ(back->GetStartCorner(), fly->GetStartCorner());
        EXPECT_EQ(back->IsVerticalCut(), fly->IsVerticalCut());
        EXPECT_EQ(back->GetMax_turing_radius(), fly->GetMax_turing_radius());
    }
}

// Reads the first column as integers, in the order that the statement asks for.
std::vector<int64_t> Column(StoreBench& bench, std::string const& sql)
{
    std::vector<int64_t> out;
    for (const auto& row : bench.Query(sql))
        out.push_back(DataCenterStore::IntAt(*row, 0));
    return out;
}

} // namespace

// Bridge trees (with a root-only one), chains (with and without reset points), a grid and a
// fly cut among a loop and a remnant: fields, trace points, states and orders, also after two
// rewrites.
static void ExpectMultiLoopRoundTrip(StoreBench& b)
{
    const BridgeSequencePtr bridge = Bridge(b, 41, true);
    WithTrace(bridge, {Point2D(1, 2), Point2D(3, 4)}, 1);
    const BridgeSequencePtr rootOnly = Bridge(b, 42, false, 61);
    const ChainCutSequencePtr chain = Chain(b, kBigID, true);
    WithTrace(chain, {Point2D(-1, -2)}, 1);
    const ChainCutSequencePtr noResets = Chain(b, 43, false, 52, 53, 51);
    const GridCutSequencePtr grid = Grid(b, -3);
    WithTrace(grid, {Point2D(0.5, 0.25), Point2D(7, 7), Point2D(8, 9)}, 0);
    const FlyCutSequencePtr fly = FlyCut(b, 44);
    WithTrace(fly, {Point2D(11, 12)}, 1);
    const CutSequenceListPtr list = StoreBench::List({
        fly, b.Loop(1, 0, 45), bridge, grid, chain, StoreBench::Remnant({Point2D(0, 0), Point2D(5, 0)}, 46),
        rootOnly, noResets,
    });
    ASSERT_TRUE(b.Save(list));

    // Written in the orders that the loader gets back by rowid.
    EXPECT_EQ(Column(b, "select id from cutSeq_bdgeSubNode order by rowid;"), (std::vector<int64_t>{21, -3, 23}));
    EXPECT_EQ(Column(b, "select parentID from cutSeq_bdgeSubNode where id = -3;"), (std::vector<int64_t>{21}));
    // The bridge with nothing but a root writes no row in this table.
    EXPECT_EQ(Column(b, "select count(*) from cutSeq_bdgeSubNode where seqID = 42;"), (std::vector<int64_t>{0}));
    EXPECT_EQ(Column(b, "select nodeIndex from cutSeq_chainNode where seqID = " + std::to_string(kBigID) +
                            " order by rowid;"),
              (std::vector<int64_t>{0, 1, 2, 3}));
    EXPECT_EQ(Column(b, "select count(*) from cutSeq_chain_resetInstruction where seqID = 43;"),
              (std::vector<int64_t>{0}));
    // Each chain has one loop node; the large id comes first because its chain stands earlier in
    // the list.
    EXPECT_EQ(Column(b, "select id from cutSeq_chainLoopNode order by rowid;"), (std::vector<int64_t>{kBigID, 52}));

    // Used on the first load and again after the rewrites, both times against the list that was
    // built here.
    auto check = [&](const CutSequenceListPtr& loaded) {
        ASSERT_EQ(loaded->size(), list->size());
        EXPECT_FALSE(loaded->IsModified());
        for (size_t i = 0; i < list->size(); ++i)
            ExpectSameMultiLoop(list->at(i), loaded->at(i));
    };
    const CutSequenceListPtr loaded = b.Load();
    check(loaded);
    // Position 6 is the bridge with the root alone and 7 the chain without reset points; both must
    // load with empty lists and not with null.
    EXPECT_TRUE(boost::dynamic_pointer_cast<BridgeSequence>(loaded->at(6))->GetRootBdgeNode()->GetSubBridgeNodes()->empty());
    EXPECT_TRUE(boost::dynamic_pointer_cast<ChainCutSequence>(loaded->at(7))->GetResetPtList()->empty());

    // A delete-and-save keeps every order and every row count.
    const std::map<std::string, int64_t> counts = b.Counts();
    // The first rewrite stores loaded objects instead of the built ones, the second stores what
    // was loaded from that. An order that changes a little on each pass would show by then.
    ASSERT_TRUE(b.Rewrite(loaded));
    ASSERT_TRUE(b.Rewrite(b.Load()));
    EXPECT_EQ(b.Counts(), counts);
    check(b.Load());
}

TEST_F(SequenceStorage, BridgeChainGridAndFlyCutComeBackWithTheirFieldsTraceAndOrder)
{
    ExpectMultiLoopRoundTrip(m_bench);
}

TEST_F(SequenceStorageGerman, TheMultiLoopKindsDoNotDependOnTheLocale)
{
    ExpectMultiLoopRoundTrip(*m_bench);
}

// One lost member is enough to drop a bridge, a chain, a grid or a fly cut as a whole. A common
// cut is more tolerant: it survives the loss of another group member, but not that of its own
// instance.
TEST_F(SequenceStorage, AMultiLoopSequenceThatNoLongerBindsIsLeftOut)
{
    using Change = std::function<void(StoreBench&)>;
    auto run = [](const char* sql) { return [sql](StoreBench& b) { b.Run(sql); }; };
    // The ids stand for bridge 1, chain 2, grid 3, fly cut 4, loop 5 and common cut 6. Removing
    // the instance at index 2 costs 1, 3 and 5, while 6 stays because its own instance is at index
    // 1. The long number in one statement is the root's id: given to the grandchild it closes a
    // circle, which the loader has to refuse instead of following it without end.
    struct Case {
        const char* name;
        std::set<int64_t> leftOut;
        Change afterSave;
    } const cases[] = {
        {"bridge: a node's part instance gone (with the loop and the grid on it)", {1, 3, 5},
         [](StoreBench& b) { b.Instances()->erase(b.Instances()->begin() + 2); }},
        {"bridge: a node's pattern loop gone", {1}, run("update cutSeq_bdgeSubNode set patternLoopID = 987654 where id = -3;")},
        {"bridge: an in point on a pattern its loop lacks", {1},
         run("update cutSeq_bdgeSubNode set inPatID = 987654 where id = 23;")},
        {"bridge: an out point past the pattern's elements", {1},
         run("update cutSeq_bdgeSubNode set outPosIdx = 100000 where id = 21;")},
        {"bridge: the root named as the child of its own grandchild", {1},
         run("update cutSeq_bdgeSubNode set id = 1099511627783 where id = -3;")},
        {"chain: a loop node without its row", {2}, run("delete from cutSeq_chainLoopNode;")},
        {"chain: a point node without its row", {2}, run("delete from cutSeq_chainPtNode where id = 34;")},
        {"chain: a loop node whose instance is gone (the bridge, grid and common cut on it too)", {1, 2, 3, 6},
         [](StoreBench& b) { b.Instances()->erase(b.Instances()->begin() + 1); }},
        {"grid: a member gone", {3}, run("update cutSeq_gridSeqNode set partInstID = 987654 where rowid = 2;")},
        {"fly cut: a hole's pattern loop gone from its part", {4},
         [](StoreBench& b) {
             // Moves the first hole to a rectangle, whose part has one loop and not the hole's.
             // The instance id is asked for at run time, so this case cannot be a plain statement.
             b.Run("update cutSeq_flyCutSeqNode set partInstID = " +
                   std::to_string(b.Instances()->at(1)->GetID()) + " where rowid = 1;");
         }},
        {"a common-cut frame row without its sequence row", {5},
         run("update cutSeq_sheetSeqData set seqType = 1 where id = 5;")},
        {"common cut: its part instance gone", {6}, run("update cutSeq_comcutSeqData set partInstID = 987654;")},
        {"common cut: its group's members all gone", {6}, run("delete from cutSeq_comcutPartInst;")},
        {"common cut, own start 1: the start pattern gone from the part", {6},
         run("update cutSeq_comcutSeqData set startPatID = 987654;")},
        {"common cut, own start 1: an element index past the pattern's expansion", {6},
         run("update cutSeq_comcutSeqData set endPosIdx = 100000;")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new bench per case also starts the rowids anew, and some of the statements pick their
        // row by rowid 1 or 2.
        StoreBench bench;
        CutSequenceListPtr list = StoreBench::List({
            Bridge(bench, 1, true), Chain(bench, 2, true), bench.Loop(2, 0, 5), Grid(bench, 3), FlyCut(bench, 4),
            ComCut(Group(bench, {1, 2}, 8, true), bench.Instances()->at(1), 6, true),
        });
        ASSERT_TRUE(bench.Save(list));
        c.afterSave(bench);
        // The remaining ids keep the order of the list, in which loop 5 stands between the chain
        // and the grid.
        const std::vector<int64_t> expected = IdsOf(*list, c.leftOut);
        const CutSequenceListPtr loaded = bench.Load();
        EXPECT_EQ(IdsOf(*loaded), expected);
        EXPECT_TRUE(loaded->IsModified());

        ExpectNoReadLock();
        ASSERT_TRUE(bench.Rewrite(loaded));
        // Sequences that were left out must be gone from the file too; otherwise the next load
        // would report the list as modified again.
        EXPECT_EQ(bench.Count("cutSeq_sheetSeqData"), static_cast<int64_t>(expected.size()));
        EXPECT_FALSE(bench.Load()->IsModified()) << "the next save no longer wrote it";
    }
}

TEST_F(SequenceStorage, ABridgeWhoseLoopsDifferInCutDirectionIsLeftOut)
{
    // Built by hand from the plate's outline and one of its holes, because the helper uses two
    // rectangles, whose outlines run the same way.
    auto bridge = boost::make_shared<BridgeSequence>();
    bridge->SetID(1);
    bridge->SetRootBdgeNode(Node(SequenceSheet::LoopOf(m_bench.Instances()->at(0), 0), 6, nullptr, 0));
    Node(SequenceSheet::LoopOf(m_bench.Instances()->at(0), 1), 7, bridge->GetRootBdgeNode(), 1.0);
    // Makes sure of the precondition: if the two loops ran the same way, the bridge would load and
    // the test would prove nothing.
    ASSERT_EQ(LoopInstManager::CloseLoopSameDir(bridge->GetLoopInstList()), 0) << "a hole runs the other way";
    // The save accepts the bridge; the rule on directions is applied when loading. The loop behind
    // it shows that the load goes on after leaving one out.
    ASSERT_TRUE(m_bench.Save(StoreBench::List({bridge, m_bench.Loop(1, 0, 2)})));
    const CutSequenceListPtr loaded = m_bench.Load();
    ASSERT_EQ(loaded->size(), 1u);
    EXPECT_EQ(loaded->at(0)->GetID(), 2);
    EXPECT_TRUE(loaded->IsModified());
}

// The group has rows of its own, and the sequences refer to it by id. Two sequences of one group
// must neither write it twice nor come back with two separate groups.
TEST_F(SequenceStorage, ACommonCutGroupIsWrittenOnceAndItsSequencesShareItAgain)
{
    StoreBench& b = m_bench;
    // Members in an order other than the sheet's; a second group without avoidance data.
    const ComCutGroupPtr group = Group(b, {2, 0, 1}, kBigID, true);
    const ComCutGroupPtr plain = Group(b, {2}, -3, false);
    // Two sequences on the same group, one without an own start and one with it. The third uses
    // the other group, and the ids of groups and sequences overlap on purpose of the check, as
    // they belong to different tables.
    const ComCutSequencePtr own0 = ComCut(group, b.Instances()->at(1), 71, false);
    WithTrace(own0, {Point2D(1, 1), Point2D(2, 3)}, 1);
    const ComCutSequencePtr own1 = ComCut(group, b.Instances()->at(0), -3, true);
    const ComCutSequencePtr other = ComCut(plain, b.Instances()->at(2), kBigID, false);
    WithTrace(other, {Point2D(-5, 4)}, 0);
    const CutSequenceListPtr list = StoreBench::List({own0, b.Loop(1, 0, 72), own1, other});
    ASSERT_TRUE(b.Save(list));
    // Three common-cut sequences but two groups: the shared one is written once.
    EXPECT_EQ(b.Count("cutSeq_comcutGroup"), 2);
    // The members are read in the order of writing, which has to be that of the group (indexes 2,
    // 0, 1) and not that of the sheet.
    EXPECT_EQ(Column(b, "select partInstID from cutSeq_comcutPartInst where comcutGroupID = " +
                            std::to_string(kBigID) + " order by rowid;"),
              IdsOf(*group->GetPartInstances()));
    // Adds up four columns to check them in one query; with the flag, the rectangle, the ratio and
    // the C-style flag at zero the sum is 0.
    EXPECT_EQ(Column(b, "select isGenAvoidPath + rectXMin + avoidRatio + isCStyleCut from cutSeq_comcutGroup "
                        "where id = -3;"),
              (std::vector<int64_t>{0}))
        << "no avoidance data: flag 0 and zeros";

    auto expectShared = [&](const CutSequenceListPtr& loaded) {
        ASSERT_EQ(loaded->size(), list->size());
        EXPECT_FALSE(loaded->IsModified());
        for (size_t i = 0; i < list->size(); ++i)
            ExpectSameMultiLoop(list->at(i), loaded->at(i));
        // Positions 0 and 2 are the sequences of the shared group. Equal pointers matter, because
        // a change made through one of them has to be seen by the other.
        EXPECT_EQ(boost::dynamic_pointer_cast<ComCutSequence>(loaded->at(0))->GetComCutGroup(),
                  boost::dynamic_pointer_cast<ComCutSequence>(loaded->at(2))->GetComCutGroup())
            << "one group object again";
    };
    const CutSequenceListPtr loaded = b.Load();
    expectShared(loaded);

    // An edit and a rewrite keep one group with one set of members.
    own0->SetTracePts(Points({Point2D(9, 9)}));
    // The same edit is made to the built sequence and to the loaded one, since the built list
    // remains the expectation for the next comparison.
    loaded->at(0)->SetTracePts(Points({Point2D(9, 9)}));
    // Taken before the rewrite and then lowered by one trace row. Every other table, the groups
    // and their members included, has to keep its count.
    std::map<std::string, int64_t> counts = b.Counts();
    --counts["cutSeq_traceData"]; // two trace points became one
    ASSERT_TRUE(b.Rewrite(loaded));
    EXPECT_EQ(b.Counts(), counts);
    expectShared(b.Load());

    // A deleted member: the group keeps the other two in their order, its sequence is left out.
    b.Instances()->erase(b.Instances()->begin());
    const CutSequenceListPtr without = b.Load();
    EXPECT_EQ(IdsOf(*without), (std::vector<int64_t>{71, 72, kBigID}));
    EXPECT_TRUE(without->IsModified());
    const ComCutGroupPtr back = boost::dynamic_pointer_cast<ComCutSequence>(without->at(0))->GetComCutGroup();
    // The group was made from the indexes 2, 0, 1. Without the plate its first and last members
    // remain, still in that order.
    EXPECT_EQ(IdsOf(*back->GetPartInstances()),
              (std::vector<int64_t>{group->GetPartInstances()->at(0)->GetID(), group->GetPartInstances()->at(2)->GetID()}));
}
