"""The sample machine driver.

The NC generator creates one DriFacade and calls its methods in cut-path order: InitDriver
once, OutputHeader, one Output... method per cut node, then OutputTail. Every method but
InitDriver receives an empty NCSection as its second-to-last argument; the rows a method
appends to it (iNCRowIDList, strNCRowList, iCanIdxList, kept parallel) are the NC program.
The last argument of every method is a RET_INFO the driver may fill.

This driver declares the methods and writes no rows yet. The structures it receives come
from the script interface module _DriParam, which exists only inside the NC generator, so
the module imports nothing from it at load time.
"""


class DriFacade:
    """The driver object of one NC generation run."""

    def __init__(self):
        self.partInfo = None
        self.sheetInfo = None
        self.machineInfo = None
        self.ncConfig = None
        self.canCount = 0

    def InitDriver(self, partInfoList, sheetInfo, machineInfo, ncConfigItemList, canCount, retInfo):
        """Keeps what the run is about: parts, sheet, machine, NC configuration, can count."""
        self.partInfo = partInfoList
        self.sheetInfo = sheetInfo
        self.machineInfo = machineInfo
        self.ncConfig = ncConfigItemList
        self.canCount = canCount

    def OutputHeader(self, ncSection, retInfo):
        """The rows that open the program."""

    def OutputTail(self, ncSection, retInfo):
        """The rows that close the program."""

    def OutputSelectTool(self, toolInfo, doPierceConds, unPierceConds, cutConds, ncSection, retInfo):
        """A tool change with the tool's condition values by category."""

    def OutputSeqLoopInfo(self, seqLoopInfo, ncSection, retInfo):
        """The loop whose cut nodes follow."""

    def OutputDoPierce(self, piercePt, cutSide, realPierce, dropHead, startFlyCut, ncSection, retInfo):
        """Piercing at a point."""

    def OutputUnPierce(self, unPiercePt, raiseHead, endFlyCut, ncSection, retInfo):
        """Ending a cut at a point."""

    def OutputTraceLine(self, startPt, endPt, ncSection, retInfo):
        """A rapid move."""

    def OutputCutLine(self, startPt, endPt, shutDown, cutLead, ncSection, retInfo):
        """A straight cut."""

    def OutputCutArc(self, arcInfo, shutDown, cutLead, ncSection, retInfo):
        """An arc cut."""

    def OutputResetInstruction(self, ncSection, retInfo):
        """A reset of the machine's state."""
