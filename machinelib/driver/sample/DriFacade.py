"""The sample machine driver: a small G-code dialect, described in README.md.

The NC generator creates one DriFacade and calls its methods in cut-path order: InitDriver
once, OutputHeader, one Output... method per cut node, then OutputTail. Every method but
InitDriver receives an empty NCSection as its second-to-last argument; the rows a method
appends to it (iNCRowIDList, strNCRowList, iCanIdxList, kept parallel) are the NC program.
The last argument of every method is a RET_INFO the driver may fill.

The driver keeps the machine's state while it writes: beam, head, kerf compensation, the
head's position and whether a fly cut runs. A beam-off move switches the beam off before it
and on again before the next cutting move; a pierce of cut side 0 or 1 starts the kerf
compensation for the controller, the un-pierce ends it.

The structures are read and the rows written through the flat functions of _DriParam, looked
up once when the module loads; a list field is read whole (list[:]: a slice of the module's
list object is a Python list of all its elements, made at once), not element by element, and a
list read again only to see whether it changed is compared as it is (a list object equals a
Python list of the same elements, compared without making a list); a method
appends a few rows one by one and more at once (one slice assignment a list of the section);
the driver registers no proxy classes (DriParam.py), so that the structures arrive as the
module's own objects, which cost the least to hand over. Every module the driver needs is
imported here: the package's folder exists only while the driver loads.
"""
import ncfmt

try:
    import _DriParam as d
except ModuleNotFoundError as missing:
    # A plain python3 without the extension may still import the package (to check it);
    # only the NC generator or the standalone extension can run its methods.
    if missing.name != "_DriParam":
        raise
    d = None

CAN_OPEN = 0
CAN_PARTS = 5
CAN_BODY = 500
CAN_RETURN = 998
CAN_END = 999

# NC configuration values by unique id.
CUTTING_SPEED = 1800
# The product's length unit, which the NC generator adds to the NC values: 0 inch, 1 millimetre.
LENGTH_UNIT = -1
UNIT_INCH = 0
DEFAULT_SPEED = 1000.0

# Cut sides of a pierce: the kerf left or right of the path, or none (on the path, or the
# sheet was offset in software).
SIDE_LEFT = 0
SIDE_RIGHT = 1
COMPENSATION = {SIDE_LEFT: "G41", SIDE_RIGHT: "G42"}

BEAM_ON = "M07"
BEAM_OFF = "M08"
HEAD_DOWN = "M10"
HEAD_UP = "M11"
COMPENSATION_OFF = "G40"
LEAD_MARK = " (LEAD)"

# The rows of an arc counter-clockwise (a positive sweep) and clockwise.
_ARC_CCW = "G03 X%.3f Y%.3f I%.3f J%.3f"
_ARC_CW = "G02 X%.3f Y%.3f I%.3f J%.3f"
# The moves' numbers never read "-0.000" (ncfmt.unsigned_zeros, inline in the methods); a row
# of a line or rapid move whose two numbers are above zero cannot hold it and is not searched.
_NEGATIVE_ZERO = ncfmt.NEGATIVE_ZERO
_ZERO = ncfmt.ZERO

# How far the head may stand from a pierce point before the driver moves it there.
POSITION_TOLERANCE = 0.0005

if d is not None:
    _put_ints = d.IntVector___setslice__
    _put_texts = d.StrVector___setslice__
    _push_int = d.IntVector_push_back
    _push_text = d.StrVector_push_back
    _ids_of = d.NCSection_iNCRowIDList_get
    _texts_of = d.NCSection_strNCRowList_get
    _cans_of = d.NCSection_iCanIdxList_get
    _x = d.PtParam_dX_get
    _y = d.PtParam_dY_get
    _arc_start = d.ArcInfo_startPt_get
    _arc_end = d.ArcInfo_endPt_get
    _arc_centre = d.ArcInfo_centerPt_get
    _arc_sweep = d.ArcInfo_dSweepAngle_get
    _tool_name = d.ToolInfo_strToolName_get
    _tool_size = d.ToolInfo_dToolSize_get
    _loop_ids = d.SeqLoopInfo_strPartIDList_get
    _loop_type = d.SeqLoopInfo_iSequenceType_get
    _loop_boundary = d.SeqLoopInfo_iBoundaryLoop_get
    _loop_group = d.SeqLoopInfo_strCommonCutGroupName_get
    _cond_uids = d.CondInfoList_iUniqueIDList_get
    _cond_types = d.CondInfoList_iDataTypeList_get


# The flat getter of each (structure kind, field name) the driver has read, looked up once.
_GETTERS = {}


def _getter(kind, name):
    try:
        return _GETTERS[kind, name]
    except KeyError:
        get = _GETTERS[kind, name] = getattr(d, "%s_%s_get" % (kind, name))
        return get


def _field(structure, kind, name):
    """A field of a structure of the kind ("SheetInfo", ...) through its flat getter."""
    return _getter(kind, name)(structure)


def _list(structure, kind, name):
    """A list field, read whole (a slice of the list object is a Python list)."""
    return _getter(kind, name)(structure)[:]


def _raw_values(lists, kind):
    """((unique id, data type, value), ...) of an NC configuration or condition list, the value
    as its list holds it (None when that list is too short).

    Each list is read whole, and of the four value lists only those that a data type of the
    list names (integer, boolean, floating point or text), with getters looked up once."""
    read_uids, read_types, readers = _value_readers(kind)
    uids = read_uids(lists)[:]
    if not uids:
        return ()
    return _zip_values(uids, read_types(lists)[:], lists, readers)[0]


def _zip_values(uids, types, lists, readers):
    """The (unique id, data type, value) of the ids and types read, with the value lists the
    types name read from lists; and those lists as (getter, values) pairs."""
    if len(types) < len(uids):
        types = list(types) + [0] * (len(uids) - len(types))
    columns = {}
    read = []
    for data_type in set(types):
        get = readers.get(data_type, readers[0])
        columns[data_type] = values = get(lists)[:]
        read.append((get, values))
    return tuple((uid, data_type, values[i] if i < len(values) else None)
                 for i, (uid, data_type, values) in enumerate(zip(uids, types, [columns[t] for t in types]))), read


def _value_text(data_type, raw):
    text = ncfmt.value(data_type, raw or 0, raw or 0.0, "", raw or 0)
    if text is None:
        text = raw if raw is not None else ""
    return text


def _values(lists, kind):
    """{unique id: (data type, value text)} of an NC configuration or condition list (a unique
    id listed twice keeps its place and takes the later value)."""
    return {uid: (data_type, _value_text(data_type, raw)) for uid, data_type, raw in _raw_values(lists, kind)}


_VALUE_READERS = {}


def _value_readers(kind):
    """The getters of a value list kind: unique ids, data types, and per data type the value
    list's getter."""
    try:
        return _VALUE_READERS[kind]
    except KeyError:
        readers = {data_type: _getter(kind, name) for data_type, name in _VALUE_LISTS.items()}
        entry = _VALUE_READERS[kind] = (_getter(kind, "iUniqueIDList"), _getter(kind, "iDataTypeList"), readers)
        return entry


# The list that holds a value of each data type: 0 text, 1 integer, 2 boolean, 3 floating point.
_VALUE_LISTS = {0: "strValList", 1: "iValList", 2: "bValList", 3: "dValList"}


def _condition_row(uid, data_type, raw):
    """The row that sets a condition's value, as the dialect writes it."""
    text = _value_text(data_type, raw)
    return "(%d=%s)" % (uid, text) if data_type == 0 else "#%d=%s" % (uid, text)


class DriFacade:
    """The driver object of one NC generation run."""

    def __init__(self):
        self.parts = []
        self.sheet = ("", "", 0.0)
        self.nc = {}
        self.speed = DEFAULT_SPEED
        self._feed = " F" + ncfmt.num(DEFAULT_SPEED)
        self.unit_word = "G21"
        self.row_id = 0
        self._clear_tools()
        self._reset_state()

    def _clear_tools(self):
        self.tools = {}         # (name, width as written): the tool's number, from 1
        # (name, width): the tool's row, for widths that equal themselves alone (not NaN, nor
        # a zero: 0.0 and -0.0 are written apart).
        self._tool_rows = {}
        self.conditions = {}    # unique id: the row that set the condition's value last
        # (unique id, data type, value): its row, so that a value seen before is not formatted
        # again at every tool select.
        self._condition_rows = {}
        # Per condition list of a tool select (do-pierce, un-pierce, cut): the ids, types and
        # value lists read last, and their rows.
        self._last_lists = [None, None, None]
        # Every list the last select read, in the order read, as (getter, position, values),
        # and the rows it made of them: a select whose lists all read the same gives those
        # rows at once.
        self._reads = None
        self._made = None
        # The rows of the three lists of the last tool select when each of them was in force
        # after it: the same rows again write no condition.
        self._settled = None

    def _reset_state(self):
        self.pierced = False    # the next cutting move carries the feed
        self.beam = False
        self.gap = False        # the beam is off for beam-off moves inside a cut
        self.head_down = False
        self.compensation = None
        # The head's position (None: not known yet), as two numbers: a move makes no tuple.
        self.x = self.y = None

    def _rows(self, section, texts, can=CAN_BODY):
        """Appends the rows, each with the next id, to the section: a few rows one by one (a
        push costs less than a list handed over), more at once (one slice assignment a list
        of the section, at its end)."""
        count = len(texts)
        if not count:
            return
        row_id = self.row_id
        self.row_id = row_id + count
        ids = _ids_of(section)
        rows = _texts_of(section)
        cans = _cans_of(section)
        if count <= 4:
            if isinstance(can, list):
                for text, text_can in zip(texts, can):
                    _push_int(ids, row_id)
                    _push_text(rows, text)
                    _push_int(cans, text_can)
                    row_id += 1
            else:
                for text in texts:
                    _push_int(ids, row_id)
                    _push_text(rows, text)
                    _push_int(cans, can)
                    row_id += 1
            return
        end = len(ids)
        _put_ints(ids, end, end, list(range(row_id, row_id + count)))
        end = len(rows)
        _put_texts(rows, end, end, texts)
        end = len(cans)
        _put_ints(cans, end, end, can if isinstance(can, list) else [can] * count)

    def _body(self, section, texts):
        """Appends a few rows to the body can, each with the next id, one by one: what _rows
        does for them, without its choices."""
        if not texts:
            return
        row_id = self.row_id
        ids = _ids_of(section)
        rows = _texts_of(section)
        cans = _cans_of(section)
        for text in texts:
            _push_int(ids, row_id)
            _push_text(rows, text)
            _push_int(cans, CAN_BODY)
            row_id += 1
        self.row_id = row_id

    def _row(self, section, text):
        """Appends one row to the body can with the next id."""
        row_id = self.row_id
        self.row_id = row_id + 1
        _push_int(_ids_of(section), row_id)
        _push_text(_texts_of(section), text)
        _push_int(_cans_of(section), CAN_BODY)

    def InitDriver(self, partInfoList, sheetInfo, machineInfo, ncConfigItemList, canCount, retInfo):
        """Keeps the parts, the sheet and the NC values; the row ids start again at 0."""
        ids, names, counts, widths, heights = (_list(partInfoList, "PartInfoList", name) for name in (
            "strPartIDList", "strPartNameList", "iPartCountList", "dPartWidthList", "dPartHeightList"))

        def at(values, i, default):
            return values[i] if i < len(values) else default
        self.parts = [(ids[i], at(names, i, ""), at(counts, i, 0), at(widths, i, 0.0), at(heights, i, 0.0))
                      for i in range(len(ids))]
        self.sheet = tuple(_field(sheetInfo, "SheetInfo", name) for name in ("strSheetname", "strMaterial", "dThickness"))
        self.nc = _values(ncConfigItemList, "NCConfigItemList")
        speed = self.nc.get(CUTTING_SPEED)
        try:
            self.speed = float(speed[1]) if speed is not None else DEFAULT_SPEED
        except ValueError:
            self.speed = DEFAULT_SPEED
        # The feed that the first cutting move after a pierce carries.
        self._feed = " F" + ncfmt.num(self.speed)
        unit = self.nc.get(LENGTH_UNIT)
        self.unit_word = "G20" if unit is not None and unit[1] == str(UNIT_INCH) else "G21"
        self.row_id = 0
        self._clear_tools()
        self._reset_state()

    def OutputHeader(self, ncSection, retInfo):
        name, material, thickness = self.sheet
        rows = ["%", "O1000 (%s)" % name, "(MATERIAL %s T%s)" % (material, ncfmt.num(thickness)),
                "G90 G17 " + self.unit_word]
        rows += ["(PART %s %s QTY %d W%s H%s)" % (part_id, part_name, count, ncfmt.num(width), ncfmt.num(height))
                 for part_id, part_name, count, width, height in self.parts]
        rows += ["M30", "%"]
        cans = [CAN_OPEN] * 4 + [CAN_PARTS] * len(self.parts) + [CAN_END] * 2
        self._rows(ncSection, rows, cans)

    def OutputTail(self, ncSection, retInfo):
        # Whatever the path left on is switched off before the return.
        self._rows(ncSection, self._stop() + ["G00 " + ncfmt.xy(0, 0)], CAN_RETURN)
        self.x = self.y = 0.0

    def _stop(self, raise_head=True):
        """The rows that switch the beam off, end the compensation and raise the head."""
        rows = []
        if self.beam:
            rows.append(BEAM_OFF)
        if self.compensation:
            rows.append(COMPENSATION_OFF)
        if raise_head and self.head_down:
            rows.append(HEAD_UP)
            self.head_down = False
        self.beam = self.gap = False
        self.compensation = None
        return rows

    def _conditions(self, lists, position):
        """((unique id, its row), ...) of a condition list, as _values reads it (a unique id
        listed twice keeps its place and takes the later value).

        The condition list at the same position of the last tool select, with the same ids,
        types and values, gives the rows made then: a tool selected again costs the reading
        of its lists, not the making of their rows."""
        last = self._last_lists[position]
        if last is not None and _cond_uids(lists) == last[0] and _cond_types(lists) == last[1]:
            for get, values in last[2]:
                if get(lists) != values:
                    break
            else:
                return last[3]
        return self._new_conditions(lists, position, _cond_uids(lists)[:], _cond_types(lists)[:])

    def _new_conditions(self, lists, position, uids, types):
        """The rows of a condition list unlike the one at its position in the last select."""
        raw_values, read = _zip_values(uids, types, lists, _value_readers("CondInfoList")[2]) if uids else ((), ())
        result = {}
        known = self._condition_rows
        for uid, data_type, raw in raw_values:
            # Only values that equal themselves alone: not NaN, nor a zero (0.0 and -0.0 are
            # equal as keys).
            if raw is not None and raw == raw and raw != 0:
                key = (uid, data_type, raw)
                row = known.get(key)
                if row is None:
                    row = known[key] = _condition_row(uid, data_type, raw)
            else:
                row = _condition_row(uid, data_type, raw)
            result[uid] = row
        rows = tuple(result.items())
        # Values that compare equal give the same rows: 0.0 and -0.0 are both written 0.000,
        # and a NaN equals no value read anew.
        self._last_lists[position] = (uids, types, read, rows)
        return rows

    def OutputSelectTool(self, toolInfo, doPierceConds, unPierceConds, cutConds, ncSection, retInfo):
        name = _tool_name(toolInfo)
        size = _tool_size(toolInfo)
        alone = size == size and size != 0
        row = self._tool_rows.get((name, size)) if alone else None
        if row is None:
            tool = (name, ncfmt.num(size))
            number = self.tools.get(tool)
            if number is None:
                number = self.tools[tool] = len(self.tools) + 1
            row = "T%d M06 (%s W%s)" % (number, name, tool[1])
            if alone:
                self._tool_rows[name, size] = row
        rows = [row]
        # A condition is written when its value differs from the one the machine holds: a
        # value set once stays in force until it is written again, so a tool selected again
        # with the same conditions costs its tool change alone.
        lists = (doPierceConds, unPierceConds, cutConds)
        made = self._made
        reads = self._reads
        if reads is not None:
            for get, position, values in reads:
                if get(lists[position]) != values:
                    made = None
                    break
        else:
            made = None
        if made is None:
            conditions = self._conditions
            made = self._made = (conditions(doPierceConds, 0), conditions(unPierceConds, 1), conditions(cutConds, 2))
            self._reads = reads = []
            for position, (uids, types, read, _) in enumerate(self._last_lists):
                reads.append((_cond_uids, position, uids))
                reads.append((_cond_types, position, types))
                reads.extend((get, position, values) for get, values in read)
        if made is not self._settled and made != self._settled:
            written = self.conditions
            for pairs in made:
                for uid, text in pairs:
                    if written.get(uid) != text:
                        written[uid] = text
                        rows.append(text)
            # A unique id in two lists with two values is written twice at every select.
            in_force = all(written.get(uid) == text for pairs in made for uid, text in pairs)
            self._settled = made if in_force else None
        if len(rows) == 1:
            row_id = self.row_id
            self.row_id = row_id + 1
            _push_int(_ids_of(ncSection), row_id)
            _push_text(_texts_of(ncSection), row)
            _push_int(_cans_of(ncSection), CAN_BODY)
        else:
            self._rows(ncSection, rows)

    def OutputSeqLoopInfo(self, seqLoopInfo, ncSection, retInfo):
        # The part ids read whole: the join takes the slice's Python list as it is.
        text = "(LOOP %s SEQ%d" % (" ".join(_loop_ids(seqLoopInfo)[:]), _loop_type(seqLoopInfo))
        if _loop_boundary(seqLoopInfo):
            text += " BOUNDARY"
        group = _loop_group(seqLoopInfo)
        if group:
            text += " GROUP " + group
        row_id = self.row_id
        self.row_id = row_id + 1
        _push_int(_ids_of(ncSection), row_id)
        _push_text(_texts_of(ncSection), text + ")")
        _push_int(_cans_of(ncSection), CAN_BODY)

    def _end_cut(self, ids, texts, cans, row_id):
        """Pushes the rows that switch the beam off and end the compensation, as they stand, each
        with the next id from row_id; the next id after them. The callers set the state."""
        if self.beam:
            _push_int(ids, row_id)
            _push_text(texts, BEAM_OFF)
            _push_int(cans, CAN_BODY)
            row_id += 1
        if self.compensation:
            _push_int(ids, row_id)
            _push_text(texts, COMPENSATION_OFF)
            _push_int(cans, CAN_BODY)
            row_id += 1
        return row_id

    def OutputDoPierce(self, piercePt, cutSide, realPierce, dropHead, startFlyCut, ncSection, retInfo):
        # The rows straight into the section, each with the next id: at most seven, pushed one
        # by one without a list of them.
        x = _x(piercePt)
        y = _y(piercePt)
        row_id = self.row_id
        ids = _ids_of(ncSection)
        texts = _texts_of(ncSection)
        cans = _cans_of(ncSection)
        if self.beam or self.compensation:
            # A pierce while cutting: the cut before it ends here.
            row_id = self._end_cut(ids, texts, cans, row_id)
        head_x = self.x
        if head_x is None or abs(head_x - x) > POSITION_TOLERANCE or abs(self.y - y) > POSITION_TOLERANCE:
            _push_int(ids, row_id)
            text = "G00 X%.3f Y%.3f" % (x, y)
            _push_text(texts, text.replace(_NEGATIVE_ZERO, _ZERO) if x <= 0.0 or y <= 0.0 else text)
            _push_int(cans, CAN_BODY)
            row_id += 1
            self.x = x
            self.y = y
        if startFlyCut:
            _push_int(ids, row_id)
            _push_text(texts, "(FLY CUT START)")
            _push_int(cans, CAN_BODY)
            row_id += 1
        if dropHead or not self.head_down:
            _push_int(ids, row_id)
            _push_text(texts, HEAD_DOWN)
            _push_int(cans, CAN_BODY)
            row_id += 1
            self.head_down = True
        _push_int(ids, row_id)
        _push_text(texts, BEAM_ON if realPierce else BEAM_ON + " (NO PIERCE)")
        _push_int(cans, CAN_BODY)
        row_id += 1
        self.beam = True
        self.gap = False
        word = COMPENSATION.get(cutSide)
        if word:
            _push_int(ids, row_id)
            _push_text(texts, word)
            _push_int(cans, CAN_BODY)
            row_id += 1
        # The compensation of the cut before (ended above) gives way to this one's, if any.
        self.compensation = word
        self.pierced = True
        self.row_id = row_id

    def OutputUnPierce(self, unPiercePt, raiseHead, endFlyCut, ncSection, retInfo):
        # What _stop writes, then the fly cut's end, straight into the section.
        row_id = self.row_id
        ids = _ids_of(ncSection)
        texts = _texts_of(ncSection)
        cans = _cans_of(ncSection)
        row_id = self._end_cut(ids, texts, cans, row_id)
        if raiseHead and self.head_down:
            _push_int(ids, row_id)
            _push_text(texts, HEAD_UP)
            _push_int(cans, CAN_BODY)
            row_id += 1
            self.head_down = False
        if endFlyCut:
            _push_int(ids, row_id)
            _push_text(texts, "(FLY CUT END)")
            _push_int(cans, CAN_BODY)
            row_id += 1
        self.beam = self.gap = self.pierced = False
        self.compensation = None
        self.row_id = row_id

    def OutputTraceLine(self, startPt, endPt, ncSection, retInfo):
        x = _x(endPt)
        y = _y(endPt)
        text = "G00 X%.3f Y%.3f" % (x, y)
        if x <= 0.0 or y <= 0.0:
            text = text.replace(_NEGATIVE_ZERO, _ZERO)
        # A rapid move never runs with the beam on or the compensation active.
        self.x = x
        self.y = y
        if self.beam or self.compensation:
            self._body(ncSection, self._stop(False) + [text])
            return
        self.gap = False
        row_id = self.row_id
        self.row_id = row_id + 1
        _push_int(_ids_of(ncSection), row_id)
        _push_text(_texts_of(ncSection), text)
        _push_int(_cans_of(ncSection), CAN_BODY)

    def _move(self, ncSection, text, shutDown, cutLead):
        """Writes a cutting or beam-off move that is not the common one (the beam stays as it
        is and the row is the move alone, which the callers write themselves): beam off or on
        again, the feed, the lead mark."""
        switch = None
        if shutDown:
            if self.beam:
                switch = BEAM_OFF
                self.beam = False
                self.gap = True
        elif self.gap:
            switch = BEAM_ON
            self.beam = True
            self.gap = False
        if self.pierced:
            text += self._feed
            self.pierced = False
        if cutLead:
            text += LEAD_MARK
        row_id = self.row_id
        ids = _ids_of(ncSection)
        texts = _texts_of(ncSection)
        cans = _cans_of(ncSection)
        if switch is not None:
            _push_int(ids, row_id)
            _push_text(texts, switch)
            _push_int(cans, CAN_BODY)
            row_id += 1
        _push_int(ids, row_id)
        _push_text(texts, text)
        _push_int(cans, CAN_BODY)
        self.row_id = row_id + 1

    def OutputCutLine(self, startPt, endPt, shutDown, cutLead, ncSection, retInfo):
        self.x = x = _x(endPt)
        self.y = y = _y(endPt)
        text = "G01 X%.3f Y%.3f" % (x, y)
        if x <= 0.0 or y <= 0.0:
            text = text.replace(_NEGATIVE_ZERO, _ZERO)
        if shutDown or cutLead or self.gap or self.pierced:
            self._move(ncSection, text, shutDown, cutLead)
            return
        # The common move, as _move writes it, without the call.
        row_id = self.row_id
        self.row_id = row_id + 1
        _push_int(_ids_of(ncSection), row_id)
        _push_text(_texts_of(ncSection), text)
        _push_int(_cans_of(ncSection), CAN_BODY)

    def OutputCutArc(self, arcInfo, shutDown, cutLead, ncSection, retInfo):
        start = _arc_start(arcInfo)
        end = _arc_end(arcInfo)
        centre = _arc_centre(arcInfo)
        self.x = x = _x(end)
        self.y = y = _y(end)
        text = ((_ARC_CCW if _arc_sweep(arcInfo) > 0 else _ARC_CW) %
                (x, y, _x(centre) - _x(start), _y(centre) - _y(start))).replace(_NEGATIVE_ZERO, _ZERO)
        if shutDown or cutLead or self.gap or self.pierced:
            self._move(ncSection, text, shutDown, cutLead)
            return
        row_id = self.row_id
        self.row_id = row_id + 1
        _push_int(_ids_of(ncSection), row_id)
        _push_text(_texts_of(ncSection), text)
        _push_int(_cans_of(ncSection), CAN_BODY)

    def OutputResetInstruction(self, ncSection, retInfo):
        self._row(ncSection, "M72 (RESET)")
