#pragma once
// A named group of entities of a page, selected and moved together and placed as a block
// by the report printer. Its list holds the page's own entity objects.
#include "reporttemplate/model/TplEntityList.h"

namespace Quorvant {

class EntityGroup : public QvData {
public:
    EntityGroup() = default;

    void SetName(const std::string& name) { m_name = name; }
    std::string GetName() const { return m_name; }
    void SetTplEntityList(const TplEntityListPtr& list) { m_entities = list; }
    TplEntityListPtr GetTplEntityList() const { return m_entities; }

    bool IncludeTplEntity(const ITplEntityPtr& entity) const;
    // The union of the entities' rectangles as stored; the empty rectangle for no entity.
    QvRect GetGroupRect() const;

private:
    std::string m_name = "New Group";
    TplEntityListPtr m_entities;
};

using EntityGroupPtr = boost::shared_ptr<EntityGroup>;

} // namespace Quorvant
