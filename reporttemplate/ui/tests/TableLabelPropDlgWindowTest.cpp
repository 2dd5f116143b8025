// The table, column and label property dialogs under Xvfb: each opens from its template with
// its entity's values; the table's column buttons and OK work on the table; a real click from
// the label's width edit onto another edit moves the label's right side and repaints the
// preview, and Enter on OK with an edit focused applies that edit.
#include "uilib/ui/tests/UiTestSupport.h"

#include "reporttemplate/dialogs/ui/GridColumnDlg.h"
#include "reporttemplate/dialogs/ui/GridEntityPropDlg.h"
#include "reporttemplate/dialogs/ui/LabelDrawStatic.h"
#include "reporttemplate/dialogs/ui/LabelEntityPropDlg.h"
#include "reporttemplate/dialogs/ui/WxEntityPropDlgFactory.h"
#include "reporttemplate/edit/RptCmdManager.h"
#include "reporttemplate/edit/TplEntityMgr.h"
#include "uilib/ui/ExListBoxEvents.h"
#include "reporttemplate/tests/FakeChoosers.h"
#include "reporttemplate/ui/tests/PropDlgWindowSupport.h"
#include "uilib/ui/ColorStatic.h"
#include "uilib/ui/ListBoxEx.h"
#include "uilib/ui/QvNumberEditBox.h"
#include "utility/UnitHelper.h"
#include "drawwrapper/ui/tests/ScreenPicture.h"
#include "reporttemplate/dialogs/LabelEntityPropPresenter.h"
#include "utility/MessageSink.h"

namespace Quorvant {
namespace {

using namespace Testing;

class TableLabelPropDlgWindow : public PropDlgWindowTest {
protected:
    // Lengths are kept in pixels and shown in the page's unit. At 96 to the inch, 96 pixels read
    // 1.00 in inches and 2.54 in centimetres; the texts expected below rest on this.
    void SetUp() override { UnitHelper::Init(96); }
    // Sends real keys and clicks, which move the focus. The Click helper of the base class only
    // sends a button event and leaves the focus where it is.
    Input m_input;
};

// Add answered with a named column and no dialog.
class NamingColumnEditor : public IGridColumnEditor {
public:
    // Returning true stands for OK in the column dialog, so the caller keeps the column; the name
    // marks it among the others.
    bool EditColumn(const GridColumnPtr& column, int, const BindItemListPtr&) override
    {
        column->SetName("Added");
        column->SetColumnWidth(48);
        return true;
    }
};

TEST_F(TableLabelPropDlgWindow, TheTableDialogShowsItsTableAndItsButtonsWorkOnTheColumns)
{
    GridTplEntityPtr grid(new GridTplEntity);
    grid->SetName("Parts");
    grid->SetRowHeight(96);
    grid->SetRowLineColor(RGB(1, 2, 3));
    GridColumnPtr num(new GridColumn);
    num->SetName("Num");
    num->SetColumnWidth(96);
    grid->GetGridColumnList()->push_back(num);
    grid->SetModified(0);
    // The column list carries a modified flag of its own, apart from the table's, so both are
    // cleared.
    grid->GetGridColumnList()->SetModified(0);
    NamingColumnEditor editor;
    FakeColorChooser colors;
    colors.answers = {RGB(200, 0, 0)};
    GridEntityPropDlg dialog;
    // Unit 1 is inches: the row height of 96 shows as "1.00". The column dialog further down is
    // given 2, for centimetres.
    dialog.Init(grid, 1, BindItemListPtr(new BindItemList));
    dialog.SetColumnEditor(&editor);
    dialog.SetColorChooser(&colors);
    const int result = RunModal(dialog, [&] {
        EXPECT_EQ(dialog.GetTemplateID(), 137);
        EXPECT_EQ(dialog.GetTitle(), "Grid Property");
        ExpectControls(&dialog, {1054, 1046, 1047, 1034, 1085, 1036, 1037, 1038, 1014, 1017, 1018, 1020, 2021, 1015,
                                 1019, 1022, 1024, 1023, 1016, 1025, 1026, 1028, 1027, 2055});
        EXPECT_EQ(Text(&dialog, GridEntityPropDlg::IdName), "Parts");
        EXPECT_EQ(Text(&dialog, GridEntityPropDlg::IdRowHeight), "1.00");
        auto* list = Control<ListBoxEx>(&dialog, GridEntityPropDlg::IdColumns);
        ASSERT_TRUE(list);
        ASSERT_EQ(list->GetCount(), 1u);
        // An entry starts with the column's name and ends with its width. The test leaves open
        // what stands between them.
        EXPECT_TRUE(list->GetString(0).StartsWith("Num"));
        EXPECT_TRUE(list->GetString(0).EndsWith("1.00"));
        EXPECT_EQ(Control<wxChoice>(&dialog, 1026)->GetCount(), 3u);
        EXPECT_EQ(SwatchColor(&dialog, GridEntityPropDlg::IdRowLineSwatch), RGB(1, 2, 3));

        // The new column goes to the end and becomes the selected one, which is what the next
        // button works on.
        Click(&dialog, GridEntityPropDlg::IdAdd);
        ASSERT_EQ(list->GetCount(), 2u);
        EXPECT_EQ(list->GetSelection(), 1);
        // The selection moves along with the column, so pressing the button again would go on with
        // the same one. Num is now last.
        Click(&dialog, GridEntityPropDlg::IdMoveUp);
        EXPECT_EQ(list->GetSelection(), 0);
        EXPECT_TRUE(list->GetString(0).StartsWith("Added"));
        EXPECT_EQ(grid->GetGridColumnList()->back(), num);
        // The Delete key on the list deletes the selected column; Add brings one back.
        wxCommandEvent key(wxEVT_EXLISTBOX_DELETE, GridEntityPropDlg::IdColumns);
        // Sent from the list itself: a command event climbs to the parent windows, so the dialog
        // can handle it as it would after a real key.
        key.SetEventObject(list);
        list->ProcessWindowEvent(key);
        ASSERT_EQ(list->GetCount(), 1u);
        // After the delete the selection falls on the entry that took the place, not on nothing,
        // so the buttons still have a column to work on.
        EXPECT_EQ(list->GetSelection(), 0);
        EXPECT_EQ(grid->GetGridColumnList()->front(), num);
        // Brings back the order Added, Num, which both the drag below and the checks after OK
        // expect.
        Click(&dialog, GridEntityPropDlg::IdAdd);
        Click(&dialog, GridEntityPropDlg::IdMoveUp);

        // A drag moves only the list box's entries: the list shows the table's order again.
        const wxString first = list->GetString(0), second = list->GetString(1);
        // Imitates what a drag leaves behind: the texts read Num, Added, with the dragged "Added"
        // selected at 1, while the table still holds Added, Num. After the event the texts must
        // follow the table again and the selection must go to 0, where Added stands.
        list->SetString(0, second);
        list->SetString(1, first);
        list->SetSelection(1);
        wxCommandEvent dropped(wxEVT_EXLISTBOX_SELCHANGE, GridEntityPropDlg::IdColumns);
        dropped.SetEventObject(list);
        list->ProcessWindowEvent(dropped);
        EXPECT_EQ(list->GetString(0), first);
        EXPECT_EQ(list->GetString(1), second);
        EXPECT_EQ(list->GetSelection(), 0) << "the dragged entry where its column stands";

        Click(&dialog, GridEntityPropDlg::IdRowLineColor);
        EXPECT_EQ(SwatchColor(&dialog, GridEntityPropDlg::IdRowLineSwatch), RGB(200, 0, 0));
        // Entry 2 is the dotted style, checked on the table after OK.
        Select(&dialog, GridEntityPropDlg::IdRowLineStyle, 2);
        Click(&dialog, 1);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(colors.initials.at(0), RGB(1, 2, 3));
    EXPECT_EQ(grid->GetRowLineColor(), RGB(200, 0, 0));
    EXPECT_EQ(grid->GetRowLineStyle(), LINE_STYLE_DOTTED);
    // Not edited, so the height must survive the way through its text: 96 shows as "1.00" and
    // comes back as 96.
    EXPECT_EQ(grid->GetRowHeight(), 96);
    ASSERT_EQ(grid->GetGridColumnList()->size(), 2u);
    EXPECT_EQ(grid->GetGridColumnList()->front()->GetName(), "Added");
}

TEST_F(TableLabelPropDlgWindow, TheColumnDialogShowsItsColumnInTheUnitAndWritesWhatChanged)
{
    GridColumnPtr column(new GridColumn);
    column->SetName("Num");
    column->SetHeaderText("No.");
    column->SetColumnWidth(96);
    column->SetJustification(TEXT_JUST_CENTER);
    column->SetModified(0);
    BindItemListPtr fields(new BindItemList);
    fields->emplace_back(new BindItem(BIND_ROW_NUM, BIND_KIND_TEXT, "Num"));
    FakeFontChooser fonts;
    GridColumnDlg dialog;
    // Unit 2 is centimetres, so the width of 96 pixels, one inch, is shown as 2.54.
    dialog.Init(column, 2, fields);
    dialog.SetFontChooser(&fonts);
    const int result = RunModal(dialog, [&] {
        EXPECT_EQ(dialog.GetTemplateID(), 138);
        EXPECT_EQ(dialog.GetTitle(), "Add/Edit Column");
        ExpectControls(&dialog, {1054, 769, 768, 1027, 1028, 1029, 2055, 2020, 925});
        EXPECT_EQ(Text(&dialog, GridColumnDlg::IdName), "Num");
        EXPECT_EQ(Text(&dialog, GridColumnDlg::IdHeaderText), "No.");
        EXPECT_EQ(Text(&dialog, GridColumnDlg::IdWidth), "2.54");
        EXPECT_TRUE(Control<wxRadioButton>(&dialog, GridColumnDlg::IdCenter)->GetValue());
        // The one field passed in plus the empty entry before it; entry 1, chosen below, is
        // therefore the field Num.
        EXPECT_EQ(Control<wxChoice>(&dialog, GridColumnDlg::IdBinding)->GetCount(), 2u);
        // Each font button asks the chooser once, which is why two openings are expected after OK.
        Click(&dialog, GridColumnDlg::IdHeaderFont);
        Click(&dialog, GridColumnDlg::IdContentFont);
        // 5.08 cm is two inches, stored as 2 * 96 = 192 pixels.
        Control<wxTextCtrl>(&dialog, GridColumnDlg::IdWidth)->SetValue("5.08");
        Select(&dialog, GridColumnDlg::IdBinding, 1);
        Click(&dialog, 1);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(fonts.initials.size(), 2u);
    EXPECT_EQ(column->GetColumnWidth(), 192);
    EXPECT_EQ(column->GetBindItemType(), BIND_ROW_NUM);
    EXPECT_EQ(column->GetHeaderText(), "No.");
    EXPECT_EQ(column->IsModified(), 1);
}

TEST_F(TableLabelPropDlgWindow, ALabelEditLeftByARealClickMovesTheLabelAndRepaintsThePreview)
{
    LabelTplEntityPtr label(new LabelTplEntity);
    label->SetName("Label");
    // The edits show sizes, not sides: 110 - 10 = 100 for the width and 70 - 20 = 50 for the
    // height.
    label->SetEntityRect(QvRect(10, 20, 110, 70));
    label->SetModified(0);
    ReportTplPagePtr page(new ReportTplPage);
    page->SetPaperWidth(793);
    page->SetPaperHeight(1122);
    page->SetModified(0);
    LabelEntityPropDlg dialog;
    dialog.Init(page, label);
    const int result = RunModal(dialog, [&] {
        EXPECT_EQ(dialog.GetTemplateID(), 30171);
        EXPECT_EQ(dialog.GetTitle(), "Label Property");
        ExpectControls(&dialog, {1054, 768, 769, 1014, 1017, 1018, 1020, 2021, 1019, 1022, 1298, 1300, 770, 771, 772,
                                 773, 774, 775, 1372});
        EXPECT_EQ(Text(&dialog, 768), "100");
        EXPECT_EQ(Text(&dialog, 769), "50");
        EXPECT_EQ(Text(&dialog, 770), "793");
        LabelDrawStatic* preview = dialog.GetPreview();
        ASSERT_TRUE(preview);
        EXPECT_EQ(DialogBuilder::FindControl(&dialog, LabelEntityPropDlg::IdPreview), preview);
        // Real keys and clicks need the window on the screen, so the test waits for it before
        // sending any.
        ASSERT_TRUE(YieldUntil([&] { return dialog.IsShownOnScreen(); }));
        int paints = 0;
        // Counts paints without replacing them: Skip passes the event on to the control's own
        // handler, without which the preview would not be drawn.
        preview->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
            ++paints;
            event.Skip();
        });
        // Stays 0 when the layout holds no label, and the comparison of widths further down is
        // then left out.
        const int labelWidthBefore = preview->GetLayout().labels.empty() ? 0 : preview->GetLayout().labels[0].Width();

        auto* width = Control<QvNumberEditBox>(&dialog, 768);
        auto* height = Control<QvNumberEditBox>(&dialog, 769);
        ASSERT_TRUE(width && height);
        m_input.Focus(width);
        // Selects the old text so that typing replaces it; otherwise 50 would be added to the 100
        // already there.
        width->SelectAll();
        m_input.Type("50");
        EXPECT_EQ(label->GetEntityRect().right, 110) << "not while typing";
        // Lets paints still under way finish, so that the count reset next takes in only those
        // that follow the click.
        Settle(100);
        paints = 0;
        // The click takes the focus from the width edit, and leaving the edit is what applies it:
        // the right side becomes 10 + 50 = 60 and the left stays.
        m_input.ClickOn(height);
        EXPECT_EQ(wxWindow::FindFocus(), height);
        EXPECT_EQ(label->GetEntityRect(), QvRect(10, 20, 60, 70));
        EXPECT_EQ(label->IsModified(), 1);
        // The repaint is only requested by the change and arrives later through the event loop, so
        // the test has to let events run.
        EXPECT_TRUE(YieldUntil([&] { return paints > 0; }));
        if (labelWidthBefore > 0) {
            EXPECT_LT(preview->GetLayout().labels.at(0).Width(), labelWidthBefore);
        }

        // Enter on OK moves no focus: the focused height edit is applied first.
        height->SelectAll();
        m_input.Type("30");
        // The height of 30 moves the bottom to 20 + 30 = 50. Without applying the focused edit
        // first, OK would close with the bottom still at 70.
        Click(&dialog, 1);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(label->GetEntityRect(), QvRect(10, 20, 60, 50));
    // The paper's sizes are shown in the dialog too, but nothing was typed there, so the page must
    // not count as changed.
    EXPECT_EQ(page->IsModified(), 0);
}

// Columns typed with real keys until the frame passes the page's right margin: the preview
// draws the label past it crossed in red and says under the paper how many do not fit, while
// the labels inside stay black; OK then asks before it keeps the frame.
TEST_F(TableLabelPropDlgWindow, ThePreviewMarksTheLabelsThatDoNotFitThePage)
{
    LabelTplEntityPtr label(new LabelTplEntity);
    label->SetEntityRect(QvRect(0, 0, 100, 50));
    // Two rows of one column make two labels. With no space between them, neighbouring labels
    // share their edges, which matters when red pixels are counted below.
    label->SetRowCount(2);
    label->SetColumnCount(1);
    label->SetRowSpace(0);
    label->SetColumnSpace(0);
    ReportTplPagePtr page(new ReportTplPage);
    page->SetPaperWidth(300);
    page->SetPaperHeight(200);
    LabelEntityPropDlg dialog;
    dialog.Init(page, label);
    // Records each message and answers yes to it, so the question asked by OK lets the dialog
    // close and its text can be looked for afterwards.
    struct Answers : MessageSink {
        int Show(const MessageRequest& request) override
        {
            texts.push_back(request.text);
            return AnswerYes;
        }
        std::vector<std::string> texts;
    };
    auto answers = std::make_shared<Answers>();
    ScopedMessageSink scope(answers);
    // Counts the reddish pixels of an area, its right and bottom edges included, after cutting the
    // area to the picture so that no pixel outside is read. The limits let pixels blended with the
    // background count too.
    const auto red = [](const wxImage& picture, const QvRect& r) {
        int count = 0;
        for (int x = std::max(0, r.left); x <= std::min(r.right, picture.GetWidth() - 1); ++x)
            for (int y = std::max(0, r.top); y <= std::min(r.bottom, picture.GetHeight() - 1); ++y)
                count += picture.GetRed(x, y) > 150 && picture.GetGreen(x, y) < 100 && picture.GetBlue(x, y) < 100;
        return count;
    };
    const int result = RunModal(dialog, [&] {
        LabelDrawStatic* preview = dialog.GetPreview();
        ASSERT_TRUE(preview);
        ASSERT_TRUE(YieldUntil([&] { return dialog.IsShownOnScreen(); }));
        Settle(100);
        EXPECT_TRUE(preview->GetNote().empty()) << "two labels, both inside";
        LabelPreviewLayout layout = preview->GetLayout();
        ASSERT_EQ(layout.labels.size(), 2u);
        // The starting point has to be free of red, or the counts after the change would prove
        // nothing.
        EXPECT_EQ(red(ScreenPicture(preview), layout.paper), 0);

        // Four columns of 100 on a paper of 300: the last of each row does not fit.
        auto* columns = Control<QvNumberEditBox>(&dialog, LabelEntityPropPresenter::IdColumnCount);
        auto* width = Control<QvNumberEditBox>(&dialog, 768);
        ASSERT_TRUE(columns && width);
        m_input.Focus(columns);
        columns->SelectAll();
        m_input.Type("4");
        // The click into another edit applies the column count; until the focus leaves, the label
        // still has one column.
        m_input.ClickOn(width);
        EXPECT_EQ(label->GetColumnCount(), 4);
        // The note appears once the new layout is known, and the pause after it gives the paint
        // time to reach the screen before the picture is taken.
        ASSERT_TRUE(YieldUntil([&] { return !preview->GetNote().empty(); }));
        Settle(100);
        layout = preview->GetLayout();
        ASSERT_EQ(layout.labels.size(), 8u);
        // The labels run row by row, so indexes 3 and 7 are the fourth column. The third column
        // ends at exactly 300 and still fits.
        EXPECT_EQ(layout.fits, (std::vector<bool>{true, true, true, false, true, true, true, false}));
        EXPECT_EQ(preview->GetNote(), "2 of the 8 labels do not fit the page (crossed in red).");
        const wxImage shown = ScreenPicture(preview);
        for (size_t i = 0; i < layout.labels.size(); ++i) {
            const QvRect& r = layout.labels[i];
            // The inside of the cell, clear of the borders the neighbours share.
            const QvRect inner{r.left + 3, r.top + 3, r.right - 3, r.bottom - 3};
            if (layout.fits[i])
                EXPECT_EQ(red(shown, inner), 0) << "label " << i << " inside";
            else
                EXPECT_GT(red(shown, inner), 10) << "label " << i << " crossed";
        }
        // Takes in everything from just under the paper to the bottom of the control, where the
        // note is written in red.
        EXPECT_GT(red(shown, {0, layout.paper.bottom + 1, shown.GetWidth() - 1, shown.GetHeight() - 1}), 20)
            << "the line under the paper";
        Click(&dialog, 1);
    });
    EXPECT_EQ(result, wxID_OK);
    // (The test process has no workbook: the box that says so is not the question.)
    EXPECT_EQ(std::count_if(answers->texts.begin(), answers->texts.end(),
                            [](const std::string& text) { return text.rfind("Not every label fits", 0) == 0; }),
              1)
        << "OK asks about the frame";
}

TEST_F(TableLabelPropDlgWindow, EveryKindsDialogOpensFromTheEntityManager)
{
    // The factory is shared by the whole process. Setting it to null hands back the one in place,
    // which is kept and restored at the end so that later tests find it again.
    IEntityPropDlgFactory* previous = TplEntityMgr::SetDlgFactory(nullptr);
    WxEntityPropDlgFactory::Install();
    // The command manager is a single shared object, so commands left by other tests must go
    // before the check that nothing can be undone.
    RptCmdManager::GetInstance()->ClearAll();
    const std::pair<tagEntityType, int> kinds[] = {
        {ENTITY_STATIC_TEXT, 133}, {ENTITY_FIELD, 157}, {ENTITY_STATIC_IMAGE, 136}, {ENTITY_DYNAMIC_IMAGE, 30160},
        {ENTITY_GRID, 137},        {ENTITY_LINE, 131},  {ENTITY_BOX, 132},          {ENTITY_ELLIPSE, 156},
        {ENTITY_LABEL, 30171},     {ENTITY_BARCODE, 30172}};
    for (const auto& [type, templateId] : kinds) {
        const ITplEntityPtr entity = TplEntityMgr::BuildDflTplEntity(type);
        ReportTplPagePtr page(new ReportTplPage);
        // Labels and barcodes are opened on a label page, the other kinds on a sheet page.
        page->SetTplPageType(type == ENTITY_LABEL || type == ENTITY_BARCODE ? TPL_PAGE_LABEL : TPL_PAGE_SHEET);
        page->SetPaperWidth(793);
        page->SetPaperHeight(1122);
        int seen = 0;
        // Has to be queued before EditEntityProp, which does not return until its dialog closes.
        // The call runs inside that dialog's modal loop, finds it among the top-level windows,
        // notes its template and ends it with 2, the Cancel button's id.
        wxTheApp->CallAfter([&seen] {
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* dialog = dynamic_cast<QVDialog*>(window); dialog && dialog->IsModal()) {
                    seen = dialog->GetTemplateID();
                    dialog->EndModal(2);
                }
        });
        TplEntityMgr::EditEntityProp(page, entity, ViewKeys::New());
        // If no modal dialog was found, seen is still 0, which is no template in the table.
        EXPECT_EQ(seen, templateId) << type;
    }
    EXPECT_TRUE(RptCmdManager::GetInstance()->GetUndoCommands()->empty()) << "cancelled: nothing to undo";
    TplEntityMgr::SetDlgFactory(previous);
}

} // namespace
} // namespace Quorvant
