#include "views/ui/LibFormLayout.h"

#include "uilib/ui/DialogBuilder.h"

#include <wx/sizer.h>
#include <wx/statbox.h>

namespace Quorvant {

namespace {

constexpr int TreeShare = 30;
constexpr int PageShare = 100 - TreeShare;
constexpr int Gap = 6;

} // namespace

void LibFormLayout::Arrange(wxWindow* form, int groupID, int treeID, int placeholderID, const std::vector<int>& buttonIDs)
{
    // The builder's sizer goes first: a window stands in one sizer at a time.
    form->SetSizer(nullptr, true);
    auto* left = new wxBoxSizer(wxVERTICAL);
    wxWindow* tree = DialogBuilder::FindControl(form, treeID);
    if (auto* group = dynamic_cast<wxStaticBox*>(DialogBuilder::FindControl(form, groupID))) {
        auto* framed = new wxStaticBoxSizer(group, wxVERTICAL);
        if (tree)
            framed->Add(tree, 1, wxEXPAND | wxALL, Gap);
        left->Add(framed, 1, wxEXPAND);
    } else if (tree) {
        left->Add(tree, 1, wxEXPAND);
    }
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    for (int id : buttonIDs)
        if (wxWindow* button = DialogBuilder::FindControl(form, id))
            buttons->Add(button, 0, wxRIGHT, Gap);
    left->Add(buttons, 0, wxALIGN_LEFT | wxTOP, Gap);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(left, TreeShare, wxEXPAND | wxALL, Gap);
    if (wxWindow* placeholder = DialogBuilder::FindControl(form, placeholderID))
        row->Add(placeholder, PageShare, wxEXPAND | wxALL, Gap);
    form->SetSizer(row, true);
    form->Layout();
}

} // namespace Quorvant
