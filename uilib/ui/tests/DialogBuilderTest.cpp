// The dialog builder under a display: every template of the module built into real windows,
// spot checks written from the documented template list, the flow layout and the behaviour
// that the dialog bases rely on.
#include "uilib/ui/tests/UiTestSupport.h"

#include "uilib/ui/DialogBuilder.h"
#include "uilib/ui/DialogReading.h"
#include "utility/ResourceModule.h"
#include "utility/ui/tests/AssertsFail.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Quorvant {
namespace {

using Testing::Str;

// Builds dialog templates into live wx windows and compares each window with its QvResDialog
// record, so record, builder and layout are checked against one another. WithBuilt looks a
// template up by id, builds and shows it, passes the window to a callback and then destroys it;
// the module must have been loaded by SetUpTestSuite before that. ExpectMatchesTemplate walks
// children and records in step, and ExpectLaidOut checks geometry on the shown window. Other tests
// hold expected values written out by hand, or pass a hand-made record to the BuildDialog overload
// that takes one.
std::string ClassOf(const wxWindow* w)
{
    return Str(w->GetClassInfo()->GetClassName());
}

class DialogBuilderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Testing::FailOnWxAsserts();
        ASSERT_TRUE(ResourceModule::Load()) << ResourceModule::LastError();
    }

    // Builds template `id` as its kind asks (a popup into a modeless dialog, a page into a
    // panel of a test frame), shows it, and hands the built window to `check`.
    static void WithBuilt(int id, const std::function<void(wxWindow&)>& check)
    {
        const QvResDialog* t = ResourceModule::FindDialogTemplate(id);
        // A fatal assertion returns from WithBuilt alone: the callback does not run for a missing
        // template, but the calling test goes on with its next statement.
        ASSERT_NE(t, nullptr) << id;
        if (t->kind == QV_DIALOG_POPUP) {
            auto* dialog = new wxDialog;
            ASSERT_TRUE(DialogBuilder::BuildDialog(*dialog, nullptr, id));
            // Show() returns at once, unlike ShowModal(), so the test keeps control. The yield
            // after it lets pending size and layout events run before the check reads any
            // rectangles.
            dialog->Show();
            wxYield();
            // An ASSERT that fails inside the callback returns from the callback only, so
            // Destroy() below is still reached and no window is left for the next template.
            check(*dialog);
            dialog->Destroy();
        } else {
            auto* frame = new wxFrame(nullptr, wxID_ANY, "pages");
            auto* page = new wxPanel;
            ASSERT_TRUE(DialogBuilder::BuildPage(*page, frame, id));
            // SetSizerAndFit sizes the frame from the page's best size, so the page gets the room
            // its own layout asks for. Without it the page would have whatever size the frame
            // happened to start with.
            auto* sizer = new wxBoxSizer(wxVERTICAL);
            sizer->Add(page);
            frame->SetSizerAndFit(sizer);
            frame->Show();
            wxYield();
            check(*page);
            frame->Destroy();
        }
        // Destroy() on a top-level window only queues the deletion; yielding here lets pending
        // events run before the next template is built.
        wxYield();
    }

    static std::vector<wxWindow*> Children(const wxWindow& w)
    {
        // Copies the pointers, so the result is a snapshot in child order and does not follow
        // later changes. The ReplaceControl test relies on this to compare the order before and
        // after.
        return {w.GetChildren().begin(), w.GetChildren().end()};
    }
};

// Gives the wx class name that a template kind must turn into; the three button kinds share one
// class, as do icon and picture. A kind without a case yields "?", which matches no class name, so
// a new kind fails in ExpectMatchesTemplate until it is added here.
const char* ExpectedClass(int kind)
{
    switch (kind) {
    case QV_CTL_BUTTON:
    case QV_CTL_DEFAULT_BUTTON:
    case QV_CTL_OWNER_DRAWN_BUTTON: return "wxButton";
    case QV_CTL_CHECK_BOX: return "wxCheckBox";
    case QV_CTL_RADIO_BUTTON: return "wxRadioButton";
    case QV_CTL_GROUP_BOX: return "wxStaticBox";
    case QV_CTL_LABEL: return "wxStaticText";
    case QV_CTL_EDIT: return "wxTextCtrl";
    case QV_CTL_DROP_DOWN: return "wxChoice";
    case QV_CTL_COMBO_BOX: return "wxComboBox";
    case QV_CTL_LIST_BOX: return "wxListBox";
    case QV_CTL_LIST_VIEW: return "wxListCtrl";
    case QV_CTL_TREE_VIEW: return "wxTreeCtrl";
    case QV_CTL_TAB: return "wxNotebook";
    case QV_CTL_SLIDER: return "wxSlider";
    case QV_CTL_PROGRESS: return "wxGauge";
    case QV_CTL_FRAME: return "wxPanel";
    case QV_CTL_ICON:
    case QV_CTL_PICTURE: return "wxStaticBitmap";
    default: return "?";
    }
}

// The built children match the template one by one: id, class, text, marks.
void ExpectMatchesTemplate(const wxWindow& w, const QvResDialog& t, int id)
{
    const wxWindowList& children = w.GetChildren();
    // Must be fatal: the loop advances through t.controls once per child, and a window with more
    // children than the template has controls would read past the end of the array.
    ASSERT_EQ(children.size(), t.controlCount) << id;
    unsigned i = 0;
    for (const wxWindow* child : children) {
        const QvResControl& c = t.controls[i++];
        const std::string where = std::to_string(id) + "/" + std::to_string(c.id);
        // An id of -1 is wxID_ANY, for which wx hands out a negative id of its own. The exact
        // value is not known beforehand, so only the sign can be checked.
        if (c.id == -1)
            EXPECT_LT(child->GetId(), 0) << where;
        else
            EXPECT_EQ(child->GetId(), c.id) << where;
        EXPECT_EQ(ClassOf(child), ExpectedClass(c.kind)) << where;
        // A null template text counts as empty. The texts of edit boxes and combo boxes are not
        // compared here.
        if (c.kind != QV_CTL_EDIT && c.kind != QV_CTL_COMBO_BOX) {
            EXPECT_EQ(Str(child->GetLabel()), c.text ? c.text : "") << where;
        }
        // IsShown and IsThisEnabled report the control's own state, without that of its parents,
        // which is what the template's flags describe.
        EXPECT_EQ(!child->IsShown(), (c.flags & QV_CTL_HIDDEN) != 0) << where;
        EXPECT_EQ(!child->IsThisEnabled(), (c.flags & QV_CTL_DISABLED) != 0) << where;
        if (c.kind == QV_CTL_EDIT) {
            EXPECT_EQ(child->HasFlag(wxTE_MULTILINE), (c.flags & QV_CTL_MULTILINE) != 0) << where;
            EXPECT_EQ(!static_cast<const wxTextCtrl*>(child)->IsEditable(), (c.flags & QV_CTL_READONLY) != 0) << where;
        }
        if (c.kind == QV_CTL_LIST_VIEW) {
            EXPECT_EQ(static_cast<const wxListCtrl*>(child)->InReportView(), (c.flags & QV_CTL_REPORT) != 0) << where;
        }
        if (c.kind == QV_CTL_LABEL) {
            // Masking leaves just the two alignment bits, so a left-aligned label gives 0. If a
            // record carried both flags, right alignment would be the expected one, because it is
            // tested first.
            const long align = child->GetWindowStyleFlag() & (wxALIGN_RIGHT | wxALIGN_CENTRE_HORIZONTAL);
            const long expected = (c.flags & QV_CTL_ALIGN_RIGHT) ? wxALIGN_RIGHT
                : (c.flags & QV_CTL_ALIGN_CENTRE)                ? wxALIGN_CENTRE_HORIZONTAL
                                                                 : 0;
            EXPECT_EQ(align, expected) << where;
            // With this style a label keeps the size its sizer gave it when its text is changed
            // later, instead of resizing itself out of the layout.
            EXPECT_TRUE(child->HasFlag(wxST_NO_AUTORESIZE)) << where;
        }
    }
}

// The flow layout: no two controls overlap (a group box and its members excepted), all lie in
// the client area, which is at least the template's size, and each has a sizer item.
void ExpectLaidOut(const wxWindow& w, const QvResDialog& t, int id)
{
    const wxSize client = w.GetClientSize();
    // Dialog units scale with the window's font, so the pixel size has to be computed on the built
    // window and cannot be a constant.
    const wxSize templateSize = w.ConvertDialogToPixels(wxSize(t.width, t.height));
    // The window system keeps a window within the screen: a few templates (the start page is
    // 895 dialog units wide) are larger than the test display.
    const wxSize screen = wxGetClientDisplayRect().GetSize();
    // The smaller of template and screen is the bound: a template 1500 pixels wide on a display of
    // 1280 has to reach only 1280. The best size below is a computed wish that the screen does not
    // limit, so it is held to the full template size.
    EXPECT_GE(client.x, std::min(templateSize.x, screen.x)) << id;
    EXPECT_GE(client.y, std::min(templateSize.y, screen.y)) << id;
    EXPECT_GE(w.GetBestSize().x, templateSize.x) << id;
    EXPECT_GE(w.GetBestSize().y, templateSize.y) << id;
    std::set<std::pair<const wxWindow*, const wxWindow*>> framed;
    std::vector<wxWindow*> children(w.GetChildren().begin(), w.GetChildren().end());
    const DialogReading* reading = DialogBuilder::ReadingOf(&w);
    ASSERT_NE(reading, nullptr) << id;
    const std::vector<int> framing = reading->Framing(static_cast<int>(t.controlCount));
    // framing[i] is the index of the box directly around control i, negative if there is none.
    // Following the chain adds a pair for each enclosing box: for control 5 in box 3, itself in
    // box 1, it adds (3,5) and (1,5), so nested boxes may overlap everything within them.
    for (unsigned i = 0; i < t.controlCount; ++i)
        for (int box = framing[i]; box >= 0; box = framing[box])
            framed.insert({children[box], children[i]});
    // Child rectangles are relative to the parent's client area, so the area they must lie in
    // starts at 0,0.
    const wxRect area(client);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const wxRect r = children[i]->GetRect();
        EXPECT_TRUE(area.Contains(r)) << id << ": control " << i << " at " << r.x << "," << r.y << " " << r.width << "x"
                                      << r.height << " outside " << client.x << "x" << client.y;
        EXPECT_GT(r.width, 0) << id << ": control " << i;
        EXPECT_GT(r.height, 0) << id << ": control " << i;
        // The second argument makes GetItem search nested sizers too; a control inside a row or a
        // group box is not an item of the top sizer itself.
        EXPECT_NE(w.GetSizer()->GetItem(children[i], true), nullptr) << id << ": control " << i;
        for (std::size_t j = i + 1; j < children.size(); ++j) {
            // The set stores box first and member second, while a box may come before or after its
            // member among the children, so both orders are looked up.
            if (framed.count({children[i], children[j]}) || framed.count({children[j], children[i]}))
                continue;
            EXPECT_FALSE(r.Intersects(children[j]->GetRect())) << id << ": controls " << i << " and " << j << " overlap";
        }
    }
}

TEST_F(DialogBuilderTest, EveryTemplateBuildsAsItsTemplateSays)
{
    unsigned templates = 0, controls = 0;
    // Template ids are not contiguous, so the whole 16-bit range is tried and the gaps, where the
    // lookup gives null, are skipped.
    for (int id = 0; id <= 65535; ++id) {
        const QvResDialog* t = ResourceModule::FindDialogTemplate(id);
        if (!t)
            continue;
        ++templates;
        WithBuilt(id, [&](wxWindow& w) {
            ExpectMatchesTemplate(w, *t, id);
            ExpectLaidOut(w, *t, id);
            controls += w.GetChildren().size();
            // The window must not take over the template's id, since a control may carry the same
            // number, as in template 4009.
            EXPECT_NE(w.GetId(), id);
        });
    }
    // The fixed totals keep the loop honest: were the lookup to find nothing, no check would run
    // and the test would pass. Adding or removing a template or a control means changing these
    // numbers.
    EXPECT_EQ(templates, 166u);
    EXPECT_EQ(controls, 1624u);
}

// An id without a template makes both build calls return false, and searching a null window gives
// null instead of dereferencing it.
TEST_F(DialogBuilderTest, UnknownTemplatesBuildNothing)
{
    auto* dialog = new wxDialog;
    EXPECT_FALSE(DialogBuilder::BuildDialog(*dialog, nullptr, 99));
    delete dialog;
    wxPanel page;
    EXPECT_FALSE(DialogBuilder::BuildPage(page, nullptr, 30218));
    EXPECT_EQ(DialogBuilder::FindControl(nullptr, 1), nullptr);
}

// One control of a list written by hand in template order. The text is not compared for a
// wxTextCtrl, so the empty strings given there state nothing.
struct Expected {
    int id;
    const char* cls;
    const char* text;
};

// ExpectMatchesTemplate takes its expectations from the record itself, so a wrong record would
// satisfy it. This list is independent of the record and catches such a change.
TEST_F(DialogBuilderTest, SheetInformationInFull)
{
    const std::vector<Expected> expected = {
        {1, "wxButton", "OK"}, {2, "wxButton", "Cancel"}, {1054, "wxTextCtrl", ""},
        {4019, "wxStaticText", "Name:"}, {1085, "wxButton", "..."}, {1402, "wxStaticText", "Thickness:"},
        {1139, "wxTextCtrl", ""}, {1141, "wxButton", "..."}, {1407, "wxStaticBox", "Material Info"},
        {1200, "wxStaticText", "Material:"}, {1138, "wxTextCtrl", ""}, {1202, "wxStaticText", "Size:"},
        {1140, "wxTextCtrl", ""}, {1483, "wxStaticText", "CAM Param:"}, {1101, "wxTextCtrl", ""},
    };
    WithBuilt(30091, [&](wxWindow& w) {
        // The cast holds only because WithBuilt makes a wxDialog for a popup template; for a page
        // it passes a wxPanel.
        auto& dialog = static_cast<wxDialog&>(w);
        EXPECT_EQ(Str(dialog.GetTitle()), "Sheet Information");
        const auto children = Children(w);
        ASSERT_EQ(children.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(children[i]->GetId(), expected[i].id) << i;
            EXPECT_EQ(ClassOf(children[i]), expected[i].cls) << i;
            if (ClassOf(children[i]) != "wxTextCtrl") {
                EXPECT_EQ(Str(children[i]->GetLabel()), expected[i].text) << i;
            }
        }
        EXPECT_EQ(dialog.GetDefaultItem(), DialogBuilder::FindControl(&w, 1));
        for (int readOnly : {1139, 1138, 1140, 1101})
            EXPECT_FALSE(static_cast<wxTextCtrl*>(DialogBuilder::FindControl(&w, readOnly))->IsEditable()) << readOnly;
        EXPECT_TRUE(static_cast<wxTextCtrl*>(DialogBuilder::FindControl(&w, 1054))->IsEditable());
        for (int right : {4019, 1402, 1200, 1202, 1483})
            EXPECT_TRUE(DialogBuilder::FindControl(&w, right)->HasFlag(wxALIGN_RIGHT)) << right;
    });
}

TEST_F(DialogBuilderTest, SpotChecksFromTheTemplateList)
{
    WithBuilt(418, [&](wxWindow& w) {
        const auto children = Children(w);
        ASSERT_EQ(children.size(), 42u);
        EXPECT_EQ(children[0]->GetId(), 1072);
        ASSERT_EQ(ClassOf(children[0]), "wxNotebook");
        // The template's text "Tab1" is kept as the notebook's label and does not become a page;
        // the notebook starts empty.
        EXPECT_EQ(static_cast<wxNotebook*>(children[0])->GetPageCount(), 0u);
        EXPECT_EQ(Str(children[0]->GetLabel()), "Tab1");
        EXPECT_EQ(children.back()->GetId(), 1125);
        EXPECT_EQ(Str(children.back()->GetLabel()), "Over Cut(+/-):");
    });
    WithBuilt(100, [&](wxWindow& w) {
        const auto children = Children(w);
        ASSERT_EQ(children.size(), 11u);
        // This picture has no fixed id, so it can be reached only by its position among the
        // children, not through FindControl.
        ASSERT_EQ(ClassOf(children[4]), "wxStaticBitmap");
        EXPECT_LT(children[4]->GetId(), 0);
        EXPECT_EQ(static_cast<wxStaticBitmap*>(children[4])->GetBitmap().GetSize(), wxSize(100, 100));
        EXPECT_EQ(ClassOf(DialogBuilder::FindControl(&w, 1085)), "wxButton");
        EXPECT_EQ(Str(DialogBuilder::FindControl(&w, 1265)->GetLabel()), "will be replaced");
    });
    WithBuilt(30183, [&](wxWindow& w) {
        auto& dialog = static_cast<wxDialog&>(w);
        wxWindow* close = DialogBuilder::FindControl(&w, 1);
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(Str(close->GetLabel()), "Close");
        EXPECT_EQ(dialog.GetDefaultItem(), close);
        const auto children = Children(w);
        ASSERT_EQ(children.size(), 4u);
        EXPECT_EQ(Str(children[3]->GetLabel()), "The intersecting parts are displayed with red color. ");
        ASSERT_EQ(ClassOf(children[2]), "wxStaticBitmap");
        EXPECT_TRUE(static_cast<wxStaticBitmap*>(children[2])->GetBitmap().IsOk());
    });
    WithBuilt(30144, [&](wxWindow& w) {
        EXPECT_EQ(Str(DialogBuilder::FindControl(&w, 2)->GetLabel()), "Close");
        EXPECT_EQ(Str(static_cast<wxDialog&>(w).GetTitle()), "Help Video");
    });
    WithBuilt(4009, [&](wxWindow& w) {
        // Template and edit box share the number 4009, so the search has to return the child and
        // not the window itself.
        wxWindow* gravity = DialogBuilder::FindControl(&w, 4009);
        ASSERT_NE(gravity, nullptr);
        EXPECT_NE(gravity, &w);
        EXPECT_EQ(ClassOf(gravity), "wxTextCtrl");
        const auto children = Children(w);
        const auto at = std::find(children.begin(), children.end(), gravity);
        // Guards the step back to at - 1 below, which would be invalid if the edit box were the
        // first child.
        ASSERT_NE(at, children.begin());
        EXPECT_EQ(Str((*(at - 1))->GetLabel()), "Gravity:");
        EXPECT_FALSE(DialogBuilder::FindControl(&w, 1089)->IsShown());
        EXPECT_TRUE(DialogBuilder::FindControl(&w, 4007)->IsShown());
    });
    WithBuilt(30180, [&](wxWindow& w) {
        for (int id : {1237, 1238})
            EXPECT_FALSE(DialogBuilder::FindControl(&w, id)->IsShown()) << id;
        EXPECT_EQ(Str(DialogBuilder::FindControl(&w, 1235)->GetLabel()), "Optimaize Part Order");
        EXPECT_TRUE(DialogBuilder::FindControl(&w, 1235)->IsShown());
    });
    WithBuilt(30200, [&](wxWindow& w) {
        for (int id : {1010, 1302, 1012, 1020})
            EXPECT_FALSE(DialogBuilder::FindControl(&w, id)->IsEnabled()) << id;
        EXPECT_TRUE(DialogBuilder::FindControl(&w, 1015)->IsEnabled());
    });
    // A template without controls is valid and must still build into a window.
    for (int empty : {474, 30193})
        WithBuilt(empty, [&](wxWindow& w) { EXPECT_TRUE(w.GetChildren().empty()) << empty; });
    WithBuilt(30139, [&](wxWindow& w) { EXPECT_EQ(static_cast<wxDialog&>(w).GetTitle(), ""); });
}

TEST_F(DialogBuilderTest, InitialEntriesOfLists)
{
    // One empty string is not the same as no entries: both lists of 30084 hold a single blank
    // entry, while the list of 190, checked at the end, has a count of 0.
    const struct {
        int dialog, control;
        std::vector<std::string> entries;
    } cases[] = {
        {167, 1072, {"CCW", "CW"}},
        {167, 1074, {"CCW", "CW"}},
        {171, 1066, {"0", "1", "2", "3", "4"}},
        {171, 1068, {"0", "2", "4", "6"}},
        {30084, 1066, {""}},
        {30084, 1067, {""}},
    };
    for (const auto& c : cases)
        WithBuilt(c.dialog, [&](wxWindow& w) {
            // The dynamic cast gives null both for a missing control and for one of another class,
            // so the single assertion below covers both.
            auto* list = dynamic_cast<wxChoice*>(DialogBuilder::FindControl(&w, c.control));
            ASSERT_NE(list, nullptr) << c.dialog << "/" << c.control;
            std::vector<std::string> entries;
            for (const wxString& s : list->GetStrings())
                entries.push_back(Str(s));
            EXPECT_EQ(entries, c.entries) << c.dialog << "/" << c.control;
        });
    WithBuilt(190, [&](wxWindow& w) { EXPECT_EQ(static_cast<wxChoice*>(DialogBuilder::FindControl(&w, 1129))->GetCount(), 0u); });
}

TEST_F(DialogBuilderTest, RunsOfRadioButtonsAreGroups)
{
    WithBuilt(227, [&](wxWindow& w) {
        auto radio = [&](int id) { return static_cast<wxRadioButton*>(DialogBuilder::FindControl(&w, id)); };
        for (int id : {1120, 121, 1106, 1107, 1123, 1124, 1119, 1134, 1135})
            ASSERT_EQ(ClassOf(radio(id)), "wxRadioButton") << id;
        // In wx a radio group begins at a button with wxRB_GROUP and runs to the next one that has
        // it. So only the first button of each run may carry the style; on a later one it would
        // split the run.
        for (int id : {1120, 1123, 1119})
            EXPECT_TRUE(radio(id)->HasFlag(wxRB_GROUP)) << id;
        for (int id : {121, 1106, 1107, 1124, 1134, 1135})
            EXPECT_FALSE(radio(id)->HasFlag(wxRB_GROUP)) << id;

        // 1106 belongs to the run that starts at 1120, and 1124 to the one that starts at 1123, so
        // both stay selected. Selecting 1120 afterwards clears 1106 and leaves 1124 alone.
        radio(1106)->SetValue(true);
        radio(1124)->SetValue(true);
        EXPECT_TRUE(radio(1106)->GetValue());
        for (int id : {1120, 121, 1107, 1123})
            EXPECT_FALSE(radio(id)->GetValue()) << id;
        radio(1120)->SetValue(true);
        EXPECT_FALSE(radio(1106)->GetValue());
        EXPECT_TRUE(radio(1124)->GetValue()); // the run after the check box is a group of its own
    });

    // A run that holds two groups is split where the dialog says.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "pages");
    // Built by hand because WithBuilt has no parameter for build options.
    auto* page = new wxPanel;
    ASSERT_TRUE(DialogBuilder::BuildPage(*page, frame, 30097, DialogBuildOptions{{1098}}));
    auto radio = [&](int id) { return static_cast<wxRadioButton*>(DialogBuilder::FindControl(page, id)); };
    EXPECT_TRUE(radio(1093)->HasFlag(wxRB_GROUP));
    EXPECT_TRUE(radio(1098)->HasFlag(wxRB_GROUP));
    // With the split at 1098, 1096 belongs to the group of 1093 and 1097 to that of 1098. In one
    // undivided group, selecting 1097 would have cleared 1096.
    radio(1096)->SetValue(true);
    radio(1097)->SetValue(true);
    EXPECT_TRUE(radio(1096)->GetValue());
    EXPECT_FALSE(radio(1093)->GetValue());
    EXPECT_FALSE(radio(1098)->GetValue());
    frame->Destroy();
    wxYield();
}

TEST_F(DialogBuilderTest, FirstDefaultButtonIsTheDefaultItem)
{
    WithBuilt(473, [&](wxWindow& w) {
        EXPECT_EQ(static_cast<wxDialog&>(w).GetDefaultItem(), DialogBuilder::FindControl(&w, 1));
    });
    WithBuilt(30181, [&](wxWindow& w) { // its first default button is not the first button
        EXPECT_EQ(static_cast<wxDialog&>(w).GetDefaultItem(), DialogBuilder::FindControl(&w, 1086));
    });
}

TEST_F(DialogBuilderTest, ReplaceControlKeepsIdSizerItemAndTabPosition)
{
    WithBuilt(131, [&](wxWindow& w) {
        wxWindow* frame = DialogBuilder::FindControl(&w, 1240);
        ASSERT_NE(frame, nullptr);
        // The item is remembered because the replacement must end up in this very object, which
        // holds the proportion, flags and border that place the control.
        wxSizerItem* item = w.GetSizer()->GetItem(frame, true);
        ASSERT_NE(item, nullptr);
        const auto before = Children(w);
        const auto position = std::find(before.begin(), before.end(), frame) - before.begin();

        // Created as a child of the window, the panel is appended after the snapshot was taken.
        // The sizes are equal again later because the replacement takes one child away.
        auto* preview = new wxPanel(&w, wxID_ANY);
        // An unknown id must fail without using up the panel, which the next call passes again.
        EXPECT_FALSE(DialogBuilder::ReplaceControl(&w, 4711, preview));
        ASSERT_TRUE(DialogBuilder::ReplaceControl(&w, 1240, preview));
        EXPECT_EQ(preview->GetId(), 1240);
        EXPECT_EQ(DialogBuilder::FindControl(&w, 1240), preview);
        EXPECT_EQ(w.GetSizer()->GetItem(preview, true), item);
        const auto after = Children(w);
        ASSERT_EQ(after.size(), before.size());
        // Tab order follows the order of the children, so the panel has to move from the end of
        // the list to the old control's place.
        EXPECT_EQ(after[position], preview);
        // The replaced position is left out, since before[position] still holds the pointer to the
        // old control.
        for (std::size_t i = 0; i < after.size(); ++i)
            if (i != std::size_t(position)) {
                EXPECT_EQ(after[i], before[i]) << i;
            }
        wxYield();
        EXPECT_GT(preview->GetSize().x, 0);
    });

    // A replacement made elsewhere becomes a direct child.
    WithBuilt(30200, [&](wxWindow& w) {
        auto* other = new wxFrame(nullptr, wxID_ANY, "elsewhere");
        auto* preview = new wxPanel(other, wxID_ANY);
        ASSERT_TRUE(DialogBuilder::ReplaceControl(&w, 1379, preview));
        EXPECT_EQ(preview->GetParent(), &w);
        EXPECT_EQ(DialogBuilder::FindControl(&w, 1379), preview);
        // Destroying the frame takes its children along, so the panel survives only because it has
        // been given a new parent by now.
        other->Destroy();
    });
}

TEST_F(DialogBuilderTest, FindControlSearchesDirectChildrenOnly)
{
    auto* dialog = new wxDialog;
    ASSERT_TRUE(DialogBuilder::BuildDialog(*dialog, nullptr, 30141));
    auto* page = new wxPanel;
    // The page becomes a child of the dialog, and both have a control 1085. A search that went
    // down into the page could return the wrong one of the two.
    ASSERT_TRUE(DialogBuilder::BuildPage(*page, dialog, 30112));
    EXPECT_EQ(Str(DialogBuilder::FindControl(page, 1085)->GetLabel()), "Add");
    EXPECT_EQ(Str(DialogBuilder::FindControl(dialog, 1085)->GetLabel()), "Save");
    EXPECT_EQ(DialogBuilder::FindControl(dialog, 1584), nullptr); // the page's list view
    EXPECT_EQ(DialogBuilder::FindControl(dialog, dialog->GetId()), nullptr);
    dialog->Destroy();
    wxYield();
}

TEST_F(DialogBuilderTest, GroupBoxFramesTheMembersOfItsHint)
{
    // The members are given by control id, not by index. In the record the box stands between
    // them, after 11 and before 12, so framing has to follow this list and not the order of the
    // controls.
    const int members[] = {11, 12};
    const QvResControl controls[] = {
        {10, QV_CTL_LABEL, 0, "before", 0, 0, nullptr, 0, nullptr},
        {11, QV_CTL_CHECK_BOX, 0, "first", 0, 0, nullptr, 0, nullptr},
        {20, QV_CTL_GROUP_BOX, 0, "Box", 0, 0, nullptr, 2, members},
        {12, QV_CTL_EDIT, 0, nullptr, 0, 0, nullptr, 0, nullptr},
        {13, QV_CTL_BUTTON, 0, "after", 0, 0, nullptr, 0, nullptr},
    };
    const QvResDialog tmpl = {QV_DIALOG_POPUP, "Framed", 200, 120, "MS Shell Dlg", 8, 0, nullptr, 5, controls};
    auto* dialog = new wxDialog;
    DialogBuilder::BuildDialog(*dialog, nullptr, tmpl, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    dialog->Show();
    wxYield();
    EXPECT_TRUE(dialog->HasFlag(wxRESIZE_BORDER));
    // The 0 is not a template id; it only labels the failure messages.
    ExpectMatchesTemplate(*dialog, tmpl, 0);
    ExpectLaidOut(*dialog, tmpl, 0);
    const wxRect box = DialogBuilder::FindControl(dialog, 20)->GetRect();
    for (int id : {11, 12}) {
        const wxRect r = DialogBuilder::FindControl(dialog, id)->GetRect();
        EXPECT_TRUE(box.Contains(r)) << id;
        EXPECT_GT(r.y, box.y) << id; // below the box's title
    }
    for (int id : {10, 13})
        EXPECT_FALSE(box.Intersects(DialogBuilder::FindControl(dialog, id)->GetRect())) << id;
    // Framed controls stay siblings of their box, which is why FindControl, searching direct
    // children, still finds them.
    EXPECT_EQ(DialogBuilder::FindControl(dialog, 11)->GetParent(), dialog);
    dialog->Destroy();
    wxYield();
}

// No template of the module marks an edit box as digits-only or as a password yet; the dialogs
// that will rely on the marks get them from the builder like this.
TEST_F(DialogBuilderTest, EditMarksBecomeStylesAndValidators)
{
    // Each row pairs a set of flags with the expected result. The marks combine independently in
    // rows 14 and 16: a read-only box keeps its digits validator, and a password box can have one
    // too.
    const struct {
        int id;
        unsigned flags;
        bool password, digits, multiline, editable;
    } cases[] = {
        {11, 0, false, false, false, true},
        {12, QV_CTL_PASSWORD, true, false, false, true},
        {13, QV_CTL_DIGITS, false, true, false, true},
        {14, QV_CTL_DIGITS | QV_CTL_READONLY, false, true, false, false},
        {15, QV_CTL_PASSWORD | QV_CTL_MULTILINE, false, false, true, true}, // no hidden text over lines
        {16, QV_CTL_PASSWORD | QV_CTL_DIGITS, true, true, false, true},
    };
    std::vector<QvResControl> controls;
    for (const auto& c : cases)
        controls.push_back({c.id, QV_CTL_EDIT, c.flags, nullptr, 0, 0, nullptr, 0, nullptr});
    // The record points into the vector's storage, so the vector must be complete by now and must
    // not grow while the record is in use.
    const QvResDialog tmpl = {QV_DIALOG_POPUP, "Edits", 200, 160, "MS Shell Dlg", 8, 0, nullptr,
        static_cast<unsigned>(controls.size()), controls.data()};
    auto* dialog = new wxDialog;
    DialogBuilder::BuildDialog(*dialog, nullptr, tmpl, wxDEFAULT_DIALOG_STYLE);
    dialog->Show();
    wxYield();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        auto* edit = dynamic_cast<wxTextCtrl*>(DialogBuilder::FindControl(dialog, c.id));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->HasFlag(wxTE_PASSWORD), c.password);
        EXPECT_EQ(edit->HasFlag(wxTE_MULTILINE), c.multiline);
        EXPECT_EQ(edit->IsEditable(), c.editable);
        // An edit box without a validator returns null here, and the cast passes that on, so null
        // means "not digits-only".
        const auto* validator = dynamic_cast<const wxTextValidator*>(edit->GetValidator());
        ASSERT_EQ(validator != nullptr, c.digits);
        if (validator) {
            // IsValid returns an error message, and an empty one means the text is accepted. A
            // minus sign is not a digit, so "-1" is refused.
            EXPECT_TRUE(validator->IsValid("0123").empty());
            EXPECT_FALSE(validator->IsValid("12a").empty());
            EXPECT_FALSE(validator->IsValid("-1").empty());
        }
    }
    ExpectLaidOut(*dialog, tmpl, 0);
    dialog->Destroy();
    wxYield();
}

} // namespace
} // namespace Quorvant
