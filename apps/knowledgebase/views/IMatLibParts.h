#pragma once
// What the material library page's controller asks of its window parts: the tree with its
// material nodes, the three pages and the dialogs it opens.
#include "views/ILibTree.h"

#include "basedata/DataProperty.h"
#include "materiallib/IMaterialLibNode.h"
#include "materiallib/IMaterialSize.h"
#include "materiallib/Material.h"
#include "materiallib/MaterialThickness.h"

#include <string>
#include <vector>

namespace Quorvant {

class IMatLibTree : public virtual ILibTree {
public:
    // Appends a material's node with its thickness and size nodes at the end of the top level.
    virtual LibTreeItem AppendMatNode(const IMaterialLibNodePtr& node) = 0;
};

// The pages of the node kinds. The queries move the keyboard focus to the page first, so that
// an edit in progress is taken.
class IMatPages {
public:
    virtual ~IMatPages() = default;
    virtual void DisplayMatType(const DataProperty& material, const std::vector<DataProperty>& thicknesses) = 0;
    virtual bool IsMatModified() = 0;
    // Items: 0 id, 1 name, 2 gravity, 3 comment.
    virtual DataProperty GetMatProp() = 0;
    virtual void DisplayMatThick(const DataProperty& thickness, const std::vector<DataProperty>& sizes) = 0;
    virtual bool IsThickModified() = 0;
    // Items: 0 id, 1 material id, 2 name, 3 thickness, 4 comment.
    virtual DataProperty GetMatThickProp() = 0;
    virtual void DisplayMatSize(const IMaterialSizePtr& size) = 0;
    virtual IMaterialSizePtr GetMatSize() = 0;
};

class IMatDialogs {
public:
    virtual ~IMatDialogs() = default;
    // The object of the creation dialogs; empty when cancelled.
    virtual MaterialPtr NewMaterial() = 0;
    virtual MaterialThicknessPtr NewThickness() = 0;
    virtual IMaterialSizePtr NewSize() = 0;
    // The default sheet size chooser, shown with the current id (-1: none); false when cancelled.
    virtual bool ChooseDefaultSize(int64_t& sizeID) = 0;
    // The drawings to import as sizes; empty when cancelled.
    virtual std::vector<std::string> ChooseDrawings() = 0;
};

} // namespace Quorvant
