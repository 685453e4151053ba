// The game's precompiled headers and GoogleTest's, for every test program.
#include "cmake/precompiled/game.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
