// qv-seed-rptlib --installation DIR <database>
// Writes the sample sheet report and part label templates with their pages into the report
// library database, keyed with the installation's database key (see ReportLibSeed). A
// library that holds a template already is left as it is.
#include "basedata/SeedTool.h"
#include "reporttemplate/storage/ReportLibSeed.h"

int main(int argc, char** argv)
{
    return Quorvant::SeedTool::Run(argc, argv, "qv-seed-rptlib", &Quorvant::ReportLibSeed::Seed);
}
