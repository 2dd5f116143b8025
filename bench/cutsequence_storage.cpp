// Saving and loading the sequences of a 1,000-instance sheet (plates with six holes): 1,000
// loop sequences with two trace points, 20 chains of 10 parts, 20 bridge trees of 5 loops, 10
// grids of 12 parts, 50 fly cuts of 6 holes and a common-cut group of 100 with its 100
// sequences. Save is the sheet's rewrite (delete and save in one transaction); Load is run with
// the template's indexes and with every cutSeq_ index dropped. Anchor: every stored row read
// back by one select per table, the floor for these row counts.
// Measured (Debug with sanitizers, the shared 8-core host under load 13):
//   Save 369-503 ms   Load 611-673 ms   Load without indexes 530-663 ms   anchor 211-236 ms
#include "cutsequence/ChainLoopNode.h"
#include "cutsequence/ChainPtNode.h"
#include "cutsequence/ComCutSequence.h"
#include "cutsequence/SequenceDataLoader.h"
#include "cutsequence/SequenceDataWriter.h"
#include "cutsequence/tests/support/SequenceSheet.h"
#include "cutsequence/tests/support/SequenceTables.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/DataCenterStore.h"
#include "basedata/QvFileHelper.h"
#include "basedata/QvFolderHelper.h"
#include "dbwrapper/DBTransaction.h"
#include "testsupport/TempInstallation.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <stdexcept>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Builds one large in-memory list of cutting sequences over a nested sheet, writes it to a
// temporary sheet database and times the rewrite, the load and a plain select of the same tables.
// The four benchmarks share a single fixture and its connection, made on first use and already
// saved once, so a load has rows to read even when it is run alone. Registration order matters:
// dropping the indexes changes the shared database for whatever runs after it.
constexpr int64_t kSheetID = 5;
constexpr int kInstances = 1000;


// Gives the bridge point at position (0, 0.5) on the loop's first pattern, identified by pattern
// ID. The loop must have at least one pattern, because front() on an empty list is undefined.
BridgePtPtr PointOn(const LoopInstancePtr& loop)
{
    const IPatternPtr pattern = loop->CachedLoop()->GetPatternList()->front();
    return boost::make_shared<BridgePt>(pattern->GetID(), PatternPosition(0, 0.5));
}

// Owns the temporary installation, the sheet, the connection and the source list. The installation
// is declared first, so it is destroyed after the members that depend on it.
struct Fixture {
    TempInstallation install;
    SequenceSheet sheet;
    boost::shared_ptr<DBConnect> conn;
    // Filled once by the constructor and only read afterwards, so each Save writes the same
    // content.
    CutSequenceListPtr list = boost::make_shared<CutSequenceList>();

    Fixture()
    {
        QvFolderHelper::SetProductPath(install.Root());
        // The file has to exist before it can be opened, so the connection is attempted only when
        // creation succeeded. Either failure stops the set-up here.
        if (!QvFileHelper::CreateEmptyShtDB(kSheetID) || !(conn = DataBaseMgr::ConnectSheetDB(kSheetID)))
            throw std::runtime_error("no sheet file");
        // Two rows of three holes give each plate seven loops: index 0 is the outline and 1 to 6
        // are the holes, which is what the loop indexes below rely on.
        HoleGrid holes;
        holes.width = 6;
        holes.rows = 2;
        holes.columns = 3;
        holes.spacing = 10;
        sheet.Layout().PlaceNested(SheetFixture::HolePlatePart(40, 30, holes), kInstances, 2.0, 7);
        sheet.RebuildInstances();
        const PartInstanceListPtr insts = sheet.Instances();
        // Makes a new point list on each call, so no two sequences share their trace points.
        auto trace = [] { return boost::make_shared<Point2DList>(Point2DList{Point2D(1, 2), Point2D(3, 4)}); };
        for (int i = 0; i < kInstances; ++i) {
            const LoopSequencePtr loop = SequenceSheet::SequenceOf(SequenceSheet::LoopOf(insts->at(i), 0));
            loop->SetTracePts(trace());
            list->push_back(loop);
        }
        // Chain c takes the first hole of plates c * 10 to c * 10 + 9, so chain 3 uses plates 30
        // to 39. Loop and point nodes alternate, giving 20 nodes per chain.
        for (int c = 0; c < 20; ++c) {
            auto nodes = boost::make_shared<ChainNodeList>();
            for (int k = 0; k < 10; ++k) {
                nodes->push_back(boost::make_shared<ChainLoopNode>(SequenceSheet::LoopOf(insts->at(c * 10 + k), 1)));
                nodes->push_back(boost::make_shared<ChainPtNode>(Point2D(k, c)));
            }
            auto chain = boost::make_shared<ChainCutSequence>(nodes);
            chain->GetResetPtList()->push_back(Point2D(c, c));
            list->push_back(chain);
        }
        // Tree t uses the outlines of five consecutive plates from 200 + t * 5; tree 3 has plate
        // 215 as root and 216 to 219 below it.
        for (int t = 0; t < 20; ++t) {
            auto bridge = boost::make_shared<BridgeSequence>();
            BridgeNodePtr parent = boost::make_shared<BridgeNode>(SequenceSheet::LoopOf(insts->at(200 + t * 5), 0));
            bridge->SetRootBdgeNode(parent);
            for (int k = 1; k < 5; ++k) {
                auto node = boost::make_shared<BridgeNode>(SequenceSheet::LoopOf(insts->at(200 + t * 5 + k), 0));
                node->SetParentBdgeNode(parent);
                // The link runs from the parent's loop to this node's loop, so parent must still
                // be the previous node here. The root has no link, which leaves four links per
                // tree.
                node->SetBridgeLink(
                    boost::make_shared<BridgeLink>(PointOn(parent->GetLoopInst()), PointOn(node->GetLoopInst()), 2.0));
                parent->GetSubBridgeNodes()->push_back(node);
                // Moving parent on hangs the next node below this one, so the tree is a single
                // branch five nodes deep, not a root with four children.
                parent = node;
            }
            list->push_back(bridge);
        }
        // Grid g holds plates 300 + g * 12 onward, so the ten grids cover plates 300 to 419
        // without overlap.
        for (int g = 0; g < 10; ++g) {
            auto grid = boost::make_shared<GridCutSequence>();
            auto members = boost::make_shared<PartInstanceList>();
            for (int k = 0; k < 12; ++k)
                members->push_back(insts->at(300 + g * 12 + k));
            grid->SetPartInsts(members);
            list->push_back(grid);
        }
        for (int f = 0; f < 50; ++f) {
            auto holesOf = boost::make_shared<LoopInstanceList>();
            for (int k = 1; k <= 6; ++k)
                holesOf->push_back(SequenceSheet::LoopOf(insts->at(500 + f), k));
            list->push_back(boost::make_shared<FlyCutSequence>(holesOf, static_cast<tagRectCorner>(0), false, 5.0));
        }
        // One group object is shared by all 100 sequences, which differ only in the member ID they
        // are given.
        auto members = boost::make_shared<PartInstanceList>();
        for (int k = 600; k < 700; ++k)
            members->push_back(insts->at(k));
        auto group = boost::make_shared<ComCutGroup>(members, boost::make_shared<AvoidData>(), 1, 0.1, 0.2, false);
        for (const PartInstancePtr& member : *members)
            list->push_back(boost::make_shared<ComCutSequence>(group, member->GetID()));
        // The first save fills the empty database, and the load then has to return 1,200
        // sequences: 1,000 + 20 + 20 + 10 + 50 + 100. Only the count is compared, not the
        // contents.
        Save();
        if (Load()->size() != list->size())
            throw std::runtime_error("the sheet does not load back whole");
    }
    ~Fixture()
    {
        conn->CloseConnection();
        DataBaseMgr::ReleaseInstance();
        QvFolderHelper::SetProductPath({});
    }
    void Save()
    {
        // Deleting first keeps the row count steady over repeated runs instead of adding another
        // copy each time. A failure in either step throws before Commit is reached.
        DBTransaction transaction(conn);
        if (!SequenceDataWriter::DeleteSheetSeq(conn, 0) || !SequenceDataWriter::SaveSeqData(conn, kSheetID, list))
            throw std::runtime_error("save failed");
        transaction.Commit();
    }
    CutSequenceListPtr Load() { return SequenceDataLoader::LoadSeqData(conn, PartPlacementListPtr(), sheet.Instances()); }
};

Fixture& Data()
{
    // Construction happens on the first call, which each benchmark makes before its timed loop. If
    // it throws, the static stays unset and the next call tries again.
    static Fixture* data = new Fixture;
    return *data;
}

void Save(benchmark::State& state)
{
    Fixture& data = Data();
    for (auto _ : state)
        data.Save();
}
BENCHMARK(Save)->Unit(benchmark::kMillisecond);

void Load(benchmark::State& state)
{
    Fixture& data = Data();
    for (auto _ : state)
        benchmark::DoNotOptimize(data.Load());
}
BENCHMARK(Load)->Unit(benchmark::kMillisecond);

// Anchor: every stored row read back, one select per table.
void SelectPerTable(benchmark::State& state)
{
    DBConnect& conn = *Data().conn;
    for (auto _ : state) {
        size_t rows = 0;
        for (const char* table : kSequenceTables)
            rows += DataCenterStore::Query(conn, std::string("select * from ") + table + ";").size();
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(SelectPerTable)->Unit(benchmark::kMillisecond);

// Last: the file keeps no index of the sequence tables after it.
void LoadWithoutIndexes(benchmark::State& state)
{
    Fixture& data = Data();
    std::vector<std::string> names;
    // Indexes that SQLite makes itself for primary key and unique constraints have no sql text and
    // cannot be dropped, hence the filter. A repeated call of this function finds no names left
    // and goes straight to the timing.
    for (const auto& row : DataCenterStore::Query(
             *data.conn, "select name from sqlite_master where type = 'index' and tbl_name like 'cutSeq%' and sql "
                         "is not null;"))
        names.push_back(DataCenterStore::TextAt(*row, 0));
    for (const std::string& name : names)
        data.conn->ExecuteModify("drop index " + name + ";", 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(data.Load());
}
BENCHMARK(LoadWithoutIndexes)->Unit(benchmark::kMillisecond);

} // namespace
