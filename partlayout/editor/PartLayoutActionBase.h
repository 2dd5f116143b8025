#pragma once
// The base of every action of the sheet layout editor: the sheet's material size, placements,
// part instances and the list of intersecting placements, the check for intersecting parts
// after an edit, and the static functions by which any code returns the sheet view to a
// selection action (messages 14997 and 14998 through the view messenger). The other slots
// are the framework's defaults; Esc (27) posts 14997 with 3.
#include "materiallib/IMaterialSize.h"
#include "partlayout/model/PartInstanceList.h"
#include "partlayout/model/PartPlacementList.h"
#include "uilib/ActionBase.h"
#include "uilib/IEditorInfo.h"

#include <string>

namespace Quorvant {

class ICommand;

class PartLayoutActionBase : public ActionBase, public IEditorInfo {
public:
    // Warnings of states that should not occur.
    static constexpr int NoIntersectListCode = 641203;
    static constexpr int NoPlacementsToSelectCode = 971021;
    static constexpr int NoViewForPlacementsCode = 978931;
    static constexpr int NoPlacementToSelectCode = 318476;
    static constexpr int NoViewForPlacementCode = 413974;
    // wParam of 14997.
    enum SelectKind { SelectLoopInstances = 1, SelectPlacements = 2, SelectEither = 3 };

    // A new empty list of its own as the intersecting placements (loop-feature actions, the
    // loop selection, measuring).
    PartLayoutActionBase(IMaterialSizePtr matSize, PartPlacementListPtr partPmts, PartInstanceListPtr partInsts,
                         boost::shared_ptr<GlViewPort> viewPort);
    // The editor's intersecting placements (the actions that change placements).
    PartLayoutActionBase(IMaterialSizePtr matSize, PartPlacementListPtr partPmts, PartInstanceListPtr partInsts,
                         PartPlacementListPtr intersectPartPmts, boost::shared_ptr<GlViewPort> viewPort);
    PartLayoutActionBase(const PartLayoutActionBase&) = default;
    PartLayoutActionBase& operator=(const PartLayoutActionBase&) = default;
    ~PartLayoutActionBase() override;

    // The viewport's view key and the translated editor name "Part Layout" (14501).
    EditorData GetEditorData() const override;
    // Esc posts 14997 with 3; 1.
    int OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;

    // The translation of 14501.
    static std::string EditorName();

    // Post 14997 with 2, 1 and 3.
    static void SendMessage2EnterPartPlacementSelectAction();
    static void SendMessage2EnterLoopInstanceSelectAction();
    static void SendMessage2EnterPartPlacementOrLoopInstanceSelectAction();
    // Post 14998 with the ids of the placements in list order; an empty pointer or list warns
    // 971021, no view 978931, and nothing is posted.
    static void SendMessage2EnterPartPlacementSelectAction(const PartPlacementList* partPmts);
    // The same for one placement: 318476 for an empty pointer, 413974 without a view.
    static void SendMessage2EnterPartPlacementSelectAction(const PartPlacement* partPmt);

    PartPlacementListPtr GetIntersectPartPmts() const { return m_pIntersectPartPmts; }

protected:
    // Refills the intersecting-placement list object with the placements that intersect
    // others, repaints the view and warns the user of any (unless the user asked not to be).
    void CheckIntersectingParts();
    // The end of an edit of placements: runs the command and files it, checks intersections
    // when the sheet-edit option asks for it, and tells the views (14990 to the active view,
    // 14991 and, when asked, 14993 to the document's view).
    void CommitPlacementEdit(const boost::shared_ptr<ICommand>& command, bool thirdNotice);
    // The second half of it, after the commands are filed: the intersection check when asked,
    // 14990, 14991 and, unless 0, the extra notice to the document's view.
    void FinishPlacementEdit(int extraNotice);

    IMaterialSizePtr m_pMatSize;
    PartPlacementListPtr m_pPartPmts;
    PartInstanceListPtr m_pPartInsts;
    PartPlacementListPtr m_pIntersectPartPmts;
};

} // namespace Quorvant
