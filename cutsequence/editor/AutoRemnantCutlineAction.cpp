#include "cutsequence/editor/AutoRemnantCutlineAction.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/DataText.h"
#include "cutsequence/SequenceCorner.h"
#include "cutsequence/editor/GenerateRemCutLineDlg.h"
#include "cutsequence/editor/SeqActionType.h"
#include "drawwrapper/GlViewPort.h"
#include "materiallib/MatLibWriter.h"
#include "materiallib/PolygonMaterial.h"
#include "partlayout/calc/PartPmtManager.h"
#include "partlayout/editor/ISheetViewMessenger.h"
#include "partlayout/editor/PartLayoutActionBase.h"
#include "partlayout/editor/SheetMessageBox.h"
#include "utility/NumberText.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <limits>

namespace Quorvant {

namespace {

constexpr const char* kNamePlaceholder = "WILLBEREPLACED1";

} // namespace

AutoRemnantCutlineAction::AutoRemnantCutlineAction(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs,
                                                   ConfigDataPtr configData, boost::shared_ptr<GlViewPort> viewPort,
                                                   GenerateRemCutLineDlg* bar)
    : RemnantCutlineActionBase(std::move(layoutData), std::move(cutSeqs), std::move(configData), std::move(viewPort)),
      m_pBar(bar), m_pPreviewLines(boost::make_shared<Line2DList>())
{
    m_iPromptID = PromptText;
    if (!m_pBar)
        return;
    m_pBar->AddObserver(this);
    IMaterialSize const* const matSize = m_pConfigData ? m_pConfigData->GetMatSize() : nullptr;
    PartPlacementListPtr const placements = m_pPartLayoutData ? m_pPartLayoutData->GetPartPmts() : PartPlacementListPtr();
    tagRectSide side = RECT_SIDE_RIGHT;
    double step = 0.0;
    ProposeSide(matSize ? matSize->GetOuterRect() : Rect2D(), placements ? placements->GetRectBox() : Rect2D(), side,
                step);
    m_pBar->Init(side, step);
}

AutoRemnantCutlineAction::~AutoRemnantCutlineAction()
{
    if (m_pBar)
        m_pBar->RemoveObserver(GetID());
}

int AutoRemnantCutlineAction::GetActionType() const
{
    return AUTO_REMNANT_CUTLINE;
}

void AutoRemnantCutlineAction::ProposeSide(const Rect2D& sheet, const Rect2D& parts, tagRectSide& side,
                                           double& stepWidth)
{
    Point2D const sheetCentre = sheet.GetCenterPt();
    Point2D const partsCentre = parts.GetCenterPt();
    if (std::fabs(sheetCentre.Y() - partsCentre.Y()) > std::fabs(sheetCentre.X() - partsCentre.X())) {
        side = sheetCentre.Y() > partsCentre.Y() ? RECT_SIDE_TOP : RECT_SIDE_BOTTOM;
        stepWidth = sheet.GetWidth() / 2;
    } else {
        side = sheetCentre.X() < partsCentre.X() ? RECT_SIDE_LEFT : RECT_SIDE_RIGHT;
        stepWidth = sheet.GetHeight() / 2;
    }
}

int AutoRemnantCutlineAction::RayCount(double extent, int stepWidth)
{
    if (stepWidth < 1)
        return 1;
    double const count = std::floor(extent / stepWidth);
    if (!(count >= 1.0))
        return 1;
    return count < static_cast<double>(std::numeric_limits<int>::max()) ? static_cast<int>(count)
                                                                        : std::numeric_limits<int>::max();
}

int AutoRemnantCutlineAction::GetRayCount() const
{
    IMaterialSize const* const matSize = m_pConfigData ? m_pConfigData->GetMatSize() : nullptr;
    if (!m_pBar || !matSize)
        return 1;
    Rect2D const sheet = matSize->GetOuterRect();
    tagRectSide const dir = m_pBar->GetRayDir();
    double const extent = dir == RECT_SIDE_BOTTOM || dir == RECT_SIDE_TOP ? sheet.GetWidth() : sheet.GetHeight();
    return RayCount(extent, m_pBar->GetStepWidth());
}

void AutoRemnantCutlineAction::Update(int)
{
    if (!m_pBar)
        return;
    GenerateRemCutLineDlg_Cmd const cmd = m_pBar->GetCmdType();
    if (cmd == REMCUTLINE_CMD_QUIT) {
        PartLayoutActionBase::SendMessage2EnterPartPlacementOrLoopInstanceSelectAction();
        return;
    }
    PartPlacementListPtr const placements = m_pPartLayoutData ? m_pPartLayoutData->GetPartPmts() : PartPlacementListPtr();
    if (!placements || placements->empty()) {
        SheetMessageBox::Show(NoPartsText, MessageIcon::Warning);
        return;
    }
    switch (cmd) {
    case REMCUTLINE_CMD_PREVIEW:
        Preview();
        break;
    case REMCUTLINE_CMD_GENERATE:
        Generate();
        break;
    case REMCUTLINE_CMD_SAVE_REMNANT:
        SaveRemnant();
        break;
    default:
        break;
    }
}

bool AutoRemnantCutlineAction::Preview()
{
    boost::shared_ptr<Line2DList> const lines =
        PartPmtManager::CalcRemCutLine(m_pPartLayoutData->GetPartPmts(), m_pConfigData->GetMatSize(),
                                       m_pBar->GetRayDir(), GetRayCount(), m_pBar->GetOffsetDistance());
    m_pPreviewLines = boost::make_shared<Line2DList>();
    if (!lines || lines->empty()) {
        SheetMessageBox::Show(NoLineText, MessageIcon::Warning);
        return false;
    }
    m_pPreviewLines = lines;
    if (auto messenger = SheetViewMessenger::Current())
        messenger->Invalidate(m_pDrawer);
    return true;
}

void AutoRemnantCutlineAction::Generate()
{
    if (!Preview())
        return;
    Point2D const corner = SequenceCorner::SheetCorner(*m_pConfigData);
    if (m_pPreviewLines->back()->GetEndPoint().DistanceTo(corner) <
        m_pPreviewLines->front()->GetStartPoint().DistanceTo(corner))
        m_pPreviewLines->Reverse();
    auto copies = boost::make_shared<Line2DList>();
    for (boost::shared_ptr<Line2D> const& line : *m_pPreviewLines)
        copies->push_back(boost::make_shared<Line2D>(*line));
    AddRemnantLine(copies);
    SheetMessageBox::Show(LineAddedText, MessageIcon::Warning);
}

void AutoRemnantCutlineAction::SaveRemnant()
{
    IMaterialSize const* const matSize = m_pConfigData->GetMatSize();
    boost::shared_ptr<Polygon2D> const region = PartPmtManager::CalcUsefulRegion(
        m_pPartLayoutData->GetPartPmts(), matSize, m_pBar->GetRayDir(), GetRayCount());
    if (!region || region->size() < 3) {
        SheetMessageBox::Show(NoRemnantText, MessageIcon::Warning);
        return;
    }
    boost::shared_ptr<Line2DList> const lines = region->GetLineList();
    auto outerLoop = boost::make_shared<LineArc2DList>(lines->begin(), lines->end());
    Rect2D const box = region->GetBoundaryRect();
    std::string const name = NumberText::Format("%.1fx%.1f", box.GetWidth(), box.GetHeight());
    auto size = boost::make_shared<PolygonMaterial>(matSize ? matSize->GetParentID() : -1, name, 1, box.GetWidth(),
                                                    box.GetHeight(), 1, 1);
    size->SetOuterLoop(outerLoop);
    if (!MatLibWriter::SaveMatSize(DataBaseMgr::GetInstance()->GetMatLibDBConnect(), size, 1, 1)) {
        SheetMessageBox::Show(NoRemnantText, MessageIcon::Warning);
        return;
    }
    std::string text = DataText::TranslateString(RemnantSavedText);
    if (size_t const at = text.find(kNamePlaceholder); at != std::string::npos)
        text.replace(at, std::char_traits<char>::length(kNamePlaceholder), name);
    SheetMessageBox::ShowText(text, MessageIcon::Warning);
}

void AutoRemnantCutlineAction::DrawLines()
{
    for (boost::shared_ptr<Line2D> const& line : *m_pPreviewLines)
        m_pDrawer->DrawLinePoint2D(line->GetStartPoint().X(), line->GetStartPoint().Y(), line->GetEndPoint().X(),
                                   line->GetEndPoint().Y());
}

} // namespace Quorvant
