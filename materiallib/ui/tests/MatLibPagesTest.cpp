// The library tree and the three pages of the material library under Xvfb: the seeded
// library in the tree, edits typed into the pages and committed by a focus change or by
// CommitEdits, the refused total count, the quarter turn and its preview, Enter and Escape.
#include "basedata/DataBaseMgr.h"
#include "basedata/QvFileHelper.h"
#include "basedata/QvFolderHelper.h"
#include "drawwrapper/GlViewPort.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/ui/LineArc2DStaticControl.h"
#include "materiallib/MatLibLoader.h"
#include "materiallib/MaterialLibNodeList.h"
#include "materiallib/PolygonMaterial.h"
#include "materiallib/RectMaterial.h"
#include "materiallib/ui/MatLibTree.h"
#include "materiallib/ui/MatSizeInfoPage.h"
#include "materiallib/ui/MatThickInfoPage.h"
#include "materiallib/ui/MaterialInfoPage.h"
#include "testsupport/TempInstallation.h"
#include "uilib/ui/DialogBuilder.h"
#include "uilib/ui/QvGroupListCtrl.h"
#include "uilib/ui/QvMessageBox.h"
#include "uilib/ui/QvNumberEditBox.h"
#include "uilib/ui/tests/UiTestSupport.h"
#include "utility/ResourceModule.h"

#include <boost/make_shared.hpp>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Gives the tests a private installation, an open connection to its material library and a dialog
// to put pages into. Host prepares a page, TypeInto and Leave act as the user would, and TextOf
// reads a field back.
class MatLibPages : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        FailOnWxAsserts();
        ASSERT_TRUE(ResourceModule::Load()) << ResourceModule::LastError();
    }

    // The product path is set to the private installation before the library's path is asked for,
    // so that the connection opens the library of this test.
    MatLibPages()
    {
        QvFolderHelper::SetProductPath(m_install.Root());
        m_conn = DataBaseMgr::ConnectDB(QvFileHelper::GetMatLibDBPath());
        // A dialog host: Enter and Escape would close it if a page let them through.
        m_host = new wxDialog(nullptr, wxID_ANY, "material library test", wxDefaultPosition, wxSize(900, 760));
    }
    // Takes things down in the reverse of their use: windows, then the connection, then the
    // manager, and last the product path that the next test sets anew.
    ~MatLibPages() override
    {
        // Destroying a dialog is put off until idle time, so the idle pass on the next line is
        // what deletes the host and the pages in it, while the connection is still open.
        m_host->Destroy();
        wxTheApp->ProcessIdle();
        m_conn->CloseConnection();
        DataBaseMgr::ReleaseInstance();
        QvFolderHelper::SetProductPath({});
    }

    // Brings a page built with plain new to the screen and hands it back. The host deletes it
    // later as its child window, so a test must not. The checks are EXPECTs because an ASSERT
    // cannot be used in a function that returns a value.
    template <class Page>
    Page* Host(Page* page)
    {
        EXPECT_TRUE(page->Create(m_host));
        // Called by hand, since the page is a child window and is not run as a dialog of its own.
        page->InitDialog();
        page->SetSize(m_host->GetClientSize());
        page->Show();
        EXPECT_TRUE(ShowAndWait(m_host));
        return page;
    }

    // Types the text into the edit in place of what it holds.
    void TypeInto(wxWindow* page, int id, const char* text)
    {
        // A missing control or one that is not a text edit gives null here, and the ASSERT below
        // ends this helper, though not the test.
        auto* edit = dynamic_cast<wxTextCtrl*>(DialogBuilder::FindControl(page, id));
        ASSERT_NE(edit, nullptr) << id;
        m_input.Focus(edit);
        // Keys go to whichever window holds the focus, so without this check a failed focus change
        // would send the text elsewhere and surface as a puzzling mismatch later.
        ASSERT_EQ(wxWindow::FindFocus(), edit) << id;
        // With everything selected, the first key replaces the old text; otherwise the new digits
        // would be mixed into "2.0000".
        edit->SelectAll();
        m_input.Type(text);
    }
    // Moves the focus to another edit, as the user leaving the edit does.
    void Leave(wxWindow* page, int to)
    {
        // Typing alone does not alter the data. The edit is committed when it loses the focus, and
        // Settle lets the pending events run before the test looks at the outcome.
        m_input.Focus(DialogBuilder::FindControl(page, to));
        Settle();
    }
    static wxString TextOf(wxWindow* page, int id)
    {
        auto* edit = dynamic_cast<wxTextCtrl*>(DialogBuilder::FindControl(page, id));
        // The question mark stands for a missing edit, so that it cannot be mistaken for an empty
        // one.
        return edit ? edit->GetValue() : wxString("?");
    }

    // Loads the library on first use and keeps it, so repeated calls give the same objects and
    // ids. The reference points into m_library and holds as long as that list does.
    const MaterialPtr& Steel()
    {
        if (!m_library)
            m_library = MatLibLoader::LoadAllMat(m_conn, 1);
        return m_library->front();
    }

    TempInstallation m_install;
    boost::shared_ptr<DBConnect> m_conn;
    MaterialListPtr m_library;
    wxDialog* m_host = nullptr;
    Input m_input;
};

TEST_F(MatLibPages, TheTreeShowsTheSeededLibraryByLevel)
{
    auto* tree = new MatLibTree(m_host, 100);
    tree->SetSize(m_host->GetClientSize());
    IMaterialLibNodePtr root = MatLibLoader::LoadMatLibTree(m_conn, 1);
    // A material without thicknesses, added before Init so that it takes the same path into the
    // tree as the loaded ones. The 42 is a made-up id that is looked for again at the end.
    auto bare = boost::make_shared<MaterialLibNode>("Copper", MATLIB_NODE_MATERIAL, 42);
    root->GetSubNodeList()->push_back(bare);
    tree->Init(root);
    ASSERT_TRUE(ShowAndWait(m_host));

    EXPECT_EQ(tree->GetImageList()->GetImageCount(), 4);
    const wxTreeItemId hidden = tree->GetRootItem();
    // The second argument limits the count to direct children: three materials from the library
    // and the one added above.
    ASSERT_EQ(tree->GetChildrenCount(hidden, false), 4u);
    // Every level walked gets a cookie of its own, because the cookie holds the position within
    // one parent's children.
    wxTreeItemIdValue cookie;
    const wxTreeItemId steel = tree->GetFirstChild(hidden, cookie);
    EXPECT_EQ(tree->GetItemText(steel), "Mild Steel");
    EXPECT_EQ(tree->GetItemImage(steel), 0);
    EXPECT_EQ(tree->GetItemImage(steel, wxTreeItemIcon_Selected), 0);
    ASSERT_TRUE(tree->GetNode(steel));
    EXPECT_EQ(tree->GetNode(steel)->GetMatLibNodeType(), MATLIB_NODE_MATERIAL);
    // The node in the tree is a copy, so it is matched to its source by data id and not by
    // pointer.
    EXPECT_EQ(tree->GetNode(steel)->GetDataID(), root->GetSubNodeList()->front()->GetDataID());
    EXPECT_FALSE(tree->GetNode(steel)->GetSubNodeList()) << "the copy carries no sub-nodes";
    ASSERT_EQ(tree->GetChildrenCount(steel, false), 3u);
    wxTreeItemIdValue inner;
    const wxTreeItemId thickness = tree->GetFirstChild(steel, inner);
    EXPECT_EQ(tree->GetItemText(thickness), "1.00");
    EXPECT_EQ(tree->GetItemImage(thickness), 1);
    EXPECT_EQ(tree->GetNode(thickness)->GetMatLibNodeType(), MATLIB_NODE_THICKNESS);
    wxTreeItemIdValue innermost;
    const wxTreeItemId size = tree->GetFirstChild(thickness, innermost);
    EXPECT_EQ(tree->GetItemText(size), "3000x1500");
    EXPECT_EQ(tree->GetItemImage(size, wxTreeItemIcon_Selected), 2);
    EXPECT_EQ(tree->GetNode(size)->GetMatLibNodeType(), MATLIB_NODE_SIZE);
    // The tree and the material list are loaded by different calls; equal ids show that both lead
    // to the same stored size.
    EXPECT_EQ(tree->GetNode(size)->GetDataID(), Steel()->GetMatThickList()->front()->GetMatSizeList()->front()->GetID());

    const wxTreeItemId copper = tree->GetLastChild(hidden);
    EXPECT_EQ(tree->GetItemText(copper), "Copper");
    EXPECT_TRUE(tree->ItemHasChildren(copper)) << "Init marks every material";
    // The same node goes in a second time by the other route, which shows that the difference in
    // the child mark comes from the method and not from the node.
    const wxTreeItemId appended = tree->AppendMatNode(bare);
    ASSERT_TRUE(appended.IsOk());
    EXPECT_FALSE(tree->ItemHasChildren(appended)) << "AppendMatNode does not";
    EXPECT_EQ(tree->GetNode(appended)->GetDataID(), 42);
}

TEST_F(MatLibPages, TheMaterialPageTakesEditsIntoItsProperty)
{
    MaterialInfoPage* page = Host(new MaterialInfoPage);
    DataProperty prop;
    // A result of 1 means that one row was found and copied into prop.
    ASSERT_EQ(MatLibLoader::GetMatProp(m_conn, Steel()->GetID(), prop), 1);
    page->DisplayMatType(prop, MatLibLoader::GetMatThickProp(m_conn, Steel()->GetID()));
    EXPECT_EQ(TextOf(page, MaterialInfoPage::NameID), "Mild Steel");
    EXPECT_EQ(TextOf(page, MaterialInfoPage::GravityID), "7.8500");
    EXPECT_FALSE(TextOf(page, MaterialInfoPage::CreateDateID).empty());
    QvGroupListCtrl* grid = page->GetGrid();
    ASSERT_EQ(grid->GetItemCount(), 3);
    EXPECT_EQ(grid->GetItemText(1, 1), "2");
    EXPECT_EQ(grid->GetItemText(1, 2), "2.0000");
    // Each row carries the id of its thickness. Row 1 is the second thickness, whose Num above is
    // "2" because the numbering starts at 1.
    EXPECT_EQ(TypeColumns::RowID(*grid, 1), (*Steel()->GetMatThickList())[1]->GetID());
    EXPECT_EQ(page->IsModified(), 0);

    // Leaving the gravity unchanged changes nothing; any change is taken.
    Leave(page, MaterialInfoPage::GravityID);
    // The focus has now passed through the gravity without typing. The material page has a
    // tolerance of 0.0, so the shown "7.8500" must read back as exactly the stored number, or this
    // visit would count as an edit.
    Leave(page, MaterialInfoPage::NameID);
    EXPECT_EQ(page->IsModified(), 0);
    // One step in the last shown decimal, which is the smallest change the box can express.
    TypeInto(page, MaterialInfoPage::GravityID, "7.8501");
    Leave(page, MaterialInfoPage::CommentID);
    EXPECT_EQ(page->IsModified(), 1);
    EXPECT_DOUBLE_EQ(page->GetMatProp().GetItem(2).GetValue().ToDouble(), 7.8501);
    // The edit must keep the value a real number and not leave the typed text in the property.
    EXPECT_EQ(page->GetMatProp().GetItem(2).GetValue().vt(), VT_R8);

    // A name typed and committed by CommitEdits alone, the focus still in the edit.
    page->DisplayMatType(prop, {});
    EXPECT_EQ(page->IsModified(), 0);
    EXPECT_EQ(grid->GetItemCount(), 0);
    TypeInto(page, MaterialInfoPage::NameID, "Baustahl");
    // No focus change happens before this call, so it has to pick up the text of the edit that
    // still has the focus.
    page->CommitEdits();
    EXPECT_EQ(page->IsModified(), 1);
    EXPECT_EQ(page->GetMatProp().GetItem(1).GetValue().ToText(), "Baustahl");
    EXPECT_EQ(page->GetMatProp().GetItem(3).GetValue().ToText(), "") << "the comment stays";
}

TEST_F(MatLibPages, TheThicknessPageIgnoresChangesWithinItsTolerance)
{
    MatThickInfoPage* page = Host(new MatThickInfoPage);
    // The second thickness, whose value of 2 is what the tolerance checks below start from.
    const MaterialThicknessPtr thickness = (*Steel()->GetMatThickList())[1];
    DataProperty prop;
    ASSERT_EQ(MatLibLoader::GetMatThickProp(m_conn, thickness->GetID(), prop), 1);
    std::vector<DataProperty> sizes = MatLibLoader::GetMatSizeProp(m_conn, thickness->GetID());
    // Alters the loaded copy and not the database: type 2 and a remnant flag of 1 make the second
    // row show "Irregular" and "Yes", while the first keeps "Rect" and "No".
    sizes[1].SetItem(1, DataPropItem(Variant(int64_t(2))));
    sizes[1].SetItem(2, DataPropItem(Variant(int64_t(1))));
    page->DisplayMatThick(prop, sizes);
    QvGroupListCtrl* grid = page->GetGrid();
    ASSERT_EQ(grid->GetItemCount(), 2);
    const std::vector<wxString> first = {"1", "Rect", "No", "3000.0000", "1500.0000", "100", "100"};
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(grid->GetItemText(0, c + 1), first[c]) << c;
    EXPECT_EQ(grid->GetItemText(1, 2), "Irregular");
    EXPECT_EQ(grid->GetItemText(1, 3), "Yes");
    EXPECT_EQ(TypeColumns::RowID(*grid, 0), thickness->GetMatSizeList()->front()->GetID());
    EXPECT_EQ(TextOf(page, MatThickInfoPage::ThicknessID), "2.0000");

    TypeInto(page, MatThickInfoPage::ThicknessID, "2.0001");
    // The edit keeps showing what was typed even though the property will not take it.
    EXPECT_EQ(TextOf(page, MatThickInfoPage::ThicknessID), "2.0001");
    Leave(page, MatThickInfoPage::NameID);
    EXPECT_EQ(page->IsModified(), 0) << "0.0001 is within the tolerance";
    // Moves the stored value just below 2, which still shows as "2.0000". The same typed 2.0001 is
    // now 0.00011 away and passes the tolerance of 0.0001.
    prop.SetItem(3, DataPropItem(Variant(1.99999)));
    page->DisplayMatThick(prop, sizes);
    TypeInto(page, MatThickInfoPage::ThicknessID, "2.0001");
    Leave(page, MatThickInfoPage::CommentID);
    EXPECT_EQ(page->IsModified(), 1) << "0.00011 is not";
    EXPECT_DOUBLE_EQ(page->GetMatThickProp().GetItem(3).GetValue().ToDouble(), 2.0001);

    // Starts over from prop, which the page's edits do not reach, so the mark checked below can
    // come from the comment alone.
    page->DisplayMatThick(prop, sizes);
    TypeInto(page, MatThickInfoPage::CommentID, "oiled");
    Leave(page, MatThickInfoPage::NameID);
    EXPECT_EQ(page->GetMatThickProp().GetItem(4).GetValue().ToText(), "oiled");
    EXPECT_EQ(page->IsModified(), 1);
}

TEST_F(MatLibPages, TheSizePageChecksTheTotalAgainstTheConsumedCount)
{
    MatSizeInfoPage* page = Host(new MatSizeInfoPage);
    // A total of 10 with 4 available means that 6 sheets are used, the count that the total is
    // checked against below.
    auto size = boost::make_shared<RectMaterial>(5, 6, "3000x1500", 0, 3000, 1500, 10, 4, "");
    size->SetModified(0);
    page->DisplayMatSize(size);
    EXPECT_EQ(TextOf(page, MatSizeInfoPage::ConsumedID), "6");
    EXPECT_EQ(TextOf(page, MatSizeInfoPage::TotalID), "10");
    EXPECT_EQ(TextOf(page, MatSizeInfoPage::WidthID), "3000.0000");

    {
        // The queued answer lives in this block only, around the one edit that is expected to
        // raise a box.
        ScopedMessageBoxAnswers answers({MessageSink::AnswerOk});
        // Five is less than the six used, so the page must refuse it, put "10" back and leave the
        // size unmarked.
        TypeInto(page, MatSizeInfoPage::TotalID, "5");
        Leave(page, MatSizeInfoPage::NameID);
        EXPECT_EQ(answers.AnsweredTexts(), std::vector<std::string>{"The material count should be larger than the used count."});
    }
    EXPECT_EQ(TextOf(page, MatSizeInfoPage::TotalID), "10");
    EXPECT_EQ(size->GetTotalNum(), 10);
    EXPECT_EQ(size->IsModified(), 0);

    TypeInto(page, MatSizeInfoPage::TotalID, "12");
    Leave(page, MatSizeInfoPage::NameID);
    EXPECT_EQ(size->GetTotalNum(), 12);
    // The six used sheets stay used, so a total of 12 leaves 12 - 6 = 6 available.
    EXPECT_EQ(size->GetAvailableNum(), 6);
    EXPECT_EQ(size->IsModified(), 1);

    // Cleared so that the check of the ignored width is not satisfied or spoiled by the mark of
    // the edit before.
    size->SetModified(0);
    TypeInto(page, MatSizeInfoPage::WidthID, "3000.0001");
    Leave(page, MatSizeInfoPage::HeightID);
    EXPECT_EQ(size->GetWidth(), 3000);
    EXPECT_EQ(size->IsModified(), 0) << "a change of 0.0001 is ignored";
    TypeInto(page, MatSizeInfoPage::HeightID, "1250");
    // Going to the name takes the focus from the height and so commits 1250, while the name itself
    // waits for CommitEdits. Both ways of committing are covered in one pass.
    TypeInto(page, MatSizeInfoPage::NameID, "3000x1250");
    page->CommitEdits();
    EXPECT_EQ(size->GetHeight(), 1250);
    EXPECT_EQ(size->GetName(), "3000x1250");
    EXPECT_EQ(size->IsModified(), 1);
}

TEST_F(MatLibPages, RotatingTurnsTheSizeAndThePreviewShowsBorderAndRegions)
{
    MatSizeInfoPage* page = Host(new MatSizeInfoPage);
    auto rect = boost::make_shared<RectMaterial>(5, 6, "3000x1500", 0, 3000, 1500, 1, 1, "");
    rect->SetModified(0);
    page->DisplayMatSize(rect);
    wxCommandEvent click(wxEVT_BUTTON, MatSizeInfoPage::RotateID);
    wxWindow* button = DialogBuilder::FindControl(page, MatSizeInfoPage::RotateID);
    click.SetEventObject(button);
    // Sends the button's event straight to its handler, so the test does not depend on where the
    // button lies on the screen.
    button->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(rect->GetWidth(), 1500);
    EXPECT_EQ(rect->GetHeight(), 3000);
    EXPECT_EQ(rect->IsModified(), 1);
    // The edits have to follow the turned size, not just the object behind them.
    EXPECT_EQ(TextOf(page, MatSizeInfoPage::WidthID), "1500.0000");
    auto* remnant = dynamic_cast<wxComboBox*>(DialogBuilder::FindControl(page, MatSizeInfoPage::RemnantID));
    ASSERT_NE(remnant, nullptr);
    EXPECT_FALSE(remnant->IsEnabled());
    // The drop-down is checked at both ends: entry 1 for this size, built with a remnant flag of
    // 0, and entry 0 for the plate below, built with 1.
    EXPECT_EQ(remnant->GetSelection(), 1);

    auto plate = boost::make_shared<PolygonMaterial>(7, 6, "plate", 1, 200, 100, 1, 1, "");
    auto outer = boost::make_shared<LineArc2DList>();
    const Point2D p[] = {{0, 0}, {200, 0}, {200, 100}, {0, 100}};
    // The remainder closes the loop: for i = 3 the line runs from p[3] back to p[0].
    for (int i = 0; i < 4; ++i)
        outer->push_back(boost::make_shared<Line2D>(p[i], p[(i + 1) % 4]));
    // A tiny closed region of two lines, out along 10 to 20 and back again, which is enough to
    // tell it from the outline.
    auto region = boost::make_shared<LineArc2DList>();
    region->push_back(boost::make_shared<Line2D>(Point2D(10, 10), Point2D(20, 10)));
    region->push_back(boost::make_shared<Line2D>(Point2D(20, 10), Point2D(10, 10)));
    plate->SetOuterLoop(outer);
    plate->AddUselessRegion(region);
    page->DisplayMatSize(plate);
    EXPECT_EQ(remnant->GetSelection(), 0);
    LineArc2DStaticControl* preview = page->GetPreview();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(preview->Preview().GetSolidLineArc2Ds());
    // Compares the lists themselves and not the pointers to them, so a preview holding its own
    // list also passes. The outline is expected in the solid lines and the region in the dashed
    // ones.
    EXPECT_EQ(*preview->Preview().GetSolidLineArc2Ds(), *outer);
    ASSERT_TRUE(preview->Preview().GetDashLineArc2Ds());
    EXPECT_EQ(*preview->Preview().GetDashLineArc2Ds(), *region);
    EXPECT_TRUE(YieldUntil([&] { return preview->GetViewPort() && preview->GetViewPort()->GetWnd() == preview; }))
        << "the preview's view port is made once the page is on screen";
}

TEST_F(MatLibPages, EnterAndEscapeInAnEditLeaveEveryPageOpenAndUnchanged)
{
    // A host with the buttons that Enter and Escape press.
    auto* ok = new wxButton(m_host, wxID_OK, "OK", wxPoint(700, 700));
    // As the default button, OK is what Enter would press if the page let the key through; Escape
    // would press Cancel in the same way.
    ok->SetDefault();
    new wxButton(m_host, wxID_CANCEL, "Cancel", wxPoint(800, 700));
    // Only this page goes through Host, which also shows the dialog. The other two are just
    // created and initialised, and the loop below decides which page is visible.
    auto* material = Host(new MaterialInfoPage);
    auto* thickness = new MatThickInfoPage;
    ASSERT_TRUE(thickness->Create(m_host));
    thickness->InitDialog();
    auto* size = new MatSizeInfoPage;
    ASSERT_TRUE(size->Create(m_host));
    size->InitDialog();

    DataProperty prop;
    ASSERT_EQ(MatLibLoader::GetMatProp(m_conn, Steel()->GetID(), prop), 1);
    material->DisplayMatType(prop, {});
    auto rect = boost::make_shared<RectMaterial>();
    // Starts from a cleared mark, so the check at the end speaks only for what happened on the
    // page.
    rect->SetModified(0);
    size->DisplayMatSize(rect);
    struct Case {
        wxWindow* page;
        int edit;
    };
    for (const Case& c : {Case{material, MaterialInfoPage::NameID}, Case{thickness, MatThickInfoPage::NameID},
                          Case{size, MatSizeInfoPage::NameID}}) {
        // The pages share one host, so exactly one is shown at a time; a hidden edit could not
        // take the focus.
        material->Show(c.page == material);
        thickness->Show(c.page == thickness);
        size->Show(c.page == size);
        c.page->SetSize(m_host->GetClientSize());
        Settle();
        for (int key : {WXK_RETURN, WXK_ESCAPE}) {
            // The focus is set again before each key, so that Escape is tried in the edit even if
            // Enter has moved the focus.
            m_input.Focus(DialogBuilder::FindControl(c.page, c.edit));
            m_input.Key(key);
            EXPECT_TRUE(m_host->IsShown()) << key;
            EXPECT_TRUE(c.page->IsShown()) << key;
        }
    }
    EXPECT_EQ(material->IsModified(), 0);
    EXPECT_EQ(thickness->IsModified(), 0);
    // For a size the mark is read from the object itself, because that page writes its edits
    // straight into the size it was given.
    EXPECT_EQ(rect->IsModified(), 0);
}

} // namespace
