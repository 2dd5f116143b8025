// Each program of the suite started as a person starts it, on a fresh installation whose options
// choose German, Japanese, French or Russian, and read through its window map (QV_UI_MAP) while
// it is driven with real pointer and key input: the main window, a dialog and a message box
// show the texts that the installation's translation workbook holds for the language, and none
// of them shows an English text that the workbook translates.
#include "options/QVOptionLoader.h"
#include "options/QVOptionWriter.h"
#include "testsupport/ProgramProcessFixture.h"
#include "testsupport/ProgramWindow.h"
#include "testsupport/TestPaths.h"
#include "testsupport/ToolkitDialogs.h"
#include "utility/TranslationSource.h"
#include "testsupport/UiMap.h"
#include "testsupport/ToolkitDialogs.h"
#include "reportprinter/tests/PrintedPdf.h"
#include "utility/LangType.h"
#include "utility/MultiLanguageMgr.h"
#include "utility/ResourceModule.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace Quorvant {
namespace {

namespace fs = std::filesystem;
using Testing::SizeProgramWindow;
using Testing::UiMap;
using Testing::UiMapItem;
using Forms = std::set<std::string>;

// A text as the window map gives labels: no access-key marks, no shortcut, blanks as one space.
std::string AsShown(const std::string& text)
{
    std::string shown;
    const std::string label = text.substr(0, text.find('\t'));
    for (size_t i = 0; i < label.size(); ++i) {
        if (label[i] == '&' && i + 1 < label.size() && label[i + 1] == '&')
            shown += label[++i];
        else if (label[i] == '\n' || label[i] == ' ')
            shown += shown.empty() || shown.back() == ' ' ? "" : " ";
        else if (label[i] != '&')
            shown += label[i];
    }
    return shown.empty() || shown.back() != ' ' ? shown : shown.substr(0, shown.size() - 1);
}

// Chinese and Japanese write no blanks between words, so a box breaks their lines between any
// two characters, and the window map (a label on one line) reads each break as a blank: a text
// and a label are compared without the blanks beside such characters.
std::string WithoutBlanksBesideIdeographs(const std::string& text)
{
    std::vector<std::pair<char32_t, std::string>> points; // each code point with its bytes
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? lead : lead & (0xFF >> (n + 1));
        for (size_t k = 1; k < n && i + k < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        points.emplace_back(cp, text.substr(i, n));
        i += n;
    }
    const auto ideographic = [](char32_t c) {
        return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
    };
    std::string out;
    for (size_t i = 0; i < points.size(); ++i) {
        if (points[i].first == U' ' && ((i > 0 && ideographic(points[i - 1].first)) ||
                                        (i + 1 < points.size() && ideographic(points[i + 1].first))))
            continue;
        out += points[i].second;
    }
    return out;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line, '\n');)
        lines.push_back(line);
    return lines;
}

// The size of the X server's screen.
wxSize ScreenSize()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return wxSize();
    const wxSize size(DisplayWidth(display, DefaultScreen(display)), DisplayHeight(display, DefaultScreen(display)));
    XCloseDisplay(display);
    return size;
}

// The texts of one language as the installation's workbook holds them, beside their English.
class WorkbookTexts {
public:
    WorkbookTexts(const fs::path& workbook, LANG_TYPE lang)
    {
        EXPECT_TRUE(ResourceModule::Load()) << ResourceModule::LastError();
        MultiLanguageMgr* texts = MultiLanguageMgr::GetInstance();
        texts->LoadTranslationData(workbook.string(), LANG_ENGLISH);
        const MultiLanguageMgr::IdMap englishIds = texts->GetTranslationData_2();
        texts->LoadTranslationData(workbook.string(), lang);
        for (const auto& [english, translated] : texts->GetTranslationData_1()) {
            m_texts[english] = translated;
            Add(english, translated);
        }
        for (const auto& [id, translated] : texts->GetTranslationData_2()) {
            const std::string& english = englishIds.at(id);
            m_ids[id] = translated;
            const std::vector<std::string> from = Lines(english), to = Lines(translated);
            for (size_t i = 0; i < from.size() && from.size() == to.size(); ++i)
                Add(from[i], to[i]);
        }
        // Every English text of the programs (the resource module's string table, menus and
        // dialog texts) that the language's source file does not translate is English on
        // screen too, whatever the workbook makes of it: read from the source file, not
        // through the program's loader, which gives the English of a text it lacks.
        const TranslationSource source = TranslationSource::Read(
            (Testing::SourceDir() / "resources" / "translations" / (std::string(LangCode(lang)) + ".tsv")).string());
        EXPECT_TRUE(source.errors.empty()) << testing::PrintToString(source.errors);
        const TranslationCatalogue catalogue = TranslationCatalogue::FromResourceModule();
        const auto missing = [&](const std::string& english) {
            for (const std::string& line : Lines(english))
                if (const std::string shown = AsShown(line); IsWords(shown))
                    m_untranslated.insert(shown);
        };
        for (const auto& [id, english] : catalogue.ids)
            if (!source.ids.count(id))
                missing(english);
        for (const std::string& english : catalogue.texts)
            if (!source.texts.count(english))
                missing(english);
        // What the language may show is what its file says, not the English the loader gives
        // for a text it lacks.
        m_translated.clear();
        for (const auto& [id, translated] : source.ids)
            for (const std::string& line : Lines(translated))
                m_translated.insert(AsShown(line));
        for (const auto& [english, translated] : source.texts)
            m_translated.insert(AsShown(translated));
        for (const std::string& form : m_translated)
            m_untranslated.erase(form);
        MultiLanguageMgr::DeleteInstance();
    }

    // The shown forms of an English text in the language: of a menu or dialog text, or of the
    // string ids (or their prompts' short names) that read so in English. Several ids may say
    // one English word in different words of the language.
    Forms Shown(const std::string& english) const
    {
        const auto it = m_forms.find(AsShown(english));
        EXPECT_NE(it, m_forms.end()) << "no text reads \"" << english << "\"";
        return it == m_forms.end() ? Forms() : it->second;
    }
    // The shown form of a string id (its prompt's short name: the last line).
    Forms IdForms(int id) const { return {AsShown(Lines(Id(id)).back())}; }
    std::string Id(int id) const { return m_ids.at(id); }
    // The translation of a menu or dialog text as the workbook holds it.
    std::string Text(const std::string& english) const { return m_texts.at(english); }
    // Whether the label reads as the text of the id, its placeholders filled in.
    bool Reads(const std::string& label, int id) const
    {
        static const std::regex marks(R"(%[-+ #0-9.]*[dsfuxXlc]+|<WILLBEREPLACED\d>|\[WILLBEREPLACED\d\])");
        std::string pattern;
        std::string text = WithoutBlanksBesideIdeographs(AsShown(Id(id)));
        std::smatch mark;
        while (std::regex_search(text, mark, marks)) {
            pattern += Quoted(mark.prefix()) + ".*";
            text = mark.suffix();
        }
        return std::regex_match(WithoutBlanksBesideIdeographs(AsShown(label)), std::regex(pattern + Quoted(text)));
    }
    // The labels of the map that are English texts of the workbook in a translated language:
    // the interface's own texts, not the user's data (lists, trees, the entry a drop-down list
    // shows: the seeded configuration "Default", say) nor the map's own names (the scroll
    // buttons' sides, the document's class).
    std::vector<std::string> English(const UiMap::Items& items) const
    {
        static const Forms data{"list", "choice", "treeitem", "document", "scroll"};
        std::vector<std::string> english;
        for (const UiMapItem& item : items)
            if (!data.count(item.kind) && m_untranslated.count(AsShown(item.label)))
                english.push_back(item.kind + " \"" + item.label + "\"");
        return english;
    }

private:
    // A text of words: short marks, numbers and placeholders read alike in every language.
    static bool IsWords(const std::string& text)
    {
        return text.size() > 2 && std::regex_search(text, std::regex("[A-Za-z]{3}"));
    }
    static std::string Quoted(const std::string& text)
    {
        static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
        return std::regex_replace(text, special, R"(\$&)");
    }
    void Add(const std::string& english, const std::string& translated)
    {
        const std::string from = AsShown(english), to = AsShown(translated);
        m_forms[from].insert(to);
        m_translated.insert(to);
        // Short marks and numbers read alike in every language.
        if (from != to && from.size() > 2)
            m_untranslated.insert(from);
    }

    std::map<std::string, Forms> m_forms;
    std::map<int, std::string> m_ids;
    std::map<std::string, std::string> m_texts;
    Forms m_translated;
    Forms m_untranslated;
};

// Whether a label of the map reads as the text of the id; the labels are told otherwise.
testing::AssertionResult ShowsText(const WorkbookTexts& texts, const UiMap::Items& items, int id)
{
    std::string labels;
    for (const UiMapItem& item : items)
        if (item.kind == "label") {
            if (texts.Reads(item.label, id))
                return testing::AssertionSuccess();
            labels += "\n  " + item.label;
        }
    return testing::AssertionFailure() << "no label reads " << texts.Id(id) << "; the labels:" << labels;
}

bool IsIn(const Forms& forms, const std::string& label)
{
    return forms.count(AsShown(label)) > 0;
}

// The access key of a menu text, as typed.
char AccessKey(const std::string& text)
{
    const size_t mark = text.find('&');
    return mark == std::string::npos || mark + 1 >= text.size() ? 0 : static_cast<char>(std::tolower(text[mark + 1]));
}

std::string LanguageName(const testing::TestParamInfo<LANG_TYPE>& info)
{
    switch (info.param) {
    case LANG_GERMAN:
        return "German";
    case LANG_JAPANESE:
        return "Japanese";
    case LANG_FRENCH:
        return "French";
    case LANG_RUSSIAN:
        return "Russian";
    case LANG_SPANISH:
        return "Spanish";
    case LANG_KOREAN:
        return "Korean";
    case LANG_POLISH:
        return "Polish";
    case LANG_TRADITIONAL_CHINESE:
        return "TraditionalChinese";
    default:
        return "Language" + std::to_string(static_cast<int>(info.param));
    }
}

class LanguageWalk : public Testing::ProgramProcessFixture, public testing::WithParamInterface<LANG_TYPE> {
protected:
    explicit LanguageWalk(const std::string& program) : ProgramProcessFixture(program) {}

    void SetUp() override
    {
        const fs::path optionFile = m_install.Root() / "Option" / "UserOption.xml";
        const QVOptionInfoPtr options = QVOptionLoader::LoadQVOption(optionFile, 1);
        options->GetProductParam()->SetLanguage(GetParam());
        ASSERT_TRUE(QVOptionWriter::SaveQVOption(options, optionFile));
        m_texts = std::make_unique<WorkbookTexts>(m_install.Root() / "Resource" / "TranslationLib.xlsx", GetParam());
        m_pid = Start("language.trace", {"QV_UI_MAP=" + m_map.File().string(),
                                          "XDG_CONFIG_HOME=" + (m_home.Path() / ".config").string()});
        ASSERT_GT(m_pid, 0);
    }

    // The first item of the kind with one of the forms once the map shows it, within the bound.
    std::optional<UiMapItem> Seen(const std::string& kind, const Forms& forms,
                                  std::chrono::seconds bound = std::chrono::seconds(30))
    {
        std::optional<UiMapItem> found;
        m_map.WaitUntil(
            [&](const UiMap::Items& items) {
                for (const UiMapItem& item : items)
                    if (item.kind == kind && IsIn(forms, item.label)) {
                        found = item;
                        return true;
                    }
                return false;
            },
            bound);
        return found;
    }
    // True once no item of the kind shows any of the forms, within the bound.
    bool Gone(const std::string& kind, const Forms& forms)
    {
        return m_map
            .WaitUntil(
                [&](const UiMap::Items& items) {
                    for (const UiMapItem& item : items)
                        if (item.kind == kind && IsIn(forms, item.label))
                            return false;
                    return true;
                },
                std::chrono::seconds(30))
            .has_value();
    }
    // The same, failing the test when it never shows.
    std::optional<UiMapItem> WaitFor(const std::string& kind, const Forms& forms)
    {
        std::optional<UiMapItem> found = Seen(kind, forms);
        EXPECT_TRUE(found) << kind << " " << testing::PrintToString(forms) << " never showed";
        return found;
    }
    std::optional<UiMapItem> WaitFor(const std::string& kind, const std::string& english)
    {
        return WaitFor(kind, m_texts->Shown(english));
    }
    // However long the language's labels, the ribbon's page fits the window: no scroll button.
    void ExpectNoScrollButton(const char* where)
    {
        m_map.WaitForSettled();
        for (const UiMapItem& item : m_map.Read())
            EXPECT_NE(item.kind, "scroll") << "a scroll button (" << item.label << ") on the ribbon of " << where;
    }
    // Every text on screen shows whole: every ribbon button inside a panel and beside, not over,
    // the others, in a row as high as its text; every label and button as wide as its text.
    // A page may show its panels all shrunk to buttons where the ribbon is not asked for.
    void ExpectAllWhole(const std::string& where, bool ribbon = true)
    {
        m_map.WaitForSettled();
        const UiMap::Items items = m_map.Read();
        std::vector<const UiMapItem*> buttons;
        for (const UiMapItem& item : items) {
            if (item.kind == "ribbon")
                buttons.push_back(&item);
            EXPECT_NE(item.kind, "cut") << "\"" << item.label << "\" is cut on " << where << " (" << item.rect.width
                                        << " px wide)";
        }
        EXPECT_TRUE(!ribbon || !buttons.empty()) << "no ribbon button on " << where;
        for (size_t i = 0; i < buttons.size(); ++i) {
            const wxRect& rect = buttons[i]->rect;
            EXPECT_TRUE(std::any_of(items.begin(), items.end(), [&](const UiMapItem& panel) {
                return panel.kind == "panel" && panel.rect.Contains(rect);
            })) << "\"" << buttons[i]->label << "\" is cut by its panel's edge on " << where;
            for (size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_FALSE(rect.Intersects(buttons[j]->rect))
                    << "\"" << buttons[i]->label << "\" and \"" << buttons[j]->label << "\" overlap on " << where;
        }
    }
    // Every button, label, ribbon button and status field on a screen of the size.
    void ExpectOnScreen(const wxSize& size, const std::string& where)
    {
        const wxRect screen(wxPoint(0, 0), size);
        for (const UiMapItem& item : m_map.Read())
            if (item.kind == "button" || item.kind == "label" || item.kind == "ribbon" || item.kind == "status") {
                EXPECT_TRUE(screen.Contains(item.rect)) << item.kind << " \"" << item.label << "\" of " << where
                                                        << " reaches past " << size.x << " x " << size.y;
            }
    }
    // A ribbon button as a person reaches it: on its page, or, where the page is too narrow for
    // the language's labels and its panel is shrunk to one button, in that panel once it is
    // opened (each shrunk panel is tried in turn; one that does not hold it is closed again).
    bool ClickRibbon(const std::string& english)
    {
        const Forms forms = m_texts->Shown(english);
        m_map.WaitForSettled();
        const UiMap::Items items = m_map.Read();
        std::optional<UiMapItem> button = Seen("ribbon", forms, std::chrono::seconds(0));
        for (const UiMapItem& panel : items) {
            if (button)
                break;
            const bool shrunk = panel.kind == "panel" && std::none_of(items.begin(), items.end(), [&](const UiMapItem& i) {
                                    return i.kind == "ribbon" && panel.rect.Contains(i.Centre());
                                });
            if (!shrunk)
                continue;
            // The opened panel is read once it has come up and settled: it holds the button or
            // not, and the next one is tried without waiting out a bound for a button it lacks.
            const UiMap::Items closed = m_map.Read();
            m_map.Click(panel);
            m_map.WaitForChange(closed, std::chrono::seconds(5));
            m_map.WaitForSettled();
            button = Seen("ribbon", forms, std::chrono::seconds(0));
            if (!button) {
                Key(WXK_ESCAPE);
                m_map.WaitForSettled();
            }
        }
        EXPECT_TRUE(button) << "ribbon " << testing::PrintToString(forms) << " never showed";
        if (button)
            button = m_map.WaitForSteady("ribbon", button->label);
        if (button) {
            // (a panel opened from its button lies on the screen, whatever its width)
            EXPECT_TRUE(wxRect(wxPoint(0, 0), ScreenSize()).Contains(button->rect))
                << "ribbon \"" << button->label << "\" lies beyond the screen";
            m_map.Click(*button);
        }
        return button.has_value();
    }
    // Clicks the item once it shows and stands still (a busy program lays a page out after it
    // shows it).
    bool Click(const std::string& kind, const std::string& english, wxMouseButton button = wxMOUSE_BTN_LEFT)
    {
        std::optional<UiMapItem> item = WaitFor(kind, english);
        if (item)
            item = m_map.WaitForSteady(kind, item->label);
        if (item)
            m_map.Click(*item, button);
        return item.has_value();
    }
    // A message box: its text reads as the string id, its only button is OK in the language.
    void ExpectBox(int textId)
    {
        const std::optional<UiMapItem> ok = WaitFor("button", "OK");
        ASSERT_TRUE(ok);
        const UiMap::Items items = m_map.Read();
        EXPECT_TRUE(ShowsText(*m_texts, items, textId));
        ExpectNoEnglish(items, "the box");
        m_map.Click(*ok);
        m_map.WaitForChange(items);
    }
    void ExpectNoEnglish(const UiMap::Items& items, const char* where) const
    {
        for (const std::string& label : m_texts->English(items))
            ADD_FAILURE() << where << " shows the English " << label;
    }
    // File > Exit by the menus' access keys, the pointer over the main window, which takes the
    // keys (no window manager gives it the focus; a dialog may have been wider than the
    // window). An access key of another script cannot be typed on this X server's keymap: the
    // menu bar's key opens File, and Exit is its last item.
    void ChooseExit()
    {
        m_map.Input().MouseMove(wxPoint(400, 400));
        wxMilliSleep(150);
        const char file = AccessKey(m_texts->Text("&File")), exit = AccessKey(m_texts->Text("E&xit"));
        ASSERT_NE(file, 0);
        ASSERT_NE(exit, 0);
        const bool typed = static_cast<unsigned char>(file) < 0x80 && static_cast<unsigned char>(exit) < 0x80;
        typed ? Key(file, wxMOD_ALT) : Key(WXK_F10);
        ASSERT_TRUE(WaitFor("popup", "E&xit"));
        if (typed) {
            Key(exit);
        } else {
            Key(WXK_UP);
            Key(WXK_RETURN);
        }
    }
    // Presses and lets go of the key (with the modifier) on the X server.
    void Key(int key, int modifiers = wxMOD_NONE) { m_map.Input().Char(key, modifiers); }

    std::unique_ptr<WorkbookTexts> m_texts;
    UiMap m_map{m_runtime.Path() / "ui.map"};
    pid_t m_pid = 0;
};

// The main program: the ribbon and menus of the start page; the nesting dialog from the ribbon,
// whole, and its parameter dialog, cancelled; a task from the ribbon and its New Sheet dialog,
// the sheet view and its add-part pane, with the select bar whole in the view the pane leaves;
// File > Exit by the menus' access keys and the save question, answered No.
class MainProgramLanguage : public LanguageWalk {
protected:
    MainProgramLanguage() : LanguageWalk("QvApp") {}

    // The add-part pane open beside the sheet's other panes on a screen of the size: every text
    // whole (its "Add to sheet" button's too), its preview and button inside the pane without
    // scrolling, and the other panes of the dock still as high as a few rows.
    void ExpectAddPaneWhole(const wxSize& screen)
    {
        const std::string where = "the add-part pane at " + std::to_string(screen.x) + " x " + std::to_string(screen.y);
        ExpectAllWhole(where, false);
        ExpectOnScreen(screen, where);
        const UiMap::Items items = m_map.Read();
        const Forms caption = m_texts->IdForms(AddPaneCaptionText);
        const auto pane = std::find_if(items.begin(), items.end(),
                                       [&](const UiMapItem& item) { return item.kind == "pane" && IsIn(caption, item.label); });
        ASSERT_NE(pane, items.end()) << "no pane " << testing::PrintToString(caption) << " on " << where;
        for (const auto& [kind, english] : {std::pair{"button", "Add to sheet"}, std::pair{"label", "Part Preview"}}) {
            const Forms forms = m_texts->Shown(english);
            const auto control = std::find_if(items.begin(), items.end(),
                                              [&](const UiMapItem& item) { return item.kind == kind && IsIn(forms, item.label); });
            ASSERT_NE(control, items.end()) << english << " on " << where;
            EXPECT_TRUE(pane->rect.Contains(control->rect)) << english << " inside the pane without scrolling on " << where;
        }
        for (const UiMapItem& item : items) {
            if (item.kind == "pane" && item.label != pane->label) {
                EXPECT_GE(item.rect.height, 100) << "the pane \"" << item.label << "\" is squeezed on " << where;
            }
        }
    }

    // "Load part into sheet", the add-part pane's caption.
    static constexpr int AddPaneCaptionText = 14525;
};

TEST_P(MainProgramLanguage, TheRibbonMenusADialogAndTheSaveQuestionAreTranslated)
{
    ASSERT_TRUE(WaitFor("page", "Start"));
    ASSERT_TRUE(WaitFor("menu", "&File"));
    ASSERT_TRUE(WaitFor("menuitem", "E&xit"));
    ExpectNoEnglish(m_map.Read(), "the start page");
    ExpectNoScrollButton("the start page");
    ExpectAllWhole("the start page");
    // On a screen of 1024 x 768 as well, where the walk goes on.
    {
        const UiMap::Items before = m_map.Read();
        ASSERT_TRUE(SizeProgramWindow(m_pid, 1024, 768));
        m_map.WaitForChange(before);
        ExpectNoScrollButton("the start page at 1024 x 768");
        ExpectAllWhole("the start page at 1024 x 768");
        ExpectOnScreen(wxSize(1024, 768), "the start page");
    }
    // The data center from the ribbon: at the size of its tree and list, not of the screen,
    // over the middle of the main window, its texts whole; closed by Cancel.
    {
        ASSERT_TRUE(ClickRibbon("Data Center"));
        const std::optional<UiMapItem> dialog = WaitFor("dialog", "Data Center");
        ASSERT_TRUE(dialog) << "the data center came up";
        ASSERT_TRUE(WaitFor("column", m_texts->IdForms(10531))) << "its product list showed";
        m_map.WaitForSettled();
        const std::optional<UiMapItem> shown = m_map.WaitForSteady("dialog", dialog->label);
        ASSERT_TRUE(shown);
        EXPECT_TRUE(wxRect(0, 0, 1024, 768).Contains(shown->rect)) << "the data center on a screen of 1024 x 768";
        EXPECT_LE(shown->rect.width, 1024 - 64) << "the data center is as wide as the window";
        EXPECT_LE(shown->rect.height, 768 * 3 / 4) << "the data center is as high as the window";
        EXPECT_NEAR(shown->Centre().x, 512, 8) << "the data center over the middle of the window";
        EXPECT_NEAR(shown->Centre().y, 384, 40) << "the data center over the middle of the window";
        ExpectAllWhole("the data center", false);
        ExpectNoEnglish(m_map.Read(), "the data center");
        ASSERT_TRUE(Click("button", "Cancel"));
        ASSERT_TRUE(Gone("dialog", m_texts->Shown("Data Center")));
    }

    ASSERT_TRUE(ClickRibbon("From Auto Nesting"));
    ASSERT_TRUE(WaitFor("label", m_texts->IdForms(18400))) << "the nesting dialog came up";
    ASSERT_TRUE(WaitFor("label", m_texts->IdForms(18401)));
    ExpectNoEnglish(m_map.Read(), "the nesting dialog");
    ExpectAllWhole("the nesting dialog", false);
    // Its parameter dialog, the labels of its rule page included, closed by Escape.
    {
        const std::optional<UiMapItem> param = WaitFor("button", Forms{*m_texts->IdForms(15066).begin() + "..."});
        ASSERT_TRUE(param);
        m_map.Click(*param);
        ASSERT_TRUE(WaitFor("dialog", "Config Nest Param"));
        for (const char* label : {"Nest Direction", "Part Space:", "Enable Common Edge"})
            ASSERT_TRUE(WaitFor("label", label)) << "the rule page shows " << label;
        m_map.WaitForSettled();
        ExpectNoEnglish(m_map.Read(), "the nesting parameter dialog");
        Key(WXK_ESCAPE);
        ASSERT_TRUE(Gone("dialog", m_texts->Shown("Config Nest Param")));
    }
    ASSERT_TRUE(Click("button", "Cancel"));

    // The drawing's file dialog, the first time: its title and buttons in the language, every
    // text of it whole, and no box about a text missing from the workbook.
    ASSERT_TRUE(ClickRibbon("From DXF/DWG file"));
    ASSERT_TRUE(WaitFor("dialog", m_texts->IdForms(10562))) << "the drawing's file dialog came up";
    m_map.WaitForSettled();
    const UiMap::Items drawing = m_map.Read();
    for (const UiMapItem& item : drawing)
        EXPECT_EQ(item.label.find("translation workbook"), std::string::npos) << item.kind << " " << item.label;
    ExpectNoEnglish(drawing, "the drawing's file dialog");
    ExpectAllWhole("the drawing's file dialog", false);
    ASSERT_TRUE(Click("button", "Cancel"));
    ASSERT_TRUE(Gone("dialog", m_texts->IdForms(10562)));

    ASSERT_TRUE(ClickRibbon("From an empty sheet"));
    ASSERT_TRUE(WaitFor("page", "Sheet Edit"));
    ASSERT_TRUE(ClickRibbon("New Sheet"));
    const std::optional<UiMapItem> ok = WaitFor("button", "OK");
    ASSERT_TRUE(ok) << "the sheet dialog came up";
    ExpectNoEnglish(m_map.Read(), "the sheet dialog");
    m_map.Click(*ok);
    // The keys go to the main window once the sheet's dialog has gone (until then they would
    // go to the dialog).
    ASSERT_TRUE(Gone("button", Forms{ok->label})) << "the sheet dialog went";
    m_map.WaitForSettled();
    ExpectNoEnglish(m_map.Read(), "the task");
    ExpectNoScrollButton("the task");
    // The sheet view and its select bar whole on a screen of 1024 x 768 and on the whole screen.
    ASSERT_TRUE(ClickRibbon("Select Part"));
    ASSERT_TRUE(WaitFor("label", "Select Loop")) << "the sheet view's select bar showed";
    ExpectAllWhole("the sheet view at 1024 x 768", false);
    ExpectOnScreen(wxSize(1024, 768), "the sheet view");
    // The Sequence page's first command there, from its panel opened onto the screen where
    // the panel is shrunk to a button.
    ASSERT_TRUE(Click("tab", "Sequence"));
    ASSERT_TRUE(ClickRibbon("Select Sequence"));
    ASSERT_TRUE(Click("tab", "Sheet Edit"));
    // The add-part pane by its ribbon toggle: its list's headings and, with no part stored
    // yet, the empty list's text whole.
    ASSERT_TRUE(ClickRibbon("Load part into sheet"));
    ASSERT_TRUE(WaitFor("column", m_texts->IdForms(13521))) << "the add-part pane showed";
    {
        m_map.WaitForSettled();
        const UiMap::Items items = m_map.Read();
        // A column names its grid's rectangle; the empty list's lines lie inside it.
        std::vector<wxRect> grids;
        std::set<std::string> listTexts;
        for (const UiMapItem& item : items)
            if (item.kind == "column") {
                grids.push_back(item.rect);
                listTexts.insert(item.label);
            }
        bool emptyText = false;
        for (const UiMapItem& item : items)
            if (item.kind == "label" && !item.label.empty() &&
                std::any_of(grids.begin(), grids.end(), [&](const wxRect& grid) { return grid.Contains(item.rect); })) {
                listTexts.insert(item.label);
                emptyText = true;
            }
        EXPECT_TRUE(emptyText) << "the empty part list shows its text";
        for (const UiMapItem& item : items)
            EXPECT_FALSE(item.kind == "cut" && listTexts.count(item.label))
                << "\"" << item.label << "\" is cut on the add-part pane";
        ExpectAddPaneWhole(wxSize(1024, 768));
        // The sheet view's select bar, in the narrow view the pane leaves, lies whole between
        // the sheet list and the pane, its long texts on more lines where they must be.
        ASSERT_TRUE(ClickRibbon("Select Part"));
        ASSERT_TRUE(WaitFor("label", "Select Loop")) << "the sheet view's select bar showed";
        m_map.WaitForSettled();
        ExpectAllWhole("the select bar beside the add-part pane", false);
        const std::optional<UiMapItem> pane = Seen("pane", m_texts->IdForms(AddPaneCaptionText));
        const std::optional<UiMapItem> sheets = m_map.WaitFor("list", "", UiMap::Match::Start, std::chrono::seconds(5));
        ASSERT_TRUE(pane && sheets) << m_map.Text();
        for (const char* english : {"Select Loop", "Auto-Select Same Parts or Same Loops", "Hide Sequences"}) {
            const std::optional<UiMapItem> box = Seen("label", m_texts->Shown(english), std::chrono::seconds(5));
            ASSERT_TRUE(box) << english << " on the select bar; the map:\n" << m_map.Text();
            EXPECT_GT(box->rect.x, sheets->rect.GetRight()) << english << " right of the sheet list";
            EXPECT_LT(box->rect.GetRight(), pane->rect.x) << english << " left of the add-part pane";
        }
    }
    // Closed again by its toggle: the pane scrolls its page, whose lower controls lie beyond
    // the screen's edge until it is scrolled.
    ASSERT_TRUE(ClickRibbon("Load part into sheet"));
    ASSERT_TRUE(Gone("column", m_texts->IdForms(13521))) << "the add-part pane closed";
    {
        const wxSize screen = ScreenSize();
        const UiMap::Items before = m_map.Read();
        ASSERT_TRUE(SizeProgramWindow(m_pid, screen.x, screen.y));
        m_map.WaitForChange(before);
        ExpectAllWhole("the sheet view at " + std::to_string(screen.x) + " x " + std::to_string(screen.y), false);
        ExpectOnScreen(screen, "the sheet view");
        // The add-part pane on the whole screen too, closed again by its toggle.
        ASSERT_TRUE(ClickRibbon("Load part into sheet"));
        ASSERT_TRUE(WaitFor("column", m_texts->IdForms(13521))) << "the add-part pane showed";
        ExpectAddPaneWhole(screen);
        ASSERT_TRUE(ClickRibbon("Load part into sheet"));
        ASSERT_TRUE(Gone("column", m_texts->IdForms(13521))) << "the add-part pane closed";
    }

    ASSERT_NO_FATAL_FAILURE(ChooseExit());
    const std::optional<UiMapItem> no = WaitFor("button", m_texts->IdForms(10551));
    ASSERT_TRUE(no) << "the save question came up";
    const UiMap::Items question = m_map.Read();
    EXPECT_TRUE(ShowsText(*m_texts, question, 14058));
    ExpectNoEnglish(question, "the save question");
    m_map.Click(*no);
    EXPECT_EQ(Testing::InstalledProgram::Wait(m_pid, std::chrono::seconds(60)), 0) << "the program ended cleanly";
    m_running.clear();
}

INSTANTIATE_TEST_SUITE_P(, MainProgramLanguage, testing::Values(LANG_GERMAN, LANG_JAPANESE, LANG_FRENCH, LANG_RUSSIAN),
                         LanguageName);

// The main program's printing and nesting walked in a language on a 1024 x 768 window: two
// parts from drawings saved into the data center; "From Auto Nesting" with both parts, its
// parameter dialog and progress dialog, the nesting stopped once a layout stands; the task's
// nested sheet shown; the default report templates confirmed and the sheet report and the part
// labels printed into PDFs through the print dialog, which name the parts. Every dialog of the
// walk lies on the window, its texts whole and none of them English that the workbook
// translates.
class MainProgramPrintWalk : public MainProgramLanguage {
protected:
    MainProgramPrintWalk()
    {
        // The desktop's printers: GTK's file printer alone (no print server here).
        fs::create_directories(m_home.Path() / ".config" / "gtk-3.0");
        std::ofstream(m_home.Path() / ".config" / "gtk-3.0" / "settings.ini") << "[Settings]\ngtk-print-backends=file\n";
    }

    // The dialog of the English title up, on the 1024 x 768 window, its texts whole and
    // translated.
    std::optional<UiMapItem> ExpectDialog(const std::string& english)
    {
        const std::optional<UiMapItem> dialog = WaitFor("dialog", english);
        if (!dialog)
            return dialog;
        m_map.WaitForSettled();
        ExpectAllWhole("the dialog " + english, false);
        ExpectOnScreen(wxSize(1024, 768), "the dialog " + english);
        ExpectNoEnglish(m_map.Read(), english.c_str());
        return dialog;
    }
    // Types the text over the field's.
    void TypeInto(const std::string& english, const std::string& text)
    {
        ASSERT_TRUE(Click("field", english));
        Key('a', wxMOD_CONTROL);
        m_map.Input().Text(text.c_str());
        wxMilliSleep(150);
    }
    // The ribbon's command prints through the print dialog into the PDF (the first Tab leaves
    // the page's tab for the printer list and picks its only printer, its file by the next Tab
    // and Space, Alt+P prints); the PDF's text once it holds the words.
    // The print dialog and its chooser of the file are the toolkit's own, titled in the
    // language (found by those titles: an English one never shows).
    std::string PrintInto(const std::string& command, const fs::path& pdf, const std::string& words)
    {
        EXPECT_TRUE(ClickRibbon(command));
        wxUIActionSimulator& input = m_map.Input();
        const std::string print = ToolkitTitle("Print"), chooser = ToolkitTitle("Select a filename");
        [&] {
            ASSERT_NO_FATAL_FAILURE(Testing::FocusToolkitDialog(m_pid, print));
            ASSERT_NO_FATAL_FAILURE(Testing::TypeIntoToolkitDialog(m_pid, print, [&] { input.Char(WXK_TAB); }, "the first Tab"));
            input.Char(WXK_TAB);
            input.Char(WXK_SPACE);
            ASSERT_NO_FATAL_FAILURE(Testing::ChooseFile(input, m_pid, chooser, pdf, true));
            input.Char(ToolkitPrintKey(), wxMOD_ALT);
            ASSERT_TRUE(Testing::WaitForToolkitWindow(print, false)) << "the print dialog went on Alt+" << ToolkitPrintKey();
        }();
        std::string text;
        EXPECT_TRUE(Testing::Eventually([&] {
            text = fs::exists(pdf) ? Testing::PrintedPdf(pdf).Text() : std::string();
            return text.find(words) != std::string::npos;
        })) << command << " printed " << words << " into " << pdf << ": " << text;
        return text;
    }

    // The toolkit's title in the walk's language, as its catalogue reads.
    std::string ToolkitTitle(const std::string& english) const
    {
        static const std::map<std::pair<LANG_TYPE, std::string>, std::string> titles{
            {{LANG_FRENCH, "Print"}, "Imprimer"},
            {{LANG_FRENCH, "Select a filename"}, "Sélectionner un nom de fichier"},
            {{LANG_JAPANESE, "Print"}, "印刷"},
            {{LANG_JAPANESE, "Select a filename"}, "ファイル名を選択"},
        };
        const auto it = titles.find({GetParam(), english});
        EXPECT_NE(it, titles.end()) << "the toolkit's \"" << english << "\" in this language";
        return it == titles.end() ? english : it->second;
    }
    // The access key of the print dialog's Print button ("_Imprimer"; Japanese keeps "_P").
    char ToolkitPrintKey() const { return GetParam() == LANG_FRENCH ? 'i' : 'p'; }

    Testing::TempDir m_files{"/var/tmp"};
};

TEST_P(MainProgramPrintWalk, TwoPartsNestedOnASheetWhoseReportAndLabelsPrint)
{
    const struct {
        const char* file;
        const char* name;
        const char* quantity;
    } parts[] = {{"dxf/plate-holes.dxf", "NestPlate", "2"}, {"dxf/square-lines.dxf", "NestStrip", "3"}};
    ASSERT_TRUE(WaitFor("page", "Start"));
    {
        const UiMap::Items before = m_map.Read();
        ASSERT_TRUE(SizeProgramWindow(m_pid, 1024, 768));
        m_map.WaitForChange(before);
    }
    const std::string open = *m_texts->IdForms(10562).begin();
    for (const auto& part : parts) {
        ASSERT_TRUE(Click("tab", "Start"));
        ASSERT_TRUE(ClickRibbon("From DXF/DWG file"));
        ASSERT_NO_FATAL_FAILURE(Testing::ChooseFile(m_map.Input(), m_pid, open, Testing::FixturePath(part.file), false));
        ASSERT_TRUE(WaitFor("page", "Part Edit")) << part.file << " came with its Part Edit category";
        ASSERT_TRUE(Click("quick", "Save"));
        ASSERT_TRUE(ExpectDialog("Save Data"));
        ASSERT_NO_FATAL_FAILURE(TypeInto("Name:", part.name));
        ASSERT_TRUE(Click("button", "OK"));
        ASSERT_TRUE(Gone("dialog", m_texts->Shown("Save Data")));
    }

    // Start > From Auto Nesting: the dialog and its parameter dialog whole on the window.
    ASSERT_TRUE(Click("tab", "Start"));
    ASSERT_TRUE(ClickRibbon("From Auto Nesting"));
    ASSERT_TRUE(ExpectDialog("From Auto Nesting"));
    {
        const std::optional<UiMapItem> param = WaitFor("button", Forms{*m_texts->IdForms(15066).begin() + "..."});
        ASSERT_TRUE(param);
        m_map.Click(*param);
        ASSERT_TRUE(ExpectDialog("Config Nest Param"));
        ASSERT_TRUE(Click("button", "OK"));
        ASSERT_TRUE(Gone("dialog", m_texts->Shown("Config Nest Param")));
    }
    // Each part's quantity typed into its row.
    for (const auto& part : parts) {
        const std::optional<UiMapItem> name = m_map.WaitForSteady("cell", part.name);
        ASSERT_TRUE(name) << part.name << " is listed; the map:\n" << m_map.Text();
        std::optional<UiMapItem> quantity;
        for (const UiMapItem& item : m_map.Read())
            if (item.kind == "cell" && std::abs(item.rect.y - name->rect.y) < 3 && item.label == "1" && item.rect.x > name->rect.x)
                quantity = item;
        ASSERT_TRUE(quantity) << part.name << "'s quantity; the map:\n" << m_map.Text();
        m_map.Click(*quantity);
        wxMilliSleep(300);
        m_map.Click(*quantity);
        wxMilliSleep(300);
        Key('a', wxMOD_CONTROL);
        m_map.Input().Text(part.quantity);
        Key(WXK_RETURN);
        ASSERT_TRUE(Testing::Eventually([&] {
            for (const UiMapItem& item : m_map.Read())
                if (item.kind == "cell" && item.label == part.quantity && std::abs(item.rect.y - name->rect.y) < 3)
                    return true;
            return false;
        })) << part.name << " takes its quantity; the map:\n" << m_map.Text();
    }
    // Start Nesting: the progress dialog in the language; stopped once the first layout stands.
    ASSERT_TRUE(Click("button", "Start Nesting"));
    const std::optional<UiMapItem> progress = ExpectDialog("Auto Nesting");
    ASSERT_TRUE(progress) << m_map.Text();
    ASSERT_TRUE(Testing::Eventually(
        [&] {
            for (const UiMapItem& item : m_map.Read())
                if (item.kind == "label" && progress->rect.Contains(item.rect) && item.label.find('%') != std::string::npos)
                    return true;
            return false;
        },
        Testing::WaitBound))
        << "the first layout stands; the map:\n" << m_map.Text();
    ExpectNoEnglish(m_map.Read(), "the nesting's progress");
    ExpectAllWhole("the nesting's progress", false);
    {
        std::optional<UiMapItem> stop;
        const Forms cancel = m_texts->Shown("Cancel");
        for (const UiMapItem& item : m_map.Read())
            if (item.kind == "button" && IsIn(cancel, item.label) && progress->rect.Contains(item.rect))
                stop = item;
        ASSERT_TRUE(stop) << "the progress dialog's Cancel; the map:\n" << m_map.Text();
        m_map.Click(*stop);
    }
    const Forms nesting = m_texts->Shown("From Auto Nesting"), ok = m_texts->Shown("OK");
    ASSERT_TRUE(m_map.WaitUntil(
        [&](const UiMap::Items& items) {
            return std::none_of(items.begin(), items.end(), [&](const UiMapItem& item) {
                       return item.kind == "dialog" && IsIn(nesting, item.label);
                   }) ||
                   std::any_of(items.begin(), items.end(),
                               [&](const UiMapItem& item) { return item.kind == "button" && IsIn(ok, item.label); });
        },
        Testing::WaitBound))
        << "the nesting ended on Stop; the map:\n" << m_map.Text();
    if (const std::optional<UiMapItem> done = Seen("button", ok, std::chrono::seconds(1))) {
        ExpectNoEnglish(m_map.Read(), "the nesting's end");
        m_map.Click(*done);
    }
    ASSERT_TRUE(Gone("dialog", nesting)) << m_map.Text();
    ASSERT_TRUE(WaitFor("page", "Sheet Edit"));
    ASSERT_TRUE(m_map.WaitFor("sheet", "", UiMap::Match::Start)) << "the nested sheet is shown; the map:\n" << m_map.Text();
    m_map.WaitForSettled();
    ExpectNoEnglish(m_map.Read(), "the nested task");
    ExpectOnScreen(wxSize(1024, 768), "the nested task");

    // Start > Default Report Template, confirmed; the sheet report and the labels printed.
    ASSERT_TRUE(Click("tab", "Start"));
    ASSERT_TRUE(ClickRibbon("Default Report Template"));
    {
        // Each of its three boxes (sheet, task, label) offers the installation's template.
        const std::optional<UiMapItem> defaults = ExpectDialog("Default Report Template");
        ASSERT_TRUE(defaults);
        // (the boxes are filled, and the dialog placed, a moment after it first shows: the
        // boxes are counted inside the dialog where it stands at each look)
        const auto chosen = [&](const UiMap::Items& items) {
            const auto dialog = std::find_if(items.begin(), items.end(), [&](const UiMapItem& item) {
                return item.kind == "dialog" && item.label == defaults->label;
            });
            if (dialog == items.end())
                return std::ptrdiff_t(0);
            return std::count_if(items.begin(), items.end(), [&](const UiMapItem& item) {
                return item.kind == "choice" && dialog->rect.Contains(item.rect) && !item.label.empty();
            });
        };
        EXPECT_TRUE(m_map.WaitUntil([&](const UiMap::Items& items) { return chosen(items) == 3; }))
            << "every box holds a template; the map:\n" << m_map.Text();
    }
    ASSERT_TRUE(Click("button", "OK"));
    ASSERT_TRUE(Gone("dialog", m_texts->Shown("Default Report Template")));
    ASSERT_TRUE(Click("tab", "Sheet Edit"));
    const std::string report = PrintInto("Print Sheet Report", m_files / "report.pdf", parts[0].name);
    EXPECT_NE(report.find(parts[1].name), std::string::npos) << report;
    const std::string labels = PrintInto("Print Part Label", m_files / "labels.pdf", parts[0].name);
    EXPECT_NE(labels.find(parts[1].name), std::string::npos) << labels;
}

INSTANTIATE_TEST_SUITE_P(, MainProgramPrintWalk, testing::Values(LANG_FRENCH, LANG_JAPANESE), LanguageName);

// The main program's titles: its window and its boxes read the product title of the language,
// not the text the settings are stored under (which several workbooks leave as the English
// "Quorvant(ENG) V7", and traditional Chinese as the simplified "(CHS)"), and the settings stay
// under that key.
class MainProgramTitle : public LanguageWalk {
protected:
    MainProgramTitle() : LanguageWalk("QvApp") {}
};

TEST_P(MainProgramTitle, TheWindowReadsTheProductTitle)
{
    const std::string title = *m_texts->IdForms(11501).begin();
    const std::string key = m_texts->Id(11502);
    ASSERT_TRUE(WaitFor("page", "Start"));
    const std::optional<UiMapItem> frame = m_map.WaitFor("frame", "", UiMap::Match::Start);
    ASSERT_TRUE(frame) << m_map.Text();
    EXPECT_EQ(frame->label, title) << "the window's title";
    EXPECT_EQ(frame->label.find('('), std::string::npos) << "the window's title: " << frame->label;
    // A drawing that is not one, chosen in the drawing's file dialog (its title in the
    // language): the box that says so is titled so too.
    {
        const Testing::TempDir files{"/var/tmp"};
        const fs::path drawing = files.Path() / "broken.dxf";
        std::ofstream(drawing) << "not a drawing\n";
        ASSERT_TRUE(ClickRibbon("From DXF/DWG file"));
        ASSERT_NO_FATAL_FAILURE(
            Testing::ChooseFile(m_map.Input(), m_pid, *m_texts->IdForms(10562).begin(), drawing, false));
        // The box once the file dialog has gone: the dialog that holds an OK button.
        const Forms ok = m_texts->Shown("OK"), open = m_texts->IdForms(10562);
        std::optional<UiMapItem> box, button;
        ASSERT_TRUE(m_map.WaitUntil(
            [&](const UiMap::Items& items) {
                box.reset();
                for (const UiMapItem& item : items)
                    if (item.kind == "dialog" && !IsIn(open, item.label))
                        box = item;
                for (const UiMapItem& item : items)
                    if (box && item.kind == "button" && IsIn(ok, item.label) && box->rect.Contains(item.rect))
                        button = item;
                return box && button;
            },
            std::chrono::seconds(30)))
            << "the box about the drawing came up; the map:\n" << m_map.Text();
        EXPECT_EQ(box->label, title) << "the box's title";
        m_map.Click(*button);
        ASSERT_TRUE(Gone("dialog", Forms{box->label}));
    }
    // File > Exit: the program ends, its settings stored under the workbook's key as before.
    ASSERT_NO_FATAL_FAILURE(ChooseExit());
    EXPECT_EQ(Testing::InstalledProgram::Wait(m_pid, std::chrono::seconds(60)), 0) << "the program ended cleanly";
    m_running.clear();
    std::error_code ec;
    bool stored = false;
    for (const fs::path& folder : {m_home.Path(), m_home.Path() / ".config"})
        for (const auto& entry : fs::directory_iterator(folder, ec))
            stored = stored || entry.path().filename().string().find(key) != std::string::npos;
    EXPECT_TRUE(stored) << "the settings under \"" << key << "\" in the home";
}


INSTANTIATE_TEST_SUITE_P(, MainProgramTitle,
                         testing::Values(LANG_KOREAN, LANG_POLISH, LANG_TRADITIONAL_CHINESE), LanguageName);

// The knowledge base: its ribbon, its empty workspace, the machine page from the workspace's
// button, the machine list's context menu and
// its New Machine dialog, the box that refuses to delete the sample machine, and the expert and
// material libraries' pages, every text of them whole.
class KnowledgeBaseLanguage : public LanguageWalk {
protected:
    KnowledgeBaseLanguage() : LanguageWalk("QvKnowledgeBaseApp") {}
};

TEST_P(KnowledgeBaseLanguage, TheRibbonAPageADialogAndABoxAreTranslated)
{
    // The window opens on the library buttons, the empty workspace on the three libraries, each
    // a button beside what the library keeps, whole; File shows Save and Exit.
    ASSERT_TRUE(WaitFor("ribbon", "Machine Management"));
    ASSERT_TRUE(WaitFor("button", "Machine Management"));
    ASSERT_TRUE(WaitFor("label", m_texts->IdForms(14174)));
    ExpectNoEnglish(m_map.Read(), "the main window");
    ExpectAllWhole("the empty workspace");
    ASSERT_TRUE(Click("tab", "File"));
    ASSERT_TRUE(WaitFor("ribbon", "Exit"));
    ExpectNoEnglish(m_map.Read(), "the File page");
    ASSERT_TRUE(Click("tab", "CAM Library"));
    // The workspace's button opens the page, which takes the workspace's place.
    ASSERT_TRUE(Click("button", "Machine Management"));
    ASSERT_TRUE(WaitFor("notebook", "Machine Management"));
    EXPECT_TRUE(Gone("button", m_texts->Shown("Machine Management")));
    ExpectAllWhole("the machine library");

    // The context menus' first items, chosen by keys once the menu is up.
    ASSERT_TRUE(Click("treeitem", "Machine List", wxMOUSE_BTN_RIGHT));
    ASSERT_TRUE(WaitFor("popup", m_texts->IdForms(17020)));
    Key(WXK_DOWN);
    Key(WXK_RETURN);
    ASSERT_TRUE(WaitFor("dialog", "New Machine"));
    ASSERT_TRUE(WaitFor("label", "Machine Info"));
    ExpectNoEnglish(m_map.Read(), "the machine dialog");
    ASSERT_TRUE(Click("button", "Cancel"));

    const std::optional<UiMapItem> sample = m_map.WaitFor("treeitem", "Sample Machine");
    ASSERT_TRUE(sample);
    // The machine's page, its group boxes' captions among its texts, whole.
    m_map.Click(*sample);
    m_map.WaitForChange(m_map.Read());
    ExpectAllWhole("the machine's page");
    m_map.Click(*sample, wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(WaitFor("popup", m_texts->IdForms(17021)));
    Key(WXK_DOWN);
    Key(WXK_RETURN);
    ExpectBox(17942);

    // The other two libraries' pages, whole.
    for (const char* library : {"Expert Library", "Material Library"}) {
        ASSERT_TRUE(Click("ribbon", library));
        ASSERT_TRUE(WaitFor("notebook", library));
        ExpectAllWhole(std::string("the page of the ") + library);
    }
}

// On a screen of 1024 x 768, as a person keeping a material's density: the material library from
// the ribbon, a material chosen in its tree, its density selected whole by Ctrl+A and typed anew,
// and saved from File; the page
// and its buttons below the tree lie on the screen, whole, and the box tells the page was saved.
// Then the expert library, whose tree's column is no wider than its texts and buttons need (the
// buttons one above the other where the language's texts do not fit side by side), the
// machine's page, whose fields lie on the screen without scrolling sideways, and a material
// made and deleted again.
TEST_P(KnowledgeBaseLanguage, TheLibraryPagesFitASmallScreenWhereADensityIsTypedAndSaved)
{
    ASSERT_TRUE(WaitFor("ribbon", "Material Library"));
    {
        const UiMap::Items before = m_map.Read();
        ASSERT_TRUE(SizeProgramWindow(m_pid, 1024, 768));
        m_map.WaitForChange(before);
    }
    ASSERT_TRUE(Click("ribbon", "Material Library"));
    ASSERT_TRUE(WaitFor("notebook", "Material Library"));
    ASSERT_TRUE(m_map.WaitFor("treeitem", "Mild Steel"));
    const std::optional<UiMapItem> steel = m_map.WaitForSteady("treeitem", "Mild Steel");
    ASSERT_TRUE(steel);
    m_map.Click(*steel);
    ASSERT_TRUE(WaitFor("field", "Gravity:"));
    ASSERT_TRUE(WaitFor("button", "Create Material"));
    ExpectAllWhole("the material's page at 1024 x 768", false);
    ExpectOnScreen(wxSize(1024, 768), "the material's page");
    ExpectNoEnglish(m_map.Read(), "the material's page");

    ASSERT_TRUE(Click("field", "Gravity:"));
    wxMilliSleep(200);
    // Select all, as in any box, and the new density over it.
    Key('A', wxMOD_CONTROL);
    m_map.Input().Text("7.9");
    wxMilliSleep(300);
    ASSERT_TRUE(Click("tab", "File"));
    ASSERT_TRUE(Click("ribbon", "Save"));
    ExpectBox(17594);

    // At most 30 % of the width for the tree and its buttons: the pages have the rest.
    constexpr int MostTreeColumn = 1024 * 30 / 100 + 2 * 6;
    ASSERT_TRUE(Click("tab", "CAM Library"));
    ASSERT_TRUE(Click("ribbon", "Expert Library"));
    ASSERT_TRUE(WaitFor("notebook", "Expert Library"));
    const std::optional<UiMapItem> configuration = m_map.WaitForSteady("treeitem", "Default");
    ASSERT_TRUE(configuration);
    m_map.Click(*configuration);
    for (const char* english : {"New Expert Library", "Default Configuration", "Expert Library Structure"}) {
        const std::optional<UiMapItem> item = WaitFor(english[0] == 'E' ? "label" : "button", english);
        ASSERT_TRUE(item);
        EXPECT_LT(item->rect.GetRight(), MostTreeColumn) << english << " beside the expert library's tree";
    }
    // The configuration's page beside it whole and within the window's width in every language
    // (it may scroll down): its tool rules' grid with every heading whole, and the grid's
    // buttons below it where they do not fit beside it.
    ExpectAllWhole("the expert library's configuration at 1024 x 768", false);
    for (const UiMapItem& item : m_map.Read())
        if (item.kind == "button" || item.kind == "label" || item.kind == "field" || item.kind == "column") {
            EXPECT_LE(item.rect.GetRight(), 1024) << item.kind << " \"" << item.label
                                                  << "\" of the expert library's configuration ends at " << item.rect.GetRight();
        }

    ASSERT_TRUE(Click("ribbon", "Machine Management"));
    ASSERT_TRUE(WaitFor("notebook", "Machine Management"));
    const std::optional<UiMapItem> machine = m_map.WaitForSteady("treeitem", "Sample Machine");
    ASSERT_TRUE(machine);
    m_map.Click(*machine);
    ASSERT_TRUE(WaitFor("field", "Name:"));
    m_map.WaitForSettled();
    for (const UiMapItem& item : m_map.Read()) {
        if (item.kind == "field" || item.kind == "label") {
            EXPECT_LE(item.rect.GetRight(), 1024) << item.kind << " \"" << item.label << "\" of the machine's page ends at "
                                                  << item.rect.GetRight();
        }
    }

    // A material made from "Create Material" > New and deleted again from its context menu: the
    // page of the material that is gone goes with it.
    ASSERT_TRUE(Click("ribbon", "Material Library"));
    ASSERT_TRUE(Click("button", "Create Material"));
    ASSERT_TRUE(WaitFor("popup", m_texts->IdForms(10561)));
    Key(WXK_DOWN);
    Key(WXK_RETURN);
    ASSERT_TRUE(WaitFor("dialog", "Material Info"));
    ASSERT_TRUE(Click("field", "Name:"));
    wxMilliSleep(200);
    Key('A', wxMOD_CONTROL);
    m_map.Input().Text("Copper");
    wxMilliSleep(300);
    ASSERT_TRUE(Click("button", "OK"));
    const std::optional<UiMapItem> copper = m_map.WaitForSteady("treeitem", "Copper");
    ASSERT_TRUE(copper) << "the new material in the tree";
    m_map.Click(*copper);
    ASSERT_TRUE(WaitFor("field", "Gravity:"));
    m_map.Click(*copper, wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(WaitFor("popup", m_texts->IdForms(17700)));
    Key(WXK_DOWN);
    Key(WXK_RETURN);
    const std::optional<UiMapItem> yes = WaitFor("button", m_texts->IdForms(10550));
    ASSERT_TRUE(yes) << "the question before the material goes";
    m_map.Click(*yes);
    ASSERT_TRUE(m_map.WaitUntil([](const UiMap::Items& items) {
        return std::none_of(items.begin(), items.end(),
                            [](const UiMapItem& item) { return item.kind == "treeitem" && item.label == "Copper"; });
    })) << "the material left the tree";
    EXPECT_TRUE(Gone("field", m_texts->Shown("Gravity:"))) << "the deleted material's page still shows";
}

INSTANTIATE_TEST_SUITE_P(, KnowledgeBaseLanguage,
                         testing::Values(LANG_GERMAN, LANG_JAPANESE, LANG_FRENCH, LANG_SPANISH, LANG_RUSSIAN), LanguageName);

// The template designer: its ribbon, New Template Page from the General panel with its dialog,
// and the box that tells the new page was saved.
class TemplateDesignerLanguage : public LanguageWalk {
protected:
    TemplateDesignerLanguage() : LanguageWalk("QvTemplateDesignApp") {}
};

TEST_P(TemplateDesignerLanguage, TheRibbonADialogAndABoxAreTranslated)
{
    ASSERT_TRUE(WaitFor("ribbon", "Save Template"));
    ExpectNoEnglish(m_map.Read(), "the main window");
    // The General panel is shown whole where it fits, else as a button that opens it.
    ASSERT_TRUE(WaitFor("panel", m_texts->IdForms(17140)));
    ASSERT_TRUE(ClickRibbon("New Template Page"));
    ASSERT_TRUE(WaitFor("dialog", "New Report Template Page"));
    ASSERT_TRUE(WaitFor("label", "Paper Margin"));
    ExpectNoEnglish(m_map.Read(), "the new page dialog");
    ASSERT_TRUE(Click("button", "OK"));

    // The new page's tab: its name, changed.
    ASSERT_TRUE(WaitFor("notebook", Forms{*m_texts->IdForms(17143).begin() + "*"}));
    ASSERT_TRUE(Click("ribbon", "Save Template"));
    ExpectBox(17314);
}

// The General panel used again and again: Preference opened and cancelled twice on the window as
// it opens, and, with a page open, twice more on the window maximised to the screen and twice on
// a screen of 1024 x 768; then New Template Page. Each reached on the panel (shrunk to one button
// where the language's labels do not fit, opened anew each time), every ribbon button whole.
TEST_P(TemplateDesignerLanguage, TheGeneralPanelShowsItsButtonsEachTimeItIsUsed)
{
    ASSERT_TRUE(WaitFor("ribbon", "Save Template"));
    const auto useTwice = [&](const std::string& where) {
        ExpectAllWhole(where);
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(where + ", round " + std::to_string(round));
            ASSERT_TRUE(ClickRibbon("Preference"));
            ASSERT_TRUE(WaitFor("dialog", m_texts->IdForms(17141)));
            ExpectNoEnglish(m_map.Read(), "the preference dialog");
            ASSERT_TRUE(Click("button", "Cancel"));
            ASSERT_TRUE(Gone("dialog", m_texts->IdForms(17141)));
            // A shrunk panel once opened stays open: a click on its button closes it, to be
            // opened anew.
            const auto panels = [&](const UiMap::Items& items) {
                std::vector<UiMapItem> found;
                for (const UiMapItem& item : items)
                    if (item.kind == "panel" && IsIn(m_texts->IdForms(17140), item.label))
                        found.push_back(item);
                return found;
            };
            m_map.WaitForSettled();
            const UiMap::Items items = m_map.Read();
            if (panels(items).size() > 1) {
                for (const UiMapItem& panel : panels(items))
                    if (std::none_of(items.begin(), items.end(), [&](const UiMapItem& i) {
                            return i.kind == "ribbon" && panel.rect.Contains(i.Centre());
                        })) {
                        m_map.Click(panel);
                        break;
                    }
                ASSERT_TRUE(m_map.WaitUntil([&](const UiMap::Items& now) { return panels(now).size() == 1; }))
                    << "the opened panel closes";
            }
        }
    };
    useTwice("the window as it opens");
    ASSERT_FALSE(HasFatalFailure());

    ASSERT_TRUE(ClickRibbon("New Template Page"));
    ASSERT_TRUE(WaitFor("dialog", "New Report Template Page"));
    ASSERT_TRUE(Click("button", "OK"));
    ASSERT_TRUE(WaitFor("notebook", Forms{*m_texts->IdForms(17143).begin() + "*"}));
    const wxSize screen = ScreenSize();
    ASSERT_GE(screen.x, 1024);
    for (const wxSize& size : {screen, wxSize(1024, 768)}) {
        const std::string where = "a window of " + std::to_string(size.x) + " x " + std::to_string(size.y);
        const UiMap::Items before = m_map.Read();
        ASSERT_TRUE(SizeProgramWindow(m_pid, size.x, size.y));
        m_map.WaitForChange(before);
        useTwice(where);
        ASSERT_FALSE(HasFatalFailure());
    }
    ASSERT_TRUE(ClickRibbon("New Template Page"));
    ASSERT_TRUE(WaitFor("dialog", "New Report Template Page"));
    ASSERT_TRUE(Click("button", "Cancel"));
    ASSERT_TRUE(Gone("dialog", m_texts->Shown("New Report Template Page")));
}

// Template Management from the General panel: while its dialog is open the tab behind it reads in
// the language, not as the toolkit's "unnamed"; a template opened from it shows in the tab.
TEST_P(TemplateDesignerLanguage, TheTabBehindTemplateManagementIsTranslated)
{
    ASSERT_TRUE(WaitFor("ribbon", "Save Template"));
    ASSERT_TRUE(ClickRibbon("Template Management"));
    ASSERT_TRUE(WaitFor("button", "Open"));
    m_map.WaitForSettled();
    for (const UiMapItem& item : m_map.Read())
        EXPECT_FALSE(item.kind == "notebook" && item.label.find("unnamed") != std::string::npos)
            << "the tab behind the dialog reads \"" << item.label << "\"";
    ExpectNoEnglish(m_map.Read(), "the template management dialog");
    ASSERT_TRUE(Click("button", "Open"));
    ASSERT_TRUE(m_map.WaitUntil([](const UiMap::Items& items) {
        return std::any_of(items.begin(), items.end(), [](const UiMapItem& item) {
            return item.kind == "notebook" && item.label.find("Sheet Report") != std::string::npos;
        });
    })) << "the opened template's tab";
}

INSTANTIATE_TEST_SUITE_P(, TemplateDesignerLanguage,
                         testing::Values(LANG_GERMAN, LANG_JAPANESE, LANG_FRENCH, LANG_RUSSIAN, LANG_SPANISH),
                         LanguageName);

// The backup program: its dialog, and the boxes that Backup gives with its folder box empty
// (it asks for a folder) and with a folder typed that is not there.
class BackupProgramLanguage : public LanguageWalk {
protected:
    BackupProgramLanguage() : LanguageWalk("QvDataBackuperApp") {}
};

TEST_P(BackupProgramLanguage, TheDialogAndItsBoxesAreTranslated)
{
    ASSERT_TRUE(WaitFor("dialog", "Data Backup and Recovery"));
    ASSERT_TRUE(WaitFor("label", "Backup Option"));
    ExpectNoEnglish(m_map.Read(), "the backup dialog");
    ASSERT_TRUE(Click("button", "Backup"));
    ExpectBox(19208);
    ASSERT_TRUE(Click("field", "Data Location:"));
    wxMilliSleep(200);
    m_map.Input().Text((m_home.Path() / "not-there").string().c_str());
    wxMilliSleep(300);
    ASSERT_TRUE(Click("button", "Backup"));
    ExpectBox(21109);
    // "..." opens the toolkit's folder chooser under the translated title, found by that title
    // and closed with Escape.
    const std::optional<UiMapItem> browse = m_map.WaitForSteady("button", "...");
    ASSERT_TRUE(browse);
    m_map.Click(*browse);
    const std::string chooser = m_texts->Id(19208);
    ASSERT_NO_FATAL_FAILURE(Testing::FocusToolkitDialog(m_pid, chooser));
    Key(WXK_ESCAPE);
    EXPECT_TRUE(Testing::WaitForToolkitWindow(chooser, false)) << "the folder chooser \"" << chooser << "\" went";
}

// The backup folder typed into its box, not chosen with "...": the backup goes there. Then the
// backup is restored over a machine library spoilt since: Recovery, the archive chosen in the
// toolkit's file chooser by typing its path, and the box that tells the data were restored; the
// library is the one backed up again.
TEST_P(BackupProgramLanguage, ATypedFolderTakesTheBackupThatIsThenRestored)
{
    ASSERT_TRUE(WaitFor("dialog", "Data Backup and Recovery"));
    const fs::path folder = m_home.Path() / "typed";
    fs::create_directories(folder);
    ASSERT_TRUE(Click("field", "Data Location:"));
    wxMilliSleep(200);
    m_map.Input().Text(folder.string().c_str());
    wxMilliSleep(300);
    ASSERT_TRUE(Click("button", "Backup"));
    ExpectBox(21107);
    const auto archives = [&] {
        int found = 0;
        for (const auto& entry : fs::directory_iterator(folder))
            found += entry.path().extension() == ".QVDB";
        return found;
    };
    EXPECT_EQ(archives(), 1) << "the archive in the typed folder";

    const fs::path library = m_install.Root() / "Data" / "CamLib" / "MachineLib.db";
    const std::string backedUp = Bytes(library);
    ASSERT_FALSE(backedUp.empty());
    {
        std::ofstream spoilt(library, std::ios::binary | std::ios::trunc);
        spoilt << "not a database";
    }
    fs::path archive;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".QVDB")
            archive = entry.path();
    ASSERT_TRUE(Click("button", "Recovery"));
    // The chooser made without a title of its own is titled "Open" in the language.
    ASSERT_NO_FATAL_FAILURE(Testing::ChooseFile(m_map.Input(), m_pid, *m_texts->IdForms(10562).begin(), archive, false));
    ExpectBox(21124);
    EXPECT_TRUE(Bytes(library) == backedUp) << "the machine library as it was backed up";
}

INSTANTIATE_TEST_SUITE_P(, BackupProgramLanguage,
                         testing::Values(LANG_GERMAN, LANG_JAPANESE, LANG_FRENCH, LANG_SPANISH, LANG_RUSSIAN), LanguageName);

} // namespace
} // namespace Quorvant
