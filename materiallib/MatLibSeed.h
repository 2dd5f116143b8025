#pragma once
// The material library of a fresh installation, so that a user can nest at once on the
// sample machine's 3000 x 1500 table (mm): "Mild Steel" (7.85) with the thicknesses 1.00, 2.00
// and 3.00, "Stainless Steel" (7.93) and "Aluminium" (2.70) with 1.00 and 2.00; under each
// thickness the rectangular sizes 3000x1500 and 2500x1250 with 100 sheets in stock and
// available; the default sheet size Mild Steel, 2.00, 3000x1500. Names are formed as the
// material dialogs form them ("%.2f", "%dx%d").
#include "dbwrapper/DBConnect.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace Quorvant {

class MatLibSeed {
public:
    // The name of a thickness and of a rectangular size, as the dialogs give them.
    static std::string ThicknessName(double thickness);
    static std::string SizeName(double width, double height);

    // Writes the library, each material in one transaction. A library that holds a material
    // already is left as it is (true). False when a write fails.
    static bool Seed(const boost::shared_ptr<DBConnect>& matLib);
};

} // namespace Quorvant
