// The sheet report's values: field texts from the sheet, the libraries and the machine path
// of its sequences, the NC values of its configuration read whatever type they are stored
// as, the part list, and the sheet picture.
#include "SheetTestInstallation.h"

#include "basedata/QvFolderHelper.h"
#include "cutsequence/CutNodeManager.h"
#include "cutsequence/tests/support/SequenceSheet.h"
#include "drawwrapper/GplusViewPort.h"
#include "expertlib/ConfigItemLoader.h"
#include "expertlib/ConfigItemWriter.h"
#include "expertlib/ExpLibItemLoader.h"
#include "expertlib/NcGenerationRule.h"
#include "machinelib/MacItemLoader.h"
#include "machinelib/MacItemWriter.h"
#include "reportprinter/model/ImgRptEntity.h"
#include "reportprinter/tests/RptTestSupport.h"
#include "reporttemplate/model/DynImgEntity.h"
#include "reporttemplate/model/FieldTplEntity.h"
#include "sheet/SheetProcessor.h"
#include "sheet/ShtPageBuilder.h"
#include "utility/DebugWarner.h"
#include "utility/NumberText.h"
#include "utility/Variant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <numbers>

using namespace Quorvant;
using namespace Quorvant::Testing;

// (The off-screen GL support linked into these tests gives the leak checker its fontconfig
// suppression.)

namespace {

constexpr int64_t Noon20240305 = 1709640000; // 2024-03-05 12:00 UTC

class SheetReport : public SheetTestInstallation {
protected:
    void SetUp() override
    {
        SheetTestInstallation::SetUp();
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
    int64_t MacID() const
    {
        return ExpLibItemLoader::GetMacIDByExpLibItem(ExpLib(), ParamConfigLoader::GetExpLibItemID(ExpLib(), ConfigID()));
    }
    // Stores the NC values (stored texts by unique id) of the test configuration.
    void SetNc(const std::map<int, std::string>& values) const
    {
        NcGenerationRulePtr rule = ConfigItemLoader::LoadNcGenerationRule(
            ExpLib(), ConfigID(), MacItemLoader::LoadMacNCConfigType(MacLib(), MacID()));
        for (const NCConfigValPtr& v : *rule->GetNCConfigVal()) {
            const auto found = values.find(v->GetNCConfigType()->GetUniqueID());
            if (found != values.end())
                v->SetNCConfigVal(found->second, 0);
        }
        ASSERT_TRUE(ConfigItemWriter::SaveNCConfigItem(ExpLib(), rule, 1));
    }
    // Gives the machine's key the data type.
    void SetNcType(int uniqueID, tagBasicDataType type) const
    {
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
        sheet->SetMatSizeID(sizeID == -2 ? m_bigSize->GetID() : sizeID);
        sheet->SetParamConfigID(ConfigID());
        sheet->SetPartPmts(m_seq.Layout().Placements());
        sheet->SetPartInsts(m_seq.Instances());
        if (sequences)
            sheet->SetCutSeqs(m_seq.SequenceAll());
        SheetProcessor::UpdateSheetCache(sheet);
        return sheet;
    }
    // The machine path as the report must build it, the oracle of the path items.
    CutNodeListPtr PathOf(const Sheet& sheet) const
    {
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
    for (int y = std::max(y0, 0); y <= std::min(y1, bmp.height - 1); ++y)
        for (int x = std::max(x0, 0); x <= std::min(x1, bmp.width - 1); ++x) {
            const COLORREF c = bmp.At(x, y);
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
    for (const Value& v : values) {
        SCOPED_TRACE(v.value.vt());
        if (!std::isnan(v.value.ToDouble()))
            EXPECT_DOUBLE_EQ(ShtPageBuilder::NcNumber(v.value), v.number);
        EXPECT_EQ(ShtPageBuilder::NcInteger(v.value), v.integer);
    }
}

TEST_F(SheetReport, FieldTextsFromTheSheetTheLibrariesAndTheMachinePath)
{
    PlaceParts();
    SheetPtr const sheet = Build(true);
    CutNodeListPtr const path = PathOf(*sheet);
    const int pierces = CutNodeManager::GetPierceCount(path);
    ASSERT_GT(pierces, 0);
    // A pierce time of 125.7 s in all.
    SetNc({{1800, "6000"}, {1801, "20000"}, {1802, NumberText::Format("%.6f", 125.7 / pierces)}, {1803, "0.01"},
           {1804, "0.002"}, {1805, "0.3"}});

    ShtPageBuilder b(sheet, "Task A");
    b.SetClock([] { return Noon20240305; });
    DataProperty mat, thick;
    const int64_t thickID = MatLibLoader::GetMatThickID(MatLib(), m_bigSize->GetID());
    ASSERT_EQ(MatLibLoader::GetMatProp(MatLib(), MatLibLoader::GetMatID(MatLib(), thickID), mat), 1);
    ASSERT_EQ(MatLibLoader::GetMatThickProp(MatLib(), thickID, thick), 1);

    const double cut = CutNodeManager::GetCutPathLength(path), rapid = CutNodeManager::GetRapidLength(path);
    const int cutTime = ShtPageBuilder::TravelTime(cut, 6000), rapidTime = ShtPageBuilder::TravelTime(rapid, 20000);
    const double contour = 3 * (300 + 20 * std::numbers::pi) + 60 * std::numbers::pi;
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
    EXPECT_GT(cutTime, 0);
    EXPECT_EQ(m_seq.Sink().Messages().size(), 0u) << m_seq.Sink().LastText();
}

TEST_F(SheetReport, WithoutSequencesOrSpeedsThePathItemsAreZero)
{
    PlaceParts();
    SetNc({{1800, "0"}, {1801, "20000"}, {1802, "0.5"}, {1803, "0.01"}, {1804, "0.00001"}, {1805, "0.3"}});
    const double contour = 3 * (300 + 20 * std::numbers::pi) + 60 * std::numbers::pi;
    {
        SCOPED_TRACE("no sequences");
        ShtPageBuilder b(Build(false), "");
        for (tagBindItemType item : {BIND_TOTAL_PATH_LENGTH, BIND_CUT_PATH_LENGTH, BIND_RAPID_MOVE_LENGTH, BIND_PIERCE_COUNT})
            EXPECT_EQ(b.GetFieldValue(item), "0") << item;
        for (tagBindItemType item : {BIND_CUT_COST, BIND_RAPID_MOVE_COST, BIND_PIERCE_COST, BIND_TOTAL_COST})
            EXPECT_EQ(b.GetFieldValue(item), "0.0") << item;
        for (tagBindItemType item : {BIND_CUT_TIME, BIND_RAPID_MOVE_TIME, BIND_PIERCE_TIME, BIND_TOTAL_TIME})
            EXPECT_EQ(b.GetFieldValue(item), "0m0s") << item;
        EXPECT_EQ(b.GetFieldValue(BIND_ALL_CONTOUR_LENGTH), NumberText::Format("%.1f", contour));
    }
    {
        SCOPED_TRACE("speed 0 and a rapid cost below 0.0001");
        ShtPageBuilder b(Build(true), "");
        EXPECT_EQ(b.GetFieldValue(BIND_CUT_TIME), "0m0s");
        EXPECT_EQ(b.GetFieldValue(BIND_RAPID_MOVE_COST), "0.0");
        EXPECT_NE(b.GetFieldValue(BIND_RAPID_MOVE_TIME), "0m0s");
    }
}

TEST_F(SheetReport, UtilisationIsZeroOrAPercentage)
{
    {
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
    EXPECT_EQ(b.GetFieldValue(BIND_SHEET_UTILIZATION), "75.0");
}

// A machine whose cutting speed is a real, and whose pierce time is an integer, gives the
// times of the values it holds.
TEST_F(SheetReport, NcKeysAreReadByTheTypeTheyHold)
{
    PlaceParts();
    SheetPtr const sheet = Build(true);
    SetNc({{1800, "6000"}, {1802, "2"}});
    const std::string asInteger = ShtPageBuilder(sheet, "").GetFieldValue(BIND_CUT_TIME);
    SetNcType(1800, BDT_DOUBLE);
    SetNcType(1802, BDT_INT);
    SetNc({{1800, "6000.0"}, {1802, "2"}});
    ShtPageBuilder b(sheet, "");
    EXPECT_EQ(b.GetFieldValue(BIND_CUT_TIME), asInteger);
    EXPECT_NE(asInteger, "0m0s");
    const int pierces = CutNodeManager::GetPierceCount(PathOf(*sheet));
    EXPECT_EQ(b.GetFieldValue(BIND_PIERCE_TIME), ShtPageBuilder::MinutesSeconds(2 * pierces));
}

TEST_F(SheetReport, PartListHasOneRowPerDistinctPart)
{
    PlaceParts();
    ShtPageBuilder b(Build(false), "");
    ASSERT_GT(b.GetMatGravity(), 0.0);
    ASSERT_GT(b.GetMatThickness(), 0.0);
    const double plateArea = PartManager::GetPartArea(m_plate->GetCadData().get());
    const double ringArea = PartManager::GetPartArea(m_ring->GetCadData().get());
    EXPECT_NEAR(plateArea, 5000 - 100 * std::numbers::pi, 0.5);
    const auto cells = [&](tagBindItemType column) {
        ColumnDataPtr const data = b.GetTableColData(3, BIND_PART_LIST, column);
        EXPECT_EQ(data->GetColumnIndex(), 3);
        return *data->GetColumnValue();
    };
    using Texts = std::vector<std::string>;
    EXPECT_EQ(cells(BIND_ROW_NUM), (Texts{"1", "2"}));
    EXPECT_EQ(cells(BIND_PART_NAME), (Texts{"Plate", "Ring"}));
    EXPECT_EQ(cells(BIND_PART_COUNT), (Texts{"3", "1"}));
    EXPECT_EQ(cells(BIND_PART_SIZE), (Texts{"100.00x50.00", "60.00x60.00"}));
    EXPECT_EQ(cells(BIND_PART_AREA),
              (Texts{NumberText::Format("%.1f", plateArea), NumberText::Format("%.1f", ringArea)}));
    const double k = b.GetMatThickness() * b.GetMatGravity();
    EXPECT_EQ(cells(BIND_PART_WEIGHT),
              (Texts{NumberText::Format("%.1f", k * plateArea), NumberText::Format("%.1f", k * ringArea)}));
    EXPECT_TRUE(cells(BIND_SHEET_NAME).empty()) << "an unknown column";
    EXPECT_TRUE(b.GetTableColData(0, BIND_SHEET_LIST, BIND_ROW_NUM)->GetColumnValue()->empty());
}

TEST_F(SheetReport, AMissingMaterialOrSizeGivesZerosAndEmptyTexts)
{
    PlaceParts();
    SetNc({{1800, "6000"}});
    ShtPageBuilder b(Build(true, 987654321), "");
    const std::vector<MessageRequest> boxes = m_seq.Sink().Messages();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].text.find("ShtPageBuilder::ShtPageBuilder中：错误1."), std::string::npos) << boxes[0].text;
    EXPECT_NE(boxes[1].text.find("ShtPageBuilder::ShtPageBuilder中：错误2."), std::string::npos) << boxes[1].text;
    EXPECT_EQ(b.GetMatGravity(), 0.0);
    EXPECT_EQ(b.GetMatThickness(), 0.0);
    EXPECT_EQ(b.GetFieldValue(BIND_MATERIAL_TYPE), "");
    EXPECT_EQ(b.GetFieldValue(BIND_MATERIAL_THICKNESS), "");
    EXPECT_EQ(b.GetFieldValue(BIND_CUT_PATH_LENGTH), "0");
    EXPECT_EQ(b.GetFieldValue(BIND_CUT_TIME), "0m0s");
    EXPECT_EQ(b.GetFieldValue(BIND_SHEET_SIZE), "0.00x0.00") << "no border in the cache";
    bool warned = false;
    const LogMessageListPtr log = LogMgr::ReadAllLogMsg();
    for (const LogMessagePtr& m : *log)
        warned = warned || m->GetTaskName() == ShtPageBuilder::LogTaskName;
    EXPECT_TRUE(warned);
    EXPECT_EQ(b.GetTableColData(0, BIND_PART_LIST, BIND_PART_WEIGHT)->GetColumnValue()->front(), "0.0");
}

TEST_F(SheetReport, SheetPictureHasTheAskedSizeTheBorderAndThePartNumbers)
{
    PlaceParts();
    const COLORREF numberColour = RGB(220, 0, 0);
    Options().GetDisplayParam()->GetPartNoFont()->SetFontColor(numberColour);
    Options().GetDisplayParam()->GetPartNoFont()->SetFontSize(200);
    SheetPtr const sheet = Build(false);
    ShtPageBuilder b(sheet, "");
    for (auto [w, h] : {std::pair{400, 300}, std::pair{1200, 1700}}) {
        SCOPED_TRACE(w);
        ImgDataPtr const image = b.GetImageValue(w, h, BIND_SHEET_PREVIEW);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->GetExt(), "bmp");
        const DecodedBmp bmp(*image);
        ASSERT_TRUE(bmp.ok);
        EXPECT_EQ(bmp.width, w);
        EXPECT_EQ(bmp.height, h);
        EXPECT_EQ(bmp.fileSize, static_cast<uint32_t>(image->GetSize()));
        // The 3000 x 1500 border, fitted with the margin applied twice, in black (a smoothed
        // line of 1 pixel gives two grey ones).
        double leftX = 0, bottomY = 0;
        const double scale = GplusViewPort::GetFitAllParam(w, h, 0, 3000, 0, 1500, 1.01, leftX, bottomY) * 1.01 / w;
        const auto px = [&](double x) { return static_cast<int>(std::lround((x - leftX) / scale)); };
        const auto py = [&](double y) { return static_cast<int>(std::lround(h - (y - bottomY) / scale)); };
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
    EXPECT_TRUE(!std::filesystem::exists(QvFolderHelper::GetTempPath()) ||
                std::filesystem::is_empty(QvFolderHelper::GetTempPath()));

    ImgDataPtr const other = b.GetImageValue(400, 300, BIND_SHEET_NAME);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->GetSize(), 0);
    // Without a border the picture is white.
    sheet->GetSheetCache()->SetBorderLines(boost::shared_ptr<LineArc2DList>());
    const DecodedBmp white(*b.GetImageValue(40, 30, BIND_SHEET_PREVIEW));
    ASSERT_EQ(white.width, 40);
    EXPECT_FALSE(ColourNear(white, 0, 0, 39, 29, RGB(0, 0, 0), 200));
}

// The page walk of the base asks the builder: a field, the picture at its template size and
// the part list's columns.
TEST_F(SheetReport, ASheetPageIsFilledThroughThePageWalk)
{
    PlaceParts();
    auto name = MakeTplEntity<FieldTplEntity>(40, 40, 300, 60);
    name->SetBindItemType(BIND_SHEET_NAME);
    auto picture = MakeTplEntity<DynImgEntity>(40, 80, 440, 380);
    picture->SetBindItemType(BIND_SHEET_PREVIEW);
    GridTplEntityPtr const grid = MakeGrid(400, 30, 20, 5, {40, 120});
    grid->GetGridColumnList()->at(0)->SetBindItemType(BIND_ROW_NUM);
    grid->GetGridColumnList()->at(1)->SetBindItemType(BIND_PART_NAME);
    ShtPageBuilder b(Build(false), "");
    ReportPageListPtr const pages = b.GenRptPageList(MakeRptTplPage({name, picture, grid}));
    ASSERT_EQ(pages->size(), 1u);
    const RptEntityList& entities = *pages->front()->GetRptEntityList();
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
    EXPECT_EQ(*table->GetColumnDataList()->at(1)->GetColumnValue(), (std::vector<std::string>{"Plate", "Ring"}));
}
