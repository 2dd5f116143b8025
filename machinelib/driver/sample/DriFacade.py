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

The structures arrive as the proxy classes of DriParam (attributes); the rows and the points
are handled through the flat functions of _DriParam, looked up once when the module loads.
Every module the driver needs is imported here: the package's folder exists only while the
driver loads.
"""
import ncfmt

try:
    import _DriParam as d
    import DriParam  # noqa: F401 (registers the proxy classes)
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

# How far the head may stand from a pierce point before the driver moves it there.
POSITION_TOLERANCE = 0.0005

if d is not None:
    _push_int = d.IntVector_push_back
    _push_str = d.StrVector_push_back
    _ids_of = d.NCSection_iNCRowIDList_get
    _texts_of = d.NCSection_strNCRowList_get
    _cans_of = d.NCSection_iCanIdxList_get
    _x = d.PtParam_dX_get
    _y = d.PtParam_dY_get
    _arc_start = d.ArcInfo_startPt_get
    _arc_end = d.ArcInfo_endPt_get
    _arc_centre = d.ArcInfo_centerPt_get
    _arc_sweep = d.ArcInfo_dSweepAngle_get


def _values(lists):
    """{unique id: (data type, value text)} of an NC configuration or condition list."""
    result = {}
    for i, uid in enumerate(lists.iUniqueIDList):
        text = ncfmt.value(lists.iDataTypeList[i], lists.iValList[i], lists.dValList[i],
                           lists.strValList[i], lists.bValList[i])
        result[uid] = (lists.iDataTypeList[i], text if text is not None else lists.strValList[i])
    return result


class DriFacade:
    """The driver object of one NC generation run."""

    def __init__(self):
        self.parts = []
        self.sheet = ("", "", 0.0)
        self.nc = {}
        self.speed = DEFAULT_SPEED
        self.unit_word = "G21"
        self.row_id = 0
        self.tools = []
        self._reset_state()

    def _reset_state(self):
        self.pierced = False    # the next cutting move carries the feed
        self.beam = False
        self.gap = False        # the beam is off for beam-off moves inside a cut
        self.head_down = False
        self.compensation = None
        self.position = None

    def _rows(self, section, texts, can=CAN_BODY):
        """Appends the rows, each with the next id, to the section (its lists fetched once)."""
        ids, rows, cans = _ids_of(section), _texts_of(section), _cans_of(section)
        row_id = self.row_id
        for text in texts:
            _push_int(ids, row_id)
            _push_str(rows, text)
            _push_int(cans, can)
            row_id += 1
        self.row_id = row_id

    def InitDriver(self, partInfoList, sheetInfo, machineInfo, ncConfigItemList, canCount, retInfo):
        """Keeps the parts, the sheet and the NC values; the row ids start again at 0."""
        count = len(partInfoList.strPartIDList)

        def at(values, i, default):
            return values[i] if i < len(values) else default
        self.parts = [(partInfoList.strPartIDList[i], at(partInfoList.strPartNameList, i, ""),
                       at(partInfoList.iPartCountList, i, 0), at(partInfoList.dPartWidthList, i, 0.0),
                       at(partInfoList.dPartHeightList, i, 0.0)) for i in range(count)]
        self.sheet = (sheetInfo.strSheetname, sheetInfo.strMaterial, sheetInfo.dThickness)
        self.nc = _values(ncConfigItemList)
        speed = self.nc.get(CUTTING_SPEED)
        try:
            self.speed = float(speed[1]) if speed is not None else DEFAULT_SPEED
        except ValueError:
            self.speed = DEFAULT_SPEED
        unit = self.nc.get(LENGTH_UNIT)
        self.unit_word = "G20" if unit is not None and unit[1] == str(UNIT_INCH) else "G21"
        self.row_id = 0
        self.tools = []
        self._reset_state()

    def OutputHeader(self, ncSection, retInfo):
        name, material, thickness = self.sheet
        self._rows(ncSection, ["%", "O1000 (%s)" % name, "(MATERIAL %s T%s)" % (material, ncfmt.num(thickness)),
                               "G90 G17 " + self.unit_word], CAN_OPEN)
        self._rows(ncSection, ["(PART %s %s QTY %d W%s H%s)" % (part_id, part_name, count, ncfmt.num(width),
                                                               ncfmt.num(height))
                               for part_id, part_name, count, width, height in self.parts], CAN_PARTS)
        self._rows(ncSection, ["M30", "%"], CAN_END)

    def OutputTail(self, ncSection, retInfo):
        # Whatever the path left on is switched off before the return.
        self._rows(ncSection, self._stop() + ["G00 " + ncfmt.xy(0, 0)], CAN_RETURN)
        self.position = (0.0, 0.0)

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

    def OutputSelectTool(self, toolInfo, doPierceConds, unPierceConds, cutConds, ncSection, retInfo):
        tool = (toolInfo.strToolName, ncfmt.num(toolInfo.dToolSize))
        if tool not in self.tools:
            self.tools.append(tool)
        rows = ["T%d M06 (%s W%s)" % (self.tools.index(tool) + 1, tool[0], tool[1])]
        for conds in (doPierceConds, unPierceConds, cutConds):
            for uid, (data_type, text) in _values(conds).items():
                rows.append("(%d=%s)" % (uid, text) if data_type == 0 else "#%d=%s" % (uid, text))
        self._rows(ncSection, rows)

    def OutputSeqLoopInfo(self, seqLoopInfo, ncSection, retInfo):
        text = "(LOOP %s SEQ%d" % (" ".join(seqLoopInfo.strPartIDList), seqLoopInfo.iSequenceType)
        if seqLoopInfo.iBoundaryLoop:
            text += " BOUNDARY"
        if seqLoopInfo.strCommonCutGroupName:
            text += " GROUP " + seqLoopInfo.strCommonCutGroupName
        self._rows(ncSection, [text + ")"])

    def OutputDoPierce(self, piercePt, cutSide, realPierce, dropHead, startFlyCut, ncSection, retInfo):
        rows = []
        x, y = _x(piercePt), _y(piercePt)
        if self.beam or self.compensation:
            # A pierce while cutting: the cut before it ends here.
            rows += self._stop(raise_head=False)
        if self.position is None or abs(self.position[0] - x) > POSITION_TOLERANCE or \
                abs(self.position[1] - y) > POSITION_TOLERANCE:
            rows.append("G00 " + ncfmt.xy(x, y))
            self.position = (x, y)
        if startFlyCut:
            rows.append("(FLY CUT START)")
        if dropHead or not self.head_down:
            rows.append(HEAD_DOWN)
            self.head_down = True
        rows.append(BEAM_ON if realPierce else BEAM_ON + " (NO PIERCE)")
        self.beam = True
        self.gap = False
        word = COMPENSATION.get(cutSide)
        if word:
            rows.append(word)
            self.compensation = word
        self._rows(ncSection, rows)
        self.pierced = True

    def OutputUnPierce(self, unPiercePt, raiseHead, endFlyCut, ncSection, retInfo):
        rows = self._stop(raise_head=bool(raiseHead))
        if endFlyCut:
            rows.append("(FLY CUT END)")
        self.pierced = False
        self._rows(ncSection, rows)

    def OutputTraceLine(self, startPt, endPt, ncSection, retInfo):
        x, y = _x(endPt), _y(endPt)
        # A rapid move never runs with the beam on or the compensation active.
        self._rows(ncSection, self._stop(raise_head=False) + ["G00 " + ncfmt.xy(x, y)])
        self.position = (x, y)

    def _move(self, ncSection, text, x, y, shutDown, cutLead):
        rows = []
        if shutDown:
            if self.beam:
                rows.append(BEAM_OFF)
                self.beam = False
                self.gap = True
        elif self.gap:
            rows.append(BEAM_ON)
            self.beam = True
            self.gap = False
        if self.pierced:
            text += " F" + ncfmt.num(self.speed)
            self.pierced = False
        if cutLead:
            text += LEAD_MARK
        rows.append(text)
        self._rows(ncSection, rows)
        self.position = (x, y)

    def OutputCutLine(self, startPt, endPt, shutDown, cutLead, ncSection, retInfo):
        x, y = _x(endPt), _y(endPt)
        self._move(ncSection, "G01 " + ncfmt.xy(x, y), x, y, shutDown, cutLead)

    def OutputCutArc(self, arcInfo, shutDown, cutLead, ncSection, retInfo):
        start, end, centre = _arc_start(arcInfo), _arc_end(arcInfo), _arc_centre(arcInfo)
        sx, sy, x, y, cx, cy = _x(start), _y(start), _x(end), _y(end), _x(centre), _y(centre)
        word = "G03" if _arc_sweep(arcInfo) > 0 else "G02"
        self._move(ncSection, "%s X%.3f Y%.3f I%.3f J%.3f" % (word, x, y, cx - sx, cy - sy), x, y, shutDown, cutLead)

    def OutputResetInstruction(self, ncSection, retInfo):
        self._rows(ncSection, ["M72 (RESET)"])
