-- Schema of the report library (Data/CamLib/ReportLib.db). There is no template copy of it:
-- the build makes the default ReportLib.db of the installation from this script. The tables
-- are added by the subsystems that own them.
PRAGMA user_version = 1;
