#pragma once
// The undo and redo lists of one designer view: the commands of the program-wide lists that
// were made in the view, cached when their drop-down is shown, and undoing or redoing as many
// of them as the user chose, newest first.
#include "reporttemplate/edit/RptCmdList.h"

#include <string>
#include <vector>

namespace Quorvant {

class TplViewHistory {
public:
    explicit TplViewHistory(ViewKey view) : m_view(view) {}

    // Caches the view's undo (or redo) commands and returns their names, newest first.
    std::vector<std::string> UpdateUndoList();
    std::vector<std::string> UpdateRedoList();

    // count -1 (the button itself): the list is refreshed and its newest command undone;
    // count > 0 (entries chosen in the drop-down): that many of the cached list, newest first;
    // any other count: nothing.
    void Undo(int count);
    void Redo(int count);

    RptCmdListPtr GetUndoList() const { return m_undo; }
    RptCmdListPtr GetRedoList() const { return m_redo; }

private:
    std::vector<std::string> Update(bool undo);
    void Run(bool undo, int count);

    ViewKey m_view;
    RptCmdListPtr m_undo{new RptCmdList};
    RptCmdListPtr m_redo{new RptCmdList};
};

} // namespace Quorvant
