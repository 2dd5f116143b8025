// The box, ellipse and line property dialogs without their windows: every value written by
// OK, a mark for each one that differs, the thickness truncated, and colour buttons that start
// from the stored colour.
#include "reporttemplate/dialogs/FillShapePropPresenter.h"
#include "reporttemplate/dialogs/LineEntityPropPresenter.h"
#include "reporttemplate/model/BoxTplEntity.h"
#include "reporttemplate/model/EllipseTplEntity.h"
#include "reporttemplate/tests/FakeChoosers.h"
#include "utility/ResourceModule.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

using ShapePtr = boost::shared_ptr<FillTplEntityBase>;

// The flag is cleared last, after every setter, so a mark seen later can only come from the dialog
// under test. The values are chosen to be distinct, so a mix-up of fill and border colour would
// show.
void Decorate(FillTplEntityBase& e)
{
    e.SetName("Shape");
    e.IsFillObject(1);
    e.SetFillColor(RGB(1, 2, 3));
    e.IsShowBorder(1);
    e.SetBorderThickness(3);
    e.SetBorderStyle(LINE_STYLE_DASHED);
    e.SetBorderColor(RGB(4, 5, 6));
    e.SetModified(0);
}

// Lets each test run the same checks on both shapes. The name goes into failure messages, and make
// builds a fresh, decorated shape on each call, so what one run writes does not reach the next.
struct ShapeKind {
    const char* name;
    std::function<ShapePtr()> make;
};

const ShapeKind kKinds[] = {
    {"box", [] { ShapePtr e(new BoxTplEntity); Decorate(*e); return e; }},
    {"ellipse", [] { ShapePtr e(new EllipseTplEntity); Decorate(*e); return e; }},
};

class ShapeEntityPropDlg : public testing::Test {
protected:
    // A failed ASSERT here is fatal, so the test body is skipped instead of running with no
    // resources loaded.
    void SetUp() override { ASSERT_TRUE(ResourceModule::Load()) << ResourceModule::LastError(); }
};

} // namespace

TEST_F(ShapeEntityPropDlg, BoxAndEllipseOpenWithTheirValues)
{
    for (const ShapeKind& kind : kKinds) {
        FillShapePropPresenter dlg;
        dlg.Init(kind.make());
        // Init hands over the shape and Open fills the form from it; the form is read only after
        // both.
        dlg.Open();
        const FillShapePropPresenter::Form& form = dlg.GetForm();
        EXPECT_EQ(form.name, "Shape") << kind.name;
        EXPECT_EQ(form.fill, 1) << kind.name;
        EXPECT_EQ(form.fillColor, RGB(1, 2, 3)) << kind.name;
        EXPECT_EQ(form.thickness, 3.0) << kind.name;
        EXPECT_EQ(form.border.GetShow(), 1) << kind.name;
        EXPECT_EQ(form.border.GetColor(), RGB(4, 5, 6)) << kind.name;
        const ComboChoice& style = form.border.Style();
        // The count is asserted, not merely expected, because the entries are indexed right after
        // it.
        ASSERT_EQ(style.GetCount(), 3) << kind.name;
        EXPECT_EQ(style.GetEntries()[0].text, "Solid");
        EXPECT_EQ(style.GetEntries()[1].text, "Dashed");
        EXPECT_EQ(style.GetEntries()[2].text, "Dotted");
        EXPECT_EQ(style.GetEntries()[2].data, LINE_STYLE_DOTTED);
        // The selection is a position in the list: Dashed is the second entry, so 1.
        EXPECT_EQ(style.GetSelection(), 1) << kind.name;
    }
}

TEST_F(ShapeEntityPropDlg, OkWithoutChangesWritesAllAndLeavesTheFlag)
{
    for (const ShapeKind& kind : kKinds) {
        FillShapePropPresenter dlg;
        const ShapePtr e = kind.make();
        dlg.Init(e);
        dlg.Open();
        dlg.Confirm();
        // OK writes all values back, but each equals the stored one, so the cleared flag has to
        // survive the writes.
        EXPECT_EQ(e->IsModified(), 0) << kind.name;
        EXPECT_EQ(e->GetBorderThickness(), 3) << kind.name;
        EXPECT_EQ(e->GetBorderStyle(), LINE_STYLE_DASHED) << kind.name;
    }
}

TEST_F(ShapeEntityPropDlg, ChangedValuesAreWrittenTruncatedAndMarkTheShape)
{
    for (const ShapeKind& kind : kKinds) {
        FillShapePropPresenter dlg;
        const ShapePtr e = kind.make();
        dlg.Init(e);
        dlg.Open();
        FillShapePropPresenter::Form& form = dlg.GetForm();
        form.name = "Frame";
        form.fill = 0;
        // The stored thickness is 3. Rounding 2.9 would give 3 again and hide the change, while
        // truncation gives 2, so this value tells the two apart.
        form.thickness = 2.9;
        form.border.SetShow(0);
        // Position 2 is the Dotted entry, which the entity then stores as LINE_STYLE_DOTTED.
        form.border.Style().SetSelection(2);
        dlg.Confirm();
        EXPECT_EQ(e->GetName(), "Frame") << kind.name;
        EXPECT_EQ(e->IsFillObject(), 0) << kind.name;
        EXPECT_EQ(e->GetBorderThickness(), 2) << kind.name;
        EXPECT_EQ(e->IsShowBorder(), 0) << kind.name;
        EXPECT_EQ(e->GetBorderStyle(), LINE_STYLE_DOTTED) << kind.name;
        EXPECT_EQ(e->IsModified(), 1) << kind.name;
    }
}

TEST_F(ShapeEntityPropDlg, ColourButtonsStartFromTheStoredColourAndOnlyOkWrites)
{
    for (const ShapeKind& kind : kKinds) {
        FillShapePropPresenter dlg;
        const ShapePtr e = kind.make();
        dlg.Init(e);
        dlg.Open();
        FakeColorChooser chooser;
        // The answers are used up in order, one for each call: two border picks, then an empty
        // optional that stands for a cancelled dialog.
        chooser.answers = {RGB(9, 9, 9), RGB(8, 8, 8), std::nullopt};
        EXPECT_TRUE(dlg.ChooseBorderColor(chooser));
        // At this point the swatch already shows RGB(9, 9, 9), but the chooser must again be
        // offered the entity's RGB(4, 5, 6). The second pick then replaces the first in the form.
        EXPECT_TRUE(dlg.ChooseBorderColor(chooser));
        EXPECT_FALSE(dlg.ChooseFillColor(chooser));
        ASSERT_EQ(chooser.initials.size(), 3u);
        EXPECT_EQ(chooser.initials[0], RGB(4, 5, 6)) << kind.name;
        EXPECT_EQ(chooser.initials[1], RGB(4, 5, 6)) << kind.name << ": not the swatch's colour";
        EXPECT_EQ(chooser.initials[2], RGB(1, 2, 3)) << kind.name;
        EXPECT_EQ(dlg.GetForm().border.GetColor(), RGB(8, 8, 8));
        EXPECT_EQ(dlg.GetForm().fillColor, RGB(1, 2, 3)) << "a cancelled dialog keeps the swatch";
        EXPECT_EQ(e->GetBorderColor(), RGB(4, 5, 6)) << "the entity waits for OK";
        EXPECT_EQ(e->IsModified(), 0);

        dlg.Confirm();
        EXPECT_EQ(e->GetBorderColor(), RGB(8, 8, 8)) << kind.name;
        EXPECT_EQ(e->GetFillColor(), RGB(1, 2, 3)) << kind.name;
        // The border colour is the only value that differs here, so it alone is enough to mark the
        // shape.
        EXPECT_EQ(e->IsModified(), 1) << kind.name;
    }
}

TEST_F(ShapeEntityPropDlg, AStyleOutsideTheThreeSelectsNothingAndStays)
{
    FillShapePropPresenter dlg;
    const ShapePtr e = kKinds[0].make();
    // The cast puts a number into the style that none of the three list entries carries, as a
    // stored template might hold.
    e->SetBorderStyle(static_cast<tagLineStyle>(5));
    // Cleared again after the extra setter, so that the final check sees only what OK does.
    e->SetModified(0);
    dlg.Init(e);
    dlg.Open();
    EXPECT_EQ(dlg.GetForm().border.Style().GetSelection(), -1);
    dlg.Confirm();
    // With no selection there is no style to write. OK has to leave the stored 5 alone instead of
    // replacing it with the -1 of the empty selection.
    EXPECT_EQ(e->GetBorderStyle(), 5);
    EXPECT_EQ(e->IsModified(), 0);
}

TEST_F(ShapeEntityPropDlg, TheLineWritesEveryValueAndMarksItsChanges)
{
    LineTplEntityPtr e(new LineTplEntity);
    e->SetName("Rule");
    e->SetLineThickness(2);
    e->SetLineStyle(LINE_STYLE_DOTTED);
    e->SetLineColor(RGB(7, 7, 7));
    e->SetModified(0);

    // The first dialog confirms without a change. The second one below opens on the same entity,
    // so it also relies on this OK having left the values and the flag as they were.
    LineEntityPropPresenter unchanged;
    unchanged.Init(e);
    unchanged.Open();
    EXPECT_EQ(unchanged.GetForm().thickness, 2.0);
    EXPECT_EQ(unchanged.GetForm().style.GetSelectedData(), LINE_STYLE_DOTTED);
    unchanged.Confirm();
    EXPECT_EQ(e->IsModified(), 0);

    LineEntityPropPresenter dlg;
    dlg.Init(e);
    dlg.Open();
    FakeColorChooser chooser;
    chooser.answers = {RGB(0, 128, 0)};
    EXPECT_TRUE(dlg.ChooseColor(chooser));
    EXPECT_EQ(chooser.initials.at(0), RGB(7, 7, 7));
    // 4.99 is stored as 4; rounding would give 5.
    dlg.GetForm().thickness = 4.99;
    // Position 0 is Solid, so the style changes from Dotted along with the thickness and the
    // colour.
    dlg.GetForm().style.SetSelection(0);
    dlg.Confirm();
    EXPECT_EQ(e->GetLineThickness(), 4);
    EXPECT_EQ(e->GetLineStyle(), LINE_STYLE_SOLID);
    EXPECT_EQ(e->GetLineColor(), RGB(0, 128, 0));
    EXPECT_EQ(e->IsModified(), 1);
}
