/*
 * Seed fills the four state words from successive SplitMix outputs and zeroes the draw count.
 * Uniform advances the state once per call and counts it, so Skip(n) reaches the same point as n
 * draws.
 */
#include "platform/random.h"

namespace ralvo {
namespace {

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Rng::Seed(uint64_t seed) {
    for (auto& s : s_) s = SplitMix(seed);
    draws_ = 0;
}

void Rng::Skip(uint64_t n) {
    for (uint64_t i = 0; i < n; ++i) Uniform();
}

double Rng::Uniform() {
    // xoshiro256**
    ++draws_;
    const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    // The top 53 bits scaled by 2^-53 give at most (2^53−1)/2^53, just below 1.
    return static_cast<double>(result >> 11) * 0x1.0p-53;
}

}  // namespace ralvo
