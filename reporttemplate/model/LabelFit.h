#pragma once
// How many of a label frame's columns and rows stand inside the printable area of its page
// (the paper within its margins): the builder of the label pages lays out no more, and the
// label dialog warns when the frame asks for more. A paper without a width or height sets no
// bound. A single label wider or higher than the printable area still counts as one column
// or row (it cannot be placed otherwise); `labelTooLarge` says so.
#include "reporttemplate/model/LabelTplEntity.h"
#include "reporttemplate/model/ReportTplPage.h"

namespace Quorvant {

struct LabelFit {
    int columns = 1;
    int rows = 1;
    bool labelTooLarge = false;

    // True when every column and row of the frame fits.
    bool FitsAll(const LabelTplEntity& label) const
    {
        return !labelTooLarge && columns >= label.GetColumnCount() && rows >= label.GetRowCount();
    }
    static LabelFit Of(const ReportTplPage& page, const LabelTplEntity& label);
};

} // namespace Quorvant
