"""The sample machine driver: a small G-code dialect, described in README.md.

The NC generator creates one DriFacade and calls its methods in cut-path order: InitDriver
once, OutputHeader, one Output... method per cut node, then OutputTail. Every method but
InitDriver receives an empty NCSection as its second-to-last argument; the rows a method
appends to it (iNCRowIDList, strNCRowList, iCanIdxList, kept parallel) are the NC program.
The last argument of every method is a RET_INFO the driver may fill.

The structures arrive as the proxy classes of DriParam (attributes); the rows are written
through the flat functions of _DriParam. Every module the driver needs is imported here: the
package's folder exists only while the driver loads.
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

CUTTING_SPEED = 1800
DEFAULT_SPEED = 1000.0


def _values(lists):
    """{unique id: value} of an NC configuration or condition list."""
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
        self.row_id = 0
        self.tools = []
        self.pierced = False

    def _row(self, section, text, can=CAN_BODY):
        d.IntVector_push_back(d.NCSection_iNCRowIDList_get(section), self.row_id)
        d.StrVector_push_back(d.NCSection_strNCRowList_get(section), text)
        d.IntVector_push_back(d.NCSection_iCanIdxList_get(section), can)
        self.row_id += 1

    def InitDriver(self, partInfoList, sheetInfo, machineInfo, ncConfigItemList, canCount, retInfo):
        """Keeps the parts, the sheet and the NC values; the row ids start again at 0."""
        self.parts = [(partInfoList.strPartIDList[i], partInfoList.strPartNameList[i],
                       partInfoList.iPartCountList[i] if i < len(partInfoList.iPartCountList) else 0)
                      for i in range(len(partInfoList.strPartIDList))]
        self.sheet = (sheetInfo.strSheetname, sheetInfo.strMaterial, sheetInfo.dThickness)
        self.nc = _values(ncConfigItemList)
        speed = self.nc.get(CUTTING_SPEED)
        try:
            self.speed = float(speed[1]) if speed is not None else DEFAULT_SPEED
        except ValueError:
            self.speed = DEFAULT_SPEED
        self.row_id = 0
        self.tools = []
        self.pierced = False

    def OutputHeader(self, ncSection, retInfo):
        name, material, thickness = self.sheet
        self._row(ncSection, "%", CAN_OPEN)
        self._row(ncSection, "O1000 (%s)" % name, CAN_OPEN)
        self._row(ncSection, "(MATERIAL %s T%s)" % (material, ncfmt.num(thickness)), CAN_OPEN)
        self._row(ncSection, "G90 G17", CAN_OPEN)
        for part_id, part_name, count in self.parts:
            self._row(ncSection, "(PART %s %s QTY %d)" % (part_id, part_name, count), CAN_PARTS)
        self._row(ncSection, "M30", CAN_END)
        self._row(ncSection, "%", CAN_END)

    def OutputTail(self, ncSection, retInfo):
        self._row(ncSection, "G00 " + ncfmt.xy(0, 0), CAN_RETURN)

    def OutputSelectTool(self, toolInfo, doPierceConds, unPierceConds, cutConds, ncSection, retInfo):
        tool = (toolInfo.strToolName, ncfmt.num(toolInfo.dToolSize))
        if tool not in self.tools:
            self.tools.append(tool)
        self._row(ncSection, "T%d M06 (%s W%s)" % (self.tools.index(tool) + 1, tool[0], tool[1]))
        for conds in (doPierceConds, unPierceConds, cutConds):
            for uid, (data_type, text) in _values(conds).items():
                self._row(ncSection, "(%d=%s)" % (uid, text) if data_type == 0 else "#%d=%s" % (uid, text))

    def OutputSeqLoopInfo(self, seqLoopInfo, ncSection, retInfo):
        text = "(LOOP %s SEQ%d" % (" ".join(seqLoopInfo.strPartIDList), seqLoopInfo.iSequenceType)
        if seqLoopInfo.iBoundaryLoop:
            text += " BOUNDARY"
        if seqLoopInfo.strCommonCutGroupName:
            text += " GROUP " + seqLoopInfo.strCommonCutGroupName
        self._row(ncSection, text + ")")

    def OutputDoPierce(self, piercePt, cutSide, realPierce, dropHead, startFlyCut, ncSection, retInfo):
        self._row(ncSection, "M07" if realPierce else "(NO PIERCE)")
        self.pierced = True

    def OutputUnPierce(self, unPiercePt, raiseHead, endFlyCut, ncSection, retInfo):
        self._row(ncSection, "M08")

    def OutputTraceLine(self, startPt, endPt, ncSection, retInfo):
        self._row(ncSection, "G00 " + ncfmt.xy(endPt.dX, endPt.dY))

    def _feed(self):
        if not self.pierced:
            return ""
        self.pierced = False
        return " F" + ncfmt.num(self.speed)

    def OutputCutLine(self, startPt, endPt, shutDown, cutLead, ncSection, retInfo):
        self._row(ncSection, "G01 " + ncfmt.xy(endPt.dX, endPt.dY) + self._feed())

    def OutputCutArc(self, arcInfo, shutDown, cutLead, ncSection, retInfo):
        start, end, centre = arcInfo.startPt, arcInfo.endPt, arcInfo.centerPt
        word = "G03" if arcInfo.dSweepAngle > 0 else "G02"
        self._row(ncSection, "%s %s I%s J%s%s" % (word, ncfmt.xy(end.dX, end.dY), ncfmt.num(centre.dX - start.dX),
                                                  ncfmt.num(centre.dY - start.dY), self._feed()))

    def OutputResetInstruction(self, ncSection, retInfo):
        self._row(ncSection, "M72 (RESET)")
