// The part manager: previews decoded pixel by pixel, part areas, storing a part that is
// stored already, configurations that are gone, CAM data set lookups, and saves that fail
// (a statement, the data-center row, the template, an existing file) without leaving a row
// or a file; part files from outside that cannot be read.
#include "PartStoreFixture.h"

#include "geometrybase/Arc2D.h"
#include "geometrybase/LineArc2DList.h"
#include "geometrybase/PolygonBuilder.h"
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/StdPatternLoop.h"
#include "geometryfeature/tests/support/LoopBuilders.h"
#include "testsupport/FailingFileConnect.h"
#include "utility/HeadlessMessageSink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Fixture for the part manager tests. It puts a headless message sink in place for as long as the
// test object lives, so the messages that the failing saves provoke need no window, and builds the
// part store on top of that.
class PartManaging : public PartStoreTest {
protected:
    void SetUp() override
    {
        // Echoing goes off before the base class sets up the store, so messages raised by that
        // set-up stay out of the test output too.
        m_sink->SetEchoToStderr(false);
        PartStoreTest::SetUp();
    }

    // The whole file as one string, read in binary mode so that line ends are not translated and
    // two results can be compared byte for byte. A file that cannot be opened gives an empty
    // string, so a comparison means something only where the file is known to exist.
    static std::string FileBytes(std::filesystem::path const& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Collects the contents of the log messages written under one task name, in the order in which
    // the log returns them. The severity is not looked at, so any message of the task counts.
    // Callers use the size as a before and after counter and back() as the newest message.
    static std::vector<std::string> Warnings(char const* task)
    {
        std::vector<std::string> out;
        LogMessageListPtr const log = LogMgr::ReadAllLogMsg();
        for (LogMessagePtr const& m : *log) {
            if (m->GetTaskName() == task)
                out.push_back(m->GetMsgContent());
        }
        return out;
    }

    // Must stay declared before m_scoped: members are initialised in order of declaration, and
    // m_scoped takes this pointer in its initialiser.
    std::shared_ptr<HeadlessMessageSink> m_sink = std::make_shared<HeadlessMessageSink>();
    ScopedMessageSink m_scoped{m_sink};
};

// Wraps ready-made loops into part geometry. The caches are updated before the boundary loop is
// looked for, and the pattern list is taken from the same loops. The loops are shared, not copied,
// so a caller that keeps a loop pointer can go on changing the part through it.
PartCadDataPtr Geometry(std::vector<IPatternLoopPtr> const& loops)
{
    auto list = boost::make_shared<PatternLoopList>();
    for (auto const& l : loops)
        list->push_back(l);
    PatternLoopProcessor::UpdateCacheEx(list);
    list->UpdateBoundaryLoop();
    return boost::make_shared<PartCadData>(list->GetPatList(), list);
}

} // namespace

// Decodes the bitmap and probes single pixels instead of comparing it with a stored image, so that
// a shift, a wrong scale or a flipped axis fails at a place that can be named.
TEST_F(PartManaging, PreviewPixels)
{
    PartPtr const plate = PartBuilder::BuildRectPart("Plate", 100, 50, ConfigID());
    ImgDataPtr const image = PartManager::CalcPreviewData(plate->GetCadData().get());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetExt(), "bmp");
    DecodedBmp const bmp(*image);
    ASSERT_TRUE(bmp.ok);
    // 54 bytes of headers and 180 x 180 pixels of 3 bytes: 54 + 97200 = 97254. A row takes 540
    // bytes, which is divisible by 4, so the format adds no padding.
    EXPECT_EQ(bmp.fileSize, 97254u);
    EXPECT_EQ(image->GetSize(), 97254);
    // The pixels start right behind the 14-byte file header and the 40-byte info header; a 24-bit
    // image needs no colour table between them.
    EXPECT_EQ(bmp.offset, 54u);
    EXPECT_EQ(bmp.headerSize, 40u);
    EXPECT_EQ(bmp.width, 180);
    EXPECT_EQ(bmp.height, 180);
    EXPECT_EQ(bmp.bits, 24);
    EXPECT_EQ(bmp.compression, 0u);
    for (auto [x, y] : {std::pair{0, 0}, {179, 0}, {0, 179}, {179, 179}})
        EXPECT_EQ(bmp.At(x, y), RGB(239, 247, 253));
    // World width 110 on 180 pixels: the outline at columns 8.2 and 171.8, rows 49.1 and
    // 130.9 from the top.
    auto inkedNear = [&](int x, int y) {
        // A hit within one pixel in either direction is enough, because the computed positions are
        // fractions and the line may be rasterised to either neighbour.
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (bmp.Inked(x + dx, y + dy))
                    return true;
        return false;
    };
    // The window is 1.1 times the 100 wide plate, so one unit is 180 / 110 = 1.636 pixels. The
    // plate takes 163.6 of them and leaves (180 - 163.6) / 2 = 8.2 on each side. The probes sit at
    // half height, far from the corners.
    for (int x : {8, 172})
        EXPECT_TRUE(inkedNear(x, 90)) << x;
    // The same scale holds for the height: 50 units are 81.8 pixels, centred, which leaves 49.1
    // above and below.
    for (int y : {49, 131})
        EXPECT_TRUE(inkedNear(90, y)) << y;
    // The middle is blank because the outline is drawn without a fill. Column 4 lies in the left
    // margin and row 40 above the top edge, so the window is not filled to its border either.
    EXPECT_FALSE(bmp.Inked(90, 90));
    EXPECT_FALSE(bmp.Inked(4, 90));
    EXPECT_FALSE(bmp.Inked(90, 40));

    // A circle alone: a ring of 81.8 pixels about the centre.
    PartPtr const disc = PartBuilder::BuildRoundPart("Disc", 30, ConfigID());
    // The size of the disc does not matter: a diameter d is shown in a window of 1.1 d, so the
    // radius is always 180 / 2.2 = 81.8 pixels.
    DecodedBmp const ring(*PartManager::CalcPreviewData(disc->GetCadData().get()));
    for (int angle = 0; angle < 360; angle += 45) {
        double const a = angle * M_PI / 180;
        // The image centre is (90, 90). The sine is subtracted from the row because rows are
        // counted from the top while Y points up: 90 degrees gives row 8, and 45 degrees gives
        // column 148 and row 32.
        int const x = static_cast<int>(std::lround(90 + 81.8 * std::cos(a)));
        int const y = static_cast<int>(std::lround(90 - 81.8 * std::sin(a)));
        bool near = false;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                near = near || ring.Inked(x + dx, y + dy);
        EXPECT_TRUE(near) << angle;
    }
    EXPECT_FALSE(ring.Inked(90, 90));

    // Nothing to draw, or nothing with an extent: no preview.
    EXPECT_FALSE(PartManager::CalcPreviewData(boost::make_shared<PartCadData>().get()));
    // Unlike the empty geometry above, this one does hold a loop, but with radius 0 its box is a
    // single point, and 180 pixels over a width of 0 give no usable scale.
    auto dot = boost::make_shared<PartCadData>();
    CircleLoop(*dot, Point2D(5, 5), 0);
    EXPECT_FALSE(PartManager::CalcPreviewData(dot.get()));
}

// The save computes the preview from the geometry and does not trust the image the part already
// carries. The image set here is marked "png", so both the object in memory and the stored
// extension show whether it was replaced.
TEST_F(PartManaging, SaveReplacesAPreviewAndAPartWithoutLinesHasNone)
{
    PartPtr const part = PartBuilder::BuildRectPart("Plate", 100, 50, ConfigID());
    auto old = boost::make_shared<ImgData>();
    old->SetExt("png");
    part->SetPreviewData(old);
    ASSERT_TRUE(PartManager::SaveNewPart(part, Folder(), 0));
    ASSERT_TRUE(part->GetPreviewData());
    EXPECT_NE(part->GetPreviewData(), old);
    auto const conn = DataBaseMgr::ConnectPartDB(part->GetID());
    EXPECT_EQ(Rows(conn, "qvPart_previewData"), 1);
    EXPECT_EQ(PartLoader::LoadPreviewData(conn)->GetExt(), "bmp");
    // Two rows: the one read last wins.
    auto second = boost::make_shared<ImgData>();
    second->SetExt("second");
    // Written directly through the writer, past the manager: the row is added to the one already
    // there, which is how a file comes to have two.
    ASSERT_TRUE(PartWriter::SavePreviewData(conn, second, 1));
    EXPECT_EQ(PartLoader::LoadPreviewData(conn)->GetExt(), "second");
    // A null image counts as success and writes nothing, so the row count below stays at 2.
    ASSERT_TRUE(PartWriter::SavePreviewData(conn, ImgDataPtr(), 1));
    EXPECT_EQ(Rows(conn, "qvPart_previewData"), 2);
    conn->CloseConnection();

    // The geometry object exists but holds no patterns. No preview can be computed from it, and
    // that must not make the save fail; the part is stored without a preview row.
    auto const empty = boost::make_shared<Part>(88001, "Empty", "", boost::make_shared<PartCadData>(),
                                                boost::make_shared<PartCamDataList>());
    ASSERT_TRUE(PartManager::SaveNewPart(empty, Folder(), 0));
    auto const emptyConn = DataBaseMgr::ConnectPartDB(empty->GetID());
    EXPECT_EQ(Rows(emptyConn, "qvPart_previewData"), 0);
    EXPECT_FALSE(PartLoader::LoadPreviewData(emptyConn));
    emptyConn->CloseConnection();
}

// Compares the two area functions on one geometry: a 100 x 100 square, a round hole of radius 10
// and an open path. GetPartArea goes by the boundary flag of the loops, GetPartAreaEx does not,
// which the last step shows by clearing the flags.
TEST_F(PartManaging, Areas)
{
    IPatternLoopPtr const square = SquareLoop(Point2D(), 100);
    auto cad = Geometry({square});
    // The helper adds the circle to the geometry itself, whereas the open path below has to be
    // pushed into the loop list by hand.
    IPatternLoopPtr const hole = CircleLoop(*cad, Point2D(50, 50), 10);
    auto const open = PointLoop({Point2D(10, 10), Point2D(20, 10), Point2D(20, 20)}, false);
    cad->GetPatternLoopList()->push_back(open);
    // Two loops have come in since Geometry() ran, so the caches and the boundary loop are worked
    // out again, in the same order as there.
    PatternLoopProcessor::UpdateCacheEx(cad->GetPatternLoopList());
    ASSERT_NE(cad->GetPatternLoopList()->UpdateBoundaryLoop(), -1);

    auto holeOnly = boost::make_shared<PatternLoopList>();
    holeOnly->push_back(hole);
    // The expected hole area is measured on a polygon, as the circle is approximated by straight
    // edges. Taking 314.16 from the circle formula would be too far off for the tolerance of 1e-6
    // used below.
    auto const holePolys = PolygonBuilder::BuildPolyListFromLineArc(holeOnly->Calculate2DLineArcs(), 5.2e-6,
                                                                    POLY_FROM_ARC_TANGENT);
    ASSERT_EQ(holePolys->size(), 1u);
    // The sign of a polygon area depends on the direction of its points, hence the absolute value
    // before it is subtracted.
    double const expected = 10000 - std::fabs(holePolys->front()->GetArea());
    EXPECT_NEAR(PartManager::GetPartArea(cad.get()), expected, 1e-6) << "the open path takes nothing";
    // Guards the expectation itself: 10000 - 314.16 = 9685.84, with half a unit left for the
    // approximation of the circle.
    EXPECT_NEAR(expected, 10000 - M_PI * 100, 0.5);

    auto const [area, outer] = PartManager::GetPartAreaEx(cad);
    EXPECT_NEAR(area, expected, 1e-6);
    ASSERT_TRUE(outer);
    EXPECT_NEAR(std::fabs(outer->GetArea()), 10000, 1e-6);
    EXPECT_EQ(outer->size(), 4u) << "the square stays a square";

    // No boundary loop: a circle inside an open path's box leaves none.
    for (IPatternLoopPtr const& l : *cad->GetPatternLoopList())
        l->IsBoundaryLoop(0);
    // With no loop flagged, GetPartArea has no outline to start from and returns exactly 0, while
    // GetPartAreaEx still finds the outer loop and gives the area from before. The flags are
    // cleared last because the checks above depend on them.
    EXPECT_EQ(PartManager::GetPartArea(cad.get()), 0.0);
    EXPECT_NEAR(PartManager::GetPartAreaEx(cad).first, expected, 1e-6) << "no boundary test";
}

// Saving a part whose id is in the store already must not overwrite it: a copy with new ids is
// stored, and the first part's file and row stay as they were.
TEST_F(PartManaging, StoringAStoredPartStoresACopy)
{
    PartPtr const part = PartBuilder::BuildRectPart("Plate", 60, 30, ConfigID());
    ASSERT_TRUE(PartManager::SaveNewPart(part, Folder(), 0));
    // Taken right after the first save. Comparing the complete bytes later also catches a write
    // that leaves the visible values alone.
    std::string const file = FileBytes(QvFileHelper::GetPartDBPath(part->GetID()));
    DataProperty rowBefore;
    DataCenterItemLoader::GetDataProp(Main(), part->GetID(), rowBefore);

    DataItemPtr const copyItem = PartManager::SavePart(part, Folder());
    ASSERT_TRUE(copyItem);
    EXPECT_NE(copyItem->GetDataID(), part->GetID());
    EXPECT_EQ(FileBytes(QvFileHelper::GetPartDBPath(part->GetID())), file);
    DataProperty rowAfter;
    DataCenterItemLoader::GetDataProp(Main(), part->GetID(), rowAfter);
    // Has to stop the test on a difference, since the loop below indexes both property lists with
    // one counter.
    ASSERT_EQ(rowAfter.Count(), rowBefore.Count());
    for (int i = 0; i < rowAfter.Count(); ++i)
        EXPECT_EQ(rowAfter.GetItem(i).GetValue(), rowBefore.GetItem(i).GetValue());

    auto const conn = DataBaseMgr::ConnectPartDB(copyItem->GetDataID());
    PartPtr const copy = PartLoader::LoadPart(conn, copyItem->GetDataID(), PARTLOAD_ALL);
    ASSERT_TRUE(copy);
    // The new identity must reach down to the children. If sets and patterns kept their ids,
    // objects of two stored parts could not be told apart by id.
    EXPECT_NE(copy->GetCamDataList()->front()->GetID(), part->GetCamDataList()->front()->GetID());
    EXPECT_NE(copy->GetCadData()->GetPatternList()->front()->GetID(),
              part->GetCadData()->GetPatternList()->front()->GetID());
    conn->CloseConnection();

    // A part that is not stored yet is stored as it is.
    PartPtr const fresh = PartBuilder::BuildRectPart("Fresh", 10, 10, ConfigID());
    DataItemPtr const freshItem = PartManager::SavePart(fresh, Folder());
    ASSERT_TRUE(freshItem);
    EXPECT_EQ(freshItem->GetDataID(), fresh->GetID());
}

TEST_F(PartManaging, ConfigurationsAndCamDataLookups)
{
    PartPtr const part = PartBuilder::BuildRectPart("Plate", 60, 30, ConfigID());
    // A second set of the same configuration, so that the lookup below has two candidates and its
    // choice of the first one can be seen.
    part->GetCamDataList()->push_back(PartBuilder::BuildPartCamData(part->GetCadData(), ConfigID(), 0));
    ASSERT_TRUE(PartManager::SaveNewPart(part, Folder(), 1));
    int64_t const firstSet = part->GetCamDataList()->at(0)->GetID();

    // The -5 is a marker that no lookup here returns. It shows whether a failed lookup leaves its
    // output arguments alone.
    int64_t camID = -5, itemID = -5;
    EXPECT_EQ(PartManager::HasCamDatasetA(part->GetID(), ConfigID(), camID, itemID), 1);
    EXPECT_EQ(camID, firstSet) << "the first of two sets of one configuration";
    EXPECT_EQ(itemID, Config()->GetParentID());
    camID = itemID = -5;
    EXPECT_EQ(PartManager::HasCamDatasetA(part->GetID(), 4242, camID, itemID), 0);
    // This id was not stored. SQLite by default creates a missing file when it opens one, so a
    // lookup has to notice the absence before it connects; the check for the file below covers
    // that.
    EXPECT_EQ(PartManager::HasCamDatasetA(99887766, ConfigID(), camID, itemID), 0) << "no file";
    EXPECT_EQ(camID, -5);
    EXPECT_FALSE(HasFile(99887766)) << "asking creates no file";

    auto const conn = DataBaseMgr::ConnectPartDB(part->GetID());
    std::vector<DataProperty> const summaries = PartLoader::GetPartCamDataProp(conn);
    ASSERT_EQ(summaries.size(), 2u);
    EXPECT_EQ(summaries[0].GetItem(0).GetValue().vt(), VT_I8);
    EXPECT_EQ(summaries[0].GetItem(2).GetValue().ToText(), "Test");
    EXPECT_EQ(summaries[0].GetItem(4).GetValue().ToInt64(), ConfigID());
    // The properties of a single set are laid out differently from the summaries: the
    // configuration's name is item 1 here and item 2 there. Item 2 is the mark for a lost
    // configuration and is empty as long as the configuration exists.
    DataProperty prop;
    ASSERT_EQ(PartLoader::GetCamDataProp(conn, firstSet, prop), 1);
    ASSERT_EQ(prop.Count(), 4);
    EXPECT_EQ(prop.GetItem(1).GetValue().ToText(), "Test");
    EXPECT_TRUE(prop.GetItem(2).GetValue().IsEmpty());
    DataProperty none;
    EXPECT_EQ(PartLoader::GetCamDataProp(conn, 4242, none), 0);
    EXPECT_EQ(none.Count(), 0);
    EXPECT_TRUE(PartLoader::GetInvalidCamData(conn).empty());

    // The configuration goes: the sets are invalid, marked -1 and left out of the summaries.
    ASSERT_TRUE(ParamConfigWriter::DeleteConfig(ExpLib(), ConfigID(), 1));
    EXPECT_TRUE(PartLoader::GetPartCamDataProp(conn).empty());
    // The set rows are still in the part file; what went is the configuration in the expert
    // library. That is why the same connection now reports both sets as invalid, in their stored
    // order.
    std::vector<DataProperty> const invalid = PartLoader::GetInvalidCamData(conn);
    ASSERT_EQ(invalid.size(), 2u);
    EXPECT_EQ(invalid[0].GetItem(0).GetValue().ToInt64(), firstSet);
    DataProperty marked;
    ASSERT_EQ(PartLoader::GetCamDataProp(conn, firstSet, marked), 1);
    EXPECT_EQ(marked.GetItem(2).GetValue().vt(), VT_I8);
    EXPECT_EQ(marked.GetItem(2).GetValue().ToInt64(), -1);
    EXPECT_TRUE(marked.GetItem(0).GetValue().IsEmpty());

    // Re-pointing a set: the configuration first, the set second.
    ASSERT_TRUE(PartWriter::UpdateCamDataConfig(conn, firstSet, 9, 1));
    // Read back with plain SQL, by the set's id. Both ids are plain integers, so swapped arguments
    // would compile and show up only here.
    EXPECT_EQ(Count(conn, "select paramConfigID from qvPart_partCamData where id = " + std::to_string(firstSet) + ";"), 9);
    conn->CloseConnection();

    // A saved part whose configuration is gone is saved unchecked.
    auto const item = boost::make_shared<PartItem>(part, part->GetCamDataList()->at(1));
    // The part in memory still carries the id of the deleted configuration, and that must not
    // block the save.
    EXPECT_TRUE(PartManager::SaveExistPart(item, 1));
}

// Makes a save fail at successive stages by handing the database manager connections that fail on
// plan, then checks both traces a save can leave, the data-center row and the part file. Each
// stage puts the normal connections back before the next begins.
TEST_F(PartManaging, FailedSavesLeaveNoRowAndNoFile)
{
    // The third statement of the part file fails.
    PartPtr const part = PartBuilder::BuildRectPart("Plate", 60, 30, ConfigID());
    int64_t const id = part->GetID();
    boost::shared_ptr<FailingFileConnect> failing;
    DataBaseMgr::SetConnectionFactory([&](std::filesystem::path const& file) -> boost::shared_ptr<SQLiteConnect> {
        // Just the new part's own file gets the failing connection. Other databases opened
        // meanwhile work normally, so the failure can come from nowhere else.
        if (file != QvFileHelper::GetPartDBPath(id))
            return boost::make_shared<SQLiteConnect>();
        failing = boost::make_shared<FailingFileConnect>();
        failing->Plan().AtStatement(3);
        return failing;
    });
    EXPECT_FALSE(PartManager::SaveNewPart(part, Folder(), 0));
    // Without these two checks the test would also pass if the save had failed for some other
    // reason before it reached the planned statement.
    ASSERT_TRUE(failing);
    EXPECT_TRUE(failing->Plan().Failed());
    EXPECT_FALSE(HasRow(id));
    EXPECT_FALSE(HasFile(id));
    DataBaseMgr::SetConnectionFactory(nullptr);

    // The data-center row fails after the part file was committed.
    DataBaseMgr::GetInstance()->CloseDB();
    // The main database was closed first because the factory is asked only when a connection is
    // made; InitDB below then opens it through this factory. The part file connections come from
    // here too, but without a plan, so they succeed.
    DataBaseMgr::SetConnectionFactory([&](std::filesystem::path const& file) -> boost::shared_ptr<SQLiteConnect> {
        auto conn = boost::make_shared<FailingFileConnect>();
        if (file == QvFileHelper::GetMainDBPath())
            conn->Plan().OnSqlPrefix("insert into productStruct_data");
        return conn;
    });
    ASSERT_TRUE(DataBaseMgr::GetInstance()->InitDB().empty());
    PartPtr const second = PartBuilder::BuildRectPart("Plate", 60, 30, ConfigID());
    // The part file is complete at this point, so undoing the save means deleting a finished file
    // and not just rolling back a transaction.
    EXPECT_FALSE(PartManager::SaveNewPart(second, Folder(), 0));
    EXPECT_FALSE(HasFile(second->GetID()));
    EXPECT_FALSE(HasRow(second->GetID()));
    // A list: no row, and none of its files.
    PartPtr const third = PartBuilder::BuildRectPart("Third", 10, 10, ConfigID());
    // The folder's list in memory is counted as well, as an item left there would show a part that
    // has neither row nor file.
    size_t const items = Folder()->GetSubItemList()->size();
    EXPECT_FALSE(PartManager::SaveNewPartList({second, third}, Folder()));
    EXPECT_FALSE(HasFile(second->GetID()));
    EXPECT_FALSE(HasFile(third->GetID()));
    EXPECT_EQ(Folder()->GetSubItemList()->size(), items);
    DataBaseMgr::GetInstance()->CloseDB();
    DataBaseMgr::SetConnectionFactory(nullptr);
    ASSERT_TRUE(DataBaseMgr::GetInstance()->InitDB().empty());

    // A list that can be stored is stored whole.
    EXPECT_TRUE(PartManager::SaveNewPartList({second, third}, Folder()));
    // These are the same two objects whose saves failed above: a failed save must leave a part in
    // a state in which it can be stored later.
    EXPECT_TRUE(HasRow(second->GetID()) && HasFile(second->GetID()));
    EXPECT_TRUE(HasRow(third->GetID()) && HasFile(third->GetID()));
    EXPECT_EQ(Folder()->GetSubItemList()->size(), items + 2);

    // A file in the way: the part takes a new id.
    PartPtr const blocked = PartBuilder::BuildRectPart("Blocked", 10, 10, ConfigID());
    int64_t const taken = blocked->GetID();
    // The temporary stream is destroyed at the end of the statement, which closes the file, so its
    // content is on disk before the save meets it.
    std::ofstream(QvFileHelper::GetPartDBPath(taken)) << "someone else's";
    DataItemPtr const moved = PartManager::SaveNewPart(blocked, Folder(), 0);
    ASSERT_TRUE(moved);
    EXPECT_NE(moved->GetDataID(), taken);
    // The part object itself is renumbered, not just the stored item; otherwise the caller would
    // go on using an id that belongs to a foreign file.
    EXPECT_EQ(blocked->GetID(), moved->GetDataID());
    EXPECT_EQ(FileBytes(QvFileHelper::GetPartDBPath(taken)), "someone else's");
    EXPECT_TRUE(HasFile(moved->GetDataID()));

    // An existing part without its file is not saved, and its modify date stays.
    auto const lost = boost::make_shared<PartItem>(blocked, blocked->GetCamDataList()->front());
    std::filesystem::remove(QvFileHelper::GetPartDBPath(blocked->GetID()));
    EXPECT_FALSE(PartManager::SaveExistPart(lost, 0));
    // Saving an existing part must not make a fresh file in place of the lost one, because that
    // would hide the loss.
    EXPECT_FALSE(HasFile(blocked->GetID()));

    // No template.
    std::filesystem::remove(QvFileHelper::GetPartTplDBPath());
    // This stage comes last, since the template stays deleted for the rest of the test.
    PartPtr const orphan = PartBuilder::BuildRectPart("Orphan", 10, 10, ConfigID());
    EXPECT_FALSE(PartManager::SaveNewPart(orphan, Folder(), 0));
    EXPECT_FALSE(HasFile(orphan->GetID()));
    EXPECT_FALSE(HasRow(orphan->GetID()));
    std::vector<std::string> const warnings = Warnings(PartManager::LogTaskName);
    // Stops the test here if nothing was logged, because back() on an empty vector is undefined.
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings.back().find("PartTemplate.db"), std::string::npos) << warnings.back();
}

TEST_F(PartManaging, PartFilesFromOutside)
{
    PartPtr const part = PartBuilder::BuildRectPart("Plate", 60, 30, ConfigID());
    ASSERT_TRUE(PartManager::SaveNewPart(part, Folder(), 0));
    std::filesystem::path const stored = QvFileHelper::GetPartDBPath(part->GetID());
    // Id, name, comment and both times come from the caller, here 10 as creation and 20 as modify
    // time; geometry and sets come from the file. The values differ from the stored ones, so a
    // mix-up would show.
    PartPtr const read = PartLoader::LoadPart_onlyFromPartDbFile(stored.string(), 5, "Given", "c", 10, 20);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetID(), 5);
    EXPECT_EQ(read->GetName(), "Given");
    EXPECT_EQ(read->GetModifyTime(), 20);
    EXPECT_EQ(read->GetCamDataList()->size(), 1u);
    EXPECT_EQ(read->GetCadData()->GetPatternLoopList()->size(), 1u);
    EXPECT_EQ(read->IsModified(), 0);

    std::filesystem::path const dir = Root() / "outside";
    std::filesystem::create_directories(dir);
    // Expects a null part and exactly one new warning that names the path. An ASSERT that fails in
    // here leaves just the lambda, and the test goes on with the next file.
    auto refused = [&](std::filesystem::path const& path) {
        size_t const before = Warnings(PartWriter::LogTaskName).size();
        EXPECT_FALSE(PartLoader::LoadPart_onlyFromPartDbFile(path.string(), 5, "", "", 0, 0)) << path;
        std::vector<std::string> const after = Warnings(PartWriter::LogTaskName);
        ASSERT_EQ(after.size(), before + 1) << path;
        EXPECT_NE(after.back().find(path.string()), std::string::npos) << after.back();
    };
    refused(dir / "missing.db");
    EXPECT_FALSE(std::filesystem::exists(dir / "missing.db")) << "no file appears";
    // 4096 bytes without the SQLite header: the file exists and can be opened, but reading it as a
    // database fails.
    std::ofstream(dir / "garbage.db") << std::string(4096, 'x');
    refused(dir / "garbage.db");
    {
        // A proper database with the expected table name, so that the key is what sets it apart.
        // The key is set before the first statement because pages written earlier would not be
        // encrypted with it.
        SQLiteConnect other;
        other.ConnectDB((dir / "other-key.db").string(), SQLiteConnect::OpenMode::Create);
        std::string const key = "not the installation's key";
        other.SetPwd(key.data(), static_cast<int>(key.size()));
        other.ExecuteModify("create table qvPart_extProp (id integer);", 0);
        other.CloseConnection();
    }
    refused(dir / "other-key.db");

    // A file whose extended property table is a view.
    std::filesystem::copy_file(stored, dir / "view.db");
    {
        // Made from a copy, so the stored part stays intact. The view answers a query with one row
        // of constants, so a loader that merely tried to select from the name would accept the
        // file.
        auto const conn = DataBaseMgr::ConnectDB(dir / "view.db");
        conn->ExecuteModify("drop table qvPart_extProp;", 0);
        conn->ExecuteModify("create view qvPart_extProp as select 1, 'n', 0, 'v';", 0);
        conn->CloseConnection();
    }
    refused(dir / "view.db");
}
