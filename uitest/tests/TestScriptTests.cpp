/*
 * Checks that recorded UI test cases survive being written as XML scripts and read back, and pins
 * the exact bytes of the format. The writer tests build an event list, wrap it with CaseOf, save
 * it into a TempDir and compare the file's bytes or the events loaded from it. The reader tests go
 * the other way: Load turns script text into a case, so that odd or broken input can be tried. A
 * WarningCapture has to exist before the call whose warnings are compared, since it sees just
 * those shown during its lifetime.
 */
#include "uitest/TestCaseEvents.h"
#include "uitest/TestCaseReader.h"
#include "uitest/TestCaseWriter.h"
#include "uitest/UiTestCase.h"

#include "TestCaseSamples.h"
#include "WarningCapture.h"
#include "testsupport/TempDir.h"
#include "testsupport/TestPaths.h"

#include <boost/make_shared.hpp>
#include <clocale>
#include <fstream>
#include <gtest/gtest.h>
#include <locale>
#include <sstream>

namespace Quorvant {
namespace {

using Testing::TempDir;

// Binary mode keeps line ends and a possible byte-order mark as they are on disk. A file that
// cannot be opened gives an empty string, not an error.
std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a reader opens the file. What the file held before is dropped.
    std::ofstream(path, std::ios::binary) << bytes;
}

// The list is moved in but the events in it are shared pointers, so a test can keep its own
// pointer and compare it with what was loaded.
boost::shared_ptr<UiTestCase> CaseOf(std::string name, TestCaseEventList events)
{
    return boost::make_shared<UiTestCase>(std::move(name),
        boost::make_shared<TestCaseEventList>(std::move(events)));
}

// Throws for an index past the end, a null entry or another class, which ends the test at once
// instead of reading through a bad pointer. The reference lives as long as the list holds the
// event.
template <class E>
const E& As(const TestCaseEventList& events, std::size_t i)
{
    const auto* event = dynamic_cast<const E*>(events.at(i).get());
    if (!event)
        throw std::runtime_error("unexpected event class");
    return *event;
}

// Reads a script given as text.
boost::shared_ptr<UiTestCase> Load(const TempDir& dir, const std::string& text)
{
    const auto path = dir / "case.QvTest";
    WriteBytes(path, text);
    return TestCaseReader::LoadTestCase(path);
}

// Writes, reads and writes again: the event comparison shows that no value is lost, the byte
// comparison that the loaded case is written just like the original.
TEST(TestScript, EveryEventRoundTripsAndRewritesToTheSameBytes)
{
    TempDir dir;
    TestCaseEventList events = Testing::OneOfEveryEvent();
    // Lists of zero entries as well as the two of the samples.
    events.push_back(boost::make_shared<SelectTableRowOnDialogEvent>(1, 2, std::vector<int>{}));
    events.push_back(boost::make_shared<AddDxfdwgToMaterialLibOnDialogEvent>(std::vector<std::string>{}));
    // The name mixes non-ASCII text, both kinds of quotes, an ampersand and angle brackets, all of
    // which must survive XML escaping.
    const auto original = CaseOf("用例 \"A\" & <B> 'c'", events);

    // Created before the save, so that warnings from writing and from reading both count.
    Testing::WarningCapture warnings;
    ASSERT_TRUE(TestCaseWriter::SaveNewTestCase_V1(original.get(), dir / "first.QvTest"));
    const auto loaded = TestCaseReader::LoadTestCase(dir / "first.QvTest");
    EXPECT_TRUE(warnings.Texts().empty());

    EXPECT_EQ(original->GetName(), loaded->GetName());
    const TestCaseEventList& back = *loaded->GetTestCaseEvents();
    // Fatal on purpose of the loop below, which indexes back by the size of events.
    ASSERT_EQ(events.size(), back.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(static_cast<int>(events[i]->GetType()));
        EXPECT_TRUE(Testing::SameEvent(*events[i], *back[i]));
    }

    ASSERT_TRUE(TestCaseWriter::SaveNewTestCase_V1(loaded.get(), dir / "second.QvTest"));
    const std::string bytes = ReadBytes(dir / "first.QvTest");
    EXPECT_EQ(bytes, ReadBytes(dir / "second.QvTest"));
    // No declaration, no byte-order mark.
    EXPECT_EQ(0u, bytes.rfind("<UiTestCase Version=\"1\" Name=", 0));
}

// Unsigned IDs are written as signed 32-bit numbers and doubles with 16 fixed decimals, never with
// an exponent in these cases. The second half shows what of this survives reading.
TEST(TestScript, NumbersAsTheFormatWritesThem)
{
    TempDir dir;
    const auto original = CaseOf("", {
        boost::make_shared<ClickButtonOnRibbonEvent>(0xFFFFFFFFu),
        boost::make_shared<LButtonDownOnViewEvent>("V", 12.5, 1e-20, false),
        boost::make_shared<MouseWheelOnViewEvent>("V", -120, -3.25, 1e6),
        boost::make_shared<ClickNewOpenButtonOnStartPageEvent>(-2),
    });
    ASSERT_TRUE(TestCaseWriter::SaveNewTestCase_V1(original.get(), dir / "n.QvTest"));
    const std::string bytes = ReadBytes(dir / "n.QvTest");
    EXPECT_NE(std::string::npos, bytes.find("<ClickButtonOnRibbon ButtonID=\"-1\" Comment=\"\"/>"));
    // 1e-20 is smaller than the last of the 16 decimals and is written as zero, so it also reads
    // back as 0.0. 12.5 is exact in binary, which is why it can be compared with EXPECT_EQ.
    EXPECT_NE(std::string::npos, bytes.find(
        "ClickPositionX=\"12.5000000000000000\" ClickPositionY=\"0.0000000000000000\" CtrlKeyDown=\"0\""));
    EXPECT_NE(std::string::npos, bytes.find(
        "Delta=\"-120\" MousePositionX=\"-3.2500000000000000\" MousePositionY=\"1000000.0000000000000000\""));
    EXPECT_NE(std::string::npos, bytes.find("NewOpenDocActionType=\"-2\""));

    const auto loaded = TestCaseReader::LoadTestCase(dir / "n.QvTest");
    const auto& events = *loaded->GetTestCaseEvents();
    ASSERT_EQ(4u, events.size());
    EXPECT_EQ(0xFFFFFFFFu, As<ClickButtonOnRibbonEvent>(events, 0).GetButtonID());
    EXPECT_EQ(12.5, As<LButtonDownOnViewEvent>(events, 1).GetClickPositionX());
    EXPECT_EQ(0.0, As<LButtonDownOnViewEvent>(events, 1).GetClickPositionY()); // 16 decimals only
    EXPECT_EQ(-120, As<MouseWheelOnViewEvent>(events, 2).GetDelta());
    // -2 wraps to 0xFFFFFFFE when held as an unsigned 32-bit number, is written as "-2" and wraps
    // back on reading.
    EXPECT_EQ(0xFFFFFFFEu, As<ClickNewOpenButtonOnStartPageEvent>(events, 3).GetNewOpenDocActionType());
}

// The committed script pins the bytes: no declaration, no byte-order mark, Version before
// Name, attributes in table order with the two renamed ones, Comment last, list children.
TestCaseEventList GoldenEvents()
{
    // Builds new objects on each call, so CheckGolden compares the loaded events with a second set
    // and not with the objects it wrote. A change here needs the same change in the committed
    // script.
    auto check = boost::make_shared<ClickCheckBoxOnDialogEvent>(129, 1001);
    check->SetComment("在对话框“选项”中单击复选框“启用”");
    auto rows = boost::make_shared<SelectTableRowOnDialogEvent>(129, 1002, std::vector<int>{0, 2});
    rows->SetComment("选择行");
    // This one keeps its default comment, so the script also pins how an event without a comment
    // is written.
    auto menu = boost::make_shared<ClickMenuButtonItemOnDialogEvent>(129, 1003, 32771);
    auto tree = boost::make_shared<DoubleClickTreeItemOnDialogEvent>(130, 1004, "Root\\Parts & Sheets");
    tree->SetComment("双击");
    auto wheel = boost::make_shared<MouseWheelOnViewEvent>("PartView", -120, 12.5, -0.25);
    wheel->SetComment("wheel");
    auto ribbon = boost::make_shared<ClickButtonOnRibbonEvent>(0xFFFFFFFFu);
    ribbon->SetComment("ribbon");
    auto count = boost::make_shared<VerifyPartPlacementCountOnViewEvent>(3);
    count->SetComment("\"3\" placements 'ok'");
    return {check, rows, menu, tree, wheel, ribbon, count};
}

// Checks writing and reading separately against the committed file. A failed ASSERT returns from
// this helper only, so a caller that changed the locale still gets to restore it.
void CheckGolden()
{
    TempDir dir;
    const auto golden = Testing::SourceDir() / "uitest/tests/data/GoldenScript.QvTest";
    const std::string expected = ReadBytes(golden);
    // ReadBytes gives an empty string for a missing file; stopping here tells that apart from a
    // real difference in the bytes.
    ASSERT_FALSE(expected.empty());

    const auto written = CaseOf("录制 & <1>", GoldenEvents());
    ASSERT_TRUE(TestCaseWriter::SaveNewTestCase_V1(written.get(), dir / "g.QvTest"));
    EXPECT_EQ(expected, ReadBytes(dir / "g.QvTest"));

    // Reads the committed script and not g.QvTest, so an error made alike by writer and reader
    // cannot cancel out.
    const auto loaded = TestCaseReader::LoadTestCase(golden);
    EXPECT_EQ("录制 & <1>", loaded->GetName());
    const TestCaseEventList expectedEvents = GoldenEvents();
    ASSERT_EQ(expectedEvents.size(), loaded->GetTestCaseEvents()->size());
    for (std::size_t i = 0; i < expectedEvents.size(); ++i)
        EXPECT_TRUE(Testing::SameEvent(*expectedEvents[i], *loaded->GetTestCaseEvents()->at(i))) << i;
}

TEST(TestScript, GoldenFile)
{
    CheckGolden();
}

// A user interface in a locale with a decimal comma changes nothing in the file.
TEST(TestScript, GoldenFileUnderADecimalCommaLocale)
{
    // With a null pointer setlocale only asks for the current setting. The answer is copied
    // because a later call may overwrite its buffer.
    const std::string oldC = std::setlocale(LC_ALL, nullptr);
    // A failed setlocale changes nothing, so the skip has nothing to restore.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not generated";
    // The global C++ locale is what newly made streams pick up, while functions such as snprintf
    // follow the C locale; both are switched.
    const std::locale oldCpp = std::locale::global(std::locale("de_DE.UTF-8"));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", 0.5);
    EXPECT_STREQ("0,5", buffer); // the locale is really in force
    CheckGolden();
    // Setting a named C++ locale sets the C locale too, so the C locale is restored last.
    std::locale::global(oldCpp);
    std::setlocale(LC_ALL, oldC.c_str());
}

// Gives name, comment, texts and list entries lengths of 150 to 500 bytes, so that a fixed-size
// buffer anywhere on the way would cut them and break the comparison.
TEST(TestScript, LongTextsAreWrittenWhole)
{
    TempDir dir;
    const std::string text(150, 'x');
    // One copy is 120 + 40 + 3 = 163 bytes, as the last character takes three bytes in UTF-8. The
    // event gets it twice, 326 bytes, with a multi-byte character in the middle and at the end.
    const std::string comment = std::string(120, 'c') + std::string(40, 'z') + "尾"; // > 199 bytes
    const std::string path = "/" + std::string(300, 'p') + ".dxf";
    auto edit = boost::make_shared<ModifyEditBoxContentOnDialogEvent>(1, 2, text);
    edit->SetComment(comment + comment);
    // The suffixes make the three texts differ, so an event with two of them swapped is a
    // different event.
    auto task = boost::make_shared<AddDxfdwgToTaskOnTaskPartManagementDialogEvent>(
        std::vector<std::string>{path, path + "2"}, text, text + "E", text + "P");
    const auto original = CaseOf(std::string(500, 'n'), {edit, task});
    ASSERT_TRUE(TestCaseWriter::SaveNewTestCase_V1(original.get(), dir / "long.QvTest"));

    const auto loaded = TestCaseReader::LoadTestCase(dir / "long.QvTest");
    EXPECT_EQ(original->GetName(), loaded->GetName());
    ASSERT_EQ(2u, loaded->GetTestCaseEvents()->size());
    EXPECT_TRUE(Testing::SameEvent(*edit, *loaded->GetTestCaseEvents()->at(0)));
    EXPECT_TRUE(Testing::SameEvent(*task, *loaded->GetTestCaseEvents()->at(1)));
}

// A case with a null event list is written like one without events, and reading it gives an empty
// list that is not null.
TEST(TestScript, EmptyCaseGivesAnEmptyRoot)
{
    TempDir dir;
    const UiTestCase empty("Leer", nullptr);
    ASSERT_TRUE(TestCaseWriter::SaveNewTestCase_V1(&empty, dir / "e.QvTest"));
    // Comparing the whole file pins the self-closing root and the single line feed after it.
    EXPECT_EQ("<UiTestCase Version=\"1\" Name=\"Leer\"/>\n", ReadBytes(dir / "e.QvTest"));
    const auto loaded = TestCaseReader::LoadTestCase(dir / "e.QvTest");
    EXPECT_EQ("Leer", loaded->GetName());
    EXPECT_TRUE(loaded->GetTestCaseEvents()->empty());
}

// An event class that the script format does not know.
class UnknownEvent final : public ITestCaseEvent {
public:
    TestCaseEventCategory GetCategory() const override { return TestCaseEventCategory::UserAction; }
    // Reports the type of an event that the writer does know, so the test shows that the writer
    // goes by the class and not by this value.
    TestCaseEventType GetType() const override { return TestCaseEventType::SaveCurrentDoc; }
};

// Of the four entries the unknown class and the null pointer are left out with one warning each,
// and the save still succeeds.
TEST(TestScript, WriterLeavesOutUnknownEventsAndReportsFailedSaves)
{
    TempDir dir;
    const auto original = CaseOf("", {boost::make_shared<SaveCurrentDocEvent>(),
        boost::make_shared<UnknownEvent>(), nullptr, boost::make_shared<SaveAsCurrentDocEvent>()});
    Testing::WarningCapture warnings;
    ASSERT_TRUE(TestCaseWriter::SaveNewTestCase_V1(original.get(), dir / "u.QvTest"));
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ((std::vector<std::string>{Testing::WarningText("64668"), Testing::WarningText("64668")}),
        warnings.Texts());
    const auto loaded = TestCaseReader::LoadTestCase(dir / "u.QvTest");
    ASSERT_EQ(2u, loaded->GetTestCaseEvents()->size());
    // The last event moves up to index 1: left-out entries leave no gap and the order is kept.
    EXPECT_EQ(TestCaseEventType::SaveAsCurrentDoc, loaded->GetTestCaseEvents()->at(1)->GetType());

    // A folder that does not exist; a target that is a folder: false, and nothing is left.
    EXPECT_FALSE(TestCaseWriter::SaveNewTestCase_V1(original.get(), dir / "missing" / "x.QvTest"));
    std::filesystem::create_directory(dir / "folder");
    EXPECT_FALSE(TestCaseWriter::SaveNewTestCase_V1(original.get(), dir / "folder"));
    EXPECT_FALSE(TestCaseWriter::SaveNewTestCase_V1(nullptr, dir / "null.QvTest"));

    // A save over an existing script replaces it whole.
    WriteBytes(dir / "old.QvTest", "old");
    ASSERT_TRUE(TestCaseWriter::SaveNewTestCase_V1(original.get(), dir / "old.QvTest"));
    EXPECT_EQ(ReadBytes(dir / "u.QvTest"), ReadBytes(dir / "old.QvTest"));
    // Only u.QvTest and old.QvTest may be there. The created folder is no regular file and adds 0,
    // while a leftover of one of the refused saves would raise the count.
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        files += entry.is_regular_file();
    EXPECT_EQ(2u, files); // no temporary file left behind
}

// Nested(2) gives two opening tags followed by two closing ones. The text is balanced, so depth is
// the only thing unusual about it.
std::string Nested(int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return text;
}

// One script with the number of events it should load and the warning codes it should raise, in
// order.
struct ReaderCase {
    const char* what;
    std::string script;
    std::size_t events;
    std::vector<std::string> warnings; // codes
};

// A script without a usable root loads silently as an empty case. One whose Version is 2 or absent
// gives an empty case and 54621. A bad element inside a good root costs only itself and one 21323.
TEST(TestScript, ReaderRules)
{
    const std::string head = "<UiTestCase Version=\"1\" Name=\"N\">";
    const std::string tail = "</UiTestCase>";
    // Element names are case-sensitive, so saveCurrentDoc is unknown. In "missing attribute" the
    // button click lacks its ButtonID and is dropped, while SaveCurrentDoc without a Comment still
    // counts: one event, one warning.
    const ReaderCase cases[] = {
        {"version 2 with events", "<UiTestCase Version=\"2\" Name=\"N\"><SaveCurrentDoc Comment=\"\"/></UiTestCase>",
            0, {"54621"}},
        {"no version", "<UiTestCase Name=\"N\"><SaveCurrentDoc Comment=\"\"/></UiTestCase>", 0, {"54621"}},
        {"unknown between known",
            head + "<SaveCurrentDoc Comment=\"first\"/><saveCurrentDoc Comment=\"x\"/>"
                   "<SaveAsCurrentDoc Comment=\"last\"/>" + tail,
            2, {"21323"}},
        {"missing attribute",
            head + "<ClickButtonOnDialog DialogTemplateID=\"1\" Comment=\"c\"/><SaveCurrentDoc/>" + tail,
            1, {"21323"}},
        {"list child without its attribute",
            head + "<SelectTableRowOnDialog DialogTemplateID=\"1\" TableID=\"2\" Comment=\"\"><Row/></SelectTableRowOnDialog>"
                + tail,
            0, {"21323"}},
        {"text and comments between elements", head + "text<!-- note --><SaveCurrentDoc Comment=\"\"/>" + tail, 1, {}},
        {"empty file", "", 0, {}},
        {"truncated file", head + "<SaveCurrentDoc Comment=\"", 0, {}},
        {"no root element", "<!-- only a comment -->", 0, {}},
        {"deep nesting", head + Nested(300) + tail, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder and capture for each script, so that warnings of one case are not counted
        // in the next.
        TempDir dir;
        Testing::WarningCapture warnings;
        const auto loaded = Load(dir, c.script);
        EXPECT_EQ(c.events, loaded->GetTestCaseEvents()->size());
        std::vector<std::string> expected;
        for (const auto& code : c.warnings)
            expected.push_back(Testing::WarningText(code));
        EXPECT_EQ(expected, warnings.Texts());
    }
    TempDir dir;
    Testing::WarningCapture warnings;
    EXPECT_TRUE(TestCaseReader::LoadTestCase(dir / "absent.QvTest")->GetTestCaseEvents()->empty());
    // With a wrong version the name is dropped as well as the events.
    EXPECT_EQ("", Load(dir, "<UiTestCase Version=\"2\" Name=\"N\"/>")->GetName());
    // The one warning belongs to the version 2 script; the absent file is read without any.
    EXPECT_EQ(1u, warnings.Texts().size());
}

// Numbers are read leniently: leading blanks are skipped, reading stops at the first character
// that does not fit, and a text without a number gives zero. Even the root may have another name,
// and its Version " 1x" counts as 1.
TEST(TestScript, ReaderValues)
{
    TempDir dir;
    Testing::WarningCapture warnings;
    const auto loaded = Load(dir,
        "<Whatever Version=\" 1x\" Name=\"名\">\n"
        "  <SaveCurrentDoc Comment=\"first\"/>\n"
        "  <Unknown Comment=\"lost\"/>\n"
        "  <LButtonDownOnView CtrlKeyDown=\"2\" ViewName=\"V\" ClickPositionY=\" -2.5e1x\" ClickPositionX=\"abc\" Comment=\"c\"/>\n"
        "  <ClickButtonOnTaskManagementWidget IsTaskPartInfoDlg=\"1\" DialogIndex=\" 12abc\" ButtonID=\"+7\" Comment=\"\"/>\n"
        "  <SelectTableRowOnDialog DialogTemplateID=\"1\" TableID=\"2\" Comment=\"rows\">\n"
        "    <Row Index=\"4\"/><RowIndex Index=\"-1\"/><!-- skipped -->\n"
        "  </SelectTableRowOnDialog>\n"
        "  <MouseWheelOnView ViewName=\"V\" Delta=\"-120\" MousePositionX=\"1\" MousePositionY=\"2\"/>\n"
        "</Whatever>");
    EXPECT_EQ("名", loaded->GetName());
    const auto& events = *loaded->GetTestCaseEvents();
    // Six elements less the unknown one.
    ASSERT_EQ(5u, events.size());
    EXPECT_EQ("first", events[0]->GetComment());
    const auto& down = As<LButtonDownOnViewEvent>(events, 1);
    // "2" reads as false here, while "1" in IsTaskPartInfoDlg below reads as true.
    EXPECT_FALSE(down.GetIsCtrlKeyDown());
    EXPECT_EQ(0.0, down.GetClickPositionX());
    // From " -2.5e1x" the blank and the trailing x are ignored, leaving -2.5 times 10.
    EXPECT_EQ(-25.0, down.GetClickPositionY());
    const auto& widget = As<ClickButtonOnTaskManagementWidgetEvent>(events, 2);
    EXPECT_TRUE(widget.GetIsTaskPartInfoDlg());
    EXPECT_EQ(12, widget.GetDialogIndex());
    EXPECT_EQ(7, widget.GetButtonID());
    // Row and RowIndex both add an entry, so the name of a list child does not matter, and the XML
    // comment between them is passed over.
    EXPECT_EQ((std::vector<int>{4, -1}), As<SelectTableRowOnDialogEvent>(events, 3).GetRowIndexs());
    EXPECT_EQ("rows", events[3]->GetComment());
    EXPECT_EQ(-120, As<MouseWheelOnViewEvent>(events, 4).GetDelta());
    EXPECT_EQ("", events[4]->GetComment()); // a missing comment reads as empty
    EXPECT_EQ(std::vector<std::string>{Testing::WarningText("21323")}, warnings.Texts());
}

// A skipped element takes its comment with it: the neighbours keep their own.
TEST(TestScript, SkippedElementsLeaveTheNeighboursTheirOwnComments)
{
    // Each variant is placed between two good elements, and its comment "lost" must turn up on
    // neither of them.
    const struct {
        const char* what;
        const char* between;
    } cases[] = {
        {"unknown element", "<saveCurrentDoc Comment=\"lost\"/>"},
        {"element missing an attribute", "<ClickButtonOnDialog ButtonID=\"3\" Comment=\"lost\"/>"},
        {"list child without its attribute",
            "<SelectTableRowOnDialog DialogTemplateID=\"1\" TableID=\"2\" Comment=\"lost\"><Row/></SelectTableRowOnDialog>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        Testing::WarningCapture warnings;
        const auto loaded = Load(dir, std::string("<UiTestCase Version=\"1\" Name=\"N\">")
                + "<ClickButtonOnDialog DialogTemplateID=\"1\" ButtonID=\"2\" Comment=\"first\"/>" + c.between
                + "<SaveAsCurrentDoc Comment=\"last\"/></UiTestCase>");
        const auto& events = *loaded->GetTestCaseEvents();
        ASSERT_EQ(2u, events.size());
        // Button 2 is the good element; the variant with a missing attribute carries button 3, so
        // a mix-up of the two would show here.
        EXPECT_EQ(2, As<ClickButtonOnDialogEvent>(events, 0).GetButtonID());
        EXPECT_EQ("first", events[0]->GetComment());
        EXPECT_EQ(TestCaseEventType::SaveAsCurrentDoc, events[1]->GetType());
        EXPECT_EQ("last", events[1]->GetComment());
        EXPECT_EQ(std::vector<std::string>{Testing::WarningText("21323")}, warnings.Texts());
    }
}

} // namespace
} // namespace Quorvant
