// Built report entities: copies share what they hold by pointer, the cell lists cut row
// ranges, pages and reports start without lists.
#include "reportprinter/model/ReportData.h"
#include "reportprinter/model/TableRptEntity.h"
#include "reportprinter/model/TextRptEntity.h"
#include "reportprinter/model/ImgRptEntity.h"
#include "RptTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Quorvant;
using Quorvant::Testing::RowsOf;

namespace {

// A table of cells whose texts name their place, such as "r3c2" for row 3 of column 2, both
// counted from 0. Each column's index equals its position in the list.
ColumnDataListPtr Cells(int rows, int columns)
{
    ColumnDataListPtr list = boost::make_shared<ColumnDataList>();
    for (int c = 0; c < columns; ++c)
        list->push_back(boost::make_shared<ColumnData>(c, RowsOf(rows, c)));
    return list;
}

} // namespace

TEST(RptEntity, RectangleFromRect2DIsLeftRightTopBottom)
{
    const FontParamPtr font = boost::make_shared<FontParam>();
    TextRptEntity text(Rect2D(1.0, 2.0, 0.5, 0.75), "O'Neil & Co", TEXT_JUST_RIGHT, font);
    double l = 0, r = 0, t = 0, b = 0;
    text.GetRect(l, r, t, b);
    EXPECT_EQ(l, 1.0);
    EXPECT_EQ(r, 2.0);
    EXPECT_EQ(t, 0.5);
    EXPECT_EQ(b, 0.75);
    EXPECT_EQ(text.GetType(), RPT_ENTITY_TEXT);

    // One IRptEntity part: the border base and the rectangle base meet in it.
    ImgRptEntity image;
    IBorderRptEntity& border = image;
    IRptEntity& asEntity = border;
    // Set through the border base and read back through the image: with two separate IRptEntity
    // parts the rectangle could land in one and be read from the other.
    asEntity.SetRect(0.1, 0.2, 0.3, 0.4);
    image.GetRect(l, r, t, b);
    EXPECT_EQ(l, 0.1);
    EXPECT_EQ(b, 0.4);
    EXPECT_EQ(asEntity.GetType(), RPT_ENTITY_IMAGE);
}

TEST(RptEntity, CopiesShareFontsPicturesAndLists)
{
    const FontParamPtr font = boost::make_shared<FontParam>();
    TextRptEntity text(Rect2D(0, 1, 0, 1), "x", TEXT_JUST_LEFT, font);
    TextRptEntity textCopy(text);
    // Compares addresses, not contents: a copy with an equal font of its own would fail here.
    EXPECT_EQ(textCopy.GetFontParam().get(), font.get());
    EXPECT_EQ(textCopy.GetContent(), "x");

    TableRptEntity table;
    table.SetTableColumnList(boost::make_shared<TableColumnList>());
    table.SetColumnDataList(Cells(2, 2));
    table.SetRowHeight(0.2);
    table.SetBorderVisible(1);
    TableRptEntity tableCopy;
    // Assigned to an existing entity on purpose, to run the assignment operator and not the copy
    // constructor.
    tableCopy = table;
    EXPECT_EQ(tableCopy.GetTableColumnList().get(), table.GetTableColumnList().get());
    EXPECT_EQ(tableCopy.GetColumnDataList().get(), table.GetColumnDataList().get());
    EXPECT_EQ(tableCopy.GetRowHeight(), 0.2);
    EXPECT_EQ(tableCopy.IsBorderVisible(), 1);

    ImgRptEntity image;
    image.SetImageData(boost::make_shared<ImgData>());
    EXPECT_EQ(ImgRptEntity(image).GetImageData().get(), image.GetImageData().get());
}

TEST(RptEntity, RowRangesAreCopiesOfTheirRowsOnly)
{
    const ColumnDataListPtr cells = Cells(5, 3);
    EXPECT_EQ(cells->GetRowCount(), 5);
    EXPECT_EQ(ColumnDataList().GetRowCount(), 0);

    // Both ends of a range are included, so 0 to 4 takes all five rows.
    const ColumnDataListPtr all = cells->GetRowRange(0, 4);
    ASSERT_EQ(all->size(), 3u);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(all->at(c)->GetColumnIndex(), c);
        EXPECT_EQ(*all->at(c)->GetColumnValue(), *cells->at(c)->GetColumnValue());
        // Equal texts in a different vector: changing the rows of a range must not reach the
        // source table.
        EXPECT_NE(all->at(c)->GetColumnValue().get(), cells->at(c)->GetColumnValue().get());
    }
    const ColumnDataListPtr one = cells->GetRowRange(3, 3);
    ASSERT_EQ(one->at(2)->GetColumnValue()->size(), 1u);
    EXPECT_EQ(one->at(2)->GetColumnValue()->front(), "r3c2");
    // A last row just before the first gives an empty range, not an error. The three columns
    // remain, each without rows.
    const ColumnDataListPtr none = cells->GetRowRange(3, 2);
    ASSERT_EQ(none->size(), 3u);
    EXPECT_EQ(none->GetRowCount(), 0);
    // A range past a column keeps the vector's error.
    EXPECT_THROW(cells->GetRowRange(2, 5), std::out_of_range);
}

TEST(RptEntity, ColumnDataByIndexAndEmptyLists)
{
    const ColumnDataListPtr cells = Cells(1, 2);
    EXPECT_EQ(cells->GetColumnData(1).get(), cells->at(1).get());
    // An index no column has gives a null pointer and does not throw.
    EXPECT_FALSE(cells->GetColumnData(7));
    // A default column has index -1, which cannot be mistaken for the first column, 0.
    EXPECT_EQ(ColumnData().GetColumnIndex(), -1);
    EXPECT_FALSE(ColumnData().GetColumnValue());

    const ReportPage page(boost::make_shared<ReportTplPage>());
    // The entity list is null at first, not empty, so code that reads it must check the pointer.
    // The same goes for a new report's page list.
    EXPECT_FALSE(page.GetRptEntityList());
    EXPECT_TRUE(page.GetReportTplPage());
    EXPECT_FALSE(ReportData().GetReportPageList());
}
