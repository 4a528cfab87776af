#pragma once

struct sqlite3;

// Jet's integer division (\) and MOD: both operands are first rounded to whole numbers
// (half to even), the quotient is truncated, and the remainder takes the dividend's sign.
namespace jet {

int registrarAritmeticaJet(sqlite3* db);

}  // namespace jet
