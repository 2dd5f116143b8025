// The content translation dialog over tables of the test's own: its rows and columns, what an
// edit records (nothing for the old text or Escape, the last text of a row), and what OK and
// Cancel write and say.
#include "DataUiSupport.h"

#include "basedata/testing/FakeTranslator.h"
#include "basedata/ui/ContentTranslationDlg.h"
#include "uilib/ui/QvGroupListCtrl.h"
#include "uilib/ui/QvMessageBox.h"

#include <memory>

namespace Quorvant {
namespace {

using namespace Testing;
using Lines = std::vector<std::string>;

// Supplies fixed translations in place of the real tables. Update stores its arguments and counts
// its calls, so a test can see what the dialog wrote after the dialog is gone.
class FakeTables : public ITranslationTables {
public:
    // "Close" has an empty translation, which must still give a row.
    MultiLanguageMgr::TextMap GetTextTable() const override { return {{"Open", "Öffnen"}, {"Close", ""}}; }
    // 20 is listed before 10, though the dialog is expected to show 10 first.
    MultiLanguageMgr::IdMap GetIdTable() const override { return {{20, "Zwanzig"}, {10, "Zehn"}}; }
    std::string EnglishOf(int id) const override { return id == 10 ? "Ten" : "Twenty"; }
    // 10606 has the text "German" in the fixture's translator, which is where the heading of the
    // translation column comes from.
    int LanguageNameId(LANG_TYPE lang) const override { return lang == LANG_GERMAN ? 10606 : 0; }
    bool Update(const MultiLanguageMgr::TextMap& texts, const MultiLanguageMgr::IdMap& ids, LANG_TYPE lang) override
    {
        ++updates;
        writtenTexts = texts;
        writtenIds = ids;
        writtenLang = lang;
        return updateResult;
    }

    int updates = 0;
    // What Update returns; false plays a failed write, though the arguments are recorded all the
    // same.
    bool updateResult = true;
    MultiLanguageMgr::TextMap writtenTexts;
    MultiLanguageMgr::IdMap writtenIds;
    LANG_TYPE writtenLang = LANG_ENGLISH;
};

class ContentTranslation : public DataUiTest {
protected:
    // Builds a new dialog on the current tables and returns its modal result. The dialog is
    // destroyed on return, so its grid and changes can be checked only inside work.
    int Run(const std::function<void(ContentTranslationDlg&)>& work)
    {
        ContentTranslationDlg dialog(nullptr, tables);
        dialog.Init(LANG_GERMAN);
        return RunModal(dialog, [&] { work(dialog); });
    }
    // An edit of the translation cell of a row: the text typed, then the edit ended (or
    // cancelled as Escape does).
    static void Edit(ContentTranslationDlg& dialog, int row, const char* text, bool cancel = false)
    {
        QvGroupListCtrl* grid = dialog.GetGrid();
        // The grid edits the cell under its cursor, so the cursor has to be moved first.
        grid->SetGridCursor(row, ContentTranslationDlg::TranslationColumn);
        grid->EnableCellEditControl();
        ASSERT_TRUE(grid->IsCellEditControlEnabled());
        // GetCellEditor hands out a counted reference, which the DecRef at the end gives back.
        wxGridCellEditor* editor = grid->GetCellEditor(row, ContentTranslationDlg::TranslationColumn);
        if (auto* box = dynamic_cast<wxTextCtrl*>(editor->GetControl()))
            box->SetValue(wxString::FromUTF8(text));
        // Reset puts the starting text back into the editor, so the end of the edit finds nothing
        // changed.
        if (cancel)
            editor->Reset();
        grid->DisableCellEditControl();
        editor->DecRef();
    }

    FakeTranslator translator{{{10606, "German"}, {10600, "English"}}};
    std::shared_ptr<FakeTables> tables = std::make_shared<FakeTables>();
};

TEST_F(ContentTranslation, TextRowsComeFirstThenIdRowsInKeyOrder)
{
    // No answers are prepared, because this run must not raise a message box.
    ScopedMessageBoxAnswers answers({});
    EXPECT_EQ(Run([](ContentTranslationDlg& dialog) {
        QvGroupListCtrl* grid = dialog.GetGrid();
        ASSERT_EQ(grid->GetItemCount(), 4);
        const Lines expected = {"Close|", "Open|Öffnen", "Ten|Zehn", "Twenty|Zwanzig"};
        for (int r = 0; r < 4; ++r)
            EXPECT_EQ((grid->GetItemText(r, 1) + "|" + grid->GetItemText(r, 2)).utf8_string(), expected[r]) << r;
        // Kind 1 is a text row, identified by its English text; kind 2 is an ID row, identified by
        // its string ID.
        EXPECT_EQ(dialog.GetRowRecord(1)->kind, 1);
        EXPECT_EQ(dialog.GetRowRecord(1)->englishText, "Open");
        EXPECT_EQ(dialog.GetRowRecord(2)->kind, 2);
        EXPECT_EQ(dialog.GetRowRecord(2)->stringId, 10);
        EXPECT_EQ(grid->GetColumnHeading(1), "English");
        EXPECT_EQ(grid->GetColumnHeading(2), "German");
        EXPECT_EQ(grid->GetColSize(1), 420);
        EXPECT_EQ(grid->GetColSize(2), 420);
        EXPECT_TRUE(grid->IsReadOnly(0, 1));
        EXPECT_FALSE(grid->IsReadOnly(0, 2));
        Click(&dialog, ContentTranslationDlg::CancelButton);
    }),
        ContentTranslationDlg::CancelButton);
    EXPECT_TRUE(answers.AnsweredTexts().empty()); // nothing to ask about
    EXPECT_EQ(tables->updates, 0);
}

TEST_F(ContentTranslation, TheOldTextOrEscapeRecordNothingAndOkThenWritesNothing)
{
    ScopedMessageBoxAnswers answers({});
    EXPECT_EQ(Run([](ContentTranslationDlg& dialog) {
        // Row 1 is "Open", and the text typed is the translation it already has. The next edit
        // types a new text for "Ten" but cancels it.
        Edit(dialog, 1, "Öffnen");
        Edit(dialog, 2, "Anders", true);
        EXPECT_EQ(dialog.GetGrid()->GetItemText(2, 2), "Zehn");
        EXPECT_TRUE(dialog.GetTextChanges().empty());
        EXPECT_TRUE(dialog.GetIdChanges().empty());
        Click(&dialog, ContentTranslationDlg::OkButton);
    }),
        ContentTranslationDlg::OkButton);
    EXPECT_EQ(tables->updates, 0);
    EXPECT_TRUE(answers.AnsweredTexts().empty());
}

TEST_F(ContentTranslation, OkWritesTheLastTextOfEachRowOnceAndSaysSoWhenWritten)
{
    for (bool written : {true, false}) {
        // New tables for each round let the update count start at 0 again.
        tables = std::make_shared<FakeTables>();
        tables->updateResult = written;
        // The answer is for the restart message. A failed write shows no message, so the answer
        // then stays unused.
        ScopedMessageBoxAnswers answers({IDOK});
        EXPECT_EQ(Run([](ContentTranslationDlg& dialog) {
            // Row 0 is a text row and row 3 an ID row, so one OK has to fill both maps. Row 3 is
            // edited twice, and only "Zwanzig!" may arrive.
            Edit(dialog, 0, "Schließen");
            Edit(dialog, 3, "Zwo");
            Edit(dialog, 3, "Zwanzig!");
            Click(&dialog, ContentTranslationDlg::OkButton);
        }),
            ContentTranslationDlg::OkButton);
        EXPECT_EQ(tables->updates, 1);
        // The maps hold the changed rows alone: "Open" and ID 10 are not written back.
        EXPECT_EQ(tables->writtenTexts, (MultiLanguageMgr::TextMap{{"Close", "Schließen"}}));
        EXPECT_EQ(tables->writtenIds, (MultiLanguageMgr::IdMap{{20, "Zwanzig!"}}));
        EXPECT_EQ(tables->writtenLang, LANG_GERMAN);
        EXPECT_EQ(answers.AnsweredTexts(),
                  written ? Lines{"The changes will take effect after restart Quorvant."} : Lines{});
    }
}

TEST_F(ContentTranslation, CancelWithChangesAsksAndYesWrites)
{
    for (int answer : {IDYES, IDNO}) {
        tables = std::make_shared<FakeTables>();
        // The first answer goes to the question about saving, the second to the restart message
        // that follows a Yes. After a No the second stays unused.
        ScopedMessageBoxAnswers answers({answer, IDOK});
        EXPECT_EQ(Run([](ContentTranslationDlg& dialog) {
            Edit(dialog, 2, "Zehn!");
            Click(&dialog, ContentTranslationDlg::CancelButton);
        }),
            ContentTranslationDlg::CancelButton);
        EXPECT_EQ(tables->updates, answer == IDYES ? 1 : 0);
        Lines expected = {"Do you want to save the changes about the translation?"};
        if (answer == IDYES)
            expected.push_back("The changes will take effect after restart Quorvant.");
        EXPECT_EQ(answers.AnsweredTexts(), expected);
    }
}

} // namespace
} // namespace Quorvant
