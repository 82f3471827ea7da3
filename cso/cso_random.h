#pragma once

// The exerciser's random numbers: the C library's linear congruential
// generator, one state for the whole program, 1 at start and never
// reseeded, so every program start deals the same sequence and a second
// run continues where the first stopped.

#include <cstdint>

// Bits 16 to 30 of the next state: 0 to 32767.
int16_t CsoRandomDraw();
// lo + draw mod (hi - lo + 1) in 16-bit arithmetic; lo when the range is empty.
int16_t CsoRandom(int16_t lo, int16_t hi);
// Two draws make a number below 2^24; lo + that mod (hi - lo + 1) in 32 bits.
uint32_t CsoRandom32(uint32_t lo, uint32_t hi);

// The state itself, for tests and benchmarks that replay a sequence.
uint32_t CsoRandomState();
void CsoRandomStateSet(uint32_t state);

// A seed for a generator of its own: two draws, 30 bits.
uint32_t CsoRandomSeed();

// While it lives, the generator deals from state (which follows every
// draw); the program's own state is put back after.
class CsoRandomScope {
public:
    explicit CsoRandomScope(uint32_t& state) : state_(state), saved_(CsoRandomState()) { CsoRandomStateSet(state); }
    ~CsoRandomScope()
    {
        state_ = CsoRandomState();
        CsoRandomStateSet(saved_);
    }
    CsoRandomScope(const CsoRandomScope&) = delete;
    CsoRandomScope& operator=(const CsoRandomScope&) = delete;

private:
    uint32_t& state_;
    uint32_t saved_;
};
