/*
 * Supplies corners to the feature picker and turns corners into a list or an undoable deletion.
 * AllLoopCorners fetches the corner sets from the feature list on each call; AllPairs flattens
 * them into candidates for picking, and DeleteCorners gives the same sets to its command. The
 * selection itself stays in m_picker.
 */
#include "cutfeature/editor/PreSelectCornerOnPatternLoopAction.h"

#include "cutfeature/editor/CutFeatureEditorText.h"
#include "cutfeature/editor/DeleteCornerOnPatternLoopCommand.h"
#include "uilib/CommandManager.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

PreSelectCornerOnPatternLoopAction::PreSelectCornerOnPatternLoopAction(PatternListPtr patterns, PatternLoopListPtr loops,
                                                                       PatternLoopCutFeatureListPtr features,
                                                                       boost::shared_ptr<GlViewPort> viewPort,
                                                                       int firstPrompt)
    : FeaturePickAction(std::move(patterns), std::move(loops), std::move(features), std::move(viewPort), firstPrompt,
                        CutFeatureEditorText::CornersSelected, CutFeatureEditorText::NoCornerSelected)
{
}

PatternLoopCornerListPtr PreSelectCornerOnPatternLoopAction::AllLoopCorners() const
{
    PatternLoopCornerListPtr const all = m_pLoopFeatureList ? m_pLoopFeatureList->GetLoopCornerList()
                                                            : PatternLoopCornerListPtr();
    // Callers use the result without a null test, so missing features must give an empty list.
    return all ? all : boost::make_shared<PatternLoopCornerList>();
}

PreSelectCornerOnPatternLoopAction::Picker::Pairs PreSelectCornerOnPatternLoopAction::AllPairs() const
{
    return AllLoopCorners()->GetAllCornerPtPair();
}

CornerListPtr PreSelectCornerOnPatternLoopAction::GetSelectCornerList() const
{
    auto corners = boost::make_shared<CornerList>();
    // First is the corner and second its point; the point is dropped here.
    for (auto const& pair : m_picker.GetSelection())
        corners->push_back(pair.first);
    return corners;
}

void PreSelectCornerOnPatternLoopAction::DeleteCorners(CornerListPtr const& corners)
{
    // Without this test an empty deletion would still be filed as an undo step.
    if (!corners || corners->empty())
        return;
    auto command = boost::make_shared<DeleteCornerOnPatternLoopCommand>(GetEditorData(), AllLoopCorners(), corners);
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
}

} // namespace Quorvant
