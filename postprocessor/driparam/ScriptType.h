#pragma once
// What a handle of the script module points at: the declared C++ type that error texts name,
// the slot of the type table where a script-side class can be registered for it, and for a
// list type how its elements are read (its handles are then list objects of their own, which
// the language's sequence protocol reads whole: len(), indexes, slices, iteration).
#include <Python.h>

namespace Quorvant::DriParam {

// Operations on a list of one element type, given as the list's address.
struct ListAccess {
    Py_ssize_t (*size)(const void* list);
    PyObject* (*value)(const void* list, Py_ssize_t index); // new reference; index in range
    const char* name;                                       // the list type's name, "StrVector"
    // Whether the element at index (in range) equals o, compared as numbers when o is of the
    // element's own exact type (an int, a float): 1 or 0; -1 for any other o, which is then
    // compared with the element's object.
    int (*equal)(const void* list, Py_ssize_t index, PyObject* o);
};

struct ScriptType {
    const char* declared;
    // Slot in ScriptTypeTable, or -1 for a type that no class can be registered for.
    int slot;
    // Null for a structure, an iterator or an allocator.
    const ListAccess* list = nullptr;
};

} // namespace Quorvant::DriParam
