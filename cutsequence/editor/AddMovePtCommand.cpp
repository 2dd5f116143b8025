#include "cutsequence/editor/AddMovePtCommand.h"

namespace Quorvant {

AddMovePtCommand::AddMovePtCommand(EditorData editorData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                                   ICutSequencePtr seq, const Point2D& pt, int traceIndex)
    : PtListCommandBase(NameText, std::move(editorData), std::move(cutSeqs), std::move(configData), std::move(seq),
                        pt, traceIndex)
{
}

AddMovePtCommand::~AddMovePtCommand() = default;

void AddMovePtCommand::Do()
{
    PutInPt();
}

void AddMovePtCommand::UnDo()
{
    TakeOutPt();
}

} // namespace Quorvant
