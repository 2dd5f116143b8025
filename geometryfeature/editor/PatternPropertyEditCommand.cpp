/*
 * Writes one property item into a pattern and carries the change through to the loops and the
 * observers. Do and UnDo share Apply and differ only in the item they pass, so both directions get
 * the same refresh.
 */
#include "geometryfeature/editor/PatternPropertyEditCommand.h"

#include "geometryfeature/GeometryText.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/editor/PatternEditSteps.h"

namespace Quorvant {

// Both items, the pattern and the loop list must be non-null, since they are dereferenced later
// without a check.
PatternPropertyEditCommand::PatternPropertyEditCommand(EditorData editorData, PatternLoopListPtr loops,
                                                       IPatternPtr pattern, boost::shared_ptr<DataPropItem> newItem,
                                                       boost::shared_ptr<DataPropItem> oldItem)
    : CommandBase(GeometryText::TranslateString(GeometryText::EditPropertyName), std::move(editorData)),
      m_pPatLoopList(std::move(loops)), m_pPattern(std::move(pattern)), m_pNewItem(std::move(newItem)),
      m_pOldItem(std::move(oldItem))
{
}

void PatternPropertyEditCommand::Do()
{
    Apply(*m_pNewItem);
}

void PatternPropertyEditCommand::UnDo()
{
    Apply(*m_pOldItem);
}

void PatternPropertyEditCommand::Apply(DataPropItem& item)
{
    // The value goes in before the cache is updated, and the loops take the pattern over before
    // any observer is told; notified earlier, an observer could read stale geometry.
    m_pPattern->UpdateProperty(item);
    m_pPattern->UpdateCache();
    m_pPattern->SetModified(1);
    PatternLoopProcessor::ChangePatInLoopList(m_pPatLoopList, PatternEditSteps::ListOf(m_pPattern));
    m_pPattern->NotifyAllObserver(-1);
    m_pPatLoopList->NotifyAllObserver(-1);
}

} // namespace Quorvant
