// The static text, field and bar-code property dialogs and our font dialog under Xvfb: each
// opens from its template with the controls of its table and the entity's values, and OK
// pressed from its event loop writes what was changed.
#include "reporttemplate/dialogs/ui/BarCodeEntityPropDlg.h"
#include "reporttemplate/dialogs/ui/EntityFontDlg.h"
#include "reporttemplate/dialogs/ui/FieldEntityPropDlg.h"
#include "reporttemplate/dialogs/ui/StaticEntityPropDlg.h"
#include "reporttemplate/tests/FakeChoosers.h"
#include "reporttemplate/ui/tests/PropDlgWindowSupport.h"
#include "utility/UnitHelper.h"

#include <wx/clrpicker.h>
#include <wx/listbox.h>
#include <wx/spinctrl.h>

namespace Quorvant {
namespace {

using namespace Testing;

using TextEntityPropDlgWindow = PropDlgWindowTest;

// Checks that each dialog loads values from the object it is given and writes back just what the
// user changed. The property dialog tests fill an entity, clear its modified flag, hand it over
// with Init and let RunModal work the controls in a lambda while the dialog is open. What OK
// stored is then read from the entity itself. Items and Types supply the small binding lists for
// the field and bar-code dialogs. The font dialog is not run modally: its controls are set
// directly and GetChoice is called before and after.
BindItemListPtr Items(int kind)
{
    BindItemListPtr items(new BindItemList);
    items->emplace_back(new BindItem(BIND_PART_NAME, kind, "Part Name"));
    items->emplace_back(new BindItem(BIND_PART_SIZE, kind, "Part Size"));
    return items;
}

ExtPropTypeListPtr Types()
{
    ExtPropTypeListPtr types(new ExtPropTypeList);
    types->emplace_back(new ExtPropType("Customer", BDT_STRING));
    return types;
}

TEST_F(TextEntityPropDlgWindow, TheStaticTextDialogShowsItsEntityAndWritesWhatChanged)
{
    // Fixes the resolution at 96 dots per inch, so that conversions between points and font
    // heights do not depend on the display.
    UnitHelper::Init(96);
    StaticTplEntityPtr e(new StaticTplEntity);
    e->SetName("Title");
    e->SetText("Hello");
    e->SetJustification(TEXT_JUST_CENTER);
    e->GetFontParam()->SetFontName("Sans");
    e->GetFontParam()->SetFontSize(100);
    // Cleared after the setters, so that the 1 expected at the end has to come from the dialog's
    // OK.
    e->SetModified(0);

    FakeFontChooser fonts;
    FontChoice pick;
    pick.font = e->GetFontParam()->GetLogicFont();
    // Sizes here are tenths of a point, so 100 is 10 pt. The answer repeats the entity's own font
    // and size and sets red as its color.
    pick.pointSize = 100;
    pick.color = RGB(255, 0, 0);
    fonts.answer = pick;

    StaticEntityPropDlg dialog;
    EXPECT_EQ(dialog.GetParent(), nullptr);
    dialog.Init(e);
    // The dialog is given a plain pointer, so the chooser must outlive it. Declaring fonts before
    // dialog ensures this, as locals are destroyed in reverse order.
    dialog.SetFontChooser(&fonts);
    // A failed ASSERT inside the lambda returns from the lambda alone; the expectations after
    // RunModal are still evaluated.
    const int result = RunModal(dialog, [&] {
        EXPECT_EQ(dialog.GetTemplateID(), 133);
        ExpectControls(&dialog, {1041, 2018, 1027, 1028, 1029, 925, 1439, 1440, 1441});
        EXPECT_EQ(dialog.GetTitle(), "Static Property");
        EXPECT_EQ(dialog.GetBackgroundColour(), wxColour(239, 247, 253));
        EXPECT_EQ(Text(&dialog, StaticEntityPropDlg::IdName), "Title");
        EXPECT_EQ(Text(&dialog, StaticEntityPropDlg::IdText), "Hello");
        auto* text = Control<wxTextCtrl>(&dialog, StaticEntityPropDlg::IdText);
        ASSERT_TRUE(text);
        // The box has to be multi-line because a text with a line break is put into it below.
        EXPECT_TRUE(text->IsMultiLine());
        auto* centered = Control<wxRadioButton>(&dialog, StaticEntityPropDlg::IdCentered);
        ASSERT_TRUE(centered);
        EXPECT_TRUE(centered->GetValue());
        EXPECT_EQ(Control<wxRadioButton>(&dialog, StaticEntityPropDlg::IdLeft)->GetLabel(), "Left");

        Click(&dialog, StaticEntityPropDlg::IdFont);
        // One recorded request shows that the button went through the injected chooser, and did so
        // once.
        EXPECT_EQ(fonts.initials.size(), 1u);
        Control<wxTextCtrl>(&dialog, StaticEntityPropDlg::IdText)->SetValue("Hello\nworld");
        ClickRadio(&dialog, StaticEntityPropDlg::IdRight);
        // The template's OK button has the id 1, while the modal result is wxID_OK, a different
        // number in wxWidgets.
        Click(&dialog, 1);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(e->GetText(), "Hello\nworld");
    EXPECT_EQ(e->GetJustification(), TEXT_JUST_RIGHT);
    EXPECT_EQ(e->GetFontParam()->GetFontColor(), RGB(255, 0, 0));
    EXPECT_EQ(e->GetName(), "Title");
    EXPECT_EQ(e->IsModified(), 1);
}

TEST_F(TextEntityPropDlgWindow, TheFieldDialogShowsItsBindingAndKeepsAnUnsetJustification)
{
    FieldTplEntityPtr e(new FieldTplEntity);
    e->SetName("Who");
    // A value that matches none of the alignment radios. It must survive OK, so the dialog may
    // write an alignment just when a radio is set.
    e->SetJustification(7);
    // Both kinds of binding are set on purpose. The extended property takes precedence: its radio
    // is on, and the data item list stays at 0 although Part Size is bound.
    e->SetBindItemType(BIND_PART_SIZE);
    e->SetExtPropName("Customer");
    e->SetModified(0);

    FieldEntityPropDlg dialog;
    dialog.Init(e, Items(BIND_KIND_TEXT), Types());
    const int result = RunModal(dialog, [&] {
        EXPECT_EQ(dialog.GetTemplateID(), 157);
        ExpectControls(&dialog, {2020, 1027, 1028, 1029, 1030, 1031, 2055, 2056, 925, 1425, 1441, 1518});
        EXPECT_EQ(Text(&dialog, FieldEntityPropDlg::IdName), "Who");
        auto* items = Control<wxChoice>(&dialog, BindingControls::IdItems);
        auto* ext = Control<wxChoice>(&dialog, BindingControls::IdExtProps);
        ASSERT_TRUE(items && ext);
        // Two items give three entries, because the list has an extra one in front. Item n
        // therefore stands at index n + 1: Part Name, the first item, is at 1.
        EXPECT_EQ(items->GetCount(), 3u);
        EXPECT_EQ(items->GetString(1), "Part Name");
        EXPECT_EQ(items->GetSelection(), 0);
        EXPECT_EQ(ext->GetStringSelection(), "Customer");
        EXPECT_TRUE(Control<wxRadioButton>(&dialog, BindingControls::IdExtendProperty)->GetValue());
        EXPECT_EQ(Control<wxRadioButton>(&dialog, BindingControls::IdDataProperty)->GetLabel(), "Data Property");
        EXPECT_NE(Control<wxButton>(&dialog, FieldEntityPropDlg::IdFont), nullptr);

        ClickRadio(&dialog, BindingControls::IdDataProperty);
        // SetSelection sends no event in wxWidgets, so this choice reaches the entity just if OK
        // reads the list itself.
        items->SetSelection(1);
        Click(&dialog, 1);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(e->GetBindItemType(), BIND_PART_NAME);
    // Switching to a data item must also clear the extended property name, or the entity would
    // keep two bindings.
    EXPECT_EQ(e->GetExtPropName(), "");
    EXPECT_EQ(e->GetJustification(), 7) << "no radio was chosen";
}

TEST_F(TextEntityPropDlgWindow, TheBarCodeDialogPairsItsListsWithTheirLabelsAndStoresKindAndBinding)
{
    BarCodeTplEntityPtr e(new BarCodeTplEntity);
    e->SetName("Code");
    e->SetContent("4711");
    e->SetBarCodeType(BarCodeTplEntity::Code93);
    e->SetModified(0);

    BarCodeEntityPropDlg dialog;
    dialog.Init(e, Items(BIND_KIND_BARCODE), Types());
    const int result = RunModal(dialog, [&] {
        EXPECT_EQ(dialog.GetTemplateID(), 30172);
        ExpectControls(&dialog, {1054, 2021, 2057, 1030, 1031, 2055, 2056, 1425, 1454, 1251, 4019});
        EXPECT_EQ(Text(&dialog, BarCodeEntityPropDlg::IdName), "Code");
        EXPECT_EQ(Text(&dialog, BarCodeEntityPropDlg::IdContent), "4711");
        auto* kind = Control<wxChoice>(&dialog, BarCodeEntityPropDlg::IdKind);
        ASSERT_TRUE(kind);
        EXPECT_EQ(kind->GetCount(), 4u);
        EXPECT_EQ(kind->GetStringSelection(), "Code 93");
        // With no extended property name on the entity, the dialog falls back to the data property
        // radio and the leading list entry.
        EXPECT_TRUE(Control<wxRadioButton>(&dialog, BindingControls::IdDataProperty)->GetValue());
        EXPECT_EQ(Control<wxChoice>(&dialog, BindingControls::IdItems)->GetSelection(), 0);
        // Each label stands on the row of the control it names, left of it: the kinds beside
        // "Type:", the data items beside "Data Property", the extended properties beside
        // "Extend Property".
        const struct {
            int label, control;
        } pairs[] = {{4019, BarCodeEntityPropDlg::IdName},
                     {1251, BarCodeEntityPropDlg::IdKind},
                     {1454, BarCodeEntityPropDlg::IdContent},
                     {BindingControls::IdDataProperty, BindingControls::IdItems},
                     {BindingControls::IdExtendProperty, BindingControls::IdExtProps}};
        for (const auto& pair : pairs) {
            wxWindow* label = dialog.FindWindow(pair.label);
            wxWindow* control = dialog.FindWindow(pair.control);
            ASSERT_TRUE(label && control) << pair.label << " " << pair.control;
            // Screen coordinates make the two rectangles comparable even if the windows have
            // different parents.
            const wxRect l = label->GetScreenRect();
            const wxRect c = control->GetScreenRect();
            // The label's vertical middle must fall within the control's height, and its right
            // edge must lie before the control's left edge. A label at y 40 with height 20 has its
            // middle at 50, which fits a control covering 45 to 68 but not one starting at 51.
            const int middle = l.y + l.height / 2;
            EXPECT_TRUE(middle >= c.y && middle < c.y + c.height && l.GetRight() < c.x)
                << "label " << pair.label << " at " << l.x << "," << l.y << " " << l.width << "x" << l.height << ", control "
                << pair.control << " at " << c.x << "," << c.y << " " << c.width << "x" << c.height;
        }
        Select(&dialog, BarCodeEntityPropDlg::IdKind, 3);
        Select(&dialog, BindingControls::IdItems, 1);
        Click(&dialog, 1);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(e->GetBindItemType(), BIND_PART_NAME);
    EXPECT_EQ(e->GetBarCodeType(), BarCodeTplEntity::Ean13);
    EXPECT_EQ(e->GetContent(), "4711");
    EXPECT_EQ(e->IsModified(), 1);
}

TEST_F(TextEntityPropDlgWindow, OurFontDialogShowsTheFontInPointsAndGivesBackItsChoice)
{
    UnitHelper::Init(96);
    LogFont initial;
    // A face missing from the system must still be listed and selected, or opening and confirming
    // the dialog would silently change the font.
    initial.SetFaceName("No Such Face Installed");
    initial.height = 13; // 10 pt at 96 dots per inch
    initial.weight = 700;
    // None of the controls fetched below shows the character set, so it has to be carried from the
    // initial font into the choice.
    initial.charSet = 134;
    EntityFontDlg dialog(nullptr, initial, RGB(0, 0, 255));
    auto* face = dynamic_cast<wxListBox*>(dialog.FindWindow(EntityFontDlg::IdFace));
    auto* size = dynamic_cast<wxSpinCtrlDouble*>(dialog.FindWindow(EntityFontDlg::IdSize));
    auto* bold = dynamic_cast<wxCheckBox*>(dialog.FindWindow(EntityFontDlg::IdBold));
    auto* underline = dynamic_cast<wxCheckBox*>(dialog.FindWindow(EntityFontDlg::IdUnderline));
    auto* color = dynamic_cast<wxColourPickerCtrl*>(dialog.FindWindow(EntityFontDlg::IdColor));
    ASSERT_TRUE(face && size && bold && underline && color);
    EXPECT_EQ(face->GetStringSelection(), "No Such Face Installed");
    // A height of 13 is 13 * 72 / 96 = 9.75 pt, yet the box must show 10, the size that gave 13
    // after rounding (10 * 96 / 72 = 13.33).
    EXPECT_DOUBLE_EQ(size->GetValue(), 10.0);
    EXPECT_TRUE(bold->GetValue());
    EXPECT_FALSE(underline->GetValue());

    // Read before any control is touched: 10.0 pt comes back as 100 tenths, and weight and color
    // are as they were passed in.
    FontChoice unchanged = dialog.GetChoice();
    EXPECT_EQ(unchanged.pointSize, 100);
    EXPECT_EQ(unchanged.font.weight, 700);
    EXPECT_EQ(unchanged.color, RGB(0, 0, 255));

    size->SetValue(12.5);
    // Clearing the box must turn weight 700 into 400, the normal weight, and not merely leave the
    // old one.
    bold->SetValue(false);
    underline->SetValue(true);
    color->SetColour(wxColour(0, 128, 0));
    const FontChoice choice = dialog.GetChoice();
    // Half points are kept: 12.5 pt becomes 125 tenths.
    EXPECT_EQ(choice.pointSize, 125);
    EXPECT_EQ(choice.font.weight, 400);
    EXPECT_EQ(choice.font.underline, 1);
    EXPECT_EQ(choice.font.charSet, 134);
    EXPECT_EQ(choice.font.GetFaceName(), "No Such Face Installed");
    EXPECT_EQ(choice.color, RGB(0, 128, 0));
}

} // namespace
} // namespace Quorvant
