#pragma once
// What the expert library page's controller asks of its window parts: the tree with its item
// nodes, the item page, the configuration page and the dialogs it opens.
#include "views/ILibTree.h"

#include "expertlib/DefaultParamConfig.h"
#include "expertlib/ExpertLibItem.h"
#include "expertlib/ExpertLibNodeType.h"
#include "expertlib/IExpertLibNode.h"

#include <cstdint>
#include <string>

namespace Quorvant {

class IExpertLibTree : public virtual ILibTree {
public:
    // Appends the item node with its configuration nodes at the end of the top level.
    virtual LibTreeItem AppendExpLibItemNode(const IExpertLibNodePtr& itemNode, int64_t configID) = 0;
};

class IExpLibItemPage {
public:
    virtual ~IExpLibItemPage() = default;
    virtual void DisplayExpLibItem(ExpertLibItemPtr item) = 0;
    // The item with the edits taken (the keyboard focus moves to the page first).
    virtual ExpertLibItemPtr GetExpLibItem() = 0;
    virtual void UpdateModifyDate() = 0;
};

class IParamConfigPage {
public:
    virtual ~IParamConfigPage() = default;
    virtual void DisplayPage(int64_t configID, int position) = 0;
    virtual ExpertLibNodeType GetCurNodeType() const = 0;
    virtual int DocModified() = 0;
    virtual int SaveModification(int ask) = 0;
    virtual bool LastStoreFailed() const = 0;
};

class IExpertLibDialogs {
public:
    virtual ~IExpertLibDialogs() = default;
    // A configuration name (preset shown first); false when cancelled.
    virtual bool AskConfigName(const std::string& preset, std::string& name) = 0;
    // A machine without an expert library item; false when cancelled.
    virtual bool ChooseMachine(int64_t& machineID) = 0;
    // Edits the default configuration in place; false when cancelled.
    virtual bool EditDefaultConfig(const DefaultParamConfigPtr& config) = 0;
};

} // namespace Quorvant
