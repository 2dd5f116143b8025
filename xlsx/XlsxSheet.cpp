/*
 * Keeps a worksheet as two linked views: the parsed XML tree, and a map of rows and cells whose
 * entries point into that tree. Index builds the map and the bounds from the tree and finds the
 * sheetData element and prefix that new elements need. Reads go through Find and touch only the
 * map. Writes get their element from CellElement, replace its content, then bring the map entry,
 * the bounds and the changed flag into line, so both views must be updated together. Serialize
 * prints the tree with its dimension taken from the bounds.
 */
#include "xlsx/XlsxSheet.h"

#include "xlsx/XlsxCellRef.h"
#include "xlsx/XlsxSheetImpl.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace Quorvant {

using tinyxml2::XMLElement;
using namespace XlsxXml;

namespace {

// Returns a view into text, which must outlive it; null gives an empty view.
std::string_view Trimmed(const char* text)
{
    std::string_view s = text ? text : "";
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Accepts a whole number from 1 to limit with whitespace around it. The end check refuses trailing
// characters, so "12x" fails, and value is left alone on failure.
bool ParseIndex(const char* text, int limit, int& value)
{
    const std::string_view s = Trimmed(text);
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < 1 || v > limit)
        return false;
    value = v;
    return true;
}

// The text of an element's first text child ("" when it has none).
const char* TextOf(const XMLElement* e)
{
    const char* t = e ? e->GetText() : nullptr;
    return t ? t : "";
}

} // namespace

// ---------------------------------------------------------------------------------------
// Reading the sheet XML

bool XlsxSheet::Impl::Index(const std::vector<std::string>& sharedStrings, std::string& error)
{
    // A false return can come after some rows are already indexed, so rows and bounds are complete
    // only after true.
    XMLElement* root = doc.RootElement();
    if (!Is(root, "worksheet")) {
        error = "the part is not a worksheet";
        return false;
    }
    const char* rootName = root->Name();
    const char* colon = std::strrchr(rootName, ':');
    // The prefix keeps its colon: "x:worksheet" gives "x:", and new elements are named by plain
    // concatenation.
    prefix = colon ? std::string(rootName, colon + 1) : std::string();
    sheetData = Child(root, "sheetData");
    if (!sheetData) {
        error = "the worksheet has no sheetData element";
        return false;
    }

    // Starting at -1 makes a first row without a number row 1; after row 4 (prevRow = 3) the
    // default is 3 + 2 = 5.
    int prevRow = -1;
    for (XMLElement* re = sheetData->FirstChildElement(); re; re = re->NextSiblingElement()) {
        if (!Is(re, "row"))
            continue;
        int rowNo = prevRow + 2; // the next row, counted from 1
        if (const char* r = Attribute(re, "r")) {
            if (!ParseIndex(r, XlsxCellRef::MaxRows, rowNo)) {
                error = std::string("row number \"") + r + "\" is malformed or beyond the sheet's limits";
                return false;
            }
        } else if (rowNo > XlsxCellRef::MaxRows) {
            error = "a row lies beyond the sheet's limits";
            return false;
        } else {
            // Writes the implied number into the tree, since a row later inserted in front would
            // otherwise shift this one. It does not set changed: nothing about the sheet's content
            // is different.
            re->SetAttribute("r", rowNo);
        }
        const int row = rowNo - 1;
        prevRow = row;
        Row& rw = rows[row];
        if (!rw.element)
            rw.element = re;

        int prevCol = -1;
        for (XMLElement* ce = re->FirstChildElement(); ce; ce = ce->NextSiblingElement()) {
            if (!Is(ce, "c"))
                continue;
            // The default is the column after the previous cell; a reference in the XML replaces
            // it, and counting goes on from there.
            int col = prevCol + 1;
            if (const char* r = Attribute(ce, "r")) {
                int refRow = 0;
                if (!XlsxCellRef::Parse(r, refRow, col)) {
                    error = std::string("cell reference \"") + r + "\" is malformed or beyond the sheet's limits";
                    return false;
                }
            } else if (col >= XlsxCellRef::MaxCols) {
                error = "a cell lies beyond the sheet's limits";
                return false;
            } else {
                ce->SetAttribute("r", XlsxCellRef::Text(row, col).c_str());
            }
            prevCol = col;

            Cell cell;
            cell.element = ce;
            const char* t = Attribute(ce, "t");
            const XMLElement* v = Child(ce, "v");
            const auto where = [&] { return std::string(" in cell ").append(XlsxCellRef::Text(row, col)); };
            // For type "s" the value is an index into the shared strings, not the text itself.
            // Without a <v> the cell stays empty.
            if (t && std::strcmp(t, "s") == 0) {
                if (v) {
                    int index = 0;
                    const std::string_view s = Trimmed(TextOf(v));
                    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), index);
                    if (ec != std::errc() || end != s.data() + s.size() || index < 0 ||
                        static_cast<size_t>(index) >= sharedStrings.size()) {
                        error = "shared string index \"" + std::string(s) + "\" is out of range" + where();
                        return false;
                    }
                    cell.type = XlsxCellType::Text;
                    cell.text = sharedStrings[static_cast<size_t>(index)];
                }
            } else if (t && std::strcmp(t, "inlineStr") == 0) {
                if (const XMLElement* is = Child(ce, "is")) {
                    cell.type = XlsxCellType::Text;
                    cell.text = StringItemText(is);
                }
            } else if (t && std::strcmp(t, "str") == 0) {
                if (v) {
                    cell.type = XlsxCellType::Text;
                    cell.text = TextOf(v);
                }
            } else if (!t || std::strcmp(t, "n") == 0) {
                // A missing <v> reads as "" here, so a cell with only a style stays empty instead
                // of failing as a bad number.
                const std::string_view s = Trimmed(TextOf(v));
                if (!s.empty()) {
                    // from_chars ignores the locale, so the decimal separator is a point whatever
                    // the user's settings.
                    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), cell.number);
                    if (ec != std::errc() || end != s.data() + s.size()) {
                        error = "\"" + std::string(s) + "\" is not a number" + where();
                        return false;
                    }
                    cell.type = XlsxCellType::Number;
                }
            } else if (v || Child(ce, "is")) {
                // The map records just that there is a value; its content stays in the XML.
                cell.type = XlsxCellType::Other;
            }
            // Cells without a value do not widen the bounds, but they are still stored below, so
            // that a later write finds their element and keeps its style.
            if (cell.type != XlsxCellType::Empty)
                Extend(row, col);
            rw.cells[col] = std::move(cell);
        }
    }
    return true;
}

// The bounds only grow. From the starting values, a first call with (4, 2) makes row 4 both first
// and last, and column 2 likewise.
void XlsxSheet::Impl::Extend(int row, int col)
{
    firstRow = std::min(firstRow, row);
    lastRow = std::max(lastRow, row);
    firstCol = std::min(firstCol, col);
    lastCol = std::max(lastCol, col);
}

// Looks up without creating entries, so reading any position, even one outside the limits, leaves
// the map as it was. Null means the sheet has no such cell element.
const XlsxSheet::Impl::Cell* XlsxSheet::Impl::Find(int row, int col) const
{
    const auto r = rows.find(row);
    if (r == rows.end())
        return nullptr;
    const auto c = r->second.cells.find(col);
    return c == r->second.cells.end() ? nullptr : &c->second;
}

// ---------------------------------------------------------------------------------------
// Writing

XMLElement* XlsxSheet::Impl::CellElement(int row, int col)
{
    // This creates the map entry when there is none, so callers check the limits first. Afterwards
    // the cell is in both the tree and the map.
    Row& rw = rows[row];
    if (!rw.element) {
        rw.element = doc.NewElement((prefix + "row").c_str());
        rw.element->SetAttribute("r", row + 1);
        XMLElement* before = nullptr;
        // Rows must stand in ascending order in the sheet, so this walks back to the nearest
        // earlier row. With rows 0, 1 and 8 present, a new row 4 goes in after row 1.
        for (auto it = rows.find(row); it != rows.begin();) {
            --it;
            if (it->second.element) {
                before = it->second.element;
                break;
            }
        }
        if (before)
            sheetData->InsertAfterChild(before, rw.element);
        else
            sheetData->InsertFirstChild(rw.element);
    }
    auto found = rw.cells.find(col);
    // An existing element is reused with its attributes, which is how a cell keeps its style.
    if (found != rw.cells.end())
        return found->second.element;

    XMLElement* ce = doc.NewElement((prefix + "c").c_str());
    ce->SetAttribute("r", XlsxCellRef::Text(row, col).c_str());
    // col is not in the map yet, so next is the first cell to its right and the one before it the
    // left neighbour. With columns 1 and 5 present, a new column 3 goes in after 1; a new column 0
    // becomes the first child.
    auto next = rw.cells.lower_bound(col);
    if (next != rw.cells.begin())
        rw.element->InsertAfterChild(std::prev(next)->second.element, ce);
    else
        rw.element->InsertFirstChild(ce);
    // "spans" is an optional hint of the row's columns; a new cell may lie outside it.
    rw.element->DeleteAttribute("spans");
    Cell cell;
    cell.element = ce;
    rw.cells.emplace(col, std::move(cell));
    return ce;
}

std::string XlsxSheet::Impl::Serialize()
{
    // A sheet without a dimension element does not get one. Otherwise the reference is "A1"
    // without values, "B2" for a single used cell, or a range such as "B2:D7".
    if (XMLElement* dim = Child(doc.RootElement(), "dimension")) {
        std::string ref = "A1";
        if (lastRow >= 0) {
            ref = XlsxCellRef::Text(firstRow, firstCol);
            if (lastRow != firstRow || lastCol != firstCol)
                ref.append(":").append(XlsxCellRef::Text(lastRow, lastCol));
        }
        dim->SetAttribute("ref", ref.c_str());
    }
    // Compact mode adds no line breaks or indentation, so the whitespace kept from parsing comes
    // out unchanged.
    tinyxml2::XMLPrinter printer(nullptr, true);
    doc.Print(&printer);
    // CStrSize counts the terminating null, which must not end up in the part.
    return std::string(printer.CStr(), static_cast<size_t>(printer.CStrSize() - 1));
}

// ---------------------------------------------------------------------------------------

XlsxSheet::XlsxSheet(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
XlsxSheet::~XlsxSheet() = default;

const std::string& XlsxSheet::Name() const { return m_impl->name; }

XlsxCellType XlsxSheet::CellType(int row, int col) const
{
    const Impl::Cell* c = m_impl->Find(row, col);
    return c ? c->type : XlsxCellType::Empty;
}

std::string XlsxSheet::ReadText(int row, int col) const
{
    const Impl::Cell* c = m_impl->Find(row, col);
    return (c && c->type == XlsxCellType::Text) ? c->text : std::string();
}

bool XlsxSheet::ReadNumber(int row, int col, double& value) const
{
    const Impl::Cell* c = m_impl->Find(row, col);
    if (!c || c->type != XlsxCellType::Number)
        return false;
    value = c->number;
    return true;
}

bool XlsxSheet::WriteText(int row, int col, const std::string& text)
{
    if (!XlsxCellRef::InLimits(row, col))
        return false;
    XMLElement* ce = m_impl->CellElement(row, col);
    // Drops the old value together with any formula, which would otherwise compute over the new
    // text.
    ce->DeleteChildren();
    ce->SetAttribute("t", "inlineStr");
    XMLElement* is = m_impl->doc.NewElement((m_impl->prefix + "is").c_str());
    XMLElement* t = m_impl->doc.NewElement((m_impl->prefix + "t").c_str());
    // Without this, a reader may strip leading and trailing spaces. The xml prefix is fixed by XML
    // itself, so the sheet's own prefix is not used.
    t->SetAttribute("xml:space", "preserve");
    t->SetText(text.c_str());
    is->InsertEndChild(t);
    ce->InsertEndChild(is);

    // CellElement has made sure of the entry, so this finds it with its element pointer set. An
    // empty text still makes a text cell and counts for the bounds.
    Impl::Cell& cell = m_impl->rows[row].cells[col];
    cell.type = XlsxCellType::Text;
    cell.text = text;
    cell.number = 0.0;
    m_impl->Extend(row, col);
    m_impl->changed = true;
    return true;
}

bool XlsxSheet::WriteNumber(int row, int col, double value)
{
    // A cell's number has no form for NaN or infinity.
    if (!XlsxCellRef::InLimits(row, col) || !std::isfinite(value))
        return false;
    char buf[64];
    // Gives the shortest digits that read back as the same double. It writes no terminating null,
    // so the string below is built from the range.
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    XMLElement* ce = m_impl->CellElement(row, col);
    ce->DeleteChildren();
    // A cell without a type is a number, as Index reads it; a leftover "s" would turn the value
    // into a string index.
    ce->DeleteAttribute("t");
    XMLElement* v = m_impl->doc.NewElement((m_impl->prefix + "v").c_str());
    v->SetText(std::string(buf, res.ptr).c_str());
    ce->InsertEndChild(v);

    Impl::Cell& cell = m_impl->rows[row].cells[col];
    cell.type = XlsxCellType::Number;
    cell.number = value;
    cell.text.clear();
    m_impl->Extend(row, col);
    m_impl->changed = true;
    return true;
}

// This is only a check: no element is made until the first write to the row. With values down to
// row 3, LastRow() is 4, so 4 is accepted and 3 refused.
bool XlsxSheet::InsertRow(int row)
{
    // Rows at or after the last used row hold no value, so nothing moves; cells there that
    // carry only a style keep their place.
    return row >= 0 && row < XlsxCellRef::MaxRows && row >= LastRow();
}

// firstRow starts at MaxRows, hence the test for a sheet without values. The same test serves the
// columns, because Extend moves all four bounds together.
int XlsxSheet::FirstRow() const { return m_impl->lastRow < 0 ? 0 : m_impl->firstRow; }
int XlsxSheet::LastRow() const { return m_impl->lastRow + 1; }
int XlsxSheet::FirstCol() const { return m_impl->lastRow < 0 ? 0 : m_impl->firstCol; }
int XlsxSheet::LastCol() const { return m_impl->lastCol + 1; }

} // namespace Quorvant
