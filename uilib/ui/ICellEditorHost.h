#pragma once
// Marks a control that records the edits of its own cell editors (the grid list of the
// system): an edit box anywhere inside it records nothing and warns nothing, since the host
// records the cell edit itself.
namespace Quorvant {

class ICellEditorHost {
public:
    virtual ~ICellEditorHost() = default;
};

} // namespace Quorvant
