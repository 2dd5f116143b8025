/*
 * Holds relations in a vector that is made on demand and may belong to several lists at once.
 * Adding goes through Shared(), which makes the vector; the lookups and the removal take a missing
 * vector as an empty list and make none.
 */
#include "geometryfeature/PatternRelationList.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

PatternRelationList::PatternRelationList() = default;

// Const, over a mutable field, because copying calls it on a const source: the source needs its
// vector first, or a later addition to it would not reach the copy.
boost::shared_ptr<PatternRelationList::Vector> const& PatternRelationList::Shared() const
{
    if (!m_relations)
        m_relations = boost::make_shared<Vector>(); // the vector and its count in one allocation
    return m_relations;
}

PatternRelationList::~PatternRelationList() = default;

void PatternRelationList::AddPatRelation(PatternRelationPtr relation)
{
    Shared()->push_back(std::move(relation));
}

void PatternRelationList::RemovePatRelation(PatternRelationPtr const& relation)
{
    if (!relation || !m_relations)
        return;
    for (auto it = m_relations->begin(); it != m_relations->end(); ++it) {
        // Matches by id, not by pointer, and steps over empty entries, since AddPatRelation
        // accepts them.
        if (*it && (*it)->GetID() == relation->GetID()) {
            m_relations->erase(it);
            return;
        }
    }
}

PatternRelationListPtr PatternRelationList::GetRelationByType(tagPatRelationType type) const
{
    PatternRelationListPtr result = boost::make_shared<PatternRelationList>();
    if (!m_relations)
        return result;
    for (PatternRelationPtr const& r : *m_relations) {
        if (r && r->GetRelationType() == type)
            result->AddPatRelation(r);
    }
    return result;
}

PatternRelationPtr PatternRelationList::GetFirstRelationByType(tagPatRelationType type) const
{
    if (!m_relations)
        return PatternRelationPtr();
    for (PatternRelationPtr const& r : *m_relations) {
        if (r && r->GetRelationType() == type)
            return r;
    }
    return PatternRelationPtr();
}

PatternRelationPtr PatternRelationList::GetPatRelationByIndex(int index) const
{
    if (!m_relations || index < 0 || static_cast<size_t>(index) >= m_relations->size())
        return PatternRelationPtr();
    return (*m_relations)[static_cast<size_t>(index)];
}

} // namespace Quorvant
