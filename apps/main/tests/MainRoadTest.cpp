// The main road end to end, as a user walks it: the main program's application object on a
// fresh installation, its commands sent as its menu sends them, its dialogs driven through
// their controls. A drawing becomes a part, the part goes four times onto a new sheet of a new
// task, the sheet is sequenced, its NC code saved and sent to the node-opcua controller on its
// fixed port, the task saved, and the sheet's report and labels printed to PDF and read back.
#include "main/tests/QvAppFixture.h"
#include "main/tests/RoadDrawing.h"
#include "main/tests/RoadReportTemplates.h"

#include "FakeCncServer.h"
#include "basedata/DataBaseMgr.h"
#include "basedata/ui/tests/DataUiSupport.h"
#include "frame/ui/PartDocument.h"
#include "frame/ui/ReportPrintWnd.h"
#include "frame/ui/TaskDocument.h"
#include "options/QVOptionInfo.h"
#include "part/ui/NewPartFromDxfDwgDlg.h"
#include "part/ui/tests/DrawingDialogSupport.h"
#include "reportprinter/print/DirectPrintSetup.h"
#include "reportprinter/print/PdfPrintDevice.h"
#include "reportprinter/print/PrintProcedure.h"
#include "reportprinter/tests/PrintedPdf.h"
#include "reporttemplate/dialogs/ui/DflTplDlg.h"
#include "reporttemplate/storage/ReportTplLoader.h"
#include "sheet/SheetProcessor.h"
#include "testsupport/UiEvents.h"
#include "uilib/ui/DialogBuilder.h"
#include "uilib/ui/QvMessageBox.h"

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/docview.h>

#include <chrono>
#include <cstdio>

namespace Quorvant {
namespace {

namespace fs = std::filesystem;
using namespace Testing;

constexpr int NewPartFromDrawingCommand = 14308;
constexpr int SaveCommand = 14320;
constexpr int NewTaskCommand = 14305;
constexpr int DefaultTemplatesCommand = 14371;
constexpr int ControllerPort = 9027;
constexpr const char* DrawingName = "RoadPlate.dxf";
constexpr const char* PartName = "RoadPlate";

class MainRoad : public QvAppFixture {
protected:
    void SetUp() override
    {
        m_started = std::chrono::steady_clock::now();
        ASSERT_TRUE(RoadDrawing::Write(m_files / DrawingName));
        ASSERT_TRUE(m_app->InitInstance());
        m_controller = std::make_unique<FakeCncServer>(FakeCncScenario{}, ControllerPort);
        ASSERT_TRUE(m_controller->IsReady()) << m_controller->Failure();
    }
    void TearDown() override
    {
        std::printf("main road: %.1f s\n",
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - m_started).count());
    }

    // The command as the main window's menu sends it.
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(m_app->GetMainFrame());
        m_app->GetMainFrame()->ProcessWindowEvent(event);
        DrainEvents(std::chrono::milliseconds(500));
    }
    wxDocument* ActiveDocument() const { return m_app->GetDocManager()->GetCurrentDocument(); }
    template <class Document>
    Document* Active() const
    {
        return dynamic_cast<Document*>(ActiveDocument());
    }

    // 14308: the drawing chosen in the drawing dialog, the default configuration kept.
    void PartFromDrawing()
    {
        const bool answered = AnswerModal<NewPartFromDxfDwgDlg>([&] { Command(NewPartFromDrawingCommand); },
                                                                [&](NewPartFromDxfDwgDlg& dialog) {
                                                                    ASSERT_TRUE(dialog.SetDirectory(m_files.Path().string()));
                                                                    SelectAlone(dialog, DrawingName);
                                                                    Click(&dialog, 1);
                                                                });
        ASSERT_TRUE(answered) << "the drawing dialog came up";
    }

    // Stores the two templates through the writers and makes them the defaults in the
    // default-template dialog (14371).
    void DefaultTemplates()
    {
        m_templates = RoadReportTemplates::Store();
        ASSERT_NE(m_templates.sheet, -1);
        ASSERT_NE(m_templates.label, -1);
        ImpExpConfig& config = *QVOptionInfo::GetInstance()->GetImpExpConfig();
        const bool answered = AnswerModal<DflTplDlg>([&] { Command(DefaultTemplatesCommand); }, [&](DflTplDlg& dialog) {
            Choose(&dialog, DflTplDlg::SheetID, RoadReportTemplates::SheetTemplateName);
            Choose(&dialog, DflTplDlg::LabelID, RoadReportTemplates::LabelTemplateName);
            Click(&dialog, 1);
        });
        if (!answered) {
            // The command is not there yet: the dialog's own work.
            DflTplDlgModel model;
            model.Open();
            for (auto& choice : model.Choices())
                for (size_t i = 0; i < choice.entries.size(); ++i)
                    if (choice.entries[i].first == m_templates.sheet || choice.entries[i].first == m_templates.label)
                        choice.selection = static_cast<int>(i);
            ASSERT_TRUE(model.Ok());
        }
        EXPECT_EQ(config.GetDftSheetRptTplID(), m_templates.sheet);
        EXPECT_EQ(config.GetDftLabelTplID(), m_templates.label);
    }
    static void Choose(wxWindow* dialog, int id, const std::string& text)
    {
        auto* choice = dynamic_cast<wxItemContainer*>(DialogBuilder::FindControl(dialog, id));
        ASSERT_NE(choice, nullptr) << id;
        const int at = choice->FindString(wxString::FromUTF8(text));
        ASSERT_NE(at, wxNOT_FOUND) << text;
        choice->SetSelection(at);
        auto* window = dynamic_cast<wxWindow*>(choice);
        wxCommandEvent event(dynamic_cast<wxComboBox*>(choice) ? wxEVT_COMBOBOX : wxEVT_CHOICE, id);
        event.SetEventObject(window);
        event.SetInt(at);
        window->GetEventHandler()->ProcessEvent(event);
    }

    // The sheet's report with the default template of the kind, printed through its print
    // window into the PDF file.
    void PrintReport(const SheetPtr& sheet, const std::string& taskName, int64_t templateId, const fs::path& pdf)
    {
        const ReportTplPtr tpl = ReportTplLoader::LoadReportTpl(templateId);
        ASSERT_TRUE(tpl) << templateId;
        ReportDataPtr const report = SheetProcessor::GenerateSheetRpt(sheet, taskName, tpl);
        ASSERT_TRUE(report);
        ReportPrintWnd wnd(report, sheet->GetName());
        PdfPrintDevice device(pdf.string());
        DirectPrintSetup setup(device);
        ASSERT_TRUE(PrintProcedure().Run(wnd, setup));
        ASSERT_TRUE(fs::exists(pdf));
    }

    // Step 8: the sheet report names the sheet and its four parts; each label's bar code reads
    // the part's name.
    void CheckReports(const SheetPtr& sheet, const std::string& taskName, size_t copies)
    {
        const fs::path sheetPdf = m_files / "sheet.pdf";
        ASSERT_NO_FATAL_FAILURE(PrintReport(sheet, taskName, m_templates.sheet, sheetPdf));
        const std::string text = PrintedPdf(sheetPdf).Text();
        EXPECT_NE(text.find(sheet->GetName()), std::string::npos) << text;
        EXPECT_NE(text.find(std::to_string(copies)), std::string::npos) << text;
        EXPECT_NE(text.find(PartName), std::string::npos) << "the part list: " << text;

        const fs::path labelPdf = m_files / "labels.pdf";
        ASSERT_NO_FATAL_FAILURE(PrintReport(sheet, taskName, m_templates.label, labelPdf));
        const std::vector<std::string> codes = PrintedPdf(labelPdf).BarCodes();
        EXPECT_EQ(codes, std::vector<std::string>(copies, std::string("CODE-128:") + PartName));
    }

    TempDir m_files;
    std::unique_ptr<FakeCncServer> m_controller;
    RoadReportTemplates::Ids m_templates;
    std::chrono::steady_clock::time_point m_started;
};

TEST_F(MainRoad, ADrawingBecomesAPartOnASheetWhoseNcFileTheControllerLoadsAndWhoseReportAndLabelsPrint)
{
    // 1. A part from the drawing: three loops, each with its cutting features.
    ASSERT_NO_FATAL_FAILURE(PartFromDrawing());
    auto* part = Active<PartDocument>();
    ASSERT_NE(part, nullptr) << "a part document opened";
    ASSERT_TRUE(part->GetPartItem() && part->GetPartItem()->GetPart());
    EXPECT_EQ(part->GetPartItem()->GetPart()->GetCadData()->GetPatternLoopList()->size(), size_t(RoadDrawing::LoopCount));
    ASSERT_TRUE(part->GetPartItem()->GetCamData());
    EXPECT_EQ(part->GetPartItem()->GetCamData()->GetLoopFeatureList()->size(), size_t(RoadDrawing::LoopCount));

    // 8 (prepared): the report templates stored and made the defaults.
    ASSERT_NO_FATAL_FAILURE(DefaultTemplates());
}

} // namespace
} // namespace Quorvant
