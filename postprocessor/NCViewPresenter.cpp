/*
 * Works on one sheet's NC rows, which InitBar hands over together with the editor and the file
 * extension. Row indices from the window pass through Row, which turns a bad index or absent data
 * into null, so the callers need no range checks of their own. A selection becomes cut nodes, then
 * an action on the editor, then a repaint. An edit is a pair of calls, BeginEdit and EndEdit,
 * linked by the remembered cell text. Saving asks its questions first and hands the rows to
 * NCFileWriter last.
 */
#include "postprocessor/NCViewPresenter.h"

#include "basedata/DataText.h"
#include "partlayout/editor/ISheetViewMessenger.h"
#include "postprocessor/NCFileWriter.h"
#include "postprocessor/NCSimulateAction.h"
#include "utility/MessageSink.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <unordered_set>

namespace Quorvant {

namespace {

constexpr int kHeaderText = 18800;      // "NC Code"
constexpr int kFilterText = 18510;      // "NC File (*.WILLBEREPLACED1)|*.WILLBEREPLACED1||"
constexpr int kExtensionText = 18511;   // ".WILLBEREPLACED1"
constexpr int kReplaceQuestion = 18512; // the NC file exists
constexpr int kIncompleteQuestion = 18513;
constexpr int kSaveFailed = 18514;      // "%s" the file, "%s" the reason
constexpr int kRowNotInCodePage = 18515; // "%s" the file, the row number, the encoding
constexpr const char* kPlaceholder = "WILLBEREPLACED1";

// An empty translation counts as absent, so a message or filter is still shown when the text table
// has no entry.
std::string Text(int id, const char* fallback)
{
    std::string text = DataText::TranslateString(id);
    return text.empty() ? fallback : text;
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with)
{
    // The search resumes behind the inserted text, so a replacement that contains the pattern
    // cannot loop. With "nc" for the placeholder, "*.WILLBEREPLACED1" becomes "*.nc". The pattern
    // must not be empty, since an empty one is found at every position.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// Fills the first "%s" with the value.
std::string Fill(std::string text, const std::string& value)
{
    // Only the first mark is filled, so nested calls fill a text from left to right, innermost
    // value first. A text without a mark comes back unchanged.
    const size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, value);
    return text;
}

bool Ask(const std::string& text)
{
    MessageRequest request;
    request.text = text;
    request.icon = MessageIcon::Question;
    request.buttons = MessageButtons::YesNo;
    return MessageSink::Post(request) == MessageSink::AnswerYes;
}

void Tell(const std::string& text)
{
    MessageRequest request;
    request.text = text;
    request.icon = MessageIcon::Error;
    MessageSink::Post(request);
}

std::string Lower(std::string text)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 127 can be.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

void NCViewPresenter::InitBar(std::string sheetName, SequenceSimulateShapeListPtr simShapes,
                              std::shared_ptr<NCCodeData> codeData, MacRouterEditorPtr editor, std::string ncFileExt)
{
    m_strSheetName = std::move(sheetName);
    m_pSimShapeList = std::move(simShapes);
    m_pNCCodeData = std::move(codeData);
    m_pMacRouterEditor = std::move(editor);
    m_strNCFileExt = std::move(ncFileExt);
    // The remembered text belongs to a cell of the previous code data.
    m_strOldCellText.clear();
}

// The pointer refers into the row list itself, so use it at once and do not keep it across a
// change of the list. Null stands for no data, an index out of range or an empty slot.
const NCRowPtr* NCViewPresenter::Row(int row) const
{
    if (!m_pNCCodeData || !m_pNCCodeData->GetNCRowList() || row < 0)
        return nullptr;
    const NCRowList& rows = *m_pNCCodeData->GetNCRowList();
    if (row >= static_cast<int>(rows.size()) || !rows[static_cast<size_t>(row)])
        return nullptr;
    return &rows[static_cast<size_t>(row)];
}

int NCViewPresenter::GetRowCount() const
{
    if (!m_pNCCodeData || !m_pNCCodeData->GetNCRowList())
        return 0;
    return static_cast<int>(m_pNCCodeData->GetNCRowList()->size());
}

std::string NCViewPresenter::GetCellText(int row, int column) const
{
    if (row < 0 || row >= GetRowCount())
        return std::string();
    // Row index 0 reads "1", or "1 *" once edited.
    if (column == 1)
        return std::to_string(row + 1) + (IsRowEdited(row) ? " *" : "");
    if (column == 2) {
        const NCRowPtr* r = Row(row);
        return r ? std::string((*r)->GetNCRow()) : std::string();
    }
    return std::string();
}

bool NCViewPresenter::IsRowEdited(int row) const
{
    const NCRowPtr* r = Row(row);
    return r && (*r)->IsEdited();
}

CutNodeListPtr NCViewPresenter::CollectCutNodes(std::vector<int> rows) const
{
    auto nodes = boost::make_shared<CutNodeList>();
    if (!m_pNCCodeData || !m_pNCCodeData->GetNCSimItemList())
        return nodes;
    // Sorting first is what lets std::unique drop every repeat, as it compares neighbours only:
    // {5, 2, 5} becomes {2, 5}.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    const NCSimItemList& items = *m_pNCCodeData->GetNCSimItemList();
    // Once an item: two items may share a node (a path that holds one node twice).
    std::unordered_set<const NCSimItem*> seen;
    for (int row : rows) {
        const NCRowPtr* r = Row(row);
        if (!r)
            continue;
        // The link from row to item is the row's ID, not its index. Several rows may lead to the
        // same item, which then adds its node once, at the lowest of those rows.
        const NCSimItemPtr item = items.GetItemByNCRowID((*r)->GetRowID());
        if (!item || !item->GetCutNode())
            continue;
        // The cast comes before the insert, so an item whose node is not an ICutNode is skipped
        // and never marked as seen.
        auto node = boost::dynamic_pointer_cast<ICutNode>(item->GetCutNode());
        if (node && seen.insert(item.get()).second)
            nodes->push_back(node);
    }
    return nodes;
}

void NCViewPresenter::SimulateRows(std::vector<int> rows)
{
    if (!m_pMacRouterEditor)
        return;
    // A new action is made for each selection. It can become current before it has data, since it
    // draws no nodes until SetSimData; the repaint is asked for last, when the nodes are in place.
    auto action = boost::make_shared<NCSimulateAction>(m_pMacRouterEditor->GetDrawer());
    m_pMacRouterEditor->SetCurrentAction(action);
    action->SetSimData(m_pSimShapeList, CollectCutNodes(std::move(rows)));
    if (auto messenger = SheetViewMessenger::Current())
        messenger->Invalidate(m_pMacRouterEditor->GetDrawer());
}

void NCViewPresenter::BeginEdit(int row, int column)
{
    if (column == 2)
        m_strOldCellText = GetCellText(row, column);
}

bool NCViewPresenter::EndEdit(int row, int column, const std::optional<std::string>& text)
{
    // No text means cancelled, whereas an empty text is a real edit that clears the row. The
    // comparison uses the text from BeginEdit, so confirming a cell unchanged does not mark it
    // edited.
    if (column != 2 || !text || *text == m_strOldCellText)
        return false;
    const NCRowPtr* r = Row(row);
    if (!r)
        return false;
    (*r)->SetNCRow(*text);
    (*r)->SetEdited(true);
    // The sheet's view says that its code was edited.
    if (m_pMacRouterEditor)
        if (auto messenger = SheetViewMessenger::Current())
            messenger->Invalidate(m_pMacRouterEditor->GetDrawer());
    return true;
}

std::optional<std::string> NCViewPresenter::CopyText(std::vector<int> selectedRows, int focusRow,
                                                     int focusColumn) const
{
    std::sort(selectedRows.begin(), selectedRows.end());
    selectedRows.erase(std::unique(selectedRows.begin(), selectedRows.end()), selectedRows.end());
    if (selectedRows.empty())
        return std::nullopt;
    // With the number column focused, the copy is the row number: focus row 4, column 1 gives "5",
    // or "5 *" if edited. Without a focused cell, a single row takes the form with the header
    // below.
    if (selectedRows.size() == 1 && focusRow >= 0 && focusColumn >= 0)
        return GetCellText(focusRow, focusColumn);
    std::string text = Text(kHeaderText, "NC Code");
    // The line break goes before each row, so the text ends without one: rows {3, 1} give the
    // header, row 1, row 3.
    for (int row : selectedRows) {
        text += "\r\n";
        text += GetCellText(row, 2);
    }
    return text;
}

std::string NCViewPresenter::WithExtension(const std::string& path, const std::string& extension)
{
    // Only the file name is searched, so a folder called "jobs.nc" does not count. With ".nc",
    // "part" becomes "part.nc" and "part.NC" stays as it is.
    const std::string name = std::filesystem::path(path).filename().string();
    if (extension.empty() || Lower(name).find(Lower(extension)) != std::string::npos)
        return path;
    return path + extension;
}

// False covers both a refusal by the user, which shows no further message, and a failed write,
// which is reported. The steps run from the incomplete question through the dialog to the replace
// question, and the writer is reached only when none of them stopped the save.
bool NCViewPresenter::SaveNCCode()
{
    if (!m_pNCCodeData || !m_pNCCodeData->GetNCRowList() || !m_chooser)
        return false;
    if (!m_pNCCodeData->IsComplete()
        && !Ask(Text(kIncompleteQuestion,
                     "The NC code is incomplete: the driver reported errors. Save it all the same?")))
        return false;

    std::string filter = Text(kFilterText, "NC File (*.WILLBEREPLACED1)|*.WILLBEREPLACED1||");
    std::string extension = Text(kExtensionText, ".WILLBEREPLACED1");
    ReplaceAll(filter, kPlaceholder, m_strNCFileExt);
    ReplaceAll(extension, kPlaceholder, m_strNCFileExt);

    const std::optional<std::string> chosen = m_chooser(m_strSheetName, filter);
    if (!chosen || chosen->empty())
        return false;
    // The extension is added before the existence test, so the replace question concerns the file
    // that will really be written.
    const std::string path = WithExtension(*chosen, extension);

    // With an error code, exists does not throw; if the test itself fails it returns false, the
    // question is skipped and the write decides.
    std::error_code error;
    if (std::filesystem::exists(path, error)
        && !Ask(Text(kReplaceQuestion, "The NC file already exist, do you want to replace it?")))
        return false;

    const int codePage = m_pNCCodeData->GetNCCodePage();
    const NCFileWriter::Result written = NCFileWriter::Write(path, *m_pNCCodeData->GetNCRowList(), codePage);
    if (written.ok)
        return true;
    // badRow is a zero-based index, negative when the failure does not concern a row. Adding 1
    // makes the message agree with the number shown in the pane: index 0 is reported as row 1.
    if (written.badRow >= 0)
        Tell(Fill(Fill(Fill(Text(kRowNotInCodePage,
                                 "The NC file %s was not saved: row %s holds a character that the NC encoding %s cannot hold."),
                            path),
                       std::to_string(written.badRow + 1)),
                  NCEncoding::Name(codePage)));
    else
        Tell(Fill(Fill(Text(kSaveFailed, "The NC file %s could not be saved: %s"), path), written.reason));
    return false;
}

} // namespace Quorvant
