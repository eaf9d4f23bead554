#pragma once

#include <string>
#include <vector>

namespace StaticData {

// The rules the game's code relies on and the tables alone cannot state: the ids and constant keys it
// names, the list lengths it indexes and the references between tables. The content builder checks
// every build with them, so broken sheets never ship, and the shipped content is tested with them.
class TableRules {
public:
    // A broken rule: the table, the row index in file order (-1 for the table as a whole), the column
    // (empty for the row as a whole) and what is wrong.
    struct Violation {
        std::string table;
        int row = -1;
        std::string column;
        std::string message;
    };

    // Checks the loaded start-up tables.
    static std::vector<Violation> Check();
};

} // namespace StaticData
