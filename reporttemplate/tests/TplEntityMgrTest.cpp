// The entity manager: new entities with the design defaults, the property dialog of each kind
// with the data items of its page type, and property edits as one undoable command.
#include "reporttemplate/dialogs/GridColumnPresenter.h"
#include "reporttemplate/dialogs/GridEntityPropPresenter.h"
#include "reporttemplate/dialogs/LabelEntityPropPresenter.h"
#include "reporttemplate/edit/MoveEntityCommand.h"
#include "reporttemplate/edit/RptCmdManager.h"
#include "reporttemplate/edit/TplEntityMgr.h"
#include "reporttemplate/tests/FakeEntityPropDialogs.h"

#include "reportconfig/TplDesignConfigLoader.h"
#include "testsupport/TempDir.h"
#include "utility/ResourceModule.h"
#include "utility/UnitHelper.h"

#include <boost/pointer_cast.hpp>
#include <gtest/gtest.h>

#include <fstream>

namespace Quorvant {
namespace {

using namespace Testing;

// The column dialog answering OK after `change`, or Cancel without one.
class ScriptedColumnEditor : public IGridColumnEditor {
public:
    // Drives a real GridColumnPresenter in the order Init, Open, change, Confirm, and passes on
    // what Confirm returns. The items are stored before the check for Cancel, so they are recorded
    // in that case too.
    bool EditColumn(const GridColumnPtr& column, int unit, const BindItemListPtr& items) override
    {
        offered = items;
        if (!change)
            return false;
        GridColumnPresenter dlg;
        dlg.Init(column, unit, items);
        dlg.Open();
        change(dlg);
        return dlg.Confirm();
    }
    std::function<void(GridColumnPresenter&)> change;
    BindItemListPtr offered;
};

// The design configuration and the command manager are shared by the whole process. SetUp
// therefore puts known values in place and TearDown puts the earlier configuration back and
// empties the command lists, so no test depends on the one before it.
class TplEntityMgrTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without the
        // resources.
        ASSERT_TRUE(ResourceModule::Load()) << ResourceModule::LastError();
        // Fixes the resolution at 96 units per inch, on which the expected sizes rest: a row
        // height of 2.0 inches becomes 192.
        UnitHelper::Init(96);
        const auto file = m_dir.Path() / "design.xml";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the loader reads it. The tests below expect these very values:
        // justification 2, font size 120, bold 1, colour 255 and display unit 1.
        std::ofstream(file) << "<UserOption Version=\"1\"><TplTemplateParam Justification=\"2\" FontName=\"DejaVu Serif\""
                               " FontSize=\"120\" FontBold=\"1\" FontColor=\"255\"/>"
                               "<TplDisplayParam DisplayUnit=\"1\"/></UserOption>";
        // Init hands back the configuration it replaces, which is kept for TearDown.
        m_previous = TplDesignConfig::Init(TplDesignConfigLoader::LoadTplDesignConfig(file));
        // The tests count undo commands from zero, so commands left from elsewhere would spoil the
        // counts.
        RptCmdManager::GetInstance()->ClearAll();
    }
    void TearDown() override
    {
        TplDesignConfig::Init(m_previous);
        RptCmdManager::GetInstance()->ClearAll();
    }

    // Builds a page with one entity, or with an empty list if the entity is null. The flags of the
    // page and its list are cleared last, since the steps before may set them. The entity's own
    // flag is left as it is.
    static ReportTplPagePtr Page(tagReportTplPageType type, const ITplEntityPtr& entity)
    {
        ReportTplPagePtr page(new ReportTplPage);
        page->SetTplPageType(type);
        page->SetPaperWidth(793);
        page->SetPaperHeight(1122);
        page->SetLeftMargin(38);
        page->SetRightMargin(38);
        page->SetTopMargin(38);
        page->SetBottomMargin(38);
        page->SetTplEntityList(TplEntityListPtr(new TplEntityList));
        page->SetEntityGroupList(EntityGroupListPtr(new EntityGroupList));
        if (entity)
            page->GetTplEntityList()->push_back(entity);
        page->SetModified(0);
        page->GetTplEntityList()->SetModified(0);
        return page;
    }

    static size_t UndoCount() { return RptCmdManager::GetInstance()->GetUndoCommands()->size(); }
    // Undoes the newest command, the one at the back of the list. A failed ASSERT leaves this
    // helper but not the calling test, and it keeps back() from being called on an empty list.
    static void UndoLast()
    {
        ASSERT_GT(UndoCount(), 0u);
        EXPECT_TRUE(RptCmdManager::GetInstance()->Undo(RptCmdManager::GetInstance()->GetUndoCommands()->back()));
    }
    // The counterpart of UndoLast: takes the command at the back of the redo list, after the same
    // check for an empty list.
    static void RedoLast()
    {
        ASSERT_GT(RptCmdManager::GetInstance()->GetRedoCommands()->size(), 0u);
        EXPECT_TRUE(RptCmdManager::GetInstance()->Redo(RptCmdManager::GetInstance()->GetRedoCommands()->back()));
    }

    TempDir m_dir;
    TplDesignConfigPtr m_previous;
    FakeEntityPropDialogs m_dialogs;
    // A fresh key for each test, so a command can be checked for the view it was made for.
    const ViewKey m_view = ViewKeys::New();
};

// Checks for a copy of the template font. If an entity shared the object itself, changing the font
// of one text would change the template and with it the entities built later.
void ExpectTemplateFont(const FontParamPtr& font, const FontParamPtr& templateFont)
{
    ASSERT_TRUE(font);
    EXPECT_NE(font, templateFont) << "the values, not the object";
    EXPECT_EQ(font->GetFontName(), "DejaVu Serif");
    EXPECT_EQ(font->GetFontSize(), 120);
    EXPECT_EQ(font->IsFontBold(), 1);
    EXPECT_EQ(font->GetFontColor(), 255u);
}

TEST_F(TplEntityMgrTest, NewEntitiesTakeTheTemplateTextLookOnlyWhenTheyAreTexts)
{
    const FontParamPtr templateFont = TplDesignConfig::GetInstance()->GetTemplateParam()->GetFontParam();
    const auto column = boost::dynamic_pointer_cast<GridColumn>(TplEntityMgr::BuildDflTplEntity(ENTITY_GRID_COLUMN));
    ASSERT_TRUE(column);
    ExpectTemplateFont(column->GetHeaderFont(), templateFont);
    ExpectTemplateFont(column->GetFontParam(), templateFont);
    // The header and the cells of a column need separate copies, or a change to one would show in
    // the other.
    EXPECT_NE(column->GetHeaderFont(), column->GetFontParam());
    EXPECT_EQ(column->GetJustification(), 2);
    for (tagEntityType type : {ENTITY_STATIC_TEXT, ENTITY_FIELD}) {
        const auto text = boost::dynamic_pointer_cast<ITextTplEntity>(TplEntityMgr::BuildDflTplEntity(type));
        ASSERT_TRUE(text) << type;
        EXPECT_EQ(text->GetJustification(), 2);
        ExpectTemplateFont(text->GetFontParam(), templateFont);
    }

    const auto box = boost::dynamic_pointer_cast<BoxTplEntity>(TplEntityMgr::BuildDflTplEntity(ENTITY_BOX));
    ASSERT_TRUE(box);
    // A plainly constructed box is the yardstick: the manager must hand out a box with the
    // constructor's values, untouched by the template.
    const BoxTplEntity defaults;
    EXPECT_EQ(box->GetName(), defaults.GetName());
    EXPECT_EQ(box->IsShowBorder(), defaults.IsShowBorder());
    EXPECT_EQ(box->GetBorderThickness(), defaults.GetBorderThickness());
    EXPECT_EQ(box->IsFillObject(), defaults.IsFillObject());
    EXPECT_EQ(box->GetEntityRect(), defaults.GetEntityRect());

    // Covers the whole range of kinds, 1 to 11, and checks that each number yields an entity of
    // that same type. The neighbours 0 and 12 must give null.
    for (int type = 1; type <= 11; ++type) {
        const ITplEntityPtr e = TplEntityMgr::BuildDflTplEntity(static_cast<tagEntityType>(type));
        ASSERT_TRUE(e) << type;
        EXPECT_EQ(e->GetType(), type);
    }
    EXPECT_FALSE(TplEntityMgr::BuildDflTplEntity(static_cast<tagEntityType>(0)));
    EXPECT_FALSE(TplEntityMgr::BuildDflTplEntity(static_cast<tagEntityType>(12)));
    // Entities are looked up by id, so two of the same kind must not share one.
    EXPECT_NE(TplEntityMgr::BuildDflTplEntity(ENTITY_LINE)->GetID(), TplEntityMgr::BuildDflTplEntity(ENTITY_LINE)->GetID());
}

TEST_F(TplEntityMgrTest, EachKindOpensItsDialogWithTheItemsOfItsKind)
{
    struct Case {
        tagEntityType type;
        tagReportTplPageType page;
        const char* dialog;
        int itemKind; // -1: no items handed
        // Whether the dialog is also handed a list of types. Just its presence is checked, not
        // what is in it.
        bool types;
    };
    // A row with an item kind needs a page type that offers items of that kind, because the loop
    // expects a list that is not empty. This is why the page type varies between rows.
    const Case cases[] = {
        {ENTITY_STATIC_TEXT, TPL_PAGE_SHEET, "static", -1, false},
        {ENTITY_FIELD, TPL_PAGE_SHEET, "field", BIND_KIND_TEXT, true},
        {ENTITY_STATIC_IMAGE, TPL_PAGE_SHEET, "staticImg", -1, false},
        {ENTITY_DYNAMIC_IMAGE, TPL_PAGE_SHEET, "dynImg", BIND_KIND_PICTURE, false},
        {ENTITY_GRID, TPL_PAGE_TASK, "grid", BIND_KIND_LIST, false},
        {ENTITY_LINE, TPL_PAGE_SHEET, "line", -1, false},
        {ENTITY_BOX, TPL_PAGE_SHEET, "box", -1, false},
        {ENTITY_ELLIPSE, TPL_PAGE_SHEET, "ellipse", -1, false},
        {ENTITY_LABEL, TPL_PAGE_LABEL, "label", -1, false},
        {ENTITY_BARCODE, TPL_PAGE_LABEL, "barCode", BIND_KIND_BARCODE, true},
    };
    for (const Case& c : cases) {
        m_dialogs.calls.clear();
        const ITplEntityPtr e = TplEntityMgr::BuildDflTplEntity(c.type);
        const ReportTplPagePtr page = Page(c.page, e);
        // No edit is scripted in m_dialogs, so the dialog opens and closes without a change, and
        // the undo list must stay empty for every kind.
        TplEntityMgr::EditEntityProp(page, e, m_view, m_dialogs);
        ASSERT_EQ(m_dialogs.calls.size(), 1u) << c.dialog;
        const FakeEntityPropDialogs::Call& call = m_dialogs.calls[0];
        EXPECT_EQ(call.dialog, c.dialog);
        EXPECT_EQ(call.entity, e) << c.dialog;
        if (c.itemKind >= 0) {
            ASSERT_TRUE(call.items) << c.dialog;
            // Without this check an empty list would pass, since the loop below would have nothing
            // to compare.
            EXPECT_FALSE(call.items->empty()) << c.dialog;
            for (const BindItemPtr& item : *call.items)
                EXPECT_EQ(item->GetKind(), c.itemKind) << c.dialog << " " << item->GetName();
        }
        EXPECT_EQ(static_cast<bool>(call.types), c.types) << c.dialog;
        if (c.type == ENTITY_GRID) {
            // The 1 is the DisplayUnit from the design file written in SetUp.
            EXPECT_EQ(call.displayUnit, 1);
        }
        if (c.type == ENTITY_LABEL) {
            // The label dialog needs the page as well, as it edits the page margins along with the
            // label.
            EXPECT_EQ(call.page, page);
        }
        EXPECT_EQ(UndoCount(), 0u) << "nothing changed: " << c.dialog;
    }

    // A page type that offers nothing: the field dialog gets an empty list.
    m_dialogs.calls.clear();
    const ITplEntityPtr field = TplEntityMgr::BuildDflTplEntity(ENTITY_FIELD);
    TplEntityMgr::EditEntityProp(Page(TPL_PAGE_NONE, field), field, m_view, m_dialogs);
    ASSERT_EQ(m_dialogs.calls.size(), 1u);
    ASSERT_TRUE(m_dialogs.calls[0].items);
    EXPECT_TRUE(m_dialogs.calls[0].items->empty());

    // A table column has no dialog of its own; without installed dialogs nothing opens.
    m_dialogs.calls.clear();
    const ITplEntityPtr column = TplEntityMgr::BuildDflTplEntity(ENTITY_GRID_COLUMN);
    TplEntityMgr::EditEntityProp(Page(TPL_PAGE_SHEET, column), column, m_view, m_dialogs);
    EXPECT_TRUE(m_dialogs.calls.empty());
    // SetDlgFactory returns the factory that was installed. It must be put back at the end,
    // because m_dialogs dies with the fixture and the manager would be left with a dangling
    // pointer.
    IEntityPropDlgFactory* installed = TplEntityMgr::SetDlgFactory(nullptr);
    // The call without a dialogs argument uses the installed factory. With none installed it must
    // return quietly.
    TplEntityMgr::EditEntityProp(Page(TPL_PAGE_SHEET, field), field, m_view);
    EXPECT_TRUE(m_dialogs.calls.empty());
    TplEntityMgr::SetDlgFactory(&m_dialogs);
    TplEntityMgr::EditEntityProp(Page(TPL_PAGE_SHEET, field), field, m_view);
    EXPECT_EQ(m_dialogs.calls.size(), 1u);
    TplEntityMgr::SetDlgFactory(installed);
}

TEST_F(TplEntityMgrTest, ALabelsLiveEditsAreOneUndoableStepWithThePagesMargins)
{
    const auto label = boost::dynamic_pointer_cast<LabelTplEntity>(TplEntityMgr::BuildDflTplEntity(ENTITY_LABEL));
    label->SetEntityRect(QvRect(10, 20, 110, 70));
    const ReportTplPagePtr page = Page(TPL_PAGE_LABEL, label);
    // Plays the user in the dialog. Each LeaveEdit writes its value straight to the label or the
    // page, so the changes are in place although Confirm is never called.
    m_dialogs.editLabel = [](const ReportTplPagePtr& p, const LabelTplEntityPtr& l) {
        LabelEntityPropPresenter dlg;
        dlg.Init(p, l);
        dlg.Open();
        *dlg.Value(LabelEntityPropPresenter::IdWidth) = 50;
        dlg.LeaveEdit(LabelEntityPropPresenter::IdWidth);
        *dlg.Value(LabelEntityPropPresenter::IdLeftMargin) = 20;
        dlg.LeaveEdit(LabelEntityPropPresenter::IdLeftMargin);
        // Cancel: no Confirm.
    };
    TplEntityMgr::EditEntityProp(page, label, m_view, m_dialogs);
    // The left edge stays and the right one follows the new width: 10 + 50 = 60.
    EXPECT_EQ(label->GetEntityRect(), QvRect(10, 20, 60, 70));
    EXPECT_EQ(page->GetLeftMargin(), 20);
    // The changes to the label and to the page margin share one command, so a single undo takes
    // back both.
    ASSERT_EQ(UndoCount(), 1u);
    const IRptCmdPtr cmd = RptCmdManager::GetInstance()->GetUndoCommands()->back();
    EXPECT_EQ(cmd->GetView(), m_view);
    EXPECT_EQ(cmd->GetCommandName(), "Entity Properties");

    // Cleared here so that the flags found after the undo must come from the undo and not from the
    // edit.
    label->SetModified(0);
    page->SetModified(0);
    page->GetTplEntityList()->SetModified(0);
    UndoLast();
    EXPECT_EQ(label->GetEntityRect(), QvRect(10, 20, 110, 70));
    EXPECT_EQ(page->GetLeftMargin(), 38);
    EXPECT_EQ(label->IsModified(), 1);
    // The qualified call bypasses the virtual one and reads the object's own flag. The list's
    // ordinary IsModified also answers for its entities, so a modified label alone would make that
    // one true.
    EXPECT_EQ(page->QvData::IsModified(), 1);
    EXPECT_EQ(page->GetTplEntityList()->QvData::IsModified(), 1);
    // Undo writes the old values into the existing label instead of swapping in a copy. Other
    // commands that hold a pointer to it stay valid.
    EXPECT_EQ(page->GetTplEntityList()->front(), label) << "the same object";
    RedoLast();
    EXPECT_EQ(label->GetEntityRect(), QvRect(10, 20, 60, 70));
    EXPECT_EQ(page->GetLeftMargin(), 20);
}

TEST_F(TplEntityMgrTest, ATablesAddedColumnAndRowHeightComeBackOnUndo)
{
    const auto grid = boost::dynamic_pointer_cast<GridTplEntity>(TplEntityMgr::BuildDflTplEntity(ENTITY_GRID));
    const auto first = boost::dynamic_pointer_cast<GridColumn>(TplEntityMgr::BuildDflTplEntity(ENTITY_GRID_COLUMN));
    first->SetName("Num");
    // Differs from the template's 120, so the check after the undo can tell the column's earlier
    // values from the defaults.
    first->GetFontParam()->SetFontSize(90);
    grid->GetGridColumnList()->push_back(first);
    grid->SetRowHeight(96);
    const ReportTplPagePtr page = Page(TPL_PAGE_SHEET, grid);
    // The lambda below captures this editor by reference, so it must live until EditEntityProp has
    // returned.
    ScriptedColumnEditor editor;
    m_dialogs.editGrid = [&](const GridTplEntityPtr& g, int unit, const BindItemListPtr& items) {
        GridEntityPropPresenter dlg;
        dlg.Init(g, unit, items);
        dlg.Open();
        editor.change = [](GridColumnPresenter& column) { column.GetForm().name = "Added"; };
        // The editor is handed the new column and runs the change set just above. Confirm has to
        // succeed for the column to be kept.
        EXPECT_TRUE(dlg.AddColumn(editor));
        // EditColumn works on the selected column, so the first one is picked by index before its
        // header is changed.
        dlg.SelectColumn(0);
        // Replaces the script of the first call, which would otherwise run again and rename this
        // column to Added.
        editor.change = [](GridColumnPresenter& column) { column.GetForm().headerText = "No."; };
        EXPECT_TRUE(dlg.EditColumn(editor));
        dlg.GetForm().rowHeight = 2.0; // inches
        dlg.Confirm();
    };
    TplEntityMgr::EditEntityProp(page, grid, m_view, m_dialogs);
    ASSERT_EQ(grid->GetGridColumnList()->size(), 2u);
    // Kept beyond the undo, so the redo can be checked for bringing back this object and not a
    // rebuilt one.
    const GridColumnPtr added = grid->GetGridColumnList()->back();
    EXPECT_EQ(added->GetName(), "Added");
    EXPECT_EQ(first->GetHeaderText(), "No.");
    // 2.0 inches at 96 units per inch.
    EXPECT_EQ(grid->GetRowHeight(), 192);
    ASSERT_EQ(UndoCount(), 1u);

    UndoLast();
    ASSERT_EQ(grid->GetGridColumnList()->size(), 1u);
    // Undo has to reach two levels: the column list loses the added entry, and the column that
    // stays gets its header text back. Its name and font size were never edited and must come
    // through unchanged.
    EXPECT_EQ(grid->GetGridColumnList()->front(), first);
    EXPECT_EQ(first->GetHeaderText(), "Column Title");
    EXPECT_EQ(first->GetName(), "Num");
    EXPECT_EQ(first->GetFontParam()->GetFontSize(), 90);
    EXPECT_EQ(grid->GetRowHeight(), 96);
    // The list's own flag has to be set, since the undo changed which columns it holds.
    EXPECT_EQ(grid->GetGridColumnList()->QvData::IsModified(), 1);
    RedoLast();
    ASSERT_EQ(grid->GetGridColumnList()->size(), 2u);
    EXPECT_EQ(grid->GetGridColumnList()->back(), added);
    EXPECT_EQ(first->GetHeaderText(), "No.");
    EXPECT_EQ(grid->GetRowHeight(), 192);
}

TEST_F(TplEntityMgrTest, ACancelledDialogAddsNoCommandAndAChangedFontDoes)
{
    const ITplEntityPtr text = TplEntityMgr::BuildDflTplEntity(ENTITY_STATIC_TEXT);
    const ReportTplPagePtr page = Page(TPL_PAGE_SHEET, text);
    // Nothing is scripted, which stands for Cancel. A command is added when the entity has
    // changed, not because a dialog was open.
    TplEntityMgr::EditEntityProp(page, text, m_view, m_dialogs);
    EXPECT_EQ(UndoCount(), 0u);

    const FontParamPtr font = boost::dynamic_pointer_cast<ITextTplEntity>(text)->GetFontParam();
    // Changes the font in place, so the text holds the same font pointer before and after. The
    // change can be noticed only by comparing font values with a copy taken before the dialog
    // opened.
    m_dialogs.edit = [&](const ITplEntityPtr&) { font->SetFontSize(200); };
    TplEntityMgr::EditEntityProp(page, text, m_view, m_dialogs);
    ASSERT_EQ(UndoCount(), 1u);
    UndoLast();
    // The old size is written back into the font the text already had, so the pointer fetched
    // above still sees it: 200 goes back to 120.
    EXPECT_EQ(boost::dynamic_pointer_cast<ITextTplEntity>(text)->GetFontParam(), font) << "the entity's own font";
    EXPECT_EQ(font->GetFontSize(), 120);
    RedoLast();
    EXPECT_EQ(font->GetFontSize(), 200);
}

TEST_F(TplEntityMgrTest, AMoveThenALabelResizeThenTwoUndosLeaveTheLabelWhereItStarted)
{
    const auto label = boost::dynamic_pointer_cast<LabelTplEntity>(TplEntityMgr::BuildDflTplEntity(ENTITY_LABEL));
    label->SetEntityRect(QvRect(10, 10, 60, 40));
    const ReportTplPagePtr page = Page(TPL_PAGE_LABEL, label);
    TplEntityListPtr moved(new TplEntityList);
    moved->push_back(label);
    TplEntityListPtr targets(new TplEntityList);
    // The target is a clone that carries the wanted position, 100 to the right. The label itself
    // stays at 10 until the command runs.
    ITplEntityPtr target = boost::dynamic_pointer_cast<ITplEntity>(label->Clone());
    target->MoveEntity(100, 0);
    targets->push_back(target);
    IRptCmdPtr move(new MoveEntityCommand(m_view, page->GetTplEntityList(), moved, targets));
    // The command is carried out before it is handed to the manager, so it enters the undo list as
    // a step already done.
    move->Do();
    RptCmdManager::GetInstance()->AddCommand(move);
    EXPECT_EQ(label->GetEntityRect(), QvRect(110, 10, 160, 40));

    m_dialogs.editLabel = [](const ReportTplPagePtr& p, const LabelTplEntityPtr& l) {
        LabelEntityPropPresenter dlg;
        dlg.Init(p, l);
        dlg.Open();
        *dlg.Value(LabelEntityPropPresenter::IdWidth) = 80;
        // Confirm applies the width still being edited, without a LeaveEdit before it: 110 + 80 =
        // 190.
        dlg.Confirm(LabelEntityPropPresenter::IdWidth);
    };
    TplEntityMgr::EditEntityProp(page, label, m_view, m_dialogs);
    EXPECT_EQ(label->GetEntityRect(), QvRect(110, 10, 190, 40));
    // The newest step goes first: the resize returns the label to 110 to 160, then the move takes
    // it back to 10 to 60. This works only if both commands act on the same label object. Had the
    // first undo put a copy on the page, the second would move an object that is no longer there.
    UndoLast();
    UndoLast();
    EXPECT_EQ(label->GetEntityRect(), QvRect(10, 10, 60, 40));
}

} // namespace
} // namespace Quorvant
