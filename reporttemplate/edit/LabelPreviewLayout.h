#pragma once
// Where the label preview draws: the label page's paper fitted into the control and centred
// in the free direction, and one rectangle for each label of the rows and columns, each marked
// whether it stands inside the page's margins (LabelFit: the labels past them are printed on
// the next rows and pages, so the preview shows them apart).
#include "reporttemplate/model/LabelTplEntity.h"
#include "reporttemplate/model/ReportTplPage.h"

#include <vector>

namespace Quorvant {

struct LabelPreviewLayout {
    // Nothing to draw: no page or label, or a paper without width or height.
    bool empty = true;
    QvRect paper;
    // Row by row, left to right.
    std::vector<QvRect> labels;
    // For each of labels: inside the page's margins.
    std::vector<bool> fits;
    // The frame's labels (rows by columns) and how many of them lie outside the margins, those
    // past the control included.
    long long total = 0;
    long long outside = 0;

    // For a control of width by height pixels, from the current values of page and label.
    static LabelPreviewLayout Compute(int width, int height, const ReportTplPagePtr& page,
                                      const LabelTplEntityPtr& label);
};

} // namespace Quorvant
