// The eleven kinds: their types, names and defaults, what each Clone copies, the table's row
// arithmetic and the line's own picking.
#include "reporttemplate/model/BarCodeTplEntity.h"
#include "reporttemplate/model/BoxTplEntity.h"
#include "reporttemplate/model/DynImgEntity.h"
#include "reporttemplate/model/EllipseTplEntity.h"
#include "reporttemplate/model/FieldTplEntity.h"
#include "reporttemplate/model/GridTplEntity.h"
#include "reporttemplate/model/LabelTplEntity.h"
#include "reporttemplate/model/LineTplEntity.h"
#include "reporttemplate/model/StaticImgEntity.h"
#include "reporttemplate/model/StaticTplEntity.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>

using namespace Quorvant;

namespace {

// Left, top, right and bottom are all different and none is 0, so a clone that loses or mixes up a
// side cannot pass for a correct copy or for the default rectangle.
const QvRect kRect{10, 20, 110, 70};

// Gives every setting a kind may hold a value unlike its default.
void DecorateCustom(const ITplEntityPtr& e)
{
    // Name and rectangle belong to each kind, so they need no cast. What follows is set only where
    // the entity has the interface.
    e->SetName("Custom");
    e->SetEntityRect(kRect);
    // A dynamic cast to an interface that the kind lacks gives null and skips the block, which
    // lets one function serve all kinds.
    if (auto border = boost::dynamic_pointer_cast<IBorderTplEntity>(e)) {
        // With an argument IsShowBorder sets the value, without one it reads it. The other Is...
        // members used in these tests work the same way.
        border->IsShowBorder(0);
        border->SetBorderThickness(3);
        border->SetBorderStyle(LINE_STYLE_DOTTED);
        border->SetBorderColor(RGB(1, 2, 3));
    }
    if (auto bound = boost::dynamic_pointer_cast<IBindableEntity>(e)) {
        // The number only has to differ from BIND_ITEM_NONE; the same 7 is expected back from a
        // kind that copies its binding.
        bound->SetBindItemType(static_cast<tagBindItemType>(7));
        // Set so that the test can show it being dropped: clones come back with an empty property
        // name, even where the bind item type is kept.
        bound->SetExtPropName("Customer");
    }
    if (auto text = boost::dynamic_pointer_cast<ITextTplEntity>(e)) {
        text->SetJustification(TEXT_JUST_RIGHT);
        // The font is changed in place, so this needs a kind that creates its font on
        // construction. The test asserts that on a fresh entity before it decorates another one.
        text->GetFontParam()->SetFontName("Serif");
        text->GetFontParam()->SetFontSize(-14);
    }
}

// One row of the kind table: a factory, the type and default name expected, and which groups of
// settings survive Clone. The factory is called twice in a run, for an untouched entity and for
// the one that is decorated and cloned. A new kind needs a row here to be covered.
struct KindCase {
    std::function<ITplEntityPtr()> make;
    tagEntityType type;
    const char* name;
    bool keepsRect;
    // Read only where the clone has the border interface; for other kinds the value has no effect.
    bool keepsBorder;
    bool keepsText;
    // When false, the clone must carry the default name of its kind and not the source's "Custom".
    // In the table only the bar code has true.
    bool keepsName;
    bool keepsBinding;
};

// Checks the four border settings together. It must return void because ASSERT_TRUE leaves by a
// plain return; that ends this helper only, and the calling test goes on. The kind's name in what
// tells which row failed.
void ExpectBorder(const ITplEntityPtr& e, int show, int thickness, tagLineStyle style, COLORREF color, const char* what)
{
    auto border = boost::dynamic_pointer_cast<IBorderTplEntity>(e);
    ASSERT_TRUE(border) << what;
    EXPECT_EQ(border->IsShowBorder(), show) << what;
    EXPECT_EQ(border->GetBorderThickness(), thickness) << what;
    EXPECT_EQ(border->GetBorderStyle(), style) << what;
    EXPECT_EQ(border->GetBorderColor(), color) << what;
}

} // namespace

TEST(TplEntityKinds, DefaultsAndClonesFollowTheKindTable)
{
    // After the type and name, the flags are in the order of the struct: rectangle, border, text,
    // name, binding. The grid column is the one kind whose clone does not keep its rectangle.
    const KindCase kinds[] = {
        {[] { return ITplEntityPtr(new StaticTplEntity); }, ENTITY_STATIC_TEXT, "New Label", true, false, true, false, false},
        {[] { return ITplEntityPtr(new FieldTplEntity); }, ENTITY_FIELD, "New Field", true, false, true, false, true},
        {[] { return ITplEntityPtr(new StaticImgEntity); }, ENTITY_STATIC_IMAGE, "New Static Picture", true, true, false, false, false},
        {[] { return ITplEntityPtr(new DynImgEntity); }, ENTITY_DYNAMIC_IMAGE, "New Dynamic Picture", true, true, false, false, false},
        {[] { return ITplEntityPtr(new GridTplEntity); }, ENTITY_GRID, "New Grid", true, true, false, false, false},
        {[] { return ITplEntityPtr(new GridColumn); }, ENTITY_GRID_COLUMN, "New Column", false, false, true, false, false},
        {[] { return ITplEntityPtr(new LineTplEntity); }, ENTITY_LINE, "New Line", true, false, false, false, false},
        {[] { return ITplEntityPtr(new BoxTplEntity); }, ENTITY_BOX, "New Box", true, true, false, false, false},
        {[] { return ITplEntityPtr(new EllipseTplEntity); }, ENTITY_ELLIPSE, "New Ellipse", true, true, false, false, false},
        {[] { return ITplEntityPtr(new LabelTplEntity); }, ENTITY_LABEL, "New Label", true, true, false, false, false},
        {[] { return ITplEntityPtr(new BarCodeTplEntity); }, ENTITY_BARCODE, "New BarCode", true, false, false, true, false},
    };
    for (const KindCase& k : kinds) {
        // An entity straight from its constructor, kept apart from the decorated source below so
        // that defaults and copying are tested independently.
        const ITplEntityPtr fresh = k.make();
        EXPECT_EQ(fresh->GetType(), k.type) << k.name;
        EXPECT_EQ(fresh->GetName(), k.name);
        EXPECT_EQ(fresh->GetEntityRect(), QvRect{}) << k.name;
        // A new entity already counts as modified. Tests of the flag therefore have to clear it
        // first, as the table test does.
        EXPECT_TRUE(fresh->IsModified()) << k.name;
        if (boost::dynamic_pointer_cast<IBorderTplEntity>(fresh))
            ExpectBorder(fresh, 1, 1, LINE_STYLE_SOLID, 0, k.name);
        if (auto bound = boost::dynamic_pointer_cast<IBindableEntity>(fresh)) {
            EXPECT_EQ(bound->GetBindItemType(), BIND_ITEM_NONE) << k.name;
            EXPECT_EQ(bound->GetExtPropName(), "") << k.name;
        }
        if (auto text = boost::dynamic_pointer_cast<ITextTplEntity>(fresh)) {
            EXPECT_EQ(text->GetJustification(), TEXT_JUST_LEFT) << k.name;
            // An ASSERT, because the decorating step for this kind goes straight through the font
            // pointer.
            ASSERT_TRUE(text->GetFontParam()) << k.name;
        }

        const ITplEntityPtr source = k.make();
        DecorateCustom(source);
        // Cast back to the entity interface and asserted before use, as a failed cast gives null
        // and the checks below dereference it.
        const ITplEntityPtr clone = boost::dynamic_pointer_cast<ITplEntity>(source->Clone());
        ASSERT_TRUE(clone) << k.name;
        EXPECT_EQ(clone->GetType(), k.type) << k.name;
        // A clone is a new entity with an id of its own, unlike the copy constructor of the table,
        // which keeps the id.
        EXPECT_NE(clone->GetID(), source->GetID()) << k.name;
        EXPECT_EQ(clone->GetName(), k.keepsName ? "Custom" : k.name) << k.name;
        EXPECT_EQ(clone->GetEntityRect(), k.keepsRect ? kRect : QvRect{}) << k.name;
        if (boost::dynamic_pointer_cast<IBorderTplEntity>(clone)) {
            // There is no half-way result: either all four border settings follow the source, or
            // all four are back at the constructor's defaults.
            if (k.keepsBorder)
                ExpectBorder(clone, 0, 3, LINE_STYLE_DOTTED, RGB(1, 2, 3), k.name);
            else
                ExpectBorder(clone, 1, 1, LINE_STYLE_SOLID, 0, k.name);
        }
        if (auto bound = boost::dynamic_pointer_cast<IBindableEntity>(clone)) {
            // The flag picks the source's 7 or the default. The field is the kind in the table
            // that keeps it.
            EXPECT_EQ(bound->GetBindItemType(), k.keepsBinding ? 7 : BIND_ITEM_NONE) << k.name;
            EXPECT_EQ(bound->GetExtPropName(), "") << k.name;
        }
        if (auto text = boost::dynamic_pointer_cast<ITextTplEntity>(clone)) {
            auto sourceText = boost::dynamic_pointer_cast<ITextTplEntity>(source);
            EXPECT_EQ(text->GetJustification(), TEXT_JUST_RIGHT) << k.name;
            EXPECT_EQ(text->GetFontParam()->GetFontName(), "Serif") << k.name;
            EXPECT_EQ(text->GetFontParam()->GetFontSize(), -14) << k.name;
            // The pointers must differ. With a shared font, restyling the clone would restyle the
            // source too.
            EXPECT_NE(text->GetFontParam(), sourceText->GetFontParam()) << k.name << ": the font is copied by value";
            // The values above are expected whatever the flag says, so this line guards the table
            // itself: a row for a kind with the text interface must have keepsText set.
            EXPECT_TRUE(k.keepsText);
        }
    }
}

TEST(TplEntityKinds, KindFieldsHaveTheirDefaultsAndClonesCopyThem)
{
    // Here each kind is used through its own class, for the settings that the shared interfaces do
    // not reach.
    StaticTplEntity label;
    EXPECT_EQ(label.GetText(), "Label");
    label.SetText("Order");
    EXPECT_EQ(boost::dynamic_pointer_cast<StaticTplEntity>(label.Clone())->GetText(), "Order");

    LineTplEntity line;
    EXPECT_EQ(line.GetLineThickness(), 1);
    EXPECT_EQ(line.GetLineStyle(), LINE_STYLE_SOLID);
    EXPECT_EQ(line.GetLineColor(), 0u);
    line.SetLineThickness(4);
    line.SetLineStyle(LINE_STYLE_DASHED);
    line.SetLineColor(RGB(9, 9, 9));
    auto lineClone = boost::dynamic_pointer_cast<LineTplEntity>(line.Clone());
    EXPECT_EQ(lineClone->GetLineThickness(), 4);
    EXPECT_EQ(lineClone->GetLineStyle(), LINE_STYLE_DASHED);
    EXPECT_EQ(lineClone->GetLineColor(), RGB(9, 9, 9));

    // Box and ellipse share the fill settings of one base class, so both run through the same
    // checks. Each must still clone through that base without losing the fill.
    for (boost::shared_ptr<FillTplEntityBase> shape :
        {boost::shared_ptr<FillTplEntityBase>(new BoxTplEntity), boost::shared_ptr<FillTplEntityBase>(new EllipseTplEntity)}) {
        // Not filled by default, although a fill colour of 0 is present; the colour alone does not
        // turn the fill on.
        EXPECT_EQ(shape->IsFillObject(), 0);
        EXPECT_EQ(shape->GetFillColor(), 0u);
        shape->IsFillObject(1);
        shape->SetFillColor(RGB(200, 0, 0));
        auto clone = boost::dynamic_pointer_cast<FillTplEntityBase>(shape->Clone());
        EXPECT_EQ(clone->IsFillObject(), 1);
        EXPECT_EQ(clone->GetFillColor(), RGB(200, 0, 0));
    }

    LabelTplEntity labels;
    EXPECT_EQ(labels.GetRowCount(), 2);
    EXPECT_EQ(labels.GetColumnCount(), 2);
    EXPECT_EQ(labels.GetRowSpace(), 1);
    EXPECT_EQ(labels.GetColumnSpace(), 1);
    // Four different values, so a Clone that swaps rows with columns, or the counts with the
    // spaces, is caught.
    labels.SetRowCount(8);
    labels.SetColumnCount(3);
    labels.SetRowSpace(5);
    labels.SetColumnSpace(6);
    auto labelsClone = boost::dynamic_pointer_cast<LabelTplEntity>(labels.Clone());
    EXPECT_EQ(labelsClone->GetRowCount(), 8);
    EXPECT_EQ(labelsClone->GetColumnCount(), 3);
    EXPECT_EQ(labelsClone->GetRowSpace(), 5);
    EXPECT_EQ(labelsClone->GetColumnSpace(), 6);

    BarCodeTplEntity bar;
    EXPECT_EQ(bar.GetBarCodeType(), BarCodeTplEntity::Code128);
    EXPECT_EQ(bar.GetContent(), "");
    bar.SetBarCodeType(BarCodeTplEntity::Ean13);
    // Thirteen digits with a matching check digit: 4 + 0 + 3 + 1 + 3 + 9 = 20, plus 3 * (0 + 6 + 8
    // + 3 + 3 + 3) = 69, makes 89, and 1 is missing to 90.
    bar.SetContent("4006381333931");
    auto barClone = boost::dynamic_pointer_cast<BarCodeTplEntity>(bar.Clone());
    EXPECT_EQ(barClone->GetBarCodeType(), BarCodeTplEntity::Ean13);
    EXPECT_EQ(barClone->GetContent(), "4006381333931");

    GridColumn column;
    EXPECT_EQ(column.GetHeaderText(), "Column Title");
    EXPECT_EQ(column.GetColumnWidth(), 20);
    ASSERT_TRUE(column.GetHeaderFont());
    // Changed in place, after the assertion that the column creates its header font itself.
    column.GetHeaderFont()->SetFontName("Mono");
    column.GetHeaderFont()->IsFontBold(1);
    auto columnClone = boost::dynamic_pointer_cast<GridColumn>(column.Clone());
    EXPECT_EQ(columnClone->GetHeaderFont()->GetFontName(), "Mono");
    EXPECT_EQ(columnClone->GetHeaderFont()->IsFontBold(), 1);
    // As with the text font, the clone gets equal values in a separate object.
    EXPECT_NE(columnClone->GetHeaderFont(), column.GetHeaderFont());
}

TEST(TplEntityKinds, ClonedPictureOwnsItsBytes)
{
    StaticImgEntityPtr picture(new StaticImgEntity);
    // A picture without an image clones to one without an image: the pointer stays null, and no
    // empty ImgData is made up.
    EXPECT_FALSE(boost::dynamic_pointer_cast<StaticImgEntity>(picture->Clone())->GetImgData());

    ImgDataPtr image(new ImgData);
    // The buffer goes over to the ImgData with SetData, and the test does not free it afterwards.
    void* bytes = std::malloc(4);
    // The hex escape ends before P, which is no hex digit, so the literal holds exactly four
    // characters before its terminator.
    std::memcpy(bytes, "\x89PNG", 4);
    image->SetData(bytes);
    image->SetSize(4);
    image->SetExt("png");
    picture->SetImgData(image);

    auto clone = boost::dynamic_pointer_cast<StaticImgEntity>(picture->Clone());
    // The picture and the local pointer both hold the image, so both have to let go before it is
    // freed. The clone is made before that; one that had copied just the byte pointer would now be
    // reading freed memory.
    picture->SetImgData(ImgDataPtr());
    image.reset(); // the source's image is freed
    ASSERT_TRUE(clone->GetImgData());
    ASSERT_EQ(clone->GetImgData()->GetSize(), 4);
    EXPECT_EQ(clone->GetImgData()->GetExt(), "png");
    // Compared by length, since the four bytes have no terminator after them.
    EXPECT_EQ(std::memcmp(clone->GetImgData()->GetData(), "\x89PNG", 4), 0);
}

TEST(TplEntityKinds, TableRowsColumnsAndCopies)
{
    GridTplEntity table;
    EXPECT_EQ(table.GetRowHeight(), 20);
    EXPECT_EQ(table.GetHeaderHeight(), 20);
    EXPECT_EQ(table.IsShowColumnLine(), 1);
    EXPECT_EQ(table.IsShowRowLine(), 1);
    EXPECT_EQ(table.GetColumnLineThickness(), 1);
    EXPECT_EQ(table.GetRowLineStyle(), LINE_STYLE_SOLID);
    // The list exists from the start and is empty, so columns can be added without setting a list
    // first.
    ASSERT_TRUE(table.GetGridColumnList());
    EXPECT_TRUE(table.GetGridColumnList()->empty());
    EXPECT_EQ(table.GetTotalColWidth(), 0);

    // The height is that of the whole table, header included. usefulBottom is measured from the
    // table's top and ends with the last counted row.
    struct RowCase {
        int height;
        int rowHeight;
        int rows;
        int usefulBottom;
    };
    // With a header of 20 and rows of 20 the lower edges fall at 40, 60, 80 and 100. A row counts
    // only if its edge lies strictly above the bottom: a height of 100 gives 3 rows and 20 + 3 *
    // 20 = 80, one pixel more gives the fourth.
    const RowCase rows[] = {
        {100, 20, 3, 80}, // the fourth row's lower edge falls on the bottom: not counted
        {101, 20, 4, 100},
        {30, 20, 0, 20},  // shorter than header and one row
        {100, 0, 0, 20},  // no row height: the header only, and no endless loop
        {100, -5, 0, 20},
    };
    for (const RowCase& c : rows) {
        // The table starts at y = 50 so that a mix-up of heights and positions shows: for the
        // first case the useful bottom must be 130, not 80. The right side stays at 200 although
        // there are no columns yet.
        table.SetEntityRect({0, 50, 200, 50 + c.height});
        table.SetRowHeight(c.rowHeight);
        EXPECT_EQ(table.GetTotalRowCount(), c.rows) << c.height << "/" << c.rowHeight;
        EXPECT_EQ(table.GetUsefulRect(), (QvRect{0, 50, 200, 50 + c.usefulBottom})) << c.height << "/" << c.rowHeight;
    }

    // The table reports itself modified if one of its columns is, so table, columns and list must
    // all be cleared before a single change can be traced to its cause.
    table.SetModified(0);
    for (int width : {30, 45}) {
        GridColumnPtr column(new GridColumn);
        column->SetColumnWidth(width);
        column->SetHeaderText("W" + std::to_string(width));
        column->SetModified(0);
        table.GetGridColumnList()->push_back(column);
    }
    // Cleared after the columns have been added, so that the adding itself cannot leave the list
    // marked.
    table.GetGridColumnList()->SetModified(0);
    EXPECT_EQ(table.GetTotalColWidth(), 75);
    EXPECT_FALSE(table.IsModified());
    table.GetGridColumnList()->at(1)->SetModified(1);
    EXPECT_TRUE(table.IsModified()) << "a changed column marks the table";

    table.SetColumnLineColor(RGB(0, 0, 255));
    table.IsShowRowLine(0);
    auto clone = boost::dynamic_pointer_cast<GridTplEntity>(table.Clone());
    EXPECT_EQ(clone->GetColumnLineColor(), RGB(0, 0, 255));
    EXPECT_EQ(clone->IsShowRowLine(), 0);
    const GridColumnListPtr source = table.GetGridColumnList();
    const GridColumnListPtr cloned = clone->GetGridColumnList();
    // An ASSERT, as the loop below compares the two lists column by column and would mean nothing
    // on one shared list.
    ASSERT_NE(cloned, source);
    ASSERT_EQ(cloned->size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_NE(cloned->at(i), source->at(i));
        // The columns are cloned as well, each with a new id, while width and header text carry
        // over.
        EXPECT_NE(cloned->at(i)->GetID(), source->at(i)->GetID());
        EXPECT_EQ(cloned->at(i)->GetColumnWidth(), source->at(i)->GetColumnWidth());
        EXPECT_EQ(cloned->at(i)->GetHeaderText(), source->at(i)->GetHeaderText());
    }

    // A copy is the same table: id and column list shared.
    GridTplEntity copy(table);
    EXPECT_EQ(copy.GetID(), table.GetID());
    // Sharing the list means that a column added or deleted through one of the two tables shows in
    // the other. Clone is the way to get an independent table.
    EXPECT_EQ(copy.GetGridColumnList(), table.GetGridColumnList());
    GridTplEntity assigned;
    // Assignment takes over the id too, so afterwards two objects answer to the same one.
    assigned = table;
    EXPECT_EQ(assigned.GetID(), table.GetID());
    EXPECT_EQ(assigned.GetEntityRect(), table.GetEntityRect());
    EXPECT_EQ(assigned.GetColumnLineColor(), RGB(0, 0, 255));

    // The id is read before the deletion, because at(0) is a different column afterwards.
    const int64_t first = source->at(0)->GetID();
    // An id that is not in the list changes nothing.
    source->DeleteGridColumn(12345678);
    EXPECT_EQ(source->size(), 2u);
    source->DeleteGridColumn(first);
    ASSERT_EQ(source->size(), 1u);
    // Deleting goes by id, and the remaining column moves up to index 0.
    EXPECT_EQ(source->at(0)->GetHeaderText(), "W45");
}

TEST(TplEntityKinds, LinesArePickedAlongTheirPoints)
{
    LineTplEntity line;
    line.SetEntityRect({10, 50, 100, 50});
    // The line runs level at y = 50. One pixel above or below still picks it, two pixels do not.
    EXPECT_EQ(line.HitTest({50, 51}), GRIP_BODY);
    EXPECT_EQ(line.HitTest({50, 49}), GRIP_BODY);
    EXPECT_EQ(line.HitTest({50, 52}), GRIP_NONE);
    // At the ends the grip wins over the body, although the point lies on the line as well.
    EXPECT_EQ(line.HitTest({10, 50}), GRIP_TOP_LEFT);
    EXPECT_EQ(line.HitTest({100, 50}), GRIP_BOTTOM_RIGHT);
    // (10 + 100) / 2 = 55, 4 pixels above the line: a place where a middle grip would catch the
    // point if a line had one.
    EXPECT_EQ(line.HitTest({55, 46}), GRIP_NONE) << "a line has no middle grips";
    EXPECT_TRUE(line.IsIntersect({40, 45, 60, 55}));
    // The points are walked from the first end up to, but not including, the second. This
    // rectangle starts at x = 100, exactly that last point.
    EXPECT_FALSE(line.IsIntersect({100, 45, 120, 55})) << "the second end point is not visited";
    EXPECT_FALSE(line.IsIntersect({60, 55, 40, 45})) << "a rectangle given bottom-up is not normalised";

    // Drawn right to left and upwards: grips at the stored end points.
    LineTplEntity back;
    back.SetEntityRect({100, 80, 20, 10});
    EXPECT_EQ(back.HitTest({100, 80}), GRIP_TOP_LEFT);
    EXPECT_EQ(back.HitTest({20, 10}), GRIP_BOTTOM_RIGHT);
    // Three pixels left of the first end and two above it, close to the line too: the grip reaches
    // beyond the end point itself and is tried before the body.
    EXPECT_EQ(back.HitTest({97, 78}), GRIP_TOP_LEFT);
    // The middle between the ends, (100 + 20) / 2 = 60 and (80 + 10) / 2 = 45, so a line drawn
    // backwards is walked along its whole length.
    EXPECT_EQ(back.HitTest({60, 45}), GRIP_BODY);

    // Indexed by grip number, 0 to 9, so it needs ten entries. Only 1, 2 and 7 give the move
    // cursor; the others belong to grips a line does not offer and give none.
    const TplCursor expected[] = {TplCursor::None, TplCursor::SizeAll, TplCursor::SizeAll, TplCursor::None,
        TplCursor::None, TplCursor::None, TplCursor::None, TplCursor::SizeAll, TplCursor::None, TplCursor::None};
    for (int grip = 0; grip <= 9; ++grip)
        EXPECT_EQ(line.GetGripCursor(grip), expected[grip]) << grip;
}
