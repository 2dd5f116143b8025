// The six template management dialogs under a display: each opens from its template against
// the report library of a private installation and closes through its own buttons, pressed
// from the event loop; the boxes they raise through the message sink are answered by the
// capturing sink.
#include "reporttemplate/dialogs/TplPageTracker.h"
#include "reporttemplate/dialogs/ui/DflTplDlg.h"
#include "reporttemplate/dialogs/ui/NewTpPageDlg.h"
#include "reporttemplate/dialogs/ui/ReportTplDlg.h"
#include "reporttemplate/dialogs/ui/TplPageDlg.h"
#include "reporttemplate/dialogs/ui/TplPageSelDlg.h"
#include "reporttemplate/dialogs/ui/TplTypeSelDlg.h"
#include "reporttemplate/storage/ReportTplLoader.h"
#include "reporttemplate/storage/TplPageLoader.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/QvFileHelper.h"
#include "basedata/QvFolderHelper.h"
#include "options/QVOptionInfo.h"
#include "options/QVOptionLoader.h"
#include "testsupport/TempInstallation.h"
#include "uilib/ui/DialogBuilder.h"
#include "uilib/ui/QvGroupListCtrl.h"
#include "uilib/ui/QvNumberEditBox.h"
#include "utility/HeadlessMessageSink.h"
#include "uilib/ui/tests/UiTestSupport.h"
#include "utility/ResourceModule.h"
#include "utility/UnitHelper.h"

#include <boost/make_shared.hpp>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <functional>

namespace Quorvant {
namespace {

using namespace Testing;

// Runs the dialogs on a temporary installation with a real report library and checks both how they
// close and what they leave behind. The fixture points the product path at that installation,
// opens the connection and collects message boxes in a sink instead of showing them. Run starts a
// test's work inside the modal loop, Press sends a button event to a control and Shown counts the
// boxes with a given text. After the dialog returns, the tests read the result from the database,
// the option file or the dialog object.
class TplDialogWindows : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Set up once for the suite, since the dialogs' templates and the texts that Shown looks
        // up come from the resource module.
        FailOnWxAsserts();
        ASSERT_TRUE(ResourceModule::Load()) << ResourceModule::LastError();
    }
    TplDialogWindows()
    {
        m_sink->SetEchoToStderr(false);
        // The product path has to be set before the library's path is asked for, so that the
        // connection goes to the temporary installation.
        QvFolderHelper::SetProductPath(m_install.Root());
        UnitHelper::Init(96);
        m_conn = DataBaseMgr::ConnectDB(QvFileHelper::GetRptLibDBPath());
    }
    ~TplDialogWindows() override
    {
        // The destructor body runs before the members are destroyed, so the connection is closed
        // while m_install still exists. The product path is reset last so that it does not carry
        // over into later tests.
        m_conn->CloseConnection();
        DataBaseMgr::ReleaseInstance();
        QvFolderHelper::SetProductPath({});
    }

    // Runs the dialog modally; work runs from its event loop and presses the buttons.
    static int Run(wxDialog& dialog, std::function<void()> work)
    {
        // Queued before ShowModal, which blocks, so the work runs once the modal loop handles
        // pending events. Capturing the dialog by reference is fine because Run does not return
        // until the loop has ended.
        dialog.CallAfter([&dialog, work] {
            work();
            // If the work left the dialog open, for instance after a failed ASSERT, it is ended
            // here with -1. The test then fails on the result instead of hanging. A dialog already
            // closed by its button keeps its own result.
            if (dialog.IsModal())
                dialog.EndModal(-1);
        });
        return dialog.ShowModal();
    }
    static void Press(wxWindow* dialog, int id)
    {
        wxWindow* button = DialogBuilder::FindControl(dialog, id);
        ASSERT_NE(button, nullptr) << id;
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(button);
        // ProcessEvent is synchronous: Press returns after the handler has finished, including any
        // modal dialog the handler opened.
        button->GetEventHandler()->ProcessEvent(click);
    }
    // How often the text of the string id was shown (the sink also takes the translation
    // manager's reports of texts the test's workbook lacks).
    int Shown(int id) const
    {
        std::string text;
        ResourceModule::LoadString(id, text);
        int n = 0;
        // Counts exact matches of the whole text, so a box shown twice gives 2 and unrelated
        // messages do not disturb the count.
        for (const MessageRequest& m : m_sink->Messages())
            n += m.text == text;
        return n;
    }
    template <class T>
    static T* Control(wxWindow* dialog, int id)
    {
        // Gives null both for an id that is not there and for a control of another class.
        return dynamic_cast<T*>(DialogBuilder::FindControl(dialog, id));
    }

    std::shared_ptr<HeadlessMessageSink> m_sink = std::make_shared<HeadlessMessageSink>();
    // Needs m_sink to be initialized first, so the declaration order matters; the scope also ends
    // before the sink is released. The same holds for m_core and m_coreScope.
    ScopedMessageSink m_sinkScope{m_sink};
    TempInstallation m_install;
    boost::shared_ptr<DBConnect> m_conn;
    ApplicationCore m_core;
    ScopedApplicationCore m_coreScope{&m_core};
};

TEST_F(TplDialogWindows, PageDialogShowsEditsAndOpensASeededPage)
{
    TplPageDlg dlg(nullptr, m_conn);
    // Carries the page id out of the lambda for the checks made after the dialog has closed.
    long long opened = -1;
    EXPECT_EQ(Run(dlg,
                  [&] {
                      auto* list = Control<wxListBox>(&dlg, TplPageDlg::ListID);
                      ASSERT_NE(list, nullptr);
                      EXPECT_EQ(list->GetCount(), 2u) << "the installation's two pages";
                      EXPECT_EQ(Control<wxChoice>(&dlg, TplPageDlg::FilterID)->GetCount(), 4u);
                      auto* width = Control<QvNumberEditBox>(&dlg, 768);
                      ASSERT_NE(width, nullptr);
                      EXPECT_EQ(width->GetValue(), "793");
                      // A name typed and applied, with the saved notice answered.
                      Control<wxTextCtrl>(&dlg, TplPageDlg::NameID)->ChangeValue("Renamed");
                      // ChangeValue sends no text event, so Apply has to take the name from the
                      // box itself.
                      Press(&dlg, TplPageDlg::ApplyID);
                      EXPECT_EQ(Shown(17311), 1) << "the saved notice";
                      EXPECT_EQ(list->GetString(0), "Renamed");
                      Press(&dlg, TplPageDlg::OpenID);
                      // Read right after Open has ended the dialog; the object still exists and
                      // must still know its current page.
                      opened = dlg.GetCurReportTplPageID();
                  }),
              TplPageDlg::OpenID);
    EXPECT_TRUE(TplPageTracker::GetInstance()->IsItemOpened(opened));
    // Loaded anew from the database, which shows that Apply stored the name and did not just
    // change the list.
    EXPECT_EQ(TplPageLoader::LoadReportTplPage(m_conn, opened)->GetName(), "Renamed");
    // The tracker is a shared instance that outlives this test, so the page is taken out again to
    // keep it from counting as open later.
    TplPageTracker::GetInstance()->RemoveItem(opened);

    TplPageDlg again(nullptr, m_conn);
    EXPECT_EQ(Run(again, [&] { Press(&again, TplPageDlg::CancelID); }), TplPageDlg::CancelID);
}

TEST_F(TplDialogWindows, DefaultTemplateDialogStoresTheSeededTemplates)
{
    // Starts from fresh options, so the ids compared below have to come from the dialog.
    ScopedOptionInfo scope(boost::make_shared<QVOptionInfo>());
    DflTplDlg dlg(nullptr, m_conn);
    EXPECT_EQ(Run(dlg,
                  [&] {
                      EXPECT_EQ(Control<wxChoice>(&dlg, DflTplDlg::SheetID)->GetSelection(), 0);
                      EXPECT_EQ(Control<wxChoice>(&dlg, DflTplDlg::TaskID)->GetCount(), 1u);
                      EXPECT_EQ(Control<wxChoice>(&dlg, DflTplDlg::TaskID)->GetSelection(), 0);
                      EXPECT_EQ(Control<wxChoice>(&dlg, DflTplDlg::TaskID)->GetString(0), "Task Report");
                      Press(&dlg, 1);
                  }),
              wxID_OK);
    // Reads the file back from disk instead of asking the options in memory, so it proves that OK
    // saved them.
    const QVOptionInfoPtr back = QVOptionLoader::LoadQVOption(QvFolderHelper::GetOptionPath() / "UserOption.xml");
    const ReportTplListPtr all = ReportTplLoader::LoadAllReportTpl(m_conn, 0);
    // The dialog was confirmed with the first entry selected, so the stored default must be the
    // first template of each type.
    EXPECT_EQ(back->GetImpExpConfig()->GetDftSheetRptTplID(), all->GetTplByType(REPORT_TPL_SHEET)->at(0)->GetID());
    EXPECT_EQ(back->GetImpExpConfig()->GetDftLabelTplID(), all->GetTplByType(REPORT_TPL_LABEL)->at(0)->GetID());
    EXPECT_EQ(back->GetImpExpConfig()->GetDftTaskRptTplID(), all->GetTplByType(REPORT_TPL_TASK)->at(0)->GetID());

    DflTplDlg cancelled(nullptr, m_conn);
    EXPECT_EQ(Run(cancelled, [&] { Press(&cancelled, 2); }), wxID_CANCEL);
}

TEST_F(TplDialogWindows, TemplateDialogAddsATemplateAndAPageThroughItsSelectionDialogs)
{
    ReportTplDlg dlg(nullptr, m_conn);
    EXPECT_EQ(Run(dlg,
                  [&] {
                      auto* list = Control<wxListBox>(&dlg, ReportTplDlg::ListID);
                      ASSERT_EQ(list->GetCount(), 3u) << "the seeded sheet, label and task reports";
                      ASSERT_NE(dlg.Grid(), nullptr);
                      EXPECT_EQ(dlg.Grid()->GetItemCount(), 1) << "the seeded sheet report's page";
                      // Add from "All Report Template": the type dialog comes up; OK takes
                      // its first type.
                      wxTheApp->CallAfter([] {
                          // This must be queued before Press, because Press blocks in the nested
                          // dialog's modal loop, which then runs it. The nested dialog is created
                          // by the handler and no pointer to it is at hand, so it is looked up
                          // among the top-level windows. The return ends the walk once the dialog
                          // is closed, as the window list may change then.
                          for (wxWindow* w : wxTopLevelWindows)
                              if (auto* type = dynamic_cast<TplTypeSelDlg*>(w)) {
                                  Press(type, 1);
                                  return;
                              }
                      });
                      Press(&dlg, ReportTplDlg::AddTplID);
                      EXPECT_EQ(list->GetCount(), 4u);
                      // The new template is appended and selected: with four entries its index is
                      // 3. The page added next goes to it.
                      EXPECT_EQ(list->GetSelection(), 3);
                      // Add page: the page dialog offers the sheet page; OK without a row
                      // asks for one, then a row is taken.
                      wxTheApp->CallAfter([] {
                          for (wxWindow* w : wxTopLevelWindows)
                              if (auto* sel = dynamic_cast<TplPageSelDlg*>(w)) {
                                  // The first OK comes with no row selected: it must raise the
                                  // notice counted below and leave the dialog open. The second,
                                  // after SelectRow, closes it with that page.
                                  Press(sel, 1);
                                  EXPECT_TRUE(sel->IsModal()) << "no row: the dialog stays";
                                  ASSERT_EQ(sel->Grid()->GetItemCount(), 1);
                                  sel->Grid()->SelectRow(0, true);
                                  Press(sel, 1);
                                  return;
                              }
                      });
                      Press(&dlg, ReportTplDlg::AddPageID);
                      // This one page belongs to the new template, not to the seeded sheet report
                      // that also showed one at the start.
                      EXPECT_EQ(dlg.Grid()->GetItemCount(), 1);
                      Press(&dlg, ReportTplDlg::ApplyID);
                      EXPECT_EQ(Shown(17312), 1) << "no row selected";
                      EXPECT_EQ(Shown(17321), 1) << "saved";
                      // Closes by Cancel after Apply; the checks below expect the template and its
                      // page to be in the database all the same.
                      Press(&dlg, 2);
                  }),
              wxID_CANCEL);
    const ReportTplListPtr all = ReportTplLoader::LoadAllReportTpl(m_conn, 0);
    ASSERT_EQ(all->size(), 4u);
    // The sheet type is the first in the type dialog, which was confirmed without changing its
    // selection.
    EXPECT_EQ(all->at(3)->GetReportTplType(), REPORT_TPL_SHEET);
    EXPECT_EQ(all->at(3)->GetReportTplPageList()->size(), 1u);
}

TEST_F(TplDialogWindows, NewPageDialogBuildsThePageItShows)
{
    NewTpPageDlg dlg;
    EXPECT_EQ(Run(dlg,
                  [&] {
                      EXPECT_EQ(Control<wxTextCtrl>(&dlg, NewTpPageDlg::NameID)->GetValue(), "New Template Page");
                      // No event follows SetSelection, so the type must be read when OK is
                      // pressed; index 2 stands for the label page.
                      Control<wxChoice>(&dlg, NewTpPageDlg::TypeID)->SetSelection(2);
                      Press(&dlg, 1);
                  }),
              wxID_OK);
    ASSERT_TRUE(dlg.GetReportTplPage());
    EXPECT_EQ(dlg.GetReportTplPage()->GetTplPageType(), TPL_PAGE_LABEL);
    EXPECT_EQ(dlg.GetReportTplPage()->GetPaperWidth(), 793);

    NewTpPageDlg cancelled;
    EXPECT_EQ(Run(cancelled, [&] { Press(&cancelled, 2); }), wxID_CANCEL);
    // Cancel must leave the page pointer empty, which is how a caller can tell that nothing was
    // built.
    EXPECT_FALSE(cancelled.GetReportTplPage());
}

TEST_F(TplDialogWindows, SelectionDialogsCloseThroughTheirButtons)
{
    TplTypeSelDlg type;
    EXPECT_EQ(Run(type,
                  [&] {
                      // Index 1 is the task report; index 0 is the sheet report that the template
                      // test gets by default.
                      Control<wxChoice>(&type, TplTypeSelDlg::TypeID)->SetSelection(1);
                      Press(&type, 1);
                  }),
              wxID_OK);
    EXPECT_EQ(type.GetSelTplType(), REPORT_TPL_TASK);

    TplPageSelDlg pages(nullptr, m_conn);
    // Init passes the page types to offer, here labels alone, and is called before the dialog is
    // shown.
    pages.Init({TPL_PAGE_LABEL});
    EXPECT_EQ(Run(pages, [&] { Press(&pages, 2); }), wxID_CANCEL);
    EXPECT_FALSE(pages.GetSelTplPage());
}

} // namespace
} // namespace Quorvant
