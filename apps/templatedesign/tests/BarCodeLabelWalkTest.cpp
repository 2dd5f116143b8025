// The template designer walked by a new user at 1024 x 768 with real pointer and key input on a
// fresh installation, read through its window map (QV_UI_MAP): a label template made from
// scratch in Report Template Management, a new label page with a label frame, a bar code and a
// field drawn inside it, both bound to the part name in their property dialogs, the page saved
// and added to the template; then a bar code bound to the sheet name drawn on the installation's
// sheet report page. What the designer stored is read from the installation's report library
// and printed for a sheet of two parts the way the main program prints labels and the sheet
// report, into PDFs whose bar codes zbar reads back as the parts' names and the sheet's.
#include "basedata/DataBaseMgr.h"
#include "basedata/QvFolderHelper.h"
#include "materiallib/MatLibLoader.h"
#include "partlayout/model/PartPlacementList.h"
#include "partlayout/tests/support/SheetFixture.h"
#include "reportprinter/model/ReportData.h"
#include "reportprinter/print/DirectPrintSetup.h"
#include "reportprinter/print/PdfPrintDevice.h"
#include "reportprinter/print/PrintProcedure.h"
#include "reportprinter/print/ReportPrintSteps.h"
#include "reportprinter/tests/PrintedPdf.h"
#include "reportprinter/tests/ReportWnd.h"
#include "reporttemplate/model/BarCodeTplEntity.h"
#include "reporttemplate/model/FieldTplEntity.h"
#include "reporttemplate/model/LabelTplEntity.h"
#include "reporttemplate/model/ReportTpl.h"
#include "reporttemplate/storage/ReportTplLoader.h"
#include "sheet/PartLabelPageBuilder.h"
#include "sheet/Sheet.h"
#include "sheet/SheetProcessor.h"
#include "testsupport/ProgramProcessFixture.h"
#include "testsupport/UiMap.h"
// (last: the X server's headers define words the others use)
#include "testsupport/ProgramWindow.h"

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

#include <algorithm>

namespace Quorvant {
namespace {

namespace fs = std::filesystem;
using Testing::UiMap;
using Testing::UiMapItem;

constexpr const char* TemplateName = "Bar Labels";
constexpr const char* PageName = "Bar Label Page";

class BarCodeLabelWalk : public Testing::ProgramProcessFixture {
protected:
    BarCodeLabelWalk() : ProgramProcessFixture("QvTemplateDesignApp") {}

    void SetUp() override
    {
        m_pid = Start("walk.trace", {"QV_UI_MAP=" + m_map.File().string()});
        ASSERT_GT(m_pid, 0);
    }

    std::optional<UiMapItem> WaitFor(const std::string& kind, const std::string& label)
    {
        return m_map.WaitFor(kind, label);
    }
    void Click(const std::string& kind, const std::string& label) { m_map.ClickWhenShown(kind, label); }
    // Of the items of the kind and label on screen (several dialogs' "Add"), the leftmost or
    // the rightmost.
    std::optional<UiMapItem> Outermost(const std::string& kind, const std::string& label, bool right)
    {
        if (!WaitFor(kind, label))
            return std::nullopt;
        m_map.WaitForSettled();
        std::optional<UiMapItem> found;
        for (const UiMapItem& item : m_map.Read())
            if (item.kind == kind && item.label == label &&
                (!found || (right ? item.rect.x > found->rect.x : item.rect.x < found->rect.x)))
                found = item;
        return found;
    }
    // Clicks into the field, replaces its text with the typed one.
    void TypeInto(const std::string& field, const std::string& text)
    {
        ASSERT_NO_FATAL_FAILURE(Click("field", field));
        m_input.Char('a', wxMOD_CONTROL);
        m_input.Text(text.c_str());
        wxMilliSleep(150);
    }
    // The drop-down list of the dialog on the row of the label (any row without one).
    std::optional<UiMapItem> ChoiceOf(const std::string& dialog, const std::string& label = "")
    {
        const std::optional<UiMapItem> box = m_map.WaitForSteady("dialog", dialog);
        const std::optional<UiMapItem> row = label.empty() ? std::nullopt : m_map.WaitForSteady("label", label);
        if (!box || (!label.empty() && !row))
            return std::nullopt;
        for (const UiMapItem& item : m_map.Read())
            if (item.kind == "choice" && box->rect.Contains(item.rect) &&
                (!row || (item.rect.y <= row->Centre().y && row->Centre().y < item.rect.GetBottom() &&
                          item.rect.x > row->rect.x)))
                return item;
        return std::nullopt;
    }
    // The list opened by a click and its entry picked by the keys as a person moves down the
    // opened list: `steps` entries below the one it shows; then it shows the entry.
    void Choose(const std::optional<UiMapItem>& choice, int steps, const std::string& entry)
    {
        ASSERT_TRUE(choice) << "the drop-down list for \"" << entry << "\"; the map:\n" << m_map.Text();
        m_map.Click(*choice);
        // (the list is open once the program has drawn and mapped its windows again)
        m_map.WaitForSettled();
        for (int i = 0; i < steps; ++i)
            m_input.Char(WXK_DOWN);
        m_input.Char(WXK_RETURN);
        ASSERT_TRUE(m_map.WaitUntil([&](const UiMap::Items& items) {
            return std::any_of(items.begin(), items.end(), [&](const UiMapItem& item) {
                return item.kind == "choice" && item.label == entry && item.rect == choice->rect;
            });
        })) << "the drop-down list shows \"" << entry << "\"; the map:\n" << m_map.Text();
    }
    // A press at the one point and a release at the other, the pointer moved between in steps.
    // (the tool chosen a moment ago is taken once the program has mapped its windows again)
    void Drag(const wxPoint& from, const wxPoint& to)
    {
        m_map.WaitForSettled();
        m_input.MouseMove(from);
        wxMilliSleep(150);
        m_input.MouseDown();
        for (int step = 1; step <= 10; ++step) {
            m_input.MouseMove(from + (to - from) * step / 10);
            wxMilliSleep(30);
        }
        m_input.MouseUp();
        m_map.WaitForSettled();
    }
    // The box that tells something was saved, closed by its OK.
    void ExpectSavedBox(const std::string& text)
    {
        const std::optional<UiMapItem> told = WaitFor("label", text);
        ASSERT_TRUE(told) << "the box \"" << text << "\"; the map:\n" << m_map.Text();
        ASSERT_NO_FATAL_FAILURE(Click("button", "OK"));
        ASSERT_TRUE(m_map.WaitGone("label", text));
    }
    // The property dialog of the selected entity from the ribbon; its "Data Property" list set
    // to the entry below the empty one (the part name on a label page, the sheet name on a
    // sheet page); OK.
    void BindToFirstItem(const std::string& dialog, const std::string& item)
    {
        ASSERT_NO_FATAL_FAILURE(Click("ribbon", "Property"));
        ASSERT_TRUE(WaitFor("dialog", dialog)) << m_map.Text();
        ASSERT_NO_FATAL_FAILURE(Choose(ChoiceOf(dialog, "Data Property"), 1, item));
        ASSERT_NO_FATAL_FAILURE(Click("button", "OK"));
        ASSERT_TRUE(m_map.WaitGone("dialog", dialog));
    }

    // The report printed into a PDF of the name in the test's home, as the report window prints.
    fs::path Print(const ReportDataPtr& report, const std::string& name)
    {
        const fs::path pdf = m_home.Path() / name;
        EXPECT_TRUE(report);
        if (!report)
            return pdf;
        PdfPrintDevice device(pdf.string());
        DirectPrintSetup setup(device);
        Testing::ReportWnd wnd(report);
        EXPECT_TRUE(PrintProcedure().Run(wnd, setup)) << name;
        return pdf;
    }

    UiMap m_map{m_runtime.Path() / "ui.map"};
    wxUIActionSimulator& m_input = m_map.Input();
    pid_t m_pid = 0;
};

TEST_F(BarCodeLabelWalk, ALabelTemplateFromScratchPrintsItsBarCodeBoundToThePartName)
{
    // The window of a 1024 x 768 screen.
    ASSERT_TRUE(WaitFor("ribbon", "Save Template"));
    const UiMap::Items before = m_map.Read();
    ASSERT_TRUE(Testing::SizeProgramWindow(m_pid, 1024, 768));
    m_map.WaitForChange(before);
    m_map.WaitForSettled();

    // New Template Page: its name typed, the type "Part Label Page" (third), OK.
    ASSERT_NO_FATAL_FAILURE(Click("ribbon", "New Template Page"));
    ASSERT_TRUE(WaitFor("dialog", "New Report Template Page"));
    ASSERT_NO_FATAL_FAILURE(TypeInto("Name:", PageName));
    ASSERT_NO_FATAL_FAILURE(Choose(ChoiceOf("New Report Template Page", "Type:"), 2, "Part Label Page"));
    ASSERT_NO_FATAL_FAILURE(Click("button", "OK"));
    const std::optional<UiMapItem> page = WaitFor("notebook", std::string(PageName) + "*");
    ASSERT_TRUE(page) << m_map.Text();
    m_map.WaitForSettled();

    // The label frame, and inside it the bar code and a field beside it, each drawn by a drag
    // on the page (its top-left margin lies some 60 px into the view) and bound to the part
    // name in its dialog; the page saved.
    const wxPoint origin = page->rect.GetTopLeft();
    ASSERT_NO_FATAL_FAILURE(Click("ribbon", "Label"));
    Drag(origin + wxPoint(80, 110), origin + wxPoint(430, 270));
    ASSERT_NO_FATAL_FAILURE(Click("ribbon", "Bar Code"));
    Drag(origin + wxPoint(100, 140), origin + wxPoint(290, 240));
    ASSERT_NO_FATAL_FAILURE(BindToFirstItem("Bar Code property", "Part Name"));
    ASSERT_NO_FATAL_FAILURE(Click("ribbon", "Field"));
    Drag(origin + wxPoint(305, 160), origin + wxPoint(420, 195));
    ASSERT_NO_FATAL_FAILURE(BindToFirstItem("Field property", "Part Name"));
    ASSERT_NO_FATAL_FAILURE(Click("ribbon", "Save Template"));
    ASSERT_NO_FATAL_FAILURE(ExpectSavedBox(std::string("Template Page<") + PageName + "> was saved successfully."));

    // Report Template Management: Add, the type "Label Info" (third of the types), its name
    // typed, the page added to it, Apply.
    ASSERT_NO_FATAL_FAILURE(Click("ribbon", "Report Template Management"));
    ASSERT_TRUE(WaitFor("dialog", "Report Template"));
    std::optional<UiMapItem> add = Outermost("button", "Add", false);
    ASSERT_TRUE(add);
    m_map.Click(*add);
    ASSERT_TRUE(WaitFor("dialog", "Select Template Type"));
    ASSERT_NO_FATAL_FAILURE(Choose(ChoiceOf("Select Template Type"), 2, "Label Info"));
    ASSERT_NO_FATAL_FAILURE(Click("button", "OK"));
    ASSERT_TRUE(m_map.WaitGone("dialog", "Select Template Type"));
    ASSERT_TRUE(WaitFor("list", "New Template")) << m_map.Text();
    ASSERT_NO_FATAL_FAILURE(TypeInto("Name:", TemplateName));
    // The new template, chosen in the list, takes the page by the Add of its pages.
    add = Outermost("button", "Add", true);
    ASSERT_TRUE(add);
    m_map.Click(*add);
    ASSERT_TRUE(WaitFor("dialog", "Select Template Page"));
    // (the pages offered are those of the template's type)
    ASSERT_TRUE(WaitFor("choice", "Part Label Page")) << m_map.Text();
    ASSERT_NO_FATAL_FAILURE(Click("cell", PageName));
    ASSERT_NO_FATAL_FAILURE(Click("button", "OK"));
    ASSERT_TRUE(m_map.WaitGone("dialog", "Select Template Page"));
    ASSERT_TRUE(WaitFor("cell", PageName)) << m_map.Text();
    ASSERT_NO_FATAL_FAILURE(Click("button", "Apply"));
    ASSERT_NO_FATAL_FAILURE(ExpectSavedBox("The report template has been saved."));
    ASSERT_TRUE(WaitFor("list", TemplateName)) << m_map.Text();
    ASSERT_NO_FATAL_FAILURE(Click("button", "Cancel"));
    ASSERT_TRUE(m_map.WaitGone("dialog", "Report Template"));

    // The installation's sheet report page opened from Template Management (the first page;
    // its tab names both templates that hold it), a bar code drawn beside its heading and bound
    // to the sheet name; saved.
    ASSERT_NO_FATAL_FAILURE(Click("ribbon", "Template Management"));
    ASSERT_NO_FATAL_FAILURE(Click("button", "Open"));
    const std::optional<UiMapItem> sheetPage = WaitFor("notebook", "Sheet Report / Task Report - Sheet Report");
    ASSERT_TRUE(sheetPage) << m_map.Text();
    m_map.WaitForSettled();
    ASSERT_NO_FATAL_FAILURE(Click("ribbon", "Bar Code"));
    Drag(sheetPage->rect.GetTopLeft() + wxPoint(560, 100), sheetPage->rect.GetTopLeft() + wxPoint(770, 142));
    ASSERT_NO_FATAL_FAILURE(BindToFirstItem("Bar Code property", "Sheet Name"));
    ASSERT_NO_FATAL_FAILURE(Click("ribbon", "Save Template"));
    ASSERT_NO_FATAL_FAILURE(ExpectSavedBox("Template Page<Sheet Report> was saved successfully."));

    // What the designer stored, read through the installation's shared databases as the main
    // program opens them: a label template of the one label page, whose frame holds the bar
    // code and the field, both bound to the part name.
    QvFolderHelper::SetProductPath(m_install.Root());
    DataBaseMgr& databases = *DataBaseMgr::GetInstance();
    ASSERT_TRUE(databases.InitDB().empty());
    const boost::shared_ptr<DBConnect> library = databases.GetRptLibDBConnect();
    ASSERT_TRUE(library);
    ReportTplPtr stored, sheetReport;
    const ReportTplListPtr all = ReportTplLoader::LoadAllReportTpl(library, 1);
    ASSERT_TRUE(all);
    for (const ReportTplPtr& tpl : *all) {
        if (tpl->GetName() == TemplateName)
            stored = tpl;
        if (tpl->GetName() == "Sheet Report")
            sheetReport = tpl;
    }
    ASSERT_TRUE(stored) << "the template is in the report library";
    ASSERT_TRUE(sheetReport);
    EXPECT_EQ(stored->GetReportTplType(), REPORT_TPL_LABEL);
    ASSERT_TRUE(stored->GetReportTplPageList());
    ASSERT_EQ(stored->GetReportTplPageList()->size(), 1u);
    const ReportTplPagePtr labelPage = stored->GetReportTplPageList()->front();
    EXPECT_EQ(labelPage->GetName(), PageName);
    EXPECT_EQ(labelPage->GetTplPageType(), TPL_PAGE_LABEL);
    EXPECT_EQ(PartLabelPageBuilder::WhyNothingPrints(*labelPage), 0);
    LabelTplEntityPtr frame;
    BarCodeTplEntityPtr code;
    FieldTplEntityPtr field;
    for (const ITplEntityPtr& entity : *labelPage->GetTplEntityList()) {
        if (auto f = boost::dynamic_pointer_cast<LabelTplEntity>(entity))
            frame = f;
        else if (auto c = boost::dynamic_pointer_cast<BarCodeTplEntity>(entity))
            code = c;
        else if (auto t = boost::dynamic_pointer_cast<FieldTplEntity>(entity))
            field = t;
    }
    ASSERT_TRUE(frame && code && field) << "the frame, the bar code and the field were drawn";
    EXPECT_EQ(code->GetBindItemType(), BIND_PART_NAME);
    EXPECT_EQ(field->GetBindItemType(), BIND_PART_NAME);
    const QvRect outer = frame->GetEntityRect();
    for (const QvRect& inner : {code->GetEntityRect(), field->GetEntityRect()})
        EXPECT_TRUE(inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
                    inner.bottom <= outer.bottom)
            << "(" << inner.left << ", " << inner.top << ") - (" << inner.right << ", " << inner.bottom
            << ") inside the frame (" << outer.left << ", " << outer.top << ") - (" << outer.right << ", "
            << outer.bottom << ")";

    // Printed for a sheet of two parts the way the main program prints labels: one label each,
    // whose bar code reads as the part's name.
    auto placements = boost::make_shared<PartPlacementList>();
    const std::pair<PartPtr, const char*> parts[] = {{Testing::SheetFixture::RectanglePart(100, 50), "PLATE-7"},
                                                     {Testing::SheetFixture::CirclePart(40), "DISC-12"}};
    for (const auto& [part, partName] : parts) {
        part->SetID(static_cast<int64_t>(placements->size()) + 1);
        part->SetName(partName);
        const double x = 10 + 200.0 * static_cast<double>(placements->size());
        placements->push_back(Testing::SheetFixture::Make(part, Point2D(x, 10)));
    }
    auto sheet = boost::make_shared<Sheet>();
    sheet->SetName("SHEET-3");
    sheet->SetMatSizeID(MatLibLoader::GetDflMatSize(databases.GetMatLibDBConnect()));
    sheet->SetPartPmts(placements);
    const fs::path pdf = Print(SheetProcessor::GenerateSheetRpt(sheet, "", stored), "labels.pdf");
    std::vector<std::string> codes = Testing::PrintedPdf(pdf).BarCodes();
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<std::string>{"CODE-128:DISC-12", "CODE-128:PLATE-7"}));
    const std::string text = Testing::PrintedPdf(pdf).Text();
    EXPECT_NE(text.find("PLATE-7"), std::string::npos) << text;
    EXPECT_NE(text.find("DISC-12"), std::string::npos) << text;

    // The sheet report of the same sheet: its bar code reads as the sheet's name.
    const fs::path sheetPdf = Print(SheetProcessor::GenerateSheetRpt(sheet, "", sheetReport), "sheet.pdf");
    EXPECT_EQ(Testing::PrintedPdf(sheetPdf).BarCodes(), std::vector<std::string>{"CODE-128:SHEET-3"});
    databases.CloseDB();
    DataBaseMgr::ReleaseInstance();
    QvFolderHelper::SetProductPath({});
}

} // namespace
} // namespace Quorvant
