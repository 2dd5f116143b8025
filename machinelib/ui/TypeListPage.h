#pragma once
// A type page over one list class (ConditionTypeList, NCConfigTypeList): the list it shows,
// deletion by id and the list's modified flag on every change.
#include "machinelib/ui/TypeGridPage.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

template <class List>
class TypeListPage : public TypeGridPage {
public:
    using ListPtr = boost::shared_ptr<List>;
    using TypeGridPage::TypeGridPage;

protected:
    // Keeps the list and fills the grid from it.
    void ShowList(const ListPtr& list)
    {
        m_list = list;
        FillGrid();
    }

    // Appends the type and sets the list's flag; the type's id.
    int64_t AppendToList(const typename List::ItemPtr& type)
    {
        m_list->push_back(type);
        m_list->SetModified(1);
        return type->GetID();
    }

    void DeleteType(int64_t id) override
    {
        m_list->DeleteItemByID(id);
        m_list->SetModified(1);
    }

    std::vector<int64_t> ListIds() const override
    {
        std::vector<int64_t> ids;
        if (m_list) {
            for (const auto& type : *m_list)
                ids.push_back(type ? type->GetID() : -1);
        }
        return ids;
    }

    // The type of the id in the shown list; empty when none.
    typename List::ItemPtr TypeOf(int64_t id) const { return m_list ? m_list->GetItemByID(id) : typename List::ItemPtr(); }

    // Runs the change and sets the list's flag when the value differs from the current one.
    template <class Value, class Set>
    void ChangeIfDifferent(const Value& current, const Value& wanted, Set&& set)
    {
        if (current == wanted)
            return;
        set();
        m_list->SetModified(1);
    }

    ListPtr m_list;
};

} // namespace Quorvant
