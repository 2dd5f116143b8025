#pragma once
// The warning that the sheet has intersecting parts, shown after an edit: the wx layer's
// implementation opens IntersectingPartsWarningDlg modally; its button "Do not show this
// warning again" sets a flag for the rest of the run (never stored, never cleared). Install
// one with IntersectionWarning::Install.
#include "partlayout/editor/InstalledSeam.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class GlViewPort;

class IIntersectionWarning {
public:
    virtual ~IIntersectionWarning() = default;
    // Whether the user asked not to see the warning again in this run.
    virtual bool IsSuppressed() const = 0;
    // Shows the warning over the view of the viewport and returns when it is closed.
    virtual void Show(const boost::shared_ptr<GlViewPort>& viewPort) = 0;
};

using IntersectionWarning = InstalledSeam<IIntersectionWarning>;

} // namespace Quorvant
