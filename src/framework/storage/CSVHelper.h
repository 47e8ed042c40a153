// Loader of the sixteen positional CSV balance tables that overwrite the built-in defaults.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/singletons/BaseMgr.h"

namespace prison {

// Reads "Data/<name>" text resources once per process (the loading scene asks for the
// instance before preloading) and writes their cells over the built-in balance tables.
//
// Text format: carriage returns are removed, lines split at line feeds with empty lines
// dropped, cells split at every comma (no quoting). Row 0 is a header and column 0 a row
// label; data are addressed by (row, column) position. Numbers use "." as the decimal point
// whatever the machine's locale; spaces, tabs and byte-order marks around a cell are ignored.
//
// Faults never stop the game: a missing resource, a missing row or cell, or a cell that is
// not a number leaves that element at its built-in value and is logged once (table, row and
// column), and loading goes on with the next element.
class CSVHelper : public BaseMgr<CSVHelper> {
public:
    using Sheet = std::vector<std::vector<std::string>>;

    // Reads every resource and writes the tables. Public so that tests can reload; the game
    // goes through getInstance().
    CSVHelper();

    // Rows of cells of "Data/" + tableName, header and labels included; empty when missing.
    static Sheet readCSV(std::string_view tableName);
    // The same split applied to a text.
    static Sheet SplitCSV(std::string_view text);

    // Cell conversions: the whole cell (after trimming) must be the number. Integers are decimal
    // digits with an optional sign; floats and doubles decimal numbers with an optional
    // exponent; infinities, NaN and out-of-range values are refused. `out` is untouched on
    // failure.
    static bool ParseCell(std::string_view cell, int& out);
    static bool ParseCell(std::string_view cell, float& out);
    static bool ParseCell(std::string_view cell, double& out);

private:
    // One operation per resource (or group), in loading order.
    static void ConfigJailRevonate();
    static void ConfigGate();
    static void ConfigGateUpCost();
    static void ConfigGateEfficient();
    static void ConfigGateBuildCost();
    static void ConfigCeil();
    static void ConfigJailJiJian();
    static void ConfigPLBuildCost();
    static void ConfigPLEffect1();
    static void ConfigPLEffect2();
    static void ConfigPLColdTime();
    static void ConfigPLProduceTime();
    static void ConfigPLTimeUpCost();
    static void ConfigPLNumAddCost();
    static void ConfigPLLvReward();
    static void ConfigPLBaseProduceCoin();
    static void ConfigPLLvUpCost();
};

} // namespace prison
