// A random number source of its own (not the C library's rand).
#pragma once

#include <random>

class TRandom {
public:
    TRandom();                      // seeded unpredictably
    explicit TRandom(unsigned seed);  // repeatable sequence
    void Seed(unsigned seed);
    // Uniform in [0, 1): never 1.0.
    double RandDouble();

private:
    std::mt19937 engine_;
};
