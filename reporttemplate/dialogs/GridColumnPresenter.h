#pragma once
// "Add/Edit Column" (template 138) without the toolkit: the column name, the header text, the
// width in the display unit, the alignment radios, the data binding (an empty entry with -1,
// then the offered items) and the working header and content fonts with their buttons.
// Confirm (OK) compares and writes, in the order name, header text, width (converted to
// pixels), alignment, binding, header font, content font, each write marking the column
// modified. Cancel writes nothing.
#include "reporttemplate/dialogs/ComboChoice.h"
#include "reporttemplate/dialogs/WorkingFont.h"
#include "reporttemplate/model/BindItem.h"
#include "reporttemplate/model/GridColumn.h"

namespace Quorvant {

class GridColumnPresenter {
public:
    struct Form {
        std::string name;
        std::string headerText;
        // In the display unit.
        double width = 0.0;
        // The selected radio, -1 for none.
        int justification = -1;
        ComboChoice binding;
    };

    void Init(const GridColumnPtr& column, int displayUnit, const BindItemListPtr& items);
    GridColumnPtr GetColumn() const { return m_column; }
    int GetDisplayUnit() const { return m_unit; }

    void Open();
    Form& GetForm() { return m_form; }
    const WorkingFont& GetHeaderFont() const { return m_headerFont; }
    const WorkingFont& GetContentFont() const { return m_contentFont; }
    bool ChooseHeaderFont(IFontChooser& chooser) { return m_headerFont.Choose(chooser); }
    bool ChooseContentFont(IFontChooser& chooser) { return m_contentFont.Choose(chooser); }
    // True: the dialog closes.
    bool Confirm();

private:
    GridColumnPtr m_column;
    int m_unit = 0;
    BindItemListPtr m_items;
    Form m_form;
    WorkingFont m_headerFont;
    WorkingFont m_contentFont;
};

} // namespace Quorvant
