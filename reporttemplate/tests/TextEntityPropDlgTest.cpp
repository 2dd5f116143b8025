// The static text, field and bar-code property dialogs without their windows: what they show
// on opening, what OK writes and marks, the binding modes and the font button.
#include "reporttemplate/dialogs/BarCodeEntityPropPresenter.h"
#include "reporttemplate/dialogs/FieldEntityPropPresenter.h"
#include "reporttemplate/dialogs/StaticEntityPropPresenter.h"
#include "reporttemplate/tests/FakeChoosers.h"
#include "utility/ResourceModule.h"
#include "utility/UnitHelper.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// The combo box puts an empty entry in front, so in the tests Part Name is at position 1, Part
// Size at 2 and Task Name at 3.
BindItemListPtr TextItems()
{
    BindItemListPtr items(new BindItemList);
    items->emplace_back(new BindItem(BIND_PART_NAME, BIND_KIND_TEXT, "Part Name"));
    items->emplace_back(new BindItem(BIND_PART_SIZE, BIND_KIND_TEXT, "Part Size"));
    items->emplace_back(new BindItem(BIND_TASK_NAME, BIND_KIND_TEXT, "Task Name"));
    return items;
}

// Behind the empty entry of its list, Customer is at position 1 and Order at 2.
ExtPropTypeListPtr ExtTypes()
{
    ExtPropTypeListPtr types(new ExtPropTypeList);
    types->emplace_back(new ExtPropType("Customer", BDT_STRING));
    types->emplace_back(new ExtPropType("Order", BDT_INT));
    return types;
}

void GiveFont(ITextTplEntity& entity)
{
    // The pointer refers to the entity's own font, so the setters below change the entity directly
    // and nothing has to be handed back.
    FontParamPtr font = entity.GetFontParam();
    font->SetFontName("DejaVu Sans");
    // The size is in tenths of a point, so 100 is 10 pt.
    font->SetFontSize(100);
    font->IsFontBold(1);
    font->SetFontColor(RGB(10, 20, 30));
}

StaticTplEntityPtr MakeStatic()
{
    StaticTplEntityPtr e(new StaticTplEntity);
    e->SetName("Title");
    e->SetText("Line one\nLine two");
    e->SetJustification(TEXT_JUST_CENTER);
    GiveFont(*e);
    // Cleared last, so that only the dialog can set the mark the tests look for.
    e->SetModified(0);
    return e;
}

// Stores a bind type and an extended property name side by side. A name that is not empty makes
// the dialog open in extend mode and the type is then only kept, so tests choose the opening mode
// through extName.
FieldTplEntityPtr MakeField(tagBindItemType type, const std::string& extName)
{
    FieldTplEntityPtr e(new FieldTplEntity);
    e->SetName("Field");
    e->SetJustification(TEXT_JUST_RIGHT);
    GiveFont(*e);
    e->SetBindItemType(type);
    e->SetExtPropName(extName);
    e->SetModified(0);
    return e;
}

// The kind is a plain number, the position in the dialog's kind list, so a test can also store one
// that the list does not have.
BarCodeTplEntityPtr MakeBarCode(int kind, tagBindItemType type, const std::string& extName)
{
    BarCodeTplEntityPtr e(new BarCodeTplEntity);
    e->SetName("Code");
    e->SetContent("12345");
    e->SetBarCodeType(kind);
    e->SetBindItemType(type);
    e->SetExtPropName(extName);
    e->SetModified(0);
    return e;
}

class TextEntityPropDlg : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ResourceModule::Load()) << ResourceModule::LastError();
        // The font button converts between tenths of a point and pixels, so the pixel heights
        // expected below hold only at this fixed 96 dots per inch.
        UnitHelper::Init(96);
    }
};

} // namespace

TEST_F(TextEntityPropDlg, OkWithoutChangesWritesNothingAndLeavesTheFlag)
{
    {
        StaticEntityPropPresenter dlg;
        const StaticTplEntityPtr e = MakeStatic();
        dlg.Init(e);
        dlg.Open();
        EXPECT_EQ(dlg.GetForm().name, "Title");
        EXPECT_EQ(dlg.GetForm().text, "Line one\nLine two");
        EXPECT_EQ(dlg.GetTextStyle().GetJustification(), 1);
        dlg.Confirm();
        EXPECT_EQ(e->IsModified(), 0);
    }
    // The empty name opens the dialog in data mode and "Customer" opens it in extend mode, so an
    // untouched OK is tried in both.
    for (const std::string& extName : {std::string(), std::string("Customer")}) {
        FieldEntityPropPresenter field;
        const FieldTplEntityPtr f = MakeField(BIND_PART_SIZE, extName);
        field.Init(f, TextItems(), ExtTypes());
        field.Open();
        field.Confirm();
        EXPECT_EQ(f->IsModified(), 0) << extName;
        // In extend mode the data item list stands on its empty entry, yet OK must not take that
        // as an unbinding: the stored type stays.
        EXPECT_EQ(f->GetBindItemType(), BIND_PART_SIZE);
        EXPECT_EQ(f->GetExtPropName(), extName);

        BarCodeEntityPropPresenter bar;
        const BarCodeTplEntityPtr b = MakeBarCode(1, BIND_PART_NAME, extName);
        bar.Init(b, TextItems(), ExtTypes());
        bar.Open();
        bar.Confirm();
        EXPECT_EQ(b->IsModified(), 0) << extName;
    }
}

TEST_F(TextEntityPropDlg, EachChangedValueIsWrittenAndMarksTheEntity)
{
    StaticEntityPropPresenter dlg;
    const StaticTplEntityPtr e = MakeStatic();
    dlg.Init(e);
    dlg.Open();
    dlg.GetForm().name = "title"; // letter case counts
    dlg.GetForm().text = "Other";
    // The radios count from 0, so 2 is the right-hand one.
    dlg.GetTextStyle().SetJustification(2);
    dlg.Confirm();
    EXPECT_EQ(e->GetName(), "title");
    EXPECT_EQ(e->GetText(), "Other");
    EXPECT_EQ(e->GetJustification(), TEXT_JUST_RIGHT);
    EXPECT_EQ(e->IsModified(), 1);

    BarCodeEntityPropPresenter bar;
    const BarCodeTplEntityPtr b = MakeBarCode(0, BIND_ITEM_NONE, "");
    bar.Init(b, TextItems(), ExtTypes());
    bar.Open();
    // Only the content changes here, so the mark shows that this one value is enough.
    bar.GetForm().content = "ABC";
    bar.Confirm();
    EXPECT_EQ(b->GetContent(), "ABC");
    EXPECT_EQ(b->IsModified(), 1);
}

TEST_F(TextEntityPropDlg, AJustificationOutsideTheThreeSelectsNoRadioAndStays)
{
    StaticEntityPropPresenter dlg;
    const StaticTplEntityPtr e = MakeStatic();
    // 7 belongs to none of the three radios. The mark is cleared again after it is set.
    e->SetJustification(7);
    e->SetModified(0);
    dlg.Init(e);
    dlg.Open();
    EXPECT_EQ(dlg.GetTextStyle().GetJustification(), -1);
    dlg.Confirm();
    // No radio selected means there is nothing to write, so OK keeps the 7 instead of storing -1.
    EXPECT_EQ(e->GetJustification(), 7);
    EXPECT_EQ(e->IsModified(), 0);
}

TEST_F(TextEntityPropDlg, AnExtendedPropertyNameOpensInExtendModeWithTheDataItemListOnItsEmptyEntry)
{
    FieldEntityPropPresenter field;
    field.Init(MakeField(BIND_PART_SIZE, "Order"), TextItems(), ExtTypes());
    field.Open();
    const BindingChoice& binding = field.GetBinding();
    EXPECT_EQ(binding.GetMode(), BindingChoice::ExtendProperty);
    // Three items plus the empty entry, asserted because the entries are indexed next.
    ASSERT_EQ(binding.Items().GetCount(), 4);
    EXPECT_EQ(binding.Items().GetEntries()[0].text, "");
    // The empty entry carries -1, a value that OK turns into BIND_ITEM_NONE when it is stored in
    // data mode.
    EXPECT_EQ(binding.Items().GetEntries()[0].data, -1);
    EXPECT_EQ(binding.Items().GetEntries()[2].text, "Part Size");
    EXPECT_EQ(binding.Items().GetEntries()[2].data, BIND_PART_SIZE);
    // The stored BIND_PART_SIZE is in the list at position 2, but extend mode does not select it.
    // Whoever switches to data mode therefore has to pick an item anew.
    EXPECT_EQ(binding.Items().GetSelection(), 0);
    ASSERT_EQ(binding.ExtProps().GetCount(), 3);
    EXPECT_EQ(binding.ExtProps().GetSelectedText(), "Order");

    BarCodeEntityPropPresenter bar;
    bar.Init(MakeBarCode(0, BIND_PART_NAME, "Customer"), TextItems(), ExtTypes());
    bar.Open();
    EXPECT_EQ(bar.GetBinding().GetMode(), BindingChoice::ExtendProperty);
    EXPECT_EQ(bar.GetBinding().Items().GetSelection(), 0);
    EXPECT_EQ(bar.GetBinding().ExtProps().GetSelection(), 1);
}

TEST_F(TextEntityPropDlg, DataModeOpensOnTheLastEntryOfTheBoundTypeAndTheEmptyExtendedEntry)
{
    BindItemListPtr items = TextItems();
    // A second entry with the same type, at position 4 behind the empty entry and the three items.
    items->emplace_back(new BindItem(BIND_PART_SIZE, BIND_KIND_TEXT, "Part Size again"));
    FieldEntityPropPresenter field;
    field.Init(MakeField(BIND_PART_SIZE, ""), items, ExtTypes());
    field.Open();
    EXPECT_EQ(field.GetBinding().GetMode(), BindingChoice::DataProperty);
    // Both 2 and 4 match the stored type; the later one wins.
    EXPECT_EQ(field.GetBinding().Items().GetSelection(), 4);
    EXPECT_EQ(field.GetBinding().ExtProps().GetSelection(), 0);
}

TEST_F(TextEntityPropDlg, DataModeStoresTheItemAndClearsTheExtendedPropertyName)
{
    // The field and the bar code share the binding; each is driven once.
    FieldEntityPropPresenter field;
    const FieldTplEntityPtr f = MakeField(BIND_PART_SIZE, "Customer");
    field.Init(f, TextItems(), ExtTypes());
    field.Open();
    // The stored name opened the dialog in extend mode, so the mode has to be switched before the
    // item choice counts.
    field.GetBinding().SetMode(BindingChoice::DataProperty);
    field.GetBinding().Items().SetSelection(3); // "Task Name"
    field.Confirm();
    EXPECT_EQ(f->GetBindItemType(), BIND_TASK_NAME);
    // The name must go: it decides the mode on opening, so a leftover name would bring the field
    // back in extend mode and hide the chosen item.
    EXPECT_EQ(f->GetExtPropName(), "");
    EXPECT_EQ(f->IsModified(), 1);

    // Opened again, the field shows its data item.
    FieldEntityPropPresenter again;
    again.Init(f, TextItems(), ExtTypes());
    again.Open();
    EXPECT_EQ(again.GetBinding().GetMode(), BindingChoice::DataProperty);
    EXPECT_EQ(again.GetBinding().Items().GetSelectedData(), BIND_TASK_NAME);

    // The same type as stored: only the name is cleared, and that marks.
    BarCodeEntityPropPresenter bar;
    const BarCodeTplEntityPtr b = MakeBarCode(0, BIND_PART_NAME, "Customer");
    bar.Init(b, TextItems(), ExtTypes());
    bar.Open();
    bar.GetBinding().SetMode(BindingChoice::DataProperty);
    // Opening in extend mode left this list on its empty entry. Without the selection here OK
    // would store BIND_ITEM_NONE and not the same type as before.
    bar.GetBinding().Items().SelectByData(BIND_PART_NAME);
    bar.Confirm();
    EXPECT_EQ(b->GetBindItemType(), BIND_PART_NAME);
    EXPECT_EQ(b->GetExtPropName(), "");
    EXPECT_EQ(b->IsModified(), 1);
}

TEST_F(TextEntityPropDlg, ExtendModeWritesTheSelectedNameAndLeavesTheBindType)
{
    struct Case {
        int selection;
        std::string expected;
    };
    // The empty entry and no selection at all both give an empty name; position 2 is Order. All
    // three differ from the stored "Customer", so each of them marks the field.
    for (const Case& c : {Case{0, ""}, Case{-1, ""}, Case{2, "Order"}}) {
        FieldEntityPropPresenter field;
        const FieldTplEntityPtr f = MakeField(BIND_PART_SIZE, "Customer");
        field.Init(f, TextItems(), ExtTypes());
        field.Open();
        field.GetBinding().ExtProps().SetSelection(c.selection);
        field.Confirm();
        EXPECT_EQ(f->GetExtPropName(), c.expected) << c.selection;
        // Even when the name becomes empty, OK in extend mode leaves the data item alone, so the
        // field falls back to its stored type the next time it is opened.
        EXPECT_EQ(f->GetBindItemType(), BIND_PART_SIZE) << c.selection;
        EXPECT_EQ(f->IsModified(), 1) << c.selection;
    }
}

TEST_F(TextEntityPropDlg, ATypeThePageDoesNotOfferOpensOnTheEmptyEntryAndOkStoresNone)
{
    FieldEntityPropPresenter field;
    // TextItems() has no entry for this type, so there is nothing in the list to select for it.
    const FieldTplEntityPtr f = MakeField(BIND_SHEET_PREVIEW, "");
    field.Init(f, TextItems(), ExtTypes());
    field.Open();
    EXPECT_EQ(field.GetBinding().Items().GetSelection(), 0);
    field.Confirm();
    // Here OK writes without any action by the user: the empty entry is what the list shows, so it
    // replaces the type and marks the field. An unknown line style or justification, in contrast,
    // is kept.
    EXPECT_EQ(f->GetBindItemType(), BIND_ITEM_NONE);
    EXPECT_EQ(f->IsModified(), 1);

    // A list with no selection reads -1 as well.
    FieldEntityPropPresenter none;
    const FieldTplEntityPtr g = MakeField(BIND_PART_NAME, "");
    none.Init(g, TextItems(), ExtTypes());
    none.Open();
    // Takes the selection away altogether, which must end the same as the empty entry: the stored
    // type is replaced by none.
    none.GetBinding().Items().SetSelection(-1);
    none.Confirm();
    EXPECT_EQ(g->GetBindItemType(), BIND_ITEM_NONE);
}

TEST_F(TextEntityPropDlg, TheBarCodeKindListShowsTheKindByIndex)
{
    BarCodeEntityPropPresenter bar;
    const BarCodeTplEntityPtr b = MakeBarCode(2, BIND_ITEM_NONE, "");
    bar.Init(b, TextItems(), ExtTypes());
    bar.Open();
    const ComboChoice& kind = bar.GetForm().kind;
    ASSERT_EQ(kind.GetCount(), 4);
    EXPECT_EQ(kind.GetEntries()[0].text, "Code 128");
    EXPECT_EQ(kind.GetEntries()[3].text, "EAN 13");
    // The stored kind is used directly as a position: 2 is the third of the four entries.
    EXPECT_EQ(kind.GetSelectedText(), "Code 93");
    bar.GetForm().kind.SetSelection(3);
    bar.Confirm();
    // Position 3 is also the value of Ean13, so the order of the list's entries must match the
    // enum.
    EXPECT_EQ(b->GetBarCodeType(), BarCodeTplEntity::Ean13);
    EXPECT_EQ(b->IsModified(), 1);

    // A stored kind outside the four selects nothing, and OK then stores -1.
    BarCodeEntityPropPresenter odd;
    // 9 is past the last position, 3, so no entry can be selected.
    const BarCodeTplEntityPtr o = MakeBarCode(9, BIND_ITEM_NONE, "");
    odd.Init(o, TextItems(), ExtTypes());
    odd.Open();
    EXPECT_EQ(odd.GetForm().kind.GetSelection(), -1);
    odd.Confirm();
    EXPECT_EQ(o->GetBarCodeType(), -1);
}

TEST_F(TextEntityPropDlg, TheFontDialogGetsPixelsAndGivesBackTenthsOfAPoint)
{
    StaticEntityPropPresenter dlg;
    const StaticTplEntityPtr e = MakeStatic();
    dlg.Init(e);
    dlg.Open();
    FakeFontChooser chooser;
    FontChoice pick;
    pick.font = e->GetFontParam()->GetLogicFont();
    // The height has no say in the result. pointSize alone gives the size, here 120 tenths, or 12
    // pt.
    pick.font.height = -13; // what a font dialog keeps there does not count
    pick.pointSize = 120;
    pick.color = RGB(10, 20, 30);
    chooser.answer = pick;
    EXPECT_TRUE(dlg.ChooseFont(chooser));
    ASSERT_EQ(chooser.initials.size(), 1u);
    // Worked out as 100 x 96 / 720 = 13.3, so 13 pixels. The height is positive, unlike the -13 in
    // the pick.
    EXPECT_EQ(chooser.initials[0].height, 13); // 100 tenths of a point at 96 dots per inch
    EXPECT_EQ(chooser.initials[0].GetFaceName(), "DejaVu Sans");
    // The bold flag goes out as weight 700; a weight of 400 comes back as not bold.
    EXPECT_EQ(chooser.initials[0].weight, 700);
    EXPECT_EQ(chooser.initialColors[0], RGB(10, 20, 30));
    // In the dialog's working font the height field holds tenths of a point, not pixels. It is
    // converted only on the way to the chooser.
    EXPECT_EQ(dlg.GetTextStyle().GetFont().height, 120);
    EXPECT_EQ(e->GetFontParam()->GetFontSize(), 100) << "the entity waits for OK";
    EXPECT_EQ(e->IsModified(), 0);

    // Opened again, the working font goes out as 16 pixels; 10 pt comes back as 100, the
    // stored size, so OK finds nothing to write.
    pick.pointSize = 100;
    // The chooser holds a copy of the pick, so the new size has to be assigned again to take
    // effect.
    chooser.answer = pick;
    EXPECT_TRUE(dlg.ChooseFont(chooser));
    // It starts from the working font and not from the entity: 120 x 96 / 720 = 16. The colour
    // buttons of the shape dialogs do the opposite and always start from the stored colour.
    EXPECT_EQ(chooser.initials[1].height, 16);
    dlg.Confirm();
    EXPECT_EQ(e->GetFontParam()->GetFontSize(), 100);
    // The comparison is made at OK against the stored values, so a change that is taken back again
    // does not count as one.
    EXPECT_EQ(e->IsModified(), 0);
}

TEST_F(TextEntityPropDlg, AColourAloneMarksTheFieldAndACancelledFontDialogChangesNothing)
{
    FieldEntityPropPresenter field;
    const FieldTplEntityPtr f = MakeField(BIND_PART_NAME, "");
    field.Init(f, TextItems(), ExtTypes());
    field.Open();

    // No answer is set, which the fake treats as a cancelled dialog.
    FakeFontChooser cancelled;
    EXPECT_FALSE(field.ChooseFont(cancelled));
    field.Confirm();
    EXPECT_EQ(f->IsModified(), 0);

    FakeFontChooser chooser;
    FontChoice pick;
    // Face, weight and size are those already stored, so the colour is the only difference OK can
    // find.
    pick.font = f->GetFontParam()->GetLogicFont();
    pick.pointSize = 100;
    pick.color = RGB(200, 0, 0);
    chooser.answer = pick;
    // Opened again after the first OK, so the form is filled anew from the field before the second
    // pick.
    field.Open();
    EXPECT_TRUE(field.ChooseFont(chooser));
    field.Confirm();
    EXPECT_EQ(f->GetFontParam()->GetFontColor(), RGB(200, 0, 0));
    EXPECT_EQ(f->GetFontParam()->GetFontName(), "DejaVu Sans");
    EXPECT_EQ(f->GetFontParam()->GetFontSize(), 100);
    EXPECT_EQ(f->GetFontParam()->IsFontBold(), 1);
    EXPECT_EQ(f->GetName(), "Field");
    EXPECT_EQ(f->IsModified(), 1);
}

TEST_F(TextEntityPropDlg, TheFontPickReachesTheEntityWithItsEffects)
{
    StaticEntityPropPresenter dlg;
    const StaticTplEntityPtr e = MakeStatic();
    dlg.Init(e);
    dlg.Open();
    FakeFontChooser chooser;
    FontChoice pick;
    // Each property differs from the stored font: face, weight, the three effects, size and
    // colour. One that got lost on the way would keep its old value and show below.
    pick.font.SetFaceName("Liberation Serif");
    pick.font.weight = 400;
    pick.font.italic = 1;
    pick.font.underline = 1;
    pick.font.strikeOut = 1;
    // 8.5 pt, a size with a half point, has to arrive as 85 and not be rounded to whole points.
    pick.pointSize = 85;
    pick.color = RGB(0, 0, 255);
    chooser.answer = pick;
    ASSERT_TRUE(dlg.ChooseFont(chooser));
    dlg.Confirm();
    const FontParamPtr font = e->GetFontParam();
    EXPECT_EQ(font->GetFontName(), "Liberation Serif");
    EXPECT_EQ(font->GetFontSize(), 85);
    EXPECT_EQ(font->IsFontBold(), 0);
    EXPECT_EQ(font->IsFontItalic(), 1);
    EXPECT_EQ(font->IsFontUnderline(), 1);
    EXPECT_EQ(font->IsFontStrikeout(), 1);
    EXPECT_EQ(font->GetFontColor(), RGB(0, 0, 255));
    EXPECT_EQ(e->IsModified(), 1);
}
