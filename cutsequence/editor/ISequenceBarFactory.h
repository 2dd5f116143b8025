#pragma once
// Makes the windows of the sequence editor's three action bars: the wx layer installs the
// factory that builds each bar from its template as a floating panel over the view, bound to
// the bar's state object (the object the actions read); tests install recording bars. Without
// an installed factory the editor keeps the state objects only and shows nothing.
#include "partlayout/editor/IActionBar.h"
#include "partlayout/editor/InstalledSeam.h"

#include <memory>

namespace Quorvant {

class ApplyPartDlg;
class GenerateRemCutLineDlg;
class InsertPosDlg;

// The bars of the editor; None for an action that takes none.
enum class SequenceBarKind { None, ApplyPart, InsertPos, GenerateRemCutLine };

class ISequenceBarFactory {
public:
    virtual ~ISequenceBarFactory() = default;
    // A new hidden window for the bar's state object, which outlives it; null when it cannot
    // be made.
    virtual std::unique_ptr<IActionBar> CreateApplyPartBar(ApplyPartDlg& state) = 0;
    virtual std::unique_ptr<IActionBar> CreateInsertPosBar(InsertPosDlg& state) = 0;
    virtual std::unique_ptr<IActionBar> CreateRemCutLineBar(GenerateRemCutLineDlg& state) = 0;
};

using SequenceBarFactory = InstalledSeam<ISequenceBarFactory>;

} // namespace Quorvant
