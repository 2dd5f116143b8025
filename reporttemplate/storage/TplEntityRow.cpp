/*
 * Translates between template entities and the flat 32-column rows they are stored in, in both
 * directions. When saving, FromEntity or FromColumn fills a row and InsertSql turns it into a
 * statement; when loading, Read fills a row from a query result and ToEntity or ToColumn builds
 * the object. The integer columns mean different things for different types, so each column number
 * has to match on the writing and the reading side. Small Put and Get pairs handle the parts that
 * several kinds share: font, text and border.
 */
#include "reporttemplate/storage/TplEntityRow.h"

#include "dbwrapper/SqlText.h"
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
#include "reporttemplate/model/TplFontSize.h"

namespace Quorvant {

namespace {

// Colours are kept in int columns as their 32 bits.
int32_t Color(COLORREF c)
{
    // The two overloads are told apart by argument type alone: a COLORREF is encoded, an int32_t
    // decoded. A colour with the top bit set is stored as a negative number, 0xFFFFFFFF as -1 for
    // example, and decoding gives the same bits back.
    return static_cast<int32_t>(c);
}
COLORREF Color(int32_t v)
{
    return static_cast<COLORREF>(v);
}

// A font into seven columns from first (size, bold, italic, underline, strike-out, colour,
// character set) and its face name.
void PutFont(TplEntityRow& row, int first, const FontParamPtr& font, std::string& face)
{
    // Without a font the seven columns stay 0 and the face stays empty.
    if (!font)
        return;
    row.Col(first) = font->GetFontSize();
    row.Col(first + 1) = font->IsFontBold();
    row.Col(first + 2) = font->IsFontItalic();
    row.Col(first + 3) = font->IsFontUnderline();
    row.Col(first + 4) = font->IsFontStrikeout();
    row.Col(first + 5) = Color(font->GetFontColor());
    row.Col(first + 6) = font->GetCharset();
    face = font->GetFontName();
}

// Reads the layout of PutFont and always returns a new font, so a row written without one yields a
// font with an empty face rather than a null pointer. The size passes through
// TplFontSize::ToTenths only here; PutFont stores it as the font gives it.
FontParamPtr GetFont(const TplEntityRow& row, int first, const std::string& face)
{
    FontParamPtr font(new FontParam);
    font->SetFontName(face);
    font->SetFontSize(TplFontSize::ToTenths(row.Col(first)));
    font->IsFontBold(row.Col(first + 1));
    font->IsFontItalic(row.Col(first + 2));
    font->IsFontUnderline(row.Col(first + 3));
    font->IsFontStrikeout(row.Col(first + 4));
    font->SetFontColor(Color(row.Col(first + 5)));
    font->SetCharset(row.Col(first + 6));
    return font;
}

// Text takes columns 10 to 17, justification first and then the seven font columns, plus str2 for
// the face. Other data of a kind with text has to stay clear of these.
void PutText(TplEntityRow& row, const ITextTplEntity& text)
{
    row.Col(10) = text.GetJustification();
    PutFont(row, 11, text.GetFontParam(), row.str2);
}

void GetText(const TplEntityRow& row, ITextTplEntity& text)
{
    text.SetJustification(row.Col(10));
    text.SetFontParam(GetFont(row, 11, row.str2));
}

// A border takes columns 10 to 13, which overlap those of text. A kind that implemented both
// interfaces would lose its justification and the start of its font here, because FromEntity
// writes the border second.
void PutBorder(TplEntityRow& row, const IBorderTplEntity& border)
{
    row.Col(10) = border.IsShowBorder();
    row.Col(11) = border.GetBorderThickness();
    row.Col(12) = border.GetBorderStyle();
    row.Col(13) = Color(border.GetBorderColor());
}

void GetBorder(const TplEntityRow& row, IBorderTplEntity& border)
{
    border.IsShowBorder(row.Col(10));
    border.SetBorderThickness(row.Col(11));
    border.SetBorderStyle(static_cast<tagLineStyle>(row.Col(12)));
    border.SetBorderColor(Color(row.Col(13)));
}

// Joins the columns from and to, both included, each followed by a comma and a blank: values 1, 0
// and 5 give "1, 0, 5, ". The trailing comma lets InsertSql append the next value directly.
std::string Ints(const TplEntityRow& r, int from, int to)
{
    std::string s;
    for (int c = from; c <= to; ++c)
        s += std::to_string(r.Col(c)) + ", ";
    return s;
}

} // namespace

// The shared fields come first, then the columns of the type. The fields int19 and int20 keep
// their 0, since no page entity uses them.
TplEntityRow TplEntityRow::FromEntity(const ITplEntity& entity, int64_t pageId, int64_t groupId)
{
    TplEntityRow row;
    row.id = entity.GetID();
    row.groupId = groupId;
    row.pageId = pageId;
    row.name = entity.GetName();
    row.type = entity.GetType();
    row.rect = entity.GetEntityRect();
    if (auto* text = dynamic_cast<const ITextTplEntity*>(&entity))
        PutText(row, *text);
    if (auto* border = dynamic_cast<const IBorderTplEntity*>(&entity))
        PutBorder(row, *border);
    // Null for a kind that cannot be bound. The field, dynamic image and grid cases use it
    // unchecked, so entities of those types must implement IBindableEntity.
    auto* bound = dynamic_cast<const IBindableEntity*>(&entity);
    switch (entity.GetType()) {
    case ENTITY_STATIC_TEXT:
        // Casting to a reference throws std::bad_cast when the type code and the class disagree,
        // so a mismatched entity never yields a half-filled row.
        row.str1 = dynamic_cast<const StaticTplEntity&>(entity).GetText();
        break;
    case ENTITY_FIELD:
        row.Col(27) = bound->GetBindItemType();
        row.str3 = bound->GetExtPropName();
        break;
    case ENTITY_DYNAMIC_IMAGE:
        row.Col(27) = bound->GetBindItemType();
        break;
    case ENTITY_GRID: {
        const auto& grid = dynamic_cast<const GridTplEntity&>(entity);
        // The grid's own values start at 14, clear of the border columns 10 to 13.
        row.Col(14) = grid.IsShowColumnLine();
        row.Col(15) = grid.GetColumnLineThickness();
        row.Col(16) = grid.GetColumnLineStyle();
        row.Col(17) = Color(grid.GetColumnLineColor());
        row.Col(18) = grid.IsShowRowLine();
        row.Col(19) = grid.GetRowLineThickness();
        row.Col(20) = grid.GetRowLineStyle();
        row.Col(21) = Color(grid.GetRowLineColor());
        row.Col(22) = grid.GetRowHeight();
        row.Col(23) = grid.GetHeaderHeight();
        row.Col(27) = bound->GetBindItemType();
        break;
    }
    case ENTITY_LINE: {
        const auto& line = dynamic_cast<const LineTplEntity&>(entity);
        row.Col(10) = line.GetLineThickness();
        row.Col(11) = line.GetLineStyle();
        row.Col(12) = Color(line.GetLineColor());
        break;
    }
    case ENTITY_BOX:
    case ENTITY_ELLIPSE: {
        const auto& shape = dynamic_cast<const FillTplEntityBase&>(entity);
        row.Col(14) = shape.IsFillObject();
        row.Col(15) = Color(shape.GetFillColor());
        break;
    }
    case ENTITY_LABEL: {
        const auto& label = dynamic_cast<const LabelTplEntity&>(entity);
        row.Col(14) = label.GetRowCount();
        row.Col(15) = label.GetColumnCount();
        row.Col(16) = label.GetRowSpace();
        row.Col(17) = label.GetColumnSpace();
        break;
    }
    case ENTITY_BARCODE: {
        const auto& bar = dynamic_cast<const BarCodeTplEntity&>(entity);
        // Column 10 and str2 hold the code type and content here, not a justification and a face
        // name.
        row.Col(10) = bar.GetBarCodeType();
        row.Col(27) = bar.GetBindItemType();
        row.str2 = bar.GetContent();
        row.str3 = bar.GetExtPropName();
        break;
    }
    // A static image ends up here: its row has no columns of its own, and the page writer stores
    // its picture in another table.
    default:
        break;
    }
    return row;
}

TplEntityRow TplEntityRow::FromColumn(const GridColumn& column, int64_t pageId, int64_t groupId, int64_t tableId)
{
    TplEntityRow row;
    row.id = column.GetID();
    row.groupId = groupId;
    row.pageId = pageId;
    row.name = column.GetName();
    row.type = ENTITY_GRID_COLUMN;
    PutText(row, column);
    // The text part ends at column 17, so the width takes 18 and the header font 19 to 25. Its
    // face goes to str3 because str2 already holds the face of the cell text.
    row.Col(18) = column.GetColumnWidth();
    PutFont(row, 19, column.GetHeaderFont(), row.str3);
    row.Col(27) = column.GetBindItemType();
    // Ties the column to its table; the page loader finds a table's columns by this value.
    row.int20 = tableId;
    row.str1 = column.GetHeaderText();
    return row;
}

std::optional<TplEntityRow> TplEntityRow::Read(const DBFieldList& f)
{
    // Checked before any access by index; columns beyond the 32nd are ignored.
    if (f.size() < kColumns)
        return std::nullopt;
    TplEntityRow row;
    row.id = f[0]->AsInt64();
    row.groupId = f[1]->AsInt64();
    row.pageId = f[2]->AsInt64();
    row.name = f[3]->AsText();
    row.type = f[4]->AsInt32();
    // The row stores left, right, top, bottom while the rectangle is built as left, top, right,
    // bottom, hence the swapped middle indexes. Stored values 10, 110, 20, 50 become {10, 20, 110,
    // 50}.
    row.rect = {f[5]->AsInt32(), f[7]->AsInt32(), f[6]->AsInt32(), f[8]->AsInt32()};
    // Field indexes count from 0 and column numbers from 1, so column 10 is f[9] and the loop ends
    // at column 27, f[26].
    for (size_t i = 0; i < row.ints.size(); ++i)
        row.ints[i] = f[9 + i]->AsInt32();
    row.int19 = f[27]->AsInt64();
    row.int20 = f[28]->AsInt64();
    row.str1 = f[29]->AsText();
    row.str2 = f[30]->AsText();
    row.str3 = f[31]->AsText();
    return row;
}

std::string TplEntityRow::InsertSql(const std::string& gap) const
{
    // The statement names no columns, so the values must follow the table's order exactly: 9 up to
    // the rectangle, 18 integers, int19 and int20, then 3 texts, 32 in all.
    return "insert into report_tplEntity values (" + SqlText::Id(id) + ", " + SqlText::Id(groupId) + ", " +
           SqlText::Id(pageId) + ", " + SqlText::Text(name) + ", " + std::to_string(type) + ", " +
           std::to_string(rect.left) + ", " + std::to_string(rect.right) + ", " + std::to_string(rect.top) + ", " +
           std::to_string(rect.bottom) + ", " + gap + Ints(*this, 10, 19) + gap + Ints(*this, 20, 27) +
           SqlText::Id(int19) + ", " + SqlText::Id(int20) + ", " + gap + SqlText::Text(str1) + ", " +
           SqlText::Text(str2) + ", " + SqlText::Text(str3) + ");";
}

// The mirror of FromEntity. The page and group ids are not passed on to the entity; the loader
// rebuilds group membership from the rows.
ITplEntityPtr TplEntityRow::ToEntity() const
{
    ITplEntityPtr entity;
    switch (type) {
    case ENTITY_STATIC_TEXT: {
        StaticTplEntityPtr text(new StaticTplEntity);
        text->SetText(str1);
        entity = text;
        break;
    }
    case ENTITY_FIELD: {
        FieldTplEntityPtr field(new FieldTplEntity);
        field->SetBindItemType(static_cast<tagBindItemType>(Col(27)));
        field->SetExtPropName(str3);
        entity = field;
        break;
    }
    case ENTITY_BARCODE: {
        BarCodeTplEntityPtr bar(new BarCodeTplEntity);
        bar->SetBarCodeType(Col(10));
        bar->SetContent(str2);
        bar->SetBindItemType(static_cast<tagBindItemType>(Col(27)));
        bar->SetExtPropName(str3);
        entity = bar;
        break;
    }
    case ENTITY_STATIC_IMAGE:
        entity.reset(new StaticImgEntity);
        break;
    case ENTITY_DYNAMIC_IMAGE: {
        DynImgEntityPtr picture(new DynImgEntity);
        picture->SetBindItemType(static_cast<tagBindItemType>(Col(27)));
        entity = picture;
        break;
    }
    case ENTITY_GRID: {
        GridTplEntityPtr grid(new GridTplEntity);
        grid->IsShowColumnLine(Col(14));
        grid->SetColumnLineThickness(Col(15));
        grid->SetColumnLineStyle(static_cast<tagLineStyle>(Col(16)));
        grid->SetColumnLineColor(Color(Col(17)));
        grid->IsShowRowLine(Col(18));
        grid->SetRowLineThickness(Col(19));
        grid->SetRowLineStyle(static_cast<tagLineStyle>(Col(20)));
        grid->SetRowLineColor(Color(Col(21)));
        grid->SetRowHeight(Col(22));
        grid->SetHeaderHeight(Col(23));
        grid->SetBindItemType(static_cast<tagBindItemType>(Col(27)));
        grid->GetGridColumnList()->SetModified(0);
        entity = grid;
        break;
    }
    case ENTITY_LINE: {
        LineTplEntityPtr line(new LineTplEntity);
        line->SetLineThickness(Col(10));
        line->SetLineStyle(static_cast<tagLineStyle>(Col(11)));
        line->SetLineColor(Color(Col(12)));
        entity = line;
        break;
    }
    case ENTITY_BOX:
    case ENTITY_ELLIPSE: {
        boost::shared_ptr<FillTplEntityBase> shape;
        if (type == ENTITY_BOX)
            shape.reset(new BoxTplEntity);
        else
            shape.reset(new EllipseTplEntity);
        shape->IsFillObject(Col(14));
        shape->SetFillColor(Color(Col(15)));
        entity = shape;
        break;
    }
    case ENTITY_LABEL: {
        LabelTplEntityPtr label(new LabelTplEntity);
        label->SetRowCount(Col(14));
        label->SetColumnCount(Col(15));
        label->SetRowSpace(Col(16));
        label->SetColumnSpace(Col(17));
        entity = label;
        break;
    }
    default:
        // Returned before the shared setters, which need an entity. The caller tells a column row
        // from an unknown type by looking at type itself.
        return ITplEntityPtr();
    }
    entity->SetID(id);
    entity->SetName(name);
    entity->SetEntityRect(rect);
    // The same interface tests as in FromEntity decide what is read, so a kind gets back exactly
    // the shared parts it wrote.
    if (auto text = boost::dynamic_pointer_cast<ITextTplEntity>(entity))
        GetText(*this, *text);
    if (auto border = boost::dynamic_pointer_cast<IBorderTplEntity>(entity))
        GetBorder(*this, *border);
    // Comes after the setters, so that none of them can leave a freshly loaded entity marked as
    // changed.
    entity->SetModified(0);
    return entity;
}

// Does not check type, so the caller must pass column rows only; another kind's row would be read
// with the wrong column meanings. The table id in int20 is left to the caller, which adds the
// column to its table.
GridColumnPtr TplEntityRow::ToColumn() const
{
    GridColumnPtr column(new GridColumn);
    column->SetID(id);
    column->SetName(name);
    GetText(*this, *column);
    column->SetBindItemType(static_cast<tagBindItemType>(Col(27)));
    column->SetHeaderText(str1);
    column->SetColumnWidth(Col(18));
    column->SetHeaderFont(GetFont(*this, 19, str3));
    column->SetModified(0);
    return column;
}

} // namespace Quorvant
