#pragma once
// The table of wrapped types of one interpreter: for every structure, list and iterator type,
// the script-side class registered for it ("<S>_swigregister"), if any. It lives in the
// capsule "type_pointer" of the runtime data module "swig_runtime_data4", so a new
// interpreter starts with a fresh table, and it goes when that interpreter ends. It also holds
// that interpreter's types of the lists' raw handles.
#include "postprocessor/driparam/ScriptType.h"

#include <Python.h>

#include <array>
#include <cstdint>

namespace Quorvant::DriParam {

class ScriptTypeTable {
public:
    // Slots: the iterator, the three lists, the thirteen structures.
    static constexpr int SlotCount = 17;

    // The table of the running interpreter, null before the module was created in it (asked
    // at every getter and append a driver calls: read in place).
    static ScriptTypeTable* Current() { return s_current; }
    // Finds the table in "swig_runtime_data4.type_pointer" or makes it (and the module) when
    // missing. False with a Python exception set when the attribute holds something else.
    static bool Install();

    // Borrowed; null when no class was registered.
    PyObject* ClassFor(const ScriptType& type) const;
    // Keeps a reference to the class, replacing an earlier one.
    void Register(const ScriptType& type, PyObject* cls);
    // Borrowed: the type of the raw handles of a list type (made with the table), null for
    // any other type.
    PyTypeObject* ListObjectType(const ScriptType& type) const;

    ~ScriptTypeTable();

    // The capsules of this interpreter's raw handles that were looked at last, by address (a
    // structure's getters and the host's arguments ask for the same few at every row), each
    // with its handle: an entry is made for a capsule whose destructor showed it to be one of
    // ours and goes when that capsule goes, so that an address found here is such a capsule.
    struct KnownCapsule {
        PyObject* capsule = nullptr;
        void* handle = nullptr;
    };
    KnownCapsule& KnownSlot(PyObject* capsule)
    {
        return m_known[(reinterpret_cast<uintptr_t>(capsule) >> 4) % m_known.size()];
    }

private:
    ScriptTypeTable() = default;
    static inline ScriptTypeTable* s_current = nullptr;
    static void DestroyCapsule(PyObject* capsule);

    std::array<PyObject*, SlotCount> m_classes{};
    std::array<PyObject*, SlotCount> m_listTypes{};
    std::array<KnownCapsule, 16> m_known{};
};

} // namespace Quorvant::DriParam
