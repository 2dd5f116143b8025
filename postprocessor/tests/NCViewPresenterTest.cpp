// The NC pane without its window: rows to cut nodes for the simulation, edits of a row's text,
// the text a copy takes, and saving the NC file (file name rule, overwrite and incomplete-code
// questions, the bytes in the machine's NC encoding with CR LF, rows the encoding cannot hold
// and other failures that leave no file).
#include "NCViewFixture.h"
#include "geometryfeature/tests/support/EditorTestBed.h"
#include "partlayout/tests/support/editor/RecordingSheetSeams.h"
#include "postprocessor/NCSimulateAction.h"
#include "postprocessor/NCViewPresenter.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace Quorvant {
namespace {

namespace fs = std::filesystem;
using Testing::NCViewFixture;

// A file that cannot be opened gives an empty string rather than an error, so a missing output
// shows up as a failed comparison in the test.
std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The bytes the system's iconv tool makes of the text in the code page.
std::string IconvTool(const std::string& text, const char* codePage = "CP936")
{
    // The stream that writes the input is destroyed at the end of its statement, so the text is
    // flushed and closed before the shell command reads it.
    Testing::TempDir dir;
    { std::ofstream(dir / "in", std::ios::binary) << text; }
    // The quotes keep each path one shell word, even when the temporary folder's name has a space
    // in it.
    const std::string command = std::string("iconv -f UTF-8 -t ") + codePage + " '" + (dir / "in").string() + "' > '" +
                                (dir / "out").string() + "'";
    // iconv ends with a nonzero status when the text has a character the code page lacks. The
    // check records that failure, but the function still returns the bytes written so far.
    EXPECT_EQ(std::system(command.c_str()), 0);
    return ReadBytes(dir / "out");
}

// Sets up a presenter on the hand-made program, with recorders in place of the window's
// surroundings: the messenger counts repaints, the test bed collects message boxes, and the path
// chooser notes its arguments and answers with m_chosen. Tests set m_chosen and queue the answers
// to questions before they call the presenter. GoogleTest builds a new fixture for each test, so
// edits and recorded calls do not carry over.
class NCViewPresenterTest : public ::testing::Test {
protected:
    NCViewPresenterTest() : m_messengerScope(m_messenger)
    {
        m_presenter.InitBar("sheet1", m_shapes, m_fx.data, m_editor, "nc");
        m_presenter.SetSavePathChooser([this](const std::string& initial, const std::string& filter) {
            m_chooserCalls.push_back({initial, filter});
            return m_chosen;
        });
    }

    // Keeps the list's order and any duplicates, so a comparison of ids also catches a node given
    // twice or out of order.
    std::vector<int64_t> NodeIds(const CutNodeListPtr& nodes)
    {
        std::vector<int64_t> ids;
        for (const auto& n : *nodes)
            ids.push_back(n->GetID());
        return ids;
    }

    Testing::EditorTestBed m_bed;
    // Must stay above m_messengerScope: members are initialised in the order of their declaration,
    // and the scope is built from this pointer.
    std::shared_ptr<Testing::RecordingSheetMessenger> m_messenger = std::make_shared<Testing::RecordingSheetMessenger>();
    SheetViewMessenger::Scoped m_messengerScope;
    NCViewFixture m_fx;
    SequenceSimulateShapeListPtr m_shapes = boost::make_shared<SequenceSimulateShapeList>();
    MacRouterEditorPtr m_editor = boost::make_shared<MacRouterEditor>(nullptr);
    NCViewPresenter m_presenter;
    // Without a value it plays a cancelled dialog, which is also the state each test starts in.
    std::optional<std::string> m_chosen;
    // One entry per call of the chooser: the suggested name, then the filter. An empty list proves
    // that the dialog was not reached.
    std::vector<std::pair<std::string, std::string>> m_chooserCalls;
};

// Column 1 counts from one, so row index 7 shows "8", and column 2 holds the text. Column 0 and
// the row index just past the end give an empty string. A presenter without InitBar has no rows.
TEST_F(NCViewPresenterTest, CellsShowTheRowNumberAndTheRowsText)
{
    EXPECT_EQ(m_presenter.GetRowCount(), 8);
    EXPECT_EQ(m_presenter.GetCellText(0, 1), "1");
    EXPECT_EQ(m_presenter.GetCellText(7, 1), "8");
    EXPECT_EQ(m_presenter.GetCellText(2, 2), "G01 X10 Y0");
    EXPECT_EQ(m_presenter.GetCellText(2, 0), "");
    EXPECT_EQ(m_presenter.GetCellText(8, 2), "");
    NCViewPresenter empty;
    EXPECT_EQ(empty.GetRowCount(), 0);
}

// The order of the selection does not matter: rows 6, 5, 3, 2 give line, arc, trace, and the line
// comes once although rows 2 and 3 both belong to it. Rows without an item and indexes outside the
// program add nothing.
TEST_F(NCViewPresenterTest, SelectedRowsGiveEachOfTheirNodesOnceInRowOrder)
{
    struct Case {
        std::vector<int> rows;
        std::vector<ICutNodePtr> nodes;
    } cases[] = {
        {{0}, {}},
        {{2, 3, 4}, {m_fx.line}},
        {{5, 1}, {m_fx.arc}},
        {{6, 5, 3, 2}, {m_fx.line, m_fx.arc, m_fx.trace}},
        {{7, 0, 1}, {}},
        {{-1, 99}, {}},
    };
    for (const Case& c : cases) {
        std::vector<int64_t> expected;
        for (const auto& n : c.nodes)
            expected.push_back(n->GetID());
        EXPECT_EQ(NodeIds(m_presenter.CollectCutNodes(c.rows)), expected) << ::testing::PrintToString(c.rows);
    }
}

TEST_F(NCViewPresenterTest, ASelectionMakesANewSimulationOnTheEditorAndRepaintsTheView)
{
    EXPECT_FALSE(m_editor->GetActionObject());
    m_presenter.SimulateRows({4, 2});
    auto first = boost::dynamic_pointer_cast<NCSimulateAction>(m_editor->GetActionObject());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetSimShapes(), m_shapes);
    EXPECT_EQ(NodeIds(first->GetCutNodes()), std::vector<int64_t>{m_fx.line->GetID()});
    EXPECT_EQ(m_messenger->Invalidates(), 1);

    // Row 0 has no item, yet the call still replaces the action, now with an empty node list, and
    // repaints again. Selecting a header row thus ends the display of the earlier selection.
    m_presenter.SimulateRows({0});
    auto second = boost::dynamic_pointer_cast<NCSimulateAction>(m_editor->GetActionObject());
    ASSERT_TRUE(second);
    // The pointer in first keeps the old action alive, so the new one cannot have been given the
    // same address and the comparison is reliable.
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->GetCutNodes()->empty());
    EXPECT_EQ(m_messenger->Invalidates(), 2);
}

// EndEdit returns true only for a real change of the text column. A cancelled edit (no value) and
// an unchanged text leave the row unmarked and the count of edited rows at 0.
TEST_F(NCViewPresenterTest, AnEditChangesAndMarksTheRowOnlyWhenItEndsWithADifferentText)
{
    m_presenter.BeginEdit(3, 2);
    EXPECT_FALSE(m_presenter.EndEdit(3, 2, std::nullopt)); // cancelled
    EXPECT_FALSE(m_presenter.EndEdit(3, 2, std::string("G01 X20 Y0")));
    EXPECT_EQ(m_presenter.GetCellText(3, 2), "G01 X20 Y0");
    EXPECT_FALSE(m_presenter.IsRowEdited(3));
    EXPECT_EQ(m_fx.data->GetEditedRowCount(), 0);

    m_presenter.BeginEdit(3, 2);
    EXPECT_TRUE(m_presenter.EndEdit(3, 2, std::string("g01 X20 Y0"))); // case counts
    EXPECT_EQ(m_presenter.GetCellText(3, 2), "g01 X20 Y0");
    // The edit replaces the text but keeps the row's id, by which the cut line's item refers to it
    // through ids 10, 11 and 12.
    EXPECT_EQ(m_fx.data->GetNCRowList()->at(3)->GetRowID(), 11);
    // The edited row is marked beside its number; the others are not.
    EXPECT_TRUE(m_presenter.IsRowEdited(3));
    EXPECT_EQ(m_presenter.GetCellText(3, 1), "4 *");
    EXPECT_EQ(m_presenter.GetCellText(2, 1), "3");
    EXPECT_EQ(m_fx.data->GetEditedRowCount(), 1);

    // The number column takes no edit: "99" is dropped and the cell still shows the number with
    // the mark of the earlier edit.
    m_presenter.BeginEdit(3, 1);
    EXPECT_FALSE(m_presenter.EndEdit(3, 1, std::string("99")));
    EXPECT_EQ(m_presenter.GetCellText(3, 1), "4 *");
    // A new program of the sheet starts unmarked.
    NCViewFixture fresh;
    m_presenter.InitBar("s", nullptr, fresh.data, m_editor, "nc");
    EXPECT_FALSE(m_presenter.IsRowEdited(3));
    EXPECT_EQ(m_presenter.GetCellText(3, 1), "4");
}

// Several selected rows are copied whole, in row order and under the header, even when a cell has
// the focus. One selected row with a focused cell gives just that cell, here the number "6";
// without a focus (-1, -1) it gives header and row. No selection gives no value. CR LF stands
// between lines, not after the last.
TEST_F(NCViewPresenterTest, ACopyTakesTheHeaderAndTheSelectedRowsOrTheFocusedCell)
{
    EXPECT_EQ(m_presenter.CopyText({3, 2}, 3, 2), std::optional<std::string>("NC Code\r\nG01 X10 Y0\r\nG01 X20 Y0"));
    EXPECT_EQ(m_presenter.CopyText({}, 3, 2), std::nullopt);
    EXPECT_EQ(m_presenter.CopyText({5}, 5, 1), std::optional<std::string>("6"));
    EXPECT_EQ(m_presenter.CopyText({5}, -1, -1), std::optional<std::string>("NC Code\r\nG03 X40 Y10 I0 J10"));
}

// The extension is looked for anywhere in the last path component and without regard to case, so
// "a.nc.bak" and "PART.NC" stay as they are. A match in a folder's name does not count:
// "x.nc_old/part" still gets ".nc".
TEST(NCViewFileName, TheExtensionIsAppendedUnlessTheFileNameHoldsIt)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/d/a", "/d/a.nc"},
        {"/d/a.nc", "/d/a.nc"},
        {"/d/a.nc.bak", "/d/a.nc.bak"},
        {"/d/PART.NC", "/d/PART.NC"},
        {"/d/x.nc_old/part", "/d/x.nc_old/part.nc"},
    };
    for (const auto& [chosen, saved] : cases)
        EXPECT_EQ(NCViewPresenter::WithExtension(chosen, ".nc"), saved) << chosen;
}

TEST_F(NCViewPresenterTest, SavingWritesEveryRowInTheEncodingWithCrLfUnderTheChosenName)
{
    Testing::TempDir dir;
    fs::create_directory(dir / "x.nc_old");
    struct Case {
        const char* chosen;
        const char* saved;
    } cases[] = {{"a", "a.nc"}, {"b.nc.bak", "b.nc.bak"}, {"PART.NC", "PART.NC"}, {"x.nc_old/part", "x.nc_old/part.nc"}};
    m_fx.data->SetNCCodePage(936);
    std::string expected;
    // Only the Chinese row goes through iconv; the others are plain ASCII, whose bytes are the
    // same in CP936.
    for (const auto& row : *m_fx.data->GetNCRowList())
        expected += (row->GetNCRow() == "(零件 A)" ? IconvTool(std::string(row->GetNCRow())) : std::string(row->GetNCRow())) + "\r\n";
    // Guards the literal compared above: had it not matched the fixture's row, the name would have
    // gone in as UTF-8 and these bytes would be absent.
    ASSERT_NE(expected.find(IconvTool("零件")), std::string::npos);

    for (const Case& c : cases) {
        m_chosen = (dir / c.chosen).string();
        EXPECT_TRUE(m_presenter.SaveNCCode()) << c.chosen;
        EXPECT_EQ(ReadBytes(dir / c.saved), expected) << c.chosen;
    }
    EXPECT_FALSE(fs::exists(dir / "x.nc_old" / "part"));
    ASSERT_FALSE(m_chooserCalls.empty());
    // The suggested name is the one given to InitBar, and the filter is built from its extension
    // "nc".
    EXPECT_EQ(m_chooserCalls[0], (std::pair<std::string, std::string>{"sheet1", "NC File (*.nc)|*.nc||"}));
    // Each target is new and the program has no driver errors, so no question is asked. The count
    // of 5 below is the four files plus the folder x.nc_old, which the recursive walk visits too.
    EXPECT_TRUE(m_bed.Messages().Messages().empty());
    // Nothing but the four files: no temporary file stays.
    EXPECT_EQ(std::distance(fs::recursive_directory_iterator(dir.Path()), {}), 5);
}

TEST_F(NCViewPresenterTest, AnExistingFileIsReplacedOnlyAfterYes)
{
    Testing::TempDir dir;
    { std::ofstream(dir / "old.nc", std::ios::binary) << "old bytes"; }
    m_chosen = (dir / "old.nc").string();

    m_bed.Messages().Queue(MessageSink::AnswerNo);
    EXPECT_FALSE(m_presenter.SaveNCCode());
    EXPECT_EQ(ReadBytes(dir / "old.nc"), "old bytes");
    ASSERT_EQ(m_bed.Messages().Messages().size(), 1u);
    const MessageRequest asked = m_bed.Messages().Messages()[0];
    EXPECT_EQ(asked.text, "The NC file already exist, do you want to replace it?");
    EXPECT_EQ(asked.buttons, MessageButtons::YesNo);
    EXPECT_EQ(asked.icon, MessageIcon::Question);

    m_bed.Messages().Queue(MessageSink::AnswerYes);
    EXPECT_TRUE(m_presenter.SaveNCCode());
    // The first row "%" with its line end now stands where "old" was.
    EXPECT_EQ(ReadBytes(dir / "old.nc").substr(0, 3), "%\r\n");
}

TEST_F(NCViewPresenterTest, FailuresTellTheUserAndLeaveNoFile)
{
    Testing::TempDir dir;
    { std::ofstream(dir / "plain", std::ios::binary) << "a file, not a folder"; }
    fs::create_directory(dir / "locked");
    // Without the owner's write permission no file can be created in the folder, while it can
    // still be entered and listed.
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    struct Case {
        const char* what;
        fs::path chosen;
        const char* row;   // set as row 6's text first, when not null
        const char* message;
    } cases[] = {
        {"a row outside CP936", dir / "bad", "G00 X50 (\xF0\x9F\x98\x80)", "row 7 holds a character"},
        {"a folder that is a file", dir / "plain" / "part", nullptr, "could not be saved: Not a directory"},
        {"a read-only folder", dir / "locked" / "part", nullptr, "could not be saved: Permission denied"},
    };
    for (const Case& c : cases) {
        if (c.chosen.parent_path() == dir / "locked" && ::geteuid() == 0)
            continue; // the superuser writes anywhere
        // A new program for each case keeps the unencodable row of the first case out of the two
        // folder cases, which must fail for their own reason.
        NCViewFixture fx;
        fx.data->SetNCCodePage(936);
        // Index 6 is "row 7" in the message, which counts rows from one as the pane does.
        if (c.row)
            fx.data->GetNCRowList()->at(6)->SetNCRow(c.row);
        m_presenter.InitBar("s", m_shapes, fx.data, m_editor, "nc");
        m_bed.Messages().Clear();
        m_chosen = c.chosen.string();
        EXPECT_FALSE(m_presenter.SaveNCCode()) << c.what;
        ASSERT_EQ(m_bed.Messages().Messages().size(), 1u) << c.what;
        EXPECT_NE(m_bed.Messages().Messages()[0].text.find(c.message), std::string::npos)
            << c.what << ": " << m_bed.Messages().Messages()[0].text;
        // The message names the path with the extension added, not the path as chosen.
        EXPECT_NE(m_bed.Messages().Messages()[0].text.find(c.chosen.string() + ".nc"), std::string::npos) << c.what;
    }
    fs::permissions(dir / "locked", fs::perms::owner_all);
    EXPECT_EQ(std::distance(fs::recursive_directory_iterator(dir.Path()), {}), 2); // "plain" and "locked"
}

// A part named in any European language, or in Chinese, saves byte for byte in UTF-8; a
// single-byte code page holds the European names; code page 936 refuses the row it cannot
// hold, naming the row and the encoding, and writes nothing.
TEST_F(NCViewPresenterTest, NamesSaveInTheMachinesEncodingOrAreRefusedNamingTheRow)
{
    Testing::TempDir dir;
    // A hex escape takes in every hex digit that follows it, so each one here is followed by a
    // character that is not one, such as "-", "n" or "r".
    const std::string european = "(PART 7 Ma\xC3\x9F-Flansch \xC3\x84 Pi\xC3\xB1\xC3\xB3n S\xC3\xB8ren QTY 2)";
    const std::string cjk = "(PART 9 \xE9\x9B\xB6\xE4\xBB\xB6 Blech \xC3\x84)";
    struct Case {
        int codePage;
        const char* iconvName; // the file's bytes as iconv makes them; null: refused
        const char* refusal;
        bool withCjk;
    } cases[] = {
        {NCEncoding::Utf8, "UTF-8", nullptr, true},
        {1252, "CP1252", nullptr, false},
        {1252, nullptr, "row 2 holds a character that the NC encoding Code page 1252 (Western European) cannot hold", true},
        {936, nullptr, "row 6 holds a character that the NC encoding Code page 936 (Chinese, GBK) cannot hold", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codePage);
        NCViewFixture fx;
        fx.data->SetNCCodePage(c.codePage);
        fx.data->GetNCRowList()->at(5)->SetNCRow(european);
        // The fixture's own row 1 is Chinese and would be refused in 1252, so it is replaced in
        // every case. In the 936 case the ASCII text leaves index 5 as the row at fault, hence
        // "row 6".
        fx.data->GetNCRowList()->at(1)->SetNCRow(c.withCjk ? cjk : "(SHEET 1)");
        m_presenter.InitBar("s", m_shapes, fx.data, m_editor, "nc");
        m_bed.Messages().Clear();
        // A number for each case gives a refused save a name no earlier case has written, so the
        // check that the file is absent means something.
        const fs::path file = dir / ("part" + std::to_string(++n) + ".nc");
        m_chosen = file.string();
        if (c.iconvName) {
            std::string text;
            for (const auto& row : *fx.data->GetNCRowList())
                text += std::string(row->GetNCRow()) + "\r\n";
            ASSERT_TRUE(m_presenter.SaveNCCode());
            EXPECT_EQ(ReadBytes(file), IconvTool(text, c.iconvName));
            if (c.codePage == NCEncoding::Utf8) {
                EXPECT_EQ(ReadBytes(file), text) << "byte for byte";
            }
            EXPECT_TRUE(m_bed.Messages().Messages().empty());
        } else {
            EXPECT_FALSE(m_presenter.SaveNCCode());
            EXPECT_FALSE(fs::exists(file));
            ASSERT_EQ(m_bed.Messages().Messages().size(), 1u);
            EXPECT_NE(m_bed.Messages().Messages()[0].text.find(c.refusal), std::string::npos)
                << m_bed.Messages().Messages()[0].text;
        }
    }
}

TEST_F(NCViewPresenterTest, IncompleteCodeAndACancelledDialogWriteNothing)
{
    Testing::TempDir dir;
    m_chosen = (dir / "a").string();
    DriverErrorList errors;
    errors.Add(DriverError{"InitDriver", -1, -1, "no tool"});
    m_fx.data->SetDriverErrors(errors);

    m_bed.Messages().Queue(MessageSink::AnswerNo);
    EXPECT_FALSE(m_presenter.SaveNCCode());
    // The question about incomplete code comes before the path dialog, so a No ends the save
    // without the user choosing a name.
    EXPECT_TRUE(m_chooserCalls.empty());
    ASSERT_EQ(m_bed.Messages().Messages().size(), 1u);
    EXPECT_EQ(m_bed.Messages().Messages()[0].buttons, MessageButtons::YesNo);

    m_bed.Messages().Queue(MessageSink::AnswerYes);
    EXPECT_TRUE(m_presenter.SaveNCCode());
    EXPECT_TRUE(fs::exists(dir / "a.nc"));

    // With the errors gone no question is asked, and the cancelled dialog alone makes the save
    // fail. The one file counted at the end is a.nc from the save before.
    m_fx.data->SetDriverErrors(DriverErrorList());
    m_chosen.reset();
    EXPECT_FALSE(m_presenter.SaveNCCode());
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), 1);
}

} // namespace
} // namespace Quorvant
