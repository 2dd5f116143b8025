/*
 * Draws one loop highlighted in its tool's colour, doing nothing when the view port, the loop or
 * its cached geometry is absent.
 */
#include "cutsequence/editor/ActiveLoopInstDrawer.h"

#include "cutfeature/PatternLoopToolManager.h"
#include "geometryfeature/editor/PatternLoopDrawer.h"
#include "partlayout/model/LoopInstanceCache.h"

namespace Quorvant {

void ActiveLoopInstDrawer::Draw(const boost::shared_ptr<GlViewPort>& viewPort, const LoopInstancePtr& loop)
{
    // The loop is tested here once; a null cache then also stands for a null loop in the condition
    // below.
    LoopInstanceCachePtr const cache = loop ? loop->GetCacheData() : LoopInstanceCachePtr();
    if (viewPort && cache && cache->GetPatternLoop())
        PatternLoopDrawer(viewPort).DrawActiveLoop(cache->GetPatternLoop(),
                                                   PatternLoopToolManager::GetLoopDisplayColor(cache->GetLoopTool().get()),
                                                   loop->GetTransformMat());
}

} // namespace Quorvant
