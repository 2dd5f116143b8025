#include "postprocessor/driparam/ScriptHandle.h"

#include "postprocessor/driparam/ScriptTypeTable.h"

#include <algorithm>
#include <iterator>
#include <new>
#include <string>

namespace Quorvant::DriParam {

namespace {
// How deep "this" is followed: deep enough for proxies of proxies, bounded against cycles.
constexpr int MaxUnwrap = 32;
} // namespace

// The raw handle of a list: the handle in place, and the sequence protocol over its list.
// The protocol's functions hold the list for their run (Python code that a collection runs
// meanwhile may delete the handle) and check every index against the list's size of the
// moment; no C++ exception leaves them.
struct ListObject {
    PyObject_HEAD
    alignas(ScriptHandle) unsigned char storage[sizeof(ScriptHandle)];

    ScriptHandle* Handle() { return std::launder(reinterpret_cast<ScriptHandle*>(storage)); }
    static ListObject* Of(PyObject* o) { return reinterpret_cast<ListObject*>(o); }

    static void Dealloc(PyObject* o)
    {
        PyTypeObject* type = Py_TYPE(o);
        Of(o)->Handle()->~ScriptHandle();
        type->tp_free(o);
        Py_DECREF(type);
    }

    // The list, held; null with ValueError when the script deleted the handle.
    static std::shared_ptr<void> Held(PyObject* o, const ListAccess*& access)
    {
        ScriptHandle* h = Of(o)->Handle();
        access = h->Type().list;
        if (!h->Object())
            PyErr_Format(PyExc_ValueError, "the %s was deleted", access->name);
        return h->Object();
    }

    // Elements from start, step apart, into a new list or tuple of count items.
    template <bool Tuple>
    static PyObject* Elements(const std::shared_ptr<void>& list, const ListAccess& access, Py_ssize_t start,
                              Py_ssize_t step, Py_ssize_t count)
    {
        PyObject* out = Tuple ? PyTuple_New(count) : PyList_New(count);
        if (out == nullptr)
            return nullptr;
        try {
            for (Py_ssize_t k = 0, i = start; k < count; ++k, i += step) {
                if (i < 0 || i >= access.size(list.get())) {
                    Py_DECREF(out);
                    PyErr_Format(PyExc_RuntimeError, "the %s changed while it was read", access.name);
                    return nullptr;
                }
                PyObject* v = access.value(list.get(), i);
                if (Tuple)
                    PyTuple_SET_ITEM(out, k, v);
                else
                    PyList_SET_ITEM(out, k, v);
            }
        } catch (const PythonErrorSet&) {
            Py_DECREF(out);
            return nullptr;
        } catch (const std::bad_alloc&) {
            Py_DECREF(out);
            return PyErr_NoMemory();
        }
        return out;
    }

    static Py_ssize_t Length(PyObject* o)
    {
        const ListAccess* access = nullptr;
        const std::shared_ptr<void> list = Held(o, access);
        return list ? access->size(list.get()) : -1;
    }

    static PyObject* At(const std::shared_ptr<void>& list, const ListAccess& access, Py_ssize_t i)
    {
        const Py_ssize_t n = access.size(list.get());
        if (i < 0)
            i += n;
        if (i < 0 || i >= n) {
            PyErr_SetString(PyExc_IndexError, "index out of range");
            return nullptr;
        }
        try {
            return access.value(list.get(), i);
        } catch (const PythonErrorSet&) {
            return nullptr;
        } catch (const std::bad_alloc&) {
            return PyErr_NoMemory();
        }
    }

    // l[i] through the sequence slots: a negative index has already been counted from the end.
    static PyObject* Item(PyObject* o, Py_ssize_t i)
    {
        const ListAccess* access = nullptr;
        const std::shared_ptr<void> list = Held(o, access);
        if (!list)
            return nullptr;
        if (i < 0) {
            PyErr_SetString(PyExc_IndexError, "index out of range");
            return nullptr;
        }
        return At(list, *access, i);
    }

    // l[i] and l[a:b:c]; a slice is a Python list of the elements.
    static PyObject* Subscript(PyObject* o, PyObject* key)
    {
        const ListAccess* access = nullptr;
        const std::shared_ptr<void> list = Held(o, access);
        if (!list)
            return nullptr;
        if (PySlice_Check(key)) {
            Py_ssize_t start = 0, stop = 0, step = 1;
            if (PySlice_Unpack(key, &start, &stop, &step) < 0)
                return nullptr;
            const Py_ssize_t count = PySlice_AdjustIndices(access->size(list.get()), &start, &stop, step);
            return Elements<false>(list, *access, start, step, count);
        }
        if (!PyIndex_Check(key)) {
            PyErr_Format(PyExc_TypeError, "%s indices must be integers or slices, not %.200s", access->name,
                         Py_TYPE(key)->tp_name);
            return nullptr;
        }
        const Py_ssize_t i = PyNumber_AsSsize_t(key, PyExc_IndexError);
        if (i == -1 && PyErr_Occurred())
            return nullptr;
        return At(list, *access, i);
    }

    // l == other and l != other, for a Python list or a list object of the same type: equal
    // when l[:] == other[:] would be, element by element, without making either list (a
    // number is compared as a number); anything else is left to the other object. The hash
    // stays the object's identity, as before.
    static PyObject* RichCompare(PyObject* o, PyObject* other, int op)
    {
        const bool same = Py_TYPE(other) == Py_TYPE(o);
        if ((op != Py_EQ && op != Py_NE) || (!same && !PyList_CheckExact(other)))
            Py_RETURN_NOTIMPLEMENTED;
        if (o == other)
            return PyBool_FromLong(op == Py_EQ);
        const ListAccess* access = nullptr;
        const std::shared_ptr<void> list = Held(o, access);
        if (!list)
            return nullptr;
        PyObject* items = other;
        if (same) {
            // The other list object's elements, as its slice [:] gives them.
            PyObject* all = PySlice_New(nullptr, nullptr, nullptr);
            items = all != nullptr ? Subscript(other, all) : nullptr;
            Py_XDECREF(all);
            if (items == nullptr)
                return nullptr;
        } else {
            Py_INCREF(items);
        }
        int equal = 1;
        // Python code an element's comparison runs may change either list: sizes are read anew.
        for (Py_ssize_t i = 0; equal == 1; ++i) {
            const Py_ssize_t mine = access->size(list.get()), theirs = PyList_GET_SIZE(items);
            if (i >= mine || i >= theirs) {
                equal = mine == theirs ? 1 : 0;
                break;
            }
            PyObject* item = PyList_GET_ITEM(items, i);
            Py_INCREF(item);
            equal = access->equal(list.get(), i, item);
            if (equal < 0) {
                PyObject* element = At(list, *access, i);
                equal = element != nullptr ? PyObject_RichCompareBool(element, item, Py_EQ) : -1;
                Py_XDECREF(element);
            }
            Py_DECREF(item);
            if (equal == 0)
                break;
        }
        Py_DECREF(items);
        if (equal < 0)
            return nullptr;
        return PyBool_FromLong((equal == 1) == (op == Py_EQ));
    }

    // for v in l: over a tuple of the elements as they are when the iteration starts.
    static PyObject* Iter(PyObject* o)
    {
        const ListAccess* access = nullptr;
        const std::shared_ptr<void> list = Held(o, access);
        if (!list)
            return nullptr;
        PyObject* all = Elements<true>(list, *access, 0, 1, access->size(list.get()));
        if (all == nullptr)
            return nullptr;
        PyObject* it = PyObject_GetIter(all);
        Py_DECREF(all);
        return it;
    }
};

// A capsule of ours is told from any other by its destructor, which no other code can give a
// capsule, and a list object by its type's deallocator; the handle travels in the capsule's
// context or in the list object, so finding it compares no names.
// A capsule found before is found again by its address alone (ScriptTypeTable::KnownSlot).
ScriptHandle* ScriptHandle::Own(PyObject* o)
{
    if (Py_TYPE(o)->tp_dealloc == &ListObject::Dealloc)
        return ListObject::Of(o)->Handle();
    if (!PyCapsule_CheckExact(o))
        return nullptr;
    ScriptTypeTable* table = ScriptTypeTable::Current();
    if (table != nullptr) {
        const ScriptTypeTable::KnownCapsule& known = table->KnownSlot(o);
        if (known.capsule == o)
            return static_cast<ScriptHandle*>(known.handle);
    }
    if (PyCapsule_GetDestructor(o) != &ScriptHandle::DestroyCapsule)
        return nullptr;
    auto* h = static_cast<ScriptHandle*>(PyCapsule_GetContext(o));
    if (table != nullptr)
        table->KnownSlot(o) = {o, h};
    return h;
}

ScriptHandle::~ScriptHandle()
{
    if (m_members)
        for (KeptMember& m : *m_members)
            Py_XDECREF(m.handle);
}

void ScriptHandle::Release()
{
    m_object.reset();
    if (m_members)
        for (KeptMember& m : *m_members) {
            m.at = nullptr;
            Py_CLEAR(m.handle);
        }
}

PyObject* ScriptHandle::HeldMember(const void* at, const ScriptType& type) const
{
    if (!m_members)
        return nullptr;
    for (const KeptMember& m : *m_members) {
        if (m.at == at && m.handle != nullptr) {
            const ScriptHandle* h = Own(m.handle);
            if (h != nullptr && h->Object() && &h->Type() == &type) {
                Py_INCREF(m.handle);
                return m.handle;
            }
            return nullptr;
        }
    }
    return nullptr;
}

PyObject* ScriptHandle::Member(const ScriptType& type, std::shared_ptr<void> member)
{
    if (PyObject* kept = HeldMember(member.get(), type))
        return kept;
    if (!m_members)
        m_members = std::make_unique<std::array<KeptMember, MaxMembers>>();
    KeptMember* free = nullptr;
    for (KeptMember& m : *m_members) {
        if (m.at == member.get() && m.handle != nullptr) {
            // Deleted by the script: a new handle takes its place.
            m.at = nullptr;
            Py_CLEAR(m.handle);
        }
        if (m.handle == nullptr && free == nullptr)
            free = &m;
    }
    const void* at = member.get();
    PyObject* o = NewRaw(type, std::move(member));
    if (free != nullptr) {
        Py_INCREF(o);
        *free = {at, o};
    }
    return o;
}

long ScriptHandle::OwnersOfAnUnheldHandle(PyObject* o)
{
    ScriptHandle* h = Own(o);
    if (h == nullptr || Py_REFCNT(o) != 1)
        return 0;
    long owners = 1;
    if (h->m_members)
        for (const KeptMember& m : *h->m_members)
            if (m.handle != nullptr) {
                if (Py_REFCNT(m.handle) != 1)
                    return 0;
                ++owners;
            }
    return owners;
}

PyObject* ScriptHandle::NewListObjectType(const ListAccess& access)
{
    // The spec's name lives as long as the type: the access's names are static.
    static const std::string names[] = {"_DriParam.StrVector", "_DriParam.IntVector", "_DriParam.DoubleVector"};
    const std::string* name = std::find(std::begin(names), std::end(names), std::string("_DriParam.") + access.name);
    if (name == std::end(names)) {
        PyErr_SetString(PyExc_SystemError, "an unknown list type");
        return nullptr;
    }
    PyType_Slot slots[] = {{Py_tp_dealloc, reinterpret_cast<void*>(&ListObject::Dealloc)},
                           {Py_sq_length, reinterpret_cast<void*>(&ListObject::Length)},
                           {Py_sq_item, reinterpret_cast<void*>(&ListObject::Item)},
                           {Py_mp_length, reinterpret_cast<void*>(&ListObject::Length)},
                           {Py_mp_subscript, reinterpret_cast<void*>(&ListObject::Subscript)},
                           {Py_tp_iter, reinterpret_cast<void*>(&ListObject::Iter)},
                           {Py_tp_richcompare, reinterpret_cast<void*>(&ListObject::RichCompare)},
                           {Py_tp_hash, reinterpret_cast<void*>(PyBaseObject_Type.tp_hash)},
                           {0, nullptr}};
    PyType_Spec spec{name->c_str(), static_cast<int>(sizeof(ListObject)), 0,
                     Py_TPFLAGS_DEFAULT | Py_TPFLAGS_DISALLOW_INSTANTIATION, slots};
    return PyType_FromSpec(&spec);
}

void ScriptHandle::DestroyCapsule(PyObject* capsule)
{
    if (ScriptTypeTable* table = ScriptTypeTable::Current()) {
        ScriptTypeTable::KnownCapsule& known = table->KnownSlot(capsule);
        if (known.capsule == capsule)
            known = {};
    }
    delete static_cast<ScriptHandle*>(PyCapsule_GetContext(capsule));
}

void* ScriptHandle::operator new(size_t size)
{
    void* p = PyMem_Malloc(size);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

void ScriptHandle::operator delete(void* p) { PyMem_Free(p); }

PyObject* ScriptHandle::NewRaw(const ScriptType& type, std::shared_ptr<void> object)
{
    ScriptTypeTable* table = ScriptTypeTable::Current();
    if (PyTypeObject* listType = table != nullptr ? table->ListObjectType(type) : nullptr) {
        PyObject* o = listType->tp_alloc(listType, 0);
        if (o == nullptr)
            throw PythonErrorSet();
        ::new (static_cast<void*>(ListObject::Of(o)->storage)) ScriptHandle(type, std::move(object));
        return o;
    }
    auto* h = new ScriptHandle(type, std::move(object));
    // The pointer is the handle too (a capsule needs one); the name shows the declared type.
    PyObject* capsule = PyCapsule_New(h, type.declared, &ScriptHandle::DestroyCapsule);
    if (capsule == nullptr) {
        delete h;
        throw PythonErrorSet();
    }
    if (PyCapsule_SetContext(capsule, h) != 0) {
        PyCapsule_SetDestructor(capsule, nullptr);
        Py_DECREF(capsule);
        delete h;
        throw PythonErrorSet();
    }
    return capsule;
}

PyObject* ScriptHandle::NewObject(const ScriptType& type, std::shared_ptr<void> object)
{
    PyObject* raw = NewRaw(type, std::move(object));
    ScriptTypeTable* table = ScriptTypeTable::Current();
    PyObject* cls = table != nullptr ? table->ClassFor(type) : nullptr;
    if (cls == nullptr)
        return raw;
    Py_INCREF(cls); // registration may change while __new__ runs
    PyObject* instance = PyObject_CallMethod(cls, "__new__", "O", cls);
    Py_DECREF(cls);
    if (instance == nullptr || PyObject_SetAttrString(instance, "this", raw) != 0) {
        Py_XDECREF(instance);
        Py_DECREF(raw);
        throw PythonErrorSet();
    }
    Py_DECREF(raw);
    return instance;
}

ScriptHandle* ScriptHandle::Find(PyObject* o, PyObject*& holder)
{
    Py_INCREF(o);
    for (int depth = 0; depth < MaxUnwrap; ++depth) {
        if (ScriptHandle* h = Own(o)) {
            Py_XDECREF(holder);
            holder = o;
            return h;
        }
        // A built-in value (a list of rows, a number, a text) has no "this" and cannot be
        // given one: asking would raise and clear an AttributeError on every call.
        if (o == Py_None || PyList_CheckExact(o) || PyTuple_CheckExact(o) || PyUnicode_CheckExact(o) ||
            PyLong_CheckExact(o) || PyFloat_CheckExact(o) || PyBool_Check(o) || PyBytes_CheckExact(o)) {
            Py_DECREF(o);
            return nullptr;
        }
        PyObject* inner = PyObject_GetAttrString(o, "this");
        Py_DECREF(o);
        if (inner == nullptr) {
            PyErr_Clear();
            return nullptr;
        }
        o = inner;
    }
    Py_DECREF(o);
    return nullptr;
}

bool IsHandleOf(PyObject* o, const ScriptType& type)
{
    PyObject* holder = nullptr;
    ScriptHandle* h = ScriptHandle::Find(o, holder);
    bool match = h != nullptr && &h->Type() == &type && h->Object();
    Py_XDECREF(holder);
    return match;
}

} // namespace Quorvant::DriParam
