-- Schema of the Task template database. The tables are added by the subsystems that own them.
PRAGMA user_version = 1;

-- The task: its name (one row) and its sheets in order, each sheet stored in its own file.
CREATE TABLE task_taskData (
    name TEXT
);
CREATE TABLE task_sheetList (
    sheetID INTEGER,
    ord INTEGER
);
