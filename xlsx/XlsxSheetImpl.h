#pragma once
// The inside of an XlsxSheet, shared by the sheet and the book that loads and saves it.
#include "xlsx/XlsxCellRef.h"
#include "xlsx/XlsxSheet.h"

#include <tinyxml2.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Quorvant {

struct XlsxSheet::Impl {
    struct Cell {
        XlsxCellType type = XlsxCellType::Empty;
        double number = 0.0;
        std::string text;
        tinyxml2::XMLElement* element = nullptr;
    };
    struct Row {
        tinyxml2::XMLElement* element = nullptr;
        std::map<int, Cell> cells;
    };

    std::string name;
    std::string partPath; // the sheet's entry in the package, e.g. "xl/worksheets/sheet1.xml"
    tinyxml2::XMLDocument doc{true, tinyxml2::PRESERVE_WHITESPACE};
    tinyxml2::XMLElement* sheetData = nullptr;
    std::string prefix; // the namespace prefix of the sheet's elements with its ':', or empty
    std::map<int, Row> rows;
    bool changed = false;

    // Bounds of the cells holding a value; first > last while there is none.
    int firstRow = XlsxCellRef::MaxRows, lastRow = -1, firstCol = XlsxCellRef::MaxCols, lastCol = -1;

    // Indexes the parsed sheet XML. sharedStrings are the texts of the book's shared strings.
    // False, with the reason in error, for a malformed sheet.
    bool Index(const std::vector<std::string>& sharedStrings, std::string& error);
    // The XML of the sheet as it stands, with its dimension set to the bounds.
    std::string Serialize();

    const Cell* Find(int row, int col) const;
    tinyxml2::XMLElement* CellElement(int row, int col);
    void Extend(int row, int col);
};

// Helpers of the package XML, where producers differ in namespace prefixes.
namespace XlsxXml {
const char* LocalName(const char* name);
bool Is(const tinyxml2::XMLElement* e, const char* local);
tinyxml2::XMLElement* Child(tinyxml2::XMLElement* parent, const char* local);
const tinyxml2::XMLElement* Child(const tinyxml2::XMLElement* parent, const char* local);
// The value of an attribute matched by local name, or null.
const char* Attribute(const tinyxml2::XMLElement* e, const char* local);
// The text of a string item (<si> or <is>): its own <t>, or its rich-text runs concatenated;
// phonetic runs are left out.
std::string StringItemText(const tinyxml2::XMLElement* item);
} // namespace XlsxXml

} // namespace Quorvant
