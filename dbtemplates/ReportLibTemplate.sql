-- Schema of the report library (Data/CamLib/ReportLib.db): report templates, the pages they
-- list in print order, the pages with their entities (a table's columns are rows of their
-- own), the pictures of fixed-picture entities and the entity groups. There is no template
-- copy of it: the build makes the default ReportLib.db of the installation from this script.
--
-- The ids are plain unique integers, not rowid aliases; the loaders read lists in rowid order,
-- the order of insertion. A page's entity, picture and group rows leave with the page's row,
-- and a template's page-list rows with the template's row (the connections turn foreign keys
-- on). A page-list row names its page without a key: re-saving a page deletes and inserts
-- the page's row, and the templates listing it must keep their rows. The group id of an entity
-- has no key either: groups are written after their entities.
PRAGMA user_version = 1;

CREATE TABLE report_reportTpl (
  id INTEGER NOT NULL UNIQUE,
  name TEXT,
  type INTEGER,
  createDate INTEGER,
  modifyDate INTEGER,
  comment TEXT
);

CREATE TABLE report_tplPageList (
  reportTplID INTEGER NOT NULL REFERENCES report_reportTpl(id) ON DELETE CASCADE,
  tplPageID INTEGER NOT NULL,
  pageIndex INTEGER
);
CREATE INDEX report_tplPageList_reportTplID ON report_tplPageList(reportTplID);
CREATE INDEX report_tplPageList_tplPageID ON report_tplPageList(tplPageID);

CREATE TABLE report_reportTplPage (
  id INTEGER NOT NULL UNIQUE,
  name TEXT,
  type INTEGER,
  pageWidth INTEGER,
  pageHeight INTEGER,
  leftMargin INTEGER,
  rightMargin INTEGER,
  topMargin INTEGER,
  bottomMargin INTEGER
);

CREATE TABLE report_tplEntity (
  id INTEGER NOT NULL UNIQUE,
  groupID INTEGER,
  tplPageID INTEGER NOT NULL REFERENCES report_reportTplPage(id) ON DELETE CASCADE,
  name TEXT,
  entityType INTEGER,
  rectLeft INTEGER,
  rectRight INTEGER,
  rectTop INTEGER,
  rectBottom INTEGER,
  intData1 INTEGER,
  intData2 INTEGER,
  intData3 INTEGER,
  intData4 INTEGER,
  intData5 INTEGER,
  intData6 INTEGER,
  intData7 INTEGER,
  intData8 INTEGER,
  intData9 INTEGER,
  intData10 INTEGER,
  intData11 INTEGER,
  intData12 INTEGER,
  intData13 INTEGER,
  intData14 INTEGER,
  intData15 INTEGER,
  intData16 INTEGER,
  intData17 INTEGER,
  intData18 INTEGER,
  intData19 INTEGER,
  intData20 INTEGER,
  strData1 TEXT,
  strData2 TEXT,
  strData3 TEXT
);
CREATE INDEX report_tplEntity_tplPageID ON report_tplEntity(tplPageID);
CREATE INDEX report_tplEntity_intData20 ON report_tplEntity(intData20);

CREATE TABLE report_entityImgData (
  entityID INTEGER NOT NULL REFERENCES report_tplEntity(id) ON DELETE CASCADE,
  imgData BLOB,
  imgExt TEXT
);
CREATE INDEX report_entityImgData_entityID ON report_entityImgData(entityID);

CREATE TABLE report_entityGroup (
  id INTEGER NOT NULL UNIQUE,
  tplPageID INTEGER NOT NULL REFERENCES report_reportTplPage(id) ON DELETE CASCADE,
  name TEXT
);
CREATE INDEX report_entityGroup_tplPageID ON report_entityGroup(tplPageID);
