/*
 * Adds and removes one fixed list of new placements, keeping the sheet's placement list and
 * instance list in step. The command shares ownership of the placement objects, so after UnDo it
 * still holds them and a repeated Do puts the same objects back. AddPartPlacementCommand wraps its
 * single placement in a list and reuses both methods.
 */
#include "partlayout/editor/CopyPartPlacementCommand.h"

#include "basedata/DataText.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

PartPlacementListPtr ListOf(PartPlacementPtr partPmt)
{
    auto list = boost::make_shared<PartPlacementList>();
    list->push_back(std::move(partPmt));
    return list;
}

} // namespace

CopyPartPlacementCommand::CopyPartPlacementCommand(EditorData editorData, PartPlacementListPtr partPmts,
                                                   PartInstanceListPtr partInsts, PartPlacementListPtr newPartPmts)
    : CopyPartPlacementCommand(DataText::TranslateString(NameText), std::move(editorData), std::move(partPmts),
                               std::move(partInsts), std::move(newPartPmts))
{
}

// A null list of new placements becomes an empty one, so that Do and UnDo can loop without a
// check. partPmts and partInsts get no such substitute and have to be valid.
CopyPartPlacementCommand::CopyPartPlacementCommand(std::string name, EditorData editorData,
                                                   PartPlacementListPtr partPmts, PartInstanceListPtr partInsts,
                                                   PartPlacementListPtr newPartPmts)
    : CommandBase(std::move(name), std::move(editorData)), m_pPartPmts(std::move(partPmts)),
      m_pNewPartPmts(newPartPmts ? std::move(newPartPmts) : boost::make_shared<PartPlacementList>()),
      m_pPartInsts(std::move(partInsts))
{
}

CopyPartPlacementCommand::~CopyPartPlacementCommand() = default;

void CopyPartPlacementCommand::Do()
{
    for (PartPlacementPtr const& partPmt : *m_pNewPartPmts) {
        m_pPartPmts->push_back(partPmt);
        m_pPartPmts->SetModified(1);
        m_pPartInsts->AddPartInstanceByPartPlacement(partPmt);
        m_pPartInsts->SetModified(1);
    }
    // Sent once after the loop, when both lists are complete: three new placements mean three
    // additions but one notification. An empty list still notifies, though it marks nothing
    // modified.
    m_pPartPmts->NotifyAllObserver(-1);
}

void CopyPartPlacementCommand::UnDo()
{
    for (PartPlacementPtr const& partPmt : *m_pNewPartPmts) {
        m_pPartPmts->RemovePartPmt(partPmt);
        m_pPartPmts->SetModified(1);
        m_pPartInsts->DeletePartInstanceByPartPlacement(partPmt);
        m_pPartInsts->SetModified(1);
    }
    m_pPartPmts->NotifyAllObserver(-1);
}

// NameText here is this class's 14551, which hides the 14555 of the base; it is passed through the
// protected constructor that takes a name.
AddPartPlacementCommand::AddPartPlacementCommand(EditorData editorData, PartPlacementListPtr partPmts,
                                                 PartPlacementPtr partPmt, PartInstanceListPtr partInsts)
    : CopyPartPlacementCommand(DataText::TranslateString(NameText), std::move(editorData), std::move(partPmts),
                               std::move(partInsts), ListOf(std::move(partPmt)))
{
}

AddPartPlacementCommand::~AddPartPlacementCommand() = default;

} // namespace Quorvant
