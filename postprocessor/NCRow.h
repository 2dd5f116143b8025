#pragma once
// One row of an NC program: the id the driver gave it and its text (UTF-8, without a line
// end). The NC pane changes the text in place when the user edits it, and marks the row as
// edited by hand.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvant {

class NCRow {
public:
    NCRow(int rowId, std::string text) : m_iRowID(rowId), m_strNCRow(std::move(text)) {}
    // A row whose text lies in a buffer it does not own (the texts of a generation, laid out
    // one after the other): whoever makes it keeps the buffer as long as the row. A copy, or
    // an edit, owns its text.
    struct InBuffer {};
    NCRow(int rowId, std::string_view text, InBuffer) : m_iRowID(rowId), m_inBuffer(text.data()), m_inBufferSize(text.size()) {}
    NCRow(const NCRow& other) : m_iRowID(other.m_iRowID), m_strNCRow(other.GetNCRow()), m_edited(other.m_edited) {}
    NCRow& operator=(const NCRow& other)
    {
        if (this != &other) {
            m_iRowID = other.m_iRowID;
            m_strNCRow = other.GetNCRow();
            m_inBuffer = nullptr;
            m_inBufferSize = 0;
            m_edited = other.m_edited;
        }
        return *this;
    }

    int GetRowID() const { return m_iRowID; }
    std::string_view GetNCRow() const
    {
        return m_inBuffer ? std::string_view(m_inBuffer, m_inBufferSize) : std::string_view(m_strNCRow);
    }
    void SetNCRow(std::string text)
    {
        m_strNCRow = std::move(text);
        m_inBuffer = nullptr;
        m_inBufferSize = 0;
    }
    // True once the user changed the text the driver wrote.
    bool IsEdited() const { return m_edited; }
    void SetEdited(bool edited) { m_edited = edited; }

private:
    int m_iRowID;
    std::string m_strNCRow;
    const char* m_inBuffer = nullptr;
    size_t m_inBufferSize = 0;
    bool m_edited = false;
};

using NCRowPtr = std::shared_ptr<NCRow>;
// The rows in program order: a row's index is its row number in the program.
using NCRowList = std::vector<NCRowPtr>;
using NCRowListPtr = std::shared_ptr<NCRowList>;

} // namespace Quorvant
