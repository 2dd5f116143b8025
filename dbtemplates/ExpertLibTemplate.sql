-- Schema of the ExpertLib template database: the expert library items, their parameter
-- configurations and the rule items of the configurations. Rows are read with "select *" by
-- column number: keep the column order. The id of every table is a plain unique column (not
-- the rowid), and loaders read in rowid order, the order in which the rows were stored.
-- The rule tables do not refer to expLib_paramConfig: the writers of a configuration delete
-- its rule rows themselves, table by table.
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
