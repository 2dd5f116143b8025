// A built report printed through GTK under Xvfb: its print dialog, answered with its own
// "Print to File" printer, writes a PDF of every page; a direct print to a printer that is
// not there says so. GTK's file backend is the only one loaded (no print server here).
#include "uilib/ui/tests/UiTestSupport.h"

#include "drawwrapper/tests/support/CairoPixels.h"
#include "frame/ui/ReportPrintWnd.h"
#include "reportprinter/tests/RptTestSupport.h"
#include "reportprinter/ui/PreviewFactory.h"
#include "testsupport/TempDir.h"
#include "uilib/ui/QvMessageBox.h"
#include "utility/ProcessSpawner.h"

#include <dlfcn.h>
#include <glib-object.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/gtk/print.h>
#include <wx/timer.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Quorvant {
namespace {

using namespace Testing;

// GTK's own calls, from the GTK the toolkit has loaded.
template <class Function>
Function Gtk(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

void UseFileBackendOnly()
{
    auto settings = Gtk<GObject* (*)()>("gtk_settings_get_default");
    ASSERT_NE(settings, nullptr);
    g_object_set(settings(), "gtk-print-backends", "file", nullptr);
}

// Presses OK on the print dialog once it is up.
class DialogAnswerer : public wxTimer {
public:
    void Notify() override
    {
        auto toplevels = Gtk<GList* (*)()>("gtk_window_list_toplevels");
        auto respond = Gtk<void (*)(void*, int)>("gtk_dialog_response");
        auto visible = Gtk<int (*)(void*)>("gtk_widget_get_visible");
        GList* windows = toplevels();
        for (GList* it = windows; it; it = it->next)
            if (std::string(G_OBJECT_TYPE_NAME(it->data)) == "GtkPrintUnixDialog" && visible(it->data)) {
                ++answered;
                respond(it->data, -5 /* GTK_RESPONSE_OK */);
                Stop();
            }
        g_list_free(windows);
    }
    int answered = 0;
};

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Notes whether the main window took commands while each page was drawn.
class WatchedReportWnd : public ReportPrintWnd {
public:
    using ReportPrintWnd::ReportPrintWnd;
    void Print(PrintDevice& device, PrintInfo& info) override
    {
        mainEnabled.push_back(wxTheApp->GetTopWindow()->IsEnabled());
        ReportPrintWnd::Print(device, info);
    }
    std::vector<bool> mainEnabled;
};

class GtkReportPrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseFileBackendOnly();
        m_main = new wxFrame(nullptr, wxID_ANY, "Main");
        m_main->Show();
        wxTheApp->SetTopWindow(m_main);
    }
    void TearDown() override
    {
        m_main->Destroy();
        Settle(50);
    }

    WatchedReportWnd m_wnd{MakeThreePageReport(), "Sheet report"};
    wxFrame* m_main = nullptr;
};

TEST_F(GtkReportPrint, FilePrinterOfTheDialogWritesEveryPage)
{
    TempDir dir;
    const std::filesystem::path pdf = dir / "report.pdf";
    auto factory = std::make_shared<PreviewFactory>();
    wxPrintData& data = factory->GetPrintData();
    data.SetPrinterName("Print to File");
    data.ConvertToNative();
    auto* native = static_cast<wxGtkPrintNativeData*>(data.GetNativeData());
    auto set = Gtk<void (*)(void*, const char*, const char*)>("gtk_print_settings_set");
    set(native->GetPrintConfig(), "output-uri", ("file://" + pdf.string()).c_str());
    set(native->GetPrintConfig(), "output-file-format", "pdf");
    m_wnd.SetPreviewFactory(factory);

    DialogAnswerer answerer;
    answerer.Start(100);
    m_wnd.PrintData();
    answerer.Stop();
    EXPECT_EQ(answerer.answered, 1);
    ASSERT_TRUE(YieldUntil([&] { return std::filesystem::exists(pdf); }, 10000));
    EXPECT_EQ(m_wnd.mainEnabled, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(m_main->IsEnabled());

    const std::filesystem::path info = dir / "info.txt";
    ASSERT_EQ(ProcessSpawner::Run({"sh", "-c", "pdfinfo \"$0\" > \"$1\"", pdf.string(), info.string()},
                                  std::chrono::seconds(60)),
              0);
    EXPECT_NE(ReadFile(info).find("Pages:           3"), std::string::npos) << ReadFile(info);
    // The box lands where its inches put it on the paper (500..700 x 100..200 at 96 per inch).
    const std::string prefix = (dir / "page").string();
    ASSERT_EQ(ProcessSpawner::Run({"pdftoppm", "-r", "100", "-f", "1", "-l", "1", "-png", pdf.string(), prefix},
                                  std::chrono::seconds(60)),
              0);
    const CairoPixels page1 = CairoPixels::ReadPng(prefix + "-1.png");
    EXPECT_EQ(page1.At(625, 156), kBoxFill);
    EXPECT_EQ(page1.At(523, 156), kBoxFill);
    EXPECT_EQ(page1.At(727, 156), kBoxFill);
    EXPECT_NE(page1.At(518, 156), kBoxFill);
    EXPECT_NE(page1.At(732, 156), kBoxFill);
}

TEST_F(GtkReportPrint, DirectPrintToAMissingPrinterFails)
{
    ScopedMessageBoxAnswers answers({IDOK});
    EXPECT_FALSE(m_wnd.PrintDataTo("No Such Printer"));
    EXPECT_EQ(answers.AnsweredTexts(), (std::vector<std::string>{"FAILED_TO_START_PRINT"}));
}

} // namespace
} // namespace Quorvant
