// The property panels under a display and a German numeric locale: the items that the add
// methods make, the recorded changes with their value types and texts, the search for a
// recorded property, real edits of a number item, and the check-box item driven by the mouse
// and the keyboard.
#include "uilib/ui/tests/TranslationFixture.h"
#include "uilib/ui/tests/UiTestSupport.h"

#include "testsupport/GermanLocale.h"
#include "uilib/UiMessages.h"
#include "uilib/ui/CheckBoxProp.h"
#include "uilib/ui/NumberProp.h"
#include "uilib/ui/QvMessageEvent.h"
#include "uilib/ui/XBarBase.h"
#include "uilib/ui/XGridProperty.h"

#include <boost/make_shared.hpp>
#include <wx/aui/framemanager.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

namespace Quorvant {
namespace {

using namespace Testing;
using Lines = std::vector<std::string>;

// These two ids come back as the first two numbers of each recorded PropertyChanged line.
constexpr int kPanelId = 4711;
constexpr int kGridId = 4712;

// The using declarations make the add methods callable from the tests. The handlers are bound on
// the panel and not on the grid, so an entry in one of the lists shows that the event or message
// travelled up to the panel.
class TestPanel : public XBarBase {
public:
    using XBarBase::AddCheckPropItem;
    using XBarBase::AddComboPropItem;
    using XBarBase::AddComboPropItemA;
    using XBarBase::AddDoublePropItem;
    using XBarBase::AddPropItem;
    using XBarBase::AddStringPropItem;

    explicit TestPanel(wxWindow* parent)
    {
        Create(parent, kPanelId, kGridId);
        Bind(wxEVT_PG_CHANGED, [this](wxPropertyGridEvent& e) { changed.push_back(e.GetProperty()); });
        // The parameter is the address of the clicked item, which lets the tests compare it with
        // the item's pointer.
        Bind(wxEVT_QV_MESSAGE, [this](QvMessageEvent& e) { checkClicks.push_back(e.GetWParam()); },
            UiMessage::CheckBoxPropClicked);
        Bind(wxEVT_QV_MESSAGE, [this](QvMessageEvent& e) {
            // The parameter is the address of a wxString. Its text is copied at once, so the list
            // does not depend on how long the sender keeps that string.
            buttonNames.push_back(reinterpret_cast<const wxString*>(e.GetWParam())->utf8_string());
        }, UiMessage::NumberPropButtonClicked);
    }

    std::vector<wxPGProperty*> changed;
    std::vector<QvMessageEvent::Param> checkClicks;
    std::vector<std::string> buttonNames;
};

class PropertyPanels : public GermanLocale {
protected:
    static void SetUpTestSuite() { FailOnWxAsserts(); }

    // The locale comes first, so that everything after it is built under German number rules. The
    // pane's caption "Geometry" and the group "Shape" are part of the expected lines, and the
    // record is cleared last so that each test starts empty.
    void SetUp() override
    {
        GermanLocale::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, "Editor", wxPoint(20, 20), wxSize(700, 500));
        manager = std::make_unique<wxAuiManager>(frame);
        panel = new TestPanel(frame);
        panel->SetFrameWindow(frame);
        manager->AddPane(panel, wxAuiPaneInfo().Name("props").Caption("Geometry").Left().BestSize(400, 450));
        manager->Update();
        group = panel->AddGroup("Shape");
        ASSERT_TRUE(ShowAndWait(frame));
        hub.Clear();
    }
    void TearDown() override
    {
        // The manager has to let go of the frame while the frame still exists, because the manager
        // itself lives on until the fixture is destroyed. Destroying a frame is deferred, so the
        // event loop then runs for a moment to carry it out.
        manager->UnInit();
        frame->Destroy();
        Settle(50);
        GermanLocale::TearDown();
    }

    // Reports a change directly to the grid, without an editor, and returns the one line it
    // recorded. Any other number of lines comes back as a text such as "(0 lines)", so a failed
    // comparison shows the count.
    std::string Recorded(wxPGProperty* property)
    {
        hub.Clear();
        panel->GetGrid()->OnPropertyChanged(property);
        const Lines lines = hub.Lines();
        return lines.size() == 1 ? lines[0] : "(" + std::to_string(lines.size()) + " lines)";
    }

    // Builds the tail that follows the values in a recorded line. It fits only items in the
    // "Shape" group of the panel captioned "Geometry".
    static std::string Comment(const char* property)
    {
        return std::string(" | 修改[Geometry]面板中[Shape]属性组下[") + property + "]属性的值。";
    }

    // Each id maps an English text to its German one. Members are constructed before SetUp runs,
    // so the texts are in place when the first item is made.
    GermanTexts german{{}, {{10550, {"Yes", "Ja"}}, {10551, {"No", "Nein"}}, {10552, {"Enable", "Aktiv"}},
                               {10553, {"Disable", "Inaktiv"}}}};
    WarningCapture warnings;
    RecordingHub hub;
    Input input;
    // The frame and the panel are plain pointers because the window tree owns them: the panel goes
    // with its parent frame, which TearDown destroys.
    wxFrame* frame = nullptr;
    std::unique_ptr<wxAuiManager> manager;
    TestPanel* panel = nullptr;
    wxPGProperty* group = nullptr;
};

TEST_F(PropertyPanels, TheAddMethodsMakeTheirItems)
{
    // The last two arguments switch the item on and highlight it. A Boolean item shows translated
    // words, "Ja" for 1 and "Nein" for 0, with "Ja" as the first choice.
    XGridProperty* yes = panel->AddPropItem(group, BDT_BOOL, 0, "Closed", Variant::FromBool(1), true, false);
    ASSERT_NE(yes, nullptr);
    EXPECT_EQ(yes->GetValueAsString(), "Ja");
    ASSERT_EQ(yes->GetChoices().GetCount(), 2u);
    EXPECT_EQ(yes->GetChoices().GetLabel(0), "Ja");
    EXPECT_EQ(yes->GetChoices().GetLabel(1), "Nein");
    EXPECT_EQ(yes->GetEditorClass(), wxPGEditor_Choice); // no free typing
    EXPECT_EQ(panel->AddPropItem(group, BDT_BOOL, 0, "Open", Variant::FromBool(0), true, false)->GetValueAsString(), "Nein");

    const unsigned before = group->GetChildCount();
    // A type value that the method does not handle gives null and must leave no half-made item
    // behind, hence the child count taken before the call.
    EXPECT_EQ(panel->AddPropItem(group, static_cast<tagBasicDataType>(7), 0, "Odd", Variant(1), true, false), nullptr);
    EXPECT_EQ(group->GetChildCount(), before);

    auto* count = dynamic_cast<NumberProp*>(panel->AddPropItem(group, BDT_INT, 0, "Count", Variant(7), false, false));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->GetFormat(), "%d");
    EXPECT_FALSE(count->IsEnabled());
    EXPECT_FALSE(count->HasButton());
    // The digit count becomes the format: 2 gives "%.2f", so 2.5 reads "2.50", and 1/3 with 4
    // digits reads "0.3333" below. An integer item has "%d" instead.
    auto* width = dynamic_cast<NumberProp*>(panel->AddPropItem(group, BDT_DOUBLE, 2, "Width", Variant(2.5), true, false));
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(width->GetFormat(), "%.2f");
    EXPECT_EQ(width->GetValueAsString(), "2.50"); // a point under the German locale
    EXPECT_EQ(panel->AddDoublePropItem(group, "Depth", 1.0 / 3, 4, true, false)->GetValueAsString(), "0.3333");
    EXPECT_EQ(panel->AddPropItem(group, BDT_STRING, 0, "Label", Variant("Plate"), true, false)->GetValueAsString(), "Plate");

    // "Steel" stands twice among the four options, but the item offers it once: three choices
    // remain in their first order, with "Zinc" at index 2.
    auto options = boost::make_shared<std::vector<wxString>>(std::vector<wxString>{"Steel", "Brass", "Steel", "Zinc"});
    XGridProperty* material = panel->AddComboPropItem(group, "Material", "Brass", options, false);
    ASSERT_EQ(material->GetChoices().GetCount(), 3u);
    EXPECT_EQ(material->GetChoices().GetLabel(2), "Zinc");
    EXPECT_EQ(material->GetValueAsString(), "Brass");
    XGridProperty* state = panel->AddComboPropItemA(group, "State", false, false);
    EXPECT_EQ(state->GetValueAsString(), "Inaktiv");
    EXPECT_EQ(state->GetChoices().GetLabel(0), "Aktiv");
    EXPECT_EQ(state->GetChoices().GetLabel(1), "Inaktiv");

    // The state is held as a long and the value text is empty. The number 99 travels in the client
    // data pointer as a plain integer, so that pointer must not be followed.
    auto* check = dynamic_cast<CheckBoxProp*>(panel->AddCheckPropItem(group, "Visible", true, 99, false));
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->IsChecked());
    EXPECT_EQ(check->GetValue().GetType(), "long");
    EXPECT_EQ(check->GetValueAsString(), "");
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(check->GetClientData()), 99u);
    EXPECT_EQ(check->GetParent(), group);
}

TEST_F(PropertyPanels, AHighlightedItemIsRedAndTheGridsColourStays)
{
    // The grid's colour is read before any item is highlighted, so the checks below can tell
    // whether the red has spread from one item's cells to the shared defaults.
    const wxColour gridText = panel->GetGrid()->GetCellTextColour();
    XGridProperty* red = panel->AddStringPropItem(group, "Warning", "too thin", true, true);
    XGridProperty* plain = panel->AddStringPropItem(group, "Note", "fine", true, false);
    auto* check = dynamic_cast<CheckBoxProp*>(panel->AddCheckPropItem(group, "Marked", false, 0, true));
    // Cell 0 is the name and cell 1 the value. A text item turns its value red, while a check-box
    // item, whose value text is empty, turns its name red.
    EXPECT_EQ(red->GetCell(1).GetFgCol(), wxColour(255, 0, 0));
    EXPECT_EQ(check->GetCell(0).GetFgCol(), wxColour(255, 0, 0)); // its name
    EXPECT_NE(plain->GetCell(1).GetFgCol(), wxColour(255, 0, 0));
    EXPECT_EQ(panel->GetGrid()->GetCellTextColour(), gridText);
    EXPECT_NE(panel->GetGrid()->GetPropertyDefaultCell().GetFgCol(), wxColour(255, 0, 0));
    red->HighlightText(false);
    EXPECT_EQ(red->GetCell(1).GetFgCol(), gridText);
}

TEST_F(PropertyPanels, ChangesRecordTheirValueTypeAndText)
{
    // After the two ids come the group, the item, a value type and the text. The type is 1 for a
    // long, 3 for a double and 0 for text.
    EXPECT_EQ(Recorded(panel->AddPropItem(group, BDT_INT, 0, "Count", Variant(7), true, false)),
        "PropertyChanged 4711 4712 Shape Count 1 \"7\"" + Comment("Count"));
    // The item shows three decimals, but the recorded number carries many more, and it keeps the
    // decimal point although the locale uses a comma.
    EXPECT_EQ(Recorded(panel->AddDoublePropItem(group, "Width", 12.5, 3, true, false)),
        "PropertyChanged 4711 4712 Shape Width 3 \"12.5000000000000000\"" + Comment("Width"));
    EXPECT_EQ(Recorded(panel->AddStringPropItem(group, "Label", "Plate", true, false)),
        "PropertyChanged 4711 4712 Shape Label 0 \"Plate\"" + Comment("Label"));
    // A Boolean item is recorded as text, with the translated word it shows, whereas the check-box
    // item below is recorded as the number 1.
    EXPECT_EQ(Recorded(panel->AddPropItem(group, BDT_BOOL, 0, "Closed", Variant::FromBool(1), true, false)),
        "PropertyChanged 4711 4712 Shape Closed 0 \"Ja\"" + Comment("Closed"));
    EXPECT_EQ(Recorded(panel->AddCheckPropItem(group, "Visible", true, 0, false)),
        "PropertyChanged 4711 4712 Shape Visible 1 \"1\"" + Comment("Visible"));
    EXPECT_TRUE(warnings.Texts().empty());
    EXPECT_EQ(panel->changed.size(), 5u); // each passed on to the panel

    // A value kind the script has no type for: warned, recorded as text with no value.
    wxPGProperty* flag = panel->GetGrid()->AppendIn(group, new wxBoolProperty("Flag", wxPG_LABEL, true));
    EXPECT_EQ(Recorded(flag), "PropertyChanged 4711 4712 Shape Flag 0 \"\"" + Comment("Flag"));
    EXPECT_EQ(warnings.Texts(), Lines{ErrorText(967458)});
}

TEST_F(PropertyPanels, APropertyWithoutAGroupIsWarnedAndNotPassedOn)
{
    // Appended straight to the root, the item has no group whose name could go into the line, so
    // the change ends in a warning and the panel hears nothing.
    wxPGProperty* loose = panel->GetGrid()->AppendIn(panel->GetGrid()->GetRoot(), new XGridProperty("Loose", "x"));
    ASSERT_TRUE(loose->GetParent()->IsRoot());
    EXPECT_EQ(Recorded(loose), "(0 lines)");
    EXPECT_EQ(warnings.Texts(), Lines{ErrorText(236984)});
    EXPECT_TRUE(panel->changed.empty());

    // Outside recording the change goes on as usual.
    hub.SetMode(APP_RUNNING_NORMAL);
    panel->GetGrid()->OnPropertyChanged(loose);
    EXPECT_EQ(panel->changed.size(), 1u);
}

// Without a panel above the grid there is no panel to name in a line, so nothing is recorded.
// Unlike the item without a group, the change still reaches the parent window.
TEST_F(PropertyPanels, AGridOutsideAPanelWarnsAndPassesTheChangeOn)
{
    auto* host = new wxPanel(frame);
    auto* grid = new QvMFCPropertyGridCtrl(host, 99);
    int heard = 0;
    host->Bind(wxEVT_PG_CHANGED, [&](wxPropertyGridEvent&) { ++heard; });
    wxPGProperty* g = grid->Append(new wxPropertyCategory("G"));
    wxPGProperty* p = grid->AppendIn(g, new XGridProperty("P", "v"));
    grid->OnPropertyChanged(p);
    EXPECT_EQ(warnings.Texts(), Lines{ErrorText(218769)});
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(hub.Lines().empty());
}

TEST_F(PropertyPanels, FindPropertySearchesOnPastAGroupWithoutIt)
{
    // Both groups have the same name and only the second holds "Speed". A search that gave up at
    // the first matching group would return null here.
    wxPGProperty* first = panel->AddGroup("Cut");
    wxPGProperty* second = panel->AddGroup("Cut");
    panel->AddStringPropItem(first, "Lead", "arc", true, false);
    XGridProperty* wanted = panel->AddStringPropItem(second, "Speed", "fast", true, false);
    EXPECT_EQ(panel->GetGrid()->FindProperty("Cut", "Speed"), wanted);
    EXPECT_TRUE(warnings.Texts().empty());
    EXPECT_EQ(panel->GetGrid()->FindProperty("Cut", "Power"), nullptr);
    EXPECT_EQ(panel->GetGrid()->FindProperty("cut", "Speed"), nullptr); // exact names
    // One warning for each failed search: the first misses the property, the second the group,
    // whose name differs only in case.
    EXPECT_EQ(warnings.Texts(), (Lines{ErrorText(476389), ErrorText(476389)}));
}

TEST_F(PropertyPanels, ShowBarActsOnlyWhenTheVisibilityDiffers)
{
    // An update of the manager would show the window of a shown pane again: hidden behind
    // the manager's back, it stays hidden when nothing is to change.
    panel->Hide();
    // The manager still counts the pane as shown, so this call finds nothing to change and does
    // not update. The explicit update after it brings the window back, which shows that the check
    // would have noticed one.
    panel->ShowBar(true, false);
    EXPECT_FALSE(panel->IsShown());
    EXPECT_TRUE(manager->GetPane(panel).IsShown());
    manager->Update();
    EXPECT_TRUE(panel->IsShown());

    // Now the wanted state differs from the pane's, so both the pane and its window must become
    // hidden.
    panel->ShowBar(false, true);
    EXPECT_FALSE(manager->GetPane(panel).IsShown());
    EXPECT_FALSE(panel->IsShown());
    panel->Show(); // the same test the other way round
    panel->ShowBar(false, false);
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(panel->GetPanelID(), kPanelId);
    EXPECT_EQ(panel->GetPanelCaption(), "Geometry");
    EXPECT_EQ(panel->GetRelativeView(), nullptr); // no child frames
    panel->SetFrameWindow(nullptr);
    EXPECT_EQ(panel->GetRelativeView(), nullptr);
}

// Selects the item and types into its editor, ending with Enter.
void EditInGrid(Input& input, wxPropertyGrid* grid, wxPGProperty* property, const char* text)
{
    // Selecting the item creates its editor, which is why the control is fetched only after this.
    // A failed ASSERT leaves just this helper, and the calling test goes on.
    grid->SelectProperty(property, true);
    Settle();
    auto* editor = dynamic_cast<wxTextCtrl*>(grid->GetEditorControl());
    ASSERT_NE(editor, nullptr);
    input.Focus(editor);
    // With the old text selected, the first typed character replaces it; otherwise the new entry
    // would be mixed with the old value.
    editor->SelectAll();
    input.Type(text);
    input.Key(WXK_RETURN);
}

TEST_F(PropertyPanels, ARealEditOfANumberItemEvaluatesOrKeepsTheOldValue)
{
    XGridProperty* count = panel->AddPropItem(group, BDT_INT, 0, "Count", Variant(7), true, false);
    // A plain decimal is refused for an integer item: the value stays 7 and nothing is recorded.
    EditInGrid(input, panel->GetGrid(), count, "2.5");
    EXPECT_EQ(count->GetValue().GetLong(), 7);
    EXPECT_TRUE(hub.Lines().empty());

    // An expression is evaluated and cut to the integer: 10/4 is 2.5 and is stored as 2, still as
    // a long, so the recorded value type stays 1.
    EditInGrid(input, panel->GetGrid(), count, "10/4");
    EXPECT_EQ(count->GetValue().GetType(), "long");
    EXPECT_EQ(count->GetValue().GetLong(), 2);
    EXPECT_EQ(hub.Lines(), Lines{"PropertyChanged 4711 4712 Shape Count 1 \"2\"" + Comment("Count")});

    hub.Clear();
    XGridProperty* width = panel->AddDoublePropItem(group, "Width", 1.0, 3, true, false);
    // The result is rounded to the item's three digits in the value itself and not just on
    // display: 1/3 is recorded as 0.333 followed by zeros.
    EditInGrid(input, panel->GetGrid(), width, "1/3");
    EXPECT_EQ(width->GetValueAsString(), "0.333");
    EXPECT_EQ(hub.Lines(), Lines{"PropertyChanged 4711 4712 Shape Width 3 \"0.3330000000000000\"" + Comment("Width")});

    // A result that is not a number is refused like any other bad entry.
    hub.Clear();
    // This asks for the square root of minus eight. The value from the edit before, 0.333, must
    // survive, and no line may be recorded.
    EditInGrid(input, panel->GetGrid(), width, "(0-8)^0.5");
    EXPECT_EQ(width->GetValueAsString(), "0.333");
    EXPECT_TRUE(hub.Lines().empty());
}

TEST_F(PropertyPanels, TheButtonOfANumberItemSendsItsName)
{
    // The item is built directly because it needs a button, which the "Count" item from
    // AddPropItem does not have. The button exists only as the second editor control of the
    // selected item, so the selection must come before the lookup.
    auto* item = new NumberProp("Angle", wxVariant(30.0), 2, true, false);
    panel->GetGrid()->AppendIn(group, item);
    panel->GetGrid()->SelectProperty(item, true);
    Settle();
    wxWindow* button = panel->GetGrid()->GetEditorControlSecondary();
    ASSERT_NE(button, nullptr);
    input.ClickOn(button);
    EXPECT_EQ(panel->buttonNames, Lines{"Angle"});
}

class CheckBoxItems : public PropertyPanels {
protected:
    void SetUp() override
    {
        PropertyPanels::SetUp();
        check = dynamic_cast<CheckBoxProp*>(panel->AddCheckPropItem(group, "Visible", false, 0, false));
        locked = dynamic_cast<CheckBoxProp*>(panel->AddCheckPropItem(group, "Locked", false, 0, false));
        locked->Enable(false);
        panel->GetGrid()->Refresh();
        // The click positions are worked out from these rectangles, so the tests must not start
        // while either is still empty. The refresh before this asks the grid to draw the items.
        ASSERT_TRUE(YieldUntil([&] { return !check->GetCheckBoxRect().IsEmpty() && !locked->GetCheckBoxRect().IsEmpty(); }));
    }

    wxPoint BoxCentre(CheckBoxProp* item)
    {
        const wxRect box = item->GetCheckBoxRect();
        // The rectangle is in the coordinates of the scrolled content, while a click needs a
        // position in the window, so the scroll offset is taken into account here.
        return panel->GetGrid()->CalcScrolledPosition(wxPoint(box.x + box.width / 2, box.y + box.height / 2));
    }
    wxPoint NameOutsideBox(CheckBoxProp* item)
    {
        const wxRect box = item->GetCheckBoxRect();
        // A point 25 pixels right of the box at the same height stays in the item's row but lies
        // on its name.
        return panel->GetGrid()->CalcScrolledPosition(wxPoint(box.GetRight() + 25, box.y + box.height / 2));
    }

    CheckBoxProp* check = nullptr;
    CheckBoxProp* locked = nullptr;
};

TEST_F(CheckBoxItems, ClicksInAndBesideTheBox)
{
    const auto self = reinterpret_cast<QvMessageEvent::Param>(check);
    input.ClickAt(panel->GetGrid(), BoxCentre(check));
    EXPECT_TRUE(check->IsChecked());
    EXPECT_EQ(panel->checkClicks, std::vector<QvMessageEvent::Param>{self});

    // A single click on the name reports to the panel, making two messages, but leaves the state
    // alone.
    input.ClickAt(panel->GetGrid(), NameOutsideBox(check));
    EXPECT_TRUE(check->IsChecked());
    EXPECT_EQ(panel->checkClicks.size(), 2u);

    // A double click in the box toggles once.
    input.Sim().MouseMove(panel->GetGrid()->ClientToScreen(BoxCentre(check)));
    Settle(300); // past the double-click time of the clicks before
    // The box is checked at this point and must end unchecked. If both presses of the double click
    // toggled, it would be checked again.
    input.DoubleClickAt(panel->GetGrid(), BoxCentre(check));
    EXPECT_FALSE(check->IsChecked());

    // A double click beside the box toggles.
    Settle(300);
    // Only the double click acts on the name: the single click there changed nothing, while this
    // one takes the state from unchecked to checked.
    input.DoubleClickAt(panel->GetGrid(), NameOutsideBox(check));
    EXPECT_TRUE(check->IsChecked());
    EXPECT_TRUE(panel->changed.empty()); // toggling is the program's SetValue, not a change event
}

TEST_F(CheckBoxItems, SpaceTogglesTheSelectedItem)
{
    panel->GetGrid()->SelectProperty(check, true);
    // The key has to reach the grid itself, which acts on the selected item, so both the selection
    // and the focus are set first. Two presses return the item to its first state.
    input.Focus(panel->GetGrid());
    input.Key(WXK_SPACE);
    EXPECT_TRUE(check->IsChecked());
    input.Key(WXK_SPACE);
    EXPECT_FALSE(check->IsChecked());
}

TEST_F(CheckBoxItems, ADisabledItemDoesNotToggleButStillReports)
{
    // The message is sent although the item is disabled, so a receiver cannot take it as proof
    // that the state changed.
    input.ClickAt(panel->GetGrid(), BoxCentre(locked));
    EXPECT_FALSE(locked->IsChecked());
    EXPECT_EQ(panel->checkClicks, std::vector<QvMessageEvent::Param>{reinterpret_cast<QvMessageEvent::Param>(locked)});
    Settle(300);
    // This double click would toggle an enabled item, as the test above shows; here the state must
    // stay unchecked. The wait before it keeps the earlier click from counting as part of it.
    input.DoubleClickAt(panel->GetGrid(), NameOutsideBox(locked));
    EXPECT_FALSE(locked->IsChecked());
}

} // namespace
} // namespace Quorvant
