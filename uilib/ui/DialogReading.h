#pragma once
// How the dialog builder reads a template as a designer would have laid it out: which
// controls stand on one row (a label and the field it names, with a unit or a "..." button
// after it), which controls a group box frames, which buttons close the dialog, which
// controls take the remaining space. The templates give no positions, only the controls'
// kinds, texts and creation order and the dialog's size; where reading them is not enough,
// the layout hints kept beside the templates (resources/data/dialog-hints.txt) say how the
// dialog stands. No window toolkit here: TemplateLayout turns a reading into sizers.
//
// Hint statements, one a line; a control is named by its id or by its place "@N" (from 1):
//   row A B C ...      these controls side by side, left to right; when A is a label or a
//                      check box and B a field, A names B and stands in the label column
//   box G              the group box G framing the statements that follow, up to "end"
//   columns            side-by-side columns, up to "end": each "column" (up to its "end")
//                      or box in it is one column
//   closing A B ...    the buttons of the closing row (in place of the ones read)
//   grow A ...         these controls take the remaining space
//   fixed A ...        these controls keep their least size (a list that is a row of icons)
// Controls that a hint does not place are read by the rules and follow the hinted ones.
#include "foundation/utility/QvResourceApi.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Quorvant {

struct LayoutNode {
    enum class Kind { Stack, Row, Box, Columns };
    Kind kind = Kind::Stack;
    // Row: control indexes, left to right.
    std::vector<int> controls;
    // Row: controls[0] (a label or check box) names controls[1]; it stands in the label column.
    bool form = false;
    // Row: controls[0] (a list or tree) with the buttons that act on it in a column at its right.
    bool beside = false;
    // Box: the index of the group box.
    int box = -1;
    // Stack and Box: the rows, top to bottom. Columns: one stack per column, left to right.
    std::vector<LayoutNode> children;
};

class DialogReading {
public:
    static DialogReading Read(const QvResDialog& tmpl, std::string_view hints = {});

    LayoutNode body;           // a stack
    std::vector<int> info;     // the icon and the description text under the body, or none
    std::vector<int> closing;  // the closing row's buttons, left to right
    int leftClosing = 0;       // how many of them (Help) stand at the row's left end
    std::vector<bool> grows;   // per control: takes the remaining space
    bool hinted = false;       // the template has hints
    std::vector<std::string> faults; // hint statements that could not be applied

    // The label/field pairs of the form rows (label index, field index).
    std::vector<std::pair<int, int>> Pairs() const;
    // Per control, the index of the group box that frames it directly, or -1.
    std::vector<int> Framing(int controlCount) const;
};

} // namespace Quorvant
