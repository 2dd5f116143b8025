#pragma once
// The logic of the pattern property panel without the toolkit: it builds the page of the
// displayed patterns, and turns a changed row into one undoable PatternPropertyEditCommand
// (filed with the program's CommandManager), refusing repeat, row and column counts below 2.
// UI thread only.
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopList.h"
#include "geometryfeature/editor/IPatternPropertyView.h"
#include "uilib/IEditorInfo.h"
#include "utility/Variant.h"

#include <vector>

namespace Quorvant {

class PatternPropertyPresenter : public IEditorInfo {
public:
    enum class ChangeResult { Applied, Refused, Ignored };

    // The view must outlive the presenter.
    explicit PatternPropertyPresenter(IPatternPropertyView& view);

    // Keeps both lists (the selection list object itself) and shows their page.
    void DisplayPatProp(PatternLoopListPtr loops, PatternListPtr patterns);
    // Shows the kept lists again.
    void Redisplay();
    // The page of the kept lists, as DisplayPatProp shows it; the row keys index the items
    // recorded by this call, which replace those of the previous page.
    PatternPropertyPage BuildPage();

    // A row of the last page took a new value. A count (Repeat Num, Column Count, Row Count)
    // below 2 is refused with a message and the page shown again; otherwise the first
    // displayed pattern takes the value through a command that is run, filed, and the view
    // redrawn; the page is then shown again so that every row shows the pattern as it is.
    // An unknown key or no displayed pattern changes nothing.
    ChangeResult OnPropertyChange(int key, const Variant& value);

    // The relative view's key and the translated editor name "Geometry".
    EditorData GetEditorData() const override;

    PatternLoopListPtr GetLoopList() const { return m_pPatLoopList; }
    PatternListPtr GetPatternList() const { return m_pPatList; }

private:
    IPatternPropertyView& m_view;
    PatternLoopListPtr m_pPatLoopList;
    PatternListPtr m_pPatList;
    // The item behind each editable row of the current page, by row key; rebuilt by every
    // fill, so no row can meet an entry of an earlier page.
    std::vector<DataPropItem> m_items;
};

} // namespace Quorvant
