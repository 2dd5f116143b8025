#pragma once
// The arrangement of a library page's form. The dialog builder flows a template's controls
// through columns; a library page wants the tree in its group box on the left (30 % of the
// width, the whole height, the page's buttons at its bottom-left) and the placeholder of the
// node pages on the right (the rest). The form gets a sizer of its own that does this.
#include <vector>

class wxWindow;

namespace Quorvant {

class LibFormLayout {
public:
    // Controls that the form does not have are left out.
    static void Arrange(wxWindow* form, int groupID, int treeID, int placeholderID, const std::vector<int>& buttonIDs);
};

} // namespace Quorvant
