#pragma once
// The trait of a grid-list column: how its cells are drawn and edited. A trait yields one
// wxGridCellAttr (renderer, editor, read-only flag) shared by the cells it serves; the list
// (QvListCtrl) owns the traits of its columns.
#include <wx/grid.h>

#include <memory>
#include <string>

namespace Quorvant {

struct CellEditorData;

class CGridColumnTrait {
public:
    CGridColumnTrait() = default;
    virtual ~CGridColumnTrait();
    CGridColumnTrait(const CGridColumnTrait&) = delete;
    CGridColumnTrait& operator=(const CGridColumnTrait&) = delete;

    // A new attribute (one reference, the caller's).
    virtual wxGridCellAttr* CreateAttr() const = 0;
    // Equal keys mean equal attributes, so that lists can share one attribute among the
    // traits they build for dynamic cells.
    virtual std::string AttrKey() const = 0;
    // Whether a cell of the trait can be edited.
    virtual bool IsEditable() const = 0;

    // The trait's own attribute, made on first use; a new reference for the caller.
    wxGridCellAttr* GetAttr() const;

    // The trait of a parent's answer for a dynamic cell: 0 read-only text, 1 text, 2 and 3
    // numbers, 4 a drop-down list and 5 a combo box of the options (item data = index).
    // Any other type gives read-only text as well.
    static std::unique_ptr<CGridColumnTrait> FromEditorData(const CellEditorData& data);

private:
    mutable wxGridCellAttr* m_attr = nullptr;
};

} // namespace Quorvant
