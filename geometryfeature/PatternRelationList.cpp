#include "geometryfeature/PatternRelationList.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

// The vector and its count in one allocation (every pattern has a list).
PatternRelationList::PatternRelationList() : m_relations(boost::make_shared<std::vector<PatternRelationPtr>>()) {}

PatternRelationList::~PatternRelationList() = default;

void PatternRelationList::AddPatRelation(PatternRelationPtr relation)
{
    m_relations->push_back(std::move(relation));
}

void PatternRelationList::RemovePatRelation(PatternRelationPtr const& relation)
{
    if (!relation)
        return;
    for (auto it = m_relations->begin(); it != m_relations->end(); ++it) {
        if (*it && (*it)->GetID() == relation->GetID()) {
            m_relations->erase(it);
            return;
        }
    }
}

PatternRelationListPtr PatternRelationList::GetRelationByType(tagPatRelationType type) const
{
    PatternRelationListPtr result(new PatternRelationList);
    for (PatternRelationPtr const& r : *m_relations) {
        if (r && r->GetRelationType() == type)
            result->AddPatRelation(r);
    }
    return result;
}

PatternRelationPtr PatternRelationList::GetFirstRelationByType(tagPatRelationType type) const
{
    for (PatternRelationPtr const& r : *m_relations) {
        if (r && r->GetRelationType() == type)
            return r;
    }
    return PatternRelationPtr();
}

PatternRelationPtr PatternRelationList::GetPatRelationByIndex(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_relations->size())
        return PatternRelationPtr();
    return (*m_relations)[static_cast<size_t>(index)];
}

} // namespace Quorvant
