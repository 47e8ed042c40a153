// What a path point is for; the values are fixed, since the line types follow the managers' numbers.
#pragma once

namespace prison {

enum class POINT_TYPE : int {
    START = 0,
    PARKING = 1,
    GOTOPOSITION = 2,
    END = 3,
    NORMAL = 4,
    PROLINE1 = 5,
    PROLINE2 = 6,
    PROLINE3 = 7,
    PROLINE4 = 8,
    PROLINE5 = 9,
    PROLINE6 = 10,
    PROLINE7 = 11,
    PROLINE8 = 12,
    SPECPROLINE1 = 13,
    SPECPROLINE2 = 14,
    SPECPROLINE3 = 15,
    SPECPROLINE4 = 16,
    GATE = 17,
    CELL = 18,
    INFIRMARY = 19,
    RESTAURANT = 20,
    VendingMachine = 21,
    RELEASE = 22,
    FIRSTWAITFORCELL = 23,
    SPECPRISONERPOINT = 24,
};

} // namespace prison
