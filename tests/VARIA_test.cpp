#include "VARIA.hpp"
#include <gtest/gtest.h>
TEST(X, Y) { EXPECT_EQ(vs::exp_programa(0).m, 1.0); }
