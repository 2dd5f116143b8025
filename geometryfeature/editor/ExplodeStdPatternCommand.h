#pragma once
// Replaces a standard shape by its lines and arcs. Every Do decomposes again, so a redo
// makes new pieces with new ids; the undo puts the shape back with its own loop.
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopList.h"
#include "uilib/CommandBase.h"

namespace Quorvant {

class ExplodeStdPatternCommand : public CommandBase {
public:
    ExplodeStdPatternCommand(EditorData editorData, PatternListPtr patterns, PatternLoopListPtr loops,
                             IPatternPtr pattern);

    void Do() override;
    void UnDo() override;

    // The pieces of the last Do (empty before the first).
    PatternListPtr GetPieces() const { return m_pPieces; }

private:
    PatternListPtr m_pPatList;
    PatternLoopListPtr m_pPatLoopList;
    IPatternPtr m_pStdPat;
    PatternListPtr m_pPieces;
};

} // namespace Quorvant
