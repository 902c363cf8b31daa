#pragma once
// The light scan (toml_prescan), the multi-line string decoder (toml_multiline_string) and the
// sign of "-nan" (toml_source_text) stand in for what toml++ 3.3.0 gets wrong. Another version
// may have mended some of it or broken more: run tomlpp_defects_tests against it, which expects
// each known defect and names the guard to revisit when one is gone, then update this check.

#include <toml++/toml.h>

static_assert(TOML_LIB_MAJOR == 3 && TOML_LIB_MINOR == 3 && TOML_LIB_PATCH == 0,
              "the TOML reader's guards were written for toml++ 3.3.0: see tomlpp_version.hpp");
