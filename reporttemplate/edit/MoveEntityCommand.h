#pragma once
// Entities dragged to new places. The command holds the moved entities and the rectangles of
// the dragged copies (taken at construction); Do and UnDo both swap the entities' rectangles
// with the stored ones, pairing them by position.
#include "reporttemplate/edit/RptCmdBase.h"
#include "reporttemplate/model/TplEntityList.h"

#include <vector>

namespace Quorvant {

class MoveEntityCommand : public RptCmdBase {
public:
    // With fewer targets than moved entities only as many as both hold are paired (the rest
    // stay where they are) and the mismatch is reported as an internal error.
    MoveEntityCommand(ViewKey view, TplEntityListPtr entities, TplEntityListPtr moved,
                      const TplEntityListPtr& targets);

    void Do() override { Exchange(); }
    void UnDo() override { Exchange(); }

private:
    void Exchange();

    TplEntityListPtr m_entityList;
    TplEntityListPtr m_movedEntities;
    std::vector<QvRect> m_rects;
};

} // namespace Quorvant
