-- Schema of the MachineLib template database: the machines of the machine library.
-- Rows are read with "select *" by column number: keep the column order. The id of every
-- table is a plain unique column (not the rowid), and loaders read in rowid order, the
-- order in which the rows were stored.
PRAGMA user_version = 1;

CREATE TABLE macLib_macItem (
    id INTEGER NOT NULL UNIQUE,
    name TEXT,
    comment TEXT,
    createDate INTEGER,
    modifyDate INTEGER,
    isReserved INTEGER,
    isVisible INTEGER
);

CREATE TABLE macLib_param (
    id INTEGER NOT NULL UNIQUE,
    macItemID INTEGER NOT NULL REFERENCES macLib_macItem(id) ON DELETE CASCADE,
    tableSizeX REAL,
    tableSizeY REAL,
    minOTX REAL,
    minOTY REAL,
    maxOTX REAL,
    maxOTY REAL,
    ncPostfix TEXT,
    haveClamp INTEGER,
    clampCenterX REAL,
    clampCenterY REAL,
    clampWidth REAL,
    clampHeight REAL,
    -- the code page of the machine's NC files (65001 UTF-8); none: 936, as before the setting
    ncCodePage INTEGER
);
CREATE INDEX macLib_param_macItemID ON macLib_param(macItemID);

CREATE TABLE macLib_driverData (
    id INTEGER NOT NULL UNIQUE,
    macItemID INTEGER NOT NULL REFERENCES macLib_macItem(id) ON DELETE CASCADE,
    driverName TEXT,
    driverData BLOB
);
CREATE INDEX macLib_driverData_macItemID ON macLib_driverData(macItemID);

CREATE TABLE macLib_condType (
    id INTEGER NOT NULL UNIQUE,
    macItemID INTEGER NOT NULL REFERENCES macLib_macItem(id) ON DELETE CASCADE,
    name TEXT,
    category INTEGER,
    dataType INTEGER,
    uniqueID INTEGER,
    comment TEXT
);
CREATE INDEX macLib_condType_macItemID ON macLib_condType(macItemID);

CREATE TABLE macLib_ncConfigType (
    id INTEGER NOT NULL UNIQUE,
    macItemID INTEGER NOT NULL REFERENCES macLib_macItem(id) ON DELETE CASCADE,
    name TEXT,
    dataType INTEGER,
    uniqueID INTEGER,
    comment TEXT
);
CREATE INDEX macLib_ncConfigType_macItemID ON macLib_ncConfigType(macItemID);
