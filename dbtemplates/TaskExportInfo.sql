-- Schema of the TaskExportInfo exchange database, into which the import and export library writes
-- exchange files. The tables are added by the subsystems that own them.
PRAGMA user_version = 1;
