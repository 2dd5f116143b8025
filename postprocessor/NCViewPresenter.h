#pragma once
// What the NC pane does, without its window: it holds the sheet's name, simulation shapes, NC
// code data, NC editor and NC file extension; turns a selection of rows into the NC
// simulation of their cut nodes; takes edits of a row's text; builds the text a copy takes;
// and saves the rows as the NC file.
//
// The pane's window reads row counts and texts from here (its grid holds no texts of its own)
// and hands in its selection and edit notices. Questions and errors go through the process's
// message sink; the save dialog through the chooser the window sets.
#include "cutsequence/CutNodeList.h"
#include "cutsequence/ISequenceSimulateShape.h"
#include "postprocessor/MacRouterEditor.h"
#include "postprocessor/NCCodeData.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvant {

class NCViewPresenter {
public:
    // The save dialog: the initial file name and the filter ("NC File (*.nc)|*.nc;*.NC");
    // the chosen path, or none when the user cancelled.
    using SavePathChooser = std::function<std::optional<std::string>(const std::string& initialName,
                                                                      const std::string& filter)>;

    void InitBar(std::string sheetName, SequenceSimulateShapeListPtr simShapes, std::shared_ptr<NCCodeData> codeData,
                 MacRouterEditorPtr editor, std::string ncFileExt);

    int GetRowCount() const;
    // Column 1: the row number (index + 1), followed by " *" for a row edited by hand;
    // column 2: the row's text; else empty.
    std::string GetCellText(int row, int column) const;
    bool IsRowEdited(int row) const;

    // The selection changed to the rows given (any order): a new NC simulation on the editor
    // with the cut nodes of those rows, each once, in ascending row order; the view repaints.
    void SimulateRows(std::vector<int> rows);
    // The cut nodes of the rows, each once, in ascending row order.
    CutNodeListPtr CollectCutNodes(std::vector<int> rows) const;

    // An edit of a cell began: remembers its text.
    void BeginEdit(int row, int column);
    // The edit ended with a text, or none (cancelled): a text that differs from the one at
    // the beginning replaces the row's text and marks the row edited. True when the row
    // changed.
    bool EndEdit(int row, int column, const std::optional<std::string>& text);

    // What a copy of the selection takes: the focused cell's text when exactly one row is
    // selected and a cell has the focus; nothing without a selection; else "NC Code" and the
    // text of each selected row, ascending, joined by CR LF.
    std::optional<std::string> CopyText(std::vector<int> selectedRows, int focusRow, int focusColumn) const;

    void SetSavePathChooser(SavePathChooser chooser) { m_chooser = std::move(chooser); }
    // Saves the rows as the NC file, in the code data's NC encoding. A row the encoding cannot
    // hold is refused with a message naming the row and the encoding, and nothing is written.
    // True when a complete file was written.
    bool SaveNCCode();

    // The path with the extension (".nc") appended unless the file name already holds it,
    // whatever its case.
    static std::string WithExtension(const std::string& path, const std::string& extension);

    const std::string& GetSheetName() const { return m_strSheetName; }
    const SequenceSimulateShapeListPtr& GetSimShapes() const { return m_pSimShapeList; }
    const std::shared_ptr<NCCodeData>& GetCodeData() const { return m_pNCCodeData; }
    const MacRouterEditorPtr& GetEditor() const { return m_pMacRouterEditor; }
    const std::string& GetNCFileExt() const { return m_strNCFileExt; }

private:
    const NCRowPtr* Row(int row) const;

    std::string m_strSheetName;
    SequenceSimulateShapeListPtr m_pSimShapeList;
    std::shared_ptr<NCCodeData> m_pNCCodeData;
    MacRouterEditorPtr m_pMacRouterEditor;
    std::string m_strNCFileExt;
    std::string m_strOldCellText;
    SavePathChooser m_chooser;
};

} // namespace Quorvant
