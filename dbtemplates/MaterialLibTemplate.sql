-- Schema of the MaterialLib template database: materials, their thicknesses, the sheet sizes of
-- each thickness with the geometry of polygon sizes, and the default sheet size.
--
-- The ids are plain unique integers, not rowid aliases, so that the rows keep their order of
-- insertion, which the library editor shows. A deleted parent takes its dependent rows with it
-- (the connections turn foreign keys on). The default size names a size by id but has no
-- foreign key: the size is rewritten by delete and insert when its stock moves, and the default
-- must stay; its readers check that the size exists.
PRAGMA user_version = 1;

CREATE TABLE matLib_matInfo (
  id INTEGER NOT NULL UNIQUE,
  name TEXT,
  gravity REAL,
  comment TEXT,
  createDate INTEGER,
  modifyDate INTEGER,
  isVisible INTEGER
);

CREATE TABLE matLib_matThickInfo (
  id INTEGER NOT NULL UNIQUE,
  matID INTEGER NOT NULL REFERENCES matLib_matInfo(id) ON DELETE CASCADE,
  name TEXT,
  thichness REAL,
  comment TEXT
);
CREATE INDEX matLib_matThickInfo_matID ON matLib_matThickInfo(matID);

CREATE TABLE matLib_matSizeInfo (
  id INTEGER NOT NULL UNIQUE,
  matThickID INTEGER NOT NULL REFERENCES matLib_matThickInfo(id) ON DELETE CASCADE,
  name TEXT,
  type INTEGER,
  isRemnant INTEGER,
  width REAL,
  height REAL,
  totalNum INTEGER,
  availableNum INTEGER,
  comment TEXT
);
CREATE INDEX matLib_matSizeInfo_matThickID ON matLib_matSizeInfo(matThickID);

CREATE TABLE matLib_outerLoop (
  matSizeID INTEGER NOT NULL REFERENCES matLib_matSizeInfo(id) ON DELETE CASCADE,
  geomIndex INTEGER,
  geomType INTEGER,
  param1 REAL,
  param2 REAL,
  param3 REAL,
  param4 REAL,
  param5 REAL
);
CREATE INDEX matLib_outerLoop_matSizeID ON matLib_outerLoop(matSizeID);

CREATE TABLE matLib_uselessRegion (
  matSizeID INTEGER NOT NULL REFERENCES matLib_matSizeInfo(id) ON DELETE CASCADE,
  regionIndex INTEGER,
  geomIndex INTEGER,
  geomType INTEGER,
  param1 REAL,
  param2 REAL,
  param3 REAL,
  param4 REAL,
  param5 REAL
);
CREATE INDEX matLib_uselessRegion_matSizeID ON matLib_uselessRegion(matSizeID);

CREATE TABLE matLib_dflMatInfo (
  matSizeID INTEGER
);
