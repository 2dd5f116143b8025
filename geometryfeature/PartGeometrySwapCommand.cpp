/*
 * Exchanges the elements of two pairs of lists, so the same Swap serves both Do and UnDo. Between
 * the two calls the replacement holds the part's former patterns and loops, which is what makes
 * undoing possible without another copy.
 */
#include "geometryfeature/PartGeometrySwapCommand.h"

namespace Quorvant {

PartGeometrySwapCommand::PartGeometrySwapCommand(PartCadDataPtr part, PartCadDataPtr replacement,
                                                 EditorData editorData)
    : CommandBase("Loop Optimization", std::move(editorData)), m_part(std::move(part)),
      m_replacement(std::move(replacement))
{
}

void PartGeometrySwapCommand::Swap()
{
    // The cast to the vector base limits the exchange to the elements; swapping whole lists could
    // carry their other state along.
    static_cast<std::vector<IPatternPtr>&>(*m_part->GetPatternList())
        .swap(static_cast<std::vector<IPatternPtr>&>(*m_replacement->GetPatternList()));
    static_cast<std::vector<IPatternLoopPtr>&>(*m_part->GetPatternLoopList())
        .swap(static_cast<std::vector<IPatternLoopPtr>&>(*m_replacement->GetPatternLoopList()));
}

void PartGeometrySwapCommand::Do()
{
    PatternList& patterns = *m_part->GetPatternList();
    PatternLoopList& loops = *m_part->GetPatternLoopList();
    // The qualified call reads the list's own flag rather than an answer that takes in its
    // elements, and it must run before SetModified overwrites that flag.
    m_patternsModified = patterns.QvData::IsModified();
    m_loopsModified = loops.QvData::IsModified();
    Swap();
    patterns.SetModified(1);
    loops.SetModified(1);
}

void PartGeometrySwapCommand::UnDo()
{
    Swap();
    m_part->GetPatternList()->SetModified(m_patternsModified);
    m_part->GetPatternLoopList()->SetModified(m_loopsModified);
}

} // namespace Quorvant
