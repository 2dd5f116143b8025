/*
 * Implements the script functions of the three list types once, as a template over the element
 * type, and enters them in the function table under each list's name. A call checks its argument
 * count or tries the accepted forms, takes the list's handle, converts the other arguments and
 * only then works out positions and touches the list. That order matters, since a conversion may
 * run Python code that changes the same list. Iterators share ownership of their list and hold a
 * position number instead of a C++ iterator, so a reallocation does not invalidate them, but the
 * position has to be checked against the present size at each use.
 */
#include "postprocessor/driparam/VectorFunctions.h"

#include "postprocessor/driparam/HandleFunctions.h"
#include "postprocessor/driparam/ScriptHandle.h"
#include "postprocessor/driparam/ScriptTypes.h"
#include "postprocessor/driparam/VectorIterator.h"

#include <algorithm>

namespace Quorvant::DriParam {

namespace {

// Ties an element type to its list name, its C++ spelling for error texts and its two conversions.
// From writes the value and returns false when the object cannot be taken. The general template
// has no body, so a list of another element type does not compile until it gets a specialisation.
template <class T>
struct Element;

template <>
struct Element<std::string> {
    static constexpr const char* List = "StrVector";
    static constexpr const char* Cpp = "std::string";
    static bool From(PyObject* o, std::string& v) { return ToUtf8(o, v); }
    static PyObject* To(const std::string& v) { return FromUtf8(v); }
};

template <>
struct Element<int32_t> {
    static constexpr const char* List = "IntVector";
    static constexpr const char* Cpp = "int";
    static bool From(PyObject* o, int32_t& v) { return ToInt32(o, v); }
    static PyObject* To(int32_t v) { return FromInt32(v); }
};

template <>
struct Element<double> {
    static constexpr const char* List = "DoubleVector";
    static constexpr const char* Cpp = "double";
    static bool From(PyObject* o, double& v) { return ToDouble(o, v); }
    static PyObject* To(double v) { return FromDouble(v); }
};

// A slice object's range, taken before and fitted to the list's size after the conversions.
struct SliceRange {
    Py_ssize_t start = 0, stop = 0, step = 1;

    // False leaves a Python exception set, for instance for a step of 0. Omitted bounds come out
    // as extreme values, which Fit clips later.
    bool Unpack(PyObject* slice) { return PySlice_Unpack(slice, &start, &stop, &step) == 0; }
    // Returns how many elements the range selects and rewrites start and stop to lie within the
    // list. With size 5, the slice -2: becomes start 3, stop 5 and gives 2.
    Py_ssize_t Fit(size_t size) { return PySlice_AdjustIndices(static_cast<Py_ssize_t>(size), &start, &stop, step); }
};

// Static functions only, without state of their own. The helpers come first; the functions taking
// just the arguments have the one signature the function table stores.
template <class T>
struct Ops {
    using V = std::vector<T>;
    using E = Element<T>;

    static const ScriptType& Type() { return ScriptTypeOf<V>(); }
    static std::string Prefix()
    {
        // Appended into one string: the temporary of a literal plus a text trips a false
        // array-bounds warning of the optimiser.
        std::string prefix = "std::vector< ";
        prefix += E::Cpp;
        prefix += " >::";
        return prefix;
    }
    static std::string ValueDecl() { return Prefix() + "value_type const &"; }
    static std::string SizeDecl() { return Prefix() + "size_type"; }
    static std::string DiffDecl() { return Prefix() + "difference_type"; }
    static std::string IterDecl() { return Prefix() + "iterator"; }
    static std::string ListDecl() { return std::string("std::vector< ") + E::Cpp + ",std::allocator< " + E::Cpp + " > >"; }

    // Dereferenced without a test, because the descriptor of each of the three list types is built
    // with a list access.
    static const VectorIterator::Access& Access() { return *Type().list; }

    static void Self(const ScriptArgs& args, HandleArg<V>& self) { TakeHandle(args, 1, Type(), self); }

    // Positions count from 1, the list itself being argument 1, so the first value is at 2.
    static T Value(const ScriptArgs& args, Py_ssize_t position)
    {
        T v{};
        if (!E::From(args.At(position), v))
            args.TypeFail(position, ValueDecl());
        return v;
    }

    // A list of the same type (copied) or any sequence of convertible elements other than a text.
    static bool ToList(PyObject* o, V& out)
    {
        // A script handle settles the matter either way: one of another type, or one without an
        // object, is refused and not tried as a sequence. The elements are copied before the
        // holder is released, as the handle may depend on it.
        PyObject* holder = nullptr;
        ScriptHandle* h = ScriptHandle::Find(o, holder);
        if (h != nullptr) {
            bool match = &h->Type() == &Type() && h->Object();
            if (match)
                out = *static_cast<const V*>(h->Object().get());
            Py_DECREF(holder);
            return match;
        }
        // A text is itself a sequence of one-character texts, so without this test "abc" would
        // turn into a list of "a", "b" and "c".
        if (PyUnicode_Check(o) || PyBytes_Check(o) || !PySequence_Check(o))
            return false;
        PyObject* fast = PySequence_Fast(o, "a sequence");
        if (fast == nullptr) {
            // False only means that this form does not fit. The caller tries another form or
            // raises its own error, so the exception must not stay set.
            PyErr_Clear();
            return false;
        }
        Py_ssize_t n = PySequence_Fast_GET_SIZE(fast);
        // Elements are gathered apart from out, which therefore keeps its contents when one of
        // them cannot be converted. The default value pushed for the failing element goes with the
        // rest.
        V values;
        values.reserve(static_cast<size_t>(n));
        bool ok = true;
        for (Py_ssize_t i = 0; i < n && ok; ++i) {
            T v{};
            ok = E::From(PySequence_Fast_GET_ITEM(fast, i), v);
            values.push_back(std::move(v));
        }
        Py_DECREF(fast);
        if (ok)
            out = std::move(values);
        return ok;
    }

    // The value, index and size tests convert and throw the result away, so that an overloaded
    // function can choose its form first. The chosen form converts again, which means a conversion
    // written in Python can run twice in one call.
    static bool IsValue(PyObject* o)
    {
        T v{};
        return E::From(o, v);
    }
    static bool IsIndex(PyObject* o)
    {
        Py_ssize_t v = 0;
        return ToSsize(o, v);
    }
    // Stricter than IsIndex: a count may not be negative, whereas a negative index counts from the
    // end.
    static bool IsSize(PyObject* o)
    {
        Py_ssize_t v = 0;
        return ToSsize(o, v) && v >= 0;
    }
    static bool IsList(PyObject* o)
    {
        V v;
        return ToList(o, v);
    }
    // The count is tested first, so that argument 1 is asked for only when there is one.
    static bool IsSelf(const ScriptArgs& args) { return args.Count() >= 1 && IsHandleOf(args.At(1), Type()); }
    // IsSelf and Self in one look-up: false, with self empty, when the first argument is no
    // live list of the type.
    static bool TakeSelf(const ScriptArgs& args, HandleArg<V>& self)
    {
        if (args.Count() < 1)
            return false;
        ScriptHandle* h = ScriptHandle::Find(args.At(1), self.holder);
        if (h == nullptr || &h->Type() != &Type() || !h->Object())
            return false;
        self.handle = h;
        // This share of the ownership keeps the list alive until the call ends, even if a later
        // conversion deletes the script's handle.
        self.object = std::static_pointer_cast<V>(h->Object());
        return true;
    }
    static bool IsIterator(PyObject* o) { return IsHandleOf(o, ScriptTypeOf<VectorIterator>()); }

    // A position in the list from a forward iterator of this very list; end allowed or not.
    static size_t Position(const ScriptArgs& args, Py_ssize_t position, const V& list, bool endAllowed)
    {
        HandleArg<VectorIterator> it;
        TakeHandle(args, position, ScriptTypeOf<VectorIterator>(), it);
        // The lists are compared by address, so an iterator of another list with equal contents is
        // refused, as is a reverse one.
        if (it->reverse || it->list.get() != &list)
            args.TypeFail(position, IterDecl());
        Py_ssize_t size = static_cast<Py_ssize_t>(list.size());
        // The list may have shrunk since the iterator was made: a position of 4 taken from five
        // elements is out of range once only three are left. Position equal to size is the end,
        // good for inserting or closing a range but not for naming an element.
        if (it->pos < 0 || it->pos > size || (!endAllowed && it->pos == size))
            throw ScriptError(PyExc_IndexError, "iterator out of range");
        return static_cast<size_t>(it->pos);
    }

    static PyObject* NewIterator(const HandleArg<V>& self, Py_ssize_t pos, bool reverse)
    {
        VectorIterator it;
        it.access = &Access();
        // The iterator owns a share too, so it can outlive the script's last handle to the list.
        it.list = self.object;
        it.pos = pos;
        it.reverse = reverse;
        return VectorIterator::New(it);
    }

    // Turns a Python index into a position. With five elements, -1 gives 4 and -5 gives 0, while
    // -6 and 5 raise IndexError.
    static size_t CheckIndex(Py_ssize_t i, size_t size)
    {
        Py_ssize_t n = static_cast<Py_ssize_t>(size);
        if (i < 0)
            i += n;
        if (i < 0 || i >= n)
            throw ScriptError(PyExc_IndexError, "index out of range");
        return static_cast<size_t>(i);
    }

    // The list is moved into an object of its own, so changing the result does not change the list
    // it was cut from.
    static PyObject* NewList(V list) { return ScriptHandle::NewObject(Type(), std::make_shared<V>(std::move(list))); }

    static V GetSlice(const V& list, SliceRange r)
    {
        Py_ssize_t count = r.Fit(list.size());
        V out;
        out.reserve(static_cast<size_t>(count));
        // Counting k, not comparing i with stop, serves both directions. For six elements, 4:0:-2
        // gives a count of 2 and visits 4 and 2; an empty range has count 0 and copies nothing.
        for (Py_ssize_t k = 0, i = r.start; k < count; ++k, i += r.step)
            out.push_back(list[static_cast<size_t>(i)]);
        return out;
    }

    static void DeleteSlice(V& list, SliceRange r)
    {
        Py_ssize_t count = r.Fit(list.size());
        if (count <= 0)
            return;
        if (r.step == 1) {
            list.erase(list.begin() + r.start, list.begin() + r.start + count);
            return;
        }
        // With another step the positions are scattered and may run downwards, so they are marked
        // first and the rest is gathered in one pass. For six elements, ::2 marks 0, 2 and 4 and
        // keeps 1, 3 and 5 in order.
        std::vector<bool> drop(list.size(), false);
        for (Py_ssize_t k = 0, i = r.start; k < count; ++k, i += r.step)
            drop[static_cast<size_t>(i)] = true;
        V kept;
        // Reserved before the first move, so that no allocation can fail while the list is half
        // emptied.
        kept.reserve(list.size() - static_cast<size_t>(count));
        for (size_t i = 0; i < list.size(); ++i)
            if (!drop[i])
                kept.push_back(std::move(list[i]));
        list = std::move(kept);
    }

    static void SetSlice(V& list, SliceRange r, const V& values)
    {
        Py_ssize_t count = r.Fit(list.size());
        if (r.step == 1) {
            // A range such as 4:2 is empty but has its stop before its start. Taking the larger,
            // 4, makes erase remove nothing and the values go in at 4, as Python does. The number
            // of values may differ from the number removed, so the list can grow or shrink.
            Py_ssize_t stop = std::max(r.start, r.stop);
            list.erase(list.begin() + r.start, list.begin() + stop);
            list.insert(list.begin() + r.start, values.begin(), values.end());
            return;
        }
        // Scattered positions cannot take more or fewer values than there are places: ::2 of six
        // elements needs exactly three. The check comes before the first write, so a mismatch
        // leaves the list as it was.
        if (static_cast<size_t>(count) != values.size())
            throw ScriptError(PyExc_ValueError, "attempt to assign sequence of size " + std::to_string(values.size()) +
                                                    " to extended slice of size " + std::to_string(count));
        for (Py_ssize_t k = 0, i = r.start; k < count; ++k, i += r.step)
            list[static_cast<size_t>(i)] = values[static_cast<size_t>(k)];
    }

    // Bounds for the functions that take two plain numbers; the step stays 1. They are not yet
    // tied to a size, so a negative one is counted from the end only when Fit runs.
    static SliceRange IndexRange(const ScriptArgs& args)
    {
        SliceRange r;
        if (ToSsize(args.At(2), r.start) && ToSsize(args.At(3), r.stop))
            return r; // the declaration is spelled only for the error
        r.start = args.Ssize(2, DiffDecl());
        r.stop = args.Ssize(3, DiffDecl());
        return r;
    }

    // The functions.

    static PyObject* Iterator(const ScriptArgs& args)
    {
        args.Expect(1);
        HandleArg<V> self;
        Self(args, self);
        return NewIterator(self, 0, false);
    }

    static PyObject* NonZero(const ScriptArgs& args)
    {
        args.Expect(1);
        HandleArg<V> self;
        Self(args, self);
        return NewBool(!self->empty());
    }

    static PyObject* Len(const ScriptArgs& args)
    {
        args.Expect(1);
        HandleArg<V> self;
        Self(args, self);
        return Checked(PyLong_FromSize_t(self->size()));
    }

    static PyObject* Pop(const ScriptArgs& args)
    {
        args.Expect(1);
        HandleArg<V> self;
        Self(args, self);
        if (self->empty())
            throw ScriptError(PyExc_IndexError, "pop from empty container");
        // Converted before pop_back, which ends the life of the element that back() refers to.
        PyObject* value = E::To(self->back());
        self->pop_back();
        return value;
    }

    static PyObject* GetSliceFn(const ScriptArgs& args)
    {
        args.Expect(3);
        HandleArg<V> self;
        Self(args, self);
        SliceRange r = IndexRange(args);
        return NewList(GetSlice(*self, r));
    }

    static PyObject* SetSliceFn(const ScriptArgs& args)
    {
        HandleArg<V> self;
        // The order of the tests matters: arguments 2 and 3 are read only after the count is known
        // to cover them.
        bool ok = (args.Count() == 3 || args.Count() == 4) && TakeSelf(args, self) && IsIndex(args.At(2)) &&
                  IsIndex(args.At(3));
        // Stays empty when no list is passed, and assigning nothing deletes the range. When one is
        // passed it is a copy, so a list can be assigned to a slice of itself.
        V values;
        if (ok && args.Count() == 4)
            ok = ToList(args.At(4), values);
        if (!ok)
            OverloadFail(args, {Prefix() + "__setslice__(" + DiffDecl() + "," + DiffDecl() + ")",
                                Prefix() + "__setslice__(" + DiffDecl() + "," + DiffDecl() + "," + ListDecl() + " const &)"});
        SetSlice(*self, IndexRange(args), values);
        return NewNone();
    }

    static PyObject* DelSliceFn(const ScriptArgs& args)
    {
        args.Expect(3);
        HandleArg<V> self;
        Self(args, self);
        DeleteSlice(*self, IndexRange(args));
        return NewNone();
    }

    static PyObject* DelItem(const ScriptArgs& args)
    {
        bool ok = IsSelf(args) && args.Count() == 2 && (IsIndex(args.At(2)) || PySlice_Check(args.At(2)));
        if (!ok)
            OverloadFail(args, {Prefix() + "__delitem__(" + DiffDecl() + ")", Prefix() + "__delitem__(PySliceObject *)"});
        HandleArg<V> self;
        Self(args, self);
        // A slice is clipped to the list, a single index is not: with three elements, 5:9 deletes
        // nothing, but 5 raises IndexError.
        if (PySlice_Check(args.At(2))) {
            SliceRange r;
            // Unpack has already set the Python exception, and the throw only carries it out.
            if (!r.Unpack(args.At(2)))
                throw PythonErrorSet();
            DeleteSlice(*self, r);
        } else {
            Py_ssize_t i = args.Ssize(2, DiffDecl());
            self->erase(self->begin() + static_cast<Py_ssize_t>(CheckIndex(i, self->size())));
        }
        return NewNone();
    }

    static PyObject* GetItem(const ScriptArgs& args)
    {
        HandleArg<V> self;
        bool ok = args.Count() == 2 && TakeSelf(args, self) && (IsIndex(args.At(2)) || PySlice_Check(args.At(2)));
        if (!ok)
            OverloadFail(args, {Prefix() + "__getitem__(PySliceObject *)", Prefix() + "__getitem__(" + DiffDecl() + ") const"});
        if (PySlice_Check(args.At(2))) {
            SliceRange r;
            if (!r.Unpack(args.At(2)))
                throw PythonErrorSet();
            return NewList(GetSlice(*self, r));
        }
        // The index is converted before the size is read, so the check holds for the list as it is
        // at the moment of access.
        Py_ssize_t i = args.Ssize(2, DiffDecl());
        return E::To((*self)[CheckIndex(i, self->size())]);
    }

    static PyObject* SetItem(const ScriptArgs& args)
    {
        // The slice form is tried first. A slice whose third argument makes no list clears the
        // flag, which leaves the index form as the last chance before the overload error.
        bool sliceForm = IsSelf(args) && (args.Count() == 2 || args.Count() == 3) && PySlice_Check(args.At(2));
        V values;
        if (sliceForm && args.Count() == 3)
            sliceForm = ToList(args.At(3), values);
        bool indexForm = !sliceForm && IsSelf(args) && args.Count() == 3 && IsIndex(args.At(2)) && IsValue(args.At(3));
        if (!sliceForm && !indexForm)
            OverloadFail(args, {Prefix() + "__setitem__(PySliceObject *," + ListDecl() + " const &)",
                                Prefix() + "__setitem__(PySliceObject *)",
                                Prefix() + "__setitem__(" + DiffDecl() + "," + ValueDecl() + ")"});
        HandleArg<V> self;
        Self(args, self);
        if (sliceForm) {
            SliceRange r;
            if (!r.Unpack(args.At(2)))
                throw PythonErrorSet();
            // A slice without a value deletes the range, like __delitem__ with the same slice.
            if (args.Count() == 2)
                DeleteSlice(*self, r);
            else
                SetSlice(*self, r, values);
            return NewNone();
        }
        Py_ssize_t i = args.Ssize(2, DiffDecl());
        // Both conversions are finished before CheckIndex, so neither can change the size between
        // the check and the assignment.
        T value = Value(args, 3);
        (*self)[CheckIndex(i, self->size())] = std::move(value);
        return NewNone();
    }

    static PyObject* Append(const ScriptArgs& args)
    {
        args.Expect(2);
        HandleArg<V> self;
        Self(args, self);
        // The value is complete before push_back begins, so a failed conversion leaves the list
        // unchanged.
        self->push_back(Value(args, 2));
        return NewNone();
    }

    // push_back as a driver calls it at every row: a live list object and a value of the
    // element's own type (an int, a str, a float), converted without running Python code, so
    // that the list is not held; anything else takes the full way.
    static PyObject* DirectAppend(PyObject* function, PyObject* const* args, Py_ssize_t count)
    {
        if (count == 2) {
            const ScriptHandle* h = ScriptHandle::OfRaw(args[0]);
            PyObject* o = args[1];
            // Exact types only: a subclass may convert through Python code of its own. A bool,
            // being a subclass of int, therefore takes the full way into an IntVector.
            const bool plain = std::is_same_v<T, std::string> ? PyUnicode_CheckExact(o)
                               : std::is_same_v<T, int32_t>   ? PyLong_CheckExact(o)
                                                              : PyFloat_CheckExact(o);
            T v{};
            // From comes last and runs only for a plain value. If it refuses one, nothing has been
            // appended yet, and the full way below handles the call from the start.
            if (h != nullptr && &h->Type() == &Type() && h->Object() && plain && E::From(o, v)) {
                // No C++ exception may pass into the interpreter's C code, so both ways in which
                // growing the list can fail become a MemoryError here.
                try {
                    static_cast<V*>(h->Object().get())->push_back(std::move(v));
                } catch (const std::bad_alloc&) {
                    return PyErr_NoMemory();
                } catch (const std::length_error& e) {
                    PyErr_SetString(PyExc_MemoryError, e.what());
                    return nullptr;
                }
                Py_RETURN_NONE;
            }
        }
        return CallEntry(function, args, count);
    }

    static PyObject* Empty(const ScriptArgs& args)
    {
        args.Expect(1);
        HandleArg<V> self;
        Self(args, self);
        return NewBool(self->empty());
    }

    static PyObject* Clear(const ScriptArgs& args)
    {
        args.Expect(1);
        HandleArg<V> self;
        Self(args, self);
        self->clear();
        return NewNone();
    }

    static PyObject* Swap(const ScriptArgs& args)
    {
        args.Expect(2);
        HandleArg<V> self, other;
        Self(args, self);
        // The other argument must be a handle of the same list type. A plain sequence will not do,
        // because the swap has to change the other list as well.
        PyObject* holder = nullptr;
        ScriptHandle* h = ScriptHandle::Find(args.At(2), holder);
        Py_XDECREF(holder);
        if (h == nullptr || &h->Type() != &Type())
            args.TypeFail(2, ListDecl() + " &");
        // A handle of the right type but without an object passes the test above and is left to
        // TakeHandle.
        TakeHandle(args, 2, Type(), other);
        // Exchanges the contents, not the list objects: an existing iterator stays with its list
        // and position and reads what was swapped in.
        self->swap(*other);
        return NewNone();
    }

    static PyObject* GetAllocator(const ScriptArgs& args)
    {
        args.Expect(1);
        HandleArg<V> self;
        Self(args, self);
        // The single char only gives the handle something to own; nothing of the list is reachable
        // through it.
        return ScriptHandle::NewObject(AllocatorTypeOf<T>(), std::make_shared<char>(0));
    }

    static PyObject* IteratorAt(const ScriptArgs& args, bool atEnd, bool reverse)
    {
        args.Expect(1);
        HandleArg<V> self;
        Self(args, self);
        Py_ssize_t size = static_cast<Py_ssize_t>(self->size());
        // Reverse iterators run from size down to 0. For three elements begin is 0, end 3, rbegin
        // 3 and rend 0, which is size exactly when the two flags differ.
        return NewIterator(self, atEnd != reverse ? size : 0, reverse);
    }
    static PyObject* Begin(const ScriptArgs& args) { return IteratorAt(args, false, false); }
    static PyObject* End(const ScriptArgs& args) { return IteratorAt(args, true, false); }
    static PyObject* RBegin(const ScriptArgs& args) { return IteratorAt(args, false, true); }
    static PyObject* REnd(const ScriptArgs& args) { return IteratorAt(args, true, true); }

    static PyObject* PopBack(const ScriptArgs& args)
    {
        args.Expect(1);
        HandleArg<V> self;
        Self(args, self);
        // Calling pop_back on an empty std::vector is undefined, so the case has to be caught
        // here.
        if (self->empty())
            throw ScriptError(PyExc_IndexError, "pop from empty container");
        self->pop_back();
        return NewNone();
    }

    static PyObject* Erase(const ScriptArgs& args)
    {
        bool ok = IsSelf(args) && (args.Count() == 2 || args.Count() == 3) && IsIterator(args.At(2)) &&
                  (args.Count() == 2 || IsIterator(args.At(3)));
        if (!ok)
            OverloadFail(args, {Prefix() + "erase(" + IterDecl() + ")", Prefix() + "erase(" + IterDecl() + "," + IterDecl() + ")"});
        HandleArg<V> self;
        Self(args, self);
        // A lone iterator must name an element, so the end is refused; as the start of a range it
        // is allowed. With three elements, erasing at 3 raises IndexError, while the range 3 to 3
        // erases nothing.
        size_t first = Position(args, 2, *self, args.Count() == 3);
        size_t last = args.Count() == 3 ? Position(args, 3, *self, true) : first + 1;
        // std::vector::erase requires an ordered range. Both positions may be valid and still be
        // passed the wrong way round.
        if (last < first)
            throw ScriptError(PyExc_IndexError, "iterator out of range");
        self->erase(self->begin() + static_cast<Py_ssize_t>(first), self->begin() + static_cast<Py_ssize_t>(last));
        // After the erase, first is the position of the element that followed the removed ones, or
        // the end.
        return NewIterator(self, static_cast<Py_ssize_t>(first), false);
    }

    static PyObject* New(const ScriptArgs& args)
    {
        Py_ssize_t size = 0;
        V list;
        if (args.Count() == 0)
            return ScriptHandle::NewRaw(Type(), std::make_shared<V>());
        // One number is a size: 3 gives three zeros or three empty texts. A negative number fits
        // no form, since the sequence form below excludes ints, and ends in the overload error.
        if (args.Count() == 1 && ToSsize(args.At(1), size) && size >= 0)
            return ScriptHandle::NewRaw(Type(), std::make_shared<V>(static_cast<size_t>(size)));
        if (args.Count() == 1 && !PyLong_Check(args.At(1)) && ToList(args.At(1), list))
            return ScriptHandle::NewRaw(Type(), std::make_shared<V>(std::move(list)));
        if (args.Count() == 2 && IsSize(args.At(1)) && IsValue(args.At(2))) {
            T value = Value(args, 2);
            return ScriptHandle::NewRaw(Type(), std::make_shared<V>(args.Size(1, SizeDecl()), value));
        }
        std::string ctor = Prefix() + "vector(";
        // There is no return after this call, so OverloadFail must not come back to its caller.
        OverloadFail(args, {ctor + ")", ctor + ListDecl() + " const &)", ctor + SizeDecl() + ")",
                            ctor + SizeDecl() + "," + ValueDecl() + ")"});
    }

    static PyObject* Front(const ScriptArgs& args, bool back)
    {
        args.Expect(1);
        HandleArg<V> self;
        Self(args, self);
        // front() and back() of an empty std::vector are undefined, hence the test for both uses.
        if (self->empty())
            throw ScriptError(PyExc_IndexError, "container is empty");
        return E::To(back ? self->back() : self->front());
    }
    static PyObject* FrontFn(const ScriptArgs& args) { return Front(args, false); }
    static PyObject* BackFn(const ScriptArgs& args) { return Front(args, true); }

    static PyObject* Assign(const ScriptArgs& args)
    {
        args.Expect(3);
        HandleArg<V> self;
        Self(args, self);
        size_t n = args.Size(2, SizeDecl());
        T value = Value(args, 3);
        // Replaces the whole contents, so a count of 0 empties the list. Both arguments are
        // converted by now, and a bad one leaves the old contents in place.
        self->assign(n, value);
        return NewNone();
    }

    static PyObject* Resize(const ScriptArgs& args)
    {
        bool ok = IsSelf(args) && (args.Count() == 2 || args.Count() == 3) && IsSize(args.At(2)) &&
                  (args.Count() == 2 || IsValue(args.At(3)));
        if (!ok)
            OverloadFail(args, {Prefix() + "resize(" + SizeDecl() + ")", Prefix() + "resize(" + SizeDecl() + "," + ValueDecl() + ")"});
        HandleArg<V> self;
        Self(args, self);
        size_t n = args.Size(2, SizeDecl());
        // The value fills only added places: going from 3 to 5 with x adds x twice, while going
        // from 5 to 3 drops the last two and ignores it. Without a value, new places hold 0 or an
        // empty text.
        if (args.Count() == 3)
            self->resize(n, Value(args, 3));
        else
            self->resize(n);
        return NewNone();
    }

    static PyObject* Insert(const ScriptArgs& args)
    {
        bool one = IsSelf(args) && args.Count() == 3 && IsIterator(args.At(2)) && IsValue(args.At(3));
        bool many = IsSelf(args) && args.Count() == 4 && IsIterator(args.At(2)) && IsSize(args.At(3)) && IsValue(args.At(4));
        if (!one && !many)
            OverloadFail(args, {Prefix() + "insert(" + IterDecl() + "," + ValueDecl() + ")",
                                Prefix() + "insert(" + IterDecl() + "," + SizeDecl() + "," + ValueDecl() + ")"});
        HandleArg<V> self;
        Self(args, self);
        // The value and the count are converted before the position is looked up. The other way
        // round, Python code run by a conversion could shorten the list and leave the position
        // past its end.
        T value = Value(args, one ? 3 : 4);
        size_t n = one ? 1 : args.Size(3, SizeDecl());
        // The end is allowed here, and inserting there appends.
        size_t at = Position(args, 2, *self, true);
        self->insert(self->begin() + static_cast<Py_ssize_t>(at), n, value);
        // Only the form without a count returns an iterator, at the new element; the form with a
        // count returns None.
        if (one)
            return NewIterator(self, static_cast<Py_ssize_t>(at), false);
        return NewNone();
    }

    static PyObject* Reserve(const ScriptArgs& args)
    {
        args.Expect(2);
        HandleArg<V> self;
        Self(args, self);
        // Changes the capacity and not the size; a number at or below the present capacity has no
        // effect.
        self->reserve(args.Size(2, SizeDecl()));
        return NewNone();
    }

    static PyObject* Capacity(const ScriptArgs& args)
    {
        args.Expect(1);
        HandleArg<V> self;
        Self(args, self);
        return Checked(PyLong_FromSize_t(self->capacity()));
    }

    static PyObject* Delete(const ScriptArgs& args) { return DeleteHandle(args, Type()); }
    static PyObject* Register(const ScriptArgs& args) { return RegisterClass(args, Type()); }
};

} // namespace

// Enters the functions of one list type. Several names share a function, such as size with __len__
// and push_back with append, so a change to one shows in the other.
template <class T>
void VectorFunctions<T>::AddFunctions(FunctionTable& table)
{
    using O = Ops<T>;
    const std::string v = Element<T>::List;
    const std::string self = v + " self";
    // Puts the list name in front and opens the parenthesis, so each signature must close it
    // itself. For IntVector, the entry "size" becomes "IntVector_size", described as
    // "IntVector_size(IntVector self) -> size_type".
    auto add = [&](const std::string& op, FunctionImpl impl, const std::string& signature) {
        table.Add(v + "_" + op, impl, v + "_" + op + "(" + signature);
    };
    add("iterator", &O::Iterator, self + ") -> SwigPyIterator");
    // Python 2 asks for truth under this name and Python 3 under __bool__; both lead to the same
    // function.
    add("__nonzero__", &O::NonZero, self + ") -> bool");
    add("__bool__", &O::NonZero, self + ") -> bool");
    add("__len__", &O::Len, self + ") -> size_type");
    add("pop", &O::Pop, self + ") -> value_type");
    add("__getslice__", &O::GetSliceFn, self + ", difference_type i, difference_type j) -> " + v);
    add("__setslice__", &O::SetSliceFn, self + ", difference_type i, difference_type j, " + v + " v=" + v + "())");
    add("__delslice__", &O::DelSliceFn, self + ", difference_type i, difference_type j)");
    add("__delitem__", &O::DelItem, self + ", difference_type i | slice)");
    add("__getitem__", &O::GetItem, self + ", slice | difference_type i) -> " + v + " | value_type");
    add("__setitem__", &O::SetItem, self + ", slice[, " + v + " v] | difference_type i, value_type x)");
    // Added without the helper, which has no parameter for the direct entry used by append and
    // push_back.
    table.Add(v + "_append", &O::Append, v + "_append(" + self + ", value_type x)", &O::DirectAppend);
    add("empty", &O::Empty, self + ") -> bool");
    add("size", &O::Len, self + ") -> size_type");
    add("clear", &O::Clear, self + ")");
    add("swap", &O::Swap, self + ", " + v + " v)");
    add("get_allocator", &O::GetAllocator, self + ") -> allocator_type");
    add("begin", &O::Begin, self + ") -> iterator");
    add("end", &O::End, self + ") -> iterator");
    add("rbegin", &O::RBegin, self + ") -> reverse_iterator");
    add("rend", &O::REnd, self + ") -> reverse_iterator");
    add("pop_back", &O::PopBack, self + ")");
    add("erase", &O::Erase, self + ", iterator pos | iterator first, iterator last) -> iterator");
    // The new_ and delete_ names put the list name last, so the helper's prefix does not fit them.
    table.Add("new_" + v, &O::New, "new_" + v + "(| " + v + " other | size_type size[, value_type value]) -> " + v);
    table.Add(v + "_push_back", &O::Append, v + "_push_back(" + self + ", value_type x)", &O::DirectAppend);
    add("front", &O::FrontFn, self + ") -> value_type");
    add("back", &O::BackFn, self + ") -> value_type");
    add("assign", &O::Assign, self + ", size_type n, value_type x)");
    add("resize", &O::Resize, self + ", size_type new_size[, value_type x])");
    add("insert", &O::Insert, self + ", iterator pos[, size_type n], value_type x)");
    add("reserve", &O::Reserve, self + ", size_type n)");
    add("capacity", &O::Capacity, self + ") -> size_type");
    table.Add("delete_" + v, &O::Delete, "delete_" + v + "(" + self + ")");
    add("swigregister", &O::Register, "cls)");
}

// The member function is defined in this source file, so the instantiations other files link
// against are made here. Another element type needs a line here, an Element specialisation and its
// script types.
template struct VectorFunctions<std::string>;
template struct VectorFunctions<int32_t>;
template struct VectorFunctions<double>;

} // namespace Quorvant::DriParam
