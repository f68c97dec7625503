/*
 * Draws doubles from 0.0 up to but not including 1.0; a given seed repeats its sequence, while the
 * default constructor mixes device randomness with the clock.
 */
#include "bwlib/random.h"

#include <chrono>

TRandom::TRandom() {
    std::random_device device;
    Seed(device() ^ static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

TRandom::TRandom(unsigned seed) { Seed(seed); }

void TRandom::Seed(unsigned seed) { engine_.seed(seed); }

double TRandom::RandDouble() {
    // 53 random bits over 2^53: every value is below 1.0 exactly.
    unsigned long long high = engine_() >> 5;  // 27 bits
    unsigned long long low = engine_() >> 6;   // 26 bits
    return static_cast<double>((high << 26) | low) / 9007199254740992.0;
}
