#pragma once
// The object a structure, list or iterator travels in between the system and a script: a
// capsule owning one ScriptHandle, which keeps the object alive through a shared pointer; a
// list travels in a list object of its own that holds the handle in place and that the
// language's sequence protocol reads whole: len(l), l[i], l[a:b] (a Python list, made at
// once), iteration (over a tuple of the elements, made at once when it starts), so that a
// script reads a list in one call into the module instead of one call an element. A
// reference to a member (a list field, a point of an arc) aliases its parent's pointer and so
// keeps the parent alive. Deleting a handle only makes it unusable: what it shared is freed
// when the last owner lets go, never while the system or another handle still holds it.
#include "postprocessor/driparam/ScriptArgs.h"
#include "postprocessor/driparam/ScriptType.h"

#include <Python.h>

#include <array>
#include <memory>

namespace Quorvant::DriParam {

class ScriptHandle {
public:
    ScriptHandle(const ScriptType& type, std::shared_ptr<void> object) : m_type(&type), m_object(std::move(object)) {}
    // With the interpreter's lock held: lets go of the members' handles.
    ~ScriptHandle();
    ScriptHandle(const ScriptHandle&) = delete;
    ScriptHandle& operator=(const ScriptHandle&) = delete;

    const ScriptType& Type() const { return *m_type; }
    const std::shared_ptr<void>& Object() const { return m_object; }
    void Release();

    // A new reference to the raw handle of a member of this handle's structure (member
    // aliases the structure), made at the first request and given out again while the script
    // has not deleted it: a getter called at every row makes no object.
    PyObject* Member(const ScriptType& type, std::shared_ptr<void> member);
    // A new reference to the raw handle of the member at that this handle keeps, while the
    // script has not deleted it; null (no exception) when there is none.
    PyObject* HeldMember(const void* at, const ScriptType& type) const;
    // The handle of a raw handle itself (a capsule of ours or a list object), without
    // following "this" and without holding it; null for anything else. Never raises.
    static ScriptHandle* OfRaw(PyObject* o) { return Own(o); }
    // The owners of the structure that the raw handle o and the member handles it keeps
    // account for (1 and one a member), when nothing else holds o or any of those members;
    // 0 otherwise, and for anything that is no raw handle of ours.
    static long OwnersOfAnUnheldHandle(PyObject* o);

    // A new raw handle (a capsule, or a list object for a list type), as "new_<S>" returns it.
    static PyObject* NewRaw(const ScriptType& type, std::shared_ptr<void> object);
    // The type of the list objects of one list type, for the type table of a new interpreter
    // (a new reference; null with the Python exception set).
    static PyObject* NewListObjectType(const ListAccess& access);
    // A new handle, given as an instance of the class registered for the type (made with
    // cls.__new__(cls), its "this" set to the raw handle), or raw when none is registered.
    static PyObject* NewObject(const ScriptType& type, std::shared_ptr<void> object);
    // The handle behind a raw handle or an object whose "this" is one (followed repeatedly);
    // null when there is none. Never raises.
    static ScriptHandle* Find(PyObject* o, PyObject*& holder);

    // Handles are made and freed with the interpreter's lock held, from its allocator.
    static void* operator new(size_t size);
    static void operator delete(void* p);

private:
    friend struct ListObject;
    static ScriptHandle* Own(PyObject* o);
    static void DestroyCapsule(PyObject* capsule);

    // The most reference fields a structure has (NCConfigItemList, CondInfoList).
    static constexpr size_t MaxMembers = 6;
    struct KeptMember {
        const void* at = nullptr;
        PyObject* handle = nullptr; // owned
    };

    const ScriptType* m_type;
    std::shared_ptr<void> m_object;
    std::unique_ptr<std::array<KeptMember, MaxMembers>> m_members;
};

// The object behind argument n of the type expected, held for the duration of the call, even
// when Python code that runs meanwhile deletes the handle.
template <class T>
struct HandleArg {
    std::shared_ptr<T> object;
    ScriptHandle* handle = nullptr;
    PyObject* holder = nullptr; // the capsule, owned

    HandleArg() = default;
    HandleArg(const HandleArg&) = delete;
    HandleArg& operator=(const HandleArg&) = delete;
    ~HandleArg() { Py_XDECREF(holder); }
    T& operator*() const { return *object; }
    T* operator->() const { return object.get(); }
};

// Raises the Part's TypeError when argument n is no handle of the type, ValueError when it was
// deleted.
template <class T>
void TakeHandle(const ScriptArgs& args, Py_ssize_t position, const ScriptType& type, HandleArg<T>& out)
{
    ScriptHandle* h = ScriptHandle::Find(args.At(position), out.holder);
    if (h == nullptr || &h->Type() != &type)
        args.TypeFail(position, type.declared);
    if (!h->Object())
        args.NullFail(position, type.declared);
    out.handle = h;
    out.object = std::static_pointer_cast<T>(h->Object());
}

// True when o is a live handle of the type; never raises.
bool IsHandleOf(PyObject* o, const ScriptType& type);

} // namespace Quorvant::DriParam
