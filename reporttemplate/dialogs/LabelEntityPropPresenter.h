#pragma once
// "Label Property" (template 30171) without the toolkit: the label's name, width and height,
// border, rows and columns of labels with their spaces, and its page's paper size and margins,
// all in whole pixels.
//
// The lengths and counts take effect when their edit loses the focus (LeaveEdit): the value,
// truncated, is compared with the stored one and, when it differs, written at once, marking
// the label (width, height, counts, spaces) or the page (paper and margins) modified; the
// preview is then drawn again. Width and height move the label's right and bottom side.
//
// Confirm (OK) first applies the edit that has the focus (Enter on the default button moves no
// focus), then compares and writes the name and the border values, each write marking the
// label modified. When the frame's columns or rows do not all fit inside the page's margins,
// Confirm then says how many do and asks whether to keep the layout (No keeps the dialog
// open). Cancel writes nothing more; what the edits wrote stays.
#include "reporttemplate/dialogs/BorderChoice.h"
#include "reporttemplate/model/LabelTplEntity.h"
#include "reporttemplate/model/ReportTplPage.h"

#include <array>

namespace Quorvant {

class LabelEntityPropPresenter {
public:
    // The live edits, in the order of Value.
    static constexpr std::array<int, 12> kEdits = {768, 769, 1019, 1022, 1298, 1300, 770, 771, 772, 773, 774, 775};
    static constexpr int IdWidth = 768;
    static constexpr int IdHeight = 769;
    static constexpr int IdRowCount = 1019;
    static constexpr int IdColumnCount = 1022;
    static constexpr int IdRowSpace = 1298;
    static constexpr int IdColumnSpace = 1300;
    static constexpr int IdPaperWidth = 770;
    static constexpr int IdPaperHeight = 771;
    static constexpr int IdLeftMargin = 772;
    static constexpr int IdRightMargin = 773;
    static constexpr int IdTopMargin = 774;
    static constexpr int IdBottomMargin = 775;

    struct Form {
        std::string name;
        double thickness = 0.0;
        BorderChoice border;
        // The value of each live edit, in the order of kEdits.
        std::array<double, 12> values{};
    };

    void Init(const ReportTplPagePtr& page, const LabelTplEntityPtr& label);
    ReportTplPagePtr GetPage() const { return m_page; }
    LabelTplEntityPtr GetEntity() const { return m_label; }

    void Open();
    Form& GetForm() { return m_form; }
    // The value of a live edit; null for another id.
    double* Value(int id);

    // The edit `id` lost the focus. True when a value was written (the preview to be drawn
    // again); false for an unchanged value or an id that is no live edit.
    bool LeaveEdit(int id);

    bool ChooseBorderColor(IColorChooser& chooser);

    // `focused`: the id of the control that has the focus (0 for none). True: the dialog closes.
    bool Confirm(int focused = 0);

private:
    // The stored value of a live edit.
    int Stored(int id) const;
    void Store(int id, int value);

    ReportTplPagePtr m_page;
    LabelTplEntityPtr m_label;
    Form m_form;
};

} // namespace Quorvant
