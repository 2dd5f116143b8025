#pragma once
// The ordered entities of a page, a group, a selection, the clipboard or an undo record. The
// order is the drawing, storing and search order; nothing sorts it. Entities are shared
// between lists and matched by id. No operation here touches a modified flag.
#include "basedata/QvData.h"
#include "reporttemplate/model/ITplEntity.h"
#include <vector>

namespace Quorvant {

class TplEntityList;
using TplEntityListPtr = boost::shared_ptr<TplEntityList>;

class TplEntityList : public std::vector<ITplEntityPtr>, public QvData {
public:
    TplEntityList() = default;

    // Its own flag or any entity's.
    int IsModified() const override;
    // A new list of a clone of every entity, in order.
    IDataPtr Clone() const override;

    ITplEntityPtr GetEntityByID(int64_t id) const;
    bool IsEntityExist(const ITplEntityPtr& entity) const;
    // The position of the first entity with the same id, or -1.
    int GetEntityIndex(const ITplEntityPtr& entity) const;
    // New lists sharing the entities, in list order.
    TplEntityListPtr GetEntityByType(tagEntityType type) const;
    TplEntityListPtr GetEntityInRect(const QvRect& rect) const;

    // The smallest left and top over the entities, each minus 10; 0, 0 for none.
    void GetLeftTopPt(double& x, double& y) const;
    // Moves every entity by the offsets, each truncated toward zero.
    void OffesetEntity(double dx, double dy);

    // Appends the other list's entities that this one does not hold yet.
    void AddEntity(const TplEntityListPtr& list);
    // Removes the first entity with the same id.
    void DeleteEntity(const ITplEntityPtr& entity);
    // Removes every entity whose id the other list holds.
    void DeleteEntity(const TplEntityListPtr& list);
};

} // namespace Quorvant
