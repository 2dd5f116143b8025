#pragma once
// An action bar of the sequence editor with one check box bound to its state object: the
// insert-position bar (30168, 1230) and, through ApplyPartBar, the apply-part bar. The box
// shows the state when the panel is made and writes every click to it at once; "Quit Current
// Action" (1085, where the template has it) posts 14997 with 3 and hides the bar. Background
// RGB(239, 247, 253).
#include "partlayout/ui/panes/FloatingActionBar.h"

#include <functional>

namespace Quorvant {

class InsertPosDlg;

class CheckBoxActionBar : public FloatingActionBar {
public:
    static constexpr int QuitID = 1085;

    CheckBoxActionBar(int templateId, int boxId, std::function<int()> read, std::function<void(int)> write);

    static std::unique_ptr<CheckBoxActionBar> ForInsertPos(InsertPosDlg& state);

    int GetBoxID() const { return m_boxId; }

protected:
    void OnPanelCreated(wxPanel& panel) override;

private:
    int m_boxId;
    std::function<int()> m_read;
    std::function<void(int)> m_write;
};

} // namespace Quorvant
