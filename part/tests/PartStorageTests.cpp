// Parts in their part databases: a round trip at each depth, a drawing saved and reopened
// after a restart, a re-save after loops changed, extended property texts under a German
// locale, and CAM data sets in a sheet database.
#include "PartStoreFixture.h"

#include "cutfeature/CornerStartCutPt.h"
#include "cutfeature/GeometryStartCutPt.h"
#include "cutfeature/PatternLoopCutFeatureWriter.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "dxfdwg/DxfDwgConvertor.h"
#include "expertlib/LeadAssignmentRule.h"
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/StdPatternLoop.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "testsupport/GermanLocale.h"
#include "testsupport/TestPaths.h"
#include "utility/HeadlessMessageSink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Formats a coordinate for the snapshots: rounded to six decimals, then printed with the stream's
// default of six significant digits, so 1234.5678 becomes 1234.57. Noise in the last digits
// disappears, but a tiny negative value prints as -0 and would differ from 0.
std::string R(double v)
{
    std::ostringstream os;
    os << std::round(v * 1e6) / 1e6;
    return os.str();
}

// What a reopened part must show again: loops with their nodes' shapes, and per loop its
// features.
std::vector<std::string> Snapshot(Part const& part)
{
    // The lines contain ids and follow the order of the lists, so two equal snapshots mean the
    // same identity and order as well as the same shapes. Geometry and sets are dereferenced
    // without a test, so the part must have been loaded with both.
    std::vector<std::string> lines;
    PatternLoopList const& loops = *part.GetCadData()->GetPatternLoopList();
    for (IPatternLoopPtr const& loop : loops) {
        std::ostringstream os;
        os << "loop " << loop->GetID() << " type " << loop->GetLoopType() << " boundary " << loop->IsBoundaryLoop();
        // Goes through the nodes and not the pattern list, so the order of the patterns along the
        // loop and the direction flag of each node are compared too.
        for (PatternLoopNodePtr const& node : *loop->GetLoopNodes()) {
            IPatternPtr const& p = node->GetPattern();
            os << " | " << p->GetID() << ' ' << p->GetPatternType() << ' ' << R(p->GetBasePoint().X()) << ','
               << R(p->GetBasePoint().Y()) << ' ' << R(p->GetBaseVector().X()) << ',' << R(p->GetBaseVector().Y())
               << " f" << node->GetIsFollowPatternLoopDirection();
        }
        lines.push_back(os.str());
    }
    for (PartCamDataPtr const& set : *part.GetCamDataList()) {
        lines.push_back("set " + std::to_string(set->GetID()) + " config " + std::to_string(set->GetParamConfigID()));
        for (PatternLoopCutFeaturePtr const& f : *set->GetLoopFeatureList()) {
            std::ostringstream os;
            os << "feature on " << f->GetPatternLoop()->GetID();
            PatternLoopTool const& tool = *f->GetLoopTool();
            os << " tool " << tool.GetToolName() << ' ' << R(tool.GetToolWidth()) << ' ' << tool.GetToolColor() << ' '
               << tool.GetIsToolDiabled() << " conditions " << tool.GetCondNodeList()->size();
            PatternLoopStartCut const& cut = *f->GetLoopStartCutData();
            IPatternLoopStartCutPt const& pt = *cut.GetLoopStartCutPt();
            os << " start " << pt.GetStartCutPtType() << ' ' << pt.GetStartPatternID() << ' '
               << pt.GetPatternPosition().GetIndex() << ' ' << R(pt.GetPatternPosition().GetPercent()) << " follow "
               << PatternLoopStartCut::FollowFlagOf(&pt) << " side " << cut.GetLoopCutSide() << " leads "
               << cut.GetLeadIn()->GetLeadType() << '/' << cut.GetLeadOut()->GetLeadType();
            // The type alone does not tell two leads apart, so the three numbers that the feature
            // writer derives from a lead are printed as well.
            for (ILeadInOutPtr const& lead : {cut.GetLeadIn(), cut.GetLeadOut()}) {
                double values[3];
                PatternLoopCutFeatureWriter::LeadValues(*lead, values);
                os << ' ' << R(values[0]) << ',' << R(values[1]) << ',' << R(values[2]);
            }
            // Over-cut and second pattern are not part of the start point interface, so they are
            // printed just for the concrete types that have them. A start point that came back as
            // another type would already differ in its type number.
            if (auto const geometry = dynamic_cast<GeometryStartCutPt const*>(&pt))
                os << " over-cut " << R(geometry->GetOverCut());
            if (auto const corner = dynamic_cast<CornerStartCutPt const*>(&pt))
                os << " over-cut " << R(corner->GetOverCut()) << " second " << corner->GetSecondPatID();
            os << " joints";
            for (MicroJointPtr const& j : *f->GetLoopMicroJoint()->GetMicroJointList())
                os << ' ' << j->GetPatternID() << '@' << j->GetPatternPosition().GetIndex() << ':'
                   << R(j->GetPatternPosition().GetPercent()) << 'w' << R(j->GetWidth());
            os << " corners";
            for (ICornerPtr const& c : *f->GetLoopCorner()->GetCornerList())
                os << ' ' << c->GetCornerType() << ':' << c->GetFirstPatID() << '/' << c->GetSecondPatID();
            lines.push_back(os.str());
        }
    }
    return lines;
}

// Fixture for the storage tests. Besides the store it offers a part that fills the less common
// tables too: two sets, a corner start and extended properties.
class PartStorage : public PartStoreTest {
protected:
    void SetUp() override
    {
        PartStoreTest::SetUp();
        m_sink->SetEchoToStderr(false);
    }

    // A 100 x 50 plate with two sets, the first starting at a corner, and one extended
    // property of each type.
    PartPtr RichPart()
    {
        PartPtr const part = PartBuilder::BuildRectPart("Plate", 100, 50, ConfigID());
        part->SetComment("two sets");
        part->GetCamDataList()->push_back(PartBuilder::BuildPartCamData(part->GetCadData(), ConfigID(), 0));
        // This is the set's own start cut object, shared by pointer, so the change below acts on
        // the part directly.
        PatternLoopStartCutPtr const start =
            part->GetCamDataList()->front()->GetLoopFeatureList()->front()->GetLoopStartCutData();
        auto const lead = boost::dynamic_pointer_cast<LeadAssignmentRule>(Config()->GetItemByType(PARAMCONFIG_ITEM_LEAD));
        // (100, 0) is a corner of the 100 x 50 plate, which turns the start of the first set into
        // a corner start. The second set stays as it was built.
        PatternLoopStartCutDataProcessor::ChangeStartCutPt(start, 0, Point2D(100, 0), lead.get());
        auto add = [&](char const* name, tagBasicDataType type, Variant const& v) {
            part->GetExtPropValList()->push_back(
                boost::make_shared<ExtPropVal>(boost::make_shared<ExtPropType>(name, type), v));
        };
        // The apostrophe would end an SQL literal if it were pasted in unescaped, and the Chinese
        // characters show whether the text encoding survives.
        add("Customer", BDT_STRING, Variant("O'Brien 零件"));
        add("Batch", BDT_INT, Variant(12));
        add("Urgent", BDT_BOOL, Variant::FromBool(1));
        add("Weight", BDT_DOUBLE, Variant(2.5));
        return part;
    }

    std::shared_ptr<HeadlessMessageSink> m_sink = std::make_shared<HeadlessMessageSink>();
    ScopedMessageSink m_scoped{m_sink};
};

} // namespace

// Saves one rich part and loads it at each of the four depths, then as an item with a chosen set,
// and last with ids that are not there. The snapshot is taken before the save, so a change that
// saving made to the data would show as well.
TEST_F(PartStorage, RoundTripAtEveryDepth)
{
    PartPtr const part = RichPart();
    // Guards the set-up: without a corner start the round trip would pass without having touched
    // the corner data.
    ASSERT_EQ(part->GetCamDataList()->front()->GetLoopFeatureList()->front()->GetLoopStartCutData()->GetLoopStartCutPt()
                  ->GetStartCutPtType(),
              START_CUT_PT_CORNER);
    std::vector<std::string> const before = Snapshot(*part);
    DataItemPtr const item = PartManager::SaveNewPart(part, Folder(), 0);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->GetDataID(), part->GetID());
    // The very item that the save returned hangs in the folder, at its end, so the tree in memory
    // needs no reload.
    EXPECT_EQ(Folder()->GetSubItemList()->back(), item);
    EXPECT_EQ(part->IsModified(), 0);
    auto const conn = DataBaseMgr::ConnectPartDB(part->GetID());
    ASSERT_TRUE(conn);

    struct Row {
        PARTLOAD_TYPE type;
        bool preview, geometry, cam;
    };
    // The depths build on each other: each one loads what the one before did and adds one piece.
    // Name, times and extended properties are there at every depth.
    for (Row const& row : {Row{PARTLOAD_BASIC, false, false, false}, Row{PARTLOAD_PREVIEW, true, false, false},
                           Row{PARTLOAD_CADDATA, true, true, false}, Row{PARTLOAD_ALL, true, true, true}}) {
        SCOPED_TRACE(row.type);
        PartPtr const loaded = PartLoader::LoadPart(conn, part->GetID(), row.type);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->GetName(), "Plate");
        EXPECT_EQ(loaded->GetComment(), "two sets");
        EXPECT_EQ(loaded->GetCreateTime(), part->GetCreateTime());
        EXPECT_EQ(loaded->GetModifyTime(), part->GetModifyTime());
        EXPECT_EQ(loaded->IsModified(), 0);
        ASSERT_EQ(loaded->GetExtPropValList()->size(), 4u);
        EXPECT_EQ(loaded->GetExtPropValList()->at(0)->GetStrValue(0), "O'Brien 零件");
        EXPECT_EQ(loaded->GetExtPropValList()->at(3)->GetExtPropType()->GetDataType(), BDT_DOUBLE);
        EXPECT_EQ(static_cast<bool>(loaded->GetPreviewData()), row.preview);
        EXPECT_EQ(static_cast<bool>(loaded->GetCadData()), row.geometry);
        EXPECT_EQ(static_cast<bool>(loaded->GetCamDataList()), row.cam);
    }

    // Asks for the second set on purpose; with the first, a loader that ignored the set id would
    // pass too.
    PartItemPtr const loadedItem =
        PartLoader::LoadPartItem(conn, part->GetID(), part->GetCamDataList()->at(1)->GetID());
    ASSERT_TRUE(loadedItem);
    PartPtr const loaded = loadedItem->GetPart();
    EXPECT_EQ(Snapshot(*loaded), before);
    // A comparison of pointers: the item must refer to the element in its part's list and not to a
    // second copy, or changes to one would be missing in the other.
    EXPECT_EQ(loadedItem->GetCamData(), loaded->GetCamDataList()->at(1));
    EXPECT_EQ(loadedItem->IsModified(), 0) << "every loaded flag is clear";
    for (PartCamDataPtr const& set : *loaded->GetCamDataList()) {
        EXPECT_EQ(set->IsModified(), 0);
        for (PatternLoopCutFeaturePtr const& f : *set->GetLoopFeatureList())
            EXPECT_EQ(f->GetPatternLoop(), loaded->GetCadData()->GetPatternLoopList()->front())
                << "bound to the very loaded loop";
    }

    // The last argument asks for the sets without their features: ids and configurations are
    // filled, the feature lists stay empty.
    PartCamDataListPtr const bare = PartLoader::LoadPartCamDataList(conn, loaded->GetCadData(), 1);
    ASSERT_EQ(bare->size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(bare->at(i)->GetID(), part->GetCamDataList()->at(i)->GetID());
        EXPECT_EQ(bare->at(i)->GetParamConfigID(), ConfigID());
        EXPECT_TRUE(bare->at(i)->GetLoopFeatureList()->empty());
    }
    EXPECT_FALSE(PartLoader::LoadPartCamData(conn, loaded->GetCadData(), 4242, 0));
    // The connection leads to a valid part file, yet the load fails, because the id has no row in
    // the data center and the loader insists on one.
    EXPECT_FALSE(PartLoader::LoadPart(conn, 4242, PARTLOAD_ALL)) << "no data-center row";
    EXPECT_FALSE(PartLoader::LoadPartItem(conn, 4242, 1));
    conn->CloseConnection();
}

// Takes the geometry from a drawing instead of a builder, stores it and reads it back after the
// database manager and the options have been replaced, so that nothing can be answered from
// memory.
TEST_F(PartStorage, DrawingReopenedAfterARestart)
{
    DxfDataPtr const drawing =
        DxfDwgConvertor::ExtractPatList(FixturePath("dxf/plate-holes.dxf").string(), DxfDwgConvertor::KindDxf);
    ASSERT_TRUE(drawing);
    PartPtr part = PartBuilder::BuildExtPart("Plate with holes", drawing->GetPatterns(), drawing->GetPolylines(), -1);
    // Makes sure the drawing gave more than an outline; otherwise the comparison would say nothing
    // about holes.
    ASSERT_GT(part->GetCadData()->GetPatternLoopList()->size(), 1u);
    // What is needed later is copied out now, as the part itself is released before the restart.
    std::vector<std::string> const before = Snapshot(*part);
    int64_t const id = part->GetID();
    int64_t const created = part->GetCreateTime();
    ASSERT_TRUE(PartManager::SaveNewPart(part, Folder(), 0));

    // As a new process would: everything dropped, the options and connections made anew.
    part.reset();
    // The connections are closed while the manager still exists, and the instance is released
    // after that; the next GetInstance builds a new one.
    DataBaseMgr::GetInstance()->CloseDB();
    DataBaseMgr::ReleaseInstance();
    // Stands in for the options until the end of the test and has to be in place before InitDB
    // opens the databases.
    ScopedOptionInfo fresh(boost::make_shared<QVOptionInfo>());
    ASSERT_TRUE(DataBaseMgr::GetInstance()->InitDB().empty());

    auto const conn = DataBaseMgr::ConnectPartDB(id);
    ASSERT_TRUE(conn);
    PartPtr const loaded = PartLoader::LoadPart(conn, id, PARTLOAD_ALL);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(Snapshot(*loaded), before);
    EXPECT_EQ(loaded->GetName(), "Plate with holes");
    EXPECT_EQ(loaded->GetCreateTime(), created);
    ASSERT_TRUE(loaded->GetPreviewData());
    DecodedBmp const bmp(*loaded->GetPreviewData());
    EXPECT_TRUE(bmp.ok);
    EXPECT_EQ(bmp.width, 180);
    EXPECT_EQ(bmp.height, 180);
    conn->CloseConnection();
}

// Changes the loops of a stored part behind the back of its set and saves again. The save has to
// bring the features in line with the loops, and rows of the removed hole must not stay behind.
TEST_F(PartStorage, ResaveHoldsOneRowSetPerObject)
{
    // A plate with two round holes; one hole goes, a new one comes.
    PartPtr const part = PartBuilder::BuildRectPart("Plate", 100, 50, ConfigID());
    PartCadData& cad = *part->GetCadData();
    auto addHole = [&](double x) { return CircleLoop(cad, Point2D(x, 25), 5); };
    IPatternLoopPtr const gone = addHole(20);
    addHole(50);
    // Built after the holes were added, so it has features for all three loops. It replaces the
    // set that came with the plate, which was made when the outline was the only loop.
    PartCamDataPtr const set = PartBuilder::BuildPartCamData(part->GetCadData(), ConfigID(), 0);
    part->GetCamDataList()->clear();
    part->GetCamDataList()->push_back(set);
    ASSERT_TRUE(PartManager::SaveNewPart(part, Folder(), 0));

    // The pattern goes first because it is looked up through the loop. The set is left alone: it
    // still has a feature for the removed hole and none for the one added next.
    cad.GetPatternList()->RemovePattern(gone->GetPatByNodeIdx(0));
    cad.GetPatternLoopList()->DeleteLoop(gone);
    IPatternLoopPtr const added = addHole(80);
    // The item takes the same part and set objects, so the save sees the changed loops together
    // with the outdated features.
    auto const item = boost::make_shared<PartItem>(part, set);
    ASSERT_TRUE(PartManager::SaveExistPart(item, 1));

    auto const conn = DataBaseMgr::ConnectPartDB(part->GetID());
    auto counts = [&] {
        return std::vector<int64_t>{Rows(conn, "geometry_patternData"), Rows(conn, "geometry_loopData"),
                                    Rows(conn, "geometry_loopnodeData"), Rows(conn, "cutfeature_loopFeatureData"),
                                    Rows(conn, "cutfeature_loopToolData"), Rows(conn, "qvPart_partCamData"),
                                    Rows(conn, "qvPart_previewData")};
    };
    std::vector<int64_t> const first = counts();
    // Four sides and two circles make 6 patterns and 6 nodes; outline and two holes make 3 loops,
    // with 3 features and 3 tools; then one set and one preview. Had the old hole stayed, there
    // would be 7 patterns and 4 loops.
    EXPECT_EQ(first, (std::vector<int64_t>{6, 3, 6, 3, 3, 1, 1}));
    EXPECT_EQ(Answers(conn, "PRAGMA foreign_key_check;"), 0);

    PartPtr const loaded = PartLoader::LoadPart(conn, part->GetID(), PARTLOAD_ALL);
    PatternLoopCutFeatureList const& features = *loaded->GetCamDataList()->front()->GetLoopFeatureList();
    ASSERT_EQ(features.size(), 3u);
    EXPECT_FALSE(features.FindByPatternLoopID(gone->GetID()));
    PatternLoopCutFeaturePtr const fresh = features.FindByPatternLoopID(added->GetID());
    ASSERT_TRUE(fresh);
    // The save itself made the feature for the new hole. It must be complete, with a named tool
    // and a start point, while joints and corners exist as empty lists and not as null pointers.
    EXPECT_FALSE(fresh->GetLoopTool()->GetToolName().empty());
    EXPECT_TRUE(fresh->GetLoopStartCutData()->GetLoopStartCutPt());
    EXPECT_TRUE(fresh->GetLoopMicroJoint()->GetMicroJointList()->empty());
    EXPECT_TRUE(fresh->GetLoopCorner()->GetCornerList()->empty());
    conn->CloseConnection();

    // Saved once more without a change. Equal counts show that the rows are replaced and not added
    // to, which a single save could not tell.
    ASSERT_TRUE(PartManager::SaveExistPart(item, 1));
    auto const again = DataBaseMgr::ConnectPartDB(part->GetID());
    EXPECT_EQ(std::vector<int64_t>({Rows(again, "geometry_patternData"), Rows(again, "geometry_loopData"),
                                    Rows(again, "geometry_loopnodeData"), Rows(again, "cutfeature_loopFeatureData"),
                                    Rows(again, "cutfeature_loopToolData"), Rows(again, "qvPart_partCamData"),
                                    Rows(again, "qvPart_previewData")}),
              first);
    again->CloseConnection();
}

// A set can be stored in a sheet database apart from its part. The part here is not saved at all;
// its geometry is handed to the loader from memory.
TEST_F(PartStorage, CamDataInASheetDatabase)
{
    PartPtr const part = PartBuilder::BuildRectPart("Placed", 40, 20, ConfigID());
    int64_t const sheet = 777001;
    ASSERT_TRUE(QvFileHelper::CreateEmptyShtDB(sheet));
    auto const conn = DataBaseMgr::ConnectSheetDB(sheet);
    ASSERT_TRUE(conn);
    PartCamDataPtr const set = part->GetCamDataList()->front();
    ASSERT_TRUE(PartWriter::SaveCamData(conn, set, 1));
    EXPECT_EQ(set->IsModified(), 0);
    PartCamDataPtr const loaded = PartLoader::LoadPartCamData(conn, part->GetCadData(), set->GetID(), 0);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetParamConfigID(), ConfigID());
    ASSERT_EQ(loaded->GetLoopFeatureList()->size(), 1u);
    // The stored feature is tied again to the loop object of the geometry passed in, by identity
    // and not as an equal copy.
    EXPECT_EQ(loaded->GetLoopFeatureList()->front()->GetPatternLoop(), part->GetCadData()->GetPatternLoopList()->front());
    conn->CloseConnection();
}

namespace {

// Needs two fixtures at once, the German locale and the part store. The locale is the base class
// and the store a member driven by hand: set up after the locale, so that it already runs under
// it, and taken down before the locale is restored.
class PartExtPropTexts : public GermanLocale {
protected:
    void SetUp() override
    {
        GermanLocale::SetUp();
        m_store.DoSetUp();
    }
    void TearDown() override
    {
        m_store.DoTearDown();
        GermanLocale::TearDown();
    }
    // GoogleTest requires a body for TestBody before a fixture can be created as a plain object,
    // and the two forwarding methods open up the protected SetUp and TearDown.
    struct Store : PartStoreTest {
        void TestBody() override {}
        void DoSetUp() { SetUp(); }
        void DoTearDown() { TearDown(); }
    } m_store;
};

} // namespace

// Numbers are stored as text, and the decimal sign must be a point whatever the locale. The test
// reads the raw column first and then goes through the loader, so writing and reading are checked
// separately.
TEST_F(PartExtPropTexts, StoredInTheCLocale)
{
    int64_t const id = 777002;
    ASSERT_TRUE(QvFileHelper::CreateEmptyPrtDB(id));
    auto const conn = DataBaseMgr::ConnectPartDB(id);
    auto props = boost::make_shared<ExtPropValList>();
    struct Case {
        tagBasicDataType type;
        Variant value;
        std::string stored;
        std::string loaded;
    };
    // Doubles are written with six decimals, so 0.1234567 is stored as 0.123457 and the last digit
    // is lost. Under the German locale an unguarded conversion would write 2,500000.
    std::vector<Case> const cases = {
        {BDT_DOUBLE, Variant(2.5), "2.500000", "2.500000"},
        {BDT_DOUBLE, Variant(0.1234567), "0.123457", "0.123457"},
        {BDT_BOOL, Variant::FromBool(1), "1", "1"},
        {BDT_STRING, Variant("O'Brien"), "O'Brien", "O'Brien"},
        {BDT_STRING, Variant("零件"), "零件", "零件"},
        {BDT_INT, Variant(-12), "-12", "-12"},
    };
    // Named p0 to p5 after their position, which is also the order in which the rows are expected
    // back.
    for (size_t i = 0; i < cases.size(); ++i)
        props->push_back(boost::make_shared<ExtPropVal>(
            boost::make_shared<ExtPropType>("p" + std::to_string(i), cases[i].type), cases[i].value));
    ASSERT_TRUE(PartWriter::SaveExtProp(conn, props, 1));
    int const q = conn->ExecuteQuery("select value from qvPart_extProp;");
    for (Case const& c : cases) {
        auto row = conn->GetNextRecord(q);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->GetDBFieldList()->at(0)->AsText(), c.stored);
    }
    // Reads on until no record is left, so the query is finished before the loader uses the same
    // connection.
    while (conn->GetNextRecord(q)) {
    }
    ExtPropValListPtr const loaded = PartLoader::LoadExtPropVals(conn);
    ASSERT_EQ(loaded->size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(loaded->at(i)->GetID(), props->at(i)->GetID());
        EXPECT_EQ(loaded->at(i)->GetStrValue(0), cases[i].loaded) << i;
    }
    // Checks the way back from text to number: a conversion that followed the German locale would
    // stop at the point and give 2.
    EXPECT_DOUBLE_EQ(loaded->at(0)->GetVal().ToDouble(), 2.5);
    EXPECT_EQ(loaded->IsModified(), 0);
    conn->CloseConnection();
}

// Parts saved while every island was cut like a hole (kerf inside it): read back, an island's
// kerf is outside it, on its scrap side; holes and the outline keep theirs, and a cut on the
// contour stays on the contour.
TEST_F(PartStorage, IslandsStoredWithTheKerfOnTheirMaterialAreReadWithItOutside)
{
    DxfDataPtr const drawing =
        DxfDwgConvertor::ExtractPatList(FixturePath("dxf/flange-ring-disc.dxf").string(), DxfDwgConvertor::KindDxf);
    ASSERT_TRUE(drawing);
    PartPtr const part = PartBuilder::BuildExtPart("Flange", drawing->GetPatterns(), drawing->GetPolylines(), ConfigID());
    PartCamDataPtr const set = part->GetCamDataList()->front();
    // The loops by depth: the outline, the flange's hole, the ring, its hole, the disc, its hole.
    std::map<int, PatternLoopStartCutPtr> byDepth;
    for (PatternLoopCutFeaturePtr const& f : *set->GetLoopFeatureList())
        byDepth[f->GetPatternLoop()->GetContainmentDepth()] = f->GetLoopStartCutData();
    // The map holds one loop per depth, so two loops at the same depth would overwrite each other.
    // Six entries prove that the loops are nested one inside the other.
    ASSERT_EQ(byDepth.size(), 6u);
    auto offset = [](PatternLoopStartCutPtr const& cut) {
        return PatternLoopStartCutDataProcessor::CalculateLoopCutOffset(cut.get());
    };
    // Stored the old way: the ring (depth 2) with its kerf inside; the disc (depth 4) cut on
    // its contour.
    PatternLoopStartCutPtr const ring = byDepth.at(2), disc = byDepth.at(4);
    // The starting side is checked before it is reversed; if the ring had begun inside, reversing
    // would produce the correct state and the test would prove nothing.
    ASSERT_EQ(offset(ring), LOOP_CUT_OFFSET_OUTSIDE);
    PatternLoopStartCutDataProcessor::ReverseCutSide(ring);
    ASSERT_EQ(offset(ring), LOOP_CUT_OFFSET_INSIDE);
    disc->SetLoopCutSide(LOOP_CUT_SIDE_ON);
    // The side was set directly on the data, so the cached values are recalculated before the set
    // is saved.
    PatternLoopStartCutDataProcessor::UpdateCache(disc);

    int64_t const sheet = 777002;
    ASSERT_TRUE(QvFileHelper::CreateEmptyShtDB(sheet));
    auto const conn = DataBaseMgr::ConnectSheetDB(sheet);
    ASSERT_TRUE(conn);
    ASSERT_TRUE(PartWriter::SaveCamData(conn, set, 1));
    // The loader gets the same geometry, so the depths that decide between island and hole are at
    // hand while the set is read.
    PartCamDataPtr const loaded = PartLoader::LoadPartCamData(conn, part->GetCadData(), set->GetID(), 0);
    // Closed before the checks that may end the test, so that a failure leaves no connection open.
    conn->CloseConnection();
    ASSERT_TRUE(loaded);
    std::map<int, PatternLoopStartCutPtr> read;
    for (PatternLoopCutFeaturePtr const& f : *loaded->GetLoopFeatureList())
        read[f->GetPatternLoop()->GetContainmentDepth()] = f->GetLoopStartCutData();
    ASSERT_EQ(read.size(), 6u);
    // Even depths are outer edges of material and expect the kerf outside, odd depths are holes
    // and expect it inside. Depth 2 was stored inside and has to come back outside; depth 4 was
    // stored on the contour and keeps no offset, though it is an island too.
    struct Expected {
        int depth;
        LOOP_CUT_OFFSET_TYPE offset;
    } const expected[] = {
        {0, LOOP_CUT_OFFSET_OUTSIDE}, {1, LOOP_CUT_OFFSET_INSIDE}, {2, LOOP_CUT_OFFSET_OUTSIDE},
        {3, LOOP_CUT_OFFSET_INSIDE},  {4, LOOP_CUT_OFFSET_NONE},   {5, LOOP_CUT_OFFSET_INSIDE},
    };
    for (Expected const& e : expected) {
        SCOPED_TRACE(e.depth);
        // The offset is calculated from the loaded data and not read from a column, so it reflects
        // the side the cut would really take.
        EXPECT_EQ(offset(read.at(e.depth)), e.offset);
        // Read as stored otherwise: not marked changed.
        EXPECT_EQ(read.at(e.depth)->IsModified(), 0);
    }
    // The ring's lead-in now leaves from its outside: its pierce point lies outside the ring's
    // square (35..125).
    Point2D const pierce = read.at(2)->GetCacheData()->GetPiercePt();
    // One coordinate beyond the square is enough: (30, 80) passes because 30 is less than 35,
    // while (80, 80) meets none of the four conditions. A corrected side with a lead-in still
    // starting inside would fail here.
    EXPECT_TRUE(pierce.X() < 35 || pierce.X() > 125 || pierce.Y() < 35 || pierce.Y() > 125)
        << pierce.X() << ", " << pierce.Y();
}
