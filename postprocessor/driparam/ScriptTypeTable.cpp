/*
 * Keeps the classes registered for script types and the list object types in arrays indexed by
 * slot, and publishes the table through a capsule in a Python module. Install adopts a table
 * already published there or builds one; the capsule owns it and deletes it when destroyed.
 */
#include "postprocessor/driparam/ScriptTypeTable.h"

#include "postprocessor/driparam/DriParamTypes.h"
#include "postprocessor/driparam/ScriptHandle.h"
#include "postprocessor/driparam/ScriptTypes.h"

namespace Quorvant::DriParam {

namespace {
const char* const CapsuleName = "swig_runtime_data4.type_pointer";
} // namespace

bool ScriptTypeTable::Install()
{
    PyObject* module = PyImport_AddModule("swig_runtime_data4"); // borrowed, made when missing
    if (module == nullptr)
        return false;
    PyObject* existing = PyObject_GetAttrString(module, "type_pointer");
    if (existing != nullptr) {
        bool ours = PyCapsule_IsValid(existing, CapsuleName) != 0;
        if (ours)
            s_current = static_cast<ScriptTypeTable*>(PyCapsule_GetPointer(existing, CapsuleName));
        Py_DECREF(existing);
        if (!ours)
            PyErr_SetString(PyExc_ImportError, "swig_runtime_data4.type_pointer holds a foreign type table");
        return ours;
    }
    // The failed attribute lookup left an exception set, which must not leak into the calls below.
    PyErr_Clear();
    auto* table = new ScriptTypeTable();
    for (const ScriptType* list : {&ScriptTypeOf<StrVector>(), &ScriptTypeOf<IntVector>(), &ScriptTypeOf<DoubleVector>()}) {
        PyObject* type = ScriptHandle::NewListObjectType(*list->list);
        if (type == nullptr) {
            delete table;
            return false;
        }
        // The table takes over the new reference, so deleting it after a later failure also frees
        // the list types already made.
        table->m_listTypes[static_cast<size_t>(list->slot)] = type;
    }
    PyObject* capsule = PyCapsule_New(table, CapsuleName, &ScriptTypeTable::DestroyCapsule);
    if (capsule == nullptr) {
        delete table;
        return false;
    }
    int rc = PyObject_SetAttrString(module, "type_pointer", capsule);
    Py_DECREF(capsule);
    // No delete here: without the module's reference, the Py_DECREF above has already destroyed
    // the capsule and, through DestroyCapsule, the table.
    if (rc != 0)
        return false;
    s_current = table;
    return true;
}

void ScriptTypeTable::DestroyCapsule(PyObject* capsule)
{
    auto* table = static_cast<ScriptTypeTable*>(PyCapsule_GetPointer(capsule, CapsuleName));
    if (table == s_current)
        s_current = nullptr;
    delete table;
}

ScriptTypeTable::~ScriptTypeTable()
{
    for (PyObject*& cls : m_classes)
        Py_CLEAR(cls);
    for (PyObject*& type : m_listTypes)
        Py_CLEAR(type);
}

PyTypeObject* ScriptTypeTable::ListObjectType(const ScriptType& type) const
{
    if (type.list == nullptr || type.slot < 0 || type.slot >= SlotCount)
        return nullptr;
    return reinterpret_cast<PyTypeObject*>(m_listTypes[static_cast<size_t>(type.slot)]);
}

// The reference is borrowed; a caller that runs Python code while using the class must hold its
// own, as NewObject does.
PyObject* ScriptTypeTable::ClassFor(const ScriptType& type) const
{
    if (type.slot < 0 || type.slot >= SlotCount)
        return nullptr;
    return m_classes[static_cast<size_t>(type.slot)];
}

void ScriptTypeTable::Register(const ScriptType& type, PyObject* cls)
{
    if (type.slot < 0 || type.slot >= SlotCount)
        return;
    // Taking the new reference first keeps a class alive when it is registered again over itself.
    // The old one is released last because that can run Python code, which must find the slot
    // already updated. A null cls empties the slot.
    Py_XINCREF(cls);
    PyObject*& slot = m_classes[static_cast<size_t>(type.slot)];
    PyObject* old = slot;
    slot = cls;
    Py_XDECREF(old);
}

} // namespace Quorvant::DriParam
