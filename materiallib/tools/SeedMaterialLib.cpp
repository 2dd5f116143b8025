// qv-seed-matlib --installation DIR <database>
// Writes the sample materials, their thicknesses and sheet sizes and the default sheet size
// into the material-library database, keyed with the installation's database key (see
// MatLibSeed). A library that holds a material already is left as it is.
#include "basedata/SeedTool.h"
#include "materiallib/MatLibSeed.h"

int main(int argc, char** argv)
{
    return Quorvant::SeedTool::Run(argc, argv, "qv-seed-matlib", &Quorvant::MatLibSeed::Seed);
}
