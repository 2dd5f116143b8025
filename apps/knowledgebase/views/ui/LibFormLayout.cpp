#include "views/ui/LibFormLayout.h"

#include "uilib/ui/DialogBuilder.h"

#include <wx/imaglist.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/treectrl.h>

#include <algorithm>

namespace Quorvant {

namespace {

constexpr int TreeSharePercent = 30;
constexpr int Gap = 6;
// Below this the tree shows too little of any name to be of use.
constexpr int LeastTreeColumn = 120;
// The frame of the group box and the tree's own border around the tree's texts.
constexpr int FrameAllowance = 4 * Gap;

int TreeItemTextWidth(wxTreeCtrl& tree, wxTreeItemId item)
{
    wxFont font = tree.GetItemFont(item);
    if (!font.IsOk())
        font = tree.GetFont();
    if (tree.IsBold(item))
        font.MakeBold();
    int width = 0, height = 0;
    tree.GetTextExtent(tree.GetItemText(item), &width, &height, nullptr, nullptr, &font);
    return width;
}

int WidestTreeItem(wxTreeCtrl& tree, wxTreeItemId item, int depth, int image)
{
    int widest = 0;
    if (depth >= 0)
        widest = (depth + 1) * static_cast<int>(tree.GetIndent()) + image + TreeItemTextWidth(tree, item);
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk(); child = tree.GetNextChild(item, cookie))
        widest = std::max(widest, WidestTreeItem(tree, child, depth + 1, image));
    return widest;
}

// The form's row: the tree's column given the width its texts need, within its bounds, each
// time the form is laid out (the tree's items are loaded after the form is arranged).
class LibFormRow : public wxBoxSizer {
public:
    LibFormRow(wxWindow* form, wxTreeCtrl* tree, wxStaticBox* group, wxBoxSizer* column, wxBoxSizer* buttons)
        : wxBoxSizer(wxHORIZONTAL), m_form(form), m_tree(tree), m_group(group), m_column(column), m_buttons(buttons)
    {
    }

    wxSize CalcMin() override
    {
        const int width = ColumnWidth();
        m_column->SetMinSize(width, -1);
        // Side by side where they fit, else one above the other.
        int row = 0;
        for (const wxSizerItem* item : m_buttons->GetChildren())
            if (item->IsShown())
                row += item->GetWindow()->GetBestSize().x + Gap;
        m_buttons->SetOrientation(row <= width ? wxHORIZONTAL : wxVERTICAL);
        for (wxSizerItem* item : m_buttons->GetChildren())
            item->SetFlag(row <= width ? wxRIGHT : wxBOTTOM | wxEXPAND);
        return wxBoxSizer::CalcMin();
    }

private:
    int ColumnWidth() const
    {
        int widestButton = 0;
        for (const wxSizerItem* item : m_buttons->GetChildren())
            if (item->IsShown())
                widestButton = std::max(widestButton, item->GetWindow()->GetBestSize().x);
        int need = 0;
        if (m_tree)
            need = LibFormLayout::TreeTextWidth(*m_tree) + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_tree) +
                   FrameAllowance;
        // The caption with room for the frame's indent on either side.
        if (m_group)
            need = std::max(need, m_group->GetTextExtent(m_group->GetLabelText()).x + 4 * m_group->GetCharWidth());
        const int share = (GetSize().x > 0 ? GetSize().x : m_form->GetClientSize().x) * TreeSharePercent / 100;
        const int least = std::max(LeastTreeColumn, widestButton);
        return std::max(least, std::min(need, share));
    }

    wxWindow* m_form;
    wxTreeCtrl* m_tree;
    wxStaticBox* m_group;
    wxBoxSizer* m_column;
    wxBoxSizer* m_buttons;
};

} // namespace

int LibFormLayout::TreeTextWidth(wxTreeCtrl& tree)
{
    const wxTreeItemId root = tree.GetRootItem();
    if (!root.IsOk())
        return 0;
    int image = 0;
    if (wxImageList* images = tree.GetImageList()) {
        int width = 0, height = 0;
        if (images->GetImageCount() > 0 && images->GetSize(0, width, height))
            image = width + Gap;
    }
    // A hidden root's children stand where a shown root would.
    return WidestTreeItem(tree, root, tree.HasFlag(wxTR_HIDE_ROOT) ? -1 : 0, image) + static_cast<int>(tree.GetSpacing());
}

void LibFormLayout::Arrange(wxWindow* form, int groupID, int treeID, int placeholderID, const std::vector<int>& buttonIDs)
{
    // The builder's sizer goes first: a window stands in one sizer at a time.
    form->SetSizer(nullptr, true);
    auto* left = new wxBoxSizer(wxVERTICAL);
    wxWindow* treeWindow = DialogBuilder::FindControl(form, treeID);
    auto* tree = dynamic_cast<wxTreeCtrl*>(treeWindow);
    // The column's width is chosen by the row, not by the tree's best size (all its items).
    if (treeWindow)
        treeWindow->SetMinSize(wxSize(LeastTreeColumn / 2, -1));
    auto* group = dynamic_cast<wxStaticBox*>(DialogBuilder::FindControl(form, groupID));
    if (group) {
        auto* framed = new wxStaticBoxSizer(group, wxVERTICAL);
        if (treeWindow)
            framed->Add(treeWindow, 1, wxEXPAND | wxALL, Gap);
        left->Add(framed, 1, wxEXPAND);
    } else if (treeWindow) {
        left->Add(treeWindow, 1, wxEXPAND);
    }
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    for (int id : buttonIDs)
        if (wxWindow* button = DialogBuilder::FindControl(form, id))
            buttons->Add(button, 0, wxRIGHT, Gap);
    left->Add(buttons, 0, wxEXPAND | wxTOP, Gap);

    auto* row = new LibFormRow(form, tree, group, left, buttons);
    row->Add(left, 0, wxEXPAND | wxALL, Gap);
    if (wxWindow* placeholder = DialogBuilder::FindControl(form, placeholderID))
        row->Add(placeholder, 1, wxEXPAND | wxALL, Gap);
    form->SetSizer(row, true);
    form->Layout();
}

} // namespace Quorvant
