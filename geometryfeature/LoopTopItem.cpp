/*
 * Gives each constructed item its own empty child list, so children can be added at once.
 */
#include "geometryfeature/LoopTopItem.h"

namespace Quorvant {

LoopTopItem::LoopTopItem(IPatternLoopPtr loop) : m_loop(std::move(loop)), m_children(new LoopTopItemList) {}

LoopTopItem::~LoopTopItem() = default;

} // namespace Quorvant
