#pragma once
// The relations a pattern holds, in the order they were added. Copies share one element
// vector, so a copy sees what is added to or removed from its source; GetRelationByType gives
// a list with a vector of its own (over the same relation objects). The vector is made when a
// relation is first added or the list is first copied: most patterns never hold a relation.
#include "basedata/QvData.h"
#include "geometryfeature/PatternRelation.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Quorvant {

class PatternRelationList;
using PatternRelationListPtr = boost::shared_ptr<PatternRelationList>;

class PatternRelationList : public QvData {
public:
    PatternRelationList();
    PatternRelationList(const PatternRelationList& other) : m_relations(other.Shared()) {}
    PatternRelationList& operator=(const PatternRelationList& other)
    {
        m_relations = other.Shared();
        return *this;
    }
    ~PatternRelationList() override;

    void AddPatRelation(PatternRelationPtr relation);
    int GetCount() const { return m_relations ? static_cast<int>(m_relations->size()) : 0; }
    // Empties the shared vector.
    void Clear()
    {
        if (m_relations)
            m_relations->clear();
    }
    // Removes the first relation with the id of relation; the others keep their order.
    void RemovePatRelation(PatternRelationPtr const& relation);
    // A new list with the relations of that kind, in order.
    PatternRelationListPtr GetRelationByType(tagPatRelationType type) const;
    // The first relation of that kind, or empty (without building a list).
    PatternRelationPtr GetFirstRelationByType(tagPatRelationType type) const;
    // Empty outside 0 .. count - 1.
    PatternRelationPtr GetPatRelationByIndex(int index) const;

private:
    using Vector = std::vector<PatternRelationPtr>;
    // The vector a copy shares, made here where the list has none yet.
    boost::shared_ptr<Vector> const& Shared() const;

    // Empty until a relation is added or the list is copied (made then in the source too).
    mutable boost::shared_ptr<Vector> m_relations;
};

} // namespace Quorvant
