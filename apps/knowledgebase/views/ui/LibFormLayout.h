#pragma once
// The arrangement of a library page's form. The dialog builder flows a template's controls
// through columns; a library page wants the tree in its group box on the left, the whole height,
// the page's buttons at its bottom-left, and the placeholder of the node pages on the right.
// The form gets a sizer of its own that does this.
//
// The tree's column is as wide as the texts of the tree need (every item's, the group's
// caption), at least as wide as its widest button and at most 30 % of the form: a long name
// scrolls in the tree rather than taking the pages' room. Buttons that do not fit side by side
// in that width stand one above the other. The pages get the rest.
#include <vector>

class wxTreeCtrl;
class wxWindow;

namespace Quorvant {

class LibFormLayout {
public:
    // Controls that the form does not have are left out.
    static void Arrange(wxWindow* form, int groupID, int treeID, int placeholderID, const std::vector<int>& buttonIDs);

    // The width the tree's item texts need to show whole, indents and images included, every
    // item counted whether its parent is expanded or not.
    static int TreeTextWidth(wxTreeCtrl& tree);
};

} // namespace Quorvant
