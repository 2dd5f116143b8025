#pragma once
// The sequence pane's tree: a multi-select QvTreeCtrl with the drag cursors 498, 499 and 497
// and the images of bitmap 491 (16 px, mask RGB(192, 192, 192); image 0 the root, 1 to 7 the
// sequence kinds). Every node carries its SeqUnitItemData as item data, which the control
// frees when the node is deleted and when the control goes. The fill and the selection rules
// are those of CutSeqTreePresenter, which the pane runs over this control.
#include "cutsequence/ICutSeqTreeView.h"
#include "uilib/ui/QvTreeCtrl.h"

#include <memory>

class wxImageList;

namespace Quorvant {

class CutSeqTree : public QvTreeCtrl, public ICutSeqTreeView {
public:
    static constexpr int ImagesBitmapId = 491;

    CutSeqTree();
    ~CutSeqTree() override;

    bool Create(wxWindow* parent, wxWindowID id);

    // ICutSeqTreeView.
    void BeginFill() override { Freeze(); }
    void EndFill() override { Thaw(); }
    void DeleteAllNodes() override;
    Node InsertNode(Node parent, const std::string& text, int image, const SeqUnitItemData& record) override;
    void ExpandNode(Node node) override;
    std::vector<Node> GetSelectedNodes() const override;
    SeqUnitItemData GetNodeRecord(Node node) const override;
    std::vector<Node> GetChildNodes(Node node) const override;

    // The node of a path of texts joined with "\" (GetTreeItemPath), for tests and scripts.
    wxTreeItemId FindNode(const wxString& path) const { return GetTreeItemByPath(path); }

private:
    std::unique_ptr<wxImageList> m_images;
};

} // namespace Quorvant
