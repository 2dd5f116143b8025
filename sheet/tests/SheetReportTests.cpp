// The sheet report's values: field texts from the sheet, the libraries and the machine path
// of its sequences, the NC values of its configuration read whatever type they are stored
// as, the part list, and the sheet picture; the seeded report and labels printed to PDF and
// read back, and a text sized in the designer printed at its size.
#include "SheetTestInstallation.h"

#include "basedata/QvFolderHelper.h"
#include "cutsequence/CutNodeManager.h"
#include "cutsequence/tests/support/SequenceSheet.h"
#include "dbwrapper/DBTransaction.h"
#include "drawwrapper/GplusViewPort.h"
#include "expertlib/ConfigItemLoader.h"
#include "expertlib/ConfigItemWriter.h"
#include "expertlib/ExpLibItemLoader.h"
#include "expertlib/NcGenerationRule.h"
#include "machinelib/MacItemLoader.h"
#include "machinelib/MacItemWriter.h"
#include "reportprinter/model/ImgRptEntity.h"
#include "reportprinter/model/ReportData.h"
#include "reportprinter/print/DirectPrintSetup.h"
#include "reportprinter/print/PdfPrintDevice.h"
#include "reportprinter/print/PrintProcedure.h"
#include "reportprinter/tests/PrintedPdf.h"
#include "reportprinter/tests/ReportWnd.h"
#include "reportprinter/tests/RptTestSupport.h"
#include "reportprinter/tests/support/ReportPdfCheck.h"
#include "reporttemplate/dialogs/StaticEntityPropPresenter.h"
#include "reporttemplate/edit/AddEntityCommand.h"
#include "reporttemplate/edit/RptCmdManager.h"
#include "reporttemplate/edit/TplEntityDrawer.h"
#include "reporttemplate/edit/TplEntityMgr.h"
#include "reporttemplate/model/BarCodeTplEntity.h"
#include "reporttemplate/model/DynImgEntity.h"
#include "reporttemplate/model/FieldTplEntity.h"
#include "reporttemplate/storage/ReportTplLoader.h"
#include "reporttemplate/storage/TplPageWriter.h"
#include "reporttemplate/tests/FakeChoosers.h"
#include "reporttemplate/tests/FakeEntityPropDialogs.h"
#include "sheet/SheetManager.h"
#include "sheet/SheetProcessor.h"
#include "sheet/ShtPageBuilder.h"
#include "testsupport/TempDir.h"
#include "utility/DebugWarner.h"
#include "utility/NumberText.h"
#include "utility/UnitHelper.h"
#include "utility/Variant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <numbers>
#include <optional>
#include <regex>

using namespace Quorvant;
using namespace Quorvant::Testing;

// (The off-screen GL support linked into these tests gives the leak checker its fontconfig
// suppression.)

namespace {

// Noon leaves room for local time: the day stays the 5th in zones from 12 hours behind UTC to just
// under 12 hours ahead.
constexpr int64_t Noon20240305 = 1709640000; // 2024-03-05 12:00 UTC

// A test first fills the layout in m_seq, through PlaceParts or by placing parts itself, then
// stores NC values with SetNc, and then calls Build, which reads the layout as it stands at that
// moment. The ShtPageBuilder comes last, as it gets the configuration and the material through the
// ids on the sheet.
class SheetReport : public SheetTestInstallation {
protected:
    void SetUp() override
    {
        SheetTestInstallation::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function. Without this check the code
        // below would go on and use m_size, which may not have been set.
        if (HasFatalFailure())
            return;
        // The sequencing sheet's size, 3000 x 1500, under the seeded thickness.
        m_bigSize = boost::make_shared<RectMaterial>();
        m_bigSize->SetParentID(m_size->GetParentID());
        m_bigSize->SetName("3000x1500");
        m_bigSize->SetWidth(3000);
        m_bigSize->SetHeight(1500);
        ASSERT_TRUE(MatLibWriter::SaveMatSize(MatLib(), m_bigSize, 1, 1));
    }

    static boost::shared_ptr<DBConnect> MacLib() { return DataBaseMgr::GetInstance()->GetMacLibDBConnect(); }
    // The configuration leads to its expert library item and that to the machine. The id is needed
    // because the types of the NC keys are stored per machine in the machine library, while their
    // values are stored per configuration in the expert library.
    int64_t MacID() const
    {
        return ExpLibItemLoader::GetMacIDByExpLibItem(ExpLib(), ParamConfigLoader::GetExpLibItemID(ExpLib(), ConfigID()));
    }
    // Stores the NC values (stored texts by unique id) of the test configuration.
    void SetNc(const std::map<int, std::string>& values) const
    {
        // The rule is loaded against the machine's current key types, so a type changed by
        // SetNcType beforehand applies to the values saved here.
        NcGenerationRulePtr rule = ConfigItemLoader::LoadNcGenerationRule(
            ExpLib(), ConfigID(), MacItemLoader::LoadMacNCConfigType(MacLib(), MacID()));
        for (const NCConfigValPtr& v : *rule->GetNCConfigVal()) {
            // Keys missing from the map keep their stored value. A key in the map that the machine
            // doesn't have is passed over without a failure, so a mistyped id shows up only in the
            // expectations of the test.
            const auto found = values.find(v->GetNCConfigType()->GetUniqueID());
            if (found != values.end())
                v->SetNCConfigVal(found->second, 0);
        }
        // The values must reach the library: the sheet carries only the configuration's id, so a
        // change to the rule in memory would never be seen by the builder.
        ASSERT_TRUE(ConfigItemWriter::SaveNCConfigItem(ExpLib(), rule, 1));
    }
    // Gives the machine's key the data type.
    void SetNcType(int uniqueID, tagBasicDataType type) const
    {
        // The whole list is loaded, one entry changed, and the whole list saved again. The values
        // stored for the configuration are not rewritten here; a test that wants them under the
        // new type calls SetNc afterwards.
        NCConfigTypeListPtr types = MacItemLoader::LoadMacNCConfigType(MacLib(), MacID());
        for (const NCConfigTypePtr& t : *types)
            if (t->GetUniqueID() == uniqueID)
                t->SetNCConfigDataType(type);
        ASSERT_TRUE(MacItemWriter::SaveNCConfigTypes(MacLib(), MacID(), types, 0, 1));
    }

    // The sheet of the layout's placements on the 3000 x 1500 size, with a sequence for every
    // loop when asked, its cache filled.
    SheetPtr Build(bool sequences, int64_t sizeID = -2)
    {
        auto sheet = boost::make_shared<Sheet>();
        sheet->SetName("Sheet 7");
        // -2 means the 3000 x 1500 size. -1 is already what a sheet without a size holds, and any
        // other number goes through as it is, so a test can pass an id that no size has.
        sheet->SetMatSizeID(sizeID == -2 ? m_bigSize->GetID() : sizeID);
        sheet->SetParamConfigID(ConfigID());
        sheet->SetPartPmts(m_seq.Layout().Placements());
        sheet->SetPartInsts(m_seq.Instances());
        if (sequences)
            sheet->SetCutSeqs(m_seq.SequenceAll());
        // The cache is filled from what the sheet holds by now, so this follows the setters. With
        // a size the library doesn't know, the cache is left without a border.
        SheetProcessor::UpdateSheetCache(sheet);
        return sheet;
    }
    // The machine path as the report must build it, the oracle of the path items.
    CutNodeListPtr PathOf(const Sheet& sheet) const
    {
        // The path starts at the corner of the size that the configuration's rule names, so the
        // rapid length depends on that rule too. The corner is taken from m_bigSize whatever the
        // sheet's own size is, which makes the result right only for sheets built on that size.
        const CutSequenceGenerationRulePtr rule = ConfigItemLoader::LoadCutSequenceGenerationRule(ExpLib(), ConfigID());
        const Point2D start = m_bigSize->GetOuterRect().GetCornerPt(rule->GetStartCorner());
        return CutNodeManager::CutSequences2CutNodes(start, sheet.GetCutSeqs());
    }
    // The 100 x 50 plate with a round hole of radius 10: a 1 x 2 grid and a single copy; and
    // a ring once.
    void PlaceParts()
    {
        m_plate = SheetFixture::BuildPart(
            "Plate", {SheetFixture::RectangleLoop(0, 0, 100, 50), SheetFixture::CircleLoop(Point2D(50, 25), 10)});
        m_ring = SheetFixture::BuildPart("Ring", {SheetFixture::CircleLoop(Point2D(30, 30), 30)});
        // With the single copy below this makes three plates and one ring: four instances, two
        // distinct parts and 3 x 2 + 1 = 7 loops. The part counts, pierce counts, list rows and
        // labels expected in the tests follow from these numbers.
        m_seq.Layout().PlaceGrid(m_plate, Point2D(200, 200), 1, 2, 150, 0);
        m_seq.Layout().Place(m_ring, Point2D(200, 600));
        m_seq.Layout().Place(m_plate, Point2D(800, 800));
    }
    std::string Field(ShtPageBuilder& b, tagBindItemType item) { return b.GetFieldValue(item); }

    SequenceSheet m_seq;
    boost::shared_ptr<RectMaterial> m_bigSize;
    PartPtr m_plate, m_ring;
};

// Whether a pixel within the box around (x, y) is near the colour.
bool ColourNear(const DecodedBmp& bmp, int x0, int y0, int x1, int y1, COLORREF colour, int tolerance)
{
    // Both ends of the box are included and are clamped to the bitmap, so callers may pass
    // coordinates beyond its edge. A box that lies wholly outside has no pixels and gives false.
    for (int y = std::max(y0, 0); y <= std::min(y1, bmp.height - 1); ++y)
        for (int x = std::max(x0, 0); x <= std::min(x1, bmp.width - 1); ++x) {
            const COLORREF c = bmp.At(x, y);
            // One pixel has to be near in all three channels at once; near reds and near blues in
            // different pixels don't add up to a match.
            if (std::abs(GetRValue(c) - GetRValue(colour)) <= tolerance &&
                std::abs(GetGValue(c) - GetGValue(colour)) <= tolerance &&
                std::abs(GetBValue(c) - GetBValue(colour)) <= tolerance)
                return true;
        }
    return false;
}

} // namespace

TEST(SheetReportFormats, TimesAndNcValuesAsTheReportShowsThem)
{
    struct Travel {
        double length;
        int speed;
        int seconds;
        const char* text;
    } travels[] = {{12345.6, 6000, 123, "2m3s"}, {0.0, 6000, 0, "0m0s"}, {5000, 0, 0, "0m0s"}, {60000, 1000, 3600, "60m0s"}};
    // Speed is length per minute and seconds are cut off, not rounded: 12345.6 / 6000 x 60 =
    // 123.456, so 123 s and "2m3s". A speed of 0 gives 0 s instead of a division by zero, and
    // minutes run on past 59, so an hour reads "60m0s".
    for (const Travel& t : travels) {
        SCOPED_TRACE(t.length);
        EXPECT_EQ(ShtPageBuilder::TravelTime(t.length, t.speed), t.seconds);
        EXPECT_EQ(ShtPageBuilder::MinutesSeconds(ShtPageBuilder::TravelTime(t.length, t.speed)), t.text);
    }
    EXPECT_EQ(ShtPageBuilder::MinutesSeconds(static_cast<int>(125.7)), "2m5s");

    struct Value {
        Variant value;
        double number;
        int integer;
    } values[] = {{Variant(6000), 6000, 6000},          {Variant(6000.0), 6000, 6000},
                  {Variant(6000.9), 6000.9, 6000},      {Variant(-2.5), -2.5, -2},
                  {Variant("6000.5"), 6000.5, 6000},    {Variant("1,5"), 1, 1},
                  {Variant(int64_t(7)), 7, 7},          {Variant(), 0, 0},
                  {Variant(1e12), 1e12, INT_MAX},       {Variant(std::nan("")), 0, 0}};
    // Integers are cut towards zero, so 6000.9 gives 6000 and -2.5 gives -2. Text is read up to
    // the first character that doesn't fit, hence 1 for "1,5". An empty value gives 0, 1e12 is
    // held at INT_MAX, and NaN becomes 0 as an integer.
    for (const Value& v : values) {
        SCOPED_TRACE(v.value.vt());
        // NaN equals nothing, itself included, so that row is left out of the number comparison
        // and checked only as an integer.
        if (!std::isnan(v.value.ToDouble())) {
            EXPECT_DOUBLE_EQ(ShtPageBuilder::NcNumber(v.value), v.number);
        }
        EXPECT_EQ(ShtPageBuilder::NcInteger(v.value), v.integer);
    }
}

TEST_F(SheetReport, FieldTextsFromTheSheetTheLibrariesAndTheMachinePath)
{
    PlaceParts();
    SheetPtr const sheet = Build(true);
    CutNodeListPtr const path = PathOf(*sheet);
    const int pierces = CutNodeManager::GetPierceCount(path);
    // The count is the divisor of the stored pierce time below, so zero must stop the test here.
    ASSERT_GT(pierces, 0);
    // A pierce time of 125.7 s in all.
    SetNc({{1800, "6000"}, {1801, "20000"}, {1802, NumberText::Format("%.6f", 125.7 / pierces)}, {1803, "0.01"},
           {1804, "0.002"}, {1805, "0.3"}});

    ShtPageBuilder b(sheet, "Task A");
    // Replaces the builder's clock, so the print date can be compared with a fixed text.
    b.SetClock([] { return Noon20240305; });
    DataProperty mat, thick;
    // The sheet knows only its size. The size leads to its thickness, and the thickness to the
    // material, so both records are reached from the one id.
    const int64_t thickID = MatLibLoader::GetMatThickID(MatLib(), m_bigSize->GetID());
    ASSERT_EQ(MatLibLoader::GetMatProp(MatLib(), MatLibLoader::GetMatID(MatLib(), thickID), mat), 1);
    ASSERT_EQ(MatLibLoader::GetMatThickProp(MatLib(), thickID, thick), 1);

    const double cut = CutNodeManager::GetCutPathLength(path), rapid = CutNodeManager::GetRapidLength(path);
    // As the expectations use them, 1800 and 1801 hold the cutting and the rapid speed, 1802 the
    // seconds per pierce, and 1803, 1804 and 1805 the cost per unit of cut length, per unit of
    // rapid length and per pierce.
    const int cutTime = ShtPageBuilder::TravelTime(cut, 6000), rapidTime = ShtPageBuilder::TravelTime(rapid, 20000);
    // Each plate has an outline of 300 and a hole of 20 pi, and the ring adds 60 pi: 900 + 120 pi,
    // printed as 1277.0. It is worked out from the parts' shapes, not from the path.
    const double contour = 3 * (300 + 20 * std::numbers::pi) + 60 * std::numbers::pi;
    // The total time adds seconds that were already cut off: 125.7 s of piercing goes in as 125.
    // The total cost is the other way round, summed in full and rounded once. The last two rows
    // are items the builder doesn't answer as single fields; they give an empty text.
    struct Case {
        tagBindItemType item;
        std::string text;
    } cases[] = {
        {BIND_SHEET_NAME, "Sheet 7"},
        {BIND_TASK_NAME, "Task A"},
        {BIND_PRINT_DATE, "2024-03-05"},
        {BIND_SHEET_SIZE, "3000.00x1500.00"},
        {BIND_MATERIAL_TYPE, mat.GetItem(1).GetValue().ToText()},
        {BIND_MATERIAL_THICKNESS, NumberText::Format("%.1f", thick.GetItem(3).GetValue().ToDouble())},
        {BIND_PART_COUNT, "4"},
        {BIND_TOTAL_PATH_LENGTH, NumberText::Format("%.1f", CutNodeManager::GetTotalPathLength(path))},
        {BIND_CUT_PATH_LENGTH, NumberText::Format("%.1f", cut)},
        {BIND_RAPID_MOVE_LENGTH, NumberText::Format("%.1f", rapid)},
        {BIND_PIERCE_COUNT, NumberText::Format("%d", pierces)},
        {BIND_ALL_CONTOUR_LENGTH, NumberText::Format("%.1f", contour)},
        {BIND_PIERCE_TIME, "2m5s"},
        {BIND_CUT_TIME, ShtPageBuilder::MinutesSeconds(cutTime)},
        {BIND_RAPID_MOVE_TIME, ShtPageBuilder::MinutesSeconds(rapidTime)},
        {BIND_TOTAL_TIME, ShtPageBuilder::MinutesSeconds(125 + cutTime + rapidTime)},
        {BIND_CUT_COST, NumberText::Format("%.1f", 0.01 * cut)},
        {BIND_RAPID_MOVE_COST, NumberText::Format("%.1f", 0.002 * rapid)},
        {BIND_PIERCE_COST, NumberText::Format("%.1f", 0.3 * pierces)},
        {BIND_TOTAL_COST, NumberText::Format("%.1f", 0.01 * cut + 0.002 * rapid + 0.3 * pierces)},
        {BIND_SHEET_COUNT, ""},
        {BIND_PART_NAME, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Field(b, c.item), c.text) << c.item;
    // Guards the comparisons above: with an empty path, expected and actual times would agree at
    // "0m0s" and prove nothing.
    EXPECT_GT(cutTime, 0);
    // The two items without a field text have not raised a message either.
    EXPECT_EQ(m_seq.Sink().Messages().size(), 0u) << m_seq.Sink().LastText();
}

TEST_F(SheetReport, WithoutSequencesOrSpeedsThePathItemsAreZero)
{
    PlaceParts();
    SetNc({{1800, "0"}, {1801, "20000"}, {1802, "0.5"}, {1803, "0.01"}, {1804, "0.00001"}, {1805, "0.3"}});
    const double contour = 3 * (300 + 20 * std::numbers::pi) + 60 * std::numbers::pi;
    {
        SCOPED_TRACE("no sequences");
        // The speeds and costs are only partly zero here, so the zeros below come from the missing
        // path. Lengths and the pierce count then read "0", while costs keep their decimal and
        // read "0.0".
        ShtPageBuilder b(Build(false), "");
        for (tagBindItemType item : {BIND_TOTAL_PATH_LENGTH, BIND_CUT_PATH_LENGTH, BIND_RAPID_MOVE_LENGTH, BIND_PIERCE_COUNT})
            EXPECT_EQ(b.GetFieldValue(item), "0") << item;
        for (tagBindItemType item : {BIND_CUT_COST, BIND_RAPID_MOVE_COST, BIND_PIERCE_COST, BIND_TOTAL_COST})
            EXPECT_EQ(b.GetFieldValue(item), "0.0") << item;
        for (tagBindItemType item : {BIND_CUT_TIME, BIND_RAPID_MOVE_TIME, BIND_PIERCE_TIME, BIND_TOTAL_TIME})
            EXPECT_EQ(b.GetFieldValue(item), "0m0s") << item;
        // The contour length comes from the parts and not from the sequences, so it keeps its
        // value on a sheet without any.
        EXPECT_EQ(b.GetFieldValue(BIND_ALL_CONTOUR_LENGTH), NumberText::Format("%.1f", contour));
    }
    {
        SCOPED_TRACE("speed 0 and a rapid cost below 0.0001");
        ShtPageBuilder b(Build(true), "");
        EXPECT_EQ(b.GetFieldValue(BIND_CUT_TIME), "0m0s");
        EXPECT_EQ(b.GetFieldValue(BIND_RAPID_MOVE_COST), "0.0");
        // Each time uses its own speed: a cutting speed of 0 leaves the rapid time alone.
        EXPECT_NE(b.GetFieldValue(BIND_RAPID_MOVE_TIME), "0m0s");
    }
}

TEST_F(SheetReport, UtilisationIsZeroOrAPercentage)
{
    {
        // Nothing has been placed yet, so the layout is still empty. This block must stay ahead of
        // the Place calls. An empty sheet reads "0" without a decimal, unlike the "75.0" further
        // down.
        ShtPageBuilder empty(Build(false), "");
        EXPECT_EQ(empty.GetFieldValue(BIND_SHEET_UTILIZATION), "0");
        EXPECT_EQ(empty.GetFieldValue(BIND_PART_COUNT), "0");
        EXPECT_EQ(empty.GetTableColData(0, BIND_PART_LIST, BIND_ROW_NUM)->GetColumnValue()->size(), 0u);
    }
    // Three quarters of the 3000 x 1500 sheet.
    PartPtr const block = SheetFixture::RectanglePart(1500, 750);
    m_seq.Layout().Place(block, Point2D(0, 0));
    m_seq.Layout().Place(block, Point2D(1500, 0));
    m_seq.Layout().Place(block, Point2D(0, 750));
    ShtPageBuilder b(Build(false), "");
    // Each block covers 1,125,000 of 4,500,000, a quarter. The field shows a percentage, whereas
    // Sheet::CalcMatUtil gives the share as a fraction.
    EXPECT_EQ(b.GetFieldValue(BIND_SHEET_UTILIZATION), "75.0");
}

// A machine whose cutting speed is a real, and whose pierce time is an integer, gives the
// times of the values it holds.
TEST_F(SheetReport, NcKeysAreReadByTheTypeTheyHold)
{
    PlaceParts();
    SheetPtr const sheet = Build(true);
    SetNc({{1800, "6000"}, {1802, "2"}});
    // Taken with a builder of its own before the key types change, as the reference for the
    // reading afterwards.
    const std::string asInteger = ShtPageBuilder(sheet, "").GetFieldValue(BIND_CUT_TIME);
    SetNcType(1800, BDT_DOUBLE);
    SetNcType(1802, BDT_INT);
    // Saved again after the type changes, so that SetNc loads the new types and stores the values
    // under them: the speed as a real, the pierce time as an integer.
    SetNc({{1800, "6000.0"}, {1802, "2"}});
    ShtPageBuilder b(sheet, "");
    EXPECT_EQ(b.GetFieldValue(BIND_CUT_TIME), asInteger);
    EXPECT_NE(asInteger, "0m0s");
    const int pierces = CutNodeManager::GetPierceCount(PathOf(*sheet));
    // Two whole seconds for each pierce on the path, so an integer pierce time must not be lost or
    // read as 0.
    EXPECT_EQ(b.GetFieldValue(BIND_PIERCE_TIME), ShtPageBuilder::MinutesSeconds(2 * pierces));
}

TEST_F(SheetReport, PartListHasOneRowPerDistinctPart)
{
    PlaceParts();
    ShtPageBuilder b(Build(false), "");
    // With either of these at zero the weights on both sides would be "0.0" and the comparison
    // below would pass without testing anything.
    ASSERT_GT(b.GetMatGravity(), 0.0);
    ASSERT_GT(b.GetMatThickness(), 0.0);
    const double plateArea = PartManager::GetPartArea(m_plate->GetCadData().get());
    const double ringArea = PartManager::GetPartArea(m_ring->GetCadData().get());
    EXPECT_NEAR(plateArea, 5000 - 100 * std::numbers::pi, 0.5);
    // The column index 3 has no bearing on the content; the builder only has to hand it back with
    // the data. The column is dereferenced without a check, so the builder must return one even
    // when it has no cells.
    const auto cells = [&](tagBindItemType column) {
        ColumnDataPtr const data = b.GetTableColData(3, BIND_PART_LIST, column);
        EXPECT_EQ(data->GetColumnIndex(), 3);
        return *data->GetColumnValue();
    };
    using Texts = std::vector<std::string>;
    EXPECT_EQ(cells(BIND_ROW_NUM), (Texts{"1", "2"}));
    EXPECT_EQ(cells(BIND_PART_NAME), (Texts{"Plate", "Ring"}));
    // The grid's two plates and the single one fall into one row, because rows go by part and not
    // by placement.
    EXPECT_EQ(cells(BIND_PART_COUNT), (Texts{"3", "1"}));
    // The size is the extent of the outline: a ring of radius 30 measures 60 by 60.
    EXPECT_EQ(cells(BIND_PART_SIZE), (Texts{"100.00x50.00", "60.00x60.00"}));
    EXPECT_EQ(cells(BIND_PART_AREA),
              (Texts{NumberText::Format("%.1f", plateArea), NumberText::Format("%.1f", ringArea)}));
    // Weight is area times thickness times this factor, with the plate's hole already taken off
    // its area.
    const double k = b.GetMatThickness() * b.GetMatGravity();
    EXPECT_EQ(cells(BIND_PART_WEIGHT),
              (Texts{NumberText::Format("%.1f", k * plateArea), NumberText::Format("%.1f", k * ringArea)}));
    EXPECT_TRUE(cells(BIND_SHEET_NAME).empty()) << "an unknown column";
    // Asking for a table the sheet page doesn't offer gives an empty column too, not a null one.
    EXPECT_TRUE(b.GetTableColData(0, BIND_SHEET_LIST, BIND_ROW_NUM)->GetColumnValue()->empty());
}

TEST_F(SheetReport, AMissingMaterialOrSizeGivesZerosAndEmptyTexts)
{
    PlaceParts();
    SetNc({{1800, "6000"}});
    ShtPageBuilder b(Build(true, 987654321), "");
    const std::vector<MessageRequest> boxes = m_seq.Sink().Messages();
    // Read before any field is asked for, so both boxes come from building the page builder: error
    // 1 first, then error 2.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].text.find("ShtPageBuilder::ShtPageBuilder: error 1."), std::string::npos) << boxes[0].text;
    EXPECT_NE(boxes[1].text.find("ShtPageBuilder::ShtPageBuilder: error 2."), std::string::npos) << boxes[1].text;
    EXPECT_EQ(b.GetMatGravity(), 0.0);
    EXPECT_EQ(b.GetMatThickness(), 0.0);
    EXPECT_EQ(b.GetFieldValue(BIND_MATERIAL_TYPE), "");
    EXPECT_EQ(b.GetFieldValue(BIND_MATERIAL_THICKNESS), "");
    // Build(true) did give the sheet its sequences. With no size there is no corner for the path
    // to start from, and the path items read as they do for a sheet without sequences.
    EXPECT_EQ(b.GetFieldValue(BIND_CUT_PATH_LENGTH), "0");
    EXPECT_EQ(b.GetFieldValue(BIND_CUT_TIME), "0m0s");
    EXPECT_EQ(b.GetFieldValue(BIND_SHEET_SIZE), "0.00x0.00") << "no border in the cache, no size";
    bool warned = false;
    const LogMessageListPtr log = LogMgr::ReadAllLogMsg();
    // One entry under the builder's task name is enough; the log may hold others.
    for (const LogMessagePtr& m : *log)
        warned = warned || m->GetTaskName() == ShtPageBuilder::LogTaskName;
    EXPECT_TRUE(warned);
    // The parts are still listed, so front() has a row to return; only the thickness and the
    // gravity are zero, and with them the weight.
    EXPECT_EQ(b.GetTableColData(0, BIND_PART_LIST, BIND_PART_WEIGHT)->GetColumnValue()->front(), "0.0");
}

TEST_F(SheetReport, SheetPictureHasTheAskedSizeTheBorderAndThePartNumbers)
{
    PlaceParts();
    const COLORREF numberColour = RGB(220, 0, 0);
    // Set before the picture is drawn, since the search below looks for the numbers by this
    // colour.
    Options().GetDisplayParam()->GetPartNoFont()->SetFontColor(numberColour);
    Options().GetDisplayParam()->GetPartNoFont()->SetFontSize(200);
    SheetPtr const sheet = Build(false);
    ShtPageBuilder b(sheet, "");
    // One picture is wider than high and the other higher than wide. Width limits the fit in both:
    // 3000 / 400 = 7.5 units per pixel against 1500 / 300 = 5, and 2.5 against 0.88.
    for (auto [w, h] : {std::pair{400, 300}, std::pair{1200, 1700}}) {
        SCOPED_TRACE(w);
        ImgDataPtr const image = b.GetImageValue(w, h, BIND_SHEET_PREVIEW);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->GetExt(), "bmp");
        const DecodedBmp bmp(*image);
        ASSERT_TRUE(bmp.ok);
        EXPECT_EQ(bmp.width, w);
        EXPECT_EQ(bmp.height, h);
        // The size written in the bitmap's header has to agree with the number of bytes handed
        // over.
        EXPECT_EQ(bmp.fileSize, static_cast<uint32_t>(image->GetSize()));
        // The 3000 x 1500 border, fitted with the margin applied twice, in black (a smoothed
        // line of 1 pixel gives two grey ones).
        double leftX = 0, bottomY = 0;
        // The scale is in sheet units per pixel, about 7.65 for the picture 400 pixels wide.
        // GetFitAllParam also sets leftX and bottomY, the sheet point at the lower left of the
        // view, so it has to run before px and py are used.
        const double scale = GplusViewPort::GetFitAllParam(w, h, 0, 3000, 0, 1500, 1.01, leftX, bottomY) * 1.01 / w;
        const auto px = [&](double x) { return static_cast<int>(std::lround((x - leftX) / scale)); };
        // Sheet y grows upwards and bitmap rows grow downwards, so the row is counted back from
        // the height.
        const auto py = [&](double y) { return static_cast<int>(std::lround(h - (y - bottomY) / scale)); };
        // The middle of the left border and, next, the middle of the lower one, each searched two
        // pixels to either side to allow for rounding. The wide tolerance accepts the greys of a
        // smoothed line.
        EXPECT_TRUE(ColourNear(bmp, px(0) - 2, py(750), px(0) + 2, py(750), RGB(0, 0, 0), 160)) << px(0);
        EXPECT_TRUE(ColourNear(bmp, px(1500), py(0) - 2, px(1500), py(0) + 2, RGB(0, 0, 0), 160)) << py(0);
        EXPECT_EQ(bmp.At(w - 1, 0), RGB(255, 255, 255));
        // The number of each part just right of every instance's centre.
        for (const PartInstancePtr& instance : *sheet->GetPartInsts()) {
            const Point2D c = instance->GetCenterPt();
            EXPECT_TRUE(ColourNear(bmp, px(c.X()) - 1, py(c.Y()) - 12, px(c.X()) + 14, py(c.Y()) + 12, numberColour, 40))
                << c.X() << " " << c.Y();
        }
    }
    // Drawing the pictures must leave no files behind; a temp folder that was never made counts as
    // well.
    EXPECT_TRUE(!std::filesystem::exists(QvFolderHelper::GetTempPath()) ||
                std::filesystem::is_empty(QvFolderHelper::GetTempPath()));

    // An item that is not a picture gives an image object without data, so callers get no null
    // pointer but must look at the size.
    ImgDataPtr const other = b.GetImageValue(400, 300, BIND_SHEET_NAME);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->GetSize(), 0);
    // A cache without a border (a sheet made in the session, never loaded) gives the picture
    // of the material size's border; with no size either the picture is white.
    const ImgDataPtr cached = b.GetImageValue(400, 300, BIND_SHEET_PREVIEW);
    sheet->GetSheetCache()->SetBorderLines(boost::shared_ptr<LineArc2DList>());
    const ImgDataPtr fromSize = b.GetImageValue(400, 300, BIND_SHEET_PREVIEW);
    // Checked as fatal first, because the byte comparison below reads that many bytes from both
    // images.
    ASSERT_EQ(fromSize->GetSize(), cached->GetSize());
    EXPECT_EQ(std::memcmp(fromSize->GetData(), cached->GetData(), static_cast<size_t>(cached->GetSize())), 0);
    // The builder from above is kept and only the sheet is changed, so the picture has to be made
    // from the sheet's present state. The border is still null here.
    sheet->SetMatSizeID(987654321);
    const DecodedBmp white(*b.GetImageValue(40, 30, BIND_SHEET_PREVIEW));
    ASSERT_EQ(white.width, 40);
    // With a tolerance of 200 a pixel counts as dark when none of its channels is above 200, which
    // catches a smoothed or thin line as well as a black one.
    EXPECT_FALSE(ColourNear(white, 0, 0, 39, 29, RGB(0, 0, 0), 200));
}

// The page walk of the base asks the builder: a field, the picture at its template size and
// the part list's columns.
TEST_F(SheetReport, ASheetPageIsFilledThroughThePageWalk)
{
    PlaceParts();
    auto name = MakeTplEntity<FieldTplEntity>(40, 40, 300, 60);
    name->SetBindItemType(BIND_SHEET_NAME);
    // The rectangle sets the size of the picture asked for: 440 - 40 = 400 by 380 - 80 = 300,
    // checked on the bitmap below.
    auto picture = MakeTplEntity<DynImgEntity>(40, 80, 440, 380);
    picture->SetBindItemType(BIND_SHEET_PREVIEW);
    GridTplEntityPtr const grid = MakeGrid(400, 30, 20, 5, {40, 120});
    grid->GetGridColumnList()->at(0)->SetBindItemType(BIND_ROW_NUM);
    grid->GetGridColumnList()->at(1)->SetBindItemType(BIND_PART_NAME);
    ShtPageBuilder b(Build(false), "");
    ReportPageListPtr const pages = b.GenRptPageList(MakeRptTplPage({name, picture, grid}));
    ASSERT_EQ(pages->size(), 1u);
    const RptEntityList& entities = *pages->front()->GetRptEntityList();
    // The entities come out in the order of the template, so the casts below can go by position:
    // field, picture, table.
    ASSERT_EQ(entities.size(), 3u);
    auto const text = boost::dynamic_pointer_cast<TextRptEntity>(entities.at(0));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetContent(), "Sheet 7");
    auto const image = boost::dynamic_pointer_cast<ImgRptEntity>(entities.at(1));
    ASSERT_TRUE(image && image->GetImageData());
    const DecodedBmp bmp(*image->GetImageData());
    EXPECT_EQ(bmp.width, 400);
    EXPECT_EQ(bmp.height, 300);
    auto const table = boost::dynamic_pointer_cast<TableRptEntity>(entities.at(2));
    ASSERT_TRUE(table);
    // Column 1 of the grid was bound to the part names, so it carries the two rows of the part
    // list, one per distinct part.
    EXPECT_EQ(*table->GetColumnDataList()->at(1)->GetColumnValue(), (std::vector<std::string>{"Plate", "Ring"}));
}

namespace {

// The seeded report templates of the installation's report library.
ReportTplPtr SeededTemplate(tagReportTplType type)
{
    // The result is null when nothing could be loaded or no template has the type. Callers assert
    // on it before use. Of several templates of one type the first is taken.
    const ReportTplListPtr all = ReportTplLoader::LoadAllReportTpl(1);
    const ReportTplListPtr ofType = all ? all->GetTplByType(type) : ReportTplListPtr();
    return ofType && !ofType->empty() ? ofType->at(0) : ReportTplPtr();
}

// The rectangle, in points of the printed page, of the first field of the page bound to the
// item (the seeded page places every entity where the template has it).
struct PointBox {
    double left = 0, top = 0, right = 0, bottom = 0;
};
PointBox PointsOf(const QvRect& r)
{
    return PointBox{ReportPdfCheck::Points(r.left), ReportPdfCheck::Points(r.top), ReportPdfCheck::Points(r.right),
                    ReportPdfCheck::Points(r.bottom)};
}
std::optional<PointBox> FieldBoxOf(const ReportTplPage& page, tagBindItemType item)
{
    // The type is tested first, so the cast is dereferenced only for fields. Bar codes can be
    // bound to the same items but are passed over. Without a match the result is empty, which the
    // callers assert on.
    for (const ITplEntityPtr& e : *page.GetTplEntityList())
        if (e->GetType() == ENTITY_FIELD && boost::dynamic_pointer_cast<IBindableEntity>(e)->GetBindItemType() == item)
            return PointsOf(e->GetEntityRect());
    return std::nullopt;
}

// The report printed into a PDF file through the report printer's own PDF device.
void PrintReportPdf(const ReportDataPtr& report, const std::filesystem::path& pdf)
{
    // The assertions leave only this function when they fail, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE; otherwise a test would go on to read a PDF that was never written.
    PdfPrintDevice device(pdf.string());
    DirectPrintSetup setup(device);
    ReportWnd wnd(report);
    ASSERT_TRUE(PrintProcedure().Run(wnd, setup));
    ASSERT_TRUE(std::filesystem::exists(pdf));
}

// The seeded template of the type and the sheet's report from it (one page), printed into
// the file.
struct SeededReport {
    ReportTplPtr tpl;
    ReportDataPtr report;
};
// The results go out through a parameter because the ASSERT macros can be used only in functions
// that return void. When one fails, out may be filled in part.
void PrintSeeded(tagReportTplType type, const SheetPtr& sheet, const std::filesystem::path& pdf, SeededReport& out)
{
    out.tpl = SeededTemplate(type);
    ASSERT_TRUE(out.tpl);
    out.report = SheetProcessor::GenerateSheetRpt(sheet, "Task A", out.tpl);
    ASSERT_EQ(out.report->GetReportPageList()->size(), 1u);
    ASSERT_NO_FATAL_FAILURE(PrintReportPdf(out.report, pdf));
}

} // namespace

// Bar codes on a sheet report page, printed to PDF and read back with zbar at 300 dpi where
// the page puts them: a Code 128 bound to the sheet's name, a Code 93 bound to the task's, an
// EAN-13 of its own text, and a code without text that leaves its place blank.
TEST_F(SheetReport, BarCodesOfASheetPagePrintBoundAndReadBack)
{
    PlaceParts();
    auto sheetName = MakeTplEntity<BarCodeTplEntity>(40, 40, 400, 110);
    sheetName->SetBindItemType(BIND_SHEET_NAME);
    // A bound code takes its text from the sheet; this content must not appear in the print.
    sheetName->SetContent("IGNORED");
    auto taskName = MakeTplEntity<BarCodeTplEntity>(40, 140, 400, 210);
    taskName->SetBarCodeType(BarCodeTplEntity::Code93);
    taskName->SetBindItemType(BIND_TASK_NAME);
    auto fixed = MakeTplEntity<BarCodeTplEntity>(40, 240, 300, 310);
    fixed->SetBarCodeType(BarCodeTplEntity::Ean13);
    // Twelve digits are given and the thirteenth is the check digit. With weights 1 and 3 in turn
    // the sum is 89, and 1 is missing to the next ten, so the code reads 4006381333931.
    fixed->SetContent("400638133393");
    auto blank = MakeTplEntity<BarCodeTplEntity>(40, 340, 300, 410);
    ShtPageBuilder b(Build(false), "TASK 12");
    auto report = boost::make_shared<ReportData>();
    report->SetReportPageList(b.GenRptPageList(MakeRptTplPage({sheetName, taskName, fixed, blank})));
    ASSERT_EQ(report->GetReportPageList()->size(), 1u);
    const RptEntityList& entities = *report->GetReportPageList()->front()->GetRptEntityList();
    ASSERT_EQ(entities.size(), 4u);
    // The code without text is still an entity of the page; it just prints nothing.
    for (const IRptEntityPtr& entity : entities)
        EXPECT_EQ(entity->GetType(), RPT_ENTITY_BARCODE);

    TempDir dir;
    const std::filesystem::path pdf = dir / "sheet.pdf";
    ASSERT_NO_FATAL_FAILURE(PrintReportPdf(report, pdf));
    const std::vector<GreyPage> grey = PrintedPdf(pdf).Pages(300);
    ASSERT_EQ(grey.size(), 1u);
    // From template pixels to inches and on to pixels at 300 dpi, the resolution the page is
    // rendered at.
    const auto px = [](int templatePixels) { return UnitHelper::InchesToPixels(UnitHelper::PixelsToInches(templatePixels), 300); };
    // The box is widened by 6 template pixels on each side, so the blank margin a reader needs
    // around the bars is included. The codes stand 30 apart, so the widened boxes don't touch.
    const auto read = [&](const ITplEntityPtr& code, int* ink = nullptr) {
        const QvRect r = code->GetEntityRect();
        return grey[0].Decode(px(r.left - 6), px(r.top - 6), px(r.right + 6), px(r.bottom + 6), ink);
    };
    EXPECT_EQ(read(sheetName), "CODE-128:Sheet 7");
    EXPECT_EQ(read(taskName), "CODE-93:TASK 12");
    EXPECT_EQ(read(fixed), "EAN-13:4006381333931");
    // Starts at -1, so the 0 expected below shows that Decode did count and found nothing, and is
    // not just the starting value.
    int ink = -1;
    EXPECT_EQ(read(blank, &ink), "");
    EXPECT_EQ(ink, 0);
}

// The seeded sheet report of a sheet made in this session (its cache never filled), printed
// to PDF and read as a reader reads it: readable type, the title larger, every value where its
// field is and as the test computes it, and the sheet's parts in the picture's frame.
TEST_F(SheetReport, TheSeededReportOfANewSheetPrintsReadableAndComplete)
{
    PlaceParts();
    SetNc({{1800, "6000"}, {1801, "20000"}, {1802, "0.5"}});
    // Made as the program makes a new sheet, without the UpdateSheetCache call that Build does.
    // The report therefore has to get the border from the material size.
    SheetPtr const sheet = SheetManager::CreateSheet("Sheet 7", m_bigSize->GetID(), ConfigID());
    sheet->SetPartPmts(m_seq.Layout().Placements());
    sheet->SetPartInsts(m_seq.Instances());
    sheet->SetCutSeqs(m_seq.SequenceAll());
    ASSERT_FALSE(sheet->GetSheetCache()->GetBorderLines()) << "a new sheet's cache is empty";

    TempDir dir;
    const std::filesystem::path pdf = dir / "sheet.pdf";
    SeededReport seeded;
    ASSERT_NO_FATAL_FAILURE(PrintSeeded(REPORT_TPL_SHEET, sheet, pdf, seeded));
    // The texts are looked up on the printed page by the rectangles of this template page, which
    // works because the one report page keeps the template's positions.
    const ReportTplPagePtr page = seeded.tpl->GetReportTplPageList()->at(0);
    const ReportPdfCheck printed(pdf);
    ASSERT_EQ(printed.PageCount(), 1);
    ASSERT_FALSE(printed.Words().empty());

    // Type: nothing below 8 points; the title at 16 to 20, the values at 9 to 12.
    for (const PdfWord& word : printed.Words())
        EXPECT_GE(ReportPdfCheck::PointSize(word), 8.0) << word.text;
    const std::vector<PdfWord> title = printed.WordsIn(1, 0, 0, 600, ReportPdfCheck::Points(80));
    ASSERT_EQ(title.size(), 2u);
    for (const PdfWord& word : title) {
        EXPECT_GE(ReportPdfCheck::PointSize(word), 14.0) << word.text;
        EXPECT_NEAR(ReportPdfCheck::PointSize(word), 18.0, 2.0) << word.text;
    }

    // The values, computed here from the sheet's parts, its material size and its path.
    DataProperty mat, thick;
    const int64_t thickID = MatLibLoader::GetMatThickID(MatLib(), m_bigSize->GetID());
    ASSERT_EQ(MatLibLoader::GetMatProp(MatLib(), MatLibLoader::GetMatID(MatLib(), thickID), mat), 1);
    ASSERT_EQ(MatLibLoader::GetMatThickProp(MatLib(), thickID, thick), 1);
    const CutNodeListPtr path = PathOf(*sheet);
    const double cut = CutNodeManager::GetCutPathLength(path), rapid = CutNodeManager::GetRapidLength(path);
    const double contour = 3 * (300 + 20 * std::numbers::pi) + 60 * std::numbers::pi;
    // The cut path holds at least the contours; whatever leads into them can only add to it.
    EXPECT_GT(cut, contour - 1) << "every loop is cut";
    const int pierces = CutNodeManager::GetPierceCount(path);
    // Three plates with two loops each and a ring with one need a pierce for each loop.
    EXPECT_GE(pierces, 7) << "three plates with a hole, one ring";
    // Net areas: a plate less its hole, and the ring; over the 3000 x 1500 sheet.
    const double utilization = (3 * (100 * 50 - std::numbers::pi * 10 * 10) + std::numbers::pi * 30 * 30) /
                               (m_bigSize->GetWidth() * m_bigSize->GetHeight());
    // About 16,885 of 4,500,000, a share of 0.00375, which the report shows as 0.4 percent.
    ASSERT_GT(utilization, 0.0);
    ASSERT_LT(utilization, 1.0);
    // Worked out here without ShtPageBuilder's own helpers, so a mistake in those would show. Each
    // time is cut to whole seconds before the total is formed, as the report does.
    const int cutTime = static_cast<int>(cut / 6000 * 60), rapidTime = static_cast<int>(rapid / 20000 * 60);
    const int pierceTime = static_cast<int>(pierces * 0.5);
    const auto time = [](int s) { return std::to_string(s / 60) + "m" + std::to_string(s % 60) + "s"; };
    const std::pair<tagBindItemType, std::string> values[] = {
        {BIND_SHEET_NAME, "Sheet 7"},
        {BIND_SHEET_SIZE, "3000.00x1500.00"},
        {BIND_MATERIAL_TYPE, mat.GetItem(1).GetValue().ToText()},
        {BIND_MATERIAL_THICKNESS, NumberText::Format("%.1f", thick.GetItem(3).GetValue().ToDouble())},
        {BIND_SHEET_UTILIZATION, NumberText::Format("%.1f", utilization * 100)},
        {BIND_PART_COUNT, "4"},
        {BIND_PIERCE_COUNT, std::to_string(pierces)},
        {BIND_CUT_PATH_LENGTH, NumberText::Format("%.1f", cut)},
        {BIND_RAPID_MOVE_LENGTH, NumberText::Format("%.1f", rapid)},
        {BIND_CUT_TIME, time(cutTime)},
        {BIND_RAPID_MOVE_TIME, time(rapidTime)},
        {BIND_PIERCE_TIME, time(pierceTime)},
        {BIND_TOTAL_TIME, time(cutTime + rapidTime + pierceTime)},
    };
    for (const auto& [item, text] : values) {
        SCOPED_TRACE(item);
        // Looked up in the template, so moving a field there needs no change here; taking it off
        // the page fails the test.
        const std::optional<PointBox> box = FieldBoxOf(*page, item);
        ASSERT_TRUE(box) << "the seeded report shows the item";
        EXPECT_EQ(printed.TextIn(1, box->left, box->top, box->right, box->bottom), text);
        for (const PdfWord& word : printed.WordsIn(1, box->left, box->top, box->right, box->bottom))
            EXPECT_NEAR(ReportPdfCheck::PointSize(word), 10.5, 1.5) << word.text;
    }
    const std::optional<PointBox> date = FieldBoxOf(*page, BIND_PRINT_DATE);
    ASSERT_TRUE(date);
    // GenerateSheetRpt offers no way here to set the clock, so only the form of the date is
    // checked, not its value.
    EXPECT_TRUE(std::regex_match(printed.TextIn(1, date->left, date->top, date->right, date->bottom),
                                 std::regex("[0-9]{4}-[0-9]{2}-[0-9]{2}")));
    // The part list: one row per part, below the header.
    const std::string table = printed.TextIn(1, 0, ReportPdfCheck::Points(650), 600, ReportPdfCheck::Points(730));
    EXPECT_EQ(table, "Num Part Name Part Count Part Size Part Area 1 Plate 3 100.00x50.00 " +
                         NumberText::Format("%.1f", PartManager::GetPartArea(m_plate->GetCadData().get())) +
                         " 2 Ring 1 60.00x60.00 " +
                         NumberText::Format("%.1f", PartManager::GetPartArea(m_ring->GetCadData().get())));

    // The picture: the 3000 x 1500 sheet fitted into the frame with its aspect kept, a margin
    // of 1 % twice; ink where each part lies, none where no part is.
    QvRect frame;
    for (const ITplEntityPtr& e : *page->GetTplEntityList())
        if (e->GetType() == ENTITY_DYNAMIC_IMAGE)
            frame = e->GetEntityRect();
    // The frame stays empty if the page has no picture; of several the last one would be taken.
    ASSERT_GT(frame.Width(), 0);
    constexpr int Dpi = 150;
    const CairoPixels pixels = printed.Page(1, Dpi);
    ASSERT_GT(pixels.Width(), 0);
    // Sheet units per template pixel. The larger of the two ratios is taken, so the sheet fits in
    // both directions.
    const double perPixel = std::max(3000.0 / frame.Width(), 1500.0 / frame.Height()) * 1.01 * 1.01;
    // The middle of the sheet, (1500, 750), falls on the middle of the frame, and y is turned
    // over. The result goes from template pixels to points and from there to pixels at the
    // rendering resolution.
    const auto at = [&](double x, double y) {
        const double px = frame.left + frame.Width() / 2.0 + (x - 1500) / perPixel;
        const double py = frame.top + frame.Height() / 2.0 - (y - 750) / perPixel;
        return QvPoint{ReportPdfCheck::Pixels(ReportPdfCheck::Points(px), Dpi),
                       ReportPdfCheck::Pixels(ReportPdfCheck::Points(py), Dpi)};
    };
    const COLORREF white = RGB(255, 255, 255);
    for (const PartInstancePtr& instance : *sheet->GetPartInsts()) {
        const Rect2D box = instance->Calculate2DLineArcs()->GetRectBox();
        // The lower left corner of the part has the larger pixel row, because rows run downwards;
        // that is why the box below takes its top from high and its bottom from low.
        const QvPoint low = at(box.GetXMin(), box.GetYMin()), high = at(box.GetXMax(), box.GetYMax());
        SCOPED_TRACE(box.GetXMin());
        EXPECT_GT(pixels.Ink(white, low.x - 2, high.y - 2, high.x + 3, low.y + 3), 20) << "the part is drawn";
        // Its outline at the middle of its lower edge.
        const QvPoint edge = at((box.GetXMin() + box.GetXMax()) / 2, box.GetYMin());
        EXPECT_GT(pixels.Ink(white, edge.x - 3, edge.y - 3, edge.x + 4, edge.y + 4), 0);
    }
    // The parts reach no further than x = 900 and the border runs at 0 and at the full size, so
    // this region must be blank.
    const QvPoint emptyLow = at(1500, 200), emptyHigh = at(2800, 1300);
    EXPECT_EQ(pixels.Ink(white, emptyLow.x, emptyHigh.y, emptyHigh.x, emptyLow.y), 0) << "no part there";
    const QvPoint border = at(1500, 0);
    EXPECT_GT(pixels.Ink(white, border.x - 3, border.y - 3, border.x + 4, border.y + 4), 0) << "the sheet's border";
}

// The seeded labels of the sheet: one per part copy, readable, each bar code the part's name.
TEST_F(SheetReport, TheSeededLabelsOfASheetPrintOnePerCopy)
{
    PlaceParts();
    SheetPtr const sheet = Build(false);
    TempDir dir;
    const std::filesystem::path pdf = dir / "labels.pdf";
    SeededReport seeded;
    ASSERT_NO_FATAL_FAILURE(PrintSeeded(REPORT_TPL_LABEL, sheet, pdf, seeded));
    const ReportDataPtr& report = seeded.report;
    const ReportPdfCheck printed(pdf);
    std::map<std::string, int> names;
    // Counts whole words, so the tally tells how many labels carry each name as text; the bar
    // codes are checked on their own below.
    for (const PdfWord& word : printed.Words()) {
        EXPECT_GE(ReportPdfCheck::PointSize(word), 8.0) << word.text;
        if (word.text == "Plate" || word.text == "Ring") {
            ++names[word.text];
            EXPECT_NEAR(ReportPdfCheck::PointSize(word), 12.0, 0.5) << "the part's name";
        }
    }
    EXPECT_EQ(names, (std::map<std::string, int>{{"Plate", 3}, {"Ring", 1}}));
    // Each label's bar code read where the label puts it, at 300 dots per inch.
    const std::vector<GreyPage> grey = PrintedPdf(pdf).Pages(300);
    ASSERT_EQ(grey.size(), 1u);
    std::vector<std::string> codes;
    int labels = 0;
    for (const IRptEntityPtr& entity : *report->GetReportPageList()->front()->GetRptEntityList()) {
        // Adds 1 for a label frame and 0 for anything else; the four frames stand for three plates
        // and one ring.
        labels += entity->GetType() == RPT_ENTITY_LABEL;
        if (entity->GetType() != RPT_ENTITY_BARCODE)
            continue;
        double l, r, t, b;
        // GetRect gives left, right, top, bottom, in inches, while Decode takes left, top, right,
        // bottom.
        entity->GetRect(l, r, t, b);
        const auto px = [](double inches) { return static_cast<int>(inches * 300 + 0.5); };
        codes.push_back(grey[0].Decode(px(l), px(t), px(r), px(b)));
    }
    EXPECT_EQ(labels, 4);
    // Sorted, because the order of the labels on the page is not part of this test.
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<std::string>{"CODE-128:Plate", "CODE-128:Plate", "CODE-128:Plate", "CODE-128:Ring"}));
}

// A text given 12 points in the designer, through its property dialog and the command it
// leaves, saved and loaded again: the designer draws it 16 pixels high at 96 per inch, and the
// printed report sets it at 12 points.
TEST_F(SheetReport, ATextGivenTwelvePointsInTheDesignerPrintsAtTwelvePoints)
{
    // Fixes the screen resolution, on which the height of 16 pixels expected below depends.
    UnitHelper::Init(96);
    const ReportTplPtr tpl = SeededTemplate(REPORT_TPL_SHEET);
    ASSERT_TRUE(tpl);
    const ReportTplPagePtr page = tpl->GetReportTplPageList()->at(0);
    const ViewKey view = ViewKeys::New();
    const auto text = boost::dynamic_pointer_cast<StaticTplEntity>(TplEntityMgr::BuildDflTplEntity(ENTITY_STATIC_TEXT));
    ASSERT_TRUE(text);
    text->SetEntityRect(QvRect{560, 40, 755, 64});
    IRptCmdPtr add(new AddEntityCommand(view, page->GetTplEntityList(), text));
    // The command is carried out here and then recorded, so the new text is already in the page's
    // list when the property dialog opens on it.
    add->Do();
    RptCmdManager::GetInstance()->AddCommand(add);

    FakeEntityPropDialogs dialogs;
    // Stands in for the user: EditEntityProp calls this where the dialog would open. The steps are
    // those of a person typing a text, choosing a font and confirming.
    dialogs.edit = [](const ITplEntityPtr& entity) {
        StaticEntityPropPresenter dialog;
        dialog.Init(boost::dynamic_pointer_cast<StaticTplEntity>(entity));
        dialog.Open();
        dialog.GetForm().text = "Checked";
        FakeFontChooser chooser;
        FontChoice pick;
        // Starts from the text's present font, so that only the size is changed.
        pick.font = dialog.GetTextStyle().GetFont();
        // Sizes are in tenths of a point here, so 120 is 12 points.
        pick.pointSize = 120;
        chooser.answer = pick;
        EXPECT_TRUE(dialog.ChooseFont(chooser));
        dialog.Confirm();
    };
    // Compared by difference, since the adding of the text is already on the undo list.
    const size_t commands = RptCmdManager::GetInstance()->GetUndoCommands()->size();
    TplEntityMgr::EditEntityProp(page, text, view, dialogs);
    EXPECT_EQ(RptCmdManager::GetInstance()->GetUndoCommands()->size(), commands + 1) << "the edit is a command";
    ASSERT_EQ(text->GetFontParam()->GetFontSize(), 120);

    const boost::shared_ptr<DBConnect> conn = DataBaseMgr::GetInstance()->GetRptLibDBConnect();
    {
        // The stored page is replaced by deleting it and writing it anew. Commit is reached only
        // when both steps worked, as a failed ASSERT leaves the test before it.
        DBTransaction transaction(conn);
        ASSERT_TRUE(TplPageWriter::DeleteTplPage(conn, page->GetID(), 0, 0));
        ASSERT_TRUE(TplPageWriter::CreateTplPage(conn, page, 0));
        transaction.Commit();
    }
    // From here on the loaded template is used and not the edited one, so the size has to survive
    // being stored. The text is found again by its id.
    const ReportTplPtr stored = ReportTplLoader::LoadReportTpl(tpl->GetID());
    ASSERT_TRUE(stored);
    StaticTplEntityPtr back;
    for (const ITplEntityPtr& e : *stored->GetReportTplPageList()->at(0)->GetTplEntityList())
        if (e->GetID() == text->GetID())
            back = boost::dynamic_pointer_cast<StaticTplEntity>(e);
    ASSERT_TRUE(back);
    // 12 points at 96 pixels per inch: 12 x 96 / 72 = 16.
    EXPECT_EQ(TplEntityDrawer::TextStyle(*back->GetFontParam(), 0, true, 1.0).font.height, 16);

    const ReportDataPtr report = SheetProcessor::GenerateSheetRpt(Build(false), "", stored);
    TempDir dir;
    const std::filesystem::path pdf = dir / "edited.pdf";
    ASSERT_NO_FATAL_FAILURE(PrintReportPdf(report, pdf));
    const ReportPdfCheck printed(pdf);
    const PointBox box = PointsOf(back->GetEntityRect());
    const std::vector<PdfWord> words = printed.WordsIn(1, box.left, box.top, box.right, box.bottom);
    // Exactly one word in the rectangle shows that the text neither wrapped out of it nor overlaps
    // another entity there.
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].text, "Checked");
    EXPECT_NEAR(ReportPdfCheck::PointSize(words[0]), 12.0, 0.5);
}
