// The sheet layout editor hosted in a real sheet view under Xvfb, over a private installation:
// a click of the delete action deletes a placement with its prompt on the status bar and the
// host's undo and redo follow; the sheet's messages reach the view through the installed
// messenger; the panes are made once and fed; a drawing's parts are placed, a refused one is
// reported; the interference check's repairs undo in one step; closing the view drops its
// commands.
#include "uilib/ui/tests/UiTestSupport.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/DataCenterItemWriter.h"
#include "basedata/QvFolderHelper.h"
#include "basedata/ui/tests/DataUiSupport.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutfeature/tests/support/CutRules.h"
#include "drawwrapper/GlViewPort.h"
#include "expertlib/ParamConfigLoader.h"
#include "frame/ui/EditorCommandIds.h"
#include "frame/ui/SheetEditorHost.h"
#include "frame/ui/tests/ViewInput.h"
#include "partlayout/editor/PartLayoutActionTable.h"
#include "materiallib/RectMaterial.h"
#include "partlayout/editor/EditSheetActionType.h"
#include "partlayout/editor/ISheetViewMessenger.h"
#include "partlayout/editor/PartLayoutEditor.h"
#include "partlayout/editor/SheetFeatureStateCommand.h"
#include "partlayout/tests/support/SheetFixture.h"
#include "partlayout/editor/IPartPmtPropPane.h"
#include "partlayout/editor/ISheetSelections.h"
#include "partlayout/ui/panes/PartPmtPropBar.h"
#include "partlayout/ui/panes/PartPmtViewBar.h"
#include "partlayout/ui/panes/PartTopBar.h"
#include "partlayout/ui/panes/PrtPmtAddPane.h"
#include "partlayout/ui/panes/ResetLeadDataDlg.h"
#include "partlayout/ui/panes/SheetTreeCtrl.h"
#include "postprocessor/MacRouterEditor.h"
#include "postprocessor/NCSimulateAction.h"
#include "postprocessor/tests/NCViewFixture.h"
#include "postprocessor/ui/CGridListCtrlEx_CopyNC.h"
#include "postprocessor/ui/NCViewBar.h"
#include "uilib/ui/QvGroupListCtrl.h"
#include "testsupport/TempInstallation.h"
#include "testsupport/TestPaths.h"
#include "uilib/CommandList.h"
#include "uilib/CommandManager.h"
#include "uilib/UiMessages.h"
#include "uilib/ui/QvMessageBox.h"
#include "uilib/ui/WxPromptTarget.h"
#include "utility/ResourceModule.h"
#include "utility/TextById.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <wx/aui/framemanager.h>
#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>

#include <memory>

namespace Quorvant {
namespace {

using namespace Testing;

class SheetEditorHostTest : public DataUiTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ResourceModule::IsLoaded() || ResourceModule::Load()) << ResourceModule::LastError();
        TextById::SetProvider(&ResourceText);
        QvFolderHelper::SetProductPath(install.Root());
        for (DBOpenFailure const& failure : DataBaseMgr::GetInstance()->InitDB())
            ADD_FAILURE() << failure.path << ": " << failure.detail;
        auto const main = DataBaseMgr::GetInstance()->GetMainDBConnect();
        EXPECT_TRUE(DataCenterItemWriter::CheckWorkspaceFolder(main));
        EXPECT_TRUE(DataCenterItemWriter::CheckPartLibraryFolder(main));
        config = CutRules::Config();
        if (auto dfl = ParamConfigLoader::LoadDflParamConfig(DataBaseMgr::GetInstance()->GetExpLibDBConnect()))
            config->SetParentID(dfl->GetExpLibItemID());
        CommandManager::GetInstance()->ClearAll();
        docs = std::make_unique<wxDocManager>();
        document = new wxDocument();

        // A plate with a square in its hole, their leads crossing each other's contour.
        plate = sheet.Place(SheetPart::P, Point2D(100, 100));
        square = sheet.Place(SheetPart::S, Point2D(171.2, 145));
        MoveStart(StartCut(square, 0), Point2D(0, 5));
        MoveStart(StartCut(plate, 1), Point2D(70, 50));
        single = sheet.Place(SheetPart::R, Point2D(500, 100));

        frame = new wxFrame(nullptr, wxID_ANY, "Sheet", wxPoint(40, 40), wxSize(1000, 700));
        frame->CreateStatusBar();
        wxTheApp->SetTopWindow(frame);
        manager = std::make_unique<wxAuiManager>(frame);
        auto mat = boost::make_shared<RectMaterial>();
        mat->SetWidth(SheetFixture::SheetWidth);
        mat->SetHeight(SheetFixture::SheetHeight);
        host = std::make_unique<SheetEditorHost>(frame, frame,
                                                 SheetEditorHost::Sheet{mat, sheet.Placements(), sheet.Instances(), config, {}},
                                                 document);
        manager->AddPane(host->GetContainer(), wxAuiPaneInfo().Name("sheet").CenterPane());
        manager->Update();
        ASSERT_TRUE(ShowAndWait(frame));
        ASSERT_TRUE(YieldUntil([this] { return host->IsViewReady(); })) << "the view was never painted";
    }
    void TearDown() override
    {
        host.reset();
        manager->UnInit();
        wxTheApp->SetTopWindow(nullptr);
        frame->Destroy();
        Settle(50);
        // The document went with its last view.
        docs.reset();
        CommandManager::GetInstance()->ClearAll();
        DataBaseMgr::GetInstance()->CloseDB();
        DataBaseMgr::ReleaseInstance();
        QvFolderHelper::SetProductPath({});
        TextById::SetProvider({});
    }

    PatternLoopStartCutPtr StartCut(const PartPlacementPtr& placement, size_t loop) const
    {
        return (*placement->GetCamData()->GetLoopFeatureList())[loop]->GetLoopStartCutData();
    }
    // The start cut moved to the point of the part.
    static void MoveStart(const PatternLoopStartCutPtr& cut, Point2D const& point)
    {
        auto const rule = CutRules::LeadRule();
        int const nodes = static_cast<int>(cut->GetPatternLoop()->GetLoopNodes()->size());
        for (int node = 0; node < nodes && cut->GetCacheData()->GetStartCutPt().DistanceTo(point) > 1e-6; ++node)
            PatternLoopStartCutDataProcessor::ChangeStartCutPt(cut, node, point, rule.get());
        ASSERT_LT(cut->GetCacheData()->GetStartCutPt().DistanceTo(point), 1e-6);
    }
    // The client pixel of a world point.
    wxPoint Pixel(double x, double y) const
    {
        host->GetViewPort()->WToD(x, y);
        return wxPoint(static_cast<int>(x + 0.5), static_cast<int>(y + 0.5));
    }
    int CurrentType() const { return host->GetEditor()->GetActionObject()->GetActionType(); }
    // A menu command as a ribbon button sends it: to the document manager, which hands it to
    // the current view.
    bool Menu(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        return docs->ProcessEvent(event);
    }
    // Whether the command's update-UI event reports it enabled.
    bool Enabled(int id)
    {
        wxUpdateUIEvent event(id);
        docs->ProcessEvent(event);
        return event.GetEnabled();
    }
    double WorldWidth() const
    {
        double width = 0, cw = 0, ch = 0, left = 0, bottom = 0;
        host->GetViewPort()->GetDrawingArea(width, cw, ch, left, bottom);
        return width;
    }
    // Posts through the installed messenger and waits until the view has handled it.
    void Post(int message, std::intptr_t wParam)
    {
        SheetViewMessenger::Current()->Post(message, wParam);
        Settle();
    }

    ScopedPromptTarget prompts{std::make_shared<WxPromptTarget>()};
    TempInstallation install;
    SheetFixture sheet;
    ParamConfigPtr config;
    std::unique_ptr<wxDocManager> docs;
    wxDocument* document = nullptr;
    PartPlacementPtr plate, square, single;
    wxFrame* frame = nullptr;
    std::unique_ptr<wxAuiManager> manager;
    std::unique_ptr<SheetEditorHost> host;
    Input input;
};

TEST_F(SheetEditorHostTest, AClickDeletesAPlacementWithThePromptAndTheHostsUndoAndRedoFollow)
{
    host->SetEditAction(DELETE_PARTPMT);
    EXPECT_EQ(host->GetPromptId(), 14640);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(), wxString::FromUTF8(ResourceText(14640)));
    size_t const before = sheet.Placements()->size();

    // A real click on the rectangle's lower edge.
    input.ClickAt(host->GetView(), Pixel(550, 100.5));
    ASSERT_TRUE(YieldUntil([&] { return CommandsOf(host->GetViewKey()) == 1; }));
    EXPECT_EQ(sheet.Placements()->size(), before - 1);
    EXPECT_FALSE(sheet.Placements()->GetPartPlacementByID(single->GetID()));
    // The view pane follows the sheet's list.
    SheetTreeCtrl& tree = *PartPmtViewBar::GetInstance(nullptr)->GetTree();
    EXPECT_EQ(tree.GetChildrenCount(tree.GetRootItem(), false), 2u);

    ASSERT_TRUE(host->Undo());
    EXPECT_TRUE(sheet.Placements()->GetPartPlacementByID(single->GetID()));
    EXPECT_EQ(tree.GetChildrenCount(tree.GetRootItem(), false), 3u);
    ASSERT_TRUE(host->Redo());
    EXPECT_FALSE(sheet.Placements()->GetPartPlacementByID(single->GetID()));
    ASSERT_TRUE(host->Undo());
    EXPECT_FALSE(host->Undo()) << "nothing more of this view";
}

TEST_F(SheetEditorHostTest, AClickSelectsIntoThePropertyPaneAndTheDeleteKeyDeletesTheSelection)
{
    host->SetEditAction(SELECT_PARTPMT);
    PartPmtPropPane::Current()->ShowPane();
    auto* selection = dynamic_cast<IPartPlacementSelection*>(host->GetEditor()->GetActionObject().get());
    ASSERT_NE(selection, nullptr);
    input.ClickAt(host->GetView(), Pixel(550, 100.5));
    ASSERT_TRUE(YieldUntil([&] { return selection->GetSelectedPartPmts()->size() == 1; }));
    EXPECT_EQ(selection->GetSelectedPartPmts()->front(), single);
    PartPlacementListPtr const shown = PartPmtPropBar::GetInstance(nullptr)->GetPresenter().GetPartPmts();
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->size(), 1u);
    EXPECT_EQ(shown->front(), single);

    host->GetView()->SetFocus();
    ASSERT_TRUE(YieldUntil([&] { return wxWindow::FindFocus() == host->GetView(); }));
    input.Key(WXK_DELETE);
    ASSERT_TRUE(YieldUntil([&] { return CommandsOf(host->GetViewKey()) == 1; }));
    EXPECT_FALSE(sheet.Placements()->GetPartPlacementByID(single->GetID()));
    ASSERT_TRUE(host->Undo());
    EXPECT_TRUE(sheet.Placements()->GetPartPlacementByID(single->GetID()));
    EXPECT_FALSE(PartPmtPropPane::Current()->IsPaneVisible()) << "the host's undo reaches the selection";
}

TEST_F(SheetEditorHostTest, TheSheetsMessagesReachTheViewAndThePanesAreMadeOnceAndFed)
{
    ASSERT_TRUE(SheetViewMessenger::Current()) << "the host installs the messenger";
    Post(UiMessage::SheetEnterSelectAction, 1);
    EXPECT_EQ(CurrentType(), SELECT_LOOPINST);
    Post(UiMessage::SheetEnterSelectAction, 2);
    EXPECT_EQ(CurrentType(), SELECT_PARTPMT);
    host->SetEditAction(SELECT_LOOPINST);
    Post(UiMessage::SheetEnterSelectAction, 3);
    EXPECT_EQ(CurrentType(), SELECT_PARTPMT) << "the select bar asks for placements";
    ASSERT_TRUE(SheetViewMessenger::Current()->PostPlacementIds({square->GetID(), 999}));
    Settle();
    auto* selection = dynamic_cast<IPartPlacementSelection*>(host->GetEditor()->GetActionObject().get());
    ASSERT_NE(selection, nullptr);
    ASSERT_EQ(selection->GetSelectedPartPmts()->size(), 1u);
    EXPECT_EQ(selection->GetSelectedPartPmts()->front(), square);
    EXPECT_TRUE(host->IsShowingSequences());
    Post(UiMessage::SheetShowSequences, 0);
    EXPECT_FALSE(host->IsShowingSequences());
    Post(UiMessage::SheetShowSequences, 1);
    EXPECT_TRUE(host->IsShowingSequences());

    // The panes: one each, in the main frame, fed with this sheet.
    PartPmtViewBar* view = PartPmtViewBar::GetInstance(nullptr);
    PartTopBar* topology = PartTopBar::GetInstance(nullptr);
    PrtPmtAddPane* add = PrtPmtAddPane::GetInstance(nullptr);
    PartPmtPropBar* properties = PartPmtPropBar::GetInstance(nullptr);
    ASSERT_TRUE(view && topology && add && properties);
    ASSERT_TRUE(PartPmtPropPane::Current());
    EXPECT_TRUE(PartPmtPropPane::Current()->IsPaneVisible()) << "a preselection shows it";
    ASSERT_TRUE(properties->GetPresenter().GetPartPmts());
    EXPECT_EQ(properties->GetPresenter().GetPartPmts()->front(), square);
    EXPECT_EQ(view->GetParent(), frame);
    EXPECT_EQ(view->Presenter().GetShownPartPmts(), sheet.Placements());
    SheetTreeCtrl& top = *topology->GetTree();
    EXPECT_EQ(top.GetChildrenCount(top.GetRootItem(), false), 2u) << "the square lies in the plate";
    EXPECT_EQ(add->GetDialog()->GetList()->GetItemCount(), 0) << "the parts library is empty";
    SheetEditorHost second(frame, frame, {nullptr, sheet.Placements(), sheet.Instances(), config, {}});
    EXPECT_EQ(PartPmtViewBar::GetInstance(nullptr), view);
    host->FeedPanes();
}

TEST_F(SheetEditorHostTest, EscOnTheViewReturnsToTheSelectionThroughThePostedMessage)
{
    host->SetEditAction(DELETE_PARTPMT);
    input.PointAt(host->GetView(), Pixel(700, 400));
    host->GetView()->SetFocus();
    ASSERT_TRUE(YieldUntil([&] { return wxWindow::FindFocus() == host->GetView(); }));
    input.Key(WXK_ESCAPE);
    ASSERT_TRUE(YieldUntil([&] { return CurrentType() == SELECT_PARTPMT; })) << "14997 with 3, then 119";
}

// The NC display: the pane made with the main frame, the view's NC editor on its viewport, a
// row's node as the editor's simulation, and Esc on the view back to the placement selection.
TEST_F(SheetEditorHostTest, TheNCDisplayRoutesTheViewToTheNCEditorUntilEsc)
{
    NCViewBar* pane = NCViewBar::GetInstance(nullptr);
    ASSERT_NE(pane, nullptr) << "the host makes the NC pane with the main frame";
    EXPECT_EQ(pane->GetParent(), frame);
    const boost::shared_ptr<MacRouterEditor> nc = host->GetNCEditor();
    ASSERT_TRUE(nc);
    EXPECT_EQ(nc->GetDrawer(), host->GetViewPort());

    NCViewFixture fx;
    host->SetNCDisplay(true);
    pane->InitBar("sheet", boost::make_shared<SequenceSimulateShapeList>(), fx.data, nc, "nc");
    pane->GetNCGrid()->ClearSelection();
    pane->GetNCGrid()->SelectRow(2, true);
    Settle();
    auto* simulation = dynamic_cast<NCSimulateAction*>(nc->GetActionObject().get());
    ASSERT_NE(simulation, nullptr);
    ASSERT_EQ(simulation->GetCutNodes()->size(), 1u);
    EXPECT_EQ(simulation->GetCutNodes()->front()->GetID(), fx.line->GetID());
    host->PaintView(); // the simulation draws over the sheet

    host->SetEditAction(DELETE_PARTPMT);
    host->SetNCDisplay(true);
    input.PointAt(host->GetView(), Pixel(700, 400));
    ASSERT_TRUE(YieldUntil([&] { return host->GetPromptId() == NCSimulateAction::PromptText; }))
        << "the mouse goes to the NC editor";
    host->GetView()->SetFocus();
    ASSERT_TRUE(YieldUntil([&] { return wxWindow::FindFocus() == host->GetView(); }));
    input.Key(WXK_ESCAPE);
    ASSERT_TRUE(YieldUntil([&] { return !host->IsNCDisplay(); })) << "14997 with 2 ends the NC display";
    EXPECT_EQ(CurrentType(), SELECT_PARTPMT);
    EXPECT_EQ(nc->GetActionObject().get(), simulation) << "the simulation stays";
}

// Leaving the NC pane ends the NC display and returns the view to the placement selection:
// the pane hidden, the pane showing another sheet's code, an action that a pane starts; a
// row of the sheet's code clicked in the pane shows it again; the pane goes out of sight
// with the view whose code it shows.
TEST_F(SheetEditorHostTest, LeavingTheNCPaneEndsTheNCDisplayAndClickingItsRowsShowsItAgain)
{
    NCViewBar* pane = NCViewBar::GetInstance(nullptr);
    ASSERT_NE(pane, nullptr);
    wxAuiPaneInfo& info = manager->GetPane(pane);
    ASSERT_TRUE(info.IsOk());
    auto show = [&](bool on) {
        info.Show(on);
        manager->Update();
        Settle();
    };
    NCViewFixture fx;
    auto fill = [&](const boost::shared_ptr<MacRouterEditor>& editor) {
        pane->InitBar("sheet", boost::make_shared<SequenceSimulateShapeList>(), fx.data, editor, "nc");
        Settle();
    };
    // The sheet's code in the pane, its first row chosen as the NC command leaves it.
    show(true);
    fill(host->GetNCEditor());
    EXPECT_TRUE(host->IsNCDisplay());

    // An edit ends it; a click on a row of the pane shows the code on the sheet again.
    host->SetEditAction(DELETE_PARTPMT);
    EXPECT_FALSE(host->IsNCDisplay());
    CGridListCtrlEx_CopyNC* grid = pane->GetNCGrid();
    const wxRect cell = grid->CellToRect(2, 1);
    const wxPoint at = grid->CalcScrolledPosition(cell.GetPosition()) + wxPoint(cell.width / 2, cell.height / 2);
    input.ClickAt(grid->GetGridWindow(), at);
    ASSERT_TRUE(YieldUntil([&] { return host->IsNCDisplay(); })) << "the clicked row shows on the sheet";
    EXPECT_EQ(host->GetPromptId(), NCSimulateAction::PromptText);

    // The pane closed: back to the placement selection.
    show(false);
    EXPECT_FALSE(host->IsNCDisplay());
    EXPECT_EQ(CurrentType(), SELECT_PARTPMT);

    // Another sheet's code in the pane takes the display from this one; when that sheet's view
    // goes, the pane goes out of sight with it.
    show(true);
    fill(host->GetNCEditor());
    host->SetEditAction(DELETE_PARTPMT);
    host->SetNCDisplay(true);
    {
        SheetEditorHost other(frame, frame, {nullptr, sheet.Placements(), sheet.Instances(), config, {}});
        fill(other.GetNCEditor());
        EXPECT_TRUE(other.IsNCDisplay());
        EXPECT_FALSE(host->IsNCDisplay());
        EXPECT_EQ(CurrentType(), SELECT_PARTPMT);
    }
    Settle();
    EXPECT_FALSE(pane->IsBarShown());

    // A layout action started from outside the view (as the add-part pane starts its own) takes
    // the view back at its next event, and stays.
    show(true);
    fill(host->GetNCEditor());
    ASSERT_TRUE(host->IsNCDisplay());
    host->GetEditor()->SetEditAction(DELETE_PARTPMT);
    input.PointAt(host->GetView(), Pixel(700, 400));
    ASSERT_TRUE(YieldUntil([&] { return !host->IsNCDisplay(); }));
    EXPECT_EQ(CurrentType(), DELETE_PARTPMT);
    EXPECT_EQ(host->GetPromptId(), 14640);
}

TEST_F(SheetEditorHostTest, AResetDialogOpensOnTheSheetAndCancelChangesNothing)
{
    bool shown = false;
    int result = -1;
    EXPECT_TRUE(AnswerModal<wxDialog>([&] { result = host->OpenResetDialog(SheetEditorHost::Reset::Corner); },
                                      [&](wxDialog& dialog) {
                                          shown = dialog.GetTitle() == "Reset all Corner Features";
                                          Click(&dialog, 2);
                                      }));
    EXPECT_TRUE(shown);
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(CommandsOf(host->GetViewKey()), 0u);
}

TEST_F(SheetEditorHostTest, ADrawingsPartsArePlacedAndARefusedDrawingIsReported)
{
    auto const folder = boost::make_shared<FolderNode>();
    EXPECT_TRUE(host->PlaceDrawing(FixturePath("dxf/plate-holes.dxf").string(), folder));
    EXPECT_EQ(CurrentType(), ADD_PARTPMT_FROM_DXFDWG);

    host->SetEditAction(DELETE_PARTPMT);
    // A missing drawing, and one whose square hole announces its vertex count twice (the
    // second time past a 32-bit integer): each refused with the reader's box naming it.
    for (char const* name : {"missing-drawing.dxf", "repeated-count.dxf"}) {
        SCOPED_TRACE(name);
        ScopedMessageBoxAnswers answers({IDOK});
        EXPECT_FALSE(host->PlaceDrawing(FixturePath(std::string("dxf/") + name).string(), folder));
        ASSERT_EQ(answers.AnsweredTexts().size(), 1u);
        EXPECT_NE(answers.AnsweredTexts()[0].find(name), std::string::npos) << "the file is named";
        EXPECT_EQ(CurrentType(), DELETE_PARTPMT) << "nothing placed";
    }
}

TEST_F(SheetEditorHostTest, TheInterferenceChecksRepairsUndoInOneStepAndClosingTheViewDropsTheCommands)
{
    auto const state = [&] {
        std::ostringstream out;
        for (auto const& cut : {StartCut(square, 0), StartCut(plate, 1)})
            out << cut->GetCacheData()->GetStartCutPt().X() << "," << cut->GetCacheData()->GetStartCutPt().Y() << " "
                << cut->GetCacheData()->GetLeadInGeom()->GetTotalLength() << "; ";
        return out.str();
    };
    std::string const crossing = state();
    ASSERT_TRUE(host->CheckInterference());
    std::string const repaired = state();
    EXPECT_NE(repaired, crossing);
    ASSERT_EQ(CommandsOf(host->GetViewKey()), 1u);
    auto const undo = CommandManager::GetInstance()->GetUndoCommands();
    EXPECT_EQ(undo->back()->GetCommandName(), ResourceText(SheetEditorHost::InterferenceText));
    EXPECT_TRUE(boost::dynamic_pointer_cast<SheetFeatureStateCommand>(undo->back()));
    ASSERT_TRUE(host->Undo());
    EXPECT_EQ(state(), crossing);
    ASSERT_TRUE(host->Redo());
    EXPECT_EQ(state(), repaired);
    EXPECT_FALSE(host->CheckInterference()) << "nothing left to repair";
    EXPECT_EQ(CommandsOf(host->GetViewKey()), 1u);

    ViewKey const key = host->GetViewKey();
    wxWindow* container = host->GetContainer();
    manager->DetachPane(container);
    host->GetView()->Destroy();
    Settle();
    EXPECT_EQ(host->GetView(), nullptr);
    EXPECT_EQ(CommandsOf(key), 0u);
    EXPECT_FALSE(host->Undo());
    container->Destroy();
    Settle();
}

TEST_F(SheetEditorHostTest, TheSheetsOutlineIsDrawnAndZoomAllShowsTheWholeSheet)
{
    EXPECT_EQ(CurrentType(), SELECT_PARTPMT) << "a sheet opens with the placement selection";
    // Zoomed in far, then Zoom All as the ribbon sends it.
    host->ZoomAt(8, Pixel(300, 200));
    ASSERT_TRUE(Menu(EditorViewHost::ZoomAllCommand));
    const wxSize size = host->GetView()->GetClientSize();
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, std::pair{SheetFixture::SheetWidth, SheetFixture::SheetHeight}}) {
        const wxPoint at = Pixel(x, y);
        EXPECT_TRUE(at.x >= 0 && at.y >= 0 && at.x < size.x && at.y < size.y) << x << ", " << y << " in view";
    }
    // The outline's colour along the edges, on the screen.
    const wxImage picture = ScreenOf(host->GetView());
    const unsigned char grey = SheetEditorHost::OutlineColor & 0xFF;
    for (const auto& [x, y] : {std::pair{500.0, SheetFixture::SheetHeight}, std::pair{0.0, 250.0},
                               std::pair{SheetFixture::SheetWidth, 400.0}, std::pair{800.0, 0.0}})
        EXPECT_TRUE(ColourNear(picture, Pixel(x, y), grey, grey, grey)) << "the outline at " << x << ", " << y;
    EXPECT_FALSE(ColourNear(picture, Pixel(300, 400), grey, grey, grey)) << "inside the sheet";
}

TEST_F(SheetEditorHostTest, TheWheelZoomsAboutTheCursorAndTheMiddleButtonAndViewOffsetPan)
{
    XButtons buttons;
    ASSERT_TRUE(buttons.IsReady());
    const wxPoint at = Pixel(300, 200);
    input.PointAt(host->GetView(), at);
    const auto before = WorldAt(*host->GetViewPort(), at);
    const double width = WorldWidth();
    buttons.Wheel(2);
    ASSERT_TRUE(YieldUntil([&] { return WorldWidth() < width * 0.7; }));
    EXPECT_NEAR(WorldWidth(), width / (EditorViewHost::WheelFactor * EditorViewHost::WheelFactor), width * 1e-6);
    const auto zoomed = WorldAt(*host->GetViewPort(), at);
    const double pixel = WorldWidth() / host->GetView()->GetClientSize().x;
    EXPECT_NEAR(zoomed.first, before.first, pixel);
    EXPECT_NEAR(zoomed.second, before.second, pixel) << "the point under the cursor stays";
    buttons.Wheel(-2);
    ASSERT_TRUE(YieldUntil([&] { return std::abs(WorldWidth() - width) < width * 1e-6; }));

    // The middle button drags the sheet with the pointer.
    buttons.Button(2, true);
    input.PointAt(host->GetView(), at + wxPoint(60, 40));
    buttons.Button(2, false);
    auto const dragged = WorldAt(*host->GetViewPort(), at + wxPoint(60, 40));
    EXPECT_NEAR(dragged.first, before.first, 2 * pixel * EditorViewHost::WheelFactor * EditorViewHost::WheelFactor);
    EXPECT_NEAR(dragged.second, before.second, 2 * pixel * EditorViewHost::WheelFactor * EditorViewHost::WheelFactor);
    EXPECT_EQ(sheet.Placements()->size(), 3u);

    // View Offset: the left button drags the view and selects nothing, until Esc.
    ASSERT_TRUE(Menu(EditorViewHost::ViewOffsetCommand));
    EXPECT_TRUE(host->IsViewOffset());
    const wxPoint from = Pixel(550, 100.5);
    const auto under = WorldAt(*host->GetViewPort(), from);
    input.PointAt(host->GetView(), from);
    BeforePress();
    input.Sim().MouseDown();
    Settle(60);
    input.PointAt(host->GetView(), from + wxPoint(-80, 30));
    input.Sim().MouseUp();
    Settle(60);
    auto const moved = WorldAt(*host->GetViewPort(), from + wxPoint(-80, 30));
    const double px = WorldWidth() / host->GetView()->GetClientSize().x;
    EXPECT_NEAR(moved.first, under.first, 2 * px);
    EXPECT_NEAR(moved.second, under.second, 2 * px);
    auto* selection = dynamic_cast<IPartPlacementSelection*>(host->GetEditor()->GetActionObject().get());
    ASSERT_NE(selection, nullptr);
    EXPECT_TRUE(selection->GetSelectedPartPmts()->empty());
    input.Key(WXK_ESCAPE);
    EXPECT_TRUE(YieldUntil([&] { return !host->IsViewOffset(); }));

    // The window zoom of the editor: two clicks, the window's width fills the view.
    ASSERT_TRUE(Menu(EditorViewHost::ZoomInCommand));
    EXPECT_EQ(CurrentType(), -2);
    input.ClickAt(host->GetView(), Pixel(100, 100));
    input.ClickAt(host->GetView(), Pixel(300, 300));
    EXPECT_TRUE(YieldUntil([&] { return WorldWidth() < 260; })) << WorldWidth();
    input.Key(WXK_ESCAPE);
    EXPECT_TRUE(YieldUntil([&] { return CurrentType() == SELECT_PARTPMT; })) << "Esc returns to the selection";
}

TEST_F(SheetEditorHostTest, UndoAndRedoFollowTheMenuIdsTheKeysAndTheirEnabledState)
{
    EXPECT_FALSE(Enabled(wxID_UNDO));
    EXPECT_FALSE(Enabled(EditorViewHost::UndoCommand));
    ASSERT_TRUE(Menu(EditorCommandIds::MenuId(EditorKind::Layout, DELETE_PARTPMT)));
    EXPECT_EQ(CurrentType(), DELETE_PARTPMT);
    input.ClickAt(host->GetView(), Pixel(550, 100.5));
    ASSERT_TRUE(YieldUntil([&] { return CommandsOf(host->GetViewKey()) == 1; }));
    EXPECT_TRUE(Enabled(wxID_UNDO));
    EXPECT_TRUE(Enabled(EditorViewHost::UndoCommand));
    EXPECT_FALSE(Enabled(EditorViewHost::RedoCommand));

    ASSERT_TRUE(Menu(EditorViewHost::UndoCommand));
    EXPECT_TRUE(sheet.Placements()->GetPartPlacementByID(single->GetID()));
    EXPECT_TRUE(Enabled(wxID_REDO));
    ASSERT_TRUE(Menu(wxID_REDO));
    EXPECT_FALSE(sheet.Placements()->GetPartPlacementByID(single->GetID()));

    // Ctrl+Z and Ctrl+Y on the view.
    input.Focus(host->GetView());
    input.Key('Z', wxMOD_CONTROL);
    ASSERT_TRUE(YieldUntil([&] { return sheet.Placements()->GetPartPlacementByID(single->GetID()) != nullptr; }));
    input.Key('Y', wxMOD_CONTROL);
    ASSERT_TRUE(YieldUntil([&] { return !sheet.Placements()->GetPartPlacementByID(single->GetID()); }));
    EXPECT_EQ(sheet.Placements()->size(), 2u) << "each key undid or redid once";
}

TEST_F(SheetEditorHostTest, EveryRowOfTheCreationTableStartsFromItsMenuIdAndEscReturnsToTheSelection)
{
    for (const int code : PartLayoutActionTable::AllCodes()) {
        if (code == ADD_PARTPMT_FROM_DATACENTER || code == ADD_PARTPMT_FROM_DXFDWG)
            continue; // the add-part pane and the drawing import, below
        const int id = EditorCommandIds::MenuId(EditorKind::Layout, code);
        host->SetNCDisplay(true);
        EXPECT_TRUE(Enabled(id)) << code;
        ASSERT_TRUE(Menu(id)) << code;
        EXPECT_FALSE(host->IsNCDisplay()) << "an edit command ends the NC display (" << code << ")";
        EXPECT_EQ(CurrentType(), code);
        input.Focus(host->GetView());
        input.Key(WXK_ESCAPE);
        EXPECT_TRUE(YieldUntil([&] { return CurrentType() == SELECT_PARTPMT; })) << "Esc after " << code;
    }
    EXPECT_FALSE(Enabled(EditorCommandIds::MenuId(EditorKind::Layout, 555))) << "no such row";

    // The add-part pane, shown and listing the parts of every folder.
    ASSERT_TRUE(Menu(EditorCommandIds::MenuId(EditorKind::Layout, ADD_PARTPMT_FROM_DATACENTER)));
    PrtPmtAddPane* add = PrtPmtAddPane::GetInstance(nullptr);
    ASSERT_TRUE(add);
    EXPECT_TRUE(wxAuiManager::GetManager(add)->GetPane(add).IsShown());

    // The reset dialogs and the interference check from their ids.
    bool shown = false;
    EXPECT_TRUE(AnswerModal<ResetLeadDataDlg>(
        [&] { Menu(EditorCommandIds::MenuId(EditorKind::Layout, SheetEditorHost::ResetLeadAction)); },
        [&](ResetLeadDataDlg& dialog) {
            shown = true;
            Click(&dialog, 2);
        }));
    EXPECT_TRUE(shown);
    ASSERT_TRUE(Menu(EditorCommandIds::MenuId(EditorKind::Layout, SheetEditorHost::InterferenceAction)));
    EXPECT_TRUE(YieldUntil([&] { return CommandsOf(host->GetViewKey()) == 1; })) << "the check's repairs";
}

} // namespace
} // namespace Quorvant
