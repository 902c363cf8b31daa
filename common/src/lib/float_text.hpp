#pragma once
// Floats as text: the shortest digits that read back to the same value, never an exponent.

#include <string>

namespace common {

// Plain form for messages and attributes: 300.0 -> "300", 0.5 -> "0.5", -0.0 -> "-0".
// Not-a-number is "NaN" and infinities are "inf" / "-inf".
std::string plain_float(double value);

// TOML form: a whole number keeps ".0" (160.0), -0.0 stays "-0.0"; "nan", "-nan", "inf", "-inf".
std::string toml_float(double value);

}  // namespace common
