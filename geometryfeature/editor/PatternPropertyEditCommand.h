#pragma once
// One value typed into the pattern property panel: Do writes the new item into the pattern,
// UnDo the old one; the loops holding the pattern follow.
#include "basedata/DataPropItem.h"
#include "geometryfeature/PatternLoopList.h"
#include "uilib/CommandBase.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class PatternPropertyEditCommand : public CommandBase {
public:
    PatternPropertyEditCommand(EditorData editorData, PatternLoopListPtr loops, IPatternPtr pattern,
                               boost::shared_ptr<DataPropItem> newItem, boost::shared_ptr<DataPropItem> oldItem);

    void Do() override;
    void UnDo() override;

private:
    void Apply(DataPropItem& item);

    PatternLoopListPtr m_pPatLoopList;
    IPatternPtr m_pPattern;
    boost::shared_ptr<DataPropItem> m_pNewItem;
    boost::shared_ptr<DataPropItem> m_pOldItem;
};

} // namespace Quorvant
