/*
 * Gives each new item fresh lists, so that loops and sub-items can be appended without creating a
 * list first.
 */
#include "part/PartTopItem.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

PartTopItem::PartTopItem()
    : m_innerLoops(boost::make_shared<PatternLoopList>()), m_subItems(boost::make_shared<PartTopItemList>())
{
}

PartTopItem::PartTopItem(IPatternLoopPtr outerLoop) : PartTopItem()
{
    m_outerLoop = std::move(outerLoop);
}

PartTopItem::~PartTopItem() = default;

} // namespace Quorvant
