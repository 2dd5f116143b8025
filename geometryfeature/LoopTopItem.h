#pragma once
// One node of a part's loop topology tree: a loop and the nodes of the loops lying directly
// inside it. Copies keep the id and share the loop and the child list.
#include "basedata/QvData.h"
#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/LoopTopItemList.h"

namespace Quorvant {

class LoopTopItem : public QvData {
public:
    // Holds loop and a new empty child list.
    explicit LoopTopItem(IPatternLoopPtr loop);
    LoopTopItem(const LoopTopItem&) = default;
    LoopTopItem& operator=(const LoopTopItem&) = default;
    ~LoopTopItem() override;

    IPatternLoopPtr GetPatternLoop() const { return m_loop; }
    void SetPatLoop(IPatternLoopPtr loop) { m_loop = std::move(loop); }
    LoopTopItemListPtr GetSubItemList() const { return m_children; }
    void SetSubItemList(LoopTopItemListPtr children) { m_children = std::move(children); }

private:
    IPatternLoopPtr m_loop;
    LoopTopItemListPtr m_children;
};

} // namespace Quorvant
