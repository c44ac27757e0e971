// Constants the tests compute their expected values with.
#pragma once

constexpr double kPi = 3.14159265358979323846;
