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
// The text format and the cell conversion are CSVSheet's: row 0 is a header and column 0 a
// row label; data are addressed by (row, column) position.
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
    static void ReadLevelGrid(std::string_view name, bool levelUpCost);
};

} // namespace prison
