#pragma once
// Lays out a small dialog built from a template in rows: each row holds the given controls
// side by side (labels, texts and lists centred in the row, texts and lists taking the
// width), a row of buttons only stands at the right. The template's own column flow puts a
// label under the box it names; these dialogs read better with the label before it.
#include <vector>

class wxWindow;

namespace Quorvant {

class DialogRows {
public:
    using Row = std::vector<wxWindow*>;

    // Replaces the window's sizer; null controls are left out, as are empty rows.
    static void Arrange(wxWindow* window, const std::vector<Row>& rows);
};

} // namespace Quorvant
