// Each program of the suite started as a person starts it, on a fresh installation, where the
// start meets something it cannot use:
//   - a translation workbook that is empty, cut short, random bytes or missing: one box names
//     the workbook, and once it is answered by a click on its OK button the program comes up
//     in English (though the options choose German) and does what a click asks of it, with
//     no box about a single missing text; the workbook is left as it was;
//   - no display at all: the program ends by itself with a code that is not 0 and says why
//     on standard error;
//   - a start that throws: the program ends with a code that is not 0, says so on standard
//     error and writes the reason in the event log.
#include "options/QVOptionLoader.h"
#include "options/QVOptionWriter.h"
#include "testsupport/ProgramProcessFixture.h"
#include "testsupport/UiMap.h"
#include "utility/LangType.h"

#include <fstream>
#include <random>
#include <tuple>

namespace Quorvant {
namespace {

namespace fs = std::filesystem;
using Testing::InstalledProgram;
using Testing::UiMap;
using Testing::UiMapItem;

const char* const Programs[] = {"QvApp", "QvKnowledgeBaseApp", "QvTemplateDesignApp", "QvDataBackuperApp"};

enum class Damage { Empty, Truncated, Random, Missing };

std::string DamageName(Damage damage)
{
    switch (damage) {
    case Damage::Empty: return "Empty";
    case Damage::Truncated: return "Truncated";
    case Damage::Random: return "Random";
    case Damage::Missing: return "Missing";
    }
    return "Other";
}

// Damages the workbook of the installation as a failed copy, a disk fault or a user would.
void DamageWorkbook(const fs::path& workbook, Damage damage)
{
    std::ifstream in(workbook, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    in.close();
    ASSERT_GT(bytes.size(), 1000u) << workbook << " is the installation's workbook";
    std::string damaged;
    switch (damage) {
    case Damage::Empty: break;
    case Damage::Truncated: damaged = bytes.substr(0, bytes.size() / 2); break;
    case Damage::Random: {
        std::mt19937 random(162);
        damaged.resize(bytes.size());
        for (char& c : damaged)
            c = static_cast<char>(random() & 0xFF);
        break;
    }
    case Damage::Missing: ASSERT_TRUE(fs::remove(workbook)); return;
    }
    std::ofstream(workbook, std::ios::binary | std::ios::trunc) << damaged;
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The box about the workbook, once the map shows its message.
bool IsWorkbookBox(const UiMapItem& item)
{
    return item.kind == "label" && Contains(item.label, "translation workbook cannot be read") &&
           Contains(item.label, "TranslationLib.xlsx");
}

// A box about one text that the workbook lacks.
bool IsMissingTextBox(const UiMapItem& item)
{
    return item.kind == "label" && Contains(item.label, "has no entry in the translation workbook");
}

class DamagedWorkbook : public Testing::ProgramProcessFixture,
                        public testing::WithParamInterface<std::tuple<const char*, Damage>> {
protected:
    DamagedWorkbook() : ProgramProcessFixture(std::get<0>(GetParam())) {}

    void SetUp() override
    {
        // German is chosen: what comes up in English comes so because of the workbook.
        const fs::path optionFile = m_install.Root() / "Option" / "UserOption.xml";
        const QVOptionInfoPtr options = QVOptionLoader::LoadQVOption(optionFile, 1);
        options->GetProductParam()->SetLanguage(LANG_GERMAN);
        ASSERT_TRUE(QVOptionWriter::SaveQVOption(options, optionFile));
        ASSERT_NO_FATAL_FAILURE(DamageWorkbook(Workbook(), std::get<1>(GetParam())));
        m_before = fs::exists(Workbook()) ? Bytes(Workbook()) : std::string();
        m_pid = Start("start.trace", {"QV_UI_MAP=" + m_map.File().string()});
        ASSERT_GT(m_pid, 0);
    }

    fs::path Workbook() const { return m_install.Root() / "Resource" / "TranslationLib.xlsx"; }

    // Clicks the item once it shows and stands still.
    void ClickWhenShown(const std::string& kind, const std::string& label) { m_map.ClickWhenShown(kind, label); }

    // What the program shows once it is up, a click on it, and what that click brings.
    void ExpectUsable(const std::string& program)
    {
        if (program == "QvApp") {
            ASSERT_NO_FATAL_FAILURE(ClickWhenShown("ribbon", "From an empty sheet"));
            ASSERT_TRUE(m_map.WaitFor("page", "Sheet Edit")) << "the task came with its category";
        } else if (program == "QvKnowledgeBaseApp") {
            ASSERT_NO_FATAL_FAILURE(ClickWhenShown("tab", "CAM Library"));
            ASSERT_NO_FATAL_FAILURE(ClickWhenShown("ribbon", "Machine Management"));
            ASSERT_TRUE(m_map.WaitFor("notebook", "Machine Management")) << "the machine page opened";
        } else if (program == "QvTemplateDesignApp") {
            // The General panel is shrunk to a button on the window's width: a click opens it.
            if (!m_map.WaitFor("ribbon", "New Template Page", std::chrono::seconds(5))) {
                ASSERT_NO_FATAL_FAILURE(ClickWhenShown("panel", "General"));
            }
            ASSERT_NO_FATAL_FAILURE(ClickWhenShown("ribbon", "New Template Page"));
            ASSERT_TRUE(m_map.WaitFor("dialog", "New Report Template Page")) << "the new page dialog came up";
        } else {
            ASSERT_TRUE(m_map.WaitFor("dialog", "Data Backup and Recovery"));
            ASSERT_TRUE(m_map.WaitFor("label", "Backup Option"));
            ASSERT_NO_FATAL_FAILURE(ClickWhenShown("button", "Backup"));
            // Without a folder chosen, Backup says so in a box of its own.
            ASSERT_TRUE(m_map.WaitFor("button", "OK")) << "Backup answered";
        }
    }

    UiMap m_map{m_runtime.Path() / "ui.map"};
    pid_t m_pid = 0;
    std::string m_before;
};

TEST_P(DamagedWorkbook, OneBoxNamesTheWorkbookThenTheProgramWorksInEnglish)
{
    const std::string program = std::get<0>(GetParam());
    const std::optional<UiMap::Items> box = m_map.WaitUntil(
        [](const UiMap::Items& items) { return std::any_of(items.begin(), items.end(), IsWorkbookBox); },
        std::chrono::seconds(60));
    ASSERT_TRUE(box) << "no box named the workbook; the map:\n" << m_map.Text();
    const std::optional<UiMapItem> ok = UiMap::Find(*box, "button", "OK");
    ASSERT_TRUE(ok) << m_map.Text();
    for (const UiMapItem& item : *box)
        EXPECT_FALSE(IsMissingTextBox(item)) << item.label;
    m_map.Click(*ok);
    ASSERT_TRUE(m_map.WaitUntil(
        [](const UiMap::Items& items) { return std::none_of(items.begin(), items.end(), IsWorkbookBox); },
        std::chrono::seconds(30)))
        << "the box went";

    ASSERT_NO_FATAL_FAILURE(ExpectUsable(program));
    for (const UiMapItem& item : m_map.Read()) {
        EXPECT_FALSE(IsWorkbookBox(item)) << "a second box about the workbook";
        EXPECT_FALSE(IsMissingTextBox(item)) << item.label;
    }
    EXPECT_EQ(waitpid(m_pid, nullptr, WNOHANG), 0) << "the program still runs";
    EXPECT_EQ(fs::exists(Workbook()), std::get<1>(GetParam()) != Damage::Missing) << "no workbook is made";
    if (fs::exists(Workbook())) {
        EXPECT_TRUE(Bytes(Workbook()) == m_before) << "the damaged workbook is left as it was";
    }
}

std::string CaseName(const testing::TestParamInfo<std::tuple<const char*, Damage>>& info)
{
    return std::string(std::get<0>(info.param)) + DamageName(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(, DamagedWorkbook,
                         testing::Combine(testing::ValuesIn(Programs),
                                          testing::Values(Damage::Empty, Damage::Truncated, Damage::Random,
                                                          Damage::Missing)),
                         CaseName);

class WithoutDisplay : public Testing::ProgramProcessFixture, public testing::WithParamInterface<const char*> {
protected:
    WithoutDisplay() : ProgramProcessFixture(GetParam()) {}
};

TEST_P(WithoutDisplay, TheProgramEndsWithACodeAndSaysWhy)
{
    const fs::path errors = m_runtime.Path() / "stderr.txt";
    const int code = InstalledProgram::RunFile(m_program.Path(), Environment("start.trace", {"DISPLAY", "WAYLAND_DISPLAY"}),
                                               std::chrono::seconds(60), errors);
    EXPECT_GT(code, 0) << "ended by itself, with a code that is not 0";
    const std::string said = Bytes(errors);
    EXPECT_TRUE(Contains(said, std::string(GetParam()) + " cannot start") && Contains(said, "display")) << said;
    EXPECT_EQ(Trace("start.trace"), "") << "nothing was handled";
}

INSTANTIATE_TEST_SUITE_P(, WithoutDisplay, testing::ValuesIn(Programs),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

class ThrowingStart : public Testing::ProgramProcessFixture, public testing::WithParamInterface<const char*> {
protected:
    ThrowingStart() : ProgramProcessFixture(GetParam()) {}
};

TEST_P(ThrowingStart, TheProgramEndsWithACodeThatIsNotZeroAndTheReasonInTheEventLog)
{
    const fs::path errors = m_runtime.Path() / "stderr.txt";
    const int code = InstalledProgram::RunFile(m_program.Path(), Environment("start.trace", {"QV_START_THROWS=1"}),
                                               std::chrono::seconds(60), errors);
    EXPECT_GT(code, 0) << "ended by itself, with a code that is not 0";
    const std::string said = Bytes(errors);
    EXPECT_TRUE(Contains(said, std::string(GetParam()) + " ended after an error")) << said;
    const std::string log = Bytes(m_install.Root() / "Journal" / "Event.log");
    EXPECT_TRUE(Contains(log, "The program ends after an exception: the start was made to throw")) << log;
}

INSTANTIATE_TEST_SUITE_P(, ThrowingStart, testing::ValuesIn(Programs),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
} // namespace Quorvant
