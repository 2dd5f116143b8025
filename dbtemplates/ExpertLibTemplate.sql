-- Schema of the ExpertLib template database: the expert library items, their parameter
-- configurations and the rule items of the configurations. Rows are read with "select *" by
-- column number: keep the column order. The id of every table is a plain unique column (not
-- the rowid), and loaders read in rowid order, the order in which the rows were stored.
-- The rule tables do not refer to expLib_paramConfig: the writers of a configuration delete
-- its rule rows themselves, table by table. The rows that depend on a rule row (records,
-- tools, values, size rules, map entries, ranges) cascade from it.
PRAGMA user_version = 1;

CREATE TABLE expLib_expLibItem (
    id INTEGER NOT NULL UNIQUE,
    macID INTEGER,
    name TEXT,
    comment TEXT,
    createDate INTEGER,
    modifyDate INTEGER
);

CREATE TABLE expLib_paramConfig (
    id INTEGER NOT NULL UNIQUE,
    expLibItemID INTEGER NOT NULL REFERENCES expLib_expLibItem(id) ON DELETE CASCADE,
    configName TEXT
);
CREATE INDEX expLib_paramConfig_expLibItemID ON expLib_paramConfig(expLibItemID);

CREATE TABLE expLib_dflParamConfig (
    expLibItemID INTEGER,
    paramConfigID INTEGER
);

-- The cut sequence rule of a configuration and its six parameter records.
CREATE TABLE expLib_sequenceInfo (
    id INTEGER NOT NULL UNIQUE,
    paramConfigID INTEGER NOT NULL,
    partSeqDir INTEGER,
    loopSeqDir INTEGER,
    startCorner INTEGER,
    useComCut INTEGER,
    softwareOffset INTEGER,
    checkIntf INTEGER,
    useChainCut INTEGER,
    cutEmbededByInnerLoopOrder INTEGER
);
CREATE INDEX expLib_sequenceInfo_paramConfigID ON expLib_sequenceInfo(paramConfigID);

CREATE TABLE expLib_comcutParam (
    id INTEGER NOT NULL UNIQUE,
    seqSettingID INTEGER NOT NULL REFERENCES expLib_sequenceInfo(id) ON DELETE CASCADE,
    cutDir INTEGER,
    overCut REAL,
    enableCStyleCut INTEGER
);
CREATE INDEX expLib_comcutParam_seqSettingID ON expLib_comcutParam(seqSettingID);

CREATE TABLE expLib_collisionAvoidParam (
    id INTEGER NOT NULL UNIQUE,
    seqSettingID INTEGER NOT NULL REFERENCES expLib_sequenceInfo(id) ON DELETE CASCADE,
    adjustStartCutPt INTEGER,
    adjustType INTEGER,
    generateAvoidPath INTEGER,
    cutOutAvoid REAL,
    avoidDis REAL,
    avoidRatio REAL
);
CREATE INDEX expLib_collisionAvoidParam_seqSettingID ON expLib_collisionAvoidParam(seqSettingID);

CREATE TABLE expLib_bdgeCutParam (
    id INTEGER NOT NULL UNIQUE,
    seqSettingID INTEGER NOT NULL REFERENCES expLib_sequenceInfo(id) ON DELETE CASCADE,
    bdgeWidth REAL
);
CREATE INDEX expLib_bdgeCutParam_seqSettingID ON expLib_bdgeCutParam(seqSettingID);

CREATE TABLE expLib_gridCutParam (
    id INTEGER NOT NULL UNIQUE,
    seqSettingID INTEGER NOT NULL REFERENCES expLib_sequenceInfo(id) ON DELETE CASCADE,
    verticalInner INTEGER,
    ccwOuter INTEGER
);
CREATE INDEX expLib_gridCutParam_seqSettingID ON expLib_gridCutParam(seqSettingID);

CREATE TABLE expLib_flyCutParam (
    id INTEGER NOT NULL UNIQUE,
    seqSettingID INTEGER NOT NULL REFERENCES expLib_sequenceInfo(id) ON DELETE CASCADE,
    verticalCut INTEGER,
    maxTurningRadius REAL
);
CREATE INDEX expLib_flyCutParam_seqSettingID ON expLib_flyCutParam(seqSettingID);

CREATE TABLE expLib_chainCutParam (
    id INTEGER NOT NULL UNIQUE,
    seqSettingID INTEGER NOT NULL REFERENCES expLib_sequenceInfo(id) ON DELETE CASCADE,
    cutAlongContour INTEGER,
    avoidDis REAL,
    optimizePartOrder INTEGER,
    includeRatio REAL,
    optimizeCutDir INTEGER,
    cutOffMaterial INTEGER
);
CREATE INDEX expLib_chainCutParam_seqSettingID ON expLib_chainCutParam(seqSettingID);

-- The NC generation rule: one value per NC configuration type (its data id) of the machine.
-- The value is TEXT: a numeric affinity would turn '007' into 7.
CREATE TABLE expLib_ncConfigInfo (
    id INTEGER NOT NULL UNIQUE,
    paramConfigID INTEGER NOT NULL,
    ncConfigTypeID INTEGER NOT NULL,
    value TEXT
);
CREATE INDEX expLib_ncConfigInfo_paramConfigID ON expLib_ncConfigInfo(paramConfigID);

-- The nesting rule, one row per configuration.
CREATE TABLE expLib_nestParamInfo (
    id INTEGER NOT NULL UNIQUE,
    paramConfigID INTEGER NOT NULL,
    toLeft REAL,
    toRight REAL,
    toTop REAL,
    toBottom REAL,
    matMargin REAL,
    startCorner INTEGER,
    nestDirection INTEGER,
    partInPart INTEGER,
    excludeCAM INTEGER,
    partDis REAL,
    enableComcut INTEGER,
    partRotStep REAL,
    partGroup INTEGER,
    partHullRatio REAL,
    groupHullRatio REAL,
    createGrid INTEGER,
    allowedTime INTEGER,
    evalFactor INTEGER,
    gridNestOnly INTEGER,
    allowedTiltAngle REAL
);
CREATE INDEX expLib_nestParamInfo_paramConfigID ON expLib_nestParamInfo(paramConfigID);

-- The tool rule. The default-tool ids of the rule row and the toolInstanceID of the size
-- rules and map entries are no references: the writer inserts them before the tools.
CREATE TABLE expLib_toolAssignInfo (
    id INTEGER NOT NULL UNIQUE,
    paramConfigID INTEGER NOT NULL,
    outerDefaultToolID INTEGER,
    innerDefaultToolID INTEGER,
    dxfMapType INTEGER
);
CREATE INDEX expLib_toolAssignInfo_paramConfigID ON expLib_toolAssignInfo(paramConfigID);

CREATE TABLE expLib_toolAssignRule (
    id INTEGER NOT NULL UNIQUE,
    toolAssignInfoID INTEGER NOT NULL REFERENCES expLib_toolAssignInfo(id) ON DELETE CASCADE,
    widthRange REAL,
    heightRange REAL,
    toolInstanceID INTEGER,
    forInnerLoop INTEGER
);
CREATE INDEX expLib_toolAssignRule_toolAssignInfoID ON expLib_toolAssignRule(toolAssignInfoID);

CREATE TABLE expLib_dxfLayerToolMap (
    layerName TEXT,
    toolInstanceID INTEGER,
    toolAssignInfoID INTEGER NOT NULL REFERENCES expLib_toolAssignInfo(id) ON DELETE CASCADE
);
CREATE INDEX expLib_dxfLayerToolMap_toolAssignInfoID ON expLib_dxfLayerToolMap(toolAssignInfoID);

CREATE TABLE expLib_dxfColorToolMap (
    colorIndex INTEGER,
    toolInstanceID INTEGER,
    toolAssignInfoID INTEGER NOT NULL REFERENCES expLib_toolAssignInfo(id) ON DELETE CASCADE
);
CREATE INDEX expLib_dxfColorToolMap_toolAssignInfoID ON expLib_dxfColorToolMap(toolAssignInfoID);

CREATE TABLE expLib_toolInstance (
    id INTEGER NOT NULL UNIQUE,
    toolAssignInfoID INTEGER NOT NULL REFERENCES expLib_toolAssignInfo(id) ON DELETE CASCADE,
    toolName TEXT,
    toolType INTEGER,
    toolColor INTEGER,
    toolWidth REAL,
    cutOffsetType INTEGER
);
CREATE INDEX expLib_toolInstance_toolAssignInfoID ON expLib_toolInstance(toolAssignInfoID);

-- The value is TEXT, as GetStrValue(0) gives it.
CREATE TABLE expLib_toolInstance_condVal (
    id INTEGER NOT NULL UNIQUE,
    toolInstanceID INTEGER NOT NULL REFERENCES expLib_toolInstance(id) ON DELETE CASCADE,
    condTypeID INTEGER,
    value TEXT
);
CREATE INDEX expLib_toolInstance_condVal_toolInstanceID ON expLib_toolInstance_condVal(toolInstanceID);

-- The lead rule: four lead rows and one corner row per configuration.
CREATE TABLE expLib_geomLeadInOut (
    id INTEGER NOT NULL UNIQUE,
    paramConfigID INTEGER NOT NULL,
    innerLoop INTEGER,
    leadIn INTEGER,
    leadType INTEGER,
    length REAL,
    angle REAL,
    arcRadius REAL,
    arcAngle REAL,
    lineSplit REAL,
    overCut REAL
);
CREATE INDEX expLib_geomLeadInOut_paramConfigID ON expLib_geomLeadInOut(paramConfigID);

CREATE TABLE expLib_cornerLeadInOut (
    paramConfigID INTEGER NOT NULL,
    lineLenLeadIn REAL,
    arcAngleLeadIn REAL,
    lineLenLeadOut REAL,
    arcAngleLeadOut REAL,
    overCutAtCorner REAL
);
CREATE INDEX expLib_cornerLeadInOut_paramConfigID ON expLib_cornerLeadInOut(paramConfigID);

-- The pierce rule: one row per shape, the item-wide values repeated on each.
CREATE TABLE expLib_pierceLocInfo (
    id INTEGER NOT NULL UNIQUE,
    paramConfigID INTEGER NOT NULL,
    pierceShape INTEGER,
    piercePos INTEGER,
    insideDir INTEGER,
    outsideDir INTEGER,
    basedOnSheet INTEGER
);
CREATE INDEX expLib_pierceLocInfo_paramConfigID ON expLib_pierceLocInfo(paramConfigID);

-- The micro-joint rule and its ranges (two rows per range number, hole and perimeter).
CREATE TABLE expLib_bmjInfo (
    id INTEGER NOT NULL UNIQUE,
    paramConfigID INTEGER NOT NULL,
    leadIn INTEGER,
    leadInLen REAL,
    leadInAngle REAL,
    leadOut INTEGER,
    leadOutLen REAL,
    leadOutAngle REAL,
    manualWidth REAL
);
CREATE INDEX expLib_bmjInfo_paramConfigID ON expLib_bmjInfo(paramConfigID);

CREATE TABLE expLib_bmjrangeinfo (
    id INTEGER NOT NULL UNIQUE,
    rangeNumber INTEGER,
    bmjInfoId INTEGER NOT NULL REFERENCES expLib_bmjInfo(id) ON DELETE CASCADE,
    quantity INTEGER,
    rangeX REAL,
    rangeY REAL,
    isHole INTEGER,
    positionType INTEGER,
    jointWidth REAL
);
CREATE INDEX expLib_bmjrangeinfo_bmjInfoId ON expLib_bmjrangeinfo(bmjInfoId);

-- The corner rule and its range settings.
CREATE TABLE expLib_cornerAssignInfo (
    id INTEGER NOT NULL UNIQUE,
    paramConfigID INTEGER NOT NULL,
    dflCornerType INTEGER,
    dflCornerVal REAL
);
CREATE INDEX expLib_cornerAssignInfo_paramConfigID ON expLib_cornerAssignInfo(paramConfigID);

CREATE TABLE expLib_rangeCornerInfo (
    id INTEGER NOT NULL UNIQUE,
    cornerAssignInfoid INTEGER NOT NULL REFERENCES expLib_cornerAssignInfo(id) ON DELETE CASCADE,
    rangeType INTEGER,
    cornerType INTEGER,
    cornerVal REAL
);
CREATE INDEX expLib_rangeCornerInfo_cornerAssignInfoid ON expLib_rangeCornerInfo(cornerAssignInfoid);
