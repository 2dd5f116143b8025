#pragma once
// One data item a bound entity can show, with its display name and kind; a list item offers
// its rows' values to the columns of a table as sub-items.
#include "reporttemplate/model/BindItemType.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace Quorvant {

class BindItem;
using BindItemPtr = boost::shared_ptr<BindItem>;
class BindItemList;
using BindItemListPtr = boost::shared_ptr<BindItemList>;

enum tagBindItemKind : int {
    BIND_KIND_TEXT = 0,    // fields and table columns
    BIND_KIND_PICTURE = 1, // dynamic pictures
    BIND_KIND_LIST = 2,    // tables
    BIND_KIND_BARCODE = 3, // bar codes
};

class BindItem {
public:
    BindItem(tagBindItemType type, int kind, const std::string& name) : m_type(type), m_kind(kind), m_name(name) {}

    tagBindItemType GetBindItemType() const { return m_type; }
    int GetKind() const { return m_kind; }
    std::string GetName() const { return m_name; }
    // Set on list items only.
    BindItemListPtr GetSubItems() const { return m_subItems; }
    void SetSubItems(const BindItemListPtr& items) { m_subItems = items; }

private:
    tagBindItemType m_type;
    int m_kind;
    std::string m_name;
    BindItemListPtr m_subItems;
};

class BindItemList : public std::vector<BindItemPtr> {
public:
    // A new list of the items of the kind, in order, shared with this list.
    BindItemListPtr GetItemsByKind(int kind) const;
    // The first item of the type, or none.
    BindItemPtr GetItemByType(tagBindItemType type) const;
};

} // namespace Quorvant
