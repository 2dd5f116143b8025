#pragma once
// One row of an NC program: the id the driver gave it and its text (UTF-8, without a line
// end). The NC pane changes the text in place when the user edits it, and marks the row as
// edited by hand.
#include <memory>
#include <string>
#include <vector>

namespace Quorvant {

class NCRow {
public:
    NCRow(int rowId, std::string text) : m_iRowID(rowId), m_strNCRow(std::move(text)) {}

    int GetRowID() const { return m_iRowID; }
    const std::string& GetNCRow() const { return m_strNCRow; }
    void SetNCRow(std::string text) { m_strNCRow = std::move(text); }
    // True once the user changed the text the driver wrote.
    bool IsEdited() const { return m_edited; }
    void SetEdited(bool edited) { m_edited = edited; }

private:
    int m_iRowID;
    std::string m_strNCRow;
    bool m_edited = false;
};

using NCRowPtr = std::shared_ptr<NCRow>;
// The rows in program order: a row's index is its row number in the program.
using NCRowList = std::vector<NCRowPtr>;
using NCRowListPtr = std::shared_ptr<NCRowList>;

} // namespace Quorvant
