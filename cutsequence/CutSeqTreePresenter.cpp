/*
 * Builds a tree of root, kinds and sequences, and maps selected nodes back to sequences. Each node
 * carries a record whose kind tells a sequence from a grouping node; only sequence nodes hold a
 * real id. GetSelectedSeqUnits gathers ids from those records and resolves them against the list
 * kept by InitSeqUnitTree.
 */
#include "cutsequence/CutSeqTreePresenter.h"

#include "cutsequence/SeqUnitKinds.h"
#include "cutsequence/SeqUnitLookup.h"
#include "utility/MultiLanguageMgr.h"

namespace Quorvant {

void CutSeqTreePresenter::InitSeqUnitTree(CutSequenceListPtr list)
{
    m_list = std::move(list);
    m_view.BeginFill();
    m_view.DeleteAllNodes();
    auto* const texts = MultiLanguageMgr::GetInstance();
    auto const root = m_view.InsertNode(0, texts->TranslateString(SeqUnitKinds::RootTextId), SeqUnitKinds::RootImage,
                                        {SeqUnitItemData::Root, -1});
    if (m_list) {
        std::string const instance = texts->TranslateString(SeqUnitKinds::InstanceTextId);
        for (const SeqUnitKind& kind : SeqUnitKinds::All()) {
            auto const seqs = m_list->GetCutSequencesByType(kind.type);
            if (!seqs || seqs->empty())
                continue;
            auto const kindNode = m_view.InsertNode(root, texts->TranslateString(kind.textId), kind.image,
                                                    {SeqUnitItemData::KindNode, -1});
            int number = 0;
            for (const auto& seq : *seqs)
                if (seq)
                    m_view.InsertNode(kindNode, instance + " " + std::to_string(++number), kind.image,
                                      {SeqUnitItemData::Sequence, seq->GetID()});
        }
    }
    m_view.ExpandNode(root);
    m_view.EndFill();
}

void CutSeqTreePresenter::CollectBelow(ICutSeqTreeView::Node node, std::vector<int64_t>& ids) const
{
    for (auto const child : m_view.GetChildNodes(node)) {
        SeqUnitItemData const record = m_view.GetNodeRecord(child);
        if (record.kind == SeqUnitItemData::Sequence)
            ids.push_back(record.id);
        // Descends whatever the child's kind, so a selected root passes through its kind nodes,
        // which add no id themselves, to the sequences below.
        CollectBelow(child, ids);
    }
}

CutSequenceListPtr CutSeqTreePresenter::GetSelectedSeqUnits() const
{
    std::vector<int64_t> ids;
    for (auto const node : m_view.GetSelectedNodes()) {
        SeqUnitItemData const record = m_view.GetNodeRecord(node);
        if (record.kind == SeqUnitItemData::Sequence)
            ids.push_back(record.id);
        else
            CollectBelow(node, ids);
    }
    // The list as it stands now: a sequence removed since the fill is not handed on.
    return SeqUnitLookup(m_list.get()).Collect(ids);
}

} // namespace Quorvant
