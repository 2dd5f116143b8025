"""Proxy classes of the script interface module _DriParam.

Importing this module registers one class per structure and list type of _DriParam (each
"<Type>_swigregister"), so that what the NC generator hands to the driver arrives as an
instance of that class: a structure's fields read and write as attributes (pt.dX), a list
takes len(), indexing, slicing (into a Python list) and iteration, which its list object
answers at once. The flat functions of _DriParam keep working on the same objects
(_DriParam.PtParam_dX_get(pt)). A proxy made in Python (PtParam()) owns a new structure.
"""
import _DriParam

_REGISTER = "_swigregister"


def _field(get, put):
    return property(lambda self: get(self), lambda self, value: put(self, value))


def _make_class(name):
    members = {"__doc__": "Proxy of the _DriParam type %s." % name}
    make = getattr(_DriParam, "new_" + name, None)
    if make is not None:
        def __init__(self, *args):
            self.this = make(*args)
        members["__init__"] = __init__
    prefix = name + "_"
    for attr in dir(_DriParam):
        if attr.startswith(prefix) and attr.endswith("_get"):
            field = attr[len(prefix):-len("_get")]
            put = getattr(_DriParam, prefix + field + "_set", None)
            if put is not None:
                members[field] = _field(getattr(_DriParam, attr), put)
    length = getattr(_DriParam, prefix + "__len__", None)
    if length is not None:
        # The list object itself answers len(), an index and a slice (a Python list).
        members["__len__"] = lambda self: len(self.this)
        members["__getitem__"] = lambda self, i: self.this[i]
        members["__iter__"] = lambda self: iter(self.this)
        push = getattr(_DriParam, prefix + "push_back")
        members["append"] = lambda self, value: push(self, value)
    return type(name, (), members)


def _register_all():
    classes = {}
    for attr in sorted(dir(_DriParam)):
        if attr.endswith(_REGISTER):
            name = attr[:-len(_REGISTER)]
            cls = _make_class(name)
            getattr(_DriParam, attr)(cls)
            classes[name] = cls
    return classes


globals().update(_register_all())
