#pragma once
// The window of the remnant-cut-line bar (template 30179) over its state object
// (GenerateRemCutLineDlg): the combo 1129 and the number boxes 1392 (offset, 3 decimals) and
// 1393 (step, 2 decimals), no negatives, write every change to the state at once; the four
// buttons press the state's commands (Quit then hides the bar through the editor). Init on
// the state refills the combo and the step box. Background RGB(239, 247, 253).
#include "partlayout/ui/panes/FloatingActionBar.h"

#include <functional>

namespace Quorvant {

class GenerateRemCutLineDlg;
class QvNumberEditBox;

class GenerateRemCutLineBar : public FloatingActionBar {
public:
    explicit GenerateRemCutLineBar(GenerateRemCutLineDlg& state);
    ~GenerateRemCutLineBar() override;

protected:
    void OnPanelCreated(wxPanel& panel) override;

private:
    // The state's values into the controls.
    void Load();
    QvNumberEditBox* NumberBox(int id) const;
    QvNumberEditBox* PutNumberBox(wxPanel& panel, int id, double value, int digits);
    // Every change of the box's text goes to write at once (0 for an empty box).
    static void BindNumber(QvNumberEditBox* box, std::function<void(double)> write);

    GenerateRemCutLineDlg& m_state;
};

} // namespace Quorvant
