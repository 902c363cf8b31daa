#pragma once
// Floats as text: the shortest digits that read back to the same value, padded with zeros where
// the value is large or small, never an exponent (1e23 is "100000000000000000000000").

#include <string>

namespace common {

// Plain form for messages, attributes, styles and log lines: 300.0 -> "300", 0.5 -> "0.5",
// -0.0 -> "-0". Not-a-number is "NaN" and infinities are "inf" / "-inf".
std::string plain_float(double value);

// TOML form: a whole number keeps ".0" (160.0), -0.0 stays "-0.0"; "nan", "-nan", "inf", "-inf".
std::string toml_float(double value);

}  // namespace common
