#pragma once
// One part found among the loops of a drawing: its outer loop, the loops directly inside it
// (holes and open paths) and the parts lying inside its holes. Copies keep the identity and
// share the loop and both lists; Clone is empty.
#include "basedata/QvData.h"
#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/PatternLoopList.h"
#include "part/PartTopItemList.h"

namespace Quorvant {

class PartTopItem : public QvData {
public:
    // No outer loop; new empty inner loop and sub-item lists.
    PartTopItem();
    explicit PartTopItem(IPatternLoopPtr outerLoop);
    PartTopItem(const PartTopItem& other) = default;
    PartTopItem& operator=(const PartTopItem& other) = default;
    ~PartTopItem() override;

    IPatternLoopPtr GetOuterLoop() const { return m_outerLoop; }
    void SetOuterLoop(IPatternLoopPtr loop) { m_outerLoop = std::move(loop); }
    PatternLoopListPtr GetInnerLoopList() const { return m_innerLoops; }
    void SetInnerLoopList(PatternLoopListPtr loops) { m_innerLoops = std::move(loops); }
    PartTopItemListPtr GetSubItemList() const { return m_subItems; }
    void SetSubItemList(PartTopItemListPtr items) { m_subItems = std::move(items); }

private:
    IPatternLoopPtr m_outerLoop;
    PatternLoopListPtr m_innerLoops;
    PartTopItemListPtr m_subItems;
};

} // namespace Quorvant
