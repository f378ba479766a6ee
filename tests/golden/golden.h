#pragma once
// Comparing a rendered picture with a stored golden PNG, within a tolerance.
// The goldens live in this folder as <name>.png. On a mismatch the actual
// picture and a diff (differing pixels red over a faded copy) are written to
// <build>/golden-out/. WW_UPDATE_GOLDEN=1 in the environment rewrites the
// golden from the actual picture instead (look at it before committing).
#include <gtest/gtest.h>

#include <string>

struct SDL_Surface;

namespace wwgolden {

// Renders here repeat to the bit; the slack covers only rounding that another
// build of the software rasteriser may do differently on an edge. A wrong
// digit in a label, a bar a few percent off or a one-degree turn is far more.
struct Tolerance {
    int channel = 3;            // a pixel differs when any channel is off by more
    double fraction = 0.00002;  // share of differing pixels still accepted (16 of 768 x 1024)
};

// `withAlpha`: keep the alpha channel in the golden (pictures with holes);
// screens are compared as RGB.
::testing::AssertionResult matchesGolden(SDL_Surface* actual, const std::string& name,
                                         Tolerance tolerance = {}, bool withAlpha = false);

// True while WW_UPDATE_GOLDEN asks for goldens to be rewritten: checks that a
// wrong picture is refused must not run then (they would store it).
bool updatingGoldens();

// Where goldens are read and failures written.
std::string goldenPath(const std::string& name);
std::string outputPath(const std::string& file);

}  // namespace wwgolden
