/*
 * Passes a single remnant line to the general sequence deletion, which does all the work of Do and
 * UnDo.
 */
#include "cutsequence/editor/DeleteRemnantCutlineCommand.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

// Wraps the sequence in a new list, as the base constructor takes its targets that way; the
// sequence object itself is shared.
CutSequenceListPtr ListOf(const ICutSequencePtr& seq)
{
    auto list = boost::make_shared<CutSequenceList>();
    list->push_back(seq);
    return list;
}

} // namespace

DeleteRemnantCutlineCommand::DeleteRemnantCutlineCommand(EditorData editorData, CutSequenceListPtr cutSeqs,
                                                         ConfigDataPtr configData, const ICutSequencePtr& remnantLine)
    : DeleteCutSequenceCommand(std::move(editorData), std::move(cutSeqs), std::move(configData), ListOf(remnantLine))
{
}

DeleteRemnantCutlineCommand::~DeleteRemnantCutlineCommand() = default;

} // namespace Quorvant
