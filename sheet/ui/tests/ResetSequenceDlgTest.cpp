// The automatic-sequencing dialog over a stored sheet, driven through its controls: OK with
// the rule unchanged stores nothing yet re-sequences the sheet and leaves it modified, a
// changed rule is stored with its item's modify date, Cancel changes nothing, missing library
// data keeps the dialog open with the sequences as they were, the dialog opens at the size of
// its page and buttons, and the page follows a resize.
#include "sheet/tests/SheetTaskFixture.h"
#include "sheet/ui/tests/SheetUiSupport.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/DataClock.h"
#include "dbwrapper/DBException.h"
#include "dbwrapper/SQLiteConnect.h"
#include "expertlib/ConfigItemLoader.h"
#include "expertlib/ParamConfigLoader.h"
#include "expertlib/ui/CutSequenceGenerationRulePage.h"
#include "sheet/AutoSeqTask.h"
#include "sheet/ui/ResetSequenceDlg.h"
#include "uilib/ui/DialogBuilder.h"
#include "uilib/ui/tests/DialogSizeCheck.h"
#include "utility/MultiLanguageMgr.h"

#include <gtest/gtest.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>

#include <sqlite3.h>

namespace Quorvant {
namespace {

using namespace Testing;

// The expert library's connection of the installation, refusing the update of an item's
// modify date (the second statement group of a rule's store).
class StampRefusingConnect : public SQLiteConnect {
public:
    // Only statements that begin with this update are refused; the rule's own rows go through, so
    // the failure comes in the middle of a store.
    int ExecuteModify(const std::string& sql, int wrap) override
    {
        if (sql.rfind("update expLib_expLibItem", 0) == 0)
            throw DBException(SQLITE_IOERR, "SQLITE_IOERR", "refused for the test");
        return SQLiteConnect::ExecuteModify(sql, wrap);
    }
};

class ResetSequenceDialog : public WindowTestOf<SheetTaskTest> {
protected:
    void SetUp() override
    {
        SheetTaskTest::SetUp();
        if (HasFatalFailure())
            return;
        // A sequence list from before, which OK replaces.
        m_sheet->SetCutSeqs(m_seq.Sheet().SequenceAll(9001));
        // A copy of the list and not a reference, because OK replaces the sheet's sequences and
        // both Replaced and the Cancel test need the former ones.
        m_before = *m_sheet->GetCutSeqs();
        // The modify date belongs to the library item and not to the configuration, so the item's
        // id is looked up from the configuration's.
        m_itemID = ParamConfigLoader::GetExpLibItemID(ExpLib(), ConfigID());
    }
    int64_t ModifyDate() const
    {
        return Count(ExpLib(), "select modifyDate from expLib_expLibItem where id = " + std::to_string(m_itemID) + ";");
    }
    int64_t SequenceRows() const { return Rows(ExpLib(), "expLib_sequenceInfo"); }
    // Compares pointers, not contents: a new sequence counts as new even when it looks the same.
    // One old sequence left in the list, or an empty list, gives false.
    bool Replaced() const
    {
        const CutSequenceList& now = *m_sheet->GetCutSeqs();
        if (now.empty())
            return false;
        for (const ICutSequencePtr& seq : now) {
            for (const ICutSequencePtr& old : m_before) {
                if (seq == old)
                    return false;
            }
        }
        return true;
    }

    CutSequenceList m_before;
    int64_t m_itemID = -1;
};

} // namespace

TEST_F(ResetSequenceDialog, OkWithTheRuleUnchangedStoresNothingYetResequencesAndMarksTheSheet)
{
    const int64_t stamp = ModifyDate();
    const int64_t rows = SequenceRows();
    ResetSequenceDlg dialog;
    dialog.Init(m_sheet);
    EXPECT_EQ(RunModal(dialog, [&] { Click(&dialog, 1); }), wxID_OK);
    EXPECT_EQ(ModifyDate(), stamp);
    EXPECT_EQ(SequenceRows(), rows);
    // The corner the library held before the dialog is still there.
    EXPECT_EQ(ConfigItemLoader::LoadCutSequenceGenerationRule(ExpLib(), ConfigID())->GetStartCorner(), RECT_RIGHT_TOP);
    EXPECT_TRUE(Replaced()) << "the whole sheet sequenced anew";
    EXPECT_NE(m_sheet->IsModified(), 0);
}

TEST_F(ResetSequenceDialog, AChangedRuleIsStoredWithItsItemsModifyDate)
{
    // The clock takes milliseconds and the database holds seconds, so 1900000000 is expected back
    // below. The int64_t keeps the multiplication from overflowing 32 bits.
    DataClock::Freeze(int64_t{1900000000} * 1000);
    ResetSequenceDlg dialog;
    dialog.Init(m_sheet);
    EXPECT_EQ(RunModal(dialog, [&] {
                  EXPECT_TRUE(Control<wxRadioButton>(dialog.GetPage(), 1121)->GetValue()) << "the stored corner";
                  Control<wxRadioButton>(dialog.GetPage(), 1106)->SetValue(true); // lower left
                  Click(&dialog, 1);
              }),
              wxID_OK);
    // Released as soon as the dialog has closed, so that a failed check below cannot leave the
    // clock frozen for later tests.
    DataClock::Release();
    EXPECT_EQ(ConfigItemLoader::LoadCutSequenceGenerationRule(ExpLib(), ConfigID())->GetStartCorner(), RECT_LEFT_BOTTOM);
    EXPECT_EQ(ModifyDate(), 1900000000);
    EXPECT_TRUE(Replaced());
}

TEST_F(ResetSequenceDialog, CancelChangesNothing)
{
    const int64_t stamp = ModifyDate();
    ResetSequenceDlg dialog;
    dialog.Init(m_sheet);
    EXPECT_EQ(RunModal(dialog, [&] {
                  // The rule is edited before Cancel, so the test shows that an edit is dropped
                  // and not merely that nothing was changed.
                  Control<wxRadioButton>(dialog.GetPage(), 1106)->SetValue(true);
                  Click(&dialog, 2);
              }),
              wxID_CANCEL);
    EXPECT_EQ(ModifyDate(), stamp);
    EXPECT_EQ(ConfigItemLoader::LoadCutSequenceGenerationRule(ExpLib(), ConfigID())->GetStartCorner(), RECT_RIGHT_TOP);
    // The list must hold the very same sequences in the same order, so OK's resequencing has not
    // run.
    EXPECT_EQ(*m_sheet->GetCutSeqs(), m_before);
}

TEST_F(ResetSequenceDialog, AMissingSizeKeepsTheDialogOpenAndTheSequences)
{
    // An id 1000 above the stored size's is not in the material library.
    m_sheet->SetMatSizeID(SizeID() + 1000);
    ResetSequenceDlg dialog;
    dialog.Init(m_sheet);
    EXPECT_EQ(RunModal(dialog, [&] {
                  // The rule is changed too, so that the last check can tell whether it was stored
                  // although the sequencing could not be done.
                  Control<wxRadioButton>(dialog.GetPage(), 1106)->SetValue(true);
                  Click(&dialog, 1);
              }),
              0)
        << "still open";
    int warnings = 0;
    for (const MessageRequest& m : Messages())
        warnings += m.text.find(AutoSeqTask::WarnMissingData) != std::string::npos ? 1 : 0;
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(*m_sheet->GetCutSeqs(), m_before);
    EXPECT_EQ(ConfigItemLoader::LoadCutSequenceGenerationRule(ExpLib(), ConfigID())->GetStartCorner(), RECT_RIGHT_TOP);
}

TEST_F(ResetSequenceDialog, AFailedStoreRollsTheRuleBackAndKeepsTheDialogOpen)
{
    // The factory is asked per database file, so only the expert library gets the refusing
    // connection and the others work as usual.
    DataBaseMgr::SetConnectionFactory([](const std::filesystem::path& file) -> boost::shared_ptr<SQLiteConnect> {
        if (file.filename() == "ExpertLib.db")
            return boost::make_shared<StampRefusingConnect>();
        return boost::make_shared<SQLiteConnect>();
    });
    // The databases are opened again here, since only connections made after the factory was set
    // can be the refusing kind. An empty result means that all went well.
    ASSERT_TRUE(DataBaseMgr::GetInstance()->InitDB().empty());
    // The connections now exist, so the factory can be taken back before the dialog runs; later
    // openings are not affected by it.
    DataBaseMgr::SetConnectionFactory({});
    const int64_t stamp = ModifyDate();
    ResetSequenceDlg dialog;
    dialog.Init(m_sheet);
    EXPECT_EQ(RunModal(dialog, [&] {
                  Control<wxRadioButton>(dialog.GetPage(), 1106)->SetValue(true);
                  Click(&dialog, 1);
              }),
              0)
        << "still open, the edit kept";
    // The right upper corner is back although the lower left one was chosen, so the rule and its
    // date are stored together or not at all.
    EXPECT_EQ(ConfigItemLoader::LoadCutSequenceGenerationRule(ExpLib(), ConfigID())->GetStartCorner(), RECT_RIGHT_TOP)
        << "the rule's rows rolled back with the refused stamp";
    EXPECT_EQ(ModifyDate(), stamp);
    EXPECT_EQ(*m_sheet->GetCutSeqs(), m_before);
}

TEST_F(ResetSequenceDialog, OpensAtTheSizeOfThePageAndItsButtons)
{
    ResetSequenceDlg dialog;
    dialog.Init(m_sheet);
    RunModal(dialog, [&] {
        EXPECT_TRUE(OpensAtItsContentSize(dialog, *dialog.GetPage()));
        // The opening size is also the lower limit, so the user cannot shrink the dialog until
        // controls are cut off.
        EXPECT_EQ(dialog.GetMinSize(), dialog.GetSize()) << "no smaller than its content";
        Click(&dialog, 2);
    });
}

TEST_F(ResetSequenceDialog, ThePageFollowsTheDialogsSize)
{
    ResetSequenceDlg dialog;
    dialog.Init(m_sheet);
    RunModal(dialog, [&] {
        const wxSize before = dialog.GetPage()->GetSize();
        dialog.SetSize(dialog.GetSize() + wxSize(200, 120));
        // The size event is sent by hand and processed at once, so the checks need not wait for
        // one from the window system.
        wxSizeEvent resized(dialog.GetSize(), dialog.GetId());
        resized.SetEventObject(&dialog);
        dialog.GetEventHandler()->ProcessEvent(resized);
        const wxRect frame = dialog.GetDlgItem(ResetSequenceDlg::FrameID)->GetRect();
        // The frame control marks the page's place: the page must cover exactly its rectangle, and
        // grow by the same 200 x 120 as the dialog.
        EXPECT_EQ(dialog.GetPage()->GetRect(), frame);
        EXPECT_EQ(dialog.GetPage()->GetSize(), before + wxSize(200, 120));
        EXPECT_TRUE(dialog.GetPage()->IsShown());
    });
}

// In German, whose labels need the most room, the page's two columns side by side are wider
// than a screen of 1024 x 768: there they stand one below the other, the dialog fits the
// screen and every text of it shows whole inside it.
TEST_F(ResetSequenceDialog, InGermanFitsAScreenOf1024By768WithEveryTextWhole)
{
    // Loaded before the dialog is created, so that its labels are German from the start.
    MultiLanguageMgr::GetInstance()->LoadTranslationData((Root() / "Resource" / "TranslationLib.xlsx").string(),
                                                         LANG_GERMAN);
    ResetSequenceDlg dialog;
    dialog.Init(m_sheet);
    RunModal(dialog, [&] {
        const wxSize screen(1024, 768);
        // A limit this large leaves the layout unconstrained, which gives the width of the two
        // columns side by side.
        DialogBuilder::FitToContent(&dialog, wxSize(100000, 100000));
        EXPECT_GT(dialog.GetSize().x, screen.x) << "side by side the German page is wider than the screen";
        DialogBuilder::FitToContent(&dialog, screen);
        // The frame has changed with the new fit, so the page is first put into it and then lays
        // out its own controls; measuring before that would use old positions.
        dialog.PlaceSubDlg();
        dialog.GetPage()->Layout();
        EXPECT_LE(dialog.GetSize().x, screen.x);
        EXPECT_LE(dialog.GetSize().y, screen.y);
        EXPECT_TRUE(OpensAtItsContentSize(dialog, *dialog.GetPage()));
        // The client area in screen coordinates, the same system as the texts' positions, since
        // the buttons and the page's controls have different parents.
        const wxRect inside(dialog.GetScreenPosition() + dialog.GetClientAreaOrigin(), dialog.GetClientSize());
        std::vector<wxWindow*> texts{dialog.FindWindow(1), dialog.FindWindow(2)};
        // Static and other controls with a label are collected; those without text have nothing
        // that could be cut off.
        for (wxWindow* child : dialog.GetPage()->GetChildren())
            if (dynamic_cast<wxControl*>(child) && !static_cast<wxControl*>(child)->GetLabelText().empty())
                texts.push_back(child);
        // Guards against a loop that passes because it found hardly any texts.
        ASSERT_GT(texts.size(), 10u);
        for (wxWindow* text : texts) {
            ASSERT_TRUE(text);
            SCOPED_TRACE(text->GetLabel().utf8_string());
            if (!text->IsShown())
                continue;
            // Drops the cached best size, so the next call measures the present label.
            text->InvalidateBestSize();
            if (!dynamic_cast<wxStaticBox*>(text)) {
                // One pixel is allowed for rounding. Group boxes are left out of this check, but
                // they too must lie inside the dialog.
                EXPECT_GE(text->GetSize().x + 1, text->GetBestSize().x) << "as wide as its text";
            }
            EXPECT_TRUE(inside.Contains(wxRect(text->GetScreenPosition(), text->GetSize()))) << "inside the dialog";
        }
        Click(&dialog, 2);
    });
    // Removes the German texts, so that the tests after this one do not run with them.
    MultiLanguageMgr::DeleteInstance();
}

} // namespace Quorvant
