// The library documents and views in windows: the framework's save and close through the
// document, the pages' real forms, and their commands through their real dialogs.
#include "../../tests/KbViewsFixture.h"

#include "views/ui/ExpertLibDoc.h"
#include "views/ui/ExpertLibView.h"
#include "views/ui/LibMenuButton.h"
#include "views/ui/LibViewColours.h"
#include "views/ui/MacMgrDoc.h"
#include "views/ui/MacMgrView.h"
#include "views/ui/MatLibDoc.h"
#include "views/ui/MatLibView.h"
#include "views/ui/WxMacLibTree.h"
#include "views/ui/WxMatLibTree.h"

#include "materiallib/MatLibLoader.h"
#include "materiallib/MatLibNodeType.h"
#include "materiallib/ui/MatLibTree.h"
#include "materiallib/ui/MatSizeInfoPage.h"
#include "materiallib/ui/MatThickInfoPage.h"
#include "materiallib/ui/MaterialInfoPage.h"

#include "machinelib/MacLibNodeType.h"
#include "machinelib/ui/MacInfoPage.h"
#include "machinelib/ui/MacLibTree.h"
#include "machinelib/ui/MacListPage.h"
#include "machinelib/ui/MacParamPage.h"

#include "machinelib/MachineParam.h"
#include "machinelib/ui/MacInfoDlg.h"
#include "materiallib/ui/DflMatSelectDlg.h"
#include "materiallib/ui/ImpMatDlg.h"
#include "materiallib/ui/MatInfoDlg.h"
#include "materiallib/ui/MatSizeInfoDlg.h"
#include "materiallib/ui/MatSizeSelDlg.h"
#include "uilib/ui/QvComboBox.h"
#include "uilib/ui/QvGroupListCtrl.h"
#include "materiallib/ui/MatThickInfoDlg.h"
#include "materiallib/MatSizeType.h"

#include "basedata/ui/tests/DataUiSupport.h"
#include "expertlib/ui/ExpLibItemInfoPage.h"
#include "expertlib/ui/ExpertLibTree.h"
#include "expertlib/ui/ParamConfigNameDlg.h"
#include "expertlib/ui/ParamConfigPage.h"
#include "testsupport/TempDir.h"
#include "testsupport/TestPaths.h"
#include "uilib/ui/DialogBuilder.h"
#include "uilib/ui/FileDialogSeam.h"
#include "uilib/ui/QvMessageBox.h"

#include <wx/string.h> // before AssertsFail.h, which needs it
#include "utility/ui/tests/AssertsFail.h"

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/generic/filectrlg.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>

namespace Quorvant::Testing {

// The page shows over the placeholder: the view's scrolled page area lies exactly over it, and the
// page fills the area from its scrolled origin, at least as large as the area's visible part.
testing::AssertionResult LiesOverPlaceholder(const LibFormView& view, const wxWindow* page)
{
    // Window positions in the toolkit are relative to the parent, so the page's position can be
    // compared with the area's scrolled origin only once the area is known to be its parent. That
    // check therefore comes first, together with the null checks the later lines rely on.
    const wxScrolledWindow* area = view.GetPageArea();
    const wxWindow* placeholder = DialogBuilder::FindControl(view.GetForm(), LibFormView::PlaceholderID);
    if (!area || !placeholder || page->GetParent() != area)
        return testing::AssertionFailure() << "the page is not in the view's page area";
    if (area->GetRect() != placeholder->GetRect())
        return testing::AssertionFailure() << "the page area is not over the placeholder";
    // CalcScrolledPosition turns the area's logical origin into the place where it lies now. With
    // the area scrolled down by 40 pixels it gives (0, -40), and a page that moved along with the
    // scrolling still passes. The page may be larger than the client size, since that is when
    // there is something to scroll, but a smaller one would leave part of the area bare.
    if (page->GetPosition() != area->CalcScrolledPosition(wxPoint(0, 0)) ||
        page->GetSize().x < area->GetClientSize().x || page->GetSize().y < area->GetClientSize().y)
        return testing::AssertionFailure() << "the page does not fill the area";
    return testing::AssertionSuccess();
}
namespace {

// The item under from (itself included) whose node has the kind and id; not ok when none.
template <class Tree>
wxTreeItemId FindNode(Tree* tree, const wxTreeItemId& from, int kind, int64_t id)
{
    // The search is depth first and tests an item before its children. An item without a node is
    // no match, but its children are still searched, so a root that carries no node can be the
    // start. KindOf is picked by the node's type from the overloads in the tree adapters' headers.
    const auto* node = tree->GetNode(from);
    if (node && KindOf(*node) == kind && node->GetDataID() == id)
        return from;
    // The cookie holds the place in one run over children, so each level of the recursion needs
    // its own.
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(from, cookie); child.IsOk(); child = tree->GetNextChild(from, cookie))
        if (wxTreeItemId found = FindNode(tree, child, kind, id); found.IsOk())
            return found;
    return wxTreeItemId();
}

// One dialog answered so far, for opening an existing file of the wildcard.
void ExpectOneOpenDialog(const ScopedFileDialogAnswers& files, const std::string& wildcard)
{
    const std::vector<AnsweredFileDialog> dialogs = files.AnsweredDialogs();
    // The count is asserted because the next lines read the first element. A failed ASSERT leaves
    // this function only, and the calling test goes on.
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].style, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    EXPECT_EQ(dialogs[0].wildcard, wildcard);
}

// A library view that says what the test sets and counts its saves.
class FakeView : public KBConfigView {
public:
    // The base class wants a template id, so it gets the expert page's. The form of that template
    // is not created here, because the test attaches the view to a document without calling
    // OnCreate.
    FakeView() : KBConfigView(ExpertLibView::TemplateID) {}
    void SaveCurrentPage() override { ++saves; }
    bool IsCurrentPageModified() override { return modified; }
    bool modified = false;
    int saves = 0;
};

// Runs the document with a view but no window. There is no fixture, so the test does its own
// setup, and it counts saves in the view to tell which paths of the document reach it.
TEST(LibraryDocument, SavesThroughItsViewAndAsksOnCloseOnlyWithChanges)
{
    FailOnWxAsserts();
    ASSERT_TRUE(ResourceModule::Load());
    auto* doc = new ExpertLibDoc;
    auto* view = new FakeView;
    view->SetDocument(doc);
    ASSERT_TRUE(doc->OnNewDocument());
    EXPECT_EQ(doc->GetTitle(), "Expert Library");

    // Save asks no file name and is always true; the view saved what it shows.
    EXPECT_TRUE(doc->DoFileSave());
    EXPECT_TRUE(doc->Save());
    // One save came from DoFileSave and one from Save, which makes 2. The later checks go on from
    // this number, so another save added above them shifts them all.
    EXPECT_EQ(view->saves, 2);
    // A document of the base class with no view attached has nobody to pass the save to and still
    // reports success.
    KBConfigDoc base;
    EXPECT_TRUE(base.SaveDocument());

    // The modified flag follows the view.
    view->modified = true;
    // Setting the view's answer is not enough for the test: UpdateModifiedFlag makes the document
    // ask again, so it follows each change of the view's modified field.
    doc->UpdateModifiedFlag();
    EXPECT_TRUE(doc->IsModified());
    view->modified = false;
    doc->UpdateModifiedFlag();
    EXPECT_FALSE(doc->IsModified());

    // Nothing unsaved: no prompt.
    {
        // No answers are prepared, and the empty list of answered texts afterwards shows that no
        // message box came up.
        ScopedMessageBoxAnswers answers({});
        EXPECT_TRUE(doc->OnSaveModified());
        EXPECT_TRUE(answers.AnsweredTexts().empty());
    }
    // Unsaved: Cancel keeps it open, No closes without saving, Yes saves.
    view->modified = true;
    doc->UpdateModifiedFlag();
    {
        // The answers are used in order, one for each prompt. The first OnSaveModified gets
        // Cancel, returns false and leaves the count at 2; the second gets Yes, returns true and
        // raises it to 3.
        ScopedMessageBoxAnswers answers({IDCANCEL, IDYES});
        EXPECT_FALSE(doc->OnSaveModified());
        EXPECT_EQ(view->saves, 2);
        EXPECT_TRUE(doc->OnSaveModified());
        EXPECT_EQ(view->saves, 3);
        ASSERT_EQ(answers.AnsweredTexts().size(), 2u);
        EXPECT_NE(answers.AnsweredTexts()[0].find("Expert Library"), std::string::npos) << answers.AnsweredTexts()[0];
    }
    // The fake view reports changes even after it was saved, so this call makes sure the flag is
    // set for the third prompt.
    doc->UpdateModifiedFlag();
    {
        ScopedMessageBoxAnswers answers({IDNO});
        EXPECT_TRUE(doc->OnSaveModified());
        // After No the flag is down although the view still says it is modified: the changes count
        // as discarded, and the count stays at 3 because nothing was saved.
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(view->saves, 3);
    }
    // In wxWidgets a document that loses its last view asks OnSaveModified before it deletes
    // itself. The flag is cleared first, since a prompt at this point would have no prepared
    // answer.
    view->modified = false;
    doc->UpdateModifiedFlag();
    delete view; // takes the document with it
}

// A library page's document and view in a frame of their own, over the test installation.
template <class Doc, class View>
class PageWindowTest : public KbInstallation {
protected:
    // The order matters. SetDocument links the view to the document before OnNewDocument starts
    // it, and the view has its frame before OnCreate builds the form. A fatal failure in here
    // makes the test framework skip the test's body, so the tests can use the view without
    // checking it.
    void SetUp() override
    {
        FailOnWxAsserts();
        KbInstallation::SetUp();
        m_frame = new wxFrame(nullptr, wxID_ANY, "library page", wxDefaultPosition, wxSize(1100, 760));
        m_frame->Show();
        m_doc = new Doc;
        m_view = new View;
        m_view->SetDocument(m_doc);
        m_doc->OnNewDocument();
        m_view->SetFrame(m_frame);
        ASSERT_TRUE(m_view->OnCreate(m_doc, 0));
        // The form is given the frame's client size by hand, and Settle lets the resulting events
        // run, so the tests that compare rectangles see a finished layout.
        m_view->GetForm()->SetSize(m_frame->GetClientSize());
        Settle();
    }
    void TearDown() override
    {
        // The choosers are static and outlive the test, while many of them capture its local
        // vectors by reference. Without the reset a later popup would call a lambda whose
        // variables are gone.
        LibFormView::SetPopupChooser(nullptr);
        LibMenuButton::SetChooser(nullptr);
        delete m_view; // takes the document with it
        // Destroy on a frame only schedules the deletion. Settle runs the event loop so that the
        // window is gone before the next test makes its own.
        m_frame->Destroy();
        Settle();
    }

    wxFrame* m_frame = nullptr;
    Doc* m_doc = nullptr;
    View* m_view = nullptr;
};

class ExpertPageWindowTest : public PageWindowTest<ExpertLibDoc, ExpertLibView> {
protected:
    // Looks at the top level only and compares the data id alone. Going deeper would need the kind
    // as well, because a configuration below an item could carry the same number as another item.
    wxTreeItemId ItemOf(int64_t id) const
    {
        ExpertLibTree* tree = m_view->GetTree();
        wxTreeItemIdValue cookie;
        for (wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie); item.IsOk();
             item = tree->GetNextChild(tree->GetRootItem(), cookie))
            if (tree->GetNode(item) && tree->GetNode(item)->GetDataID() == id)
                return item;
        return wxTreeItemId();
    }
};

// Goes from no selection to an item and then to its first child, and checks at each step both the
// page that must show and the one that must be hidden.
TEST_F(ExpertPageWindowTest, TheFormShowsTheTreeAndThePageOfTheSelectedNode)
{
    QVResizablePage* form = m_view->GetForm();
    ExpertLibTree* tree = m_view->GetTree();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(DialogBuilder::FindControl(form, ExpertLibView::TreeID), tree);
    EXPECT_FALSE(tree->GetFirstSelectedItem().IsOk()) << "nothing selected";
    EXPECT_FALSE(m_view->GetItemPage()->IsShown());
    EXPECT_FALSE(m_view->GetConfigPage()->IsShown());
    const wxTreeItemId sample = ItemOf(SampleItem());
    ASSERT_TRUE(sample.IsOk());
    // The false argument counts direct children only; with the configurations below the item
    // included, the number would be larger than 1.
    EXPECT_EQ(tree->GetChildrenCount(tree->GetRootItem(), false), 1u) << "the reserved machine's item is hidden";

    // The tree takes the width of its texts, at most 30 %; the placeholder the rest.
    const wxRect placeholder = DialogBuilder::FindControl(form, LibFormView::PlaceholderID)->GetRect();
    EXPECT_GT(placeholder.x, tree->GetRect().GetRight());
    // This limit is looser than the 30 % above: in a form 1000 pixels wide the tree has to stay
    // under 500. It catches a tree that takes over the form without depending on the width of the
    // texts.
    EXPECT_LT(tree->GetRect().width, form->GetClientSize().x / 2);

    // Colours: the background on labels and buttons, the tree keeps its own.
    const COLORREF c = LibViewController::BackgroundColour;
    const wxColour background(GetRValue(c), GetGValue(c), GetBValue(c));
    EXPECT_EQ(form->GetBackgroundColour(), background);
    EXPECT_EQ(DialogBuilder::FindControl(form, ExpertLibView::DefaultButtonID)->GetBackgroundColour(), background);
    EXPECT_NE(tree->GetBackgroundColour(), background);

    tree->SelectItem(sample);
    Settle();
    EXPECT_EQ(m_view->GetController()->GetNodeKind(), EXPLIB_NODE_ITEM);
    EXPECT_TRUE(m_view->GetItemPage()->IsShown());
    EXPECT_FALSE(m_view->GetConfigPage()->IsShown());
    EXPECT_TRUE(LiesOverPlaceholder(*m_view, m_view->GetItemPage()));
    ASSERT_TRUE(m_view->GetItemPage()->GetExpLibItem());
    EXPECT_EQ(m_view->GetItemPage()->GetExpLibItem()->GetID(), SampleItem());

    wxTreeItemIdValue cookie;
    // The first child of the sample item is a configuration, so selecting it swaps the two pages.
    // GetFirstChild needs the cookie even when no further child is asked for.
    tree->SelectItem(tree->GetFirstChild(sample, cookie));
    Settle();
    EXPECT_TRUE(m_view->GetConfigPage()->IsShown());
    EXPECT_FALSE(m_view->GetItemPage()->IsShown());

    // Save on the unchanged tool assignment page tells so.
    ScopedMessageBoxAnswers answers({IDOK});
    m_doc->DoFileSave();
    EXPECT_EQ(answers.AnsweredTexts(), std::vector<std::string>{"No changes have been made for the tool assignment config."});
    m_doc->UpdateModifiedFlag();
    EXPECT_FALSE(m_doc->IsModified());
}

TEST_F(ExpertPageWindowTest, TheMenusReachTheCommands)
{
    ExpertLibTree* tree = m_view->GetTree();
    const wxTreeItemId sample = ItemOf(SampleItem());
    std::vector<int> offered;
    // The chooser takes the place of the popup: it notes the ids the menu offers and returns
    // wxID_NONE, so the right click runs no command.
    LibFormView::SetPopupChooser([&](wxWindow*, wxMenu& menu) {
        for (const wxMenuItem* item : menu.GetMenuItems())
            offered.push_back(item->GetId());
        return wxID_NONE;
    });
    wxTreeEvent click(wxEVT_TREE_ITEM_RIGHT_CLICK, tree, sample);
    // ProcessEvent runs the handler before it returns, so the offered ids can be compared on the
    // next line without waiting for the event loop.
    tree->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(offered, (std::vector<int>{15431, 15433, 15420}));
    EXPECT_EQ(tree->GetFirstSelectedItem(), sample) << "the item right-clicked is selected first";

    // The menu button: "New" and "Import"; Import opens the file dialog, cancelled here.
    std::vector<int> entries;
    LibMenuButton::SetChooser([&](wxWindow*, wxMenu& menu, const wxPoint&) {
        for (const wxMenuItem* item : menu.GetMenuItems())
            entries.push_back(item->GetId());
        // Returning a command's id counts as choosing that entry, so the import starts inside the
        // button's handler and its file dialog is recorded in the object declared below.
        return ExpertLibController::CmdImportItem;
    });
    ScopedFileDialogAnswers files;
    LibMenuButton* button = m_view->GetMenuButton();
    wxCommandEvent press(wxEVT_BUTTON, ExpertLibView::MenuButtonID);
    // An event made by hand has no sender. It is given the button, as a press by the user would
    // have, and the same event is used again for the second press.
    press.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(press);
    EXPECT_EQ(entries, (std::vector<int>{15430, 15432}));
    ExpectOneOpenDialog(files, "Quorvant Expert Library Files (*.QVExpLib)|*.QVExpLib;*.qvexplib;*.QVEXPLIB");
    EXPECT_EQ(button->GetMenuResult(), ExpertLibController::CmdImportItem);

    // A click that chooses nothing does nothing.
    LibMenuButton::SetChooser([](wxWindow*, wxMenu&, const wxPoint&) { return static_cast<int>(wxID_NONE); });
    button->GetEventHandler()->ProcessEvent(press);
    // The recorder spans both presses. Its count staying at 1 shows that the second press opened
    // no file dialog.
    EXPECT_EQ(files.AnsweredDialogs().size(), 1u);
}

// Exports the same item under three names and then cancels once. The save runs inside the right
// click, because the popup chooser picks the export command each time.
TEST_F(ExpertPageWindowTest, ExportSavesUnderTheNameChosenWithTheDefaultExtension)
{
    ExpertLibTree* tree = m_view->GetTree();
    const wxTreeItemId sample = ItemOf(SampleItem());
    ASSERT_TRUE(sample.IsOk());
    LibFormView::SetPopupChooser([](wxWindow*, wxMenu&) { return ExpertLibController::CmdExportItem; });
    TempDir dir;
    const struct {
        // A bare name gets the default extension, so sample becomes sample.QVExpLib. A name that
        // already ends in the extension is kept as typed, whatever its case, so kept.qvexplib gets
        // nothing added.
        const char* chosen;
        const char* written;
    } cases[] = {{"sample", "sample.QVExpLib"}, {"kept.qvexplib", "kept.qvexplib"}, {"two.QVExpLib", "two.QVExpLib"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        // Both recorders are made anew in each pass, so the expected count of one dialog and the
        // single message belong to this case alone.
        ScopedFileDialogAnswers files({(dir / c.chosen).string()});
        ScopedMessageBoxAnswers answers({IDOK});
        wxTreeEvent click(wxEVT_TREE_ITEM_RIGHT_CLICK, tree, sample);
        tree->GetEventHandler()->ProcessEvent(click);
        const std::vector<AnsweredFileDialog> dialogs = files.AnsweredDialogs();
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].style, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        EXPECT_EQ(dialogs[0].wildcard, "Quorvant Expert Library Files (*.QVExpLib)|*.QVExpLib;*.qvexplib;*.QVEXPLIB");
        EXPECT_EQ(answers.AnsweredTexts(), std::vector<std::string>{"The expert library has been exported successfully!"});
        EXPECT_TRUE(std::filesystem::is_regular_file(dir / c.written));
    }
    // Three cases give three files. A name extended twice, such as kept.qvexplib.QVExpLib beside
    // the expected one, would raise the count.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 3);

    // Cancelled: nothing written, nothing told.
    ScopedFileDialogAnswers cancelled({std::nullopt});
    ScopedMessageBoxAnswers none({});
    wxTreeEvent click(wxEVT_TREE_ITEM_RIGHT_CLICK, tree, sample);
    tree->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(cancelled.AnsweredDialogs().size(), 1u);
    EXPECT_TRUE(none.AnsweredTexts().empty());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 3);
}

// The machine library page's real form: the tree with its root, the pages by kind, Save and
// the context menu.
class MachinePageWindowTest : public PageWindowTest<MacMgrDoc, MacMgrView> {
protected:
    // Kind and id are both needed: a machine and its parameter node carry the same data id, the
    // machine's, and differ only in kind.
    wxTreeItemId Find(const wxTreeItemId& from, int kind, int64_t id) const { return FindNode(m_view->GetTree(), from, kind, id); }
};

// Selects the sample machine, its parameters and at last the root, and expects the info, parameter
// and list page in turn. The root is reached by a right click, so that step also shows that the
// menu's item is selected and its page brought up.
TEST_F(MachinePageWindowTest, TheFormShowsThePageOfEachKind)
{
    EXPECT_EQ(m_doc->GetTitle(), "Machine Management");
    MacLibTree* tree = m_view->GetTree();
    const wxTreeItemId root = tree->GetRootItem();
    ASSERT_TRUE(root.IsOk());
    EXPECT_EQ(tree->GetItemText(root), "Machine List");
    EXPECT_TRUE(tree->IsExpanded(root));
    EXPECT_FALSE(tree->GetFirstSelectedItem().IsOk());
    for (wxWindow* page : std::initializer_list<wxWindow*>{m_view->GetListPage(), m_view->GetInfoPage(),
                                                             m_view->GetParamPage()})
        EXPECT_FALSE(page->IsShown());
    // The search covers the whole tree from the root, so an item that is not ok means the reserved
    // machine is not shown as a machine at any level.
    EXPECT_FALSE(Find(root, MACLIB_NODE_MACHINE, MacItemLoader::GetReserverdMacItem(Mac())).IsOk());

    const wxTreeItemId machine = Find(root, MACLIB_NODE_MACHINE, SampleMachine());
    ASSERT_TRUE(machine.IsOk());
    tree->SelectItem(machine);
    Settle();
    EXPECT_TRUE(m_view->GetInfoPage()->IsShown());
    EXPECT_TRUE(LiesOverPlaceholder(*m_view, m_view->GetInfoPage()));
    ASSERT_TRUE(m_view->GetInfoPage()->GetMac());
    EXPECT_EQ(m_view->GetInfoPage()->GetMac()->GetID(), SampleMachine());

    // The id is the same as for the machine above; the kind alone leads to the parameter node
    // below it.
    tree->SelectItem(Find(root, MACLIB_NODE_MAC_PARAM, SampleMachine()));
    Settle();
    EXPECT_TRUE(m_view->GetParamPage()->IsShown());
    EXPECT_FALSE(m_view->GetInfoPage()->IsShown());
    ScopedMessageBoxAnswers answers({IDOK});
    m_doc->DoFileSave();
    EXPECT_EQ(answers.AnsweredTexts(),
              std::vector<std::string>{"No changes have been made for the data in the machine param page."});

    std::vector<int> offered;
    LibFormView::SetPopupChooser([&](wxWindow*, wxMenu& menu) {
        for (const wxMenuItem* item : menu.GetMenuItems())
            offered.push_back(item->GetId());
        return wxID_NONE;
    });
    wxTreeEvent click(wxEVT_TREE_ITEM_RIGHT_CLICK, tree, root);
    tree->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(offered, std::vector<int>{MacMgrController::CmdAddMachine});
    EXPECT_EQ(tree->GetFirstSelectedItem(), root);
    EXPECT_TRUE(m_view->GetListPage()->IsShown());
}

// The material library page's real form: materials at the top level, the pages by kind,
// Save, the menus of a thickness and the menu button.
class MaterialPageWindowTest : public PageWindowTest<MatLibDoc, MatLibView> {
protected:
    wxTreeItemId Find(const wxTreeItemId& from, int kind, int64_t id) const { return FindNode(m_view->GetTree(), from, kind, id); }
};

// Checks the pages from the material down to the size, then the menu of the thickness and the
// import behind the menu button.
TEST_F(MaterialPageWindowTest, TheFormShowsThePageOfEachKindAndTheMenus)
{
    EXPECT_EQ(m_doc->GetTitle(), "Material Library");
    MatLibTree* tree = m_view->GetTree();
    const auto conn = DataBaseMgr::GetInstance()->GetMatLibDBConnect();
    // The ids are found upwards from the library's default size to its thickness and then its
    // material. The test thus names no fixed ids, but it needs an installation whose default size
    // is set, and the three items are sure to lie on one branch.
    const int64_t size = MatLibLoader::GetDflMatSize(conn);
    const int64_t thickness = MatLibLoader::GetMatThickID(conn, size);
    const int64_t material = MatLibLoader::GetMatID(conn, thickness);
    const wxTreeItemId root = tree->GetRootItem();
    const wxTreeItemId materialItem = Find(root, MATLIB_NODE_MATERIAL, material);
    ASSERT_TRUE(materialItem.IsOk());
    EXPECT_EQ(tree->GetItemParent(materialItem), root) << "materials at the top level";
    EXPECT_FALSE(tree->GetFirstSelectedItem().IsOk());

    tree->SelectItem(materialItem);
    Settle();
    EXPECT_TRUE(m_view->GetMaterialPage()->IsShown());
    EXPECT_TRUE(LiesOverPlaceholder(*m_view, m_view->GetMaterialPage()));
    tree->SelectItem(Find(root, MATLIB_NODE_SIZE, size));
    Settle();
    EXPECT_TRUE(m_view->GetSizePage()->IsShown());
    EXPECT_FALSE(m_view->GetMaterialPage()->IsShown());
    ASSERT_TRUE(m_view->GetSizePage()->GetMatSize());
    EXPECT_EQ(m_view->GetSizePage()->GetMatSize()->GetID(), size);
    {
        // The block ends the recorder right after the save, so it holds the message of this save
        // and no other.
        ScopedMessageBoxAnswers answers({IDOK});
        m_doc->DoFileSave();
        EXPECT_EQ(answers.AnsweredTexts(),
                  std::vector<std::string>{"No changes have been made for the data in Material Size page."});
    }

    std::vector<int> offered;
    LibFormView::SetPopupChooser([&](wxWindow*, wxMenu& menu) {
        // Separators are noted as 0 to make the grouping part of the comparison: one entry, a
        // line, then two more.
        for (const wxMenuItem* item : menu.GetMenuItems())
            offered.push_back(item->IsSeparator() ? 0 : item->GetId());
        return wxID_NONE;
    });
    const wxTreeItemId thicknessItem = Find(root, MATLIB_NODE_THICKNESS, thickness);
    wxTreeEvent click(wxEVT_TREE_ITEM_RIGHT_CLICK, tree, thicknessItem);
    tree->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(offered, (std::vector<int>{17760, 0, 17771, 17772}));
    EXPECT_EQ(tree->GetFirstSelectedItem(), thicknessItem);
    EXPECT_TRUE(m_view->GetThicknessPage()->IsShown());

    ScopedFileDialogAnswers files;
    LibMenuButton::SetChooser([](wxWindow*, wxMenu&, const wxPoint&) { return MatLibController::CmdImportMaterial; });
    wxCommandEvent press(wxEVT_BUTTON, MatLibView::MenuButtonID);
    press.SetEventObject(m_view->GetMenuButton());
    m_view->GetMenuButton()->GetEventHandler()->ProcessEvent(press);
    ExpectOneOpenDialog(files, "Quorvant Material Library Files (*.QVMatLib)|*.QVMatLib;*.qvmatlib;*.QVMATLIB");
}

// ---------------------------------------------------------------------------------------
// The pages' commands through their real dialogs, answered as a person answers them: the
// fields filled, the buttons pressed. What OK gave is stored in the library and shown in the
// tree. (Nothing may yield between the action and the dialog's run: the answer waits for the
// dialog in the queue.)

// Presses a button of a modal dialog and checks that the run has ended.
void PressOnScreen(wxDialog& dialog, int id)
{
    // The button is checked before the click, so a failure tells a missing or disabled button from
    // one that was pressed without effect. A dialog that refuses its fields stays modal, which the
    // last check reports. The ASSERT leaves only this helper.
    wxWindow* button = DialogBuilder::FindControl(&dialog, id);
    ASSERT_NE(button, nullptr) << id;
    EXPECT_TRUE(button->IsEnabled()) << id;
    Click(&dialog, id);
    EXPECT_FALSE(dialog.IsModal()) << "button " << id << " did not end the dialog";
}

// A right click on the tree item; the popup offers the menu of its node.
void RightClickItem(wxTreeCtrl* tree, const wxTreeItemId& item)
{
    // The handler runs the chosen command before this returns, including any dialog the command
    // opens. Callers that expect a dialog therefore make this call inside the action given to
    // AnswerModal.
    wxTreeEvent click(wxEVT_TREE_ITEM_RIGHT_CLICK, tree, item);
    tree->GetEventHandler()->ProcessEvent(click);
}

// Presses the menu button of a library view.
void PressMenuButton(wxWindow* button, int id)
{
    wxCommandEvent press(wxEVT_BUTTON, id);
    press.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(press);
}

// The child of the item with the text; not ok when none.
wxTreeItemId ChildNamed(wxTreeCtrl* tree, const wxTreeItemId& parent, const wxString& text)
{
    wxTreeItemIdValue cookie;
    // Compares whole labels of direct children and takes the first match. The text must be the one
    // the tree shows, such as 3.00 for a thickness typed as 3.
    for (wxTreeItemId child = tree->GetFirstChild(parent, cookie); child.IsOk(); child = tree->GetNextChild(parent, cookie))
        if (tree->GetItemText(child) == text)
            return child;
    return wxTreeItemId();
}

// Adds a machine with OK and then opens the same dialog again with Cancel. The tree, the library
// and the page shown are checked after the first, the number of machines after the second.
TEST_F(MachinePageWindowTest, AddMachineStoresTheMachineOfItsDialogAndShowsIt)
{
    m_frame->Raise();
    MacLibTree* tree = m_view->GetTree();
    const wxTreeItemId root = tree->GetRootItem();
    std::vector<int> offered;
    LibFormView::SetPopupChooser([&](wxWindow*, wxMenu& menu) {
        for (const wxMenuItem* item : menu.GetMenuItems())
            offered.push_back(item->GetId());
        return MacMgrController::CmdAddMachine;
    });
    // The first function opens the dialog: the right click calls the chooser, which returns the
    // add command. The second fills in the fields and ends the dialog, and only then does the
    // right click return.
    EXPECT_TRUE(AnswerModal<MacInfoDlg>([&] { RightClickItem(tree, root); },
        [](MacInfoDlg& dialog) {
            SetText(&dialog, 1054, "Laser 3015");
            SetText(&dialog, 1057, "the new hall");
            PressOnScreen(dialog, 1);
        }));
    // Compared before the second right click, because the same chooser stays set and would append
    // the entry once more.
    EXPECT_EQ(offered, std::vector<int>{MacMgrController::CmdAddMachine});

    const wxTreeItemId added = ChildNamed(tree, root, "Laser 3015");
    ASSERT_TRUE(added.IsOk()) << "shown under the machine list";
    EXPECT_EQ(tree->GetFirstSelectedItem(), added);
    EXPECT_EQ(tree->GetChildrenCount(added, false), 3u) << "parameters, conditions, NC params";
    // The machine is read back from the library by the id the new node carries. This shows that
    // the node refers to the stored record and that the typed fields arrived there, not just in
    // the label.
    const MachineItemPtr stored = MacItemLoader::LoadMacItem(Mac(), tree->GetNode(added)->GetDataID());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->GetName(), "Laser 3015");
    EXPECT_EQ(stored->GetComment(), "the new hall");
    EXPECT_TRUE(m_view->GetInfoPage()->IsShown());

    // Cancel stores nothing.
    const size_t machines = tree->GetChildrenCount(root, false);
    EXPECT_TRUE(AnswerModal<MacInfoDlg>([&] { RightClickItem(tree, root); },
        [](MacInfoDlg& dialog) { PressOnScreen(dialog, 2); }));
    EXPECT_EQ(tree->GetChildrenCount(root, false), machines);
}

// Follows the driver from the installed file to the page's field and then to the library. The
// field shows only what the page holds; the machine gets the driver when the document is saved.
TEST_F(MachinePageWindowTest, TheInstallationsDriverPackageIsGivenToAMachineThroughItsPage)
{
    m_frame->Raise();
    const std::filesystem::path shipped = m_install.DataDir() / "CamLib" / "SampleDriver.QVDri";
    ASSERT_TRUE(std::filesystem::is_regular_file(shipped)) << "beside the libraries";
    MacLibTree* tree = m_view->GetTree();
    tree->SelectItem(Find(tree->GetRootItem(), MACLIB_NODE_MAC_PARAM, SampleMachine()));
    Settle();
    MacParamPage* page = m_view->GetParamPage();
    ASSERT_TRUE(page->IsShown());
    wxWindow* browse = DialogBuilder::FindControl(page, 1116);
    ASSERT_NE(browse, nullptr);
    {
        // The answer has to be in place before the click, since the file dialog opens while the
        // click is being handled. It gives the full path of the package.
        ScopedFileDialogAnswers files({shipped.string()});
        Input().ClickOn(browse);
        EXPECT_EQ(files.AnsweredDialogs().size(), 1u);
    }
    // The field shows the driver's name without the folder or the extension of the chosen file.
    EXPECT_EQ(Str(static_cast<wxTextCtrl*>(DialogBuilder::FindControl(page, 1101))->GetValue()), "SampleDriver");
    ScopedMessageBoxAnswers answers({IDOK});
    m_doc->DoFileSave();
    EXPECT_EQ(answers.AnsweredTexts(), std::vector<std::string>{"Changes in the machine param page have been saved."});
    const MachineParamPtr stored = MacItemLoader::LoadMacParam(Mac(), SampleMachine());
    // The parameters and the driver data in them are separate pointers, and both are checked
    // before the name is read.
    ASSERT_TRUE(stored && stored->GetDriverData());
    EXPECT_EQ(stored->GetDriverData()->GetDriName(), "SampleDriver");
}

// Each step builds on the item made by the one before: the material takes the thickness, the
// thickness takes both sizes, and the rectangular size becomes the default. A new chooser is set
// before each command, as it decides what the next menu does.
TEST_F(MaterialPageWindowTest, NewMaterialThicknessSizesAndTheDefaultComeFromTheirDialogs)
{
    m_frame->Raise();
    MatLibTree* tree = m_view->GetTree();
    const auto conn = DataBaseMgr::GetInstance()->GetMatLibDBConnect();
    const wxTreeItemId root = tree->GetRootItem();

    // The menu button's "New": a material.
    LibMenuButton::SetChooser([](wxWindow*, wxMenu&, const wxPoint&) { return MatLibController::CmdNewMaterial; });
    EXPECT_TRUE(AnswerModal<MatInfoDlg>([&] { PressMenuButton(m_view->GetMenuButton(), MatLibView::MenuButtonID); },
        [](MatInfoDlg& dialog) {
            SetText(&dialog, MatInfoDlg::NameID, "Copper");
            SetText(&dialog, MatInfoDlg::GravityID, "8.96");
            PressOnScreen(dialog, 1);
        }));
    const wxTreeItemId material = ChildNamed(tree, root, "Copper");
    ASSERT_TRUE(material.IsOk());
    EXPECT_EQ(tree->GetFirstSelectedItem(), material);
    DataProperty materialProp;
    ASSERT_TRUE(MatLibLoader::GetMatProp(conn, tree->GetNode(material)->GetDataID(), materialProp));

    // The material's menu: a thickness.
    LibFormView::SetPopupChooser([](wxWindow*, wxMenu&) { return MatLibController::CmdNewThickness; });
    EXPECT_TRUE(AnswerModal<MatThickInfoDlg>([&] { RightClickItem(tree, material); },
        [](MatThickInfoDlg& dialog) {
            SetText(&dialog, MatThickInfoDlg::ThicknessID, "3");
            PressOnScreen(dialog, 1);
        }));
    const wxTreeItemId thickness = ChildNamed(tree, material, "3.00");
    ASSERT_TRUE(thickness.IsOk());
    const int64_t thicknessID = tree->GetNode(thickness)->GetDataID();
    // Looks up the thickness's material in the library and compares it with the parent in the
    // tree, so both must agree on where the thickness belongs.
    EXPECT_EQ(MatLibLoader::GetMatID(conn, thicknessID), tree->GetNode(material)->GetDataID());

    // The thickness's menu: a rectangular size, then a polygon size from a drawing.
    LibFormView::SetPopupChooser([](wxWindow*, wxMenu&) { return MatLibController::CmdNewSize; });
    EXPECT_TRUE(AnswerModal<MatSizeInfoDlg>([&] { RightClickItem(tree, thickness); },
        [](MatSizeInfoDlg& dialog) {
            SetText(&dialog, MatSizeInfoDlg::WidthID, "2000");
            SetText(&dialog, MatSizeInfoDlg::HeightID, "1000");
            PressOnScreen(dialog, 1);
        }));
    // The label is made of the width and the height as typed, so swapping the two fields would
    // give 1000x2000 and nothing would be found.
    const wxTreeItemId rect = ChildNamed(tree, thickness, "2000x1000");
    ASSERT_TRUE(rect.IsOk());
    const IMaterialSizePtr rectSize = MatLibLoader::LoadMatSize(conn, tree->GetNode(rect)->GetDataID());
    ASSERT_TRUE(rectSize);
    EXPECT_EQ(rectSize->GetType(), MAT_SIZE_RECT);
    EXPECT_DOUBLE_EQ(rectSize->GetWidth(), 2000.0);
    EXPECT_EQ(MatLibLoader::GetMatThickID(conn, rectSize->GetID()), thicknessID);

    LibFormView::SetPopupChooser([](wxWindow*, wxMenu&) { return MatLibController::CmdImportSizes; });
    EXPECT_TRUE(AnswerModal<ImpMatDlg>([&] { RightClickItem(tree, thickness); },
        [](ImpMatDlg& dialog) {
            // The list shows the files of the current directory, so the directory is set first.
            // FindItem gives -1 when plate.dxf is not listed, hence the check before the item is
            // selected.
            ASSERT_TRUE(dialog.SetDirectory(FixturePath("dxf").string()));
            wxFileListCtrl* list = dialog.GetFileCtrl()->GetFileList();
            const long item = list->FindItem(-1, "plate.dxf");
            ASSERT_GE(item, 0);
            list->SetItemState(item, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                               wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
            // This dialog's OK has the toolkit's own wxID_OK, while the other dialogs in this test
            // use 1.
            PressOnScreen(dialog, wxID_OK);
        }));
    ASSERT_EQ(tree->GetChildrenCount(thickness, false), 2u);
    wxTreeItemIdValue cookie;
    // The first child is fetched only to set up the cookie. The second is the imported size,
    // because it was appended after the rectangle.
    tree->GetFirstChild(thickness, cookie);
    const wxTreeItemId polygon = tree->GetNextChild(thickness, cookie);
    EXPECT_EQ(tree->GetFirstSelectedItem(), polygon);
    const IMaterialSizePtr polygonSize = MatLibLoader::LoadMatSize(conn, tree->GetNode(polygon)->GetDataID());
    ASSERT_TRUE(polygonSize);
    EXPECT_EQ(polygonSize->GetType(), MAT_SIZE_POLYGON);
    EXPECT_EQ(Str(tree->GetItemText(polygon)), polygonSize->GetName());

    // "Default Material": the new rectangular size chosen through the size selection.
    const int64_t before = MatLibLoader::GetDflMatSize(conn);
    // Two dialogs are nested here. While the outer one is open, its answer presses the select
    // button, and that opens the inner one with an answer of its own. The inner OK returns to the
    // outer answer, which then presses the outer OK. The functions capture by reference because
    // they need the outer dialog and the size made earlier.
    EXPECT_TRUE(AnswerModal<DflMatSelectDlg>(
        [&] { Click(m_view->GetForm(), MatLibView::DefaultButtonID); },
        [&](DflMatSelectDlg& dialog) {
            EXPECT_TRUE(AnswerModal<MatSizeSelDlg>([&] { Click(&dialog, DflMatSelectDlg::SelectID); },
                [&](MatSizeSelDlg& select) {
                    wxChoice* materials = select.GetMaterialList();
                    const int index = materials->FindString("Copper");
                    ASSERT_GE(index, 0);
                    // SetSelection changes the choice without sending an event. The selection
                    // event is therefore sent by hand below, with the index in it, so that the
                    // dialog learns of the new material before its rows are searched.
                    materials->SetSelection(index);
                    wxCommandEvent chosen(wxEVT_CHOICE, MatSizeSelDlg::MaterialID);
                    chosen.SetEventObject(materials);
                    chosen.SetInt(index);
                    materials->GetEventHandler()->ProcessEvent(chosen);
                    // The row is found by the id of its size, not by its position, so the order of
                    // the rows does not matter.
                    for (int row = 0; row < select.GetGrid()->GetItemCount(); ++row)
                        if (select.GetRowSizeID(row) == rectSize->GetID())
                            select.GetGrid()->SelectRow(row, true);
                    PressOnScreen(select, 1);
                }));
            PressOnScreen(dialog, 1);
        }));
    // If the new size had been the default from the start, the next check would pass without the
    // dialogs doing anything.
    EXPECT_NE(before, rectSize->GetID());
    EXPECT_EQ(MatLibLoader::GetDflMatSize(conn), rectSize->GetID()) << "stored after OK";
}

// Adds a configuration to the sample item through the popup's command and checks it twice, as a
// new child in the tree and as a record in the library.
TEST_F(ExpertPageWindowTest, NewConfigurationStoresTheNameOfItsDialogAndShowsIt)
{
    m_frame->Raise();
    ExpertLibTree* tree = m_view->GetTree();
    const wxTreeItemId sample = ItemOf(SampleItem());
    ASSERT_TRUE(sample.IsOk());
    const size_t before = tree->GetChildrenCount(sample, false);
    LibFormView::SetPopupChooser([](wxWindow*, wxMenu&) { return ExpertLibController::CmdNewConfig; });
    EXPECT_TRUE(AnswerModal<ParamConfigNameDlg>([&] { RightClickItem(tree, sample); },
        [](ParamConfigNameDlg& dialog) {
            // Typed: OK is enabled by the text.
            static_cast<wxTextCtrl*>(DialogBuilder::FindControl(&dialog, ParamConfigNameDlg::NameEditID))
                ->SetValue("Thin sheets");
            // SetValue sends a text event, which ChangeValue would not, so the dialog has reacted
            // to the name by now. The helper reports a failure if OK is still disabled.
            PressOnScreen(dialog, 1);
        }));
    EXPECT_EQ(tree->GetChildrenCount(sample, false), before + 1);
    const wxTreeItemId added = ChildNamed(tree, sample, "Thin sheets");
    ASSERT_TRUE(added.IsOk()) << "shown under its item";
    // The library is asked by item and name, and its id must be the one in the node. Two ids of -1
    // would be equal as well, so the next line rules that out.
    EXPECT_EQ(tree->GetNode(added)->GetDataID(), ParamConfigLoader::GetConfigIDByName(Exp(), SampleItem(), "Thin sheets"));
    EXPECT_NE(tree->GetNode(added)->GetDataID(), -1) << "stored";
}

} // namespace
} // namespace Quorvant::Testing
