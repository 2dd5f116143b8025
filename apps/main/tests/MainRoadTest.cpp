// The main road end to end, as a user walks it: the main program's application object on a
// fresh installation, its commands sent as its menu sends them, its dialogs driven through
// their controls, its file dialogs answered through the seam. A drawing becomes a part, the
// part goes four times onto a new sheet of a new task, the sheet is sequenced, its NC code
// saved and sent to the node-opcua controller on a free port of its own, the task saved, and the
// sheet's report and labels printed to PDF and read back; a label template without a label
// frame tells why it prints nothing.
#include "main/tests/QvAppFixture.h"
#include "main/tests/RoadReportTemplates.h"

#include "FakeCncServer.h"
#include "basedata/DataBaseMgr.h"
#include "datamanager/DataItemTracker.h"
#include "basedata/ui/DataSaveInfoDlg.h"
#include "basedata/ui/tests/DataUiSupport.h"
#include "cutsequence/ICutPartSequence.h"
#include "drawwrapper/GlViewPort.h"
#include "frame/ui/DocManager.h"
#include "frame/ui/PartDocument.h"
#include "frame/ui/SheetEditorHost.h"
#include "frame/ui/TaskDocument.h"
#include "frame/ui/TaskView.h"
#include "frame/ui/ProgramPrintSetup.h"
#include "frame/ui/tests/GtkFilePrinter.h"
#include "frame/ui/tests/PlateDrawing.h"
#include "materiallib/MatLibLoader.h"
#include "options/QVOptionInfo.h"
#include "part/ui/NewPartFromDxfDwgDlg.h"
#include "part/ui/tests/DrawingDialogSupport.h"
#include "postprocessor/ui/CGridListCtrlEx_CopyNC.h"
#include "postprocessor/ui/NCViewBar.h"
#include "reportprinter/tests/PrintedPdf.h"
#include "reporttemplate/dialogs/ui/DflTplDlg.h"
#include "reporttemplate/storage/ReportTplLoader.h"
#include "sheet/SheetLoader.h"
#include "sheet/SheetProcessor.h"
#include "sheet/ui/ResetSequenceDlg.h"
#include "sheet/ui/SheetInfoDlg.h"
#include "testsupport/UiEvents.h"
#include "uilib/ui/DialogBuilder.h"
#include "uilib/ui/FileDialogSeam.h"
#include "uilib/ui/QvMessageBox.h"
#include "uilib/ui/QvTreeCtrl.h"
#include "utility/HeadlessMessageSink.h"

#include <wx/aui/tabmdi.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/docview.h>
#include <wx/glcanvas.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <regex>

namespace Quorvant {
namespace {

namespace fs = std::filesystem;
using namespace Testing;

constexpr int NewPartFromDrawingCommand = 14308;
constexpr int SaveCommand = 14320;
constexpr int NewTaskCommand = 14305;
constexpr int DefaultTemplatesCommand = 14371;
constexpr size_t Copies = 4;
constexpr const char* PartName = "RoadPlate";
constexpr const char* TaskName = "Road task";
// The bound of a wait for what a command or a click started (milliseconds): generous for a
// loaded two-core machine.
constexpr int Bound = 120000;
constexpr const char* SentText = "The NC code has been sent to the WeiHong controller.";

bool Has(const std::vector<std::string>& lines, const std::string& part)
{
    for (const std::string& line : lines)
        if (line.find(part) != std::string::npos)
            return true;
    return false;
}

class MainRoad : public QvAppFixture {
protected:
    void SetUp() override
    {
        m_started = std::chrono::steady_clock::now();
        ASSERT_TRUE(UseGtkFileBackendOnly());
        WritePlateDrawing(m_drawing);
        ASSERT_TRUE(m_app->InitInstance());
        m_controller = std::make_unique<FakeCncServer>(FakeCncScenario{});
        ASSERT_TRUE(m_controller->IsReady()) << m_controller->Failure();
        SheetProcessor::SetSendEndpoint(m_controller->Endpoint());
    }
    void TearDown() override
    {
        std::printf("main road: %.1f s\n",
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - m_started).count());
        EndDiscardingUnsaved();
        SheetProcessor::SetSendEndpoint({});
    }

    // The command as the main window's menu sends it.
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(m_app->GetMainFrame());
        m_app->GetMainFrame()->ProcessWindowEvent(event);
        DrainEvents(std::chrono::milliseconds(300));
    }
    template <class Document>
    Document* Active() const
    {
        return dynamic_cast<Document*>(DocManager::GetActiveDocument());
    }

    // "Save Data" answered with the root folder ("My Workspace") and the name.
    void SaveInto(const std::string& name)
    {
        const bool answered = AnswerModal<DataSaveInfoDlg>([&] { Command(SaveCommand); }, [&](DataSaveInfoDlg& dialog) {
            QvTreeCtrl& tree = *dialog.GetTree();
            const wxTreeItemId root = tree.GetFirstRootItem();
            EXPECT_EQ(tree.GetItemText(root), "My Workspace");
            tree.SelectItem(root);
            SetText(&dialog, DataSaveInfoDlg::NameEdit, wxString::FromUTF8(name));
            Click(&dialog, 1);
        });
        ASSERT_TRUE(answered) << "the save dialog came up";
    }

    // Stores the two templates through the writers and makes them the defaults in the
    // default-template dialog (14371).
    void DefaultTemplates()
    {
        m_templates = RoadReportTemplates::Store();
        ASSERT_NE(m_templates.sheet, -1);
        ASSERT_NE(m_templates.label, -1);
        const bool answered = AnswerModal<DflTplDlg>([&] { Command(DefaultTemplatesCommand); }, [&](DflTplDlg& dialog) {
            Choose(&dialog, DflTplDlg::SheetID, RoadReportTemplates::SheetTemplateName);
            Choose(&dialog, DflTplDlg::LabelID, RoadReportTemplates::LabelTemplateName);
            Click(&dialog, 1);
        });
        ASSERT_TRUE(answered) << "the default-template dialog came up";
        const ImpExpConfig& config = *QVOptionInfo::GetInstance()->GetImpExpConfig();
        EXPECT_EQ(config.GetDftSheetRptTplID(), m_templates.sheet);
        EXPECT_EQ(config.GetDftLabelTplID(), m_templates.label);
    }
    static void Choose(wxWindow* dialog, int id, const std::string& text)
    {
        auto* choice = dynamic_cast<wxChoice*>(DialogBuilder::FindControl(dialog, id));
        ASSERT_NE(choice, nullptr) << id;
        const int at = choice->FindString(wxString::FromUTF8(text));
        ASSERT_NE(at, wxNOT_FOUND) << text;
        choice->SetSelection(at);
    }

    // The task view's print command, its print dialog answered with the file printer of the
    // program's print setup, writing the PDF file.
    void PrintWith(int command, const fs::path& pdf)
    {
        PrintIntoFile(ProgramPrintSetup::GetData(), pdf);
        PrintDialogAnswerer answerer;
        answerer.Start(100);
        Command(command);
        answerer.Stop();
        EXPECT_EQ(answerer.answered, 1) << "the print dialog came up";
        ASSERT_TRUE(YieldUntil([&] { return fs::exists(pdf) && fs::file_size(pdf) > 0; }, Bound)) << pdf;
    }

    // The client pixel of a point of the sheet.
    static wxPoint Pixel(SheetEditorHost& host, double x, double y)
    {
        host.GetViewPort()->WToD(x, y);
        return wxPoint(static_cast<int>(x + 0.5), static_cast<int>(y + 0.5));
    }

    static int AvailableCount(int64_t sizeID)
    {
        const IMaterialSizePtr size = MatLibLoader::LoadMatSize(DataBaseMgr::GetInstance()->GetMatLibDBConnect(), sizeID);
        return size ? size->GetAvailableNum() : -1;
    }

    // How often each loop of each part instance is cut by the sheet's sequences.
    static std::map<std::pair<int64_t, int64_t>, int> CutsPerLoop(const Sheet& sheet)
    {
        std::map<std::pair<int64_t, int64_t>, int> cuts;
        for (const PartInstancePtr& instance : *sheet.GetPartInsts())
            for (const IPatternLoopPtr& loop : *instance->GetPartPlacement()->GetPart()->GetCadData()->GetPatternLoopList())
                cuts[{instance->GetID(), loop->GetID()}] = 0;
        for (const ICutSequencePtr& sequence : *sheet.GetCutSeqs())
            if (auto part = boost::dynamic_pointer_cast<ICutPartSequence>(sequence)) {
                const auto loops = part->GetLoopInstList(); // a list made for the call
                for (const LoopInstancePtr& loop : *loops)
                    ++cuts[{loop->GetPartInstanceID(), loop->GetLoopID()}];
            }
        return cuts;
    }

    TempDir m_files;
    const fs::path m_drawing = m_files / (std::string(PartName) + ".dxf");
    const fs::path m_nc = m_files / "out.nc";
    std::unique_ptr<FakeCncServer> m_controller;
    RoadReportTemplates::Ids m_templates;
    std::chrono::steady_clock::time_point m_started;
};

TEST_F(MainRoad, ADrawingBecomesAPartOnASheetWhoseNcFileTheControllerLoads)
{
    ScopedFileDialogAnswers files;

    // 1. A part from the drawing, picked in its file dialog with the default configuration:
    // three loops, each with its cutting features.
    ASSERT_TRUE(AnswerModal<NewPartFromDxfDwgDlg>([&] { Command(NewPartFromDrawingCommand); },
                                                  [&](NewPartFromDxfDwgDlg& dialog) {
                                                      ASSERT_TRUE(dialog.SetDirectory(m_files.Path().string()));
                                                      SelectAlone(dialog, m_drawing.filename().string());
                                                      Click(&dialog, wxID_OK);
                                                  }))
        << "the drawing was asked for";
    auto* part = Active<PartDocument>();
    ASSERT_NE(part, nullptr) << "a part document opened";
    ASSERT_TRUE(part->GetPartItem() && part->GetPartItem()->GetPart() && part->GetPartItem()->GetCamData());
    EXPECT_EQ(part->GetPartItem()->GetPart()->GetCadData()->GetPatternLoopList()->size(), 3u);
    EXPECT_EQ(part->GetPartItem()->GetCamData()->GetLoopFeatureList()->size(), 3u);

    // 2. Saved into "My Workspace".
    ASSERT_NO_FATAL_FAILURE(SaveInto(PartName));
    ASSERT_TRUE(part->GetDataItem()) << "the part is stored";
    EXPECT_EQ(part->GetDataItem()->GetName(), PartName);
    const int64_t partID = part->GetDataItem()->GetDataID();
    // The saved part is the newest recent entry, under its data-center path.
    DrainEvents(std::chrono::milliseconds(300));
    {
        const RecentDataListPtr recent = DataItemTracker::GetInstance()->GetRecentData();
        ASSERT_FALSE(recent->empty()) << "the saved part is in the recent data";
        EXPECT_EQ(recent->front()->GetDataID(), partID);
        EXPECT_EQ(recent->front()->GetDataPath(), std::string("My Workspace\\") + PartName);
    }

    // 3. A new task with its initial sheet of the default size, four copies placed by clicks.
    Command(NewTaskCommand);
    auto* task = Active<TaskDocument>();
    ASSERT_NE(task, nullptr) << "a task document opened";
    auto* view = dynamic_cast<TaskView*>(task->GetFirstView());
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(task->GetTask()->GetSheetList()->size(), 1u) << "the initial sheet";
    const SheetPtr sheet = view->GetCurrentSheet();
    ASSERT_TRUE(sheet) << "the initial sheet is shown";
    SheetEditorHost* host = view->GetSheetHost();
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(YieldUntil([&] { return host->IsViewReady(); }, Bound)) << "the sheet view was never painted";
    const int availableBefore = AvailableCount(sheet->GetMatSizeID());
    ASSERT_GE(availableBefore, 1);
    ASSERT_TRUE(view->AddPart(partID));
    Input input;
    for (size_t i = 0; i < Copies; ++i) {
        input.ClickAt(host->GetView(), Pixel(*host, 300 + 400.0 * (i % 2), 300 + 300.0 * (i / 2)));
        YieldUntil([&] { return sheet->GetPartInsts()->size() > i; }, Bound);
        DrainEvents(std::chrono::milliseconds(300));
    }
    ASSERT_EQ(sheet->GetPartInsts()->size(), Copies) << "one instance per click";

    // 4. Automatic sequencing: every loop of the four copies cut by exactly one sequence.
    ASSERT_TRUE(AnswerModal<ResetSequenceDlg>([&] { Command(TaskView::AutoSequenceCommand); },
                                              [&](ResetSequenceDlg& dialog) { Click(&dialog, 1); }))
        << "the sequencing dialog came up";
    const auto cuts = CutsPerLoop(*sheet);
    EXPECT_EQ(cuts.size(), Copies * 3);
    for (const auto& [loop, count] : cuts)
        EXPECT_EQ(count, 1) << "part instance " << loop.first << ", loop " << loop.second;
    EXPECT_TRUE(sheet->IsModified());

    // 5. The NC code into the NC pane, saved as out.nc.
    Command(TaskView::ViewNcCommand);
    NCViewBar* pane = NCViewBar::GetInstance(nullptr);
    ASSERT_NE(pane, nullptr);
    ASSERT_GT(pane->GetNCGrid()->GetItemCount(), 10);
    EXPECT_EQ(pane->GetNCGrid()->GetItemText(0, 2), "%");
    files.Queue(m_nc.string());
    wxCommandEvent save(wxEVT_BUTTON, pane->GetSaveButton()->GetId());
    save.SetEventObject(pane->GetSaveButton());
    pane->GetSaveButton()->GetEventHandler()->ProcessEvent(save);
    ASSERT_TRUE(fs::exists(m_nc));
    const std::string nc = Bytes(m_nc);

    // 6. Sent to the controller.
    {
        files.Queue(m_nc.string());
        ScopedMessageBoxAnswers boxes({IDOK});
        Command(TaskView::SendNcCommand);
        const std::vector<std::string> answered = boxes.AnsweredTexts();
        ASSERT_EQ(answered.size(), 1u);
        EXPECT_EQ(answered[0].rfind(SentText, 0), 0u) << answered[0];
        EXPECT_NE(answered[0].find("File: " + m_nc.string()), std::string::npos) << answered[0];
    }
    const std::vector<std::string> log = m_controller->Stop();
    EXPECT_TRUE(Has(log, R"("service":"Read","nodes":["ns=1;s=WHstatus_MachineState"])"));
    EXPECT_TRUE(Has(log, R"("nodes":["ns=1;s=WHstatus_ControllerMode"],"values":["Auto"])"));
    EXPECT_TRUE(Has(log, R"("event":"load","pathHex":")" + FakeCncServer::Hex(m_nc.string()) + R"(")"));

    // 7. The task saved: the sheet file holds the four instances with their sequences, the
    // size's stock went down by one, and out.nc begins with the driver's header rows.
    ASSERT_NO_FATAL_FAILURE(SaveInto(TaskName));
    DrainEvents(std::chrono::milliseconds(300));
    {
        const RecentDataListPtr recent = DataItemTracker::GetInstance()->GetRecentData();
        ASSERT_EQ(recent->size(), 2u) << "the task, then the part";
        EXPECT_EQ(recent->at(0)->GetDataPath(), std::string("My Workspace\\") + TaskName);
        EXPECT_EQ(recent->at(1)->GetDataID(), partID);
    }
    const SheetPtr stored = SheetLoader::LoadSheetFromDb(sheet->GetID(), SHEETLOAD_ALL);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->GetPartInsts()->size(), Copies);
    EXPECT_EQ(stored->GetCutSeqs()->size(), sheet->GetCutSeqs()->size());
    for (const auto& [loop, count] : CutsPerLoop(*stored))
        EXPECT_EQ(count, 1) << "stored: part instance " << loop.first << ", loop " << loop.second;
    EXPECT_EQ(AvailableCount(sheet->GetMatSizeID()), availableBefore - 1);
    EXPECT_EQ(nc.rfind("%\r\nO1000 (" + sheet->GetName() + ")\r\n(MATERIAL ", 0), 0u) << nc.substr(0, 200);

    // 8. Reports. Without a default template the print and preview commands only warn, and
    // say where one is chosen; with the two templates stored and chosen in "Default Report
    // Template", the sheet report names the sheet and its four parts, and each part copy gets
    // a label with the part's name, also as a Code 128 bar code.
    for (const int command : {TaskView::PrintSheetReportCommand, TaskView::PreviewLabelsCommand}) {
        ScopedMessageBoxAnswers boxes({IDOK});
        Command(command);
        EXPECT_EQ(boxes.AnsweredTexts(), std::vector<std::string>{"Please set the default report template.\nChoose "
                                                                  "one under \"Default Report Template\"."})
            << command;
    }
    ASSERT_NO_FATAL_FAILURE(DefaultTemplates());
    const fs::path report = m_files / "sheet report.pdf";
    ASSERT_NO_FATAL_FAILURE(PrintWith(TaskView::PrintSheetReportCommand, report));
    const std::string text = PrintedPdf(report).Text();
    EXPECT_NE(text.find(sheet->GetName()), std::string::npos) << text;
    EXPECT_NE(text.find(PartName), std::string::npos) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("(^|\\s)4(\\s|$)"))) << text;

    const fs::path labels = m_files / "labels.pdf";
    ASSERT_NO_FATAL_FAILURE(PrintWith(TaskView::PrintLabelsCommand, labels));
    const PrintedPdf printedLabels(labels);
    const std::string labelText = printedLabels.Text();
    size_t named = 0;
    for (size_t at = labelText.find(PartName); at != std::string::npos; at = labelText.find(PartName, at + 1))
        ++named;
    EXPECT_EQ(named, Copies) << "a label for each copy: " << labelText;
    // zbar reports equal codes of one page once.
    EXPECT_EQ(printedLabels.BarCodes(), std::vector<std::string>{std::string("CODE-128:") + PartName});

    // 9. A label template made from scratch, without a label frame, chosen as the default:
    // printing its labels tells why nothing can be printed, and no print dialog comes up.
    const int64_t frameless = RoadReportTemplates::StoreFrameless();
    ASSERT_NE(frameless, -1);
    ASSERT_TRUE(AnswerModal<DflTplDlg>([&] { Command(DefaultTemplatesCommand); }, [&](DflTplDlg& dialog) {
        Choose(&dialog, DflTplDlg::LabelID, RoadReportTemplates::FramelessTemplateName);
        Click(&dialog, 1);
    }));
    ASSERT_EQ(QVOptionInfo::GetInstance()->GetImpExpConfig()->GetDftLabelTplID(), frameless);
    {
        ScopedMessageBoxAnswers boxes({IDOK});
        PrintDialogAnswerer answerer;
        answerer.Start(100);
        Command(TaskView::PrintLabelsCommand);
        answerer.Stop();
        EXPECT_EQ(answerer.answered, 0) << "no print dialog";
        EXPECT_EQ(boxes.AnsweredTexts(),
                  std::vector<std::string>{std::string("The part labels come from the label template \"") +
                                           RoadReportTemplates::FramelessTemplateName +
                                           "\", chosen under \"Default Report Template\".\nThe label page \"" +
                                           RoadReportTemplates::FramelessPageName +
                                           "\" has no label frame: no labels can be printed. Draw a label frame on "
                                           "the page first."})
            << "the box names the template the labels come from and where it is chosen";
    }

    // 10. A second task beside the first: the window's title names the active task, and the
    // NC pane, which shows the first task's code, goes when the second task (no code shown) is
    // chosen in the document tabs and comes back with the first task's code when it is.
    const wxString firstTitle = task->GetUserReadableName() + (task->IsModified() ? "*" : "");
    DrainEvents(std::chrono::milliseconds(300));
    EXPECT_EQ(m_app->GetMainFrame()->GetTitle(), firstTitle);
    EXPECT_TRUE(pane->IsBarShown()) << "the first task's code";
    Command(NewTaskCommand);
    auto* second = Active<TaskDocument>();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, task);
    DrainEvents(std::chrono::milliseconds(300));
    EXPECT_EQ(m_app->GetMainFrame()->GetTitle(), second->GetUserReadableName() + (second->IsModified() ? "*" : ""));
    EXPECT_FALSE(pane->IsBarShown()) << "the second task shows no NC code";
    // Its sheet holds no part: previewing its labels says so, and no preview comes up.
    {
        auto* secondView = dynamic_cast<TaskView*>(second->GetFirstView());
        ASSERT_TRUE(secondView && secondView->GetCurrentSheet());
        ScopedMessageBoxAnswers boxes({IDOK});
        Command(TaskView::PreviewLabelsCommand);
        EXPECT_EQ(boxes.AnsweredTexts(),
                  std::vector<std::string>{"The sheet \"" + secondView->GetCurrentSheet()->GetName() +
                                           "\" has no parts placed: there are no labels to print."});
        EXPECT_EQ(wxTheApp->GetTopWindow(), m_app->GetMainFrame()) << "no preview frame";
    }
    wxAuiNotebook* tabs = m_app->GetMainFrame()->GetClientWindow();
    ASSERT_NE(tabs, nullptr);
    int firstTab = wxNOT_FOUND;
    for (size_t page = 0; page < tabs->GetPageCount(); ++page)
        if (auto* child = dynamic_cast<wxDocChildFrameAnyBase*>(tabs->GetPage(page));
            child && child->GetDocument() == task)
            firstTab = static_cast<int>(page);
    ASSERT_NE(firstTab, wxNOT_FOUND) << "the first task's tab";
    tabs->SetSelection(static_cast<size_t>(firstTab));
    ASSERT_TRUE(YieldUntil([&] { return Active<TaskDocument>() == task; }, Bound)) << "the first task is active again";
    DrainEvents(std::chrono::milliseconds(300));
    EXPECT_EQ(m_app->GetMainFrame()->GetTitle(), firstTitle);
    EXPECT_TRUE(pane->IsBarShown()) << "the first task's code is back";
    EXPECT_EQ(pane->GetPresenter().GetEditor(), host->GetNCEditor());
    EXPECT_EQ(pane->GetNCGrid()->GetItemText(0, 2), "%");

    // 11. The program ends with both tasks open: they close while the program's texts are
    // still there, and no box comes up but the save questions (answered No).
    const auto boxes = std::make_shared<HeadlessMessageSink>();
    {
        ScopedMessageSink sink(boxes);
        EndDiscardingUnsaved();
    }
    for (const MessageRequest& box : boxes->Messages())
        ADD_FAILURE() << "a box at the end: " << box.text;
}

} // namespace
} // namespace Quorvant
